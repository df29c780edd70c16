#pragma once
// The delivery-note window open on a fresh signed-in database, with 李四 as preparer: where
// every save test starts.
#include "note_window_fixture.h"

#include "app/program_state.h"
#include "platform/gbk.h"
#include "tests/support/database_test.h"

#include <gtest/gtest.h>

namespace desk::test {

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
