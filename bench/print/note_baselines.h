#pragma once
// The same delivery-note page drawn without our engine, as the baselines of the print
// benchmark: by hand with QPainter, and as HTML printed by QTextDocument.
#include <QString>
#include <vector>

namespace desk::bench {

struct NoteContent {
    QString firm, firm_address, customer, address, date, order_number, preparer;
    std::vector<std::vector<QString>> rows;  // eight cells each, in print order
};

NoteContent sample_note();

// Both write a page of 21 x 14 cm to the PDF file, in the engine's font (AR PL UMing CN, which
// "宋体" stands for). The HTML print gives the number of pages it took: the note fits one.
void paint_note_by_hand(const NoteContent& note, const QString& pdf_path);
int print_note_as_html(const NoteContent& note, const QString& pdf_path);

}  // namespace desk::bench
