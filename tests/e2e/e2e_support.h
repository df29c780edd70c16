#pragma once
#include <QWidget>
#include <memory>
#include <string>

namespace desk::test {

class TestDatabase;
class TestService;
class TempRunDirectory;

// What every end-to-end flow stands on: a database, a service with one account for it, and a
// run directory with the registration command, all of the flow's own.
struct E2eWorld {
    E2eWorld();
    ~E2eWorld();
    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<TestService> service;
    std::unique_ptr<TempRunDirectory> run_directory;
    std::string account = "演示账号";
    std::string password = "demo pass";
};

// Where the screenshots go: <build>/screenshots/.
std::string screenshot_directory();

// Saves what the X server shows of the window (its frame included, when it has one) as
// <build>/screenshots/<name>.png; gives the file's path, empty when nothing could be taken.
std::string save_screenshot(QWidget* window, const std::string& name);

// Lets the window's pending paints reach the screen.
void settle(QWidget* window);

// True when the tests run on a real X server (Xvfb), which screenshots need.
bool on_x_server();

}  // namespace desk::test
