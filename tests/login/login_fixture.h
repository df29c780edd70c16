#pragma once
#include <QTemporaryDir>
#include <QWidget>
#include <string>

namespace desk::test {

// A run directory of the test's own, its path holding a space and a Chinese name. With the
// registration command it looks like the program's real one (the command beside the
// program); without, start-up cannot find it there.
class TempRunDirectory {
public:
    explicit TempRunDirectory(bool with_registration_command = true);
    ~TempRunDirectory();
    TempRunDirectory(const TempRunDirectory&) = delete;
    TempRunDirectory& operator=(const TempRunDirectory&) = delete;

    std::string path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    QTemporaryDir dir_;
    std::string path_;
    std::string previous_;
};

// PATH pointed at an empty directory while it lives, so no command is found there.
class EmptyPath {
public:
    EmptyPath();
    ~EmptyPath();

private:
    QTemporaryDir dir_;
    QByteArray previous_;
};

// Opens LoginWindow as start-up does; the window, or null when the created handler
// destroyed it.
QWidget* open_login_window();

// Destroys every window left, deletes them and waits for the demo-page fetches.
void close_all_windows();

// A value of ini.ini in the run directory, as UTF-8.
std::string saved_value(const char* section, const char* key);

std::string file_bytes(const std::string& path);
void write_file_bytes(const std::string& path, const std::string& bytes);

// The registered module of GridppReport once the detached registration has recorded
// `expected` (or the time limit has passed): what the registry says then.
std::string wait_for_registration(const std::string& expected);

}  // namespace desk::test
