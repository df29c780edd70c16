// The print template byte for byte against fixtures/print_template.json, a file written by
// hand from the template's tables: key order, values, units, GBK, CR LF and tab indents. The
// delivery-note window's hidden box, from which every print loads it, holds the same text.
#include "notes/delivery_note_handlers.h"
#include "notes/delivery_note_window.h"
#include "platform/controls.h"
#include "platform/windows.h"
#include "report/print_template.h"
#include "tests/support/box_lines.h"
#include "tests/support/window_cleanup.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace desk::test {
namespace {

std::string fixture()
{
    std::ifstream in(DESK_SOURCE_DIR "/tests/report/fixtures/print_template.json", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Where two texts part, with the bytes around it, for a readable failure.
std::string first_difference(const std::string& actual, const std::string& expected)
{
    std::size_t i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
        ++i;
    if (i == actual.size() && i == expected.size())
        return {};
    auto around = [i](const std::string& s) {
        const std::size_t from = i < 40 ? 0 : i - 40;
        std::string out;
        for (unsigned char c : s.substr(from, 80))
            out += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : c == '\t' ? std::string("\\t")
                                                                                           : std::string(1, char(c));
        return out;
    };
    return "first difference at byte " + std::to_string(i) + " of " + std::to_string(actual.size()) + " / " +
           std::to_string(expected.size()) + "\n  actual:   " + around(actual) + "\n  expected: " + around(expected);
}

TEST(PrintTemplateBytes, TheTemplateIsTheFixtureByteForByte)
{
    const std::string expected = fixture();
    ASSERT_GT(expected.size(), 8000u) << "fixture missing";
    EXPECT_EQ(first_difference(print_template(), expected), "");
}

TEST(PrintTemplateBytes, TheHiddenBoxHoldsTheTemplate)
{
    ASSERT_NE(open_window(delivery_note_window_definition), nullptr);
    // Byte for byte but for the line breaks, which the box keeps as one LF each.
    EXPECT_EQ(first_difference(control_text(delivery_note_window, "编辑框_打印模板"), as_box_lines(fixture())), "");
    close_all_windows();
}

}  // namespace
}  // namespace desk::test
