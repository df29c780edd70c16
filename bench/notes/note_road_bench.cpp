// The road of one note, timed against the client used raw in the same run:
//  - a click on 保存 in the delivery-note window with a note of 8 lines, from the click to the
//    handler's return, against the same statements (strict session, character set, lock,
//    transaction, duplicate test, 8 INSERTs, commit, unlock) sent raw on one connection of its
//    own. Each round runs each side in a fresh process (copies of this benchmark in its --probe
//    mode), as a user's first save after opening the window is: no client library, code or
//    heap warmed by a save before. The sides take turns; the ratio is the median of the
//    rounds' own ratios;
//  - listing 5000 of 6000 customers into a freshly opened customer window (the heap of the one
//    before given back), against the raw client fetch of the same statement, read row by row as
//    the handler reads it, plus a raw batched fill of the same strings into a fresh list widget.
// Figures: README.md beside this file.
#include "app/program_state.h"
#include "bench/support/database_bench_start.h"
#include "bench/support/fresh_process.h"
#include "bench/support/ratio_reporter.h"
#include "bench/support/raw_client.h"
#include "bench/support/raw_fill.h"
#include "bench/support/round_ratios.h"
#include "masterdata/customer_handlers.h"
#include "masterdata/customer_window.h"
#include "notes/delivery_note_window.h"
#include "notes/line_grid.h"
#include "platform/controls.h"
#include "platform/desktop_sinks.h"
#include "platform/gbk.h"
#include "platform/list_view.h"
#include "platform/messages.h"
#include "platform/windows.h"
#include "tests/support/test_database.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

desk::test::TestDatabase* database = nullptr;

double elapsed_ms(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

const char* const line_cells[6] = {"XS0001", "KH0001", "WL-0603-10K", "贴片电阻 0603 10K", "5000", "加急"};

// ---- The save's probes: one side of one round, in a process of its own. ----

void fill_note_window(const std::string& number)
{
    const char* w = "DeliveryNoteWindow";
    desk::set_control_text(w, "编辑框_送货单号", number);
    desk::set_control_text(w, "编辑框_客户名称", desk::gbk("深圳市某某电子有限公司"));
    desk::set_control_text(w, "编辑框_客户地址", desk::gbk("广东省深圳市宝安区西乡街道1号"));
    desk::set_control_text(w, "编辑框_客户代号", "C001");
    for (int r = 1; r <= 8; ++r)
        for (int c = 1; c <= 6; ++c)
            desk::set_grid_cell_text(desk::line_grid(), r, c, desk::gbk(line_cells[c - 1]));
}

// The window opened, filled and painted, with the program's busy cursor; then the click on
// 保存 timed to the handler's return. Prints: ms, 1 when the note was stored.
int probe_save_ours(const std::string& number)
{
    desk::install_desktop_sinks();
    std::string told;
    desk::set_message_sink([&told](const std::string& text) { told = text; });  // a box would wait for a click
    desk::program_state().operator_account = desk::gbk("张三");
    QWidget* window = desk::open_window(desk::delivery_note_window_definition);
    fill_note_window(number);
    QCoreApplication::processEvents();
    window->repaint();
    auto* toolbar = desk::control_as<QToolBar>("DeliveryNoteWindow", "工具条1");
    QAbstractButton* save = nullptr;
    for (QAction* action : toolbar->actions())
        if (action->text() == QStringLiteral("保存"))
            save = qobject_cast<QAbstractButton*>(toolbar->widgetForAction(action));
    if (!save)
        return 1;

    QElapsedTimer clock;
    clock.start();
    save->click();
    const double ms = elapsed_ms(clock);
    desk::bench::report_to_runner({ms, told == desk::gbk("保存成功！") ? 1.0 : 0.0});
    return 0;
}

void raw_run(MYSQL* c, const std::string& statement)
{
    mysql_real_query(c, statement.data(), statement.size());
    if (MYSQL_RES* r = mysql_store_result(c))
        mysql_free_result(r);
}

// The statements the save sends for the note, from fixed texts.
std::vector<std::string> raw_save_statements(const std::string& number)
{
    const std::string date = desk::gbk("2026年12月14日");
    std::string line_values;
    for (const char* cell : line_cells)
        line_values += desk::gbk(cell) + "','";
    const auto weight = [](const std::string& value) {
        return "HEX(TRIM(TRAILING X'20' FROM WEIGHT_STRING('" + value + "' COLLATE gbk_chinese_ci)))";
    };
    const std::string lock =
        "CONCAT('desk-note-', MD5(CONCAT_WS(CHAR(1), DATABASE(), " + weight(number) + ", " + weight("C001") + ")))";
    std::vector<std::string> statements{
        "SET SESSION sql_mode = 'STRICT_ALL_TABLES,NO_ENGINE_SUBSTITUTION'", "set names GBK",
        "SELECT GET_LOCK(" + lock + ", 8)", "START TRANSACTION",
        desk::gbk("SELECT 送货单号 FROM `打印送货单` WHERE 送货单号='") + number + desk::gbk("' and 客户代号='C001'")};
    for (int line = 0; line < 8; ++line)
        statements.push_back(desk::gbk("INSERT INTO `打印送货单`(`送货单号`, `送货日期`, `客户名称`, `客户地址`, `单位`, "
                                       "`客户代号`, `销售单号`, `客户单号`, `存货编号`, `名称`, `数量`, `备注`, "
                                       "`制表人`) VALUES ('") +
                             number + "','" + date + "','" + desk::gbk("深圳市某某电子有限公司','广东省深圳市宝安区西乡街道1号") +
                             "','PCS','C001','" + line_values + desk::gbk("张三") + "')");
    statements.push_back("COMMIT");
    statements.push_back("SELECT RELEASE_LOCK(" + lock + ")");
    return statements;
}

// The client alone, as cold as the handler's side: connect, the statements, close. Prints: ms,
// 1 when the note was stored.
int probe_save_raw(const std::string& number)
{
    const std::vector<std::string> statements = raw_save_statements(number);
    const desk::ProgramState& state = desk::program_state();
    QElapsedTimer clock;
    clock.start();
    MYSQL* c = desk::bench::raw_connection(state.database_name, state.database_password);
    for (const std::string& statement : statements)
        raw_run(c, statement);
    mysql_close(c);
    const double ms = elapsed_ms(clock);
    desk::bench::report_to_runner({ms, 1.0});
    return 0;
}

// note_road_bench --probe save-ours|save-raw <database> <password> <note number>
int run_probe(char** argv)
{
    const std::string side = argv[2];
    desk::test::sign_in_to(argv[3], argv[4]);
    if (side == "save-ours")
        return probe_save_ours(argv[5]);
    if (side == "save-raw")
        return probe_save_raw(argv[5]);
    return 2;
}

// ---- The save's runner. ----

// Rounds of the two sides in fresh processes, in an order that turns with the round; each
// stores a note of its own number. False when a side failed or did not store its note.
bool run_save_rounds(int rounds)
{
    const QString self = QCoreApplication::applicationFilePath();
    std::vector<double> ours, raw;
    for (int round = 0; round < rounds; ++round) {
        const char* order[2][2] = {{"save-ours", "save-raw"}, {"save-raw", "save-ours"}};
        for (const char* side : order[round % 2]) {
            const bool is_ours = std::strcmp(side, "save-ours") == 0;
            const std::string number = std::to_string((is_ours ? 1 : 2) * 1000000 + round);
            const std::vector<double> figures = desk::bench::run_probe(
                self, {QStringLiteral("--probe"), QString::fromLatin1(side), QString::fromStdString(database->name()),
                       QString::fromStdString(database->password()), QString::fromStdString(number)});
            if (figures.size() != 2 || figures[1] != 1 ||
                database->value("SELECT COUNT(*) FROM 打印送货单 WHERE 送货单号='" + number + "'") != "8") {
                std::printf("note_road_bench: a round's %s did not store its note of 8 lines\n", side);
                return false;
            }
            (is_ours ? ours : raw).push_back(figures[0]);
        }
    }
    desk::bench::print_round_ratio("click on 保存, a note of 8 lines / the same statements raw", ours, raw, 1.2);
    return true;
}

// ---- The customer listing, in this process. ----

const std::string customer_statement = desk::gbk("select * from 客户资料 order by id desc limit 5000");

// A window of the round's own, as each opening builds one; the one before is gone and its
// heap given back. The new one has handled its events, as a window the user clicks in has:
// left pending, every round's events would pile up, and each event Qt posts would be compared
// with all of them.
void open_fresh_customer_window()
{
    desk::destroy_window("CustomerWindow");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    desk::bench::give_back_freed_memory();
    desk::open_window(desk::customer_window_definition);
    QCoreApplication::processEvents();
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
    if (argc == 6 && std::strcmp(argv[1], "--probe") == 0)
        return run_probe(argv);
    if (!desk::bench::start_database_benchmark(argc, argv, "note_road_bench"))
        return 1;
    desk::test::TestDatabase db;
    database = &db;
    db.sign_in();
    db.execute("INSERT INTO 客户资料(客户名称, 客户地址, 联系人, 联系电话, 客户代号) SELECT CONCAT('深圳市某某电子有限公司', "
               "seq), CONCAT('广东省深圳市宝安区西乡街道', seq, '号'), '王五', '0755-12345678', CONCAT('C', seq) "
               "FROM seq_1_to_6000");
    if (!run_save_rounds(11))
        return 1;

    desk::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Against the fetch alone first, as the handler reads it: the raw fill does more than the list.
    reporter.print_ratio("list all 5000 of 6000 customers / raw fetch, row by row", "BM_CustomerListAll_Ours",
                         {"BM_CustomerRawFetch"}, 1.2);
    reporter.print_ratio("list all 5000 of 6000 customers / (raw fetch + raw fill)", "BM_CustomerListAll_Ours",
                         {"BM_CustomerRawFetch", "BM_CustomerRawFill"}, 1.25);
    return 0;
}
