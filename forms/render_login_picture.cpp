// Build step: renders the login picture from its drawing, once, in the size the login window
// shows it, so that no start of the program has to render the drawing.
//   render_login_picture <drawing.svg> <picture.png> <width> <height>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fputs("usage: render_login_picture <drawing.svg> <picture.png> <width> <height>\n", stderr);
        return 2;
    }
    QGuiApplication app(argc, argv);  // the drawing's texts need the font database
    QSvgRenderer drawing(QString::fromLocal8Bit(argv[1]));
    const int width = std::atoi(argv[3]);
    const int height = std::atoi(argv[4]);
    if (!drawing.isValid() || width <= 0 || height <= 0) {
        std::fprintf(stderr, "render_login_picture: cannot render %s\n", argv[1]);
        return 1;
    }
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    drawing.render(&painter);
    painter.end();
    if (!picture.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "render_login_picture: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
