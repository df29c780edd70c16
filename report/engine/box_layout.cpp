#include "report/engine/box_layout.h"

#include <algorithm>
#include <cmath>

namespace gregn6 {

namespace {

constexpr double kEpsilon = 1e-6;

QString box_value(const BoxSpec& box, const ReportData& data)
{
    return box.parameter.isEmpty() ? box.text : data.parameter(box.parameter);
}

// Vertical text: one character per square cell from top to bottom; when word wrap is on and a
// column is full, the next column stands left of it.
void place_vertical(const BoxSpec& box, const QRectF& rect, const QString& value, const TextMeasure& measure,
                    std::vector<TextRun>& out)
{
    QStringList characters;
    for (char32_t code : value.toUcs4())
        if (code != U'\n')
            characters.push_back(QString::fromUcs4(&code, 1));
    if (characters.isEmpty())
        return;
    const QFont font = make_font(box.font);
    const double cell = measure.em(font);
    // Counted in floating point first: a box far taller than its text must not overflow an int.
    const int count = int(characters.size());
    const double fitting = std::floor((rect.height() + kEpsilon) / cell);
    const int per_column = box.word_wrap && fitting < count ? std::max(1, int(fitting)) : count;
    const int columns = (count + per_column - 1) / per_column;
    const double block_width = columns * cell;
    const double block_height = std::min<int>(per_column, int(characters.size())) * cell;

    double x = rect.left();
    if (box.align & Qt::AlignHCenter)
        x += (rect.width() - block_width) / 2;
    else if (box.align & Qt::AlignRight)
        x += rect.width() - block_width;
    double y = rect.top();
    if (box.align & Qt::AlignVCenter)
        y += std::max(0.0, (rect.height() - block_height) / 2);
    else if (box.align & Qt::AlignBottom)
        y += std::max(0.0, rect.height() - block_height);

    for (int i = 0; i < characters.size(); ++i) {
        const int column = i / per_column;
        const int row = i % per_column;
        const QRectF square(x + block_width - (column + 1) * cell, y + row * cell, cell, cell);
        out.push_back({square, characters.at(i), font, Qt::AlignCenter});
    }
}

// How far below a cell's top the first of `count` lines stands (the rule of place_lines).
double first_line_offset(int count, double line_height, double cell_height, Qt::Alignment align)
{
    const double block = count * line_height;
    if (block + 2 * kCellPaddingY > cell_height + kEpsilon)
        return count > 1 ? first_line_offset(1, line_height, cell_height, align) : kCellPaddingY;
    if (align & Qt::AlignVCenter)
        return (cell_height - block) / 2;
    if (align & Qt::AlignBottom)
        return cell_height - kCellPaddingY - block;
    return kCellPaddingY;
}

// The height from a cell's top down to below the last of `count` lines placed as above.
double lines_height(int count, double line_height, double cell_height, Qt::Alignment align)
{
    return first_line_offset(count, line_height, cell_height, align) + count * line_height + kCellPaddingY;
}

struct Growth {
    double top;
    double bottom;
    double extra;
    double shift = 0;  // how far the boxes below this one move down
};

// How far a box whose template top is y moves down for the boxes that grew above it.
double offset_at(const std::vector<Growth>& growths, double y)
{
    double offset = 0;
    for (const Growth& growth : growths)
        if (growth.bottom <= y + kEpsilon)
            offset = std::max(offset, growth.shift);
    return offset;
}

}  // namespace

QStringList cell_lines(const QString& text, bool word_wrap, double width, const TextMeasure& measure, QFont& font)
{
    if (text.isEmpty())
        return {};
    const double inner = width - 2 * kCellPaddingX;
    if (word_wrap)
        return measure.wrap(font, text, inner);
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Text that may not wrap is made smaller rather than cut off or run into its neighbour;
    // text too long to be read at the smallest size wraps at that size, so none is lost.
    QString widest;
    double widest_width = 0;
    for (const QString& line : lines) {
        const double line_width = measure.width(font, line);
        if (line_width > widest_width) {
            widest = line;
            widest_width = line_width;
        }
    }
    font = measure.fitted(font, widest, inner, kSmallestFittedPoints);
    if (measure.width(font, widest) > inner)
        return measure.wrap(font, text, inner);
    return lines;
}

double place_lines(const QStringList& lines, const QFont& font, const QRectF& cell, Qt::Alignment align,
                   const TextMeasure& measure, std::vector<TextRun>& out)
{
    const double line_height = measure.line_height(font);
    const int count = int(lines.size());
    double y = cell.top() + first_line_offset(count, line_height, cell.height(), align);
    const Qt::Alignment horizontal = (align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    for (const QString& line : lines) {
        out.push_back({QRectF(cell.left() + kCellPaddingX, y, cell.width() - 2 * kCellPaddingX, line_height), line,
                       font, horizontal});
        y += line_height;
    }
    return lines_height(count, line_height, cell.height(), align);
}

PlacedSection place_boxes(const std::vector<BoxSpec>& boxes, double section_height, const ReportData& data,
                          const TextMeasure& measure)
{
    struct Prepared {
        QString value;
        QFont font;
        QStringList lines;
        double height;
    };
    std::vector<Prepared> prepared;
    std::vector<Growth> growths;
    for (const BoxSpec& box : boxes) {
        Prepared item{box_value(box, data), make_font(box.font), {}, box.height};
        if (box.orientation == TextOrientation::Horizontal) {
            item.lines = cell_lines(item.value, box.word_wrap, box.width, measure, item.font);
            const double needed =
                lines_height(int(item.lines.size()), measure.line_height(item.font), box.height, box.align);
            if ((box.word_wrap || item.lines.size() > 1) && needed > box.height + kEpsilon) {
                item.height = needed;
                growths.push_back({box.top, box.top + box.height, needed - box.height});
            }
        }
        prepared.push_back(std::move(item));
    }
    std::sort(growths.begin(), growths.end(), [](const Growth& a, const Growth& b) { return a.bottom < b.bottom; });
    for (Growth& growth : growths)
        growth.shift = offset_at(growths, growth.top) + growth.extra;

    PlacedSection section;
    section.height = section_height + offset_at(growths, section_height);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const BoxSpec& box = boxes[i];
        const Prepared& item = prepared[i];
        const QRectF rect(box.left, box.top + offset_at(growths, box.top), box.width, item.height);
        // Lines are placed in the box as the template draws it; the growth only makes room below.
        if (box.orientation == TextOrientation::Horizontal)
            place_lines(item.lines, item.font, QRectF(rect.topLeft(), QSizeF(box.width, box.height)), box.align,
                        measure, section.texts);
        else
            place_vertical(box, rect, item.value, measure, section.texts);
        if (box.border_bottom)
            section.rules.emplace_back(rect.bottomLeft(), rect.bottomRight());
        section.height = std::max(section.height, rect.bottom());
    }
    return section;
}

}  // namespace gregn6
