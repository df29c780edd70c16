// The escaping knows every GBK lead byte: a character whose second byte is 0x5C (a backslash
// in ASCII) followed by a quote must stay a value for each of 0x81 to 0xFE.
#include "app/program_state.h"
#include "db/connection.h"
#include "db/statement.h"
#include "platform/gbk.h"
#include "tests/support/database_test.h"
#include "tests/support/hex_text.h"

#include <gtest/gtest.h>
#include <mysql.h>

namespace desk::test {
namespace {

class GbkLeadBytes : public DatabaseTest {};

TEST_F(GbkLeadBytes, EveryLeadByteBeforeABackslashByteAndAQuoteIsStoredExactly)
{
    ASSERT_TRUE(connect_database());
    MYSQL* connection = program_state().database_connection;
    std::vector<std::string> expected_hex;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        std::string value;
        value += static_cast<char>(lead);
        value += '\x5C';
        value += "'";
        value += static_cast<char>(lead);
        value += "\x5C\\'";  // the character, then a real backslash and a quote
        expected_hex.push_back(hex(value));
        const std::string statement = gbk("INSERT INTO 客户资料(客户名称, 客户代号) VALUES (") +
                                      string_literal(connection, value) + ", '" + std::to_string(lead) + "')";
        EXPECT_TRUE(run_statement(connection, statement)) << "lead byte " << std::hex << lead;
    }
    close_database();

    std::vector<std::string> stored_hex;
    for (const auto& row : database->rows("SELECT HEX(客户名称) FROM 客户资料 ORDER BY id"))
        stored_hex.push_back(row[0]);
    EXPECT_EQ(stored_hex, expected_hex);
    EXPECT_EQ(database->value("SELECT COUNT(*) FROM 客户资料 WHERE 客户代号 <> CAST(ASCII(客户名称) AS CHAR)"), "0");
}

}  // namespace
}  // namespace desk::test
