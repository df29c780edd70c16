/*
 * Turns a template's JSON text into a ReportTemplate, or into a LoadError saying what was wrong.
 * load_template checks the text's length, parses it with Qt and requires an object, then
 * read_template reads the parts. The report font and page come first because box and column fonts
 * inherit the font and every length is bounded by the page. Each reader throws TemplateFault with
 * a message for the user, and load_template turns it into a LoadError, so one fault anywhere
 * refuses the whole template. A single BoxReader and section counter are shared, so the box and
 * section bounds apply to template totals.
 */
#include "report/engine/template_loader.h"

#include "report/engine/template_bounds.h"
#include "report/engine/template_values.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonParseError>

namespace gregn6 {

namespace {

QString quoted(const QString& name)
{
    // Wraps a name in quotation marks for use inside error messages.
    return QStringLiteral("“%1”").arg(name);
}

// Starts from the inherited font and overrides only the keys the object contains; a missing or
// non-object Font keeps the inherited font unchanged.
FontSpec read_font(const QJsonValue& value, const FontSpec& inherited, const QString& owner)
{
    if (!value.isObject())
        return inherited;
    const QJsonObject object = value.toObject();
    FontSpec font = inherited;
    if (object.contains(QLatin1String("Name")))
        font.name = text(object, "Name");
    // Sizes are points times 10000.
    if (object.contains(QLatin1String("Size")))
        font.point_size = bounded_number(object, "Size", 105000, bounds::kMinFontPoints * 10000,
                                         bounds::kMaxFontPoints * 10000, owner + QStringLiteral("的字体")) /
                          10000.0;
    // Weight runs from 0 to 1000 and counts as bold from 600 up: 700 is bold, 400 is not.
    if (object.contains(QLatin1String("Weight")))
        font.bold = bounded_number(object, "Weight", 400, 0, 1000, owner + QStringLiteral("的字体")) >= 600;
    // Read after Weight, so an explicit Bold wins when both are given.
    if (object.contains(QLatin1String("Bold")))
        font.bold = flag(object, "Bold", false);
    return font;
}

// The vertical part comes from the prefix and the horizontal part from the suffix. For example
// "BottomRight" gives bottom and right, and "Center" gives vertical and horizontal centre. An
// unrecognised non-empty value falls to vertical centre and left rather than to the fallback.
Qt::Alignment read_align(const QJsonObject& object, Qt::Alignment fallback)
{
    const QString align = text(object, "TextAlign");
    if (align.isEmpty())
        return fallback;
    Qt::Alignment vertical = Qt::AlignVCenter;
    if (align.startsWith(QStringLiteral("Top")))
        vertical = Qt::AlignTop;
    else if (align.startsWith(QStringLiteral("Bottom")))
        vertical = Qt::AlignBottom;
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (align.endsWith(QStringLiteral("Center")))
        horizontal = Qt::AlignHCenter;
    else if (align.endsWith(QStringLiteral("Right")))
        horizontal = Qt::AlignRight;
    return vertical | horizontal;
}

// Counts the boxes of the whole template against their bound as they are read.
class BoxReader {
public:
    // Keeps references to the report font and page, so both must outlive the reader; read_template
    // builds it from its own report's members.
    BoxReader(const FontSpec& report_font, const PageSpec& page) : report_font_(report_font), page_(page) {}

    std::vector<BoxSpec> read(const QJsonValue& value)
    {
        const QJsonArray list = items(value);
        // The whole list is counted before any box is read, and the count carries across calls.
        // For example, 1000 boxes in the headers and 30 at report level make 1030, which exceeds
        // 1024 and throws.
        boxes_read_ += std::size_t(list.size());
        if (boxes_read_ > bounds::kMaxBoxes)
            throw TemplateFault{QStringLiteral("模板的框超过了上限 %1 个").arg(bounds::kMaxBoxes)};
        std::vector<BoxSpec> boxes;
        for (const QJsonValue& item : list)
            boxes.push_back(read_box(item.toObject()));
        return boxes;
    }

private:
    BoxSpec read_box(const QJsonObject& object) const
    {
        const QString type = text(object, "Type");
        const QString owner = QStringLiteral("框") + quoted(text(object, "Name"));
        // Only static boxes are accepted; any other type refuses the template rather than being
        // skipped.
        if (type != QStringLiteral("StaticBox"))
            throw TemplateFault{QStringLiteral("%1的类型%2是打印控件无法绘制的类型").arg(owner, quoted(type))};
        BoxSpec box;
        box.name = text(object, "Name");
        box.left = position(object, "Left", page_.width, owner);
        box.top = position(object, "Top", page_.height, owner);
        box.width = size(object, "Width", 0, page_.width, owner);
        box.height = size(object, "Height", 0, page_.height, owner);
        box.font = read_font(object.value(QLatin1String("Font")), report_font_, owner);
        // A missing Border reads as an empty object, whose empty Styles text gives no bottom
        // border.
        box.border_bottom = text(object.value(QLatin1String("Border")).toObject(), "Styles")
                                .contains(QStringLiteral("DrawBottom"));
        box.word_wrap = flag(object, "WordWrap", false);
        // Only this exact value turns the text vertical; any other value leaves it horizontal.
        if (text(object, "TextOrientation") == QStringLiteral("U2DR2L1"))
            box.orientation = TextOrientation::TopToBottomRightToLeft;
        box.align = read_align(object, Qt::AlignLeft | Qt::AlignVCenter);
        box.text = text(object, "Text");
        box.parameter = text(object, "Parameter");
        return box;
    }

    const FontSpec& report_font_;
    const PageSpec& page_;
    std::size_t boxes_read_ = 0;
};

std::vector<SectionSpec> read_sections(const QJsonValue& value, const PageSpec& page, BoxReader& boxes,
                                       std::size_t& sections_read)
{
    const QJsonArray list = items(value);
    sections_read += std::size_t(list.size());
    if (sections_read > bounds::kMaxSections)
        throw TemplateFault{QStringLiteral("模板的报表头和报表尾超过了上限 %1 个").arg(bounds::kMaxSections)};
    std::vector<SectionSpec> sections;
    for (const QJsonValue& item : list) {
        const QJsonObject object = item.toObject();
        const QString name = text(object, "Name");
        sections.push_back({name, size(object, "Height", 0, page.height, QStringLiteral("节") + quoted(name)),
                            boxes.read(object.value(QLatin1String("Control")))});
    }
    return sections;
}

// The names of a list of objects that must each carry a Name.
QStringList read_names(const QJsonArray& list, const QString& what)
{
    QStringList names;
    int position = 0;
    for (const QJsonValue& item : list) {
        ++position;
        const QString name = text(item.toObject(), "Name");
        if (name.isEmpty())
            throw TemplateFault{QStringLiteral("第 %1 个%2没有名称（Name）").arg(position).arg(what)};
        names.push_back(name);
    }
    return names;
}

DetailGridSpec read_detail_grid(const QJsonObject& object, const FontSpec& report_font, const PageSpec& page)
{
    DetailGridSpec grid;
    grid.fields = read_names(bounded_items(object.value(QLatin1String("Recordset")).toObject().value(QLatin1String("Field")),
                                           bounds::kMaxFields, QStringLiteral("字段")),
                             QStringLiteral("字段"));
    const QJsonArray columns = bounded_items(object.value(QLatin1String("Column")), bounds::kMaxColumns,
                                             QStringLiteral("列"));
    const QStringList column_names = read_names(columns, QStringLiteral("列"));
    // Cells find their column by name; the first column of a name takes its cells.
    QHash<QString, std::size_t> column_index;
    // column_names was read from the same array, so index i names columns[i].
    for (int i = 0; i < columns.size(); ++i) {
        GridColumnSpec column;
        column.name = column_names.at(i);
        column.width = size(columns.at(i).toObject(), "Width", 0, page.width, QStringLiteral("列") + quoted(column.name));
        // Both fonts start as the report font; a cell that gives a Font replaces it.
        column.title_font = report_font;
        column.content_font = report_font;
        // A later column with a repeated name keeps its own width and place but can never receive
        // a cell.
        if (!column_index.contains(column.name))
            column_index.insert(column.name, grid.columns.size());
        grid.columns.push_back(column);
    }
    // A cell that names an absent column refuses the whole template.
    auto column_named = [&](const QString& name) -> GridColumnSpec& {
        const auto found = column_index.constFind(name);
        if (found == column_index.constEnd())
            throw TemplateFault{QStringLiteral("单元格所指的列%1在明细网格中不存在").arg(quoted(name))};
        return grid.columns[*found];
    };

    const QJsonObject content = object.value(QLatin1String("ColumnContent")).toObject();
    grid.content_height = size(content, "Height", 0.6, page.height, QStringLiteral("内容行"));
    for (const QJsonValue& item : bounded_items(content.value(QLatin1String("ColumnContentCell")), bounds::kMaxColumns,
                                                QStringLiteral("内容单元格"))) {
        const QJsonObject cell = item.toObject();
        GridColumnSpec& column = column_named(text(cell, "Column"));
        column.data_field = text(cell, "DataField");
        column.word_wrap = flag(cell, "WordWrap", false);
        // The column's current alignment is the fallback, so a cell without TextAlign keeps the
        // default. A cell's font always inherits from the report font, and when two cells name the
        // same column the last one wins.
        column.content_align = read_align(cell, column.content_align);
        column.content_font = read_font(cell.value(QLatin1String("Font")), report_font,
                                        QStringLiteral("列") + quoted(column.name));
    }
    const QJsonObject title = object.value(QLatin1String("ColumnTitle")).toObject();
    // Title cells touch only title fields, so reading them after the content cells changes nothing
    // already set.
    grid.title_height = size(title, "Height", 0.6, page.height, QStringLiteral("标题行"));
    for (const QJsonValue& item : bounded_items(title.value(QLatin1String("ColumnTitleCell")), bounds::kMaxColumns,
                                                QStringLiteral("标题单元格"))) {
        const QJsonObject cell = item.toObject();
        GridColumnSpec& column = column_named(text(cell, "Column"));
        column.title = text(cell, "Text");
        column.title_align = read_align(cell, column.title_align);
        column.title_font = read_font(cell.value(QLatin1String("Font")), report_font,
                                      QStringLiteral("列") + quoted(column.name));
    }
    return grid;
}

PageSpec read_page(const QJsonObject& printer)
{
    const QString paper = QStringLiteral("纸张");
    PageSpec page;
    // The engine's paper is A4 unless the template gives another width or length.
    page.width = bounded_number(printer, "Width", 21.0, bounds::kMinPaper, bounds::kMaxPaper, paper);
    page.height = bounded_number(printer, "Height", 29.7, bounds::kMinPaper, bounds::kMaxPaper, paper);
    // Each margin is first bounded by its own side, then opposite pairs together by half of it.
    // For example, on a width of 21 cm, left 6 and right 5 make 11, which is more than 10.5 and is
    // refused.
    page.left_margin = size(printer, "LeftMargin", 0, page.width, paper);
    page.top_margin = size(printer, "TopMargin", 0, page.height, paper);
    page.right_margin = size(printer, "RightMargin", 0, page.width, paper);
    page.bottom_margin = size(printer, "BottomMargin", 0, page.height, paper);
    if (page.left_margin + page.right_margin > page.width * bounds::kMaxMarginShare ||
        page.top_margin + page.bottom_margin > page.height * bounds::kMaxMarginShare)
        throw TemplateFault{QStringLiteral("纸张的页边距合计超过了纸张的一半")};
    return page;
}

ReportTemplate read_template(const QJsonObject& root)
{
    ReportTemplate report;
    report.font = read_font(root.value(QLatin1String("Font")), FontSpec{}, QStringLiteral("报表"));
    report.page = read_page(root.value(QLatin1String("Printer")).toObject());
    // Without a DetailGrid key the optional stays empty.
    if (root.contains(QLatin1String("DetailGrid")))
        report.detail_grid = read_detail_grid(root.value(QLatin1String("DetailGrid")).toObject(), report.font, report.page);
    report.parameters = read_names(
        bounded_items(root.value(QLatin1String("Parameter")), bounds::kMaxParameters, QStringLiteral("参数")),
        QStringLiteral("参数"));
    // One reader serves the headers, footers and report-level boxes in turn, so its count covers
    // the whole template.
    BoxReader boxes(report.font, report.page);
    std::size_t sections = 0;
    report.report_headers = read_sections(root.value(QLatin1String("ReportHeader")), report.page, boxes, sections);
    report.report_footers = read_sections(root.value(QLatin1String("ReportFooter")), report.page, boxes, sections);
    report.page_boxes = boxes.read(root.value(QLatin1String("Control")));
    return report;
}

// Qt's own parse messages are English; the user reads these.
QString parse_problem(QJsonParseError::ParseError error)
{
    // Each Qt parse error gets its own message; NoError and any unlisted value fall through to the
    // general one.
    switch (error) {
    case QJsonParseError::UnterminatedObject: return QStringLiteral("对象没有结束");
    case QJsonParseError::MissingNameSeparator: return QStringLiteral("名称后缺少冒号");
    case QJsonParseError::UnterminatedArray: return QStringLiteral("数组没有结束");
    case QJsonParseError::MissingValueSeparator: return QStringLiteral("值之间缺少逗号");
    case QJsonParseError::IllegalValue: return QStringLiteral("值无效");
    case QJsonParseError::TerminationByNumber: return QStringLiteral("文字在数字中间结束");
    case QJsonParseError::IllegalNumber: return QStringLiteral("数字无效");
    case QJsonParseError::IllegalEscapeSequence: return QStringLiteral("转义序列无效");
    case QJsonParseError::IllegalUTF8String: return QStringLiteral("文字编码无效");
    case QJsonParseError::UnterminatedString: return QStringLiteral("字符串没有结束");
    case QJsonParseError::MissingObject: return QStringLiteral("缺少对象");
    case QJsonParseError::DeepNesting: return QStringLiteral("嵌套过深");
    case QJsonParseError::DocumentTooLarge: return QStringLiteral("文字过长");
    case QJsonParseError::GarbageAtEnd: return QStringLiteral("结尾有多余的内容");
    case QJsonParseError::NoError: break;
    }
    return QStringLiteral("格式有误");
}

}  // namespace

std::variant<ReportTemplate, LoadError> load_template(const QString& text)
{
    // The length is checked in UTF-16 characters before parsing, so an oversized text never
    // reaches the JSON parser.
    if (std::size_t(text.size()) > bounds::kMaxTemplateLength)
        return LoadError{QStringLiteral("模板有 %1 个字符，超过了上限 %2").arg(text.size()).arg(bounds::kMaxTemplateLength)};
    QJsonParseError parse_error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parse_error);
    if (parse_error.error != QJsonParseError::NoError)
        return LoadError{QStringLiteral("模板不是有效的 JSON 文字：第 %1 个字节处%2")
                             .arg(parse_error.offset)
                             .arg(parse_problem(parse_error.error))};
    // A top-level array or scalar parses without error but is still refused here.
    if (!document.isObject())
        return LoadError{QStringLiteral("模板不是 JSON 对象")};
    // Only TemplateFault is turned into a LoadError; any other exception leaves this function.
    try {
        return read_template(document.object());
    } catch (const TemplateFault& fault) {
        return LoadError{fault.message};
    }
}

}  // namespace gregn6
