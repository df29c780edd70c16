#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QProcess;
class QTemporaryDir;

namespace desk::test {

// How a TestService answers.
struct TestServiceOptions {
    // Each becomes "【版本号X】" on /forum.php, in this order; empty: a page without the marker.
    std::vector<std::string> forum_versions{"1.1"};
    long delay_ms = 0;        // wait this long before every answer (a slow service)
    int sign_in_status = 0;   // answer every sign-in with this HTTP status; 0: answer normally
    int scramble_factor = 0;  // 0: the build's
    long long sign_in_bytes = -1;  // answer every sign-in with this many digits, streamed; -1: normally
};

// One sign-in as the service received it: the account and password bytes after decoding
// (GBK, as the program sent them); none when the query lacked the value.
struct ReceivedSignIn {
    std::optional<std::string> name;
    std::optional<std::string> password;
};

// A desk_service of the test's own, on a free port of 127.0.0.1, with an empty accounts file
// and the certificate of var/pki (made when missing). Stopped when the object goes, and ended
// by the system when the test process dies first.
//
//     TestService service;
//     service.use_for_program();     // the program's sign-in, demo and forum pages go here
//     service.add_account("张三", "pass word", "127.0.0.1", db.name(), db.password());
//     ... sign in ...
//     EXPECT_EQ(service.received().back().password, gbk("pass word"));
//
// The constructor throws std::runtime_error when the service does not start.
class TestService {
public:
    explicit TestService(TestServiceOptions options = {});
    ~TestService();
    TestService(const TestService&) = delete;
    TestService& operator=(const TestService&) = delete;

    // "localhost:PORT", the form of the service host and home page settings.
    const std::string& host() const { return host_; }

    // Points settings().service_host, home_page and extra_ca_file at this service; the
    // destructor puts back what stood there before.
    void use_for_program();

    // Adds an account (or replaces the one of that name); every text in UTF-8, stored as the
    // GBK the program sends. Counts from the next sign-in on. Throws when the tool refuses.
    void add_account(const std::string& name, const std::string& password, const std::string& database_host,
                     const std::string& database_name, const std::string& database_password);

    // Every sign-in received so far, oldest first.
    std::vector<ReceivedSignIn> received() const;

    std::string accounts_file() const;

    // The service's process id.
    long long process_id() const;

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<QProcess> process_;
    std::string host_;
    struct SavedSettings;
    std::unique_ptr<SavedSettings> saved_;
};

// The desk_service program of this build, and the directory of its CA and certificate.
std::string service_executable();
std::string service_pki_dir();

}  // namespace desk::test
