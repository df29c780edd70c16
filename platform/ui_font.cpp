#include "platform/ui_font.h"

#include <QApplication>

namespace desk {

QFont ui_font()
{
    // A Ming (Song) typeface of the set-up's fonts-arphic-uming, with the widths of the
    // original's; pixels rather than points, so that the screen's dpi cannot widen it.
    QFont font(QStringLiteral("AR PL UMing CN"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(12);
    return font;
}

void install_ui_font()
{
    // Every widget takes the font in pixels. The application's default, which Qt's own drawing
    // scales by its point size (the sample page of its page setup form), is the same face in
    // points, as large at 96 dpi: a font in pixels has no point size to scale.
    const QFont forms = ui_font();
    QFont in_points = forms;
    in_points.setPointSizeF(forms.pixelSize() * 72.0 / 96.0);
    QApplication::setFont(in_points);
    QApplication::setFont(forms, "QWidget");
}

}  // namespace desk
