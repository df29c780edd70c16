// regsvr32 <module> [-s]: registers a report engine module for the current user.
// With -s it says nothing; the exit code tells the outcome either way (0 registered).
#include "tools/regsvr32/module_registration.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    bool silent = false;
    std::vector<std::string> modules;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-s" || arg == "/s")
            silent = true;
        else
            modules.push_back(arg);
    }
    if (modules.size() != 1) {
        if (!silent)
            std::fprintf(stderr, "usage: regsvr32 <module> [-s]\n");
        return 1;
    }
    const std::string& module = modules.front();

    std::string problem;
    const desk::RegistrationOutcome outcome = desk::register_module(module, problem);
    if (!silent) {
        if (outcome == desk::RegistrationOutcome::registered)
            std::printf("registered %s\n", module.c_str());
        else
            std::fprintf(stderr, "regsvr32: %s\n", problem.c_str());
    }
    switch (outcome) {
    case desk::RegistrationOutcome::registered: return 0;
    case desk::RegistrationOutcome::not_loadable: return 2;
    case desk::RegistrationOutcome::not_an_engine: return 3;
    case desk::RegistrationOutcome::registry_unwritable: return 4;
    case desk::RegistrationOutcome::untrusted: return 5;
    }
    return 4;
}
