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
    QApplication::setFont(ui_font());
}

}  // namespace desk
