#include "report/engine/report_layout.h"

#include "report/engine/box_layout.h"

namespace gregn6 {

namespace {

constexpr double kEpsilon = 1e-6;

// A band to be stacked on the page: its height and what it draws from its own top left.
struct Band {
    double height = 0;
    std::vector<TextRun> texts;
    std::vector<QLineF> rules;
};

Band grid_row(const DetailGridSpec& grid, const Record* record, const TextMeasure& measure)
{
    Band band;
    band.height = record ? grid.content_height : grid.title_height;
    struct Cell {
        QRectF rect;
        QStringList lines;
        QFont font;
        Qt::Alignment align;
    };
    std::vector<Cell> cells;
    double x = 0;
    for (const GridColumnSpec& column : grid.columns) {
        Cell cell{QRectF(x, 0, column.width, 0), {}, make_font(record ? column.content_font : column.title_font),
                  record ? column.content_align : column.title_align};
        const QString text = record ? record->value(column.data_field) : column.title;
        cell.lines = cell_lines(text, record && column.word_wrap, column.width, measure, cell.font);
        const double needed = cell.lines.size() * measure.line_height(cell.font) + 2 * kCellPaddingY;
        if (!cell.lines.isEmpty())
            band.height = std::max(band.height, needed);
        cells.push_back(std::move(cell));
        x += column.width;
    }
    for (Cell& cell : cells) {
        cell.rect.setHeight(band.height);
        place_lines(cell.lines, cell.font, cell.rect, cell.align, measure, band.texts);
        band.rules.emplace_back(cell.rect.topRight(), cell.rect.bottomRight());
    }
    band.rules.emplace_back(QPointF(0, 0), QPointF(0, band.height));
    band.rules.emplace_back(QPointF(0, band.height), QPointF(x, band.height));
    band.rules.emplace_back(QPointF(0, 0), QPointF(x, 0));
    return band;
}

Band section_band(const SectionSpec& section, const ReportData& data, const TextMeasure& measure)
{
    PlacedSection placed = place_boxes(section.boxes, section.height, data, measure);
    return {placed.height, std::move(placed.texts), std::move(placed.rules)};
}

class PageStacker {
public:
    // Every page starts with the report-level boxes.
    PageStacker(const ReportTemplate& report, ReportLayout& layout, PlacedSection page_boxes)
        : page_(report.page), layout_(layout), page_boxes_(std::move(page_boxes))
    {
        new_page();
    }

    bool fits(double height) const { return y_ + height <= bottom() + kEpsilon; }
    bool page_is_empty() const { return y_ <= page_.top_margin + kEpsilon; }

    void new_page()
    {
        layout_.pages.push_back({page_boxes_.texts, page_boxes_.rules});
        y_ = page_.top_margin;
    }

    void place(const Band& band)
    {
        const QPointF origin(page_.left_margin, y_);
        PageContent& page = layout_.pages.back();
        for (TextRun run : band.texts) {
            run.rect.translate(origin);
            page.texts.push_back(std::move(run));
        }
        for (const QLineF& rule : band.rules)
            page.rules.push_back(rule.translated(origin));
        y_ += band.height;
    }

    // Starts a new page first when the band, with what must stay on its page, does not fit.
    // A band that fits no page at all still goes on a page of its own rather than nowhere.
    void place_or_break(const Band& band, double keep_with = 0)
    {
        if (!fits(band.height + keep_with) && !page_is_empty())
            new_page();
        place(band);
    }

private:
    double bottom() const { return page_.height - page_.bottom_margin; }

    const PageSpec& page_;
    ReportLayout& layout_;
    PlacedSection page_boxes_;
    double y_ = 0;
};

}  // namespace

ReportLayout lay_out_report(const ReportTemplate& report, const ReportData& data, const TextMeasure& measure)
{
    ReportLayout layout;
    layout.paper = QSizeF(report.page.width, report.page.height);
    // The report-level boxes count from the paper's corner: the side text of the stationery
    // then stays on the paper whatever the margins are.
    PageStacker stacker(report, layout, place_boxes(report.page_boxes, 0, data, measure));

    for (const SectionSpec& section : report.report_headers)
        stacker.place_or_break(section_band(section, data, measure));

    if (report.detail_grid) {
        const DetailGridSpec& grid = *report.detail_grid;
        const Band title = grid_row(grid, nullptr, measure);
        std::vector<Band> rows;
        for (const Record& record : data.records())
            rows.push_back(grid_row(grid, &record, measure));
        // The title row never stands alone at the foot of a page.
        stacker.place_or_break(title, rows.empty() ? 0 : rows.front().height);
        bool rows_on_page = false;
        for (const Band& row : rows) {
            if (!stacker.fits(row.height) && rows_on_page) {
                stacker.new_page();
                stacker.place(title);
            }
            stacker.place(row);
            rows_on_page = true;
        }
    }

    for (const SectionSpec& section : report.report_footers)
        stacker.place_or_break(section_band(section, data, measure));
    return layout;
}

}  // namespace gregn6
