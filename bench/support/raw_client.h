#pragma once
// The MariaDB client used raw, nothing of the program's in between: the baseline that the
// program's own database work is measured against.
#include "bench/support/fresh_process.h"
#include "platform/gbk.h"
#include "tests/support/test_database.h"

#include <QStringList>
#include <benchmark/benchmark.h>
#include <cstddef>
#include <mysql.h>
#include <string>
#include <string_view>
#include <vector>

namespace desk::bench {

// A fresh connection of its own to a test database (its user has the database's name),
// speaking GBK.
inline MYSQL* raw_connection(const std::string& name, const std::string& password)
{
    MYSQL* c = mysql_init(nullptr);
    mysql_options(c, MYSQL_SET_CHARSET_NAME, "gbk");
    mysql_real_connect(c, "127.0.0.1", name.c_str(), password.c_str(), name.c_str(), 3306, nullptr, 0);
    return c;
}

inline MYSQL* raw_connection(const test::TestDatabase& database)
{
    return raw_connection(database.name(), database.password());
}

// How the client hands over a result: stored whole, or row by row as it comes, as the
// program's list handlers read it.
enum class Fetch { stored, row_by_row };

// Connects, runs the statement, takes its result as `fetch` says and walks every field of
// every row; gives the bytes of the result (the sum of the lengths of every field).
inline std::size_t raw_fetch_all(const std::string& name, const std::string& password, const std::string& statement,
                                 Fetch fetch)
{
    MYSQL* c = raw_connection(name, password);
    mysql_real_query(c, statement.data(), statement.size());
    MYSQL_RES* r = fetch == Fetch::row_by_row ? mysql_use_result(c) : mysql_store_result(c);
    if (!r) {  // a statement refused, or a server gone: no bytes, which the caller reports
        mysql_close(c);
        return 0;
    }
    const unsigned fields = mysql_num_fields(r);
    std::size_t bytes = 0;
    while (MYSQL_ROW row = mysql_fetch_row(r)) {
        const unsigned long* lengths = mysql_fetch_lengths(r);
        for (unsigned i = 0; i < fields; ++i)
            bytes += row[i] ? lengths[i] : 0;
    }
    mysql_free_result(r);
    mysql_close(c);
    return bytes;
}

inline std::size_t raw_fetch_all(const test::TestDatabase& database, const std::string& statement, Fetch fetch)
{
    return raw_fetch_all(database.name(), database.password(), statement, fetch);
}

// Times the row-by-row fetch of the statement, the heap of the rounds before given back, as
// the list handlers' own rounds start.
inline void time_cold_row_by_row_fetches(benchmark::State& state, const test::TestDatabase& database,
                                         const std::string& statement)
{
    for (auto _ : state) {
        state.PauseTiming();
        give_back_freed_memory();
        state.ResumeTiming();
        benchmark::DoNotOptimize(raw_fetch_all(database, statement, Fetch::row_by_row));
    }
}

// Every row of the statement's result, each field decoded from GBK ("" for NULL).
inline std::vector<QStringList> raw_rows(const test::TestDatabase& database, const std::string& statement)
{
    std::vector<QStringList> rows;
    MYSQL* c = raw_connection(database);
    mysql_real_query(c, statement.data(), statement.size());
    MYSQL_RES* r = mysql_store_result(c);
    const unsigned fields = mysql_num_fields(r);
    while (MYSQL_ROW row = mysql_fetch_row(r)) {
        const unsigned long* lengths = mysql_fetch_lengths(r);
        QStringList texts;
        for (unsigned i = 0; i < fields; ++i)
            texts << from_gbk(std::string_view(row[i] ? row[i] : "", lengths[i]));
        rows.push_back(texts);
    }
    mysql_free_result(r);
    mysql_close(c);
    return rows;
}

}  // namespace desk::bench
