// The engine's print preview where no printer is installed (its printer prints into a file),
// with Qt speaking Chinese and the program's font, as the user meets it: the tool bar shows
// only what prints, and no dialog of the preview makes Qt warn about the program's font.
#include "platform/qt_chinese.h"
#include "platform/ui_font.h"
#include "preview_steps.h"
#include "sample_note_print.h"
#include "tests/app/program_driver.h"

#include <QPrinterInfo>
#include <QTest>
#include <gtest/gtest.h>

namespace desk::test {
namespace {

struct ButtonState {
    bool visible = false;
    bool enabled = false;
    bool checked = false;

    bool operator==(const ButtonState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ButtonState& b)
{
    return out << (b.visible ? "shown" : "hidden") << (b.enabled ? ", pressable" : ", not pressable")
               << (b.checked ? ", pressed" : ", not pressed");
}

ButtonState button_state(const char* english_text)
{
    QToolButton* button = preview_button(visible_print_preview(), english_text);
    if (!button)
        return {};
    return {button->isVisible(), button->isEnabled(), button->isChecked()};
}

QPageLayout::Orientation page_orientation()
{
    return visible_print_preview()->printer()->pageLayout().orientation();
}

TEST(PreviewControls, TheToolBarShowsTheUprightPageAndOffersNoPageSetupForAFilePrinter)
{
    ASSERT_TRUE(install_chinese_for_qt());
    ASSERT_TRUE(QPrinterInfo::availablePrinterNames().isEmpty()) << "this test is for a machine without printers";
    struct Seen {
        ButtonState portrait, landscape, page_setup;
        QPageLayout::Orientation page = QPageLayout::Landscape;
    };
    auto look = [] {
        return Seen{button_state("Portrait"), button_state("Landscape"), button_state("Page setup"), page_orientation()};
    };
    Seen opened, after_press;
    ProgramDriver user({
        {preview_alone,
         [&] {
             opened = look();
             // The user presses 横向, and the preview paints again if it took the press.
             QTest::mouseClick(preview_button(visible_print_preview(), "Landscape"), Qt::LeftButton);
             QApplication::processEvents();
             after_press = look();
             visible_print_preview()->reject();
         }},
    });
    ASSERT_TRUE(preview_sample_note());

    const ButtonState shown_pressed{true, false, true}, shown_not_pressed{true, false, false};
    for (const Seen& seen : {opened, after_press}) {
        EXPECT_EQ(seen.portrait, shown_pressed);
        EXPECT_EQ(seen.landscape, shown_not_pressed);
        EXPECT_EQ(seen.page_setup, ButtonState{}) << "Qt's page setup is not for a file printer";
        EXPECT_EQ(seen.page, QPageLayout::Portrait);
    }
}

// Qt's page setup form draws a sample page with the application's default font at a quarter
// of its point size; a font in pixels has none to scale.
QStringList point_size_warnings;
QtMessageHandler next_handler = nullptr;

void note_point_size_warnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.contains(QLatin1String("Point size <= 0")))
        point_size_warnings << text;
    next_handler(type, context, text);
}

TEST(PreviewControls, NoDialogOfThePreviewWarnsAboutTheProgramsFont)
{
    ASSERT_TRUE(install_chinese_for_qt());
    install_ui_font();
    next_handler = qInstallMessageHandler(note_point_size_warnings);
    bool sample_page_shown = false;
    ProgramDriver user({
        {preview_alone, [] { preview_print_action(visible_print_preview())->trigger(); }},
        {print_dialog_alone, open_printer_properties},
        // The page tab of the printer's properties, with its sample page, drawn.
        {visible_page_setup_dialog,
         [&] {
             sample_page_shown = !visible_page_setup_dialog()->grab().isNull();
             visible_page_setup_dialog()->reject();
         }},
        {print_dialog_alone, [] { visible_print_dialog()->reject(); }},
        {preview_alone, [] { visible_print_preview()->reject(); }},
    });
    const bool previewed = preview_sample_note();
    qInstallMessageHandler(next_handler);

    ASSERT_TRUE(previewed);
    EXPECT_TRUE(sample_page_shown);
    EXPECT_EQ(point_size_warnings.join(QLatin1Char('\n')).toStdString(), "");
    // The forms keep the program's font in pixels.
    QWidget form;
    form.ensurePolished();
    EXPECT_EQ(form.font(), ui_font());
}

}  // namespace
}  // namespace desk::test
