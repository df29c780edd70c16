#pragma once
// The widget side of a list baseline: texts already in Unicode put into a hidden list in one
// batch. Each fill makes its strings anew, as any fill from a fetch must; only the decoding
// from GBK is left out.
#include <QStringList>
#include <QTreeWidget>
#include <vector>

namespace desk::bench {

inline void raw_fill(QTreeWidget& list, const std::vector<QStringList>& rows)
{
    list.clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    for (const auto& texts : rows) {
        QStringList fresh;
        fresh.reserve(texts.size());
        for (const QString& text : texts)
            fresh.append(QString(text.constData(), text.size()));
        items.append(new QTreeWidgetItem(fresh));
    }
    list.addTopLevelItems(items);
}

}  // namespace desk::bench
