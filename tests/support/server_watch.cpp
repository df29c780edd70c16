#include "tests/support/server_watch.h"

#include "platform/gbk.h"

#include <QThread>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <regex>

namespace desk::test {

namespace {

// One line of the server's general log file that begins a command: an optional time stamp,
// the thread id, the command, a tab and the argument (which may go on over further lines).
const std::regex& command_line()
{
    static const std::regex pattern(R"(^(?:\d{6} [ \d]\d:\d\d:\d\d)?\t\t?\s*(\d+) ([A-Z][A-Za-z_ ]*)\t(.*)$)");
    return pattern;
}

struct LoggedCommand {
    std::string thread_id;
    ServerCommand command;
};

std::vector<LoggedCommand> read_log(const std::string& path, std::streamoff from)
{
    std::vector<LoggedCommand> commands;
    std::ifstream in(path, std::ios::binary);
    in.seekg(from);
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
        if (std::regex_match(line, m, command_line()))
            commands.push_back({m[1], {m[2], gbk_to_utf8(m[3].str())}});
        else if (!commands.empty())
            commands.back().command.argument += "\n" + gbk_to_utf8(line);
    }
    return commands;
}

}  // namespace

std::vector<std::string> ServerSession::statements() const
{
    std::vector<std::string> out;
    for (const ServerCommand& c : commands)
        if (c.type == "Query")
            out.push_back(c.argument);
    return out;
}

ServerWatch::ServerWatch(const TestDatabase& database) : database_(database)
{
    // The log file keeps the statements' bytes as sent (the log table would convert them).
    database_.execute("SET GLOBAL log_output = 'FILE'; SET GLOBAL general_log = 1");
    const auto paths = database_.rows("SELECT @@datadir, @@general_log_file");
    const std::string file = paths.at(0).at(1);
    log_file_ = file.rfind('/', 0) == 0 ? file : paths[0][0] + "/" + file;
    restart();
}

void ServerWatch::restart()
{
    std::ifstream in(log_file_, std::ios::binary | std::ios::ate);
    log_offset_ = in ? static_cast<std::streamoff>(in.tellg()) : 0;
}

int ServerWatch::connections_left() const
{
    // A client's close reaches the server a moment after the client returns.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        const int n = std::stoi(database_.value("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE USER = '" +
                                                database_.name() + "'"));
        if (n == 0 || std::chrono::steady_clock::now() > give_up)
            return n;
        QThread::msleep(20);
    }
}

std::vector<ServerSession> ServerWatch::sessions() const
{
    const std::vector<LoggedCommand> logged = read_log(log_file_, log_offset_);
    // A Connect's argument reads "user@host on database using TCP/IP".
    std::vector<std::string> ours;
    for (const LoggedCommand& c : logged)
        if (c.command.type == "Connect" && c.command.argument.substr(0, c.command.argument.find('@')) == database_.name())
            ours.push_back(c.thread_id);
    std::vector<ServerSession> sessions;
    for (std::size_t i = 0; i < logged.size(); ++i) {
        const LoggedCommand& c = logged[i];
        if (std::find(ours.begin(), ours.end(), c.thread_id) == ours.end())
            continue;
        auto it = std::find_if(sessions.begin(), sessions.end(),
                               [&](const ServerSession& s) { return s.thread_id == c.thread_id; });
        if (it == sessions.end())
            it = sessions.insert(sessions.end(), ServerSession{c.thread_id, {}, i, i});
        it->commands.push_back(c.command);
        it->ends = i;
    }
    return sessions;
}

}  // namespace desk::test
