// Printing from the engine's real preview as the user does, with Qt speaking Chinese: the
// print button, the print dialog (which puts its own default paper on the printer), into a
// PDF file read back with poppler. Screenshots of the dialog and the printed page go to
// <build>/screenshots/.
#include "note_page.h"
#include "pdf_text.h"
#include "platform/gbk.h"
#include "platform/qt_chinese.h"
#include "print_from_preview.h"
#include "report/engine/module_exports.h"
#include "report/print_template.h"
#include "report/report_adapter.h"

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
    gregn6::IGridppReport* report = gregn6_create_report();
    ReportAdapter adapter(*report);
    ASSERT_TRUE(adapter.load_template(print_template())) << report->LastError().toStdString();
    adapter.set_parameter(gbk("公司名称"), gbk("东莞市精工五金制品有限公司"));
    adapter.set_parameter(gbk("客户名称"), gbk("深圳市乘风电子有限公司"));
    adapter.set_parameter(gbk("出库单号"), "C01-1800001");
    for (int n = 1; n <= 5; ++n) {
        adapter.append_record();
        adapter.set_field(gbk("序号"), std::to_string(n));
        adapter.set_field(gbk("销售单号"), "XS" + std::to_string(n));
        adapter.post_record();
    }

    QTemporaryDir dir;
    const QString pdf_path = dir.filePath(QStringLiteral("printed.pdf"));
    QImage dialog_picture;
    {
        PrintFromPreview printing(pdf_path, [&](QPrintDialog* dialog) { dialog_picture = dialog->grab().toImage(); });
        report->PrintPreview(true);
        EXPECT_TRUE(printing.dialog_accepted());
    }
    report->Release();

    const PdfText pdf = read_pdf_text(pdf_path);
    ASSERT_EQ(pdf.pages.size(), 1u);
    EXPECT_NEAR(pdf.pages[0].width(), cm_to_pt(21), 0.5);
    EXPECT_NEAR(pdf.pages[0].height(), cm_to_pt(14), 0.5);
    // The template's margins hold: every box stands at its place from the paper's corner.
    EXPECT_EQ(pdf.text_in(0, header_box(0.211667, 2.19604, 1.79917, 0.79375)), u("客户名称:"));
    EXPECT_EQ(pdf.text_in(0, header_box(2.01083, 2.19604, 8.59896, 0.79375)), u("深圳市乘风电子有限公司"));
    EXPECT_EQ(pdf.text_in(0, grid_cell(5, 1)), u("XS5"));
    EXPECT_EQ(pdf.text_in(0, side_text_box()), u("存根(白)客户(红)客户(蓝)财务(绿)仓库(黄)"));
    EXPECT_EQ(printed_record_rows(pdf), 5);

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
