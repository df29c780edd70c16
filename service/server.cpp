/*
 * Runs the HTTPS service on the loopback address with cpp-httplib until a stop signal arrives.
 * serve loads the certificate, opens the optional sign-in record, installs the delay hook and the
 * routes, binds, and publishes the port. It then listens while a separate thread waits for
 * SIGTERM, SIGINT or SIGHUP. The sign-in route decodes name and pass from the raw query and
 * answers in one of three ways: a forced status, a streamed digit body, or the real reply built
 * from the accounts file read afresh. A shared StopSignal cuts any delay short once stopping
 * begins.
 */
#include "service/server.h"

#include "service/accounts.h"
#include "service/pages.h"
#include "service/query_text.h"
#include "service/request_record.h"
#include "service/sign_in_reply.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <signal.h>
#include <thread>
#include <unistd.h>

namespace desk::service {

namespace {

// Lets a delayed answer end at once when the service stops.
struct StopSignal {
    std::mutex mutex;
    std::condition_variable changed;
    bool stopping = false;

    // Returns after the given time or as soon as raise has been called, whichever comes first;
    // after raise, every later wait returns at once.
    void wait(long milliseconds)
    {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return stopping; });
    }
    void raise()
    {
        std::lock_guard lock(mutex);
        stopping = true;
        changed.notify_all();
    }
};

// The query exactly as sent, still percent-encoded, so that query_value decodes the bytes itself.
std::string raw_query(const httplib::Request& request)
{
    const std::size_t mark = request.target.find('?');
    return mark == std::string::npos ? std::string() : request.target.substr(mark + 1);
}

std::vector<Account> current_accounts(const std::string& path)
{
    if (path.empty())
        return {};
    try {
        return load_accounts(path);  // read at every sign-in, so added accounts count at once
    } catch (const std::exception& e) {
        // A missing or unreadable accounts file is logged at each sign-in and treated as having no
        // accounts.
        std::cerr << "desk_service: " << e.what() << " (every sign-in is refused)\n";
        return {};
    }
}

// A body of `count` digits in chunks, never held whole; ends early when the client goes.
void stream_digits(httplib::Response& response, long long count)
{
    response.set_chunked_content_provider("text/plain", [count, sent = 0LL](std::size_t, httplib::DataSink& sink) mutable {
        static const std::string block(64 * 1024, '7');
        if (sent >= count) {
            sink.done();
            return true;
        }
        // Example: for 100000 digits the calls send 65536, then 34464, then finish; a false from
        // sink.write ends the stream.
        const auto n = static_cast<std::size_t>(std::min<long long>(count - sent, static_cast<long long>(block.size())));
        sent += static_cast<long long>(n);
        return sink.write(block.data(), n);
    });
}

void answer_sign_in(const ServeOptions& options, RequestRecord* record, const httplib::Request& request,
                    httplib::Response& response)
{
    const std::string query = raw_query(request);
    const auto name = query_value(query, "name");
    const auto password = query_value(query, "pass");
    if (record)
        record->add(name, password);
    // The forced status and the streamed body take precedence over checking the account, but the
    // record is written first in every case.
    if (options.sign_in_status != 0) {
        response.status = options.sign_in_status;
        response.set_content("service error " + std::to_string(options.sign_in_status), "text/plain");
        return;
    }
    if (options.sign_in_bytes >= 0) {
        stream_digits(response, options.sign_in_bytes);
        return;
    }
    response.set_content(sign_in_reply(current_accounts(options.accounts_file), name, password,
                                       options.scramble_factor),
                         "text/plain");
}

bool write_port_file(const std::string& path, int port)
{
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << port << '\n';
        if (!out.flush())
            return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;  // readers never see half a number
}

void add_routes(httplib::Server& server, const ServeOptions& options, RequestRecord* record)
{
    // Routes capture options by reference; both it and the record outlive the server, which stops
    // before serve returns.
    const char* html = "text/html; charset=utf-8";
    server.Get("/demo/dayin.php", [&options, record](const httplib::Request& request, httplib::Response& response) {
        answer_sign_in(options, record, request, response);
    });
    server.Get("/forum.php", [&options, html](const httplib::Request&, httplib::Response& response) {
        response.set_content(forum_page(options.forum_versions), html);
    });
    server.Get("/demo/", [html](const httplib::Request&, httplib::Response& response) {
        response.set_content(demo_page(), html);
    });
    server.Get("/", [html](const httplib::Request&, httplib::Response& response) {
        response.set_content(home_page(), html);
    });
    // The path only: a sign-in's query holds the password.
    server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
        std::cerr << "desk_service: " << request.method << ' ' << request.path << ' ' << response.status << '\n';
    });
}

}  // namespace

int serve(const ServeOptions& options)
{
    // Stop signals are taken by one waiting thread, not by an asynchronous handler.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&stop_signals, s);
    // Blocked before any thread starts, so the worker threads inherit the mask and only sigwait in
    // the stopper thread receives these signals.
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
    // Ignored so that writing to a client that has hung up fails with an error instead of ending
    // the process.
    std::signal(SIGPIPE, SIG_IGN);

    httplib::SSLServer server(options.certificate_file.c_str(), options.key_file.c_str());
    if (!server.is_valid()) {
        std::cerr << "desk_service: cannot load the certificate " << options.certificate_file << " or the key "
                  << options.key_file << '\n';
        return 1;
    }
    std::unique_ptr<RequestRecord> record;
    try {
        if (!options.record_file.empty())
            record = std::make_unique<RequestRecord>(options.record_file);
    } catch (const std::exception& e) {
        std::cerr << "desk_service: " << e.what() << '\n';
        return 1;
    }

    StopSignal stop;
    // Idle kept-alive connections are closed after one second.
    server.set_keep_alive_timeout(1);
    server.set_tcp_nodelay(true);  // headers and body go out as two writes: no Nagle wait for the client's ACK
    if (options.delay_ms > 0)
        server.set_pre_routing_handler([&stop, &options](const httplib::Request&, httplib::Response&) {
            stop.wait(options.delay_ms);
            // Unhandled lets routing go on to the normal route after the pause.
            return httplib::Server::HandlerResponse::Unhandled;
        });
    add_routes(server, options, record.get());

    const char* host = "127.0.0.1";
    // Port 0 takes any free port the system gives. Both paths yield -1 on failure, so a
    // non-positive port means binding failed.
    const int port = options.port == 0 ? server.bind_to_any_port(host)
                                       : (server.bind_to_port(host, options.port) ? options.port : -1);
    if (port <= 0) {
        std::cerr << "desk_service: cannot listen on " << host << ':' << options.port << '\n';
        return 1;
    }
    // The port file is written only after binding, so a reader that sees it can connect at once.
    if (!options.port_file.empty() && !write_port_file(options.port_file, port)) {
        std::cerr << "desk_service: cannot write " << options.port_file << '\n';
        return 1;
    }
    std::cout << "desk_service: listening on https://" << host << ':' << port << std::endl;

    std::thread stopper([&] {
        int received = 0;
        sigwait(&stop_signals, &received);
        stop.raise();
        server.stop();
    });
    const bool listened = server.listen_after_bind();
    ::kill(::getpid(), SIGTERM);  // wakes the stopper when listening ended by itself
    // Waits for the stopper so that server and stop, which it references, stay alive until it has
    // finished.
    stopper.join();
    // The exit code is 1 when listen_after_bind reported failure, and 0 otherwise.
    return listened ? 0 : 1;
}

}  // namespace desk::service
