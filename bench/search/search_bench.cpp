// Searches that match every row of a large table, through the real windows and their handlers,
// against the client used raw on the very statement the handler sends:
//  - the note search (查询自定义送货单) and the customer search (设置客户资料), from the click to
//    the handler's return, against the same statement read row by row (mysql_use_result, as
//    the handlers read it), every field of every row read; and, for information, stored whole;
//  - the window's first paint after the search;
//  - what the search holds once the list is painted, above the process's base, against the
//    bytes of the result (the sum of the lengths of every field of every row).
// Every round is a fresh process for each side, as a user's first search is: no list storage,
// freed heap or warmed code is left from a round before. The sides take turns, and each ratio
// is the median of the rounds' own ratios.
// The test command's run matches 100,000 rows; DESK_SEARCH_BENCH_ROWS=1000000 runs the full
// size. Figures: README.md beside this file.
#include "app/program_state.h"
#include "bench/support/fresh_process.h"
#include "bench/support/raw_client.h"
#include "bench/support/round_ratios.h"
#include "db/connection.h"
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
#include <QElapsedTimer>
#include <QTableView>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Search {
    const char* key;  // as a probe's argument
    const char* label;
    const char* window;
    const desk::WindowDefinition* definition;
    void (*handler)();
    const char* table;
};

const Search searches[] = {
    {"note", "note search", "NoteSearchWindow", &desk::note_search_window_definition,
     desk::note_search_query_clicked, "打印送货单"},
    {"customer", "customer search", desk::customer_window, &desk::customer_window_definition,
     desk::customer_query_clicked, "客户资料"},
};

// Every row's 客户名称 holds it.
const char* const search_text = "电子";

double elapsed_ms(const QElapsedTimer& clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

// ---- The probes: one side of one round, in a process of its own. ----

// The window opened and painted, the search typed; then the click timed to the handler's
// return, and the paint after it. Prints: search ms, paint ms, bytes held, lines listed.
int probe_ours(const Search& search)
{
    desk::set_message_sink([](const std::string&) {});  // the count message would wait for a click
    QWidget* window = desk::open_window(*search.definition);
    desk::set_control_text(search.window, "组合框_查询", desk::gbk("客户名称"));
    desk::set_control_text(search.window, "编辑框_查询", desk::gbk(search_text));
    QCoreApplication::processEvents();
    window->repaint();
    const std::size_t base = desk::bench::resident_bytes();

    QElapsedTimer clock;
    clock.start();
    search.handler();
    const double search_ms = elapsed_ms(clock);
    // The window as the user sees it once the search has returned: pending layout done, painted.
    clock.restart();
    QCoreApplication::processEvents();
    window->repaint();
    const double paint_ms = elapsed_ms(clock);
    const double held = double(desk::bench::resident_bytes()) - double(base);
    const auto* list = desk::control_as<QTableView>(search.window, "超级列表框");
    desk::bench::report_to_runner({search_ms, paint_ms, held, double(desk::list_line_count(list))});
    return 0;
}

// The client alone: connect, run, read every field of every row, close; as cold as the
// handler's side, the statement (GBK, in hex) built by the runner. Prints: ms, bytes of the
// result.
int probe_raw(const std::string& hex_statement, desk::bench::Fetch fetch)
{
    const QByteArray statement = QByteArray::fromHex(QByteArray::fromStdString(hex_statement));
    const desk::ProgramState& state = desk::program_state();
    QElapsedTimer clock;
    clock.start();
    const std::size_t bytes =
        desk::bench::raw_fetch_all(state.database_name, state.database_password, statement.toStdString(), fetch);
    desk::bench::report_to_runner({elapsed_ms(clock), double(bytes)});
    return 0;
}

// search_bench --probe ours|use|store note|customer <database> <password> <statement in hex>
int run_probe(char** argv)
{
    const std::string side = argv[2];
    const Search* search = nullptr;
    for (const Search& s : searches)
        if (std::strcmp(s.key, argv[3]) == 0)
            search = &s;
    if (!search)
        return 2;
    desk::test::sign_in_to(argv[4], argv[5]);
    if (side == "ours")
        return probe_ours(*search);
    if (side == "use")
        return probe_raw(argv[6], desk::bench::Fetch::row_by_row);
    if (side == "store")
        return probe_raw(argv[6], desk::bench::Fetch::stored);
    return 2;
}

// ---- The runner. ----

struct Rounds {
    std::vector<double> ours, row_by_row, stored, paint, held, result_bytes;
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

// The handler's own statement, built on a connection of the program's as the handler builds it.
std::string statement_of(const Search& search)
{
    if (!desk::connect_database())
        return {};
    const std::string statement =
        desk::contains_search_statement(desk::gbk(search.table), desk::gbk("客户名称"), desk::gbk(search_text));
    desk::close_database();
    return statement;
}

// One round of one search: the three sides, each in a fresh process, in an order that turns
// with the round. False when a side failed or the search did not list every row.
bool run_round(const Search& search, const desk::test::TestDatabase& db, std::size_t rows, int round, Rounds& out)
{
    const QString self = QCoreApplication::applicationFilePath();
    const QString statement = QString::fromLatin1(QByteArray::fromStdString(statement_of(search)).toHex());
    const auto probe = [&](const char* side) {
        return desk::bench::run_probe(self, {QStringLiteral("--probe"), QString::fromLatin1(side),
                                             QString::fromLatin1(search.key), QString::fromStdString(db.name()),
                                             QString::fromStdString(db.password()), statement});
    };
    const char* order[2][3] = {{"ours", "use", "store"}, {"store", "use", "ours"}};
    std::vector<double> ours, use, store;
    for (const char* side : order[round % 2]) {
        std::vector<double>& figures = std::strcmp(side, "ours") == 0 ? ours : std::strcmp(side, "use") == 0 ? use : store;
        figures = probe(side);
    }
    if (ours.size() != 4 || use.size() != 2 || store.size() != 2 || ours[3] != double(rows) || use[1] <= 0) {
        std::printf("search_bench: a round of the %s did not list every row\n", search.label);
        return false;
    }
    out.ours.push_back(ours[0]);
    out.paint.push_back(ours[1]);
    out.held.push_back(ours[2]);
    out.row_by_row.push_back(use[0]);
    out.result_bytes.push_back(use[1]);
    out.stored.push_back(store[0]);
    return true;
}

void report(const Search& search, std::size_t rows, const Rounds& r)
{
    const std::string label = std::string(search.label) + " of " + std::to_string(rows) + " rows";
    desk::bench::print_round_ratio(label + " / raw fetch, row by row", r.ours, r.row_by_row, 1.2);
    desk::bench::print_round_ratio(label + " / raw fetch, stored", r.ours, r.stored, 0);
    desk::bench::print_round_time("first paint after a " + label, r.paint, 100);
    const double held = desk::bench::median(r.held), bytes = desk::bench::median(r.result_bytes);
    std::printf("RATIO %s, memory held once painted / bytes of the result: %.3f (held %.1f MB above the base, "
                "result %.1f MB, medians; goal <= 1.50)\n",
                label.c_str(), held / bytes, held / 1e6, bytes / 1e6);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 7 && std::strcmp(argv[1], "--probe") == 0)
        return run_probe(argv);
    if (!desk::test::test_server_available()) {
        std::fprintf(stderr, "search_bench: %s\n", desk::test::how_to_run_database_tests);
        return 1;
    }
    const char* wanted = std::getenv("DESK_SEARCH_BENCH_ROWS");
    const std::size_t rows = wanted && std::atol(wanted) > 0 ? std::size_t(std::atol(wanted)) : 100000;
    constexpr int rounds = 9;

    desk::test::TestDatabase db;
    db.sign_in();
    seed(db, rows);
    Rounds figures[2];
    for (int round = 0; round < rounds; ++round)
        for (std::size_t s = 0; s < 2; ++s)
            if (!run_round(searches[s], db, rows, round, figures[s]))
                return 1;
    for (std::size_t s = 0; s < 2; ++s)
        report(searches[s], rows, figures[s]);
    return 0;
}
