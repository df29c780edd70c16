// A delivery note printed, from the sign-in on: the firm's print header updated in its window,
// then a note opened from the main menu, a customer picked into it, lines typed, 打印 showing
// the engine's modal print preview with the page painted, and the preview's print button
// printing through the print dialog (in Chinese) into a PDF file on the template's paper.
#include "app/start_program.h"
#include "platform/controls.h"
#include "platform/windows.h"
#include "report/class_registry.h"
#include "tests/app/program_driver.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/stuck_flow_guard.h"
#include "tests/e2e/user_actions.h"
#include "tests/report/pdf_text.h"
#include "tests/report/print_from_preview.h"
#include "tests/support/test_database.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace desk::test {
namespace {

const char* const kPrintInfo = "PrintInfoWindow";
const char* const kNote = "DeliveryNoteWindow";

// The engine's print preview while it is open and has laid out its pages.
QPrintPreviewDialog* open_preview()
{
    // Looks only at the first visible preview dialog. If that dialog has no laid-out page yet, the
    // result is null and no other dialog is checked, so a step waiting on it does not act before
    // layout.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QPrintPreviewDialog*>(w); dialog && dialog->isVisible()) {
            auto* pages = dialog->findChild<QPrintPreviewWidget*>();
            return pages && pages->pageCount() > 0 ? dialog : nullptr;
        }
    return nullptr;
}

TEST(EndToEnd, PrintHeaderUpdatedThenADeliveryNoteShownInThePrintPreview)
{
    DESK_REQUIRE_TEST_SERVER();
    ASSERT_TRUE(on_x_server()) << "run under Xvfb with QT_QPA_PLATFORM=xcb";
    E2eWorld world;
    // The customer is inserted directly, so the flow can pick C01 without adding it through its
    // window.
    world.database->execute("INSERT INTO 客户资料(客户名称, 客户地址, 联系人, 联系电话, 客户代号) VALUES "
                            "('深圳市乗风电子有限公司', '深圳市宝安区福永街道凤凰工业区8栋', '陈先生', "
                            "'0755-27351234', 'C01')");
    const std::string firm = "东莞市精工五金制品有限公司";
    // The newline is typed as a Return key press, and the stored value is compared whole, so the
    // newline must survive the update.
    const std::string firm_address = "广东省东莞市长安镇星湖街88号\n电话：0769-85551234  传真：0769-85551235";
    std::string stage = "sign-in";
    std::string print_info_shot, preview_shot, print_dialog_shot;
    const QString printed_pdf = QString::fromStdString(screenshot_directory() + "/printed_note.pdf");
    // Removed first, so a PDF left from an earlier run cannot pass the page checks.
    QFile::remove(printed_pdf);
    QPoint main_window_place;
    // These start at -1 and false, so if the preview step never runs, both checks fail.
    int preview_pages = -1;
    bool preview_modal = false;

    StuckFlowGuard guard(240, stage);
    ProgramDriver driver({
        sign_in_step(world),
        {[] { return working_in("MainWindow") && !find_window("LoginWindow"); },
         [&] {
             stage = "print information from the menu";
             // Recorded before any other window opens; the main window is expected at (50, 50).
             main_window_place = find_window("MainWindow")->geometry().topLeft();
             choose_menu_item("菜单_基本资料", "菜单项_基本信息");
         }},
        {[] { return working_in(kPrintInfo); },
         [&] {
             stage = "print information updated";
             click_and_type(control(kPrintInfo, "编辑框_公司名称"), firm);
             click_and_type(control(kPrintInfo, "编辑框_公司地址"), firm_address);
             click_button(kPrintInfo, "按钮_更新打印信息");
             print_info_shot = save_screenshot(find_window(kPrintInfo), "print_info_window");
             find_window(kPrintInfo)->close();
         }},
        {[] { return working_in("MainWindow") && !find_window(kPrintInfo); },
         [&] {
             stage = "delivery note from the menu";
             choose_menu_item("菜单_单据打印", "菜单项_送货单");
         }},
        {[] { return working_in(kNote); },
         [&] {
             stage = "customer window from the note";
             QTest::mouseClick(control(kNote, "编辑框_客户名称"), Qt::LeftButton);
         }},
        {[] { return working_in("CustomerWindow") && find_window(kNote); },
         [&] {
             stage = "customer picked";
             pick_customer("C01");
         }},
        // Start-up registers the engine in the background; printing needs it registered.
        {[] {
             return working_in(kNote) && !find_window("CustomerWindow") &&
                    !registered_module("GridppReport").empty();
         },
         [&] {
             stage = "lines typed and printed";
             auto* grid = control_as<QTableWidget>(kNote, "高级表格");
             // Two lines go into grid rows 1 and 2. The empty remark is skipped, and XS2402 is
             // later looked for in the printed PDF.
             const std::vector<std::vector<std::string>> lines = {
                 {"XS2401", "PO-88", "WL-001", "十字螺丝 M3×8", "2000", "加急"},
                 {"XS2402", "PO-89", "WL-017", "弹簧垫片", "500", ""},
             };
             for (std::size_t r = 0; r < lines.size(); ++r)
                 for (int c = 0; c < 6; ++c)
                     if (!lines[r][c].empty())
                         type_into_cell(grid, static_cast<int>(r) + 1, c + 1, lines[r][c]);
             // 打印 is expected to open the modal preview. The next step waits until the preview has
             // pages.
             click_note_toolbar("打印");
         }},
        {[] { return open_preview() != nullptr; },
         [&] {
             stage = "print preview shown";
             QPrintPreviewDialog* preview = open_preview();
             // The preview must be the active modal widget, blocking the note window under it.
             preview_modal = QApplication::activeModalWidget() == preview;
             preview_pages = preview->findChild<QPrintPreviewWidget*>()->pageCount();
             preview_shot = save_screenshot(preview, "print_preview");
             // If press_print_into returns false, the preview is closed so the flow can still end;
             // the PDF checks then fail.
             if (!press_print_into(preview, printed_pdf))
                 preview->close();
         }},
        {[] { return visible_print_dialog() != nullptr; },
         [&] {
             stage = "print dialog shown";
             print_dialog_shot = save_screenshot(visible_print_dialog(), "print_dialog");
             // Accepting the dialog lets the print go on, into the file that press_print_into set.
             visible_print_dialog()->accept();
         }},
        {[] { return working_in(kNote) && !open_preview(); },
         [&] {
             stage = "delivery note closed";
             find_window(kNote)->close();
         }},
        {[] { return working_in("MainWindow") && !find_window(kNote); },
         [&] {
             stage = "main window closed";
             find_window("MainWindow")->close();
         }},
    });
    EXPECT_EQ(start_program(), 0);

    // Only the sign-in message is expected: updating the print header and printing must show no
    // message box.
    EXPECT_EQ(driver.messages, std::vector<std::string>{"登录成功"});
    // The header must be the table's only row, stored exactly as typed, newline included.
    EXPECT_EQ(world.database->rows("SELECT 公司名称, 公司地址 FROM 打印信息"),
              (std::vector<std::vector<std::string>>{{firm, firm_address}}));
    EXPECT_TRUE(preview_modal);
    // Two typed lines fit on one page.
    EXPECT_EQ(preview_pages, 1);
    EXPECT_GT(QFileInfo(QString::fromStdString(print_info_shot)).size(), 0);
    EXPECT_GT(QFileInfo(QString::fromStdString(preview_shot)).size(), 0);
    EXPECT_GT(QFileInfo(QString::fromStdString(print_dialog_shot)).size(), 0);
    // Without a window manager the main window stands where its form puts it.
    EXPECT_EQ(main_window_place, QPoint(50, 50));

    // Whatever paper the print dialog chose, the printed page is the template's 21 x 14 cm.
    const PdfText pdf = read_pdf_text(printed_pdf);
    ASSERT_EQ(pdf.pages.size(), 1u);
    // 21 cm is 21 / 2.54 × 72 ≈ 595.3 pt and 14 cm ≈ 396.9 pt; each side is allowed 0.5 pt.
    EXPECT_NEAR(pdf.pages[0].width(), cm_to_pt(21), 0.5);
    EXPECT_NEAR(pdf.pages[0].height(), cm_to_pt(14), 0.5);
    // Page 0 must contain the second line's sales number, so the last typed line reached the
    // printed page.
    EXPECT_FALSE(pdf.find(0, QStringLiteral("XS2402")).empty());
    // pdftoppm renders the page at 100 dpi as printed_note_page.png. Exit code 0 shows that the
    // PDF could be read.
    EXPECT_EQ(QProcess::execute(QStringLiteral("pdftoppm"),
                                {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
                                 QStringLiteral("-singlefile"), printed_pdf,
                                 QString::fromStdString(screenshot_directory() + "/printed_note_page")}),
              0);
}

}  // namespace
}  // namespace desk::test
