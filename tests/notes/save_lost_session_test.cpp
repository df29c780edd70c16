// A save whose COMMIT is cut while the desk's session on the server lives on: the desk tells
// what became of the note only once that session has ended, and a save retried while it lives
// says why it cannot save now.
#include "saving_note_fixture.h"

#include "tests/support/session_faults.h"

#include <gtest/gtest.h>

namespace desk::test {
namespace {

using Messages = std::vector<std::string>;

const std::string save_unknown = "与服务器的连接中断，无法确认是否已保存！请稍后在查询窗口中查看此单号";
const FindingMessages save_messages{{"保存成功！"}, {"保存失败！"}, {save_unknown}};

class SaveLostSession : public SavingNoteTest {
protected:
    void SetUp() override
    {
        SavingNoteTest::SetUp();
        if (HasFatalFailure())
            return;
        type_box("编辑框_送货单号", "1800001");
        type_box("编辑框_客户代号", "A01");
        type_cell(1, 1, "S1");
        type_cell(2, 1, "S2");
    }

    std::string rows() const { return database->value("SELECT COUNT(*) FROM 打印送货单"); }
};

TEST_F(SaveLostSession, ASaveWhoseSessionLivesOnIsSettledOnlyOnceTheSessionHasEnded)
{
    for (const LostSessionCase& c : lost_session_cases) {
        SCOPED_TRACE(c.what);
        database->execute("DELETE FROM 打印送货单");
        recorder.clear();
        {
            const LostSessionFault fault(*database, c, "COMMIT");
            click_toolbar("保存");
        }
        EXPECT_EQ(recorder.messages(), save_messages[c.finding]);
        EXPECT_EQ(rows(), c.ran ? "2" : "0");
    }
}

// The user saves again at once, while the lost session still holds the note's number: the
// desk says the number is busy and the note is to be looked up first. Once the session has
// ended, the note saves, or is refused as stored, as the table says.
TEST_F(SaveLostSession, ASaveRetriedWhileTheLostSessionLivesSaysTheNumberIsBusy)
{
    for (const LostSessionCase& c : lost_session_cases) {
        if (c.finding != Finding::unknown)
            continue;
        SCOPED_TRACE(c.what);
        database->execute("DELETE FROM 打印送货单");
        recorder.clear();
        {
            const LostSessionFault fault(*database, c, "COMMIT");
            click_toolbar("保存");
            click_toolbar("保存");
        }
        EXPECT_EQ(recorder.messages(), (Messages{save_unknown, number_busy_message}));
        EXPECT_EQ(rows(), c.ran ? "2" : "0");

        recorder.clear();
        click_toolbar("保存");
        EXPECT_EQ(recorder.messages(), Messages{c.ran ? "重复的单号，无法重复保存！请新增" : "保存成功！"});
        EXPECT_EQ(rows(), "2");
    }
}

}  // namespace
}  // namespace desk::test
