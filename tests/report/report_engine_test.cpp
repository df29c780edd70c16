// The engine rendering the delivery-note template to PDF, read back with poppler.
#include "note_page.h"
#include "pdf_text.h"
#include "platform/gbk.h"
#include "preview_catcher.h"
#include "report/engine/module_exports.h"
#include "report/print_template.h"
#include "report/report_adapter.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>

namespace desk::test {
namespace {

// Test literals are UTF-8 source text; every Chinese expectation and engine name goes through this
// to become a QString.
QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// Members follow the grid's column order (序号, 销售单号, 客户单号, 物料代号, 名称, 数量, 单位, 备注), and the tests
// build records by brace order. {"7", "A-1", "", "", "六角螺栓", "12.5", "箱", ""} is number 7, sales
// A-1, no customer number or item, then name, quantity, unit and an empty remark.
struct NoteRecord {
    std::string number, sales, customer_no, item, name, quantity, unit, remark;  // UTF-8
};

// Each test gets a fresh report object and adapter. Most tests load the note template first and
// then feed parameters and records through the adapter, as the desk does.
class ReportEngineTest : public ::testing::Test {
protected:
    // adapter_ binds to *report_, so report_ must be created first. That holds only because
    // report_ is declared above adapter_.
    ReportEngineTest() : report_(gregn6_create_report()), adapter_(*report_) {}
    ~ReportEngineTest() override { report_->Release(); }

    void load_note_template()
    {
        // print_template() gives the template in GBK bytes; it is converted to a QString before
        // loading. On failure, the engine's own reason is shown.
        ASSERT_TRUE(report_->LoadFromStr(from_gbk(print_template()))) << report_->LastError().toStdString();
    }
    // Names and values are written here in UTF-8 and passed through gbk(), because the adapter
    // takes GBK text.
    void set_parameter(const char* name, const std::string& value) { adapter_.set_parameter(gbk(name), gbk(value)); }
    // Append, set every field by name, then post; the order of the pairs below does not matter.
    // Each post commits one record, and records print in posting order.
    void add_record(const NoteRecord& r)
    {
        adapter_.append_record();
        const std::pair<const char*, const std::string*> fields[] = {
            {"销售单号", &r.sales}, {"存货编号", &r.item}, {"名称", &r.name},   {"数量", &r.quantity},
            {"客户单号", &r.customer_no}, {"单位", &r.unit}, {"备注", &r.remark}, {"序号", &r.number}};
        for (const auto& [field, value] : fields)
            adapter_.set_field(gbk(field), gbk(*value));
        adapter_.post_record();
    }
    // Only the sales number is set, and to an empty text. The other fields stay unset, and the
    // record still prints as a row, with every cell empty.
    void add_blank_record()
    {
        adapter_.append_record();
        adapter_.set_field(gbk("销售单号"), "");
        adapter_.post_record();
    }
    // Every call writes the same note.pdf, overwriting the last render. A failed export is
    // reported but not fatal, so the read that follows still runs.
    PdfText render()
    {
        const QString path = dir_.filePath(QStringLiteral("note.pdf"));
        EXPECT_TRUE(report_->ExportPdf(path)) << report_->LastError().toStdString();
        return read_pdf_text(path);
    }
    // The same file render() writes, for tests that inspect the PDF itself rather than its text.
    QString pdf_path() const { return dir_.filePath(QStringLiteral("note.pdf")); }
    void fill_note_with_name(const QString& name);

    gregn6::IGridppReport* report_;
    ReportAdapter adapter_;
    QTemporaryDir dir_;
};

NoteRecord line(int n)
{
    const std::string s = std::to_string(n);
    return {s, "XS" + s, "KH" + s, "WL" + s, "螺丝" + s, s + "00", "PCS", "注" + s};
}

// Eight ordinary records must fit on the template's single page.
TEST_F(ReportEngineTest, NotePrintsOnOnePageOfTheTemplatesPaper)
{
    load_note_template();
    for (int n = 1; n <= 8; ++n)
        add_record(line(n));
    const PdfText pdf = render();
    ASSERT_EQ(pdf.pages.size(), 1u);
    // 21 cm x 14 cm exactly, not snapped to a standard size.
    EXPECT_NEAR(pdf.pages[0].width(), 595.28, 0.5);
    EXPECT_NEAR(pdf.pages[0].height(), 396.85, 0.5);
    EXPECT_EQ(report_->PageCount(), 1);
    EXPECT_EQ(printed_record_rows(pdf), 8);
}

TEST_F(ReportEngineTest, ParametersPrintInsideTheirBoxes)
{
    load_note_template();
    struct Case {
        const char* parameter;
        std::string value;
        QRectF box;
    };
    // The values contain double and single quotes, so they must print exactly as given. Each value
    // is looked for inside the box its parameter occupies.
    const Case cases[] = {
        {"公司名称", "苏州精工五金有限公司", header_box(0, 0, 20.611, 0.79375)},
        {"单据单身", "苏州市工业园区星湖街88号 电话0512-1234567", header_box(0, 0.79375, 20.611, 1.00542)},
        {"客户名称", "上海\"宏达\"机械厂", header_box(2.01083, 2.19604, 8.59896, 0.79375)},
        {"地址", "上海市闵行区'莘庄'工业区1号", header_box(2.01083, 2.98979, 12.5942, 0.820208)},
        {"日期", "2024年3月5日", header_box(16.1925, 2.98979, 3.01625, 0.79375)},
        {"出库单号", "C01-1800001", header_box(16.219, 2.2225, 2.98979, 0.79375)},
    };
    for (const Case& c : cases)
        set_parameter(c.parameter, c.value);
    // The preparer is set apart because it prints in the footer. The footer's place depends on how
    // tall the grid is.
    set_parameter("制表人", "王小明");
    const PdfText pdf = render();
    // Spaces are dropped on both sides, since the extracted text need not space words as the value
    // does.
    for (const Case& c : cases)
        EXPECT_EQ(pdf.text_in(0, c.box).remove(QLatin1Char(' ')), u(c.value.c_str()).remove(QLatin1Char(' ')))
            << c.parameter;
    // The preparer sits in the footer's underlined box, right of its caption.
    const double footer_top = kTopMargin + kHeaderHeight + kRowHeight;  // no records: the title row only
    // The caption's box runs to 5.21229 + 1.5875 = 6.79979 cm. The value starts at 6.58813 cm, so
    // the two boxes overlap by about 0.21 cm.
    EXPECT_EQ(pdf.text_in(0, cm_rect(kLeftMargin + 6.58813, footer_top + 0.185208, 3.01625, 0.608542)), u("王小明"));
    EXPECT_EQ(pdf.text_in(0, cm_rect(kLeftMargin + 5.21229, footer_top + 0.185208, 1.5875, 0.61)), u("制表人："));
    // The fixed captions print beside their boxes.
    EXPECT_EQ(pdf.text_in(0, header_box(0.211667, 2.19604, 1.79917, 0.79375)), u("客户名称:"));
    EXPECT_EQ(pdf.text_in(0, header_box(14.4463, 2.24896, 1.71979, 0.79375)), u("送货单号:"));
    // The title is compared without spaces, since the extracted text may space its characters
    // apart.
    EXPECT_EQ(pdf.text_in(0, header_box(0.211667, 1.79917, 20.3994, 0.608542)).remove(QLatin1Char(' ')), u("送货单"));
}

TEST_F(ReportEngineTest, EmptyParametersLeaveTheirCaptions)
{
    load_note_template();
    const PdfText pdf = render();
    // With no value, the customer-name box holds no text at all. The captions beside the empty
    // boxes still print.
    EXPECT_EQ(pdf.text_in(0, header_box(2.01083, 2.19604, 8.59896, 0.79375)), QString());
    EXPECT_EQ(pdf.text_in(0, header_box(0.211667, 2.98979, 1.79917, 0.820208)), u("客户地址:"));
    EXPECT_EQ(pdf.text_in(0, header_box(15.1606, 3.01625, 1.00542, 0.79375)), u("日期:"));
}

TEST_F(ReportEngineTest, RecordsPrintInTheirColumnsInPostingOrder)
{
    load_note_template();
    // Records are posted in the order 3, 1, 7. The rows must keep that order rather than be sorted
    // by number; row 0 is the title row.
    add_record(line(3));
    add_record(line(1));
    // The empty customer number and item must still take their cells, so the later values stay in
    // their own columns.
    add_record({"7", "A-1", "", "", "六角螺栓", "12.5", "箱", ""});
    const PdfText pdf = render();
    EXPECT_EQ(grid_row_texts(pdf, 0), (QStringList{u("序号"), u("销售单号"), u("客户单号"), u("物料代号"), u("名称"),
                                                   u("数量"), u("单位"), u("备注")}));
    EXPECT_EQ(grid_row_texts(pdf, 1),
              (QStringList{u("3"), u("XS3"), u("KH3"), u("WL3"), u("螺丝3"), u("300"), u("PCS"), u("注3")}));
    EXPECT_EQ(grid_row_texts(pdf, 2),
              (QStringList{u("1"), u("XS1"), u("KH1"), u("WL1"), u("螺丝1"), u("100"), u("PCS"), u("注1")}));
    EXPECT_EQ(grid_row_texts(pdf, 3), (QStringList{u("7"), u("A-1"), u(""), u(""), u("六角螺栓"), u("12.5"), u("箱"), u("")}));
    EXPECT_EQ(printed_record_rows(pdf), 3);
}

TEST_F(ReportEngineTest, CellsAreCentredInTheirColumns)
{
    load_note_template();
    add_record(line(4));
    const PdfText pdf = render();
    // XS4 is checked in column 1 (销售单号) and 螺丝4 in column 4 (名称) of the first record row. The
    // tolerance is 1.5 pt across and 2.5 pt down.
    for (const QString& text : {u("XS4"), u("螺丝4")}) {
        const auto words = pdf.find(0, text);
        ASSERT_EQ(words.size(), 1u) << text.toStdString();
        const int column = text == u("XS4") ? 1 : 4;
        EXPECT_NEAR(words[0].box.center().x(), grid_cell(1, column).center().x(), 1.5) << text.toStdString();
        EXPECT_NEAR(words[0].box.center().y(), grid_cell(1, column).center().y(), 2.5) << text.toStdString();
    }
}

TEST_F(ReportEngineTest, BlankRecordsPrintAsEmptyRows)
{
    load_note_template();
    add_record(line(1));
    // One real record plus four blank ones gives five rows. Rows 2 to 5 must join to nothing.
    for (int i = 0; i < 4; ++i)
        add_blank_record();
    const PdfText pdf = render();
    EXPECT_EQ(printed_record_rows(pdf), 5);
    for (int row = 2; row <= 5; ++row)
        EXPECT_EQ(grid_row_texts(pdf, row).join(QString()), QString()) << "row " << row;
}

TEST_F(ReportEngineTest, SideTextRunsDownwardAlongTheRightEdge)
{
    load_note_template();
    const PdfText pdf = render();
    // The box counts from the paper's corner: 19.7908 cm from the left, 1.19063 cm down.
    const QRectF box = side_text_box();
    // The words are kept in the order the PDF gives them. Both the text and the downward order
    // below depend on that order.
    std::vector<PdfWord> characters;
    for (const PdfWord& word : pdf.words)
        if (box.contains(word.box.center()))
            characters.push_back(word);
    QString text;
    for (const PdfWord& word : characters)
        text += word.text;
    EXPECT_EQ(text, u("存根(白)客户(红)客户(蓝)财务(绿)仓库(黄)"));
    // At least two characters are needed, so the loop below compares something.
    ASSERT_GE(characters.size(), 2u);
    for (std::size_t i = 1; i < characters.size(); ++i) {
        // A larger top means lower on the page. Each character sits below the one before it, all
        // within 3 pt of the first one's centre line: a single downward column.
        EXPECT_GT(characters[i].box.top(), characters[i - 1].box.top()) << i;
        EXPECT_NEAR(characters[i].box.center().x(), characters[0].box.center().x(), 3.0) << i;
    }
}

TEST_F(ReportEngineTest, FontsAreEmbeddedSongSerifInTheirSizes)
{
    load_note_template();
    set_parameter("公司名称", "精工五金");
    set_parameter("客户名称", "宏达机械");
    add_record(line(1));
    const PdfText pdf = render();
    const QStringList fonts = pdf_font_lines(pdf_path());
    ASSERT_FALSE(fonts.isEmpty());
    // Every font the PDF uses must name UMing and have a line containing " yes ", the test's sign
    // of an embedded font.
    for (const QString& font : fonts) {
        EXPECT_TRUE(font.contains(QStringLiteral("UMing"))) << font.toStdString();
        EXPECT_TRUE(font.contains(QStringLiteral(" yes "))) << "not embedded: " << font.toStdString();
    }
    // The firm's name at 21.75 pt, the title at 15 pt, everything else at 10.5 pt.
    auto height_of = [&](const char* text) {
        const auto words = pdf.find(0, u(text));
        // A text that is not found counts as height 0. The ASSERT on the normal height then stops
        // the test before the ratios are divided.
        return words.empty() ? 0.0 : words.front().box.height();
    };
    const double normal = height_of("宏达机械");
    ASSERT_GT(normal, 0);
    // The size ratios are 21.75 / 10.5 ≈ 2.07 and 15 / 10.5 ≈ 1.43, compared through word heights.
    EXPECT_NEAR(height_of("精工五金") / normal, 21.75 / 10.5, 0.05);
    EXPECT_NEAR(height_of("送") / normal, 15.0 / 10.5, 0.05);
}

TEST_F(ReportEngineTest, WrappedTextGrowsItsRowAndKeepsEveryCharacter)
{
    load_note_template();
    const std::string long_name = "不锈钢六角头螺栓全螺纹加长型配平垫圈弹簧垫圈及螺母整套包装";
    add_record({"1", "XS1", "KH1", "WL1", long_name, "100", "PCS", ""});
    add_record({"22", "XS2", "", "", "垫片", "5", "PCS", ""});
    const PdfText pdf = render();
    ASSERT_EQ(pdf.pages.size(), 1u);
    // The second record starts below the grown first row, not at the template's row height.
    const auto second = pdf.find(0, u("22"));
    ASSERT_EQ(second.size(), 1u);
    // Its centre must lie more than 0.3 cm below where the template's own row 2 would be centred.
    EXPECT_GT(second[0].box.center().y(), grid_cell(2, 0).center().y() + cm_to_pt(0.3));
    QRectF first_name = grid_cell(1, 4);
    // The first row's name cell is stretched down to where the second record begins, to hold every
    // wrapped line.
    first_name.setBottom(second[0].box.top());
    EXPECT_EQ(pdf.text_in(0, first_name), u(long_name.c_str()));
    // Text that may not wrap is never cut: it shrinks to its column.
    load_note_template();
    add_record({"1", "XS1", "", "", "", "", "PCS", "加急请于本周五之前送达仓库"});
    const PdfText remark = render();
    // The remark column does not wrap, so the whole remark must still be found inside its single
    // cell.
    EXPECT_EQ(remark.text_in(0, grid_cell(1, 7)), u("加急请于本周五之前送达仓库"));
}

TEST_F(ReportEngineTest, WrappedHeaderBoxGrowsAndPushesTheBoxesBelowIt)
{
    load_note_template();
    const std::string name = "上海市闵行区莘庄工业区宏达精密机械制造有限公司第二分公司采购部收货组";
    set_parameter("客户名称", name);
    set_parameter("地址", "莘庄工业区1号");
    const PdfText pdf = render();
    // The name box is 8.6 cm wide: the name takes two lines, every character kept, left of
    // the note number's caption.
    const QRectF name_column = header_box(2.01083, 2.19604, 8.59896, 1.2);
    EXPECT_EQ(pdf.text_in(0, name_column), u(name.c_str()));
    const auto address = pdf.find(0, u("莘庄工业区1号"));
    ASSERT_EQ(address.size(), 1u);
    double name_bottom = 0;
    // The lowest bottom among the name's words marks how far the name box grew. The address must
    // start at or below it.
    for (const PdfWord& word : pdf.words)
        if (name_column.contains(word.box.center()))
            name_bottom = std::max(name_bottom, word.box.bottom());
    EXPECT_GE(address[0].box.top(), name_bottom);
    // The captions on the name's line stay where they are.
    EXPECT_EQ(pdf.text_in(0, header_box(14.4463, 2.24896, 1.71979, 0.79375)), u("送货单号:"));
}

// Every header parameter, a customer name of the given length and five records: a note as the
// desk prints it.
void ReportEngineTest::fill_note_with_name(const QString& name)
{
    // Loading first makes every call start from an empty note, even after an earlier fill.
    load_note_template();
    set_parameter("公司名称", "东莞市精工五金制品有限公司");
    set_parameter("单据单身", "广东省东莞市长安镇星湖街88号 电话：0769-85551234");
    // toStdString() yields UTF-8, which set_parameter then converts to GBK.
    set_parameter("客户名称", name.toStdString());
    set_parameter("地址", "深圳市宝安区福永街道凤凰工业区8栋");
    set_parameter("日期", "2026年12月14日");
    set_parameter("出库单号", "C01-1800001");
    set_parameter("制表人", "王小明");
    for (int n = 1; n <= 5; ++n)
        add_record(line(n));
}

// A customer name of `length` characters, as firms are named.
QString customer_name(int length)
{
    // The source text is 32 characters long. Length 10 gives 深圳市宝安区福永街道, and length 60 repeats the
    // text twice (64 characters) and keeps the first 60.
    const QString words = u("深圳市宝安区福永街道乘风电子科技有限公司华南销售分公司第二采购部");
    QString name;
    while (name.size() < length)
        name += words;
    return name.left(length);
}

// A word as one line: page, box in points to a tenth, text.
std::string word_line(const PdfWord& word)
{
    // Each word is written as "page left top right bottom text", with coordinates rounded to 0.1
    // pt. The same form is used for failure messages and for the word fixture.
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(word.page)
        .arg(word.box.left(), 0, 'f', 1)
        .arg(word.box.top(), 0, 'f', 1)
        .arg(word.box.right(), 0, 'f', 1)
        .arg(word.box.bottom(), 0, 'f', 1)
        .arg(word.text)
        .toStdString();
}

// The lines of the customer's name: from its box down (as far as it grew), above the address.
std::vector<PdfWord> name_lines(const PdfText& pdf)
{
    // The address caption's top bounds the name from below. Without that caption the bound is 0,
    // no word qualifies, and the name comes back empty.
    const auto address_caption = pdf.find(0, u("客户地址:"));
    const double address_top = address_caption.empty() ? 0 : address_caption[0].box.top();
    std::vector<PdfWord> lines;
    for (const PdfWord& word : pdf.words)
        if (header_box(2.01083, 2.19604, 8.59896, 10).contains(word.box.center()) && word.box.top() < address_top)
            lines.push_back(word);
    return lines;
}

// The part of a word's box that ink can reach: the song face sets a full-width colon in the
// left half of its square, so the right half of a closing one is space (the footer's captions
// end in one, and the value beside them starts in that space, as the template draws it).
QRectF inked(const PdfWord& word)
{
    QRectF box = word.box;
    // U+FF1A is the full-width colon. For 制表人： with a box w wide, the right edge moves in by w / 4
    // / 2: half of one character's share.
    if (word.text.endsWith(QChar(0xFF1A)))
        box.setRight(box.right() - box.width() / word.text.size() / 2);
    return box;
}

TEST_F(ReportEngineTest, NoPrintedTextStandsOverOtherText)
{
    // The lengths 10, 30 and 60 give a name of one line, of two lines (see the next test), and
    // longer still.
    for (int length : {10, 30, 60}) {
        SCOPED_TRACE("name of " + std::to_string(length));
        const QString name = customer_name(length);
        fill_note_with_name(name);
        const PdfText pdf = render();
        // Words of one line touch; a word over another overlaps it by more than a hair.
        for (std::size_t i = 0; i < pdf.words.size(); ++i)
            for (std::size_t j = i + 1; j < pdf.words.size(); ++j) {
                const PdfWord& a = pdf.words[i];
                const PdfWord& b = pdf.words[j];
                // Every pair of words is checked. Two words clash only when their inked boxes
                // share more than 0.5 pt both across and down, so words that touch at an edge
                // pass.
                const QRectF both = inked(a).intersected(inked(b));
                EXPECT_FALSE(a.page == b.page && both.width() > 0.5 && both.height() > 0.5)
                    << word_line(a) << " over " << word_line(b);
            }
        // Every character of the name prints, in the name's column.
        QString printed_name;
        for (const PdfWord& word : name_lines(pdf))
            printed_name += word.text;
        EXPECT_EQ(printed_name, name);
    }
}

TEST_F(ReportEngineTest, WrappedNameStartsOnTheLineOfItsCaption)
{
    // The caption and a name of one line share a line; a wrapped name starts on it too and
    // takes the room of its further lines below, pushing the address line down.
    fill_note_with_name(customer_name(10));
    // The same note is rendered with a one-line name and with a two-line name, so positions can be
    // compared between the two.
    const PdfText one_line = render();
    fill_note_with_name(customer_name(30));
    const PdfText wrapped = render();
    const auto caption = one_line.find(0, u("客户名称:"));
    const auto address_caption = wrapped.find(0, u("客户地址:"));
    ASSERT_EQ(caption.size(), 1u);
    ASSERT_EQ(address_caption.size(), 1u);
    const std::vector<PdfWord> lines = name_lines(wrapped);
    ASSERT_EQ(lines.size(), 2u);
    const auto one_line_name = one_line.find(0, customer_name(10));
    ASSERT_EQ(one_line_name.size(), 1u);
    // The wrapped name's first line must start within 0.1 pt of where the one-line name starts.
    // Its centre must lie within 0.5 pt of the caption's.
    EXPECT_NEAR(lines[0].box.top(), one_line_name[0].box.top(), 0.1);
    EXPECT_NEAR(lines[0].box.center().y(), caption[0].box.center().y(), 0.5);
    EXPECT_GE(address_caption[0].box.top(), lines[1].box.bottom());
    // Eight records still print on the one page the note has.
    fill_note_with_name(customer_name(30));
    for (int n = 6; n <= 8; ++n)
        add_record(line(n));
    EXPECT_EQ(report_->PageCount(), 1);
}

TEST_F(ReportEngineTest, ValuesOfOneLinePrintWhereTheyAlwaysHave)
{
    // fixtures/one_line_note.words: every word of this note with its box, as printed before
    // wrapped values learned to keep clear of the text above them.
    fill_note_with_name(customer_name(10));
    std::string printed;
    // The words are joined one per line with "\n", the layout the fixture file is compared in. Any
    // shift above 0.05 pt changes the rounded text.
    for (const PdfWord& word : render().words)
        printed += word_line(word) + "\n";
    // The file is read in binary, so its line ends are compared exactly as stored.
    std::ifstream fixture(DESK_SOURCE_DIR "/tests/report/fixtures/one_line_note.words", std::ios::binary);
    const std::string expected{std::istreambuf_iterator<char>(fixture), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(expected.empty()) << "fixture missing";
    EXPECT_EQ(printed, expected);
}

TEST_F(ReportEngineTest, ReportThatNoLongerFitsContinuesOnTheNextPage)
{
    load_note_template();
    const std::string long_name = "不锈钢六角头螺栓全螺纹加长型配平垫圈弹簧垫圈及螺母整套包装出口型";
    for (int n = 1; n <= 8; ++n)
        add_record({std::to_string(n), "XS" + std::to_string(n), "", "", long_name, "1", "PCS", ""});
    EXPECT_GE(report_->PageCount(), 2);
    const PdfText pdf = render();
    ASSERT_EQ(int(pdf.pages.size()), report_->PageCount());
    const int last = int(pdf.pages.size()) - 1;
    // Every sales number must appear exactly once across all pages: none lost at a break, none
    // repeated.
    for (int n = 1; n <= 8; ++n) {
        int found = 0;
        for (int page = 0; page <= last; ++page)
            found += int(pdf.find(page, u("XS") + QString::number(n)).size());
        EXPECT_EQ(found, 1) << "XS" << n;
    }
    const QRectF whole(QPointF(0, 0), pdf.pages[0]);
    // Each page repeats the grid's title row and the side text. The footer with 客户盖章 prints on the
    // last page only.
    for (int page = 0; page <= last; ++page) {
        EXPECT_TRUE(pdf.text_in(page, whole).contains(u("物料代号"))) << "title row on page " << page;
        EXPECT_EQ(pdf.text_in(page, side_text_box()), u("存根(白)客户(红)客户(蓝)财务(绿)仓库(黄)")) << page;
        EXPECT_EQ(pdf.text_in(page, whole).contains(u("客户盖章")), page == last) << page;
    }
    // Nothing runs into the bottom margin.
    for (const PdfWord& word : pdf.words)
        EXPECT_LE(word.box.bottom(), cm_to_pt(14 - 0.5) + 1) << word.text.toStdString();
}

// Characters the template prints nowhere else: the pages' text, kept to these, must be the
// text put in, whole and in order.
const QString kLongTextAlphabet = QString::fromUtf8("甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉戌亥abcdefghijklmnopqrstuvwxyz");

// The alphabet has 48 characters. Index i takes (i × 7 + i / 13) mod 48, so i = 0 gives 甲, i = 1
// gives 辛, and i = 13 gives 92 mod 48 = 44, 'w'. The i / 13 term keeps the text from repeating
// every 48 characters.
QString long_text(int length)
{
    QString text;
    for (int i = 0; i < length; ++i)
        text += kLongTextAlphabet.at((i * 7 + i / 13) % kLongTextAlphabet.size());
    return text;
}

// Everything else the page prints is filtered out, so what remains must equal the long text, in
// order, across all pages.
QString printed_long_text(const PdfText& pdf)
{
    QString printed;
    for (int page = 0; page < int(pdf.pages.size()); ++page)
        for (const QChar c : pdf.text_in(page, QRectF(QPointF(0, 0), pdf.pages[page])))
            if (kLongTextAlphabet.contains(c))
                printed += c;
    return printed;
}

TEST_F(ReportEngineTest, LongTextsContinueOnTheNextPagesWithEveryCharacter)
{
    struct Case {
        const char* name;
        bool field;  // else a parameter
    };
    // 名称 wraps in its column, 备注 may not wrap; 客户名称 wraps in its box, 公司名称 may not.
    const Case cases[] = {{"名称", true}, {"备注", true}, {"客户名称", false}, {"公司名称", false}};
    for (const Case& c : cases) {
        for (int length : {1000, 4000}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(length));
            load_note_template();
            const QString text = long_text(length);
            if (c.field) {
                NoteRecord record{"1", "XS1", "", "", "", "", "PCS", ""};
                (std::string(c.name) == "名称" ? record.name : record.remark) = text.toStdString();
                add_record(record);
                // A short second record follows the long one. It must print once, on the last
                // page.
                add_record({"2", "XS2", "", "", "", "", "PCS", ""});
            } else {
                set_parameter(c.name, text.toStdString());
            }
            const PdfText pdf = render();
            const QString printed = printed_long_text(pdf);
            EXPECT_TRUE(printed == text) << "printed " << printed.size() << " of " << text.size() << " characters";
            EXPECT_EQ(int(pdf.pages.size()), report_->PageCount());
            const int last = int(pdf.pages.size()) - 1;
            for (int page = 0; page <= last; ++page) {
                const QString all = pdf.text_in(page, QRectF(QPointF(0, 0), pdf.pages[page]));
                // The grid continues below its title row (the first page may hold the header alone).
                if (c.field && page > 0) {
                    EXPECT_TRUE(all.contains(u("物料代号"))) << "title row on page " << page;
                }
                EXPECT_EQ(all.contains(u("客户盖章")), page == last) << page;
            }
            for (const PdfWord& word : pdf.words)
                EXPECT_LE(word.box.bottom(), cm_to_pt(14 - 0.5) + 1) << "page " << word.page;
            if (c.field) {
                // The row after the long one follows it, on the last page of the grid.
                EXPECT_EQ(pdf.find(last, u("XS2")).size(), 1u);
            }
        }
    }
}

// A template text with the given number of objects in a list, each from `item`.
QString template_with(const char* list_start, int count, const QString& item, const char* list_end)
{
    // Each item has %1 replaced by its index and is joined with commas. Count 2 with
    // {"Name":"C%1"} gives [{"Name":"C0"},{"Name":"C1"}] between the given start and end.
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << item.arg(i);
    return QString::fromUtf8(list_start) + items.join(QLatin1Char(',')) + QString::fromUtf8(list_end);
}

TEST_F(ReportEngineTest, TemplatesAskingTooMuchAreRefusedWithAReasonInChinese)
{
    const QString box = QStringLiteral("{\"Type\":\"StaticBox\",\"Name\":\"B%1\",\"Width\":1,\"Height\":0.5}");
    // These include non-finite, huge, tiny and negative measures; oversized fonts and text; 17
    // report headers; a megabyte of spaces; cut-off JSON; and an array root. The column and
    // parameter counts are one past what TemplateAtItsBoundsStillPrints loads (257 vs 256, 1025 vs
    // 1024).
    const QString cases[] = {
        u("{\"Printer\":{\"Width\":\"nan\"}}"),
        u("{\"Printer\":{\"Height\":\"inf\"}}"),
        u("{\"Printer\":{\"Height\":1e10}}"),
        u("{\"Printer\":{\"Width\":1e-9}}"),
        u("{\"Printer\":{\"Width\":1e9}}"),
        u("{\"Printer\":{\"Height\":14,\"TopMargin\":5,\"BottomMargin\":5}}"),
        u("{\"Printer\":{\"LeftMargin\":-1}}"),
        u("{\"Font\":{\"Size\":\"nan\"}}"),
        u("{\"Font\":{\"Size\":1e12}}"),
        u("{\"Control\":[{\"Type\":\"StaticBox\",\"Height\":1.2e10,\"WordWrap\":true,"
          "\"TextOrientation\":\"U2DR2L1\",\"Text\":\"存根\"}]}"),
        u("{\"ReportHeader\":[{\"Height\":\"-inf\"}]}"),
        u("{\"ReportFooter\":[{\"Control\":[{\"Type\":\"StaticBox\",\"Left\":\"nan\"}]}]}"),
        u("{\"DetailGrid\":{\"Column\":[{\"Name\":\"C\",\"Width\":1e308}]}}"),
        u("{\"DetailGrid\":{\"ColumnContent\":{\"Height\":-0.5}}}"),
        template_with("{\"DetailGrid\":{\"Column\":[", 257, u("{\"Name\":\"C%1\",\"Width\":0.05}"), "]}}"),
        template_with("{\"DetailGrid\":{\"Column\":[", 100000, u("{\"Name\":\"C%1\"}"), "]}}"),
        template_with("{\"DetailGrid\":{\"Recordset\":{\"Field\":[", 1025, u("{\"Name\":\"F%1\"}"), "]}}}"),
        template_with("{\"Parameter\":[", 1025, u("{\"Name\":\"P%1\"}"), "]}"),
        template_with("{\"ReportHeader\":[{\"Control\":[", 1025, box, "]}]}"),
        template_with("{\"ReportHeader\":[", 17, u("{\"Name\":\"H%1\"}"), "]}"),
        u("{\"Control\":[{\"Type\":\"StaticBox\",\"Text\":\"") + QString(65537, QLatin1Char('x')) + u("\"}]}"),
        u("{") + QString(1 << 20, QLatin1Char(' ')) + u("}"),
        u("{\"Version\":\"6.6.5.0\","),
        u("[1, 2]"),
    };
    // The error must contain at least one CJK unified ideograph and none of these English words as
    // whole words.
    const QRegularExpression chinese(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
    const QRegularExpression english(QStringLiteral("\\b(the|is|no|has|of|cannot|which|at)\\b"));
    for (const QString& text : cases) {
        const std::string shown = text.left(120).toStdString();
        // The good template is loaded before each bad one. A zero page count afterwards shows that
        // the refused load also dropped the earlier template.
        load_note_template();
        EXPECT_FALSE(report_->LoadFromStr(text)) << shown;
        const QString error = report_->LastError();
        EXPECT_TRUE(error.contains(chinese)) << shown << " -> " << error.toStdString();
        EXPECT_FALSE(error.contains(english)) << shown << " -> " << error.toStdString();
        EXPECT_EQ(report_->PageCount(), 0) << shown;
    }
}

TEST_F(ReportEngineTest, TemplateAtItsBoundsStillPrints)
{
    // 256 columns of 0.08 cm take 20.48 cm, within the 21 cm page.
    const QString columns =
        template_with("[", 256, u("{\"Name\":\"C%1\",\"Width\":0.08}"), "]");
    const QString cells = template_with("[", 256, u("{\"Column\":\"C%1\",\"DataField\":\"F%1\",\"WordWrap\":true}"), "]");
    const QString fields = template_with("[", 256, u("{\"Name\":\"F%1\"}"), "]");
    const QString parameters = template_with("[", 1024, u("{\"Name\":\"P%1\"}"), "]");
    // There are 1000 boxes, all at the same place, showing P0 to P999. P1000 to P1023 exist but no
    // box shows them.
    const QString boxes = template_with(
        "[", 1000, u("{\"Type\":\"StaticBox\",\"Left\":0,\"Top\":0,\"Width\":20,\"Height\":0.5,\"Parameter\":\"P%1\"}"), "]");
    const QString text = u("{\"Printer\":{\"Width\":21,\"Height\":14},\"DetailGrid\":{\"Recordset\":{\"Field\":") + fields +
                         u("},\"Column\":") + columns + u(",\"ColumnContent\":{\"ColumnContentCell\":") + cells +
                         u("}},\"Parameter\":") + parameters + u(",\"ReportHeader\":[{\"Height\":1,\"Control\":") + boxes +
                         u("}]}");
    ASSERT_TRUE(report_->LoadFromStr(text)) << report_->LastError().toStdString();
    for (const char* name : {"P999", "P1023"}) {
        // Each object returned by ParameterByName is released after use, as the engine's objects
        // are here.
        gregn6::IGRParameter* parameter = report_->ParameterByName(u(name));
        ASSERT_NE(parameter, nullptr) << name;
        parameter->SetAsString(u(name) + u("的值"));
        parameter->Release();
    }
    adapter_.append_record();
    // F255 is the last of the 256 fields. Its plain ASCII value needs no GBK conversion.
    adapter_.set_field("F255", "z");
    adapter_.post_record();
    const PdfText pdf = render();
    ASSERT_EQ(pdf.pages.size(), 1u);
    EXPECT_EQ(pdf.find(0, u("P999的值")).size(), 1u);
    EXPECT_EQ(pdf.find(0, u("P1023的值")).size(), 0u);  // no box shows it
    EXPECT_EQ(pdf.find(0, u("z")).size(), 1u);
}

TEST_F(ReportEngineTest, TemplatesTheEngineCannotReadComeBackAsErrors)
{
    // These are text that is empty, not JSON, cut off, or an array, and templates whose structure
    // the engine refuses: a parameter without a name, a field without one, a cell naming an absent
    // column, a picture box, and a zero page height.
    const char* const cases[] = {
        "",
        "not a template",
        "{\"Version\":\"6.6.5.0\",",
        "[1, 2]",
        "{\"Parameter\":[{\"Title\":\"x\"}]}",
        "{\"DetailGrid\":{\"Recordset\":{\"Field\":[{\"Name\":\"a\"},{}]}}}",
        "{\"DetailGrid\":{\"Column\":[{\"Name\":\"C1\"}],\"ColumnContent\":{\"ColumnContentCell\":[{\"Column\":\"C9\"}]}}}",
        "{\"ReportHeader\":[{\"Control\":[{\"Type\":\"PictureBox\",\"Name\":\"P\"}]}]}",
        "{\"Printer\":{\"Height\":0}}",
    };
    for (const char* text : cases) {
        load_note_template();
        EXPECT_FALSE(report_->LoadFromStr(QString::fromUtf8(text))) << text;
        EXPECT_FALSE(report_->LastError().isEmpty()) << text;
        // Nothing of the previous template is left to print.
        EXPECT_EQ(report_->ParameterByName(u("客户名称")), nullptr) << text;
        EXPECT_EQ(report_->DetailGrid(), nullptr) << text;
        EXPECT_EQ(report_->PageCount(), 0) << text;
        // No PDF can be exported without a loaded template.
        EXPECT_FALSE(report_->ExportPdf(pdf_path())) << text;
        // The adapter passes over what is missing.
        adapter_.set_parameter(gbk("客户名称"), gbk("x"));
        add_record(line(1));
    }
    PreviewCatcher catcher;
    report_->PrintPreview(true);
    // The preview is asked for after the last refused load. None shows, since nothing is left to
    // preview.
    EXPECT_EQ(catcher.previews_shown(), 0);
}

TEST_F(ReportEngineTest, NamesTheTemplateLacksGiveNoObject)
{
    load_note_template();
    EXPECT_EQ(report_->ParameterByName(u("不存在")), nullptr);
    gregn6::IGRDetailGrid* grid = report_->DetailGrid();
    ASSERT_NE(grid, nullptr);
    // The grid is released right after its recordset is taken. The field is also used after its
    // fields collection and recordset have been released.
    gregn6::IGRRecordset* records = grid->Recordset();
    grid->Release();
    // The record is appended directly through the engine. The adapter's post_record below commits
    // it, so "垫片" prints in row 1's name column.
    records->Append();
    gregn6::IGRFields* fields = records->Fields();
    EXPECT_EQ(fields->Item(u("不存在")), nullptr);
    gregn6::IGRField* field = fields->Item(u("名称"));
    ASSERT_NE(field, nullptr);
    fields->Release();
    records->Release();
    // An object stays usable after the objects that gave it are gone.
    field->SetAsString(u("垫片"));
    field->Release();
    // Names the template lacks are passed to the adapter. Nothing is set for them, and the render
    // still succeeds.
    adapter_.set_parameter(gbk("不存在"), gbk("x"));
    adapter_.set_field(gbk("不存在"), gbk("x"));
    adapter_.post_record();
    const PdfText pdf = render();
    EXPECT_EQ(grid_row_texts(pdf, 1)[4], u("垫片"));
}

TEST_F(ReportEngineTest, EveryLoadAndPrepareStartsTheDataOver)
{
    load_note_template();
    set_parameter("客户名称", "第一位客户");
    add_record(line(1));
    add_record(line(2));
    // PrepareLoadData drops records 1 and 2, so only record 3 prints, in row 1.
    report_->PrepareLoadData();
    add_record(line(3));
    PdfText pdf = render();
    EXPECT_EQ(printed_record_rows(pdf), 1);
    EXPECT_EQ(grid_row_texts(pdf, 1)[1], u("XS3"));

    // Loading again drops both the records and the earlier customer name.
    load_note_template();
    pdf = render();
    EXPECT_EQ(printed_record_rows(pdf), 0);
    EXPECT_FALSE(pdf.text_in(0, QRectF(QPointF(0, 0), pdf.pages[0])).contains(u("第一位客户")));
}

TEST_F(ReportEngineTest, PreviewIsModalAndShowsTheReport)
{
    load_note_template();
    for (int n = 1; n <= 5; ++n)
        add_record(line(n));
    PreviewCatcher catcher;
    // With true, the preview opens modally. Five records fit on one page, and the catcher keeps a
    // picture of what the preview showed.
    report_->PrintPreview(true);
    EXPECT_EQ(catcher.previews_shown(), 1);
    EXPECT_TRUE(catcher.last_was_modal());
    EXPECT_EQ(catcher.last_page_count(), 1);
    EXPECT_FALSE(catcher.last_picture().isNull());
}

}  // namespace
}  // namespace desk::test
