#pragma once
#include <memory>
#include <string>

struct st_mysql;

namespace desk {

class ReportObjectHolder;

// The program-wide values that tie the windows together; one for the run, nothing of it is
// saved. Texts are GBK.
struct ProgramState {
    std::string server_host;
    std::string database_name;
    std::string database_user;       // a copy of database_name: user name and database alike
    std::string database_password;
    std::string operator_account;    // the signed-in account, the preparer of notes
    st_mysql* database_connection = nullptr;  // the connection of the current database action
    std::string value_separator;     // "','", joins the quoted values of an INSERT
    std::unique_ptr<ReportObjectHolder> report_object;
    std::string program_version;     // "1.1"
};

ProgramState& program_state();

void init_program_state();
// The exit routine: releases every value but the connection, which no action leaves open.
void release_program_state();

}  // namespace desk
