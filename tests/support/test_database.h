#pragma once
#include <string>
#include <vector>

namespace desk::test {

// A fresh database on the test server (started by scripts/test.sh), with its own user of the
// same name, the desk's schema applied, and the program state signed in to it. Dropped again
// when the object goes.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const std::string& name() const { return name_; }
    const std::string& password() const { return password_; }

    // Runs SQL (UTF-8 here, sent as GBK) as the administrator inside this database.
    void execute(const std::string& utf8_sql) const;
    // The rows of a SELECT, every field as UTF-8 ("" for NULL).
    std::vector<std::vector<std::string>> rows(const std::string& utf8_sql) const;
    // The first field of the first row, or "".
    std::string value(const std::string& utf8_sql) const;

    // Points the program state at this database (as a granted sign-in would).
    void sign_in() const;

private:
    std::string name_;
    std::string password_;
};

// Points the program state at a test database by its name and password, as TestDatabase's
// sign_in does: for a process of a benchmark's or test's own that works on its database.
void sign_in_to(const std::string& name, const std::string& password);

// True when scripts/test.sh has started the test server.
bool test_server_available();

// What a test that needs the test server says when it is missing: it fails, never skips.
inline constexpr const char* how_to_run_database_tests =
    "the test database server is not running: run every test with scripts/test.sh (the README's test command)";

}  // namespace desk::test

// Fails the current test (and returns from the calling function) when the test server is missing.
#define DESK_REQUIRE_TEST_SERVER()                            \
    if (!::desk::test::test_server_available())               \
    GTEST_FAIL() << ::desk::test::how_to_run_database_tests

namespace desk::test {

}  // namespace desk::test
