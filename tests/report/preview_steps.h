#pragma once
// A user's steps in the engine's print preview and the dialogs it opens, for ProgramDriver.
#include "page_setup_form.h"
#include "print_from_preview.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

namespace desk::test {

inline bool preview_alone() { return visible_print_preview() && !visible_page_setup_dialog() && !visible_print_dialog(); }

inline bool print_dialog_alone() { return visible_print_dialog() && !visible_page_setup_dialog(); }

// The button the preview's tool bar shows for one of its actions; null when there is none.
inline QToolButton* preview_button(QPrintPreviewDialog* preview, const char* english_text)
{
    QAction* action = preview_action(preview, english_text);
    for (QToolBar* bar : preview->findChildren<QToolBar*>())
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action)))
            return button;
    return nullptr;
}

inline void open_page_setup()
{
    if (QAction* page_setup = preview_action(visible_print_preview(), "Page setup"))
        page_setup->trigger();
}

// In the print dialog, as the user does: the printer list's last entry, printing to a PDF
// file, and the file's name typed.
inline void choose_print_to_file(QPrintDialog* dialog, const QString& pdf_path)
{
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    auto* file_name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!printers || !file_name)
        return;
    printers->setCurrentIndex(printers->count() - 1);
    file_name->setText(pdf_path);
}

inline void open_printer_properties()
{
    if (auto* properties = visible_print_dialog()->findChild<QPushButton*>(QStringLiteral("properties")))
        properties->click();
}

}  // namespace desk::test
