#include "test_print_queue.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <cups/cups.h>
#include <cstdlib>
#include <stdexcept>
#include <sys/prctl.h>
#include <unistd.h>

namespace desk::test {

namespace {

void write_file(const QString& path, const QByteArray& text, QFileDevice::Permissions permissions)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        throw std::runtime_error("cannot write " + path.toStdString());
    file.close();
    file.setPermissions(permissions);
}

QByteArray read_file(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The one back end of the queue: the job's document, unchanged, into the file its address
// names, renamed into place once whole.
constexpr char kFileBackend[] = R"(#!/bin/sh
[ $# -eq 0 ] && { echo 'direct desktestfile "Unknown" "Test file"'; exit 0; }
out=${DEVICE_URI#desktestfile:}
if [ -n "$6" ]; then cat "$6"; else cat; fi > "$out.part" && mv "$out.part" "$out"
)";

}  // namespace

TestPrintQueue::TestPrintQueue() : dir_(QStringLiteral("/tmp/desk-cups-XXXXXX")), scheduler_(std::make_unique<QProcess>())
{
    // A short directory: the socket's path must fit in a socket address.
    if (!dir_.isValid())
        throw std::runtime_error("no directory for the print scheduler");
    if (::geteuid() != 0)
        throw std::runtime_error("the print scheduler of the tests needs root (scripts/test.sh runs as root)");
    const QString root = dir_.path();
    // The scheduler's helpers, run as the "lp" user, must reach their files; and it runs no back
    // end from a directory its group or others could write. Each directory gets this mode,
    // whatever the umask of the run.
    const auto directory = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                           QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                           QFileDevice::ExeOther;
    QFile::setPermissions(root, directory);
    const QString socket = root + QStringLiteral("/cups.sock");
    job_path_ = root + QStringLiteral("/printed/job");
    for (const char* sub : {"spool", "cache", "state", "tmp", "log", "printed", "bin", "bin/backend"})
        if (!QDir(root).mkpath(QString::fromLatin1(sub)) ||
            !QFile::setPermissions(root + QLatin1Char('/') + QString::fromLatin1(sub), directory))
            throw std::runtime_error("cannot make the print scheduler's directories");

    const auto config = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    write_file(root + QStringLiteral("/cupsd.conf"),
               QStringLiteral("Listen %1\nLogLevel info\nBrowsing No\nWebInterface No\n"
                              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n")
                   .arg(socket)
                   .toUtf8(),
               config);
    write_file(root + QStringLiteral("/cups-files.conf"),
               QStringLiteral("ServerRoot %1\nServerBin %1/bin\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                              "StateDir %1/state\nTempDir %1/tmp\nErrorLog %1/log/error_log\n"
                              "AccessLog %1/log/access_log\nPageLog %1/log/page_log\nPrintcap %1/printcap\n")
                   .arg(root)
                   .toUtf8(),
               config);
    // Only root may run it: the scheduler then runs it as root, which can write the job file.
    write_file(root + QStringLiteral("/bin/backend/desktestfile"), kFileBackend,
               QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The scheduler starts its back ends through its own helper.
    if (!QFile::link(QStringLiteral("/usr/lib/cups/daemon"), root + QStringLiteral("/bin/daemon")))
        throw std::runtime_error("cannot link the print scheduler's helpers");

    scheduler_->setProcessChannelMode(QProcess::MergedChannels);
    scheduler_->setStandardOutputFile(root + QStringLiteral("/log/scheduler"));
    // The death signal follows the thread that forks; a parent gone before it was armed is
    // caught by the parent check.
    scheduler_->setChildProcessModifier([parent = ::getpid()] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(1);
    });
    scheduler_->start(QStringLiteral("/usr/sbin/cupsd"),
                      {QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/cupsd.conf"),
                       QStringLiteral("-s"), root + QStringLiteral("/cups-files.conf")});
    const QDeadlineTimer listening(10000);
    while (!QFileInfo::exists(socket) && !listening.hasExpired() && !scheduler_->waitForFinished(50)) {
    }
    if (!QFileInfo::exists(socket) || scheduler_->state() == QProcess::NotRunning)
        throw std::runtime_error("the print scheduler did not start: " +
                                 read_file(root + QStringLiteral("/log/error_log")).toStdString() +
                                 read_file(root + QStringLiteral("/log/scheduler")).toStdString());
    // Every CUPS client of this process, and the tools started below, ask this scheduler. The
    // CUPS library keeps the server it first used (per thread): it is told of this one, too.
    ::setenv("CUPS_SERVER", socket.toLocal8Bit().constData(), 1);
    cupsSetServer(socket.toLocal8Bit().constData());

    // A queue without a driver: the document Qt sends arrives as it was sent.
    run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), name(), QStringLiteral("-E"), QStringLiteral("-v"),
                                    QStringLiteral("desktestfile:") + job_path_, QStringLiteral("-m"),
                                    QStringLiteral("raw")});
    run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name()});
}

QByteArray TestPrintQueue::run(const QString& tool, const QStringList& arguments) const
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(tool, arguments);
    const bool ran = process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
                     process.exitCode() == 0;
    const QByteArray output = process.readAll();
    if (!ran)
        throw std::runtime_error((tool + QLatin1Char(' ') + arguments.join(QLatin1Char(' '))).toStdString() +
                                 " failed: " + output.toStdString());
    return output;
}

QStringList TestPrintQueue::jobs_taken() const
{
    const QString listed = QString::fromUtf8(run(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("all"),
                                                                            QStringLiteral("-o")}));
    return listed.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TestPrintQueue::~TestPrintQueue()
{
    ::unsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
    scheduler_->terminate();
    if (!scheduler_->waitForFinished(10000)) {
        scheduler_->kill();
        scheduler_->waitForFinished(5000);
    }
}

QString TestPrintQueue::wait_for_job(int timeout_ms) const
{
    const QDeadlineTimer deadline(timeout_ms);
    while (!QFileInfo::exists(job_path_)) {
        if (deadline.hasExpired())
            return {};
        QThread::msleep(50);
    }
    return job_path_;
}

}  // namespace desk::test
