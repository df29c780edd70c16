/*
 * Builds the layout's fonts and measures text on a 1×1 image whose resolution is set to the
 * class's fixed dpi, turning every pixel result into centimetres. make_font installs the
 * Song-to-Ming substitutions before it creates a font, so every font it makes sees them. All
 * methods measure on the same device_, so heights, widths, wraps and fitted sizes share one scale.
 */
#include "report/engine/text_measure.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>
#include <mutex>

namespace gregn6 {

void install_font_substitutions()
{
    static std::once_flag once;
    // call_once inserts the substitutions a single time, even when several threads build fonts at
    // once. Later calls return at once.
    std::call_once(once, [] {
        const QString ming = QStringLiteral("AR PL UMing CN");
        for (const QString& song : {QStringLiteral("宋体"), QStringLiteral("新宋体"),
                                    QStringLiteral("SimSun"), QStringLiteral("NSimSun")})
            QFont::insertSubstitution(song, ming);
    });
}

QFont make_font(const FontSpec& spec)
{
    install_font_substitutions();
    QFont font(spec.name);
    // A spec without a positive size, such as 0, gets 10.5 points.
    font.setPointSizeF(spec.point_size > 0 ? spec.point_size : 10.5);
    font.setBold(spec.bold);
    // Unhinted outlines scale linearly, so measurements hold at every resolution.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

TextMeasure::TextMeasure() : device_(1, 1, QImage::Format_ARGB32)
{
    // Qt takes resolution per metre: 1200 / 0.0254 is about 47244.09, which rounds to 47244 dots
    // per metre on both axes.
    const int dots_per_metre = qRound(kDpi / 0.0254);
    device_.setDotsPerMeterX(dots_per_metre);
    device_.setDotsPerMeterY(dots_per_metre);
}

double TextMeasure::line_height(const QFont& font) const
{
    return px_to_cm(QFontMetricsF(font, &device_).lineSpacing());
}

double TextMeasure::width(const QFont& font, const QString& text) const
{
    return px_to_cm(QFontMetricsF(font, &device_).horizontalAdvance(text));
}

double TextMeasure::em(const QFont& font) const
{
    return px_to_cm(QFontMetricsF(font, &device_).height());
}

QStringList TextMeasure::wrap(const QFont& font, const QString& text, double width) const
{
    QStringList lines;
    // The line width is at least one pixel, so a zero or negative width still hands the layout a
    // positive line width.
    const double line_width = std::max(cm_to_px(width), 1.0);
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        // An empty paragraph, such as the one between two line breaks, still takes a line:
        // "a\n\nb" gives "a", "", "b".
        if (paragraph.isEmpty()) {
            lines.push_back(QString());
            continue;
        }
        QTextLayout layout(paragraph, font, &device_);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(line_width);
            // The line's start and length are read only after setLineWidth, when the layout has
            // placed its break.
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            // The space at which a line breaks belongs to neither line.
            while (!piece.isEmpty() && piece.back().isSpace() &&
                   line.textStart() + line.textLength() < paragraph.size())
                piece.chop(1);
            // The paragraph's last line keeps its trailing spaces, because the chop stops at the
            // paragraph's end.
            lines.push_back(piece);
        }
        layout.endLayout();
    }
    return lines;
}

QFont TextMeasure::fitted(const QFont& font, const QString& text, double width, double smallest) const
{
    const double needed = this->width(font, text);
    // The font comes back unchanged in three cases: the text already fits, it has no width to
    // scale by (a needed width of 0 would divide by zero), or the font is already at or below
    // smallest.
    if (needed <= width || needed <= 0 || font.pointSizeF() <= smallest)
        return font;
    QFont smaller = font;
    // The size is scaled by width over needed, less 2%. A 12 pt font needing 6 cm for 4 cm gets 12
    // × 4 / 6 × 0.98 = 7.84 pt, raised to smallest if that is larger. A negative width counts as 0
    // and so gives smallest.
    smaller.setPointSizeF(std::max(smallest, font.pointSizeF() * std::max(width, 0.0) / needed * 0.98));
    return smaller;
}

}  // namespace gregn6
