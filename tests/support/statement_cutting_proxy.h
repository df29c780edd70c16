#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace desk::test {

// What becomes of the desk's session on the server once the proxy cuts its connection. By
// default both ends learn at once that the connection is gone, and the session ends with the
// cut.
struct LostSession {
    // The server's side stays open this long after the desk's side went: the session lives on,
    // holding its locks, and ends only when the server sees its connection close.
    std::chrono::milliseconds lives{0};
    // A reply cut of a session that lives on: the statement was still on its way, and reaches
    // the server this long after the desk's side went.
    std::chrono::milliseconds statement_late{0};
};

// A TCP proxy on 127.0.0.4:3306 that forwards every connection to the real server on
// 127.0.0.1:3306, byte for byte, and breaks the first connection that sends the chosen
// statement (a query whose text starts with the given bytes, GBK): either before the server
// has seen it (it never runs), or after the server has answered it, without passing the
// answer on (it ran, the desk never hears of it). The desk then sees its connection lost in
// the middle of that statement.
class StatementCuttingProxy {
public:
    enum class Cut { request, reply };

    // A session that lives until the proxy ends, past any wait of the desk.
    static constexpr std::chrono::milliseconds until_the_proxy_ends = std::chrono::hours(1);

    // accept_after_cut: whether the proxy still takes new connections once it has broken one.
    StatementCuttingProxy(std::string statement_start, Cut cut, bool accept_after_cut, LostSession lost = {});
    // One that cuts nothing: it passes everything on but what refuse() and before() name.
    StatementCuttingProxy();
    ~StatementCuttingProxy();
    StatementCuttingProxy(const StatementCuttingProxy&) = delete;
    StatementCuttingProxy& operator=(const StatementCuttingProxy&) = delete;

    // The first statement that starts with `statement_start` never reaches the server: the
    // proxy answers it as a server answers a function it does not offer (GET_LOCK on a
    // cluster), and the connection goes on.
    void refuse(std::string statement_start);
    // Before the first statement that starts with `statement_start` goes on to the server,
    // `step` runs on the proxy's thread with the statement's text, while the desk waits.
    void before(std::string statement_start, std::function<void(const std::string& statement)> step);

    bool listening() const { return listener_ >= 0; }
    bool cut() const { return cut_done_; }
    // Whether every statement named to refuse() or before() has come by.
    bool all_met() const;

    // The address the desk is pointed at to go through the proxy.
    static constexpr const char* host = "127.0.0.4";

private:
    enum class Action { cut_request, cut_reply, refuse, step };
    struct Rule {
        std::string statement_start;
        Action action;
        std::function<void(const std::string&)> step;
        bool met = false;
    };

    void listen();
    void accept_loop();
    void relay(int client);
    struct Connection {
        int client = -1, server = -1;
        std::vector<char> pending;  // from the client, not yet a whole packet
        bool cut = false;           // this is the connection the proxy cut
        std::vector<char> late;     // a cut statement still to reach the server
    };
    // Forwards the client's whole packets to the server; false when the connection is to break.
    bool forward_client_packets(Connection& connection);
    // The first rule not yet met that the packet meets, now marked as met.
    std::optional<Rule> meet_rule(const char* packet, std::size_t payload_size);
    // Keeps the server's side of a cut connection open as long as lost_ says.
    void outlive_cut(int server, const std::vector<char>& late);

    std::vector<Rule> rules_;
    mutable std::mutex rules_mutex_;
    bool accept_after_cut_ = true;
    LostSession lost_;
    int listener_ = -1;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> cut_done_{false};
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<std::thread> relays_;
    std::vector<int> sockets_;
};

}  // namespace desk::test
