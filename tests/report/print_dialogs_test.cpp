// The preview's dialogs with Qt speaking Chinese, where a printer is installed (a queue of the
// test's own scheduler; where none is, page setup is not offered): page setup and the printer's
// properties show the template's paper, the note prints on it whatever is chosen there, and no
// dialog reachable from the preview shows an English word.
#include "latin_texts.h"
#include "pdf_text.h"
#include "platform/qt_chinese.h"
#include "preview_steps.h"
#include "sample_note_print.h"
#include "test_print_queue.h"
#include "tests/app/program_driver.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace desk::test {
namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// The template's 21 x 14 cm with its margins (left 0.3, top 1, right 0, bottom 0.5 cm), upright.
const FormPaper kTemplatePaper{u("自定义"), true, u("mm"), 210, 140, 3, 10, 0, 5, true};

TEST(PrintDialogs, PageSetupAndPrinterPropertiesShowTheTemplatesPaperThatPrints)
{
    ASSERT_TRUE(install_chinese_for_qt());
    TestPrintQueue queue;
    FormPaper in_page_setup, after_another_choice, in_properties;
    bool upright_shown_after_choice = false;
    ProgramDriver user({
        {preview_alone, open_page_setup},
        {visible_page_setup_dialog,
         [&] {
             in_page_setup = read_form_paper(visible_page_setup_dialog());
             choose_a4_landscape(visible_page_setup_dialog());
             visible_page_setup_dialog()->accept();
         }},
        // The choice printed nothing else: the dialog shows the paper that prints again, and
        // the tool bar the upright page (Qt presses 横向 after a choice across).
        {preview_alone,
         [&] {
             upright_shown_after_choice = preview_button(visible_print_preview(), "Portrait")->isChecked() &&
                                          !preview_button(visible_print_preview(), "Landscape")->isChecked();
             open_page_setup();
         }},
        {visible_page_setup_dialog,
         [&] {
             after_another_choice = read_form_paper(visible_page_setup_dialog());
             visible_page_setup_dialog()->reject();
         }},
        {preview_alone, [&] { press_print_into(visible_print_preview(), QString()); }},
        {print_dialog_alone, open_printer_properties},
        {visible_page_setup_dialog,
         [&] {
             in_properties = read_form_paper(visible_page_setup_dialog());
             choose_a4_landscape(visible_page_setup_dialog());
             visible_page_setup_dialog()->accept();
         }},
        {print_dialog_alone, [] { visible_print_dialog()->accept(); }},
    });
    ASSERT_TRUE(preview_sample_note());

    EXPECT_EQ(in_page_setup, kTemplatePaper);
    EXPECT_EQ(after_another_choice, kTemplatePaper);
    EXPECT_TRUE(upright_shown_after_choice);
    EXPECT_EQ(in_properties, kTemplatePaper);
    const QString printed = queue.wait_for_job();
    ASSERT_FALSE(printed.isEmpty()) << "the printer received no job";
    expect_sample_note_page(read_pdf_text(printed));
}

TEST(PrintDialogs, ThePreviewAndEveryDialogFromItSpeakChinese)
{
    ASSERT_TRUE(install_chinese_for_qt());
    TestPrintQueue queue;
    QTemporaryDir dir;
    const QString pdf_path = dir.filePath(QStringLiteral("n.pdf"));
    ReadableTexts preview_texts, page_setup_texts, print_texts, properties_texts;
    ProgramDriver user({
        {preview_alone,
         [&] {
             preview_texts = readable_texts(visible_print_preview());
             open_page_setup();
         }},
        {visible_page_setup_dialog,
         [&] {
             page_setup_texts = readable_texts(visible_page_setup_dialog());
             visible_page_setup_dialog()->reject();
         }},
        {preview_alone, [&] { press_print_into(visible_print_preview(), pdf_path); }},
        {print_dialog_alone,
         [&] {
             // The options below the printer, which the dialog opens folded.
             const QString options = QCoreApplication::translate("QPrintDialog", "&Options >>");
             for (auto* button : visible_print_dialog()->findChildren<QPushButton*>())
                 if (button->text() == options)
                     button->click();
             print_texts = readable_texts(visible_print_dialog());
             // The file to print into is the user's own name, and the printer's name and kind
             // are the scheduler's: none is a text of the dialog.
             drop_text(print_texts, pdf_path);
             drop_text(print_texts, TestPrintQueue::name());
             drop_text(print_texts, QStringLiteral("Local Raw Printer"));
             open_printer_properties();
         }},
        {visible_page_setup_dialog,
         [&] {
             properties_texts = readable_texts(visible_page_setup_dialog());
             visible_page_setup_dialog()->reject();
         }},
        {print_dialog_alone, [] { visible_print_dialog()->reject(); }},
        {preview_alone, [] { visible_print_preview()->reject(); }},
    });
    ASSERT_TRUE(preview_sample_note());

    struct Window {
        const char* name;
        const ReadableTexts& texts;
    };
    for (const Window& window : {Window{"preview", preview_texts}, Window{"page setup", page_setup_texts},
                                 Window{"print dialog", print_texts}, Window{"printer properties", properties_texts}}) {
        EXPECT_FALSE(window.texts.isEmpty()) << window.name << " never opened";
        EXPECT_EQ(texts_with_english_words(window.texts).join(QLatin1Char('\n')).toStdString(), "") << window.name;
    }
}

}  // namespace
}  // namespace desk::test
