#pragma once
// The faults a change meets between the desk and the server while its session there lives
// on, as tables every change (add, delete, header update, save) is tested against through the
// statement-cutting proxy and the real server:
// - its connection is cut, but the server has not yet noticed: the session ends within the
//   desk's wait for it, or outlives it;
// - the server will not grant it the lock named after its session.
#include "tests/support/statement_cutting_proxy.h"
#include "tests/support/test_database.h"

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct st_mysql;

namespace desk::test {

// What the desk must find that a change did, and tell.
enum class Finding { done, not_done, unknown };

// The messages (UTF-8) one change shows for each finding; a finding may show none.
struct FindingMessages {
    std::vector<std::string> done, not_done, unknown;
    const std::vector<std::string>& operator[](Finding finding) const
    {
        return finding == Finding::done ? done : finding == Finding::not_done ? not_done : unknown;
    }
};

struct LostSessionCase {
    const char* what;
    StatementCuttingProxy::Cut cut;
    LostSession lost;
    bool ran;  // whether the statement ran on the server in the end
    Finding finding;
};

// Under the time-outs of a LostSessionFault the desk waits 2 s for a lost session: these end
// 1 s after the cut or outlive the wait, and a statement still on its way reaches the server
// 0.3 s after the cut, while the desk is already asking what became of it.
inline const LostSessionCase lost_session_cases[] = {
    {"the statement was on its way when the connection went, and its session ends within the wait",
     StatementCuttingProxy::Cut::reply, {std::chrono::seconds(1), std::chrono::milliseconds(300)}, true, Finding::done},
    {"the statement never reached the server, and its session ends within the wait",
     StatementCuttingProxy::Cut::request, {std::chrono::seconds(1), {}}, false, Finding::not_done},
    {"the statement was on its way, and its session outlives the wait", StatementCuttingProxy::Cut::reply,
     {StatementCuttingProxy::until_the_proxy_ends, std::chrono::milliseconds(300)}, true, Finding::unknown},
    {"the statement never reached the server, and its session outlives the wait", StatementCuttingProxy::Cut::request,
     {StatementCuttingProxy::until_the_proxy_ends, {}}, false, Finding::unknown},
};

// While it lives, the desk goes through a proxy that cuts the first statement starting with
// `statement_start` (GBK) the case's way, its session living on as the case says, and the
// desk's database time-outs are short. Then the session has ended and the program is signed
// in again as before.
class LostSessionFault {
public:
    LostSessionFault(const TestDatabase& database, const LostSessionCase& c, const std::string& statement_start);
    ~LostSessionFault();
    LostSessionFault(const LostSessionFault&) = delete;
    LostSessionFault& operator=(const LostSessionFault&) = delete;

private:
    const TestDatabase& database_;
    unsigned timeout_;
    std::optional<StatementCuttingProxy> proxy_;
};

// How the server keeps the desk from the lock named after its session.
enum class LockDenial {
    taken,    // another session took the name first
    refused,  // the server does not offer GET_LOCK
    lost,     // the connection goes with the lock's statement
};

struct SessionLockCase {
    const char* what;
    LockDenial denial;
    std::optional<StatementCuttingProxy::Cut> change_cut;  // how the change's statement is cut, if at all
    bool ran;
    Finding finding;
};

inline const SessionLockCase session_lock_cases[] = {
    {"another session took the name first", LockDenial::taken, std::nullopt, true, Finding::done},
    {"another session took the name first, and the change's reply is lost", LockDenial::taken,
     StatementCuttingProxy::Cut::reply, true, Finding::unknown},
    {"another session took the name first, and the change never reaches the server", LockDenial::taken,
     StatementCuttingProxy::Cut::request, false, Finding::unknown},
    {"the server refuses GET_LOCK", LockDenial::refused, std::nullopt, true, Finding::done},
    {"the server refuses GET_LOCK, and the change's reply is lost", LockDenial::refused,
     StatementCuttingProxy::Cut::reply, true, Finding::unknown},
    {"the server refuses GET_LOCK, and the change never reaches the server", LockDenial::refused,
     StatementCuttingProxy::Cut::request, false, Finding::unknown},
    {"the connection goes with the lock's statement: the change is never sent", LockDenial::lost, std::nullopt, false,
     Finding::not_done},
};

// While it lives, the desk goes through a proxy that keeps its next session lock from it the
// case's way and cuts the first statement starting with `change_start` (GBK) as the case
// says. Then the program is signed in again as before.
class SessionLockDenied {
public:
    SessionLockDenied(const TestDatabase& database, const SessionLockCase& c, const std::string& change_start);
    ~SessionLockDenied();
    SessionLockDenied(const SessionLockDenied&) = delete;
    SessionLockDenied& operator=(const SessionLockDenied&) = delete;

private:
    const TestDatabase& database_;
    const SessionLockCase& case_;
    st_mysql* other_session_ = nullptr;
    std::atomic<bool> name_taken_{false};
    std::optional<StatementCuttingProxy> proxy_;
};

}  // namespace desk::test
