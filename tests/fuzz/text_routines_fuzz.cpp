// Feeds arbitrary bytes to the routines that read what the network and ini.ini hand us.
#include "app/login/markers.h"
#include "app/login/scrambler.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // The whole input as a scrambled text, under a few factors including the degenerate ones.
    for (std::int32_t factor : {372519, 1, -1, 0, 2147483647, -2147483647 - 1})
        (void)desk::unscramble_text(input, factor, factor);

    // Split the input into a text and two markers at its first two zero bytes.
    const std::size_t a = input.find('\0');
    const std::size_t b = a == std::string_view::npos ? a : input.find('\0', a + 1);
    const std::string_view text = input.substr(0, a);
    const std::string_view start = a == std::string_view::npos ? "" : input.substr(a + 1, b - a - 1);
    const std::string_view end = b == std::string_view::npos ? "" : input.substr(b + 1);
    const std::int32_t position = size > 0 ? static_cast<std::int8_t>(data[0]) : 0;
    for (bool ignore_case : {false, true}) {
        const std::string piece = desk::extract_between_markers(text, start, end, position, ignore_case);
        if (piece.size() > text.size())
            __builtin_trap();
    }

    // Whatever scrambles must come back.
    const std::string plain(text);
    std::string without_zero;
    for (char c : plain)
        if (c != '\0')
            without_zero += c;
    if (desk::unscramble_text(desk::scramble_text(without_zero, 372519, 372519), 372519, 372519) != without_zero)
        __builtin_trap();
    return 0;
}
