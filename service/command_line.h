#pragma once
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace desk::service {

// The options of one sub-command, in the order given: "--name value" or "--name=value" for
// the names in with_value, "--name" alone for the names in switches. error is set (and the
// list incomplete) at the first argument that is neither.
struct Arguments {
    std::vector<std::pair<std::string, std::string>> options;
    std::string error;
};

Arguments read_arguments(const std::vector<std::string>& args, const std::set<std::string>& with_value,
                         const std::set<std::string>& switches);

// A whole decimal number in [low, high]; false otherwise.
bool read_number(const std::string& text, long low, long high, long& out);

}  // namespace desk::service
