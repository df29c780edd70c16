// Listing 5000 delivery-note lines into a hidden list, against the raw client fetch of the
// same statement, read row by row as the list handlers read it, plus a raw batched fill of the
// same strings into a list widget that holds one item per line, as the list did before it kept
// its lines in a model. Each repetition fills a fresh list, the heap of the one before given
// back, as a freshly opened window's list is.
#include "bench/support/database_bench_start.h"
#include "bench/support/fresh_process.h"
#include "bench/support/ratio_reporter.h"
#include "bench/support/raw_client.h"
#include "bench/support/raw_fill.h"
#include "db/column_lists.h"
#include "db/connection.h"
#include "db/list_filling.h"
#include "db/statement.h"
#include "platform/gbk.h"
#include "platform/list_view.h"
#include "tests/support/test_database.h"

#include <QApplication>
#include <QTableView>
#include <QTreeWidget>
#include <memory>

namespace {

desk::test::TestDatabase* database = nullptr;
const std::string statement = desk::gbk("select * from 打印送货单 order by id desc limit 5000");

void seed_notes(const desk::test::TestDatabase& db, int count)
{
    std::string sql = "INSERT INTO 打印送货单 (送货单号, 送货日期, 客户名称, 客户地址, 单位, 客户代号, 销售单号, "
                      "客户单号, 存货编号, 名称, 数量, 备注, 制表人) VALUES ";
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        sql += (i ? "," : "") + std::string("('") + std::to_string(1800001 + i / 8) +
               "','2026年12月14日','深圳市某某电子有限公司','广东省深圳市宝安区西乡街道" + n + "号','PCS','C" +
               std::to_string(i % 97) + "','XS" + n + "','KH" + n + "','WL" + n + "','贴片电阻 0603 10K','" +
               std::to_string(i % 500) + "','备注" + n + "','张三')";
    }
    db.execute(sql);
}

// A list inside a shown window of its own, as a form's list is, so that showing the list again
// is what it is in a window, not the opening of one.
struct FreshList {
    QWidget window;
    QTableView* list = new QTableView(&window);

    FreshList()
    {
        list->setProperty("columnTitles", QStringList(15, QStringLiteral("t")));
        desk::install_list_model(list);
        window.show();
    }
};

void BM_ListAll_Ours(benchmark::State& state)
{
    std::unique_ptr<FreshList> fresh;
    for (auto _ : state) {
        state.PauseTiming();
        fresh.reset();
        desk::bench::give_back_freed_memory();
        fresh = std::make_unique<FreshList>();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        QTableView* list = fresh->list;
        desk::with_list_hidden(list, [&] {
            desk::clear_list(list);
            if (!desk::connect_database())
                return;
            desk::fill_list_from_statement(list, desk::note_list_columns(), statement);
            desk::close_database();
        });
        benchmark::DoNotOptimize(desk::list_line_count(list));
    }
}

// The client alone: connect, run, read every field of every row as it comes, close.
void BM_RawFetch(benchmark::State& state)
{
    desk::bench::time_cold_row_by_row_fetches(state, *database, statement);
}

// The widget alone: the same 5000 x 15 texts, already Unicode, added in one batch.
void BM_RawFill(benchmark::State& state)
{
    std::vector<QStringList> rows = desk::bench::raw_rows(*database, statement);
    for (QStringList& texts : rows)
        texts.prepend(QString());  // the line number's column, left empty
    desk::bench::time_fresh_raw_fills(state, rows, 15);
}

BENCHMARK(BM_ListAll_Ours)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7);
BENCHMARK(BM_RawFetch)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7);
BENCHMARK(BM_RawFill)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!desk::bench::start_database_benchmark(argc, argv, "list_all_bench"))
        return 1;
    desk::test::TestDatabase db;
    database = &db;
    db.sign_in();
    seed_notes(db, 6000);

    desk::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The fill into a widget of items does more than the list does (an object a line, a
    // string a cell): against the fetch alone first, as the program reads it.
    reporter.print_ratio("list all 5000 notes / raw fetch, row by row", "BM_ListAll_Ours", {"BM_RawFetch"}, 1.2);
    reporter.print_ratio("list all 5000 notes / (raw fetch + raw fill)", "BM_ListAll_Ours",
                         {"BM_RawFetch", "BM_RawFill"}, 1.25);
    return 0;
}
