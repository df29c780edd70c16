/*
 * Parses sub-command arguments against a set of value options and a set of switches, and reads
 * whole numbers within bounds.
 */
#include "service/command_line.h"

#include <charconv>

namespace desk::service {

Arguments read_arguments(const std::vector<std::string>& args, const std::set<std::string>& with_value,
                         const std::set<std::string>& switches)
{
    Arguments result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const std::size_t equals = arg.find('=');
        // The name is the text before any "=". So "--accounts=FILE" and "--accounts FILE" give the
        // same option, and "--accounts=" gives an empty value.
        const std::string name = arg.substr(0, equals);
        if (switches.count(name) && equals == std::string::npos) {
            result.options.emplace_back(name, "");
        } else if (with_value.count(name) && equals != std::string::npos) {
            result.options.emplace_back(name, arg.substr(equals + 1));
        } else if (with_value.count(name) && i + 1 < args.size()) {
            result.options.emplace_back(name, args[++i]);
        } else {
            // A switch given with "=" lands here and is reported as an unknown argument.
            result.error = with_value.count(name) ? "option " + name + " needs a value" : "unknown argument: " + arg;
            return result;
        }
    }
    return result;
}

bool read_number(const std::string& text, long low, long high, long& out)
{
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts no leading space or "+", and a trailing character, as in "12a", fails the
    // end check. out is left unchanged on failure.
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || value < low || value > high)
        return false;
    out = value;
    return true;
}

}  // namespace desk::service
