#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace desk::test {

// A TCP proxy on 127.0.0.4:3306 that forwards every connection to the real server on
// 127.0.0.1:3306, byte for byte, and breaks the first connection that sends the chosen
// statement (a query whose text starts with the given bytes, GBK): either before the server
// has seen it (it never runs), or after the server has answered it, without passing the
// answer on (it ran, the desk never hears of it). The desk then sees its connection lost in
// the middle of that statement.
class StatementCuttingProxy {
public:
    enum class Cut { request, reply };
    // accept_after_cut: whether the proxy still takes new connections once it has broken one.
    StatementCuttingProxy(std::string statement_start, Cut cut, bool accept_after_cut);
    ~StatementCuttingProxy();
    StatementCuttingProxy(const StatementCuttingProxy&) = delete;
    StatementCuttingProxy& operator=(const StatementCuttingProxy&) = delete;

    bool listening() const { return listener_ >= 0; }
    bool cut() const { return cut_done_; }

    // The address the desk is pointed at to go through the proxy.
    static constexpr const char* host = "127.0.0.4";

private:
    void accept_loop();
    void relay(int client);
    // Forwards the client's packets to the server; false when this connection is to break now.
    bool forward_client_packets(std::vector<char>& pending, int server);
    bool is_chosen(const char* packet, std::size_t payload_size) const;

    std::string statement_start_;
    Cut cut_;
    bool accept_after_cut_;
    int listener_ = -1;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> cut_done_{false};
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<std::thread> relays_;
    std::vector<int> sockets_;
};

}  // namespace desk::test
