#include "app/exit_routine.h"

#include <vector>

namespace desk {

namespace {

std::vector<void (*)()>& routines()
{
    static std::vector<void (*)()> registered;
    return registered;
}

}  // namespace

void register_exit_routine(void (*routine)())
{
    routines().push_back(routine);
}

void run_exit_routines()
{
    // Taken out first, so that a routine that ends up here again runs nothing twice.
    std::vector<void (*)()> pending;
    pending.swap(routines());
    for (auto routine : pending)
        routine();
}

}  // namespace desk
