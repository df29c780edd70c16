// Printing from the engine's real preview to a CUPS printer, the machine's default one, as a
// user with a printer does: Qt's print dialog puts the printer's own default paper on the
// printer, and the document the printer is sent must still be the template's page.
#include "pdf_text.h"
#include "sample_note_print.h"
#include "test_print_queue.h"

#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <gtest/gtest.h>

namespace desk::test {
namespace {

TEST(PrintQueue, TheDocumentSentToACupsPrinterIsTheTemplatesPage)
{
    TestPrintQueue queue;
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    ASSERT_EQ(printer.printerName(), TestPrintQueue::name()) << "Qt does not see the test's CUPS printer";
    // Otherwise the dialog's paper would be the right one by chance.
    ASSERT_FALSE(printer.defaultPageSize().isEquivalentTo(QPageSize(QSizeF(210, 140), QPageSize::Millimeter)));

    QString dialog_printer;
    EXPECT_TRUE(print_sample_note(QString(), [&](QPrintDialog* dialog) { dialog_printer = dialog->printer()->printerName(); }));
    EXPECT_EQ(dialog_printer, TestPrintQueue::name());

    const QString printed = queue.wait_for_job();
    ASSERT_FALSE(printed.isEmpty()) << "the printer received no job";
    expect_sample_note_page(read_pdf_text(printed));
}

}  // namespace
}  // namespace desk::test
