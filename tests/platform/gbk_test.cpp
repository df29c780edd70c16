#include "platform/gbk.h"

#include <gtest/gtest.h>

namespace desk {
namespace {

TEST(Gbk, ChineseRoundTripsThroughWidgetsText)
{
    const std::string bytes = gbk("送货单号");
    EXPECT_EQ(bytes, "\xCB\xCD\xBB\xF5\xB5\xA5\xBA\xC5");
    EXPECT_EQ(from_gbk(bytes), QStringLiteral("送货单号"));
    EXPECT_EQ(to_gbk(QStringLiteral("送货单号")), bytes);
}

TEST(Gbk, ATrailByteThatIsABackslashSurvives)
{
    // 乗 is 81 5C in GBK: its second byte is the backslash.
    const std::string bytes = gbk("乗");
    EXPECT_EQ(bytes, "\x81\x5C");
    EXPECT_EQ(to_gbk(from_gbk(bytes)), bytes);
}

TEST(Gbk, WhatDoesNotFitIsReplacedNeverDropped)
{
    // An emoji has no GBK form: one "?" in its place, the text around it kept.
    EXPECT_EQ(utf8_to_gbk("a\xF0\x9F\x98\x80" "b"), "a?b");
    // Broken UTF-8 in the middle of a text.
    EXPECT_EQ(utf8_to_gbk("a\xE4" "b"), "a?b");
    // A lone GBK lead byte, and one at the very end.
    EXPECT_EQ(gbk_to_utf8("a\x81"), "a\xEF\xBF\xBD");
    EXPECT_EQ(from_gbk("x\xFFy"), QStringLiteral("x\uFFFDy"));
    EXPECT_EQ(utf8_to_gbk(""), "");
}

TEST(Gbk, LongTextsConvertWhole)
{
    std::string utf8;
    for (int i = 0; i < 5000; ++i)
        utf8 += "客户A";
    const std::string bytes = utf8_to_gbk(utf8);
    EXPECT_EQ(bytes.size(), 5000u * 5);
    EXPECT_EQ(gbk_to_utf8(bytes), utf8);
}

}  // namespace
}  // namespace desk
