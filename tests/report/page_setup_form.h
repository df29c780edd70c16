#pragma once
// Qt's page setup form, as the user sees it in the page setup dialog and on the page tab of the
// printer's properties: what it shows, and a user's other choice in it.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QPageLayout>
#include <QPageSize>
#include <QRadioButton>
#include <ostream>

namespace desk::test {

// The form in the dialog itself, not in a dialog it opened.
inline QWidget* page_setup_form(QWidget* dialog)
{
    for (QWidget* w : dialog->findChildren<QWidget*>())
        if (w->inherits("QPageSetupWidget") && w->window() == dialog)
            return w;
    return nullptr;
}

// The open dialog (page setup, or the printer's properties) that holds a page setup form.
inline QDialog* visible_page_setup_dialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible() && page_setup_form(dialog))
            return dialog;
    return nullptr;
}

struct FormPaper {
    QString size;  // the paper list's entry
    bool custom_size = false;
    QString unit;  // the unit shown after each length
    double width = 0, height = 0, left = 0, top = 0, right = 0, bottom = 0;
    bool portrait = false;

    bool operator==(const FormPaper&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const FormPaper& p)
{
    return out << p.size.toStdString() << (p.custom_size ? " (custom) " : " ") << p.width << " x " << p.height
               << p.unit.toStdString() << ", margins " << p.left << " " << p.top << " " << p.right << " "
               << p.bottom << (p.portrait ? ", portrait" : ", landscape");
}

inline double spin_value(QWidget* form, const char* name)
{
    auto* spin = form->findChild<QDoubleSpinBox*>(QLatin1String(name));
    return spin ? spin->value() : -1;
}

inline FormPaper read_form_paper(QWidget* dialog)
{
    FormPaper paper;
    QWidget* form = page_setup_form(dialog);
    auto* sizes = form ? form->findChild<QComboBox*>(QStringLiteral("pageSizeCombo")) : nullptr;
    auto* portrait = form ? form->findChild<QRadioButton*>(QStringLiteral("portrait")) : nullptr;
    auto* width = form ? form->findChild<QDoubleSpinBox*>(QStringLiteral("pageWidth")) : nullptr;
    if (!sizes || !portrait || !width)
        return paper;
    paper.size = sizes->currentText();
    paper.custom_size = sizes->currentIndex() >= 0 && !sizes->currentData().isValid();
    paper.unit = width->suffix();
    paper.width = width->value();
    paper.height = spin_value(form, "pageHeight");
    paper.left = spin_value(form, "leftMargin");
    paper.top = spin_value(form, "topMargin");
    paper.right = spin_value(form, "rightMargin");
    paper.bottom = spin_value(form, "bottomMargin");
    paper.portrait = portrait->isChecked();
    return paper;
}

// A user's other choice: A4 across, with wide margins.
inline void choose_a4_landscape(QWidget* dialog)
{
    QWidget* form = page_setup_form(dialog);
    if (!form)
        return;
    if (auto* sizes = form->findChild<QComboBox*>(QStringLiteral("pageSizeCombo")))
        sizes->setCurrentIndex(sizes->findData(QVariant::fromValue(QPageSize(QPageSize::A4))));
    if (auto* landscape = form->findChild<QRadioButton*>(QStringLiteral("landscape")))
        landscape->click();
    for (const char* margin : {"leftMargin", "topMargin", "rightMargin", "bottomMargin"})
        if (auto* spin = form->findChild<QDoubleSpinBox*>(QLatin1String(margin)))
            spin->setValue(25);
}

}  // namespace desk::test
