#pragma once
// The delivery-note window open on a fresh signed-in database, with 李四 as preparer: where
// every save test starts.
#include "note_window_fixture.h"

#include "app/program_state.h"
#include "platform/gbk.h"
#include "tests/support/database_test.h"

#include <gtest/gtest.h>
#include <string>

namespace desk::test {

// What a save says when another session holds the note's number past its wait.
inline const std::string number_busy_message =
    "此单号正在别处保存或刚刚保存过，现在无法保存！请稍后在查询窗口中查看此单号，确认没有再重新保存";

class SavingNoteTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        program_state().operator_account = gbk("李四");
        ASSERT_NE(open_delivery_note_window(), nullptr);
    }
    void TearDown() override { close_all_windows(); }
};

}  // namespace desk::test
