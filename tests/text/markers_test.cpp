/*
 * Tests extract_between_markers on GBK-encoded text: given text, start marker, end marker, a start
 * position and an ignore-case flag, it returns the bytes between the first start marker found and
 * the next end marker after it, or "" when there is no such pair.
 */
#include "app/login/markers.h"
#include "platform/gbk.h"

#include <gtest/gtest.h>

namespace desk {
namespace {

TEST(Markers, TheWorkedExampleTakesTheFirstVersionOnly)
{
    const std::string text = gbk("版本【版本号1.2】【版本号1.3】");
    // In GBK each Chinese character is two bytes: 4 for the prefix plus 13 per marked version (8 +
    // 3 + 2) gives 30, which pins the encoding the markers are searched in.
    ASSERT_EQ(text.size(), 30u);
    EXPECT_EQ(extract_between_markers(text, gbk("【版本号"), gbk("】"), 0, false), "1.2");
}

// All four texts are UTF-8; the test converts them to GBK and the result back.
struct MarkerCase {
    const char* text;
    const char* start;
    const char* end;
    const char* expected;
};

class MarkerTable : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(MarkerTable, CutsTheBytesBetweenTheMarkers)
{
    const auto& c = GetParam();
    EXPECT_EQ(gbk_to_utf8(extract_between_markers(gbk(c.text), gbk(c.start), gbk(c.end), 0, false)), c.expected)
        << c.text << " / " << c.start << " / " << c.end;
}

// Every case without a start marker, an end marker after it, or a non-empty marker gives "".
INSTANTIATE_TEST_SUITE_P(
    Results, MarkerTable,
    ::testing::Values(MarkerCase{"x服务器AB数据库名CD45689324y", "服务器", "数据库名", "AB"},
                      MarkerCase{"x服务器AB数据库名CD45689324y", "数据库名", "45689324", "CD"},
                      MarkerCase{"x服务器AB数据库名CD45689324y", "密码", "5236", ""},
                      MarkerCase{"【版本号1.2", "【版本号", "】", ""},
                      MarkerCase{"【版本号】", "【版本号", "】", ""},
                      MarkerCase{"a】b【版本号1.1", "【版本号", "】", ""},    // the end marker only before the start
                      MarkerCase{"服务器数据库名x", "服务器", "数据库名", ""},  // end right after start
                      MarkerCase{"前缀【版本号", "【版本号", "】", ""},         // start marker ends the text
                      MarkerCase{"【版本号 1.1】", "【版本号", "】", " 1.1"},
                      MarkerCase{"abc", "", "c", ""},                          // an empty marker finds nothing
                      MarkerCase{"abc", "a", "", ""}));

// Position 2 starts the search at "a><b>", so the first "<" found precedes b; 0 and negatives act
// like 1, and 99, past the end, gives "".
TEST(Markers, StartPositionIsOneBasedAndZeroSearchesFromTheFirstByte)
{
    EXPECT_EQ(extract_between_markers("<a><b>", "<", ">", 0, false), "a");
    EXPECT_EQ(extract_between_markers("<a><b>", "<", ">", 1, false), "a");
    EXPECT_EQ(extract_between_markers("<a><b>", "<", ">", 2, false), "b");
    EXPECT_EQ(extract_between_markers("<a><b>", "<", ">", 99, false), "");
    EXPECT_EQ(extract_between_markers("<a><b>", "<", ">", -5, false), "a");
}

// The word "#引号" in a marker matches a double quote, so "=#引号" finds ="desk and the end marker the
// closing quote.
TEST(Markers, QuoteWordStandsForADoubleQuote)
{
    const std::string marker = gbk("#引号");
    EXPECT_EQ(extract_between_markers("name=\"desk\";", "=" + marker, marker, 0, false), "desk");
}

// With the flag on, VERSION and version match each other; with it off nothing is found.
TEST(Markers, IgnoreCaseFoldsAsciiLettersOnly)
{
    EXPECT_EQ(extract_between_markers("<VERSION>1.1</version>", "<version>", "</VERSION>", 0, true), "1.1");
    EXPECT_EQ(extract_between_markers("<VERSION>1.1</version>", "<version>", "</VERSION>", 0, false), "");
}

}  // namespace
}  // namespace desk
