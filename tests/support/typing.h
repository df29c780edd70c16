#pragma once
// Typing as a keyboard does: one key event per character, carrying the character's text
// (both halves of a character of another plane in one event). QTest::keyClicks takes Latin-1
// only.
#include <QString>
#include <QTest>

namespace desk::test {

inline void type_characters(QWidget* widget, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
        i += length - 1;
    }
}

}  // namespace desk::test
