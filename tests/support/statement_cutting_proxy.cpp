/*
 * A TCP proxy that understands the client/server packet framing. The constructor binds the
 * listener and starts accept_loop on its own thread. Each accepted client gets a relay thread,
 * which opens its own server connection. That thread splits the client's bytes into packets in
 * forward_client_packets and checks every query against the rules through meet_rule; the server's
 * bytes pass back unchanged. A rule acts at most once. After a cut, relay closes the desk's side
 * at once, and outlive_cut keeps the server's side open as lost_ says. Every socket is kept in
 * sockets_ under mutex_, so the destructor can wake, join and close them all.
 */
#include "tests/support/statement_cutting_proxy.h"

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace desk::test {

namespace {

// Used both for the proxy's own listener and for the real server. The port is always 3306.
sockaddr_in address(const char* ip)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(3306);
    ::inet_pton(AF_INET, ip, &a.sin_addr);
    return a;
}

// Loops because send may take only part of the data. MSG_NOSIGNAL makes a closed peer an error
// return rather than a SIGPIPE that would end the test process.
bool send_all(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// The server's answer to a statement calling a function it does not offer, as MariaDB gives it
// for GET_LOCK on a Galera cluster: an error packet (0xFF, code 1235, '#', SQL state, text)
// following the statement's sequence number.
bool send_not_supported(int client, char statement_sequence)
{
    static const std::string text = "This version of MariaDB doesn't yet support 'GET_LOCK in cluster (WSREP_ON=ON)'";
    // The payload is the 0xFF marker, then the code little-endian (1235 gives 0xD3 0x04), then
    // '#', the five-character SQL state and the text.
    std::string payload = "\xFF";
    payload += static_cast<char>(1235 & 0xFF);
    payload += static_cast<char>(1235 >> 8);
    payload += "#42000" + text;
    // The header is the payload length in 3 little-endian bytes, then a sequence one past the
    // statement's, as a reply needs; a statement with sequence 0 gets 1.
    std::string packet(4, '\0');
    packet[0] = static_cast<char>(payload.size() & 0xFF);
    packet[1] = static_cast<char>(payload.size() >> 8 & 0xFF);
    packet[2] = static_cast<char>(payload.size() >> 16 & 0xFF);
    packet[3] = static_cast<char>(statement_sequence + 1);
    packet += payload;
    return send_all(client, packet.data(), packet.size());
}

}  // namespace

// One rule, from the chosen statement start and cut.
StatementCuttingProxy::StatementCuttingProxy(std::string statement_start, Cut cut, bool accept_after_cut,
                                             LostSession lost)
    : rules_{{std::move(statement_start), cut == Cut::request ? Action::cut_request : Action::cut_reply, {}}},
      accept_after_cut_(accept_after_cut), lost_(lost)
{
    listen();
}

// Starts with no rules; refuse() and before() add them.
StatementCuttingProxy::StatementCuttingProxy()
{
    listen();
}

void StatementCuttingProxy::listen()
{
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    const sockaddr_in a = address(host);
    if (::bind(listener_, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 || ::listen(listener_, 8) != 0) {
        ::close(listener_);
        listener_ = -1;
        return;
    }
    acceptor_ = std::thread([this] { accept_loop(); });
}

StatementCuttingProxy::~StatementCuttingProxy()
{
    // The order matters. stopping_ is set first so every loop stops. Shutting down the listener
    // makes the blocked accept return. The acceptor is joined before relays_ is touched, so no new
    // relay is added. Shutting down each socket wakes the relays' poll and recv calls. The sockets
    // are closed only after every thread has been joined, so no thread uses a closed descriptor.
    stopping_ = true;
    if (listener_ >= 0)
        ::shutdown(listener_, SHUT_RDWR);
    if (acceptor_.joinable())
        acceptor_.join();
    {
        std::lock_guard lock(mutex_);
        for (int fd : sockets_)
            ::shutdown(fd, SHUT_RDWR);
    }
    for (std::thread& t : relays_)
        t.join();
    for (int fd : sockets_)
        ::close(fd);
    if (listener_ >= 0)
        ::close(listener_);
}

void StatementCuttingProxy::refuse(std::string statement_start)
{
    // rules_ is read by the relay threads, hence the lock.
    std::lock_guard lock(rules_mutex_);
    rules_.push_back({std::move(statement_start), Action::refuse, {}});
}

void StatementCuttingProxy::before(std::string statement_start, std::function<void(const std::string&)> step)
{
    std::lock_guard lock(rules_mutex_);
    rules_.push_back({std::move(statement_start), Action::step, std::move(step)});
}

bool StatementCuttingProxy::all_met() const
{
    std::lock_guard lock(rules_mutex_);
    // Only refuse and step rules count; whether a cut happened is told by cut().
    for (const Rule& rule : rules_)
        if ((rule.action == Action::refuse || rule.action == Action::step) && !rule.met)
            return false;
    return true;
}

void StatementCuttingProxy::accept_loop()
{
    while (!stopping_) {
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0)
            return;
        // Once a connection has been cut and accept_after_cut_ is false, new connections are
        // closed at once, so the desk cannot reconnect.
        if (cut_done_ && !accept_after_cut_) {
            ::close(client);
            continue;
        }
        // relays_ and sockets_ are shared with the destructor.
        std::lock_guard lock(mutex_);
        sockets_.push_back(client);
        relays_.emplace_back([this, client] { relay(client); });
    }
}

// A client packet: 3 bytes of length, 1 of sequence, then the command; COM_QUERY is 3.
std::optional<StatementCuttingProxy::Rule> StatementCuttingProxy::meet_rule(const char* packet,
                                                                             std::size_t payload_size)
{
    // payload_size >= 1 makes sure the command byte packet[4] exists, and only COM_QUERY packets
    // are matched. The text starts at packet+5, and the size check keeps memcmp inside the packet.
    // Rules are tried in the order they were added. A met rule never matches again. A copy is
    // returned, so a step runs outside the lock.
    if (payload_size < 1 || packet[4] != '\x03')
        return std::nullopt;
    std::lock_guard lock(rules_mutex_);
    for (Rule& rule : rules_) {
        const std::string& start = rule.statement_start;
        if (!rule.met && payload_size >= 1 + start.size() && std::memcmp(packet + 5, start.data(), start.size()) == 0) {
            rule.met = true;
            return rule;
        }
    }
    return std::nullopt;
}

bool StatementCuttingProxy::forward_client_packets(Connection& c)
{
    std::size_t used = 0;
    // Walks the whole packets in pending. For example, header bytes 0x21 0x00 0x00 give a 33-byte
    // payload, so 37 bytes are needed; a partial packet waits for the next recv.
    while (c.pending.size() - used >= 4) {
        const char* p = c.pending.data() + used;
        const std::size_t payload = static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[1]) << 8 |
                                    static_cast<unsigned char>(p[2]) << 16;
        if (c.pending.size() - used < 4 + payload)
            break;
        // Advanced before the rule acts, so a refused or cut packet is counted as used.
        used += 4 + payload;
        const std::optional<Rule> rule = meet_rule(p, payload);
        if (!rule) {
            if (!send_all(c.server, p, 4 + payload))
                return false;
            continue;
        }
        switch (rule->action) {
        case Action::refuse:
            if (!send_not_supported(c.client, p[3]))
                return false;
            continue;
        case Action::step:
            // The text passed to the step leaves out the command byte. The desk is blocked
            // awaiting its reply while the step runs, and the statement is forwarded afterwards.
            rule->step(std::string(p + 5, payload - 1));
            if (!send_all(c.server, p, 4 + payload))
                return false;
            continue;
        // The packet is dropped, so the server never sees the statement.
        case Action::cut_request:
            break;
        case Action::cut_reply:
            // A session that lives on gets the statement later, from outlive_cut; it is not sent
            // now.
            if (lost_.lives.count() > 0) {
                c.late.assign(p, p + 4 + payload);
                break;
            }
            // The statement goes through; its answer is read and kept from the desk.
            send_all(c.server, p, 4 + payload);
            char answer[256];
            ::recv(c.server, answer, sizeof answer, 0);
            break;
        }
        // Bytes still in pending are dropped with the connection, and returning false ends the
        // relay loop.
        c.cut = true;
        cut_done_ = true;
        return false;
    }
    c.pending.erase(c.pending.begin(), c.pending.begin() + static_cast<std::ptrdiff_t>(used));
    return true;
}

// Times from the cut. When late is empty (a request cut), nothing is sent. With lives 0 the loop
// never runs, and the server's side closes at once. Example: with lives 1 s and statement_late 300
// ms, the statement reaches the server at 0.3 s and the session ends at 1 s. With
// until_the_proxy_ends, only stopping_ ends it.
void StatementCuttingProxy::outlive_cut(int server, const std::vector<char>& late)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point cut_at = Clock::now();
    bool sent = late.empty();
    char buffer[16384];
    while (!stopping_ && Clock::now() < cut_at + lost_.lives) {
        if (!sent && Clock::now() >= cut_at + lost_.statement_late) {
            sent = true;
            if (!send_all(server, late.data(), late.size()))
                return;
        }
        // Whatever the server answers now is lost with the desk's side.
        pollfd fd{server, POLLIN, 0};
        // A 10 ms poll lets the loop check the time and stopping_ often. It returns early if the
        // server closes.
        if (::poll(&fd, 1, 10) > 0 && ::recv(server, buffer, sizeof buffer, 0) <= 0)
            return;
    }
}

void StatementCuttingProxy::relay(int client)
{
    Connection c;
    c.client = client;
    // The server socket is registered before connect, so the destructor closes it even if connect
    // fails. On failure the desk's side is shut down, so the desk sees the connection lost.
    c.server = ::socket(AF_INET, SOCK_STREAM, 0);
    {
        std::lock_guard lock(mutex_);
        sockets_.push_back(c.server);
    }
    const sockaddr_in a = address("127.0.0.1");
    if (::connect(c.server, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
        ::shutdown(client, SHUT_RDWR);
        return;
    }
    char buffer[16384];
    pollfd fds[2] = {{c.client, POLLIN, 0}, {c.server, POLLIN, 0}};
    // The 200 ms poll time-out lets stopping_ be noticed. POLLHUP and POLLERR are included so that
    // recv reports the close and the loop ends.
    while (!stopping_ && ::poll(fds, 2, 200) >= 0) {
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::recv(c.client, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            c.pending.insert(c.pending.end(), buffer, buffer + n);
            if (!forward_client_packets(c))
                break;
        }
        if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::recv(c.server, buffer, sizeof buffer, 0);
            if (n <= 0 || !send_all(c.client, buffer, static_cast<std::size_t>(n)))
                break;
        }
    }
    // The desk learns at once that its connection is gone; the server, unless the cut session
    // is to live on, too.
    ::shutdown(c.client, SHUT_RDWR);
    // Only the cut connection's server side is held open.
    if (c.cut)
        outlive_cut(c.server, c.late);
    ::shutdown(c.server, SHUT_RDWR);
}

}  // namespace desk::test
