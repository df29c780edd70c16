// The note's date text: the form a Chinese reader expects, and its way back to the same day.
#include "notes/delivery_date_text.h"

#include "platform/gbk.h"

#include <gtest/gtest.h>

namespace desk {
namespace {

// Each case is checked both ways: formatting the date must give the GBK text, and parsing that
// text must give the same date back. The cases cover single-digit month and day, a leap day and a
// year end.
TEST(DeliveryDateText, WritesTheDayAsOnAPrintedNoteAndReadsItBack)
{
    const struct {
        QDate date;
        const char* text;
    } cases[] = {
        {QDate(2026, 12, 14), "2026年12月14日"},
        {QDate(2026, 1, 5), "2026年1月5日"},
        {QDate(2000, 2, 29), "2000年2月29日"},
        {QDate(1999, 12, 31), "1999年12月31日"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(delivery_date_text(c.date), gbk(c.text));
        EXPECT_EQ(date_from_delivery_text(gbk(c.text)), c.date) << c.text;
    }
}

// Zero-padded, dashed and slashed forms parse, but an empty text, non-date text, a month 13, 30
// February or a time alone must give an invalid QDate, not a nearby day.
TEST(DeliveryDateText, ReadsStoredFormsWithLeadingZerosOrDashesAndRejectsTheRest)
{
    EXPECT_EQ(date_from_delivery_text(gbk("2026年01月05日")), QDate(2026, 1, 5));
    EXPECT_EQ(date_from_delivery_text("2026-01-05"), QDate(2026, 1, 5));
    EXPECT_EQ(date_from_delivery_text("2026/1/5"), QDate(2026, 1, 5));
    for (const char* bad : {"", "abc", "2026年13月1日", "2026年2月30日", "12:00"})
        EXPECT_FALSE(date_from_delivery_text(gbk(bad)).isValid()) << bad;
}

}  // namespace
}  // namespace desk
