#include "report/engine/template_loader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace gregn6 {

namespace {

// Thrown inside the loader only; load_template turns it into a LoadError.
struct TemplateFault {
    QString message;
};

double number(const QJsonObject& object, const char* key, double fallback)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isDouble())
        return value.toDouble();
    if (value.isString()) {
        bool ok = false;
        const double parsed = value.toString().toDouble(&ok);
        if (ok)
            return parsed;
    }
    return fallback;
}

bool flag(const QJsonObject& object, const char* key, bool fallback)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isBool())
        return value.toBool();
    if (value.isString())
        return value.toString().compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
    return fallback;
}

QString text(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toString();
}

// A single object where the engine's form allows one object or an array of them.
QJsonArray items(const QJsonValue& value)
{
    if (value.isArray())
        return value.toArray();
    if (value.isObject())
        return QJsonArray{value};
    return {};
}

FontSpec read_font(const QJsonValue& value, const FontSpec& inherited)
{
    if (!value.isObject())
        return inherited;
    const QJsonObject object = value.toObject();
    FontSpec font = inherited;
    if (object.contains(QLatin1String("Name")))
        font.name = text(object, "Name");
    // Sizes are points times 10000.
    if (object.contains(QLatin1String("Size")))
        font.point_size = number(object, "Size", 105000) / 10000.0;
    if (object.contains(QLatin1String("Weight")))
        font.bold = number(object, "Weight", 400) >= 600;
    if (object.contains(QLatin1String("Bold")))
        font.bold = flag(object, "Bold", false);
    return font;
}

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

BoxSpec read_box(const QJsonObject& object, const FontSpec& report_font)
{
    const QString type = text(object, "Type");
    if (type != QStringLiteral("StaticBox"))
        throw TemplateFault{QStringLiteral("box \"%1\" is of a kind the engine cannot draw: \"%2\"")
                                .arg(text(object, "Name"), type)};
    BoxSpec box;
    box.name = text(object, "Name");
    box.left = number(object, "Left", 0);
    box.top = number(object, "Top", 0);
    box.width = number(object, "Width", 0);
    box.height = number(object, "Height", 0);
    box.font = read_font(object.value(QLatin1String("Font")), report_font);
    box.border_bottom = text(object.value(QLatin1String("Border")).toObject(), "Styles")
                            .contains(QStringLiteral("DrawBottom"));
    box.word_wrap = flag(object, "WordWrap", false);
    if (text(object, "TextOrientation") == QStringLiteral("U2DR2L1"))
        box.orientation = TextOrientation::TopToBottomRightToLeft;
    box.align = read_align(object, Qt::AlignLeft | Qt::AlignVCenter);
    box.text = text(object, "Text");
    box.parameter = text(object, "Parameter");
    return box;
}

std::vector<BoxSpec> read_boxes(const QJsonValue& value, const FontSpec& report_font)
{
    std::vector<BoxSpec> boxes;
    for (const QJsonValue& item : items(value))
        boxes.push_back(read_box(item.toObject(), report_font));
    return boxes;
}

std::vector<SectionSpec> read_sections(const QJsonValue& value, const FontSpec& report_font)
{
    std::vector<SectionSpec> sections;
    for (const QJsonValue& item : items(value)) {
        const QJsonObject object = item.toObject();
        sections.push_back({text(object, "Name"), number(object, "Height", 0),
                            read_boxes(object.value(QLatin1String("Control")), report_font)});
    }
    return sections;
}

// The names of a list of objects that must each carry a Name.
QStringList read_names(const QJsonValue& value, const QString& what)
{
    QStringList names;
    int position = 0;
    for (const QJsonValue& item : items(value)) {
        ++position;
        const QString name = text(item.toObject(), "Name");
        if (name.isEmpty())
            throw TemplateFault{QStringLiteral("%1 %2 has no Name").arg(what).arg(position)};
        names.push_back(name);
    }
    return names;
}

DetailGridSpec read_detail_grid(const QJsonObject& object, const FontSpec& report_font)
{
    DetailGridSpec grid;
    grid.fields = read_names(object.value(QLatin1String("Recordset")).toObject().value(QLatin1String("Field")),
                             QStringLiteral("field"));
    const QJsonArray columns = items(object.value(QLatin1String("Column")));
    const QStringList column_names = read_names(columns, QStringLiteral("column"));
    for (int i = 0; i < columns.size(); ++i) {
        GridColumnSpec column;
        column.name = column_names.at(i);
        column.width = number(columns.at(i).toObject(), "Width", 0);
        column.title_font = report_font;
        column.content_font = report_font;
        grid.columns.push_back(column);
    }
    auto column_named = [&grid](const QString& name) -> GridColumnSpec& {
        for (GridColumnSpec& column : grid.columns)
            if (column.name == name)
                return column;
        throw TemplateFault{QStringLiteral("a cell names the column \"%1\", which the grid lacks").arg(name)};
    };

    const QJsonObject content = object.value(QLatin1String("ColumnContent")).toObject();
    grid.content_height = number(content, "Height", 0.6);
    for (const QJsonValue& item : items(content.value(QLatin1String("ColumnContentCell")))) {
        const QJsonObject cell = item.toObject();
        GridColumnSpec& column = column_named(text(cell, "Column"));
        column.data_field = text(cell, "DataField");
        column.word_wrap = flag(cell, "WordWrap", false);
        column.content_align = read_align(cell, column.content_align);
        column.content_font = read_font(cell.value(QLatin1String("Font")), report_font);
    }
    const QJsonObject title = object.value(QLatin1String("ColumnTitle")).toObject();
    grid.title_height = number(title, "Height", 0.6);
    for (const QJsonValue& item : items(title.value(QLatin1String("ColumnTitleCell")))) {
        const QJsonObject cell = item.toObject();
        GridColumnSpec& column = column_named(text(cell, "Column"));
        column.title = text(cell, "Text");
        column.title_align = read_align(cell, column.title_align);
        column.title_font = read_font(cell.value(QLatin1String("Font")), report_font);
    }
    return grid;
}

PageSpec read_page(const QJsonObject& printer)
{
    PageSpec page;
    // The engine's paper is A4 unless the template gives another width or length.
    page.width = number(printer, "Width", 21.0);
    page.height = number(printer, "Height", 29.7);
    page.left_margin = number(printer, "LeftMargin", 0);
    page.top_margin = number(printer, "TopMargin", 0);
    page.right_margin = number(printer, "RightMargin", 0);
    page.bottom_margin = number(printer, "BottomMargin", 0);
    if (page.width <= 0 || page.height <= 0)
        throw TemplateFault{QStringLiteral("the paper has no size")};
    return page;
}

ReportTemplate read_template(const QJsonObject& root)
{
    ReportTemplate report;
    report.font = read_font(root.value(QLatin1String("Font")), FontSpec{});
    report.page = read_page(root.value(QLatin1String("Printer")).toObject());
    if (root.contains(QLatin1String("DetailGrid")))
        report.detail_grid = read_detail_grid(root.value(QLatin1String("DetailGrid")).toObject(), report.font);
    report.parameters = read_names(root.value(QLatin1String("Parameter")), QStringLiteral("parameter"));
    report.report_headers = read_sections(root.value(QLatin1String("ReportHeader")), report.font);
    report.report_footers = read_sections(root.value(QLatin1String("ReportFooter")), report.font);
    report.page_boxes = read_boxes(root.value(QLatin1String("Control")), report.font);
    return report;
}

}  // namespace

std::variant<ReportTemplate, LoadError> load_template(const QString& text)
{
    QJsonParseError parse_error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parse_error);
    if (parse_error.error != QJsonParseError::NoError)
        return LoadError{QStringLiteral("the template is no JSON text: %1 at offset %2")
                             .arg(parse_error.errorString())
                             .arg(parse_error.offset)};
    if (!document.isObject())
        return LoadError{QStringLiteral("the template is no JSON object")};
    try {
        return read_template(document.object());
    } catch (const TemplateFault& fault) {
        return LoadError{fault.message};
    }
}

}  // namespace gregn6
