#pragma once
// The widget side of a list baseline: texts already in Unicode put into a hidden list in one
// batch. Each fill makes its strings anew, as any fill from a fetch must; only the decoding
// from GBK is left out.
#include "bench/support/fresh_process.h"

#include <QStringList>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <memory>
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

// Times raw_fill into a fresh hidden list each iteration, the heap of the list before given
// back, as a freshly opened window's list starts.
inline void time_fresh_raw_fills(benchmark::State& state, const std::vector<QStringList>& rows, int columns)
{
    std::unique_ptr<QTreeWidget> list;
    for (auto _ : state) {
        state.PauseTiming();
        list.reset();
        give_back_freed_memory();
        list = std::make_unique<QTreeWidget>();
        list->setColumnCount(columns);
        list->setRootIsDecorated(false);
        list->hide();
        state.ResumeTiming();
        raw_fill(*list, rows);
        benchmark::DoNotOptimize(list->topLevelItemCount());
    }
}

}  // namespace desk::bench
