// Printing from the engine's real preview as the user does, with Qt speaking Chinese: the
// print button, the print dialog (which puts its own default paper on the printer), into a
// PDF file read back with poppler. Screenshots of the dialog and the printed page go to
// <build>/screenshots/.
#include "pdf_text.h"
#include "platform/qt_chinese.h"
#include "sample_note_print.h"

#include <QDir>
#include <QImage>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace desk::test {
namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

const QString kScreenshots = QStringLiteral(DESK_BINARY_DIR "/screenshots");

TEST(PrintPath, QtsOwnTextsAndCalendarSpeakChinese)
{
    ASSERT_TRUE(install_chinese_for_qt());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), u("取消"));
    EXPECT_EQ(QCoreApplication::translate("QPrintPreviewDialog", "Print"), u("打印"));
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), u("打印"));
    EXPECT_EQ(QLocale().monthName(3), u("三月"));
    EXPECT_EQ(QLocale().dayName(1, QLocale::ShortFormat), u("周一"));
}

TEST(PrintPath, PrintedFromThePreviewTheNoteKeepsTheTemplatesPaperAndPlaces)
{
    ASSERT_TRUE(install_chinese_for_qt());
    QTemporaryDir dir;
    const QString pdf_path = dir.filePath(QStringLiteral("printed.pdf"));
    QImage dialog_picture;
    EXPECT_TRUE(print_sample_note(pdf_path, [&](QPrintDialog* dialog) { dialog_picture = dialog->grab().toImage(); }));
    expect_sample_note_page(read_pdf_text(pdf_path));

    ASSERT_TRUE(QDir().mkpath(kScreenshots));
    ASSERT_FALSE(dialog_picture.isNull());
    EXPECT_TRUE(dialog_picture.save(kScreenshots + QStringLiteral("/print_path_dialog.png")));
    const QString page_shot = kScreenshots + QStringLiteral("/print_path_page");
    EXPECT_EQ(QProcess::execute(QStringLiteral("pdftoppm"),
                                {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
                                 QStringLiteral("-singlefile"), pdf_path, page_shot}),
              0);
    const QImage page(page_shot + QStringLiteral(".png"));
    EXPECT_NEAR(double(page.width()) / page.height(), 21.0 / 14.0, 0.01);
}

}  // namespace
}  // namespace desk::test
