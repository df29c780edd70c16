/*
 * Sets up the two kinds of session fault that the change tests run under. Each fixture points the
 * program at a StatementCuttingProxy for as long as it lives. Its destructor checks that the fault
 * really came about, puts back what it changed and signs the program in to the test database
 * again. LostSessionFault also shortens the desk's database time-out and has the proxy cut one
 * statement. SessionLockDenied keeps the session lock from the desk in one of three ways: a second
 * direct session takes the name first, the proxy answers with a refusal, or the proxy cuts the
 * lock's statement.
 */
#include "tests/support/session_faults.h"

#include "app/program_state.h"
#include "app/settings.h"

#include <gtest/gtest.h>
#include <mysql.h>

namespace desk::test {

namespace {

// The desk waits for a lost session 2 s less than its time-out.
constexpr unsigned short_timeout_seconds = 4;

// The statement by which the desk takes the lock named after its session.
const std::string session_lock_start = "SELECT GET_LOCK('desk-session-";

// A session of the test database's own user, straight to the server: some other program.
MYSQL* other_session(const TestDatabase& database)
{
    MYSQL* c = mysql_init(nullptr);
    if (!mysql_real_connect(c, "127.0.0.1", database.name().c_str(), database.password().c_str(),
                            database.name().c_str(), 3306, nullptr, 0)) {
        ADD_FAILURE() << "cannot connect: " << mysql_error(c);
        mysql_close(c);
        return nullptr;
    }
    return c;
}

// Takes, on `session`, the lock the desk's statement "SELECT GET_LOCK(<name>, <wait>)" asks for.
bool take_lock_of(MYSQL* session, const std::string& statement)
{
    // Example: for "SELECT GET_LOCK('desk-session-7', 2)" the text between '(' and the first ','
    // after it, "'desk-session-7'" with its quotes, is copied verbatim and asked for with wait 0,
    // so the call answers at once.
    const std::size_t open = statement.find('(');
    const std::size_t comma = statement.find(',', open);
    if (!session || open == std::string::npos || comma == std::string::npos)
        return false;
    const std::string take = "SELECT GET_LOCK(" + statement.substr(open + 1, comma - open - 1) + ", 0)";
    if (mysql_real_query(session, take.data(), take.size()) != 0)
        return false;
    MYSQL_RES* result = mysql_store_result(session);
    MYSQL_ROW row = result ? mysql_fetch_row(result) : nullptr;
    // GET_LOCK gives "1" when granted, "0" when another session holds the name and NULL on error;
    // only "1" counts as taken.
    const bool taken = row && row[0] && std::string(row[0]) == "1";
    mysql_free_result(result);
    return taken;
}

}  // namespace

// Keeps the current time-out so the destructor can put it back. The proxy goes on accepting after
// the cut, so the desk can reconnect to find out what became of the statement.
LostSessionFault::LostSessionFault(const TestDatabase& database, const LostSessionCase& c,
                                   const std::string& statement_start)
    : database_(database), timeout_(settings().db_timeout_seconds)
{
    settings().db_timeout_seconds = short_timeout_seconds;
    proxy_.emplace(statement_start, c.cut, true, c.lost);
    EXPECT_TRUE(proxy_->listening()) << "cannot listen on 127.0.0.4:3306";
    program_state().server_host = StatementCuttingProxy::host;
}

LostSessionFault::~LostSessionFault()
{
    EXPECT_TRUE(proxy_->cut()) << "the statement was never sent";
    settings().db_timeout_seconds = timeout_;
    proxy_.reset();  // a session still living ends here
    database_.sign_in();
}

SessionLockDenied::SessionLockDenied(const TestDatabase& database, const SessionLockCase& c,
                                     const std::string& change_start)
    : database_(database), case_(c)
{
    using Cut = StatementCuttingProxy::Cut;
    // A lost lock cuts the lock statement's own request. Otherwise the change's statement is cut
    // if the case says so; if not, a proxy that cuts nothing is used.
    if (c.denial == LockDenial::lost)
        proxy_.emplace(session_lock_start, Cut::request, true);
    else if (c.change_cut)
        proxy_.emplace(change_start, *c.change_cut, true);
    else
        proxy_.emplace();
    EXPECT_TRUE(proxy_->listening()) << "cannot listen on 127.0.0.4:3306";
    if (c.denial == LockDenial::refused)
        proxy_->refuse(session_lock_start);
    if (c.denial == LockDenial::taken) {
        other_session_ = other_session(database);
        // The step runs on the relay thread before the desk's GET_LOCK is forwarded, so the other
        // session already holds the name when the statement arrives. name_taken_ is atomic because
        // it is written there and read in the destructor.
        proxy_->before(session_lock_start,
                       [this](const std::string& statement) { name_taken_ = take_lock_of(other_session_, statement); });
    }
    program_state().server_host = StatementCuttingProxy::host;
}

SessionLockDenied::~SessionLockDenied()
{
    EXPECT_TRUE(proxy_->all_met()) << "the desk asked for no session lock";
    // A cut is expected exactly when the case cuts either the lock's statement or the change's
    // statement.
    EXPECT_EQ(proxy_->cut(), case_.denial == LockDenial::lost || case_.change_cut.has_value());
    // Joins the relay threads before name_taken_ is read and before other_session_ is closed, so
    // the step no longer runs on that session.
    proxy_.reset();
    if (case_.denial == LockDenial::taken) {
        EXPECT_TRUE(name_taken_) << "the other session could not take the name first";
    }
    if (other_session_)
        mysql_close(other_session_);
    database_.sign_in();
}

}  // namespace desk::test
