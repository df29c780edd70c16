// The preview's dialogs with Qt speaking Chinese: page setup and the printer's properties show
// the template's paper, the note prints on it whatever is chosen there, and no dialog reachable
// from the preview shows an English word.
#include "latin_texts.h"
#include "page_setup_form.h"
#include "pdf_text.h"
#include "platform/qt_chinese.h"
#include "print_from_preview.h"
#include "sample_note_print.h"
#include "tests/app/program_driver.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace desk::test {
namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// The template's 21 x 14 cm with its margins (left 0.3, top 1, right 0, bottom 0.5 cm), upright.
const FormPaper kTemplatePaper{u("自定义"), true, u("mm"), 210, 140, 3, 10, 0, 5, true};

void open_page_setup()
{
    if (QAction* page_setup = preview_action(visible_print_preview(), "Page setup"))
        page_setup->trigger();
}

void open_printer_properties()
{
    if (auto* properties = visible_print_dialog()->findChild<QPushButton*>(QStringLiteral("properties")))
        properties->click();
}

bool preview_alone() { return visible_print_preview() && !visible_page_setup_dialog() && !visible_print_dialog(); }

TEST(PrintDialogs, PageSetupAndPrinterPropertiesShowTheTemplatesPaperThatPrints)
{
    ASSERT_TRUE(install_chinese_for_qt());
    QTemporaryDir dir;
    const QString pdf_path = dir.filePath(QStringLiteral("printed.pdf"));
    FormPaper in_page_setup, after_another_choice, in_properties;
    ProgramDriver user({
        {preview_alone, open_page_setup},
        {visible_page_setup_dialog,
         [&] {
             in_page_setup = read_form_paper(visible_page_setup_dialog());
             choose_a4_landscape(visible_page_setup_dialog());
             visible_page_setup_dialog()->accept();
         }},
        // The choice printed nothing else: the dialog shows the paper that prints again.
        {preview_alone, open_page_setup},
        {visible_page_setup_dialog,
         [&] {
             after_another_choice = read_form_paper(visible_page_setup_dialog());
             visible_page_setup_dialog()->reject();
         }},
        {preview_alone, [&] { press_print_into(visible_print_preview(), pdf_path); }},
        {[] { return visible_print_dialog() && !visible_page_setup_dialog(); }, open_printer_properties},
        {visible_page_setup_dialog,
         [&] {
             in_properties = read_form_paper(visible_page_setup_dialog());
             choose_a4_landscape(visible_page_setup_dialog());
             visible_page_setup_dialog()->accept();
         }},
        {[] { return visible_print_dialog() && !visible_page_setup_dialog(); },
         [] { visible_print_dialog()->accept(); }},
    });
    ASSERT_TRUE(preview_sample_note());

    EXPECT_EQ(in_page_setup, kTemplatePaper);
    EXPECT_EQ(after_another_choice, kTemplatePaper);
    EXPECT_EQ(in_properties, kTemplatePaper);
    expect_sample_note_page(read_pdf_text(pdf_path));
}

TEST(PrintDialogs, ThePreviewAndEveryDialogFromItSpeakChinese)
{
    ASSERT_TRUE(install_chinese_for_qt());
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
        {[] { return visible_print_dialog() && !visible_page_setup_dialog(); },
         [&] {
             // The options below the printer, which the dialog opens folded.
             const QString options = QCoreApplication::translate("QPrintDialog", "&Options >>");
             for (auto* button : visible_print_dialog()->findChildren<QPushButton*>())
                 if (button->text() == options)
                     button->click();
             print_texts = readable_texts(visible_print_dialog());
             // The file to print into is the user's own name, not a text of the dialog.
             drop_text(print_texts, pdf_path);
             open_printer_properties();
         }},
        {visible_page_setup_dialog,
         [&] {
             properties_texts = readable_texts(visible_page_setup_dialog());
             visible_page_setup_dialog()->reject();
         }},
        {[] { return visible_print_dialog() && !visible_page_setup_dialog(); },
         [] { visible_print_dialog()->reject(); }},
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
