#pragma once
// Fonts and text measurement for the layout. The layout works in centimetres on paper and
// measures on a fixed 1200 dpi device with unhinted fonts, so its result is the same for the
// PDF, the printer and the preview, whatever their resolution.
#include "report/engine/template_model.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>

namespace gregn6 {

constexpr double kCentimetresPerInch = 2.54;

inline double cm_to_px(double cm, double dpi) { return cm * dpi / kCentimetresPerInch; }

// The Windows names of the Song face map to the Ming serif that Debian ships, so the print
// keeps its look instead of falling back to a sans face. Installed once per process.
void install_font_substitutions();

QFont make_font(const FontSpec& spec);

class TextMeasure {
public:
    TextMeasure();
    double line_height(const QFont& font) const;  // cm from one line to the next
    double width(const QFont& font, const QString& text) const;  // cm
    double em(const QFont& font) const;  // cm: the side of one character cell of vertical text
    // The lines of a text wrapped into the width (cm): at word boundaries, inside a word only
    // where it is wider than the whole width. Explicit line breaks are kept.
    QStringList wrap(const QFont& font, const QString& text, double width) const;
    // The font made just small enough for one line of the text to fit the width, but never
    // below `smallest` points.
    QFont fitted(const QFont& font, const QString& text, double width, double smallest) const;

private:
    double px_to_cm(double px) const { return px * kCentimetresPerInch / kDpi; }
    double cm_to_px(double cm) const { return gregn6::cm_to_px(cm, kDpi); }

    static constexpr double kDpi = 1200;
    QImage device_;
};

}  // namespace gregn6
