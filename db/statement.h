#pragma once
#include "db/result_set.h"

#include <string>
#include <string_view>

struct st_mysql;

namespace desk {

// The inside of a MySQL string literal for the text, escaped for the connection's GBK. Every
// routine here works on database_connection and refuses when it holds none (closed or never
// opened): no escaping without the connection's character set, no statement, no result.
std::string escape_text(std::string_view gbk_text);

// The text as a MySQL string literal: "'" + escape_text(text) + "'". (Not named "quoted":
// std::quoted would win overload resolution for std::string arguments.)
std::string string_literal(std::string_view gbk_text);

// Runs one statement on database_connection; true when the server accepted it.
bool run_statement(std::string_view statement);

// The result of the last statement; a statement that failed or gave no rows leaves a result
// of 0 rows.
ResultSet store_result();

// The result of the last statement read row by row as it is stepped through, without holding
// all its rows at once; the row count grows with the rows read. After its last row,
// last_error_number() tells whether the server ended it early.
ResultSet use_result();

// The client's text of the last error on database_connection, GBK.
std::string last_error_text();
unsigned last_error_number();

// The same on a connection given by the caller, for work that holds a connection of its own
// (a save that runs on another thread's connection, say). The forms above use these with
// database_connection.
std::string escape_text(st_mysql* connection, std::string_view gbk_text);
std::string string_literal(st_mysql* connection, std::string_view gbk_text);
bool run_statement(st_mysql* connection, std::string_view statement);
ResultSet store_result(st_mysql* connection);

}  // namespace desk
