/*
 * Checks that percent_encode keeps ASCII letters, digits and -._~ as they are, and writes every
 * other byte, GBK bytes included, as %XX in upper-case hex.
 */
#include "platform/gbk.h"
#include "platform/https_fetch.h"

#include <gtest/gtest.h>

namespace desk {
namespace {

TEST(PercentEncode, KeepsOnlyUnreservedCharacters)
{
    EXPECT_EQ(percent_encode("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(percent_encode("a&b=c#d+e%f g"), "a%26b%3Dc%23d%2Be%25f%20g");
    EXPECT_EQ(percent_encode(gbk("张")), "%D5%C5");
    EXPECT_EQ(percent_encode(std::string("\x01\xFF", 2)), "%01%FF");
    EXPECT_EQ(percent_encode(""), "");
}

}  // namespace
}  // namespace desk
