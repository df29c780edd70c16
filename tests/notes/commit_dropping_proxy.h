#pragma once
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace desk::test {

// A TCP proxy on 127.0.0.4:3306 that forwards every connection to the real server on
// 127.0.0.1:3306, byte for byte, and breaks the first connection that sends "COMMIT": either
// after the server has answered it, without passing the answer on (the commit is done, the
// desk never hears of it), or before the server has seen it (the commit never happens). The
// desk then sees its connection lost in the middle of COMMIT.
class CommitDroppingProxy {
public:
    enum class Drop { reply, commit };
    // accept_after_drop: whether the proxy still takes new connections once it has broken one.
    CommitDroppingProxy(Drop drop, bool accept_after_drop);
    ~CommitDroppingProxy();
    CommitDroppingProxy(const CommitDroppingProxy&) = delete;
    CommitDroppingProxy& operator=(const CommitDroppingProxy&) = delete;

    bool listening() const { return listener_ >= 0; }
    bool dropped() const { return dropped_; }

private:
    void accept_loop();
    void relay(int client);
    // Forwards the client's packets to the server; false when this connection is to break now.
    bool forward_client_packets(std::vector<char>& pending, int server);

    Drop drop_;
    bool accept_after_drop_;
    int listener_ = -1;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> dropped_{false};
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<std::thread> relays_;
    std::vector<int> sockets_;
};

}  // namespace desk::test
