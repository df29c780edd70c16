// A print that cannot be handed on, as the user meets it in the engine's real preview: the
// queue of the test's own CUPS scheduler refuses the job, is stopped, or is gone once the print
// dialog has chosen it, or the file to print into cannot be written. The user is told why in
// Chinese, nothing is printed or left waiting to print, and the preview stays open.
#include "preview_steps.h"
#include "sample_note_print.h"
#include "test_print_queue.h"
#include "tests/app/program_driver.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace desk::test {
namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

struct PrintOutcome {
    std::vector<std::string> messages;  // UTF-8
    bool preview_stayed_open = false;
};

// Presses the preview's print button; `before_accepting` runs while the print dialog is open,
// its printer chosen; then the dialog is accepted. A message is closed and noted; a preview
// still open afterwards is noted and closed.
PrintOutcome print_from_preview(const std::function<void()>& before_accepting)
{
    PrintOutcome outcome;
    ProgramDriver user({
        {preview_alone, [] { press_print_into(visible_print_preview(), QString()); }},
        {print_dialog_alone,
         [&] {
             before_accepting();
             visible_print_dialog()->accept();
         }},
        {preview_alone,
         [&] {
             outcome.preview_stayed_open = true;
             visible_print_preview()->reject();
         }},
    });
    EXPECT_TRUE(preview_sample_note());
    outcome.messages = user.messages;
    return outcome;
}

TEST(PrintRefused, TheUserIsToldWhyNothingPrintedAndThePreviewStays)
{
    struct Case {
        const char* what;
        QStringList change;  // a CUPS tool and its arguments, run while the print dialog is open
        bool into_file;
        QString message;  // empty: printed
    };
    const QString queue_name = TestPrintQueue::name();
    const std::vector<Case> cases = {
        {"queue that takes the job", {}, false, {}},
        {"queue not accepting jobs", {u("cupsreject"), queue_name}, false,
         u("打印机“desk_test_printer”现在不接受打印任务，没有打印。请稍后再打印，或者选择其他打印机。")},
        {"queue stopped, which would hold the job", {u("cupsdisable"), queue_name}, false,
         u("打印机“desk_test_printer”已停止，没有打印。请在打印机恢复后再打印，或者选择其他打印机。")},
        {"queue removed", {u("lpadmin"), u("-x"), queue_name}, false,
         u("找不到打印机“desk_test_printer”，没有打印。请选择其他打印机后再打印。")},
        {"scheduler refusing this user's job", {u("lpadmin"), u("-p"), queue_name, u("-u"), u("deny:root")}, false,
         u("打印服务没有接受发往打印机“desk_test_printer”的打印任务，没有打印。请检查打印机的设置后再打印，"
           "或者选择其他打印机。")},
        // Qt's dialog tries the file when its button is pressed; the folder is gone since.
        {"file whose folder is gone when the note prints", {}, true,
         u("无法写入文件“%1”，没有打印。请选择其他文件后再打印。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestPrintQueue queue;
        QTemporaryDir dir;
        const QString pdf_path = dir.filePath(QStringLiteral("gone/note.pdf"));
        const PrintOutcome outcome = print_from_preview([&] {
            if (c.into_file)
                choose_print_to_file(visible_print_dialog(), pdf_path);
            if (!c.change.isEmpty())
                queue.run(c.change.first(), c.change.mid(1));
        });

        if (c.message.isEmpty()) {
            EXPECT_TRUE(outcome.messages.empty());
            EXPECT_FALSE(outcome.preview_stayed_open);
            EXPECT_FALSE(queue.wait_for_job().isEmpty());
            continue;
        }
        const QString expected = c.into_file ? c.message.arg(pdf_path) : c.message;
        EXPECT_EQ(outcome.messages, std::vector<std::string>{expected.toStdString()});
        EXPECT_TRUE(outcome.preview_stayed_open);
        // Nothing printed, nor held to print later behind the user's back.
        EXPECT_EQ(queue.jobs_taken().join(QLatin1Char('\n')).toStdString(), "");
        EXPECT_FALSE(QFileInfo::exists(pdf_path));
    }
}

TEST(PrintRefused, OnceTheStoppedQueueIsStartedAgainTheSamePreviewPrintsTheNoteOnce)
{
    TestPrintQueue queue;
    ProgramDriver user({
        {preview_alone, [] { press_print_into(visible_print_preview(), QString()); }},
        {print_dialog_alone,
         [&] {
             queue.run(u("cupsdisable"), {TestPrintQueue::name()});
             visible_print_dialog()->accept();
         }},
        // Told, the user starts the printer again and prints once more from the same preview.
        {[&] { return preview_alone() && !user.messages.empty(); },
         [&] {
             queue.run(u("cupsenable"), {TestPrintQueue::name()});
             press_print_into(visible_print_preview(), QString());
         }},
        {print_dialog_alone, [] { visible_print_dialog()->accept(); }},
    });
    // Returns once the print has closed the preview.
    ASSERT_TRUE(preview_sample_note());

    EXPECT_EQ(user.messages.size(), 1u);
    const QString printed = queue.wait_for_job();
    ASSERT_FALSE(printed.isEmpty());
    expect_sample_note_page(read_pdf_text(printed));
    EXPECT_EQ(queue.jobs_taken().size(), 1);
}

}  // namespace
}  // namespace desk::test
