// The service's reading of a request's query: any query decodes without harm, a decoded value
// is never longer than what it came from, and hexadecimal forms come back as they went.
#include "service/query_text.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (desk::service::percent_decode(input).size() > input.size())
        __builtin_trap();
    for (std::string_view key : {"name", "pass", ""}) {
        const auto value = desk::service::query_value(input, key);
        if (value && value->size() > input.size())
            __builtin_trap();
    }
    if (desk::service::hex_decode(desk::service::hex_encode(input)) != std::string(input))
        __builtin_trap();
    (void)desk::service::hex_decode(input);
    return 0;
}
