// Searches that match every row of a large table, through the real windows and their handlers,
// against the client used raw on the statement the handler sends:
//  - the note search (查询自定义送货单) and the customer search (设置客户资料), each against the
//    raw fetch of the same statement, stored whole (mysql_store_result) and read row by row
//    (mysql_use_result), every field of every row walked;
//  - the window's first paint after the search (layout of the list and its visible lines);
//  - the memory the search leaves held once painted, against the raw stored result's own.
// The test command's run matches 100,000 rows; DESK_SEARCH_BENCH_ROWS=1000000 runs the full size
// (give the server a buffer pool that holds both tables). Figures: README.md beside this file.
#include "bench/support/database_bench_start.h"
#include "bench/support/ratio_reporter.h"
#include "bench/support/raw_client.h"
#include "db/like_pattern.h"
#include "masterdata/customer_handlers.h"
#include "masterdata/customer_window.h"
#include "notes/note_search_handlers.h"
#include "notes/note_search_window.h"
#include "platform/controls.h"
#include "platform/gbk.h"
#include "platform/list_view.h"
#include "platform/messages.h"
#include "platform/windows.h"
#include "tests/support/test_database.h"

#include <QApplication>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <map>
#include <vector>

namespace {

desk::test::TestDatabase* database = nullptr;

struct Search {
    const char* label;
    const char* window;
    void (*handler)();
    std::string statement;  // the statement the handler sends
};

Search note_search{"note search", "NoteSearchWindow", desk::note_search_query_clicked, {}};
Search customer_search{"customer search", desk::customer_window, desk::customer_query_clicked, {}};

QTreeView* list_of(const Search& search)
{
    return desk::control_as<QTreeView>(search.window, "超级列表框");
}

// The window as the user sees it once the search has returned: pending layout done, painted.
void paint(const Search& search)
{
    QCoreApplication::processEvents();
    desk::find_window(search.window)->repaint();
}

void search_ours(benchmark::State& state, const Search* search)
{
    for (auto _ : state) {
        search->handler();
        benchmark::DoNotOptimize(desk::list_line_count(list_of(*search)));
    }
}

void search_raw_store(benchmark::State& state, const Search* search)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(desk::bench::raw_fetch_all(*database, search->statement));
}

void search_raw_use(benchmark::State& state, const Search* search)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(desk::bench::raw_fetch_all(*database, search->statement, true));
}

// Only the paint is timed; the search before it is not.
void first_paint(benchmark::State& state, const Search* search)
{
    for (auto _ : state) {
        state.PauseTiming();
        search->handler();
        state.ResumeTiming();
        paint(*search);
    }
}

void register_search(const Search& search, const char* name)
{
    using Body = void (*)(benchmark::State&, const Search*);
    const std::pair<const char*, Body> bodies[] = {
        {"_Ours", search_ours}, {"_RawStore", search_raw_store}, {"_RawUse", search_raw_use}, {"_FirstPaint", first_paint}};
    for (const auto& [suffix, body] : bodies)
        benchmark::RegisterBenchmark((std::string(name) + suffix).c_str(), body, &search)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Repetitions(5);
}

// The repetitions' times as well as their medians, for the spread of the paint times.
class SpreadReporter : public desk::bench::RatioReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                times_[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
        RatioReporter::ReportRuns(runs);
    }

    void print_time(const std::string& label, const std::string& name, double goal_ms) const
    {
        const auto t = times_.find(name);
        if (t == times_.end() || t->second.empty())
            return;
        std::vector<double> ms = t->second;
        std::sort(ms.begin(), ms.end());
        std::printf("TIME %s: median %.1f ms (min %.1f, max %.1f over %zu; goal <= %.0f ms)\n", label.c_str(),
                    ms[ms.size() / 2], ms.front(), ms.back(), ms.size(), goal_ms);
        std::fflush(stdout);
    }

private:
    std::map<std::string, std::vector<double>> times_;
};

// Opens the window and types the search: every row's 客户名称 holds "电子".
void open_for(const Search& search, const desk::WindowDefinition& definition)
{
    desk::open_window(definition);
    desk::set_control_text(search.window, "组合框_查询", desk::gbk("客户名称"));
    desk::set_control_text(search.window, "编辑框_查询", desk::gbk("电子"));
}

std::size_t heap_in_use()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// What the search holds once it has been painted (its lines, the view's layout of them),
// against what the client holds for the same statement's stored result.
void print_memory_ratio(const Search& search, const desk::WindowDefinition& definition, std::size_t rows)
{
    MYSQL* c = desk::bench::raw_connection(*database);
    mysql_real_query(c, search.statement.data(), search.statement.size());
    const std::size_t before_raw = heap_in_use();
    MYSQL_RES* r = mysql_store_result(c);
    const double raw = double(heap_in_use() - before_raw);
    mysql_free_result(r);
    mysql_close(c);

    // From a window opened afresh: an emptied list keeps its storage for its next fill.
    desk::destroy_window(search.window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    open_for(search, definition);
    paint(search);
    const std::size_t before = heap_in_use();
    search.handler();
    paint(search);
    const double ours = double(heap_in_use() - before);
    std::printf("RATIO %s of %zu rows, memory held once painted / the raw stored result: %.3f (ours %.1f MB, raw "
                "%.1f MB; goal <= 1.50)\n",
                search.label, rows, ours / raw, ours / 1e6, raw / 1e6);
    std::fflush(stdout);
}

// Counts the paints of a widget, so that a paint that never happens cannot pass for a fast one.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

void seed(const desk::test::TestDatabase& db, std::size_t rows)
{
    const std::string sequence = " FROM seq_1_to_" + std::to_string(rows);
    db.execute("INSERT INTO 打印送货单 (送货单号, 送货日期, 客户名称, 客户地址, 单位, 客户代号, 销售单号, 客户单号, "
               "存货编号, 名称, 数量, 备注, 制表人) SELECT 1800001 + seq DIV 8, '2026年12月14日', "
               "CONCAT('深圳市某某电子有限公司', seq MOD 97), CONCAT('广东省深圳市宝安区西乡街道', seq, '号'), 'PCS', "
               "CONCAT('C', seq MOD 97), CONCAT('XS', seq), CONCAT('KH', seq), CONCAT('WL', seq), "
               "'贴片电阻 0603 10K', seq MOD 500, CONCAT('备注', seq), '张三'" +
               sequence);
    db.execute("INSERT INTO 客户资料 (客户名称, 客户地址, 联系人, 联系电话, 客户代号) SELECT "
               "CONCAT('深圳市某某电子有限公司', seq), CONCAT('广东省深圳市宝安区西乡街道', seq, '号'), '王五', "
               "'0755-12345678', CONCAT('C', seq)" +
               sequence);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!desk::bench::start_database_benchmark(argc, argv, "search_bench"))
        return 1;
    const char* wanted = std::getenv("DESK_SEARCH_BENCH_ROWS");
    const std::size_t rows = wanted && std::atol(wanted) > 0 ? std::size_t(std::atol(wanted)) : 100000;

    desk::test::TestDatabase db;
    database = &db;
    db.sign_in();
    seed(db, rows);
    // The count message would otherwise wait for a click.
    desk::set_message_sink([](const std::string&) {});

    note_search.statement = desk::contains_search_statement(desk::gbk("打印送货单"), desk::gbk("客户名称"),
                                                            desk::gbk("电子"));
    customer_search.statement =
        desk::contains_search_statement(desk::gbk("客户资料"), desk::gbk("客户名称"), desk::gbk("电子"));
    open_for(note_search, desk::note_search_window_definition);
    open_for(customer_search, desk::customer_window_definition);
    QCoreApplication::processEvents();

    PaintCounter note_paints, customer_paints;
    list_of(note_search)->viewport()->installEventFilter(&note_paints);
    list_of(customer_search)->viewport()->installEventFilter(&customer_paints);

    register_search(note_search, "BM_NoteSearch");
    register_search(customer_search, "BM_CustomerSearch");
    SpreadReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    if (desk::list_line_count(list_of(note_search)) != static_cast<int>(rows) ||
        desk::list_line_count(list_of(customer_search)) != static_cast<int>(rows) || note_paints.paints == 0 ||
        customer_paints.paints == 0) {
        std::printf("search_bench: the searches did not list and paint every row\n");
        return 1;
    }
    const std::string of_rows = " of " + std::to_string(rows) + " rows";
    for (const char* what : {"Note", "Customer"}) {
        const std::string name = std::string("BM_") + what + "Search";
        const std::string label = (what == std::string("Note") ? "note search" : "customer search") + of_rows;
        reporter.print_ratio(label + " / raw fetch, stored", name + "_Ours", {name + "_RawStore"}, 1.3);
        reporter.print_ratio(label + " / raw fetch, row by row", name + "_Ours", {name + "_RawUse"}, 1.3);
        reporter.print_time("first paint after a " + label, name + "_FirstPaint", 100);
    }
    print_memory_ratio(note_search, desk::note_search_window_definition, rows);
    print_memory_ratio(customer_search, desk::customer_window_definition, rows);
    return 0;
}
