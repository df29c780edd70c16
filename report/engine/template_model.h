#pragma once
// The report template as the engine holds it after loading: lengths in centimetres as the
// template gives them, font sizes in points.
#include <QString>
#include <QStringList>
#include <Qt>
#include <optional>
#include <vector>

namespace gregn6 {

struct FontSpec {
    QString name = QStringLiteral("宋体");
    double point_size = 10.5;
    bool bold = false;
};

enum class TextOrientation { Horizontal, TopToBottomRightToLeft };

struct BoxSpec {
    QString name;
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    FontSpec font;
    bool border_bottom = false;
    bool word_wrap = false;
    TextOrientation orientation = TextOrientation::Horizontal;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    QString text;
    QString parameter;  // when set, the box shows this parameter's value instead of text
};

struct SectionSpec {
    QString name;
    double height = 0;
    std::vector<BoxSpec> boxes;
};

struct GridColumnSpec {
    QString name;
    double width = 0;
    QString title;
    Qt::Alignment title_align = Qt::AlignCenter;
    FontSpec title_font;
    QString data_field;
    bool word_wrap = false;
    Qt::Alignment content_align = Qt::AlignLeft | Qt::AlignVCenter;
    FontSpec content_font;
};

struct DetailGridSpec {
    QStringList fields;
    std::vector<GridColumnSpec> columns;  // in print order, left to right
    double title_height = 0;
    double content_height = 0;
};

struct PageSpec {
    double width = 21.0;
    double height = 29.7;
    double left_margin = 0;
    double top_margin = 0;
    double right_margin = 0;
    double bottom_margin = 0;
};

struct ReportTemplate {
    FontSpec font;
    PageSpec page;
    std::optional<DetailGridSpec> detail_grid;
    QStringList parameters;
    std::vector<SectionSpec> report_headers;
    std::vector<SectionSpec> report_footers;
    std::vector<BoxSpec> page_boxes;  // report-level boxes, placed from the paper's corner
};

}  // namespace gregn6
