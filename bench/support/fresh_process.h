#pragma once
// Rounds in fresh processes: the benchmark starts a copy of itself (or a probe) for each round,
// so that nothing the program kept from a round before (a list's storage, freed heap, loaded
// code) makes the next one warmer than a user's first.
#include <QProcess>
#include <QStringList>
#include <cstddef>
#include <cstdio>
#include <malloc.h>
#include <vector>

namespace desk::bench {

// The numbers of the last line the process printed, or none when it failed or printed none.
inline std::vector<double> run_probe(const QString& program, const QStringList& arguments)
{
    QProcess probe;
    probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    probe.start(program, arguments);
    if (!probe.waitForFinished(-1) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        return {};
    const QList<QByteArray> lines = probe.readAllStandardOutput().trimmed().split('\n');
    std::vector<double> numbers;
    for (const QByteArray& word : lines.back().simplified().split(' ')) {
        bool ok = false;
        const double n = word.toDouble(&ok);
        if (!ok)
            return {};
        numbers.push_back(n);
    }
    return numbers;
}

// Prints the numbers as one line for run_probe.
inline void report_to_runner(const std::vector<double>& numbers)
{
    for (std::size_t i = 0; i < numbers.size(); ++i)
        std::printf(i ? " %.6f" : "%.6f", numbers[i]);
    std::printf("\n");
    std::fflush(stdout);
}

// The memory the process holds of its own (resident, anonymous: no code or file pages), in
// bytes.
inline std::size_t resident_bytes()
{
    std::size_t kilobytes = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "RssAnon: %zu kB", &kilobytes) == 1)
                break;
        std::fclose(f);
    }
    return kilobytes * 1024;
}

// In one process: the heap the rounds before freed is handed back to the system, so that the
// next round touches fresh pages as a first one does.
inline void give_back_freed_memory()
{
    malloc_trim(0);
}

}  // namespace desk::bench
