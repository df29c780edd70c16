#pragma once
// The MariaDB client used raw, nothing of the program's in between: the baseline that the
// program's own database work is measured against.
#include "platform/gbk.h"
#include "tests/support/test_database.h"

#include <QStringList>
#include <cstddef>
#include <mysql.h>
#include <string>
#include <string_view>
#include <vector>

namespace desk::bench {

// A fresh connection of its own to the test database, speaking GBK.
inline MYSQL* raw_connection(const test::TestDatabase& database)
{
    MYSQL* c = mysql_init(nullptr);
    mysql_options(c, MYSQL_SET_CHARSET_NAME, "gbk");
    mysql_real_connect(c, "127.0.0.1", database.name().c_str(), database.password().c_str(), database.name().c_str(),
                       3306, nullptr, 0);
    return c;
}

// Connects, runs the statement, stores its result (or, row_by_row, reads it as it comes) and
// walks every field of every row; gives the bytes seen, for the caller to keep from the optimiser.
inline std::size_t raw_fetch_all(const test::TestDatabase& database, const std::string& statement,
                                 bool row_by_row = false)
{
    MYSQL* c = raw_connection(database);
    mysql_real_query(c, statement.data(), statement.size());
    MYSQL_RES* r = row_by_row ? mysql_use_result(c) : mysql_store_result(c);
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
