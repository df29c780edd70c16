// connect_database against servers that are not there, or that never answer.
#include "app/program_state.h"
#include "app/settings.h"
#include "db/connection.h"
#include "tests/support/message_recorder.h"
#include "tests/support/test_database.h"

#include <arpa/inet.h>
#include <atomic>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace desk {
namespace {


// A listener on 127.0.0.2:3306 that accepts connections and never says a word, as a hung
// server would. Counts the bytes clients send to it.
class SilentServer {
public:
    SilentServer()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // SO_REUSEADDR lets the port be bound again while an earlier run's connections on it are
        // still in TIME_WAIT.
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(3306);
        ::inet_pton(AF_INET, "127.0.0.2", &addr.sin_addr);
        bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && ::listen(fd_, 4) == 0;
        if (bound_)
            thread_ = std::thread([this] { serve(); });
    }
    ~SilentServer()
    {
        // The order matters: stop_ is set first, then shutdown makes the accept the thread is
        // blocked in fail, so serve returns and the join below cannot hang.
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        if (thread_.joinable())
            thread_.join();
    }
    bool bound() const { return bound_; }
    long received() const { return received_; }

private:
    void serve()
    {
        while (!stop_) {
            // A failed accept, as after shutdown in the destructor, ends the loop.
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0)
                return;
            char buffer[512];
            // Reads until the client closes (0) or an error (-1). The server never writes, so any
            // counted byte is something the client sent unprompted.
            for (ssize_t n; (n = ::recv(client, buffer, sizeof buffer, 0)) > 0;)
                received_ += n;
            ::close(client);
        }
    }
    int fd_ = -1;
    bool bound_ = false;
    // Atomic because the server thread writes these while the test thread reads them.
    std::atomic<bool> stop_{false};
    std::atomic<long> received_{0};
    std::thread thread_;
};

class Connection : public ::testing::Test {
protected:
    // Built from settings().home_page, so the expected text follows whatever the settings hold.
    static std::string failure() { return "连接服务器失败404！ " + settings().home_page + " 提问！"; }

    // A one-second timeout keeps the silent-server case short. The connection value is cleared so
    // connect_database starts with none open.
    void SetUp() override
    {
        saved_timeout = settings().db_timeout_seconds;
        settings().db_timeout_seconds = 1;
        program_state().database_connection = nullptr;
    }
    // Restores the timeout so later tests see the setting as it was.
    void TearDown() override { settings().db_timeout_seconds = saved_timeout; }
    unsigned saved_timeout = 0;
    // Records the messages the program shows instead of opening boxes; each test expects exactly
    // one failure message.
    test::MessageRecorder messages;
};

TEST_F(Connection, NothingListeningEndsWithTheMessageOnce)
{
    ProgramState& s = program_state();
    s.server_host = "127.0.0.3";  // nothing listens there
    s.database_user = s.database_name = "nobody";
    s.database_password = "x";
    EXPECT_FALSE(connect_database());
    EXPECT_EQ(s.database_connection, nullptr);
    EXPECT_EQ(messages.messages(), std::vector<std::string>{failure()});
}

TEST_F(Connection, ASilentServerEndsWithinTheTimeoutAndNoStatementIsSent)
{
    SilentServer server;
    ASSERT_TRUE(server.bound()) << "cannot listen on 127.0.0.2:3306";
    ProgramState& s = program_state();
    s.server_host = "127.0.0.2";
    s.database_user = s.database_name = "nobody";
    s.database_password = "x";
    // Must return once the one-second timeout runs out, though the server holds the connection
    // open.
    EXPECT_FALSE(connect_database());
    EXPECT_EQ(messages.messages(), std::vector<std::string>{failure()});
    // The client never got a greeting, so it never sent a login, let alone "set names".
    EXPECT_EQ(server.received(), 0);
}

TEST_F(Connection, AWrongPasswordIsAFailedConnection)
{
    DESK_REQUIRE_TEST_SERVER();
    test::TestDatabase db;
    db.sign_in();
    program_state().database_password = "wrong";
    EXPECT_FALSE(connect_database());
    EXPECT_EQ(messages.messages(), std::vector<std::string>{failure()});
}

}  // namespace
}  // namespace desk
