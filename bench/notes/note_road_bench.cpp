// The road of one note, timed against the client used raw in the same run:
//  - saving a note of 8 lines from the delivery-note window, against the same statements
//    (strict session, lock, transaction, duplicate test, 8 INSERTs, commit, unlock) sent raw on
//    one connection;
//  - listing 5000 of 6000 customers into a freshly opened customer window (the heap of the one
//    before given back), against the raw client fetch of the same statement, read row by row as
//    the handler reads it, plus a raw batched fill of the same strings into a fresh list widget.
#include "app/program_state.h"
#include "bench/support/database_bench_start.h"
#include "bench/support/fresh_process.h"
#include "bench/support/ratio_reporter.h"
#include "bench/support/raw_client.h"
#include "bench/support/raw_fill.h"
#include "masterdata/customer_handlers.h"
#include "masterdata/customer_window.h"
#include "notes/delivery_note_window.h"
#include "notes/line_grid.h"
#include "notes/save_delivery_note.h"
#include "platform/controls.h"
#include "platform/gbk.h"
#include "platform/list_view.h"
#include "platform/messages.h"
#include "platform/windows.h"
#include "tests/support/test_database.h"

#include <QApplication>
#include <QTableView>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

// A save's time is mostly the server's commit, which swings with the disk: each benchmark is
// repeated, the repetitions of all of them interleaved, and the ratios taken of the medians.
desk::test::TestDatabase* database = nullptr;
int next_number = 1;  // every save, ours or raw, stores a pair of its own

void raw_run(MYSQL* c, const std::string& statement)
{
    mysql_real_query(c, statement.data(), statement.size());
    if (MYSQL_RES* r = mysql_store_result(c))
        mysql_free_result(r);
}

const char* const line_cells[6] = {"XS0001", "KH0001", "WL-0603-10K", "贴片电阻 0603 10K", "5000", "加急"};

void fill_note_window()
{
    const char* w = "DeliveryNoteWindow";
    desk::set_control_text(w, "编辑框_客户名称", desk::gbk("深圳市某某电子有限公司"));
    desk::set_control_text(w, "编辑框_客户地址", desk::gbk("广东省深圳市宝安区西乡街道1号"));
    desk::set_control_text(w, "编辑框_客户代号", "C001");
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 6; ++c)
            desk::set_grid_cell_text(desk::line_grid(), r, c, desk::gbk(line_cells[c - 1]));
}

void BM_SaveNote_Ours(benchmark::State& state)
{
    desk::open_window(desk::delivery_note_window_definition);
    fill_note_window();
    for (auto _ : state) {
        desk::set_control_text("DeliveryNoteWindow", "编辑框_送货单号", std::to_string(next_number++));
        desk::save_delivery_note();
    }
    desk::destroy_window("DeliveryNoteWindow");
}

// The statements the save sends, built from fixed texts and sent with the client alone.
void BM_SaveNote_Raw(benchmark::State& state)
{
    const std::string date = desk::gbk("2026年12月14日");
    std::string line_values;
    for (const char* cell : line_cells)
        line_values += desk::gbk(cell) + "','";
    for (auto _ : state) {
        const std::string number = std::to_string(next_number++);
        const auto weight = [](const std::string& value) {
            return "HEX(TRIM(TRAILING X'20' FROM WEIGHT_STRING('" + value + "' COLLATE gbk_chinese_ci)))";
        };
        const std::string lock =
            "CONCAT('desk-note-', MD5(CONCAT_WS(CHAR(1), DATABASE(), " + weight(number) + ", " + weight("C001") + ")))";
        MYSQL* c = desk::bench::raw_connection(*database);
        raw_run(c, "SET SESSION sql_mode = 'STRICT_ALL_TABLES,NO_ENGINE_SUBSTITUTION'");
        raw_run(c, "set names GBK");
        raw_run(c, "SELECT GET_LOCK(" + lock + ", 8)");
        raw_run(c, "START TRANSACTION");
        raw_run(c, desk::gbk("SELECT 送货单号 FROM `打印送货单` WHERE 送货单号='") + number + desk::gbk("' and 客户代号='C001'"));
        for (int line = 0; line < 8; ++line)
            raw_run(c, desk::gbk("INSERT INTO `打印送货单`(`送货单号`, `送货日期`, `客户名称`, `客户地址`, `单位`, `客户代号`, "
                                 "`销售单号`, `客户单号`, `存货编号`, `名称`, `数量`, `备注`, `制表人`) VALUES ('") +
                           number + "','" + date + "','" + desk::gbk("深圳市某某电子有限公司','广东省深圳市宝安区西乡街道1号") +
                           "','PCS','C001','" + line_values + desk::gbk("张三") + "')");
        raw_run(c, "COMMIT");
        raw_run(c, "SELECT RELEASE_LOCK(" + lock + ")");
        mysql_close(c);
    }
}

const std::string customer_statement = desk::gbk("select * from 客户资料 order by id desc limit 5000");

// A window of the round's own, as each opening builds one; the one before is gone and its
// heap given back.
void open_fresh_customer_window()
{
    desk::destroy_window("CustomerWindow");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    desk::bench::give_back_freed_memory();
    desk::open_window(desk::customer_window_definition);
}

void BM_CustomerListAll_Ours(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        open_fresh_customer_window();
        state.ResumeTiming();
        desk::customer_query_all_clicked();
        benchmark::DoNotOptimize(desk::list_line_count(desk::control_as<QTableView>("CustomerWindow", "超级列表框")));
    }
    desk::destroy_window("CustomerWindow");
}

void BM_CustomerRawFetch(benchmark::State& state)
{
    desk::bench::time_cold_row_by_row_fetches(state, *database, customer_statement);
}

// The same 5000 x 7 texts, already Unicode and numbered, added to a hidden list in one batch.
// Each fill makes its strings anew, as any fill from a fetch must; only the decoding from GBK
// is left out.
void BM_CustomerRawFill(benchmark::State& state)
{
    std::vector<QStringList> rows;
    for (const QStringList& fields : desk::bench::raw_rows(*database, customer_statement))  // id, 客户名称 .. 客户代号
        rows.push_back(QStringList{QString::number(rows.size() + 1)} << fields.mid(1) << fields[0]);
    desk::bench::time_fresh_raw_fills(state, rows, 7);
}

BENCHMARK(BM_SaveNote_Ours)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(7)
    ->Apply(desk::bench::with_min_max);
BENCHMARK(BM_SaveNote_Raw)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(7)
    ->Apply(desk::bench::with_min_max);
BENCHMARK(BM_CustomerListAll_Ours)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(7)
    ->Apply(desk::bench::with_min_max);
BENCHMARK(BM_CustomerRawFetch)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(7)
    ->Apply(desk::bench::with_min_max);
BENCHMARK(BM_CustomerRawFill)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(7)
    ->Apply(desk::bench::with_min_max);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!desk::bench::start_database_benchmark(argc, argv, "note_road_bench"))
        return 1;
    desk::test::TestDatabase db;
    database = &db;
    db.sign_in();
    desk::program_state().operator_account = desk::gbk("张三");
    db.execute("INSERT INTO 客户资料(客户名称, 客户地址, 联系人, 联系电话, 客户代号) SELECT CONCAT('深圳市某某电子有限公司', "
               "seq), CONCAT('广东省深圳市宝安区西乡街道', seq, '号'), '王五', '0755-12345678', CONCAT('C', seq) "
               "FROM seq_1_to_6000");
    // "保存成功！" would otherwise wait for a click.
    desk::set_message_sink([](const std::string&) {});

    desk::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratio("save a note of 8 lines / the same statements raw", "BM_SaveNote_Ours", {"BM_SaveNote_Raw"},
                         1.2);
    // Against the fetch alone first, as the handler reads it: the raw fill does more than the list.
    reporter.print_ratio("list all 5000 of 6000 customers / raw fetch, row by row", "BM_CustomerListAll_Ours",
                         {"BM_CustomerRawFetch"}, 1.2);
    reporter.print_ratio("list all 5000 of 6000 customers / (raw fetch + raw fill)", "BM_CustomerListAll_Ours",
                         {"BM_CustomerRawFetch", "BM_CustomerRawFill"}, 1.25);
    return 0;
}
