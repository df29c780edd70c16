#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace desk {

// GBK as the program and the database both read it: ASCII, and the double-byte pairs (lead
// 81-FE, trail 40-FE) that glibc's GBK maps to one character and back. glibc also maps byte 80
// to "€", which the database's gbk refuses: here 80 is no character and "€" is no character
// GBK can hold, in every routine and both directions.
//
// Conversions never stop: a character GBK cannot hold, or a broken UTF-8 sequence, becomes one
// "?"; each byte that starts no GBK character becomes U+FFFD. Every box refuses such characters
// as they are typed (gbk_input_guard.h), so what a user typed converts without loss.
std::string utf8_to_gbk(std::string_view utf8);
std::string gbk_to_utf8(std::string_view gbk_text);

// GBK to UTF-16 into out, which has room for gbk_text.size() units; gives the units written.
std::size_t gbk_to_utf16(std::string_view gbk_text, char16_t* out);
std::string utf16_to_gbk(std::u16string_view utf16);

// True when GBK holds the character and gives it back unchanged.
bool gbk_can_hold(char32_t character);

}  // namespace desk
