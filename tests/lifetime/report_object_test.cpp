// The one report object of the run: every print uses the same one, and the exit routine
// releases it, once.
#include "report/class_registry.h"
#include "report/report_object_holder.h"
#include "tests/notes/note_window_fixture.h"
#include "tests/report/preview_catcher.h"
#include "tests/support/database_test.h"

#include <gtest/gtest.h>

namespace desk::test {
namespace {

class ReportObject : public DatabaseTest {
protected:
    void TearDown() override { close_all_windows(); }

    gregn6::IGridppReport* print()
    {
        PreviewCatcher catcher;
        click_toolbar("打印");
        EXPECT_EQ(catcher.previews_shown(), 1);
        return program_state().report_object ? program_state().report_object->object() : nullptr;
    }
};

TEST_F(ReportObject, SeveralPrintsShareOneObjectThatTheExitRoutineReleasesOnce)
{
    ASSERT_TRUE(register_class("GridppReport", DESK_BINARY_DIR "/engine/libgregn6.so"));
    init_program_state();
    open_delivery_note_window();
    type_cell(1, 1, "XS1");

    gregn6::IGridppReport* first = print();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(print(), first);
    EXPECT_EQ(print(), first);

    // A reference of the test's own outlives the exit routine's one release: the object is
    // still whole afterwards (a second release there would have freed it), and goes with ours.
    first->AddRef();
    release_program_state();
    EXPECT_FALSE(program_state().report_object);
    EXPECT_GE(first->PageCount(), 1);
    first->Release();

    init_program_state();
    database->sign_in();
}

}  // namespace
}  // namespace desk::test
