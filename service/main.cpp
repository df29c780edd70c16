// desk_service: the desk's local HTTPS service and its account tool.
#include "service/account_commands.h"
#include "service/serve_options.h"
#include "service/server.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    using namespace desk::service;
    std::vector<std::string> args(argv + 1, argv + argc);
    const std::string command = args.empty() || args.front().starts_with("--") ? "serve" : args.front();
    if (command != "serve" || (!args.empty() && args.front() == "serve"))
        args.erase(args.begin());

    if (command == "help" || command == "-h" || (!args.empty() && (args.front() == "--help" || args.front() == "-h"))) {
        std::cout << serve_usage << account_usage;
        return 0;
    }
    if (command == "add-account")
        return add_account_command(args);
    if (command == "list-accounts")
        return list_accounts_command(args);
    if (command != "serve") {
        std::cerr << "desk_service: unknown command " << command << "\n" << serve_usage << account_usage;
        return 2;
    }
    ServeOptions options;
    std::string error;
    if (!read_serve_options(args, options, error)) {
        std::cerr << "desk_service: " << error << "\n" << serve_usage;
        return 2;
    }
    return serve(options);
}
