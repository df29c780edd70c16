/*
 * Opens the print-information window, types into its two boxes and clicks its update button
 * against a test database. The tests then check what the boxes show, what the 打印信息 table holds,
 * and which messages were recorded. Failures are injected around the window's read or update: a
 * wrong password, failing statements, a proxy that cuts the UPDATE, sessions that outlive their
 * connection and session locks that are denied. Each test rewrites row 1 first, so a case never
 * depends on what the one before it stored.
 */
#include "app/program_state.h"
#include "masterdata/print_info_window.h"
#include "platform/gbk.h"
#include "platform/windows.h"
#include "tests/support/database_test.h"
#include "tests/support/failing_statement.h"
#include "tests/support/session_faults.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace desk {
namespace {

using Rows = std::vector<std::vector<std::string>>;

class PrintInfoWindowTest : public test::DatabaseTest {
protected:
    // The window is closed while the database it was opened against still exists.
    void TearDown() override
    {
        close();
        database.reset();
    }

    // Any open window is closed first, so each opening reads the stored row afresh. A failed
    // opening gives null, which ASSERT_TRUE(open()) stops on.
    QWidget* open()
    {
        close();
        window = open_window(print_info_window_definition);
        return window;
    }

    // Posting deferred deletions runs any deleteLater left by the window now, before the next
    // window opens or the test ends.
    void close()
    {
        if (!window)
            return;
        destroy_window(window);
        window = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QPlainTextEdit* box(const char* name) const
    {
        return window->findChild<QPlainTextEdit*>(QString::fromUtf8(name));
    }
    std::string name_box() const { return box("编辑框_公司名称")->toPlainText().toStdString(); }
    std::string address_box() const { return box("编辑框_公司地址")->toPlainText().toStdString(); }

    // Both boxes are set before the click, so the update sees the two new texts together.
    void type_and_update(const std::string& name, const std::string& address)
    {
        box("编辑框_公司名称")->setPlainText(QString::fromStdString(name));
        box("编辑框_公司地址")->setPlainText(QString::fromStdString(address));
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("按钮_更新打印信息")), Qt::LeftButton);
    }

    // Every row is read in id order, so a test checks both row 1 and that no other row changed.
    Rows stored() const { return database->rows("SELECT id, 公司名称, 公司地址 FROM 打印信息 ORDER BY id"); }
    QWidget* window = nullptr;
};

TEST_F(PrintInfoWindowTest, ShowsTheStoredHeaderInTheFormsBoxes)
{
    // The doubled quote in the SQL stores one single quote; the boxes must show it, the double
    // quote and the line break literally.
    database->execute("UPDATE 打印信息 SET 公司名称 = '东莞某某''电子\"有限公司', 公司地址 = '广东省东莞市\n长安镇 1 号' "
                      "WHERE id = 1");
    ASSERT_TRUE(open());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("基本信息"));
    EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("分组框1"))->property("title").toString(),
              QStringLiteral("打印单据配置"));
    EXPECT_EQ(name_box(), "东莞某某'电子\"有限公司");
    EXPECT_EQ(address_box(), "广东省东莞市\n长安镇 1 号");
    EXPECT_TRUE(recorder.messages().empty());
}

// What is typed reaches the row exactly (quotes, backslashes, a GBK character whose second
// byte is a backslash, line breaks, spaces at the ends) and comes back on the next opening.
TEST_F(PrintInfoWindowTest, AnUpdateStoresTheTypedTextsExactlyAndTheyShowAgain)
{
    struct Case {
        std::string name, address;
    };
    // Quotes, SQL-like text, backslashes after 乗, trailing spaces, empty texts, and texts made
    // only of line breaks.
    const Case cases[] = {
        {"O'Brien \"贸易\" 公司", "第一行\n第二行\n\n第四行 "},
        {"乗'; DROP TABLE 打印信息; -- ", "路\\径 乗\\' 尾\n"},
        {"", ""},
        {"  前后空格  ", "\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(open());
        type_and_update(c.name, c.address);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(name_box(), c.name);
        // Row 1 must hold the typed texts byte for byte, and it must stay the only row.
        ASSERT_EQ(stored(), (Rows{{"1", c.name, c.address}}));
        ASSERT_TRUE(open());
        EXPECT_EQ(name_box(), c.name);
        EXPECT_EQ(address_box(), c.address);
    }
    EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(PrintInfoWindowTest, OnlyTheRowOfIdOneChanges)
{
    database->execute("UPDATE 打印信息 SET 公司名称 = '旧名', 公司地址 = '旧址' WHERE id = 1;"
                      "INSERT INTO 打印信息 (id, 公司名称, 公司地址) VALUES (2, '二号', '二址'), (3, '三号', '三址')");
    ASSERT_TRUE(open());
    EXPECT_EQ(name_box(), "旧名");
    type_and_update("新名", "新址");
    EXPECT_EQ(stored(), (Rows{{"1", "新名", "新址"}, {"2", "二号", "二址"}, {"3", "三号", "三址"}}));
}

TEST_F(PrintInfoWindowTest, WithoutARowOfIdOneTheFirstRowShowsAndTheUpdateChangesNothing)
{
    // Without id 1, the window shows the row of id 2. The update still targets only id 1, so
    // nothing is stored, the boxes keep what was typed, and no message appears.
    database->execute("DELETE FROM 打印信息;"
                      "INSERT INTO 打印信息 (id, 公司名称, 公司地址) VALUES (2, '二号', '二址'), (5, '五号', '五址')");
    ASSERT_TRUE(open());
    EXPECT_EQ(name_box(), "二号");
    EXPECT_EQ(address_box(), "二址");
    type_and_update("新名", "新址");
    EXPECT_EQ(name_box(), "新名");
    EXPECT_EQ(stored(), (Rows{{"2", "二号", "二址"}, {"5", "五号", "五址"}}));
    ASSERT_TRUE(open());
    EXPECT_EQ(name_box(), "二号");
    EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(PrintInfoWindowTest, AnEmptyTableShowsEmptyBoxesAndStaysEmpty)
{
    database->execute("DELETE FROM 打印信息");
    ASSERT_TRUE(open());
    EXPECT_EQ(name_box(), "");
    EXPECT_EQ(address_box(), "");
    type_and_update("名", "址");
    EXPECT_TRUE(stored().empty());
    EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(PrintInfoWindowTest, ARefusedUpdateSaysSoAndKeepsTheStoredHeader)
{
    database->execute("UPDATE 打印信息 SET 公司名称 = '旧名', 公司地址 = '旧址' WHERE id = 1");
    ASSERT_TRUE(open());
    // 300 bytes against a 255-byte column: the refusal names the column, the box keeps the text
    // and the row keeps the old header.
    const std::string too_long(300, 'x');  // the column holds 255
    type_and_update(too_long, "新址");
    EXPECT_EQ(recorder.messages(), std::vector<std::string>{"更新失败！“公司名称”太长，请缩短后再试。"});
    EXPECT_EQ(name_box(), too_long);
    EXPECT_EQ(stored(), (Rows{{"1", "旧名", "旧址"}}));
}

// A window that could not read the header at its opening shows empty boxes and says why; an
// update from it, even once the database answers again, would wipe the firm's header. It is
// refused until the window is opened again and has read the header.
TEST_F(PrintInfoWindowTest, AfterAFailedReadTheUpdateIsRefusedUntilTheWindowIsOpenedAgain)
{
    // While failing holds a FailingStatement, the window's SELECT on 打印信息 fails in the given way;
    // reset ends that.
    std::optional<test::FailingStatement> failing;
    const auto fail_read = [this, &failing](const test::StatementFailure& failure) {
        return [this, &failing, &failure] { failing.emplace(*database, failure, "SELECT * FROM`打印信息`", "打印信息"); };
    };
    const auto mend_read = [&failing] { failing.reset(); };
    const struct Case {
        const char* what;
        std::function<void()> break_read, mend_read;
        bool connection_message;  // whether the connection, not the read, failed
    } cases[] = {
        {"the database cannot be reached", [] { program_state().database_password = "wrong"; },
         [this] { database->sign_in(); }, true},
        {test::statement_failures[0].what, fail_read(test::statement_failures[0]), mend_read, false},
        {test::statement_failures[1].what, fail_read(test::statement_failures[1]), mend_read, false},
        {test::statement_failures[2].what, fail_read(test::statement_failures[2]), mend_read, false},
    };
    database->execute("UPDATE 打印信息 SET 公司名称 = '旧名', 公司地址 = '旧址' WHERE id = 1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder.clear();
        // Breaking the read before opening and mending it right after means only the opening's
        // read fails, while the update that follows finds a working database.
        c.break_read();
        ASSERT_TRUE(open());
        c.mend_read();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(name_box(), "");
        EXPECT_EQ(address_box(), "");
        // The opening tells why the boxes are empty: the connection's own message, or the read's.
        ASSERT_EQ(recorder.messages().size(), 1u);
        if (c.connection_message)
            EXPECT_EQ(recorder.messages()[0].rfind("连接服务器失败404！ ", 0), 0u);
        else
            EXPECT_EQ(recorder.messages()[0], "未能读取打印信息，请关闭本窗口后重新打开！");

        recorder.clear();
        type_and_update("新名", "新址");
        // The update is still refused, with the read's message, and the row keeps the old header.
        EXPECT_EQ(recorder.messages(), std::vector<std::string>{"未能读取打印信息，请关闭本窗口后重新打开！"});
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(name_box(), "新名");
        EXPECT_EQ(stored(), (Rows{{"1", "旧名", "旧址"}}));

        recorder.clear();
        // Once reopened, the window has read the header, and an update passes with no message.
        ASSERT_TRUE(open());
        EXPECT_EQ(name_box(), "旧名");
        type_and_update("旧名", "旧址");
        EXPECT_TRUE(recorder.messages().empty());
    }
}

// The network cuts the UPDATE: the desk finds out on a new connection whether the row holds
// what was typed, and says so only when it did not or no one can tell.
TEST_F(PrintInfoWindowTest, AnUpdateWhoseStatementIsCutSaysWhatTheRowHolds)
{
    using Cut = test::StatementCuttingProxy::Cut;
    const std::string unknown = "与服务器的连接中断，无法确认是否已更新！请关闭本窗口后重新打开查看";
    const struct Case {
        const char* what;
        Cut cut;
        // When false, the proxy takes no new connection after the cut, so the desk cannot check
        // what the row holds.
        bool accept_after_cut;
        std::vector<std::string> messages;
        Rows rows;
    } cases[] = {
        {"the UPDATE never reached the server", Cut::request, true, {"更新失败！"}, {{"1", "旧名", "旧址"}}},
        {"the UPDATE ran, its answer was lost", Cut::reply, true, {}, {{"1", "新名 ", "新址"}}},
        {"it ran, and no new connection can be made to find out", Cut::reply, false, {unknown}, {{"1", "新名 ", "新址"}}},
        {"it never ran, and no new connection can be made to find out", Cut::request, false, {unknown},
         {{"1", "旧名", "旧址"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        database->execute("UPDATE 打印信息 SET 公司名称 = '旧名', 公司地址 = '旧址' WHERE id = 1");
        ASSERT_TRUE(open());
        recorder.clear();
        {
            // The UPDATE is matched on its GBK bytes. Cut::request drops it before the server sees
            // it, and Cut::reply drops the answer after it ran.
            test::StatementCuttingProxy proxy(gbk("UPDATE `打印信息`"), c.cut, c.accept_after_cut);
            ASSERT_TRUE(proxy.listening()) << "cannot listen on 127.0.0.4:3306";
            // The window's next connection goes through the proxy.
            program_state().server_host = test::StatementCuttingProxy::host;
            // The trailing space checks that the stored name is exact.
            type_and_update("新名 ", "新址");
            EXPECT_TRUE(proxy.cut());
        }
        // The test database signs in again before the rows are read.
        database->sign_in();
        EXPECT_EQ(recorder.messages(), c.messages);
        EXPECT_EQ(stored(), c.rows);
        EXPECT_EQ(name_box(), "新名 ");
    }
}

// Indexed by a case's finding: no message, update failed, or cannot tell whether it ran.
const test::FindingMessages update_messages{
    {}, {"更新失败！"}, {"与服务器的连接中断，无法确认是否已更新！请关闭本窗口后重新打开查看"}};
const Rows old_header{{"1", "旧名", "旧址"}}, new_header{{"1", "新名", "新址"}};

// The server has not yet noticed that the update's connection is gone: the desk waits for its
// session to end before it looks, and says it cannot tell when the session outlives the wait.
TEST_F(PrintInfoWindowTest, AnUpdateWhoseSessionLivesOnIsSettledOnlyOnceTheSessionHasEnded)
{
    // Each case says whether the UPDATE ran and which finding the desk must report.
    for (const test::LostSessionCase& c : test::lost_session_cases) {
        SCOPED_TRACE(c.what);
        database->execute("UPDATE 打印信息 SET 公司名称 = '旧名', 公司地址 = '旧址' WHERE id = 1");
        ASSERT_TRUE(open());
        recorder.clear();
        {
            // The fault lasts only inside these braces, so it is gone before the checks.
            const test::LostSessionFault fault(*database, c, gbk("UPDATE `打印信息`"));
            type_and_update("新名", "新址");
        }
        EXPECT_EQ(recorder.messages(), update_messages[c.finding]);
        EXPECT_EQ(stored(), c.ran ? new_header : old_header);
    }
}

// Without the lock named after its session the update is made all the same; only its lost
// reply cannot be settled then.
TEST_F(PrintInfoWindowTest, AnUpdateGoesAheadWhenItsSessionLockCannotBeHad)
{
    for (const test::SessionLockCase& c : test::session_lock_cases) {
        SCOPED_TRACE(c.what);
        database->execute("UPDATE 打印信息 SET 公司名称 = '旧名', 公司地址 = '旧址' WHERE id = 1");
        ASSERT_TRUE(open());
        recorder.clear();
        {
            // The session lock is refused only while denied exists.
            const test::SessionLockDenied denied(*database, c, gbk("UPDATE `打印信息`"));
            type_and_update("新名", "新址");
        }
        EXPECT_EQ(recorder.messages(), update_messages[c.finding]);
        EXPECT_EQ(stored(), c.ran ? new_header : old_header);
    }
}

}  // namespace
}  // namespace desk
