#pragma once
// Every text a user can read or pick in a window: titles, tips, actions and their menus, buttons,
// labels, group titles, combo entries, spin boxes, tabs, header titles, the edit boxes' contents
// and the context menus those boxes open. Each text is kept as the user reads it, with where it
// stands, for tests that look for words a Chinese window should not show.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace desk::test {

struct ReadableText {
    QString where;
    QString text;
};
using ReadableTexts = QList<ReadableText>;

inline QString where_it_stands(const QObject* object)
{
    return QString::fromLatin1(object->metaObject()->className()) + QLatin1Char(' ') + object->objectName();
}

inline QString described(const ReadableText& text) { return text.where + QStringLiteral(": ") + text.text; }

// A text as the user reads it: rich text as its plain text, no mnemonic marks, no blank margins.
inline QString as_read(const QString& text)
{
    QString shown = text;
    if (Qt::mightBeRichText(text)) {
        QTextDocument document;
        document.setHtml(text);
        shown = document.toPlainText();
    }
    return shown.remove(QLatin1Char('&')).trimmed();
}

// An item's or action's text without the shortcut shown after the tab.
inline QString without_shortcut(const QString& text) { return text.section(QLatin1Char('\t'), 0, 0); }

inline void add_readable(ReadableTexts& texts, const QObject* where, const QString& text)
{
    if (const QString shown = as_read(text); !shown.isEmpty())
        texts << ReadableText{where_it_stands(where), shown};
}

// Texts a test drops as not the window's own (a page of the service, a hidden template); they
// are compared as the user reads them.
inline void drop_text(ReadableTexts& texts, const QString& text)
{
    const QString shown = as_read(text);
    texts.removeIf([&](const ReadableText& t) { return t.text == shown; });
}

inline void add_actions(ReadableTexts& texts, const QList<QAction*>& actions)
{
    for (QAction* action : actions) {
        add_readable(texts, action, without_shortcut(action->text()));
        add_readable(texts, action, without_shortcut(action->toolTip()));
        add_readable(texts, action, action->statusTip());
        add_readable(texts, action, action->whatsThis());
        if (QMenu* menu = action->menu())
            add_actions(texts, menu->actions());
    }
}

// The popup a widget opens for a context-menu request, read and closed again, whether it waits
// for a choice or not.
inline ReadableTexts context_menu_texts(QWidget* widget)
{
    ReadableTexts texts;
    bool opened = false;
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            opened = true;
            add_actions(texts, menu->actions());
            menu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), widget->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(widget, &event);
    QCoreApplication::processEvents();
    EXPECT_TRUE(opened) << "no context menu from " << widget->metaObject()->className();
    return texts;
}

inline void add_header_titles(ReadableTexts& texts, const QAbstractItemView* view)
{
    const QAbstractItemModel* model = view->model();
    if (!model)
        return;
    for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        const int n = o == Qt::Horizontal ? model->columnCount() : model->rowCount();
        for (int i = 0; i < n; ++i)
            add_readable(texts, view, model->headerData(i, o).toString());
    }
}

inline void add_spin_texts(ReadableTexts& texts, const QAbstractSpinBox* spin)
{
    add_readable(texts, spin, spin->text());
    add_readable(texts, spin, spin->specialValueText());
    if (auto* whole = qobject_cast<const QSpinBox*>(spin)) {
        add_readable(texts, spin, whole->prefix());
        add_readable(texts, spin, whole->suffix());
    }
    if (auto* decimal = qobject_cast<const QDoubleSpinBox*>(spin)) {
        add_readable(texts, spin, decimal->prefix());
        add_readable(texts, spin, decimal->suffix());
    }
}

// The texts of one control, its own context menu included when the user can open it.
inline void add_control_texts(ReadableTexts& texts, QWidget* w)
{
    add_readable(texts, w, w->toolTip());
    add_readable(texts, w, w->statusTip());
    add_readable(texts, w, w->whatsThis());
    add_actions(texts, w->actions());
    if (auto* label = qobject_cast<QLabel*>(w))
        add_readable(texts, w, label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        add_readable(texts, w, without_shortcut(button->text()));
    if (auto* group = qobject_cast<QGroupBox*>(w))
        add_readable(texts, w, group->title());
    if (auto* combo = qobject_cast<QComboBox*>(w))
        for (int i = 0; i < combo->count(); ++i)
            add_readable(texts, w, combo->itemText(i));
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
        add_spin_texts(texts, spin);
    if (auto* tabs = qobject_cast<QTabWidget*>(w))
        for (int i = 0; i < tabs->count(); ++i)
            add_readable(texts, w, tabs->tabText(i));
    if (auto* view = qobject_cast<QAbstractItemView*>(w))
        add_header_titles(texts, view);

    // A box the user cannot reach (a hidden or disabled one), or one made to open none, opens no menu.
    const bool opens_menu = w->isVisible() && w->isEnabled() && w->contextMenuPolicy() != Qt::NoContextMenu &&
                            w->contextMenuPolicy() != Qt::PreventContextMenu;
    if (auto* edit = qobject_cast<QLineEdit*>(w); edit && edit->isVisible()) {
        add_readable(texts, w, edit->text());
        add_readable(texts, w, edit->placeholderText());
        if (opens_menu)
            texts << context_menu_texts(edit);
    }
    if (auto* edit = qobject_cast<QPlainTextEdit*>(w); edit && edit->isVisible()) {
        add_readable(texts, w, edit->toPlainText());
        add_readable(texts, w, edit->placeholderText());
        if (opens_menu)
            texts << context_menu_texts(edit->viewport());
    }
    if (auto* date = qobject_cast<QDateEdit*>(w); date && opens_menu)
        texts << context_menu_texts(date);
}

// Hidden controls count too: a window shows and hides controls as it works, and a stack's hidden
// pages are tabs the user can pick.
inline ReadableTexts readable_texts(QWidget* window)
{
    ReadableTexts texts;
    add_readable(texts, window, window->windowTitle());
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets)
        add_control_texts(texts, w);
    return texts;
}

}  // namespace desk::test
