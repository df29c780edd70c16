// Start-up until the login window is shown, less its 300 ms pause, against a bare Qt program
// that loads one form and shows it. Both are fresh processes of the same build, timed from
// their start until they report the window shown.
#include "bench/support/ratio_reporter.h"
#include "tests/support/test_service.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

desk::test::TestService* service = nullptr;
QTemporaryDir* run_directory = nullptr;
QTemporaryDir* home = nullptr;

constexpr double login_pause_seconds = 0.300;

// Seconds from the process start until it said "shown"; negative when it never did.
double time_start(const QStringList& arguments)
{
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home->path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home->path() + QStringLiteral("/.config"));
    probe.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    probe.start(QStringLiteral(STARTUP_PROBE), arguments);
    while (probe.waitForReadyRead(60000))
        if (probe.canReadLine())
            break;
    const double seconds = clock.nsecsElapsed() / 1e9;
    const bool shown = probe.readLine().startsWith("shown");
    probe.waitForFinished(60000);
    return shown ? seconds : -1;
}

void BM_Startup_Desk(benchmark::State& state)
{
    const QStringList arguments{QStringLiteral("desk"), QString::fromStdString(service->host()),
                                QString::fromStdString(desk::test::service_pki_dir() + "/ca.crt"),
                                run_directory->path()};
    for (auto _ : state) {
        const double seconds = time_start(arguments);
        if (seconds < 0) {
            state.SkipWithError("the login window was not shown");
            return;
        }
        state.SetIterationTime(seconds - login_pause_seconds);
    }
}
BENCHMARK(BM_Startup_Desk)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_Startup_BareQt(benchmark::State& state)
{
    for (auto _ : state) {
        const double seconds = time_start({QStringLiteral("bare")});
        if (seconds < 0) {
            state.SkipWithError("the form was not shown");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_Startup_BareQt)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    desk::test::TestService local_service;
    QTemporaryDir run, temp_home;
    service = &local_service;
    run_directory = &run;
    home = &temp_home;
    // The registration command beside the program, as in the program's own directory; the
    // first start writes the engine module, the ones timed after it find it there.
    QFile::link(QStringLiteral(REGSVR32), run.filePath(QStringLiteral("regsvr32")));
    time_start({QStringLiteral("desk"), QString::fromStdString(service->host()),
                QString::fromStdString(desk::test::service_pki_dir() + "/ca.crt"), run.path()});

    desk::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratio("start-up to the login window (less its pause) vs a bare Qt form", "BM_Startup_Desk",
                         {"BM_Startup_BareQt"}, 2.0);
    return 0;
}
