/*
 * Holds the single ProgramState, made on first use, and its setup and teardown for the run.
 */
#include "app/program_state.h"

#include "report/report_object_holder.h"

namespace desk {

ProgramState& program_state()
{
    static ProgramState state;
    return state;
}

void init_program_state()
{
    program_state().report_object = std::make_unique<ReportObjectHolder>();
}

void release_program_state()
{
    ProgramState& s = program_state();
    // Swapping with an empty string frees each buffer instead of only emptying it; the connection
    // pointer is left as it is.
    for (std::string* text : {&s.server_host, &s.database_name, &s.database_user, &s.database_password,
                              &s.operator_account, &s.value_separator})
        std::string().swap(*text);
    s.report_object.reset();
    std::string().swap(s.program_version);
}

}  // namespace desk
