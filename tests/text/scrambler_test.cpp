/*
 * Tests scramble_text, which writes each byte c, read unsigned, as c * factor - offset in decimal
 * followed by a letter O, and unscramble_text, which splits on O, reads the leading number of each
 * piece, computes (n + offset) / factor, keeps its low eight bits and skips a zero byte.
 */
#include "app/login/scrambler.h"
#include "platform/gbk.h"

#include <gtest/gtest.h>

namespace desk {
namespace {

constexpr std::int32_t factor = 372519;

TEST(Scrambler, WritesOneNumberAndOneLetterOPerByte)
{
    EXPECT_EQ(scramble_text("", factor, factor), "");
    // 65 * 3 - 5 = 190.
    EXPECT_EQ(scramble_text("A", 3, 5), "190O");       // 65 * 3 - 5
    EXPECT_EQ(scramble_text("\x01", 1, 2), "-1O");     // a negative number keeps its sign
    // 97 * 10 - 0 = 970 and 98 * 10 = 980.
    EXPECT_EQ(scramble_text("ab", 10, 0), "970O980O");
    // A high byte is read unsigned: 0xFF * 2 - 1.
    EXPECT_EQ(scramble_text("\xFF", 2, 1), "509O");

    const std::string scrambled = scramble_text(gbk("数据库名"), factor, factor);
    // Four Chinese characters are eight GBK bytes, so eight O.
    EXPECT_EQ(std::count(scrambled.begin(), scrambled.end(), 'O'), 8);
    EXPECT_EQ(scrambled.find_first_not_of("0123456789-O"), std::string::npos);
}

TEST(Scrambler, EveryByteValueRoundTrips)
{
    std::string all;
    // Byte 0 is left out, since unscrambling never appends a zero byte.
    for (int c = 1; c <= 255; ++c)
        all += static_cast<char>(c);
    for (std::int32_t f : {1, 7, 372519, 999999, -4}) {
        const std::string scrambled = scramble_text(all, f, f);
        EXPECT_EQ(std::count(scrambled.begin(), scrambled.end(), 'O'), 255);
        EXPECT_EQ(unscramble_text(scrambled, f, f), all) << "factor " << f;
    }
    // An offset different from the factor still round-trips.
    EXPECT_EQ(unscramble_text(scramble_text(all, factor, 17), factor, 17), all);
}

TEST(Scrambler, SignedAndUnsignedReadingsOfAHighByteUnscrambleAlike)
{
    for (int c = 0x80; c <= 0xFF; ++c) {
        const std::int64_t as_unsigned = std::int64_t{c} * factor - factor;
        // For 0xFF the signed number is -2 * factor; (-2f + f) / f is -1, whose low eight bits are
        // 0xFF again.
        const std::int64_t as_signed = std::int64_t{c - 256} * factor - factor;
        const std::string a = unscramble_text(std::to_string(as_unsigned) + "O", factor, factor);
        const std::string b = unscramble_text(std::to_string(as_signed) + "O", factor, factor);
        ASSERT_EQ(a, std::string(1, static_cast<char>(c)));
        EXPECT_EQ(b, a) << "byte " << c;
    }
}

TEST(Scrambler, AQuotientWhoseLowBitsAreZeroAppendsNothing)
{
    // 256 and 512 have low eight bits 0; 257 gives byte 1.
    EXPECT_EQ(unscramble_text("256O512O257O0O", 1, 0), "\x01");
    // 2560 / 10 is 256, whose low eight bits are 0.
    EXPECT_EQ(unscramble_text("2560O", 10, 0), "");
}

// The name becomes the test's parameter name.
struct OddInput {
    const char* name;
    std::string scrambled;
    std::string expected;
};

class UnscrambleOddInput : public ::testing::TestWithParam<OddInput> {};

TEST_P(UnscrambleOddInput, NeverFailsAndAlwaysGivesAText)
{
    const auto& p = GetParam();
    // With factor 1 and offset 0 each piece's number is the byte itself.
    EXPECT_EQ(unscramble_text(p.scrambled, 1, 0), p.expected) << p.name;
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, UnscrambleOddInput,
    ::testing::Values(OddInput{"empty text", "", ""},
                      OddInput{"no letter O is one piece", "65", "A"},
                      OddInput{"empty pieces read as 0", "OO65OO", "A"},
                      OddInput{"letters after digits are ignored", "65xyzO66O", "AB"},
                      OddInput{"no digits at all", "abcO-O+O", ""},
                      OddInput{"beyond 64 bits saturates to nothing", "99999999999999999999999O65O", "A"},
                      OddInput{"far below 64 bits", "-99999999999999999999999O", ""},
                      OddInput{"a plus sign", "+66O", "B"},
                      OddInput{"zero bytes are never appended", "0O256O", ""}),
    [](const auto& info) {
        // Characters other than letters and digits become underscores, as googletest parameter
        // names allow only those and underscores.
        std::string n = info.param.name;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return n;
    });

TEST(Scrambler, ZeroFactorGivesAnEmptyTextInsteadOfDividingByZero)
{
    // A zero factor gives an empty text for any input.
    EXPECT_EQ(unscramble_text("65O66O", 0, 0), "");
}

}  // namespace
}  // namespace desk
