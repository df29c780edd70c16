/*
 * Builds the setup each end-to-end flow stands on and takes screenshots of live windows. E2eWorld
 * creates its own test database, a test service made the program's own, and a run directory, then
 * adds the world's account to the service with the database's name and password. save_screenshot
 * first settles the window, then grabs the window's frame area from the screen. If that grab is
 * null, it falls back to rendering the widget itself.
 */
#include "tests/e2e/e2e_support.h"

#include "tests/login/login_fixture.h"
#include "tests/support/test_database.h"
#include "tests/support/test_service.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>

namespace desk::test {

E2eWorld::E2eWorld()
    : database(std::make_unique<TestDatabase>()),
      service(std::make_unique<TestService>()),
      run_directory(std::make_unique<TempRunDirectory>())
{
    service->use_for_program();
    service->add_account(account, password, "127.0.0.1", database->name(), database->password());
}

E2eWorld::~E2eWorld() = default;

std::string screenshot_directory()
{
    const QString dir = QStringLiteral(DESK_BINARY_DIR "/screenshots");
    QDir().mkpath(dir);
    return dir.toStdString();
}

bool on_x_server()
{
    return QGuiApplication::platformName() == QStringLiteral("xcb");
}

void settle(QWidget* window)
{
    if (!window)
        return;
    (void)QTest::qWaitForWindowExposed(window, 10000);
    window->repaint();
    QTest::qWait(200);  // the X server's copy catches up with the last paint
}

std::string save_screenshot(QWidget* window, const std::string& name)
{
    if (!window)
        return {};
    settle(window);
    QScreen* screen = window->screen();
    const QRect frame = window->frameGeometry();
    // Grabbing from window 0 at the frame's position takes in the frame decoration. With no screen
    // the pixmap stays null and the widget's own rendering is used instead.
    QPixmap shot = screen ? screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()) : QPixmap();
    if (shot.isNull())
        shot = window->grab();
    const std::string path = screenshot_directory() + "/" + name + ".png";
    return shot.save(QString::fromStdString(path)) ? path : std::string();
}

}  // namespace desk::test
