// The scrambler under the factor the program is built with, passed as factor and offset
// alike as every caller does. Expected texts are worked out by hand: byte c gives
// c * 372519 - 372519 = (c - 1) * 372519.
#include "app/login/scrambler.h"
#include "app/settings.h"

#include <gtest/gtest.h>

namespace desk {
namespace {

constexpr int kBuiltFactor = 372519;

class RealFactor : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(settings().scramble_factor, kBuiltFactor)
            << "these texts are worked out for the default DESK_SCRAMBLE_FACTOR";
    }
    const int f = kBuiltFactor;
};

TEST_F(RealFactor, ScramblesToTheWorkedOutTextsAndBack)
{
    struct Case {
        std::string plain;
        std::string scrambled;
    };
    const Case cases[] = {
        {"A", "23841216O"},                      // 64 * 372519
        {"\x01", "0O"},                          // the lowest byte gives 0
        {"\xB7", "67798458O"},                   // 182 * 372519: a GBK byte read unsigned
        {"right pw", "42094647O38741976O37996938O38369457O42839685O11548089O41349609O43957242O"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scramble_text(c.plain, f, f), c.scrambled);
        EXPECT_EQ(unscramble_text(c.scrambled, f, f), c.plain) << c.scrambled;
    }
    // The same byte read signed (0xB7 as -73): -74 * 372519.
    EXPECT_EQ(unscramble_text("-27566406O", f, f), "\xB7");
}

TEST_F(RealFactor, ALoneZeroWithALineBreakDecodesToByteOne)
{
    // One piece without a letter O: it reads as 0, and (0 + f) / f is 1.
    for (const char* reply : {"0\n", "0\r\n", "0O"})
        EXPECT_EQ(unscramble_text(reply, f, f), "\x01") << reply;
    // A line break after the last O is a piece of its own that reads as 0, so byte 1 follows.
    EXPECT_EQ(unscramble_text("23841216O\r\n", f, f), "A\x01");
}

}  // namespace
}  // namespace desk
