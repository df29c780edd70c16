#pragma once
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class QProcess;

namespace desk::test {

// A CUPS scheduler of the test's own, listening on a socket in its own directory, with one
// queue, the default, that passes each job's document unchanged into a file: what a real
// printer would have been sent. Every CUPS client of the process (Qt's print support
// included, on the thread that makes it) talks to it from the moment it is made. Stopped when the object goes, and ended by
// the system when the test process dies first. Needs root: the scheduler runs its back ends as
// root or as the "lp" user.
//
//     TestPrintQueue queue;
//     ... print to the default printer ...
//     const QString printed = queue.wait_for_job();   // empty when none came
//
// The constructor throws std::runtime_error when the scheduler or its queue cannot be set up.
class TestPrintQueue {
public:
    TestPrintQueue();
    ~TestPrintQueue();
    TestPrintQueue(const TestPrintQueue&) = delete;
    TestPrintQueue& operator=(const TestPrintQueue&) = delete;

    static QString name() { return QStringLiteral("desk_test_printer"); }

    // The path of the first job's document once the queue has written it; empty when no job
    // arrives within `timeout_ms`.
    QString wait_for_job(int timeout_ms = 30000) const;

    // Runs one of CUPS's tools (lpadmin, cupsdisable, ...) against this scheduler and gives its
    // output; throws std::runtime_error when it fails.
    QByteArray run(const QString& tool, const QStringList& arguments) const;

    // Every job the scheduler has taken, printed, held or cancelled, one line each (lpstat).
    QStringList jobs_taken() const;

private:
    QTemporaryDir dir_;
    std::unique_ptr<QProcess> scheduler_;
    QString job_path_;
};

}  // namespace desk::test
