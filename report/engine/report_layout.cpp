#include "report/engine/report_layout.h"

#include "report/engine/band.h"
#include "report/engine/box_layout.h"

namespace gregn6 {

namespace {

constexpr double kEpsilon = 1e-6;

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
    band.cut_rule_width = x;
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
        new_page(nullptr);
    }

    bool fits(double height) const { return y_ + height <= bottom() + kEpsilon; }

    // Places the band, after `keep_with` more fits below it on this page or a new one. What
    // does not fit on a page continues on the next, below `repeat` (the grid's title row); a
    // band that fits a page of its own is not cut but moved to the next page whole.
    void place_flowing(Band band, const Band* repeat = nullptr, double keep_with = 0)
    {
        if (!fits(band.height + keep_with) && !page_is_fresh() &&
            band.height + keep_with <= room_on_new_page(repeat) + kEpsilon)
            new_page(repeat);
        while (!fits(band.height)) {
            double cut = cut_height(band, room());
            if (cut <= kEpsilon) {
                if (!page_is_fresh()) {
                    new_page(repeat);
                    continue;
                }
                // A line taller than the whole page: cut below it rather than never end.
                cut = std::max(room(), kMinimumPiece);
            }
            auto [head, tail] = split_band(band, cut);
            place(head);
            new_page(repeat);
            band = std::move(tail);
        }
        place(band);
    }

    // The room a new page leaves below `repeat`.
    double room_on_new_page(const Band* repeat) const
    {
        return bottom() - page_.top_margin - (repeats(repeat) ? repeat->height : 0);
    }

private:
    static constexpr double kMinimumPiece = 0.1;  // cm

    double bottom() const { return page_.height - page_.bottom_margin; }
    double room() const { return bottom() - y_; }
    bool page_is_fresh() const { return y_ <= fresh_y_ + kEpsilon; }

    // The repeated band leaves at least half of a page's room to what continues below it.
    bool repeats(const Band* repeat) const
    {
        return repeat && repeat->height <= (bottom() - page_.top_margin) / 2;
    }

    void new_page(const Band* repeat)
    {
        layout_.pages.push_back({page_boxes_.texts, page_boxes_.rules});
        y_ = page_.top_margin;
        if (repeats(repeat))
            place(*repeat);
        fresh_y_ = y_;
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

    const PageSpec& page_;
    ReportLayout& layout_;
    PlacedSection page_boxes_;
    double y_ = 0;
    double fresh_y_ = 0;  // where a page's own content starts, below a repeated band
};

}  // namespace

ReportLayout lay_out_report(const ReportTemplate& report, const ReportData& data, const TextMeasure& measure)
{
    ReportLayout layout;
    layout.paper = QSizeF(report.page.width, report.page.height);
    layout.margins = QMarginsF(report.page.left_margin, report.page.top_margin, report.page.right_margin,
                               report.page.bottom_margin);
    // The report-level boxes count from the paper's corner: the side text of the stationery
    // then stays on the paper whatever the margins are.
    PageStacker stacker(report, layout, place_boxes(report.page_boxes, 0, data, measure));

    for (const SectionSpec& section : report.report_headers)
        stacker.place_flowing(section_band(section, data, measure));

    if (report.detail_grid) {
        const DetailGridSpec& grid = *report.detail_grid;
        const Band title = grid_row(grid, nullptr, measure);
        const std::vector<Record>& records = data.records();
        // The title row never stands alone at the foot of a page: the first row, or its first
        // lines when it is taller than a page, go with it.
        for (std::size_t i = 0; i < records.size(); ++i) {
            Band row = grid_row(grid, &records[i], measure);
            if (i == 0) {
                const bool row_fits_a_page = row.height <= stacker.room_on_new_page(&title) + kEpsilon;
                const double keep_with = row_fits_a_page ? row.height : std::min(row.height, grid.content_height);
                stacker.place_flowing(title, nullptr, keep_with);
            }
            stacker.place_flowing(std::move(row), &title);
        }
        if (records.empty())
            stacker.place_flowing(title);
    }

    for (const SectionSpec& section : report.report_footers)
        stacker.place_flowing(section_band(section, data, measure));
    return layout;
}

}  // namespace gregn6
