// Start-up until the login window is shown, less its 300 ms pause, against a bare Qt program
// (Widgets and UiTools alone) that loads one form and shows it. Both are fresh processes,
// timed from their start until they report the window shown; single starts of the two take
// turns in random order, and the ratio is taken of the medians.
#include "bench/support/ratio_reporter.h"
#include "tests/support/test_service.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

desk::test::TestService* service = nullptr;
QTemporaryDir* run_directory = nullptr;
QTemporaryDir* home = nullptr;

constexpr double login_pause_seconds = 0.300;
constexpr int starts = 21;

// Seconds from the process start until it said "shown"; negative when it never did.
double time_start(const char* program, const QStringList& arguments)
{
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home->path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home->path() + QStringLiteral("/.config"));
    probe.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    probe.start(QString::fromUtf8(program), arguments);
    while (probe.waitForReadyRead(60000))
        if (probe.canReadLine())
            break;
    const double seconds = clock.nsecsElapsed() / 1e9;
    const bool shown = probe.readLine().startsWith("shown");
    probe.waitForFinished(60000);
    return shown ? seconds : -1;
}

QStringList desk_arguments()
{
    return {QString::fromStdString(service->host()),
            QString::fromStdString(desk::test::service_pki_dir() + "/ca.crt"), run_directory->path()};
}

void BM_Startup_Desk(benchmark::State& state)
{
    for (auto _ : state) {
        const double seconds = time_start(STARTUP_PROBE, desk_arguments());
        if (seconds < 0) {
            state.SkipWithError("the login window was not shown");
            return;
        }
        state.SetIterationTime(seconds - login_pause_seconds);
    }
}

void BM_Startup_BareQt(benchmark::State& state)
{
    for (auto _ : state) {
        const double seconds = time_start(BARE_QT_PROBE, {});
        if (seconds < 0) {
            state.SkipWithError("the form was not shown");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

BENCHMARK(BM_Startup_Desk)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(starts)
    ->Apply(desk::bench::with_min_max);
BENCHMARK(BM_Startup_BareQt)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(starts)
    ->Apply(desk::bench::with_min_max);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    desk::bench::initialize_interleaved(argc, argv);
    desk::test::TestService local_service;
    QTemporaryDir run, temp_home;
    service = &local_service;
    run_directory = &run;
    home = &temp_home;
    // The registration command beside the program, as in the program's own directory; the
    // first start writes the engine module and the ini file, the ones timed after it find
    // them there. One start of each warms the disk cache for both alike.
    QFile::link(QStringLiteral(REGSVR32), run.filePath(QStringLiteral("regsvr32")));
    if (time_start(STARTUP_PROBE, desk_arguments()) < 0 || time_start(BARE_QT_PROBE, {}) < 0) {
        std::printf("startup_bench: a first start did not show its window\n");
        return 1;
    }

    desk::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratio("start-up to the login window (less its pause) vs a bare Qt form", "BM_Startup_Desk",
                         {"BM_Startup_BareQt"}, 1.5);
    return 0;
}
