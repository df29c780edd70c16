#pragma once
// Qt's page setup form (the page setup dialog, the page tab of the printer's properties) starts
// at the printer's first paper, A4, whenever the printer holds a custom size: it would tell the
// user of a paper that never prints. These put the template's paper into that form.
#include <QObject>
#include <QPageLayout>
#include <functional>

class QWidget;

namespace gregn6 {

// Sets one page setup form to the paper (size, orientation, margins) through its own controls,
// as a user would. False, and the form as Qt left it, when the form lacks a control it needs
// or offers no paper of a custom size.
bool show_paper_in_page_setup(QWidget* form, const QPageLayout& paper);

// While it lives, every dialog that opens from `owner` (or from a dialog of it) and holds a
// page setup form shows the paper that `paper` gives at that moment.
class PaperInPrintDialogs : public QObject {
public:
    PaperInPrintDialogs(QWidget* owner, std::function<QPageLayout()> paper);
    ~PaperInPrintDialogs() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool opened_from_owner(const QWidget* dialog) const;

    QWidget* owner_;
    std::function<QPageLayout()> paper_;
};

}  // namespace gregn6
