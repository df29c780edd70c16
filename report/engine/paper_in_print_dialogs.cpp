#include "report/engine/paper_in_print_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QRadioButton>

namespace gregn6 {

namespace {

// Qt's form names its controls; its paper list holds one entry without a paper size: the
// custom size, whose width and height the user types.
int custom_size_entry(const QComboBox& sizes)
{
    for (int i = 0; i < sizes.count(); ++i)
        if (!sizes.itemData(i).isValid())
            return i;
    return -1;
}

}  // namespace

bool show_paper_in_page_setup(QWidget* form, const QPageLayout& paper)
{
    auto* sizes = form->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
    auto* units = form->findChild<QComboBox*>(QStringLiteral("unitCombo"));
    auto* portrait = form->findChild<QRadioButton*>(QStringLiteral("portrait"));
    auto* landscape = form->findChild<QRadioButton*>(QStringLiteral("landscape"));
    auto spin = [form](const char* name) { return form->findChild<QDoubleSpinBox*>(QLatin1String(name)); };
    QDoubleSpinBox* width = spin("pageWidth");
    QDoubleSpinBox* height = spin("pageHeight");
    QDoubleSpinBox* left = spin("leftMargin");
    QDoubleSpinBox* top = spin("topMargin");
    QDoubleSpinBox* right = spin("rightMargin");
    QDoubleSpinBox* bottom = spin("bottomMargin");
    if (!sizes || !units || !portrait || !landscape || !width || !height || !left || !top || !right || !bottom)
        return false;
    const int custom = custom_size_entry(*sizes);
    if (custom < 0)
        return false;

    // The orientation first: the form reads a custom width and height in its light.
    QRadioButton* orientation = paper.orientation() == QPageLayout::Portrait ? portrait : landscape;
    if (!orientation->isChecked())
        orientation->click();
    sizes->setCurrentIndex(custom);
    // The form's unit stays the user's; the values are converted into it.
    const auto unit = qvariant_cast<QPageLayout::Unit>(units->currentData());
    const QSizeF size = paper.fullRect(unit).size();
    width->setValue(size.width());
    height->setValue(size.height());
    const QMarginsF margins = paper.margins(unit);
    left->setValue(margins.left());
    top->setValue(margins.top());
    right->setValue(margins.right());
    bottom->setValue(margins.bottom());
    return true;
}

PaperInPrintDialogs::PaperInPrintDialogs(QWidget* owner, std::function<QPageLayout()> paper)
    : QObject(owner), owner_(owner), paper_(std::move(paper))
{
    qApp->installEventFilter(this);
}

PaperInPrintDialogs::~PaperInPrintDialogs()
{
    qApp->removeEventFilter(this);
}

bool PaperInPrintDialogs::opened_from_owner(const QWidget* dialog) const
{
    for (const QWidget* up = dialog->parentWidget(); up; up = up->parentWidget())
        if (up == owner_)
            return true;
    return false;
}

bool PaperInPrintDialogs::eventFilter(QObject* watched, QEvent* event)
{
    // Each time such a dialog opens, before it is drawn: the printer's properties dialog lives
    // on after a cancel, which puts Qt's own choice back into its form.
    if (event->type() != QEvent::Show)
        return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !opened_from_owner(dialog))
        return false;
    const QList<QWidget*> forms = dialog->findChildren<QWidget*>();
    for (QWidget* form : forms)
        if (form->inherits("QPageSetupWidget") && form->window() == dialog)
            show_paper_in_page_setup(form, paper_());
    return false;
}

}  // namespace gregn6
