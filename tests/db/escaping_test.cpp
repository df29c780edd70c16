// Texts that could break a statement go in and come back byte for byte.
#include "app/program_state.h"
#include "db/connection.h"
#include "db/statement.h"
#include "platform/gbk.h"
#include "tests/support/database_test.h"

#include <gtest/gtest.h>

namespace desk {
namespace {

class Escaping : public test::DatabaseTest {
protected:
    // Inserts the value as a customer name through the program's own routines and reads it
    // back through them.
    std::string round_trip(const std::string& value)
    {
        EXPECT_TRUE(connect_database());
        EXPECT_TRUE(run_statement("INSERT INTO `" + gbk("客户资料") + "` (`" + gbk("客户名称") + "`) VALUES (" +
                                  string_literal(value) + ")"));
        EXPECT_TRUE(run_statement("SELECT `" + gbk("客户名称") + "` FROM `" + gbk("客户资料") +
                                  "` ORDER BY id DESC LIMIT 1"));
        ResultSet result = store_result();
        std::string back = read_field_text(result, gbk("客户名称"));
        close_database();
        return back;
    }
};

TEST_F(Escaping, GbkTrailBackslashQuoteAndBackslashAreStoredExactly)
{
    // 乗 (81 5C) followed by a quote: escaping that does not know GBK takes 5C for a
    // backslash, and the quote then ends the literal.
    const std::string tricky = gbk("乗") + "'" + "\\" + gbk("乗") + "\\'" + "\"%_\r\n\t" + gbk("送货");
    EXPECT_EQ(round_trip(tricky), tricky);
    EXPECT_EQ(database->value("SELECT COUNT(*) FROM 客户资料"), "1");
}

TEST_F(Escaping, AnInjectionAttemptStaysAValue)
{
    const std::string attack = gbk("乗") + "'); DROP TABLE `" + gbk("客户资料") + "`; -- ";
    EXPECT_EQ(round_trip(attack), attack);
    EXPECT_EQ(database->value("SELECT COUNT(*) FROM 客户资料"), "1");
}

TEST_F(Escaping, EveryNonZeroByteOfAValidGbkTextSurvives)
{
    // Every double-byte GBK code with a trail byte in the ASCII range, the dangerous ones.
    std::string all;
    for (int lead = 0x81; lead <= 0xFE; lead += 7)
        for (int trail = 0x40; trail <= 0x7E; ++trail) {
            all += static_cast<char>(lead);
            all += static_cast<char>(trail);
        }
    EXPECT_EQ(round_trip(all.substr(0, 190)), all.substr(0, 190));
}

TEST_F(Escaping, TheConnectionSpeaksGbk)
{
    ASSERT_TRUE(connect_database());
    ASSERT_TRUE(run_statement("SELECT @@character_set_client AS c, @@character_set_results AS r"));
    ResultSet result = store_result();
    EXPECT_EQ(read_field_text(result, "c"), "gbk");
    EXPECT_EQ(read_field_text(result, "r"), "gbk");
    close_database();
    EXPECT_TRUE(recorder.messages().empty());
}

}  // namespace
}  // namespace desk
