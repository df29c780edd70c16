#pragma once
// Reads a rendered PDF back with poppler's tools: page sizes, words with their boxes, fonts.
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

namespace desk::test {

struct PdfWord {
    int page = 0;  // from 0
    QRectF box;    // points, from the page's top left corner
    QString text;
};

struct PdfText {
    std::vector<QSizeF> pages;  // points
    std::vector<PdfWord> words;

    // The words whose centres lie in the region of the page, line by line, left to right,
    // joined by `between` (nothing unless given: a line of CJK text has no spaces).
    QString text_in(int page, const QRectF& region, const QString& between = {}) const;
    // The words of the page that are exactly this text.
    std::vector<PdfWord> find(int page, const QString& text) const;
};

PdfText read_pdf_text(const QString& pdf_path);

// The output of pdffonts for the file: one line per font after the two heading lines.
QStringList pdf_font_lines(const QString& pdf_path);

// Template lengths are centimetres; poppler speaks points.
constexpr double cm_to_pt(double cm) { return cm / 2.54 * 72.0; }
inline QRectF cm_rect(double left, double top, double width, double height)
{
    return QRectF(cm_to_pt(left), cm_to_pt(top), cm_to_pt(width), cm_to_pt(height));
}

}  // namespace desk::test
