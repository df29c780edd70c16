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
    EXPECT_EQ(to_gbk(QStringLiteral("a\U0001F600b")), "a?b");
    // Broken UTF-8 in the middle of a text, overlong and surrogate forms included.
    EXPECT_EQ(utf8_to_gbk("a\xE4" "b"), "a?b");
    EXPECT_EQ(utf8_to_gbk("a\xC0\xAF" "b\xED\xA0\x80" "c"), "a?b?c");
    // A lone GBK lead byte, and one at the very end.
    EXPECT_EQ(gbk_to_utf8("a\x81"), "a\xEF\xBF\xBD");
    EXPECT_EQ(from_gbk("x\xFFy"), QStringLiteral("x\uFFFDy"));
    EXPECT_EQ(utf8_to_gbk(""), "");
}

// glibc writes "€" as byte 80, which the database's gbk refuses: "€" is a character GBK cannot
// hold and 80 no character, the same way in every routine.
TEST(Gbk, TheEuroSignIsNoGbkCharacterInEitherDirection)
{
    EXPECT_EQ(utf8_to_gbk("\u20AC" "1"), "?1");
    EXPECT_EQ(to_gbk(QStringLiteral("\u20AC" "1")), "?1");
    EXPECT_EQ(gbk_to_utf8("\x80" "1"), "\xEF\xBF\xBD" "1");
    EXPECT_EQ(from_gbk("\x80" "1"), QStringLiteral("\uFFFD" "1"));
    EXPECT_FALSE(gbk_can_hold(U'\u20AC'));
}

TEST(Gbk, WhichCharactersGbkHolds)
{
    const struct {
        char32_t character;
        bool held;
    } cases[] = {
        {U'A', true}, {U'\n', true}, {U'送', true}, {U'乗', true}, {U'\u00B7', true},
        {U'\u20AC', false},    // €
        {U'\U0001F600', false},  // an emoji
        {U'\U00020000', false},  // 𠀀, CJK Extension B
        {U'\u00E9', true},     // é is in GBK's pinyin row
        {U'\u0E01', false},    // Thai
        {U'\uFFFD', false},
        {char32_t{0xD800}, false},  // a lone surrogate
    };
    for (const auto& c : cases)
        EXPECT_EQ(gbk_can_hold(c.character), c.held) << std::hex << static_cast<unsigned>(c.character);
}

// Every byte pair decodes the same in the routine for widgets and the one for UTF-8, and every
// character decoded converts back to the same bytes.
TEST(Gbk, AllTwoByteTextsDecodeAlikeAndRoundTrip)
{
    for (unsigned lead = 0x80; lead <= 0xFF; ++lead)
        for (unsigned trail = 0x00; trail <= 0xFF; ++trail) {
            const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
            const QString text = from_gbk(bytes);
            ASSERT_EQ(text.toStdString(), gbk_to_utf8(bytes)) << std::hex << lead << " " << trail;
            if (!text.contains(QChar(0xFFFD))) {
                ASSERT_EQ(to_gbk(text), bytes) << std::hex << lead << " " << trail;
            }
        }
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
