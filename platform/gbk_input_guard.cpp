#include "platform/gbk_input_guard.h"

#include "platform/gbk_codec.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <algorithm>
#include <QChildEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolTip>
#include <QValidator>

namespace desk {

namespace {

// The length (1 or 2 units) of the character at text[i] when GBK cannot hold it, else 0. A
// text document's paragraph and line separators stand for line breaks and are kept.
template <class CharAt>
int refused_length(CharAt char_at, int size, int i)
{
    const QChar c = char_at(i);
    if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
        return 0;
    if (c.isHighSurrogate() && i + 1 < size && char_at(i + 1).isLowSurrogate())
        return 2;  // another plane: never GBK
    return gbk_can_hold(c.unicode()) ? 0 : 1;
}

// Said at the box, without a dialog: the character the user just typed, pasted or composed
// is gone, and why.
void tell_refused(QWidget* box)
{
    if (box && box->isVisible())
        QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), QStringLiteral("此字符无法保存，已略去"), box);
}

class GbkValidator : public QValidator {
public:
    using QValidator::QValidator;

    // Drops what GBK cannot hold, keeping the cursor after the same character.
    State validate(QString& input, int& cursor) const override
    {
        const auto char_at = [&input](int i) { return input.at(i); };
        bool refused = false;
        for (int i = 0; i < input.size();) {
            const int length = refused_length(char_at, static_cast<int>(input.size()), i);
            if (length == 0) {
                ++i;
                continue;
            }
            input.remove(i, length);
            refused = true;
            if (cursor > i)
                cursor = std::max(i, cursor - length);
        }
        if (refused)
            tell_refused(qobject_cast<QWidget*>(parent()));
        return Acceptable;
    }
};

void guard_line_edit(QLineEdit* edit)
{
    // A date box's edit part checks its own input.
    if (edit->validator() || qobject_cast<QAbstractSpinBox*>(edit->parentWidget()))
        return;
    edit->setValidator(new GbkValidator(edit));
}

// Whatever arrives in the document (typed, pasted, dropped, composed) is looked at where it
// arrived, and what GBK cannot hold is taken out again at once.
void guard_document(QWidget* box, QTextDocument* document)
{
    QObject::connect(document, &QTextDocument::contentsChange, box, [box, document](int from, int, int added) {
        const auto char_at = [document](int i) { return document->characterAt(i); };
        const int end = std::min(from + added, document->characterCount());
        bool refused = false;
        for (int i = end - 1; i >= from; --i) {
            const int start = i > from && document->characterAt(i).isLowSurrogate() ? i - 1 : i;
            const int length = refused_length(char_at, end, start);
            if (length == 0)
                continue;
            QTextCursor cursor(document);
            cursor.setPosition(start);
            cursor.setPosition(start + length, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            i = start;
            refused = true;
        }
        if (refused)
            tell_refused(box);
    });
}

// A grid opens a new editor for each cell it edits, as a child of its viewport.
class CellEditorGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildPolished)
            if (auto* edit = qobject_cast<QLineEdit*>(static_cast<QChildEvent*>(event)->child()))
                guard_line_edit(edit);
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void refuse_non_gbk_input(QWidget* window)
{
    for (QLineEdit* edit : window->findChildren<QLineEdit*>())
        guard_line_edit(edit);
    // A read-only view (the login window's page) shows what it is given.
    for (QPlainTextEdit* edit : window->findChildren<QPlainTextEdit*>())
        if (!edit->isReadOnly())
            guard_document(edit, edit->document());
    for (QTextEdit* edit : window->findChildren<QTextEdit*>())
        if (!edit->isReadOnly())
            guard_document(edit, edit->document());
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>())
        view->viewport()->installEventFilter(new CellEditorGuard(view));
}

}  // namespace desk
