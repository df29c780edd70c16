#pragma once
#include "tests/support/test_database.h"

#include <ios>
#include <string>
#include <vector>

namespace desk::test {

// One command the test server received on a connection, from its general log file.
struct ServerCommand {
    std::string type;      // "Connect", "Query", "Quit", ...
    std::string argument;  // the statement of a Query, as UTF-8
};

// One connection of the test database's user, with its commands in the order received.
struct ServerSession {
    std::string thread_id;
    std::vector<ServerCommand> commands;
    // Places of its first and last command among every command the watch saw.
    std::size_t begins = 0, ends = 0;
    // The statements (Query commands) alone.
    std::vector<std::string> statements() const;
    bool ended() const { return !commands.empty() && commands.back().type == "Quit"; }
};

// What the test server sees of one test database's user, the program's only user there:
// the connections it holds now and every command it received. Other test programs use other
// users, so running in parallel does not disturb the counts.
//
//     ServerWatch watch(*database);
//     click_toolbar("保存");
//     EXPECT_EQ(watch.connections_left(), 0);
//     EXPECT_EQ(watch.sessions().size(), 1u);
class ServerWatch {
public:
    // Switches the server's general log on (into its file; it stays on, since other test
    // programs may be watching too) and starts watching from now. The server runs on this
    // machine (scripts/test.sh starts it), so its log file can be read.
    explicit ServerWatch(const TestDatabase& database);

    // Forgets what came before: sessions() from now on.
    void restart();

    // The user's connections that the server still holds, once the closes already sent have
    // had a moment to arrive.
    int connections_left() const;

    // The user's connections made since the watch (re)started, oldest first.
    std::vector<ServerSession> sessions() const;

private:
    const TestDatabase& database_;
    std::string log_file_;
    std::streamoff log_offset_ = 0;
};

}  // namespace desk::test
