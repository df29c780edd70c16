#pragma once
// The texts a user can read in a window, and those of them with English words in them: what a
// Chinese window should not show.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextDocument>
#include <QWidget>

namespace desk::test {

// Hidden widgets count only as pages of a stack (a tab the user can pick); Qt's forms keep
// some controls hidden for good.
inline bool reachable(const QWidget* widget, const QWidget* window)
{
    for (const QWidget* w = widget; w && w != window; w = w->parentWidget())
        if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget()))
            return false;
    return true;
}

inline QString plain(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// Every text of the window that a user can read or pick, each with where it stands.
inline QStringList readable_texts(QWidget* window)
{
    QStringList texts;
    auto add = [&texts](const QObject* where, const QString& text) {
        const QString shown = plain(text).remove(QLatin1Char('&')).trimmed();
        if (!shown.isEmpty())
            texts << QStringLiteral("%1 %2: %3").arg(QString::fromLatin1(where->metaObject()->className()),
                                                       where->objectName(), shown);
    };
    add(window, window->windowTitle());
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (!reachable(w, window))
            continue;
        add(w, w->toolTip());
        for (QAction* action : w->actions()) {
            add(action, action->text());
            add(action, action->toolTip());
        }
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            add(w, button->text());
        if (auto* label = qobject_cast<QLabel*>(w))
            add(w, label->text());
        if (auto* group = qobject_cast<QGroupBox*>(w))
            add(w, group->title());
        if (auto* line = qobject_cast<QLineEdit*>(w))
            add(w, line->placeholderText());
        if (auto* spin = qobject_cast<QDoubleSpinBox*>(w)) {
            add(w, spin->prefix());
            add(w, spin->suffix());
        }
        if (auto* spin = qobject_cast<QSpinBox*>(w)) {
            add(w, spin->prefix());
            add(w, spin->suffix());
        }
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
            add(w, spin->specialValueText());
        if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i)
                add(w, combo->itemText(i));
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                add(w, tabs->tabText(i));
        if (auto* header = qobject_cast<QHeaderView*>(w); header && header->model())
            for (int i = 0; i < header->count(); ++i)
                add(w, header->model()->headerData(i, header->orientation()).toString());
    }
    return texts;
}

// The texts among them with an English word. Not words: a name in capitals (PDF, JIS B5, the
// paper A4), a unit's symbol (mm, in, pt) and the original name that Qt's Chinese catalogue
// gives in brackets after the Chinese one (美国信纸 (Letter)).
inline QStringList texts_with_english_words(const QStringList& texts)
{
    static const QRegularExpression original_name(QStringLiteral("(?<=[\\x{4E00}-\\x{9FFF}]) ?\\([^()]*\\)"));
    static const QRegularExpression word(QStringLiteral("[A-Za-z]+"));
    static const QStringList unit_symbols{QStringLiteral("mm"), QStringLiteral("in"), QStringLiteral("pt")};
    QStringList found;
    for (const QString& text : texts) {
        const QString shown = text.section(QStringLiteral(": "), 1).remove(original_name);
        for (auto it = word.globalMatch(shown); it.hasNext();) {
            const QString w = it.next().captured();
            if (w.size() > 1 && w != w.toUpper() && !unit_symbols.contains(w)) {
                found << text;
                break;
            }
        }
    }
    return found;
}

}  // namespace desk::test
