#pragma once
// Which of a dialog's readable texts show an English word: what a Chinese window should not show.
#include "tests/support/readable_texts.h"

#include <QRegularExpression>

namespace desk::test {

// The texts with an English word, each with where it stands. Not words: a name in capitals (PDF,
// JIS B5, the paper A4), a unit's symbol (mm, in, pt) and the original name that Qt's Chinese
// catalogue gives in brackets after the Chinese one (美国信纸 (Letter)).
inline QStringList texts_with_english_words(const ReadableTexts& texts)
{
    static const QRegularExpression original_name(QStringLiteral("(?<=[\\x{4E00}-\\x{9FFF}]) ?\\([^()]*\\)"));
    static const QRegularExpression word(QStringLiteral("[A-Za-z]+"));
    static const QStringList unit_symbols{QStringLiteral("mm"), QStringLiteral("in"), QStringLiteral("pt")};
    QStringList found;
    for (const ReadableText& text : texts) {
        const QString shown = QString(text.text).remove(original_name);
        for (auto it = word.globalMatch(shown); it.hasNext();) {
            const QString w = it.next().captured();
            if (w.size() > 1 && w != w.toUpper() && !unit_symbols.contains(w)) {
                found << described(text);
                break;
            }
        }
    }
    return found;
}

}  // namespace desk::test
