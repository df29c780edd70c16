#pragma once
// The ways a statement can fail on its way: the network cuts it before the server sees it, or
// cuts its answer, both through the statement-cutting proxy; or the server refuses it, its
// table renamed away. A table of these cases drives every test of a read that must not pass
// for one that found nothing.
#include "app/program_state.h"
#include "platform/gbk.h"
#include "tests/support/statement_cutting_proxy.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace desk::test {

struct StatementFailure {
    const char* what;
    std::optional<StatementCuttingProxy::Cut> cut;  // none: the server refuses the statement
};

inline const StatementFailure statement_failures[] = {
    {"the statement never reached the server", StatementCuttingProxy::Cut::request},
    {"its answer was lost on its way", StatementCuttingProxy::Cut::reply},
    {"the server refused it", std::nullopt},
};

// While it lives, the first statement that starts with `statement_start` (UTF-8) and reads
// `table` fails the case's way; then everything is as before, the program signed in again.
class FailingStatement {
public:
    FailingStatement(const TestDatabase& database, const StatementFailure& failure, const std::string& statement_start,
                     const std::string& table)
        : database_(database), table_(table)
    {
        if (failure.cut) {
            proxy_.emplace(gbk(statement_start), *failure.cut, true);
            EXPECT_TRUE(proxy_->listening()) << "cannot listen on 127.0.0.4:3306";
            program_state().server_host = StatementCuttingProxy::host;
        } else {
            database_.execute("RENAME TABLE " + table_ + " TO " + table_ + "_暂存");
        }
    }
    ~FailingStatement()
    {
        if (proxy_)
            EXPECT_TRUE(proxy_->cut()) << "the statement was never sent";
        else
            database_.execute("RENAME TABLE " + table_ + "_暂存 TO " + table_);
        proxy_.reset();
        database_.sign_in();
    }
    FailingStatement(const FailingStatement&) = delete;
    FailingStatement& operator=(const FailingStatement&) = delete;

private:
    const TestDatabase& database_;
    std::string table_;
    std::optional<StatementCuttingProxy> proxy_;
};

}  // namespace desk::test
