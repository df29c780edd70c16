/*
 * Turns a rendered PDF into data that tests can query, using poppler's command-line tools.
 * read_pdf_text runs pdftotext in bounding-box mode and walks its XML output, collecting one size
 * per page element and one PdfWord per word element. text_in and find then select words by page
 * and place or by exact text. run_tool serves both pdftotext and pdffonts. A tool that cannot
 * start, runs past 30 seconds or exits non-zero gives empty output, so read_pdf_text then yields
 * no pages and pdf_font_lines yields an empty list.
 */
#include "pdf_text.h"

#include <QProcess>
#include <QXmlStreamReader>
#include <algorithm>

namespace desk::test {

namespace {

// Only standard output is kept; standard error is dropped.
QByteArray run_tool(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    // A timeout or failed start makes waitForFinished false; either that or a non-zero exit gives
    // an empty array.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

double attribute(const QXmlStreamReader& xml, const char* name)
{
    // A missing or non-numeric attribute reads as 0.
    return xml.attributes().value(QLatin1String(name)).toDouble();
}

}  // namespace

PdfText read_pdf_text(const QString& pdf_path)
{
    PdfText result;
    // "-" makes pdftotext write to standard output, which run_tool captures.
    QXmlStreamReader xml(run_tool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf_path, QStringLiteral("-")}));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            result.pages.emplace_back(attribute(xml, "width"), attribute(xml, "height"));
        } else if (xml.name() == QLatin1String("word")) {
            const QRectF box(QPointF(attribute(xml, "xMin"), attribute(xml, "yMin")),
                             QPointF(attribute(xml, "xMax"), attribute(xml, "yMax")));
            // A word belongs to the last page element read, so words before any page would get
            // page -1; readElementText consumes the word's text up to its end element.
            result.words.push_back({int(result.pages.size()) - 1, box, xml.readElementText()});
        }
    }
    return result;
}

QString PdfText::text_in(int page, const QRectF& region, const QString& between) const
{
    std::vector<const PdfWord*> inside;
    // A word counts as inside when its box centre is, so a word that straddles the region's edge
    // falls on the side of its middle.
    for (const PdfWord& word : words)
        if (word.page == page && region.contains(word.box.center()))
            inside.push_back(&word);
    // Words on one line share a middle within a few points.
    std::sort(inside.begin(), inside.end(),
              [](const PdfWord* a, const PdfWord* b) { return a->box.center().y() < b->box.center().y(); });
    // Each line starts at the first remaining word and takes the words whose centre lies at most 3
    // points below it. E.g. centres 100, 101.5, 104 and 110 make lines {100, 101.5}, {104} and
    // {110}, each then ordered by left edge.
    for (auto line = inside.begin(); line != inside.end();) {
        auto end = std::find_if(line, inside.end(), [&](const PdfWord* w) {
            return w->box.center().y() - (*line)->box.center().y() > 3;
        });
        std::sort(line, end, [](const PdfWord* a, const PdfWord* b) { return a->box.left() < b->box.left(); });
        line = end;
    }
    QStringList texts;
    for (const PdfWord* word : inside)
        texts << word->text;
    return texts.join(between);
}

// Returns copies of the words, matched exactly, with no trimming.
std::vector<PdfWord> PdfText::find(int page, const QString& text) const
{
    std::vector<PdfWord> found;
    for (const PdfWord& word : words)
        if (word.page == page && word.text == text)
            found.push_back(word);
    return found;
}

QStringList pdf_font_lines(const QString& pdf_path)
{
    QStringList lines = QString::fromUtf8(run_tool(QStringLiteral("pdffonts"), {pdf_path}))
                            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Drops the two heading lines of pdffonts; empty output gives an empty list.
    return lines.mid(2);
}

}  // namespace desk::test
