// The delivery-note print: our engine (template load, 7 parameters, 8 records, one page to
// PDF) against the same page painted by hand with QPainter and printed from HTML by
// QTextDocument; and the time from a first click on 打印 to the painted preview, in a fresh
// process each.
#include "bench/support/fresh_process.h"
#include "bench/support/ratio_reporter.h"
#include "bench/support/round_ratios.h"
#include "note_baselines.h"
#include "platform/gbk.h"
#include "report/class_registry.h"
#include "report/engine/module_exports.h"
#include "report/print_template.h"
#include "report/report_adapter.h"
#include "tests/notes/note_window_fixture.h"
#include "tests/report/preview_catcher.h"
#include "tests/support/test_database.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstring>
#include <vector>

namespace {

QTemporaryDir* scratch = nullptr;

QString pdf_path(const char* name)
{
    return scratch->filePath(QString::fromUtf8(name));
}

void fill_note(desk::ReportAdapter& report, const desk::bench::NoteContent& note)
{
    using desk::gbk;
    using desk::to_gbk;
    report.set_parameter(gbk("公司名称"), to_gbk(note.firm));
    report.set_parameter(gbk("单据单身"), to_gbk(note.firm_address));
    report.set_parameter(gbk("客户名称"), to_gbk(note.customer));
    report.set_parameter(gbk("地址"), to_gbk(note.address));
    report.set_parameter(gbk("日期"), to_gbk(note.date));
    report.set_parameter(gbk("出库单号"), to_gbk(note.order_number));
    report.set_parameter(gbk("制表人"), to_gbk(note.preparer));
    report.prepare_load_data();
    const char* const fields[] = {"序号", "销售单号", "客户单号", "存货编号", "名称", "数量", "单位", "备注"};
    for (const auto& cells : note.rows) {
        report.append_record();
        for (std::size_t c = 0; c < cells.size(); ++c)
            report.set_field(gbk(fields[c]), to_gbk(cells[c]));
        report.post_record();
    }
}

void BM_Print_OurEngine(benchmark::State& state)
{
    const desk::bench::NoteContent note = desk::bench::sample_note();
    const std::string note_template = desk::print_template();
    gregn6::IGridppReport* engine = gregn6_create_report();
    desk::ReportAdapter report(*engine);
    for (auto _ : state) {
        report.load_template(note_template);
        fill_note(report, note);
        benchmark::DoNotOptimize(engine->ExportPdf(pdf_path("engine.pdf")));
    }
    engine->Release();
}

void BM_Print_HandPainted(benchmark::State& state)
{
    const desk::bench::NoteContent note = desk::bench::sample_note();
    for (auto _ : state)
        desk::bench::paint_note_by_hand(note, pdf_path("hand.pdf"));
}

void BM_Print_TextDocument(benchmark::State& state)
{
    const desk::bench::NoteContent note = desk::bench::sample_note();
    for (auto _ : state)
        if (desk::bench::print_note_as_html(note, pdf_path("html.pdf")) != 1) {
            state.SkipWithError("the HTML baseline does not print the note on one page");
            return;
        }
}

// One first click on 打印 in a fresh process, as a user's first print is: from the click to
// the preview painted on screen (the engine created and loaded, the database read, the
// template loaded and filled, the preview's page rendered and painted). Prints its ms.
//   print_bench --probe-click <database> <password>
int probe_first_click(const char* name, const char* password)
{
    using namespace desk::test;
    sign_in_to(name, password);
    open_delivery_note_window();
    for (int row = 1; row <= 8; ++row)
        for (int column = 1; column <= 6; ++column)
            type_cell(row, column, "XS" + std::to_string(row * 10 + column));
    QElapsedTimer clock;
    double ms = -1;
    PreviewCatcher catcher(0, [&] { ms = double(clock.nsecsElapsed()) / 1e6; });
    clock.start();
    click_toolbar("打印");
    if (ms < 0)
        return 1;
    desk::bench::report_to_runner({ms});
    return 0;
}

// The first clicks of fresh processes, one after another.
std::vector<double> time_first_clicks(const desk::test::TestDatabase& db, int rounds)
{
    std::vector<double> ms;
    for (int round = 0; round < rounds; ++round) {
        const std::vector<double> figures = desk::bench::run_probe(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--probe-click"), QString::fromStdString(db.name()), QString::fromStdString(db.password())});
        if (figures.size() == 1)
            ms.push_back(figures[0]);
    }
    return ms;
}

// Each repeated, the repetitions of all three taking turns; the ratios are taken of the
// medians.
constexpr int repetitions = 9;
BENCHMARK(BM_Print_OurEngine)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(repetitions)
    ->Apply(desk::bench::with_min_max);
BENCHMARK(BM_Print_HandPainted)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(repetitions)
    ->Apply(desk::bench::with_min_max);
BENCHMARK(BM_Print_TextDocument)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(repetitions)
    ->Apply(desk::bench::with_min_max);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 4 && std::strcmp(argv[1], "--probe-click") == 0) {
        // The runner's class registry and scratch directory, handed down in the environment.
        QApplication app(argc, argv);
        return probe_first_click(argv[2], argv[3]);
    }
    // The class registry and every file written live in a scratch directory, not the user's.
    QTemporaryDir dir;
    scratch = &dir;
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    QApplication app(argc, argv);
    desk::bench::initialize_interleaved(argc, argv);
    if (!desk::test::test_server_available()) {
        std::fprintf(stderr, "print_bench: the click-to-preview time: %s\n", desk::test::how_to_run_database_tests);
        return 1;
    }
    desk::test::TestDatabase db;
    desk::register_class("GridppReport", DESK_BINARY_DIR "/engine/libgregn6.so");

    desk::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratio("engine print to PDF vs hand-painted QPainter page", "BM_Print_OurEngine",
                         {"BM_Print_HandPainted"}, 1.5);
    reporter.print_ratio("engine print to PDF vs QTextDocument HTML to PDF", "BM_Print_OurEngine",
                         {"BM_Print_TextDocument"}, 1.0);
    const std::vector<double> clicks = time_first_clicks(db, repetitions);
    if (clicks.size() != std::size_t(repetitions)) {
        std::printf("print_bench: a first click did not show the preview\n");
        return 1;
    }
    desk::bench::print_round_time("first click to painted preview, each in a fresh process", clicks, 200);
    return 0;
}
