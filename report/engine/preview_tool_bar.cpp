#include "report/engine/preview_tool_bar.h"

#include <QAction>
#include <QCoreApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace gregn6 {

namespace {

// Qt names the tool bar's actions only by their text, in the language it speaks.
QAction* preview_action(QPrintPreviewDialog& preview, const char* english_text)
{
    const QString text = QCoreApplication::translate("QPrintPreviewDialog", english_text);
    for (QAction* action : preview.findChildren<QAction*>())
        if (action->text() == text)
            return action;
    return nullptr;
}

}  // namespace

void show_true_preview_tool_bar(QPrintPreviewDialog& preview)
{
    // Every painting puts the template's paper back on the printer.
    const bool upright = preview.printer()->pageLayout().orientation() == QPageLayout::Portrait;
    QAction* portrait = preview_action(preview, "Portrait");
    QAction* landscape = preview_action(preview, "Landscape");
    for (QAction* orientation : {portrait, landscape}) {
        if (!orientation)
            continue;
        orientation->setEnabled(false);
        orientation->setChecked((orientation == portrait) == upright);
    }
    if (QAction* page_setup = preview_action(preview, "Page setup")) {
        const QPrinter& printer = *preview.printer();
        const bool offered = printer.outputFormat() == QPrinter::NativeFormat && printer.isValid();
        page_setup->setVisible(offered);
        page_setup->setEnabled(offered);
    }
}

}  // namespace gregn6
