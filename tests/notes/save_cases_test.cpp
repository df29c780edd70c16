// Saving in the situations the other save tests leave out: a stored pair with an empty grid,
// a duplicate test the server refuses, another desk holding the pair past the wait.
#include "saving_note_fixture.h"

#include "app/settings.h"
#include "notes/delivery_note_store.h"
#include "tests/support/database_test.h"

#include <QThread>
#include <chrono>
#include <gtest/gtest.h>
#include <mysql.h>
#include <thread>

namespace desk::test {
namespace {

using Messages = std::vector<std::string>;

class SaveCases : public SavingNoteTest {
protected:
    void SetUp() override
    {
        SavingNoteTest::SetUp();
        if (HasFatalFailure())
            return;
        type_box("编辑框_送货单号", "1800001");
        type_box("编辑框_客户代号", "C01");
    }

    std::string rows() const { return database->value("SELECT COUNT(*) FROM 打印送货单"); }
};

TEST_F(SaveCases, AStoredPairIsRefusedEvenWithAnEmptyGrid)
{
    database->execute("INSERT INTO 打印送货单(送货单号, 客户代号, 销售单号) VALUES ('1800001', 'C01', 'XS')");
    click_toolbar("保存");
    EXPECT_EQ(recorder.messages(), (Messages{"重复的单号，无法重复保存！请新增"}));
    EXPECT_EQ(rows(), "1");
}

TEST_F(SaveCases, ADuplicateTestTheServerRefusesStoresNothingAndSaysSo)
{
    // The user may insert but no longer read the notes: the duplicate test fails.
    const std::string user = "'" + database->name() + "'@'%'";
    database->execute("REVOKE ALL PRIVILEGES ON `" + database->name() + "`.* FROM " + user + "; GRANT INSERT ON `" +
                      database->name() + "`.`打印送货单` TO " + user);
    type_cell(1, 1, "XS1");
    click_toolbar("保存");
    EXPECT_EQ(recorder.messages(), (Messages{"保存失败！"}));
    EXPECT_EQ(rows(), "0");
    EXPECT_EQ(cell(1, 1), "XS1");
}

TEST_F(SaveCases, APairAnotherDeskHoldsPastTheWaitStoresNothingAndSaysTheNumberIsBusy)
{
    // The other desk saves the same pair; its line waits inside the server while it holds the pair.
    database->execute("CREATE TRIGGER 慢行 BEFORE INSERT ON 打印送货单 FOR EACH ROW "
                      "SET NEW.备注 = IF(NEW.销售单号 = 'slow', SLEEP(4), NEW.备注)");
    MYSQL* other = mysql_init(nullptr);
    mysql_options(other, MYSQL_SET_CHARSET_NAME, "gbk");
    ASSERT_NE(mysql_real_connect(other, "127.0.0.1", database->name().c_str(), database->password().c_str(),
                                 database->name().c_str(), 3306, nullptr, 0),
              nullptr);
    DeliveryNote note;
    note.header = {"1800001", gbk("2026年12月14日"), gbk("甲"), gbk("深圳"), "PCS", "C01", gbk("王五")};
    note.lines.push_back({"slow", "", "", "", "", ""});
    NoteStoreOutcome other_outcome = NoteStoreOutcome::failed;
    std::thread other_desk([&] { other_outcome = store_delivery_note(other, note, "','").outcome; });
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // While the trigger sleeps, the process list names its definer as the user: look by database.
    while (database->value("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = '" + database->name() +
                           "' AND INFO LIKE 'INSERT%'") != "1" &&
           std::chrono::steady_clock::now() < give_up)
        QThread::msleep(20);

    const unsigned timeout = settings().db_timeout_seconds;
    settings().db_timeout_seconds = 3;  // the wait for the pair stays below it
    type_cell(1, 1, "XS-mine");
    click_toolbar("保存");
    settings().db_timeout_seconds = timeout;
    other_desk.join();
    mysql_close(other);

    EXPECT_EQ(recorder.messages(), (Messages{number_busy_message}));
    EXPECT_EQ(other_outcome, NoteStoreOutcome::stored);
    EXPECT_EQ(database->rows("SELECT 销售单号 FROM 打印送货单"), (std::vector<std::vector<std::string>>{{"slow"}}));
}

}  // namespace
}  // namespace desk::test
