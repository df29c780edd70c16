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

sockaddr_in address(const char* ip)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(3306);
    ::inet_pton(AF_INET, ip, &a.sin_addr);
    return a;
}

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

}  // namespace

StatementCuttingProxy::StatementCuttingProxy(std::string statement_start, Cut cut, bool accept_after_cut)
    : statement_start_(std::move(statement_start)), cut_(cut), accept_after_cut_(accept_after_cut)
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

void StatementCuttingProxy::accept_loop()
{
    while (!stopping_) {
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0)
            return;
        if (cut_done_ && !accept_after_cut_) {
            ::close(client);
            continue;
        }
        std::lock_guard lock(mutex_);
        sockets_.push_back(client);
        relays_.emplace_back([this, client] { relay(client); });
    }
}

// A client packet: 3 bytes of length, 1 of sequence, then the command; COM_QUERY is 3.
bool StatementCuttingProxy::is_chosen(const char* packet, std::size_t payload_size) const
{
    return payload_size >= 1 + statement_start_.size() && packet[4] == '\x03' &&
           std::memcmp(packet + 5, statement_start_.data(), statement_start_.size()) == 0;
}

bool StatementCuttingProxy::forward_client_packets(std::vector<char>& pending, int server)
{
    std::size_t used = 0;
    while (pending.size() - used >= 4) {
        const char* p = pending.data() + used;
        const std::size_t payload = static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[1]) << 8 |
                                    static_cast<unsigned char>(p[2]) << 16;
        if (pending.size() - used < 4 + payload)
            break;
        if (!cut_done_ && is_chosen(p, payload)) {
            cut_done_ = true;
            if (cut_ == Cut::request)
                return false;
            // The statement goes through; its answer is read and kept from the desk.
            send_all(server, p, 4 + payload);
            char answer[256];
            ::recv(server, answer, sizeof answer, 0);
            return false;
        }
        if (!send_all(server, p, 4 + payload))
            return false;
        used += 4 + payload;
    }
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(used));
    return true;
}

void StatementCuttingProxy::relay(int client)
{
    const int server = ::socket(AF_INET, SOCK_STREAM, 0);
    {
        std::lock_guard lock(mutex_);
        sockets_.push_back(server);
    }
    const sockaddr_in a = address("127.0.0.1");
    if (::connect(server, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
        ::shutdown(client, SHUT_RDWR);
        return;
    }
    std::vector<char> pending;
    char buffer[16384];
    pollfd fds[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
    while (!stopping_ && ::poll(fds, 2, 200) >= 0) {
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            pending.insert(pending.end(), buffer, buffer + n);
            if (!forward_client_packets(pending, server))
                break;
        }
        if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::recv(server, buffer, sizeof buffer, 0);
            if (n <= 0 || !send_all(client, buffer, static_cast<std::size_t>(n)))
                break;
        }
    }
    // Both ends learn at once that the connection is gone.
    ::shutdown(client, SHUT_RDWR);
    ::shutdown(server, SHUT_RDWR);
}

}  // namespace desk::test
