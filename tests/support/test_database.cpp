/*
 * Makes a throwaway database and a user of the same name on the local server for each
 * TestDatabase, and drops both again. It works through an administrator account named by
 * environment variables. Every call opens its own administrator connection with the GBK client
 * character set. It converts UTF-8 SQL to GBK before sending and converts results and errors back,
 * and it closes the connection before returning or throwing. sign_in points the program's state at
 * the test database and its own user.
 */
#include "tests/support/test_database.h"

#include "app/program_state.h"
#include "platform/gbk.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mysql.h>
#include <random>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace desk::test {

namespace {

// An unset variable gives an empty string, which test_server_available reads as no test server.
std::string env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

MYSQL* admin_connection(const std::string& database)
{
    MYSQL* c = mysql_init(nullptr);
    // Tells the server that the bytes utf8_to_gbk produces are GBK.
    mysql_options(c, MYSQL_SET_CHARSET_NAME, "gbk");
    // An empty name means no default database, as CREATE and DROP need. CLIENT_MULTI_STATEMENTS
    // lets run_all send several statements, separated by ';', in one query.
    if (!mysql_real_connect(c, "127.0.0.1", env("DESK_TEST_DB_ADMIN").c_str(),
                            env("DESK_TEST_DB_ADMIN_PASSWORD").c_str(), database.empty() ? nullptr : database.c_str(),
                            3306, nullptr, CLIENT_MULTI_STATEMENTS)) {
        const std::string error = mysql_error(c);
        mysql_close(c);
        throw std::runtime_error("test database: cannot connect as administrator: " + error);
    }
    return c;
}

void run_all(MYSQL* c, const std::string& gbk_sql)
{
    if (mysql_real_query(c, gbk_sql.data(), gbk_sql.size()) != 0)
        throw std::runtime_error("test database: " + gbk_to_utf8(mysql_error(c)) + "\n in: " + gbk_to_utf8(gbk_sql));
    // Every result of a multi-statement query must be fetched and freed before the connection
    // takes another query. mysql_next_result gives 0 while more remain, -1 at the end and a
    // positive value when a later statement failed, which mysql_errno then reports.
    do {
        if (MYSQL_RES* r = mysql_store_result(c))
            mysql_free_result(r);
    } while (mysql_next_result(c) == 0);
    if (mysql_errno(c))
        throw std::runtime_error("test database: " + gbk_to_utf8(mysql_error(c)));
}

std::string random_hex(std::size_t n)
{
    // Seeded once and shared by every call.
    static std::mt19937_64 rng(std::random_device{}());
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += digits[rng() % 16];
    return s;
}

}  // namespace

bool test_server_available()
{
    // Only checks that the administrator is named; it does not connect.
    return !env("DESK_TEST_DB_ADMIN").empty();
}

TestDatabase::TestDatabase()
{
    static std::atomic<int> counter{0};
    // Process id, per-process counter and 4 random hex digits, for example "t4321_0_9f3a", keep
    // names apart across parallel test programs and across databases in one program. The name
    // holds only letters, digits and underscores, so it goes between backticks and quotes as is.
    name_ = "t" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + "_" + random_hex(4);
    password_ = "pw" + random_hex(12);
    MYSQL* c = admin_connection("");
    run_all(c, "CREATE DATABASE `" + name_ + "` DEFAULT CHARACTER SET gbk; CREATE USER '" + name_ +
                   "'@'%' IDENTIFIED BY '" + password_ + "'; GRANT ALL PRIVILEGES ON `" + name_ + "`.* TO '" +
                   name_ + "'@'%';");
    mysql_close(c);

    std::ifstream schema(std::string(DESK_SOURCE_DIR) + "/db/schema.sql");
    std::stringstream text;
    text << schema.rdbuf();
    execute(text.str());
}

TestDatabase::~TestDatabase()
{
    // Swallows every exception so a destructor never throws; IF EXISTS copes with a database or
    // user that was never made.
    try {
        MYSQL* c = admin_connection("");
        run_all(c, "DROP DATABASE IF EXISTS `" + name_ + "`; DROP USER IF EXISTS '" + name_ + "'@'%';");
        mysql_close(c);
    } catch (...) {
    }
}

void TestDatabase::execute(const std::string& utf8_sql) const
{
    MYSQL* c = admin_connection(name_);
    try {
        run_all(c, utf8_to_gbk(utf8_sql));
    } catch (...) {
        mysql_close(c);
        throw;
    }
    mysql_close(c);
}

std::vector<std::vector<std::string>> TestDatabase::rows(const std::string& utf8_sql) const
{
    MYSQL* c = admin_connection(name_);
    const std::string sql = utf8_to_gbk(utf8_sql);
    std::vector<std::vector<std::string>> out;
    // Only the first result is read. A statement without a result set gives no rows.
    if (mysql_real_query(c, sql.data(), sql.size()) != 0) {
        const std::string error = gbk_to_utf8(mysql_error(c));
        mysql_close(c);
        throw std::runtime_error("test database: " + error);
    }
    if (MYSQL_RES* r = mysql_store_result(c)) {
        const unsigned n = mysql_num_fields(r);
        while (MYSQL_ROW row = mysql_fetch_row(r)) {
            const unsigned long* lengths = mysql_fetch_lengths(r);
            std::vector<std::string> fields;
            for (unsigned i = 0; i < n; ++i)
                fields.push_back(row[i] ? gbk_to_utf8(std::string_view(row[i], lengths[i])) : std::string());
            out.push_back(std::move(fields));
        }
        mysql_free_result(r);
    }
    mysql_close(c);
    return out;
}

std::string TestDatabase::value(const std::string& utf8_sql) const
{
    const auto r = rows(utf8_sql);
    // The first column of the first row, or empty when there is none.
    return r.empty() || r.front().empty() ? std::string() : r.front().front();
}

void TestDatabase::sign_in() const
{
    sign_in_to(name_, password_);
}

void sign_in_to(const std::string& name, const std::string& password)
{
    ProgramState& s = program_state();
    // Points the program at the real server again, undoing a proxy's host.
    s.server_host = "127.0.0.1";
    s.database_name = name;
    s.database_user = name;
    s.database_password = password;
    s.value_separator = "','";
}

}  // namespace desk::test
