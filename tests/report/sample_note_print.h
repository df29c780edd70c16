#pragma once
// One delivery note printed from the engine's real preview as the user does (print button,
// print dialog accepted), and what its printed page must show.
#include "note_page.h"
#include "pdf_text.h"
#include "platform/gbk.h"
#include "print_from_preview.h"
#include "report/engine/module_exports.h"
#include "report/print_template.h"
#include "report/report_adapter.h"

#include <QImage>
#include <gtest/gtest.h>
#include <string>

namespace desk::test {

// Loads the template with a note of five records; false when it does not load.
inline bool load_sample_note(gregn6::IGridppReport& report)
{
    ReportAdapter adapter(report);
    const bool loaded = adapter.load_template(print_template());
    EXPECT_TRUE(loaded) << report.LastError().toStdString();
    if (!loaded)
        return false;
    adapter.set_parameter(gbk("公司名称"), gbk("东莞市精工五金制品有限公司"));
    adapter.set_parameter(gbk("客户名称"), gbk("深圳市乘风电子有限公司"));
    adapter.set_parameter(gbk("出库单号"), "C01-1800001");
    for (int n = 1; n <= 5; ++n) {
        adapter.append_record();
        adapter.set_field(gbk("序号"), std::to_string(n));
        adapter.set_field(gbk("销售单号"), "XS" + std::to_string(n));
        adapter.post_record();
    }
    return true;
}

// Shows the sample note's modal preview; what happens in it is the caller's, driven from
// timers started before. False when the note did not load.
inline bool preview_sample_note()
{
    gregn6::IGridppReport* report = gregn6_create_report();
    const bool loaded = load_sample_note(*report);
    if (loaded)
        report->PrintPreview(true);
    report->Release();
    return loaded;
}

// Prints a note of five records into the file (with none, to the preview's printer: the
// default one); `dialog_shown` sees the print dialog. False when the dialog never came.
inline bool print_sample_note(const QString& pdf_path, std::function<void(QPrintDialog*)> dialog_shown = {})
{
    PrintFromPreview printing(pdf_path, std::move(dialog_shown));
    return preview_sample_note() && printing.dialog_accepted();
}

// One page of the template's 21 x 14 cm, every box at its place from the paper's corner.
inline void expect_sample_note_page(const PdfText& pdf)
{
    ASSERT_EQ(pdf.pages.size(), 1u);
    EXPECT_NEAR(pdf.pages[0].width(), cm_to_pt(21), 0.5);
    EXPECT_NEAR(pdf.pages[0].height(), cm_to_pt(14), 0.5);
    EXPECT_EQ(pdf.text_in(0, header_box(0.211667, 2.19604, 1.79917, 0.79375)), QStringLiteral("客户名称:"));
    EXPECT_EQ(pdf.text_in(0, header_box(2.01083, 2.19604, 8.59896, 0.79375)), QStringLiteral("深圳市乘风电子有限公司"));
    EXPECT_EQ(pdf.text_in(0, grid_cell(5, 1)), QStringLiteral("XS5"));
    EXPECT_EQ(pdf.text_in(0, side_text_box()), QStringLiteral("存根(白)客户(红)客户(蓝)财务(绿)仓库(黄)"));
    EXPECT_EQ(printed_record_rows(pdf), 5);
}

}  // namespace desk::test
