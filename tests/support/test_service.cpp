/*
 * Starts a desk_service child process for one test, in a temporary directory that holds its port
 * file, log, accounts file and record of received sign-ins. The constructor makes sure the shared
 * certificates exist, builds the command line from the options, starts the process and waits for
 * the port file to learn host(). use_for_program points the program's settings at the service and
 * saves the earlier values once; the destructor restores them before stopping the process.
 * add_account runs the same executable as a separate tool on the accounts file, and received reads
 * the record file back, hex-decoding each field.
 */
#include "tests/support/test_service.h"

#include "app/settings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <fstream>
#include <stdexcept>
#include <sys/prctl.h>
#include <unistd.h>

namespace desk::test {

// The three settings in force before the first use_for_program, kept so the destructor can put
// them back.
struct TestService::SavedSettings {
    std::string service_host;
    std::string home_page;
    std::string extra_ca_file;
};

namespace {

QString q(const std::string& utf8) { return QString::fromStdString(utf8); }

// A missing or unreadable file gives "", which the constructor takes to mean the service has not
// started.
std::string read_file(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// The CA and certificate are shared by every test program and the scripts; the script makes
// them under a lock, so programs that start together do not race.
void ensure_pki()
{
    // Only the existence of the three files is checked; if any one is missing the script runs.
    const QString pki = q(service_pki_dir());
    if (QFile::exists(pki + QStringLiteral("/ca.crt")) && QFile::exists(pki + QStringLiteral("/service.crt")) &&
        QFile::exists(pki + QStringLiteral("/service.key")))
        return;
    QProcess script;
    // The source directory goes in as the script's $0, a separate argument, so the script text
    // itself stays fixed.
    script.start(QStringLiteral("bash"),
                 {QStringLiteral("-c"), QStringLiteral(". \"$0/scripts/lib/service.sh\" && service_ensure_pki \"$0\""),
                  QStringLiteral(DESK_SOURCE_DIR)});
    // A timeout after 60 s or a nonzero exit throws with the script's error output.
    if (!script.waitForFinished(60000) || script.exitCode() != 0)
        throw std::runtime_error("test service: cannot make the certificates: " +
                                 script.readAllStandardError().toStdString());
}

// "-" marks a value the query lacked; anything else is read as pairs of hex digits, so "4142"
// gives "AB". A trailing odd digit is dropped by the i + 1 < size condition, and a pair that is
// not hex makes std::stoi throw.
std::optional<std::string> decode_field(const std::string& hex)
{
    if (hex == "-")
        return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

}  // namespace

std::string service_executable() { return DESK_SERVICE_EXECUTABLE; }

std::string service_pki_dir() { return std::string(DESK_SOURCE_DIR) + "/var/pki"; }

TestService::TestService(TestServiceOptions options)
    : dir_(std::make_unique<QTemporaryDir>()), process_(std::make_unique<QProcess>())
{
    ensure_pki();
    const QString pki = q(service_pki_dir());
    // The service is given port 0 and writes the port it got into this file.
    const QString port_file = dir_->filePath(QStringLiteral("port"));
    QStringList args{QStringLiteral("serve"),
                     QStringLiteral("--cert"), pki + QStringLiteral("/service.crt"),
                     QStringLiteral("--key"), pki + QStringLiteral("/service.key"),
                     QStringLiteral("--port"), QStringLiteral("0"),
                     QStringLiteral("--port-file"), port_file,
                     QStringLiteral("--accounts"), q(accounts_file()),
                     QStringLiteral("--record-sign-ins"), dir_->filePath(QStringLiteral("received"))};
    // The versions go on in the order given; an empty list asks instead for a page without the
    // marker.
    for (const std::string& version : options.forum_versions)
        args << QStringLiteral("--forum-version") << q(version);
    if (options.forum_versions.empty())
        args << QStringLiteral("--no-forum-version");
    // Options left at their defaults are not passed, so the service's own behaviour applies; a
    // sign_in_bytes of 0 is still passed.
    if (options.delay_ms > 0)
        args << QStringLiteral("--delay-ms") << QString::number(options.delay_ms);
    if (options.sign_in_status != 0)
        args << QStringLiteral("--sign-in-status") << QString::number(options.sign_in_status);
    if (options.scramble_factor != 0)
        args << QStringLiteral("--scramble-factor") << QString::number(options.scramble_factor);
    if (options.sign_in_bytes >= 0)
        args << QStringLiteral("--sign-in-bytes") << QString::number(options.sign_in_bytes);

    // Output and errors share one log file: the first call truncates it, the second appends.
    process_->setStandardOutputFile(dir_->filePath(QStringLiteral("log")));
    process_->setStandardErrorFile(dir_->filePath(QStringLiteral("log")), QIODevice::Append);
    // A test that dies (a crash, a kill) takes its service with it. The death signal follows
    // the thread that forks, which is the one that owns this object; a parent gone before
    // the signal was armed is caught by the parent check.
    process_->setChildProcessModifier([parent = ::getpid()] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(1);
    });
    process_->start(q(service_executable()), args);
    // The port file appears once the service listens; give up if it exits or after a while.
    for (int i = 0; i < 300 && !QFile::exists(port_file); ++i) {
        // waitForFinished returns true when the process ended, so each round waits at most 50 ms
        // and 300 rounds give about 15 s.
        if (process_->state() == QProcess::NotRunning || process_->waitForFinished(50))
            break;
    }
    const std::string port = read_file(port_file);
    // An empty port file means timeout or exit; the process is killed and the log goes into the
    // exception.
    if (port.empty()) {
        process_->kill();
        process_->waitForFinished(5000);
        throw std::runtime_error("test service did not start: " + read_file(dir_->filePath(QStringLiteral("log"))));
    }
    // Only the first line is used, so "43127\n" gives "localhost:43127".
    host_ = "localhost:" + port.substr(0, port.find('\n'));
}

TestService::~TestService()
{
    // Settings are restored only when use_for_program was called.
    if (saved_) {
        settings().service_host = saved_->service_host;
        settings().home_page = saved_->home_page;
        settings().extra_ca_file = saved_->extra_ca_file;
    }
    // Terminate first, wait up to 10 s, then kill and wait up to 5 s more.
    process_->terminate();
    if (!process_->waitForFinished(10000)) {
        process_->kill();
        process_->waitForFinished(5000);
    }
}

void TestService::use_for_program()
{
    // Saved only on the first call, so a second call does not save this service's own values as
    // the ones to restore.
    if (!saved_)
        saved_ = std::make_unique<SavedSettings>(
            SavedSettings{settings().service_host, settings().home_page, settings().extra_ca_file});
    settings().service_host = host_;
    settings().home_page = host_;
    settings().extra_ca_file = service_pki_dir() + "/ca.crt";
}

void TestService::add_account(const std::string& name, const std::string& password, const std::string& database_host,
                              const std::string& database_name, const std::string& database_password)
{
    QProcess tool;
    tool.start(q(service_executable()),
               {QStringLiteral("add-account"), QStringLiteral("--accounts"), q(accounts_file()),
                QStringLiteral("--name"), q(name), QStringLiteral("--db-host"), q(database_host),
                QStringLiteral("--db-name"), q(database_name)});
    // Both passwords go on standard input, account password first, each ending in a newline;
    // closing the channel ends the input.
    tool.write(QByteArray::fromStdString(password + "\n" + database_password + "\n"));
    tool.closeWriteChannel();
    // A timeout, a crash or a nonzero exit all count as a refusal.
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        throw std::runtime_error("test service: add-account refused: " + tool.readAllStandardError().toStdString());
}

std::vector<ReceivedSignIn> TestService::received() const
{
    std::vector<ReceivedSignIn> out;
    // A missing record file gives an empty vector, since getline fails at once.
    std::ifstream in(dir_->filePath(QStringLiteral("received")).toStdString());
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t tab = line.find('\t');
        // A line without a tab is skipped.
        if (tab == std::string::npos)
            continue;
        // Everything after the first tab is the password field.
        out.push_back({decode_field(line.substr(0, tab)), decode_field(line.substr(tab + 1))});
    }
    return out;
}

long long TestService::process_id() const
{
    // QProcess gives 0 when the process is not running.
    return process_->processId();
}

std::string TestService::accounts_file() const
{
    return dir_->filePath(QStringLiteral("accounts")).toStdString();
}

}  // namespace desk::test
