// Two desks saving the same note at the same moment: each on its own connection and thread,
// both running the save's statements, released together. The pair must be stored once.
#include "notes/delivery_note_store.h"

#include "platform/gbk.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <latch>
#include <mysql.h>
#include <stdexcept>
#include <thread>

namespace desk::test {
namespace {

MYSQL* desk_connection(const TestDatabase& database)
{
    MYSQL* c = mysql_init(nullptr);
    mysql_options(c, MYSQL_SET_CHARSET_NAME, "gbk");
    if (!mysql_real_connect(c, "127.0.0.1", database.name().c_str(), database.password().c_str(),
                            database.name().c_str(), 3306, nullptr, 0)) {
        const std::string error = mysql_error(c);
        mysql_close(c);
        throw std::runtime_error("cannot connect: " + error);
    }
    mysql_query(c, "set names GBK");
    return c;
}

DeliveryNote note_for(const std::string& number, const std::string& customer_code)
{
    DeliveryNote note;
    note.header = {number, gbk("2026年12月14日"), gbk("甲公司"), gbk("深圳"), "PCS", customer_code, gbk("王五")};
    for (const char* sales : {"S1", "S2", "S3"})
        note.lines.push_back({sales, "C", "M", gbk("螺丝"), "5", ""});
    return note;
}

// Each round, two desks save a note under pairs that the duplicate test takes for one pair
// (the same bytes, or equal under the table's collation: case and trailing spaces aside). One
// is stored, the other refused, and the pair's rows are those of one note.
TEST(SaveRace, TwoDesksSavingOnePairAtOnceStoreItOnce)
{
    DESK_REQUIRE_TEST_SERVER();
    TestDatabase database;
    MYSQL* first = desk_connection(database);
    MYSQL* second = desk_connection(database);

    struct Pair {
        const char* number_end;
        std::string code;
    };
    const std::pair<Pair, Pair> cases[] = {
        {{"", gbk("乗'A")}, {"", gbk("乗'A")}},
        {{"", "rc"}, {"", "RC "}},
        {{"A", "rc"}, {"a ", "rc"}},
    };
    constexpr int rounds = 30;
    int round_number = 0;
    for (const auto& [one, other] : cases)
        for (int round = 0; round < rounds; ++round, ++round_number) {
            const std::string number = std::to_string(1800000 + round_number);
            const DeliveryNote notes[2] = {note_for(number + one.number_end, one.code),
                                           note_for(number + other.number_end, other.code)};
            SCOPED_TRACE("'" + notes[0].header.number + "'/'" + gbk_to_utf8(one.code) + "' against '" +
                         notes[1].header.number + "'/'" + gbk_to_utf8(other.code) + "'");
            NoteStoreOutcome outcomes[2];
            std::latch start(2);
            auto desk = [&](MYSQL* connection, int which) {
                start.arrive_and_wait();
                outcomes[which] = store_delivery_note(connection, notes[which], "','").outcome;
            };
            std::thread a(desk, first, 0);
            std::thread b(desk, second, 1);
            a.join();
            b.join();

            const int stored =
                (outcomes[0] == NoteStoreOutcome::stored) + (outcomes[1] == NoteStoreOutcome::stored);
            const int refused =
                (outcomes[0] == NoteStoreOutcome::duplicate) + (outcomes[1] == NoteStoreOutcome::duplicate);
            EXPECT_EQ(stored, 1);
            EXPECT_EQ(refused, 1);
            EXPECT_EQ(database.value("SELECT COUNT(*) FROM 打印送货单 WHERE 送货单号 LIKE '" + number + "%'"), "3");
        }
    mysql_close(first);
    mysql_close(second);
}

}  // namespace
}  // namespace desk::test
