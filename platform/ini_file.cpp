/*
 * Reads and writes a single key of an INI file. Both directions read the whole file through
 * read_settings_bytes, split it into lines viewed in place, and recognise section headers and key
 * lines after trimming; names match without ASCII case. A write edits the line list in memory,
 * rebuilds the file with CRLF endings, and replaces it by renaming a freshly created temporary
 * file over it.
 */
#include "platform/ini_file.h"
#include "platform/write_all.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace desk {

namespace {

std::string_view trim(std::string_view s)
{
    // Only space, tab, CR and LF count as blanks.
    const auto not_space = [](char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; };
    while (!s.empty() && !not_space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && !not_space(s.back()))
        s.remove_suffix(1);
    return s;
}

bool same_name(std::string_view a, std::string_view b)
{
    // Only ASCII letters fold, so "Login" matches "LOGIN", while GBK bytes must match exactly.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

enum class FileRead { missing, read, refused };

// The whole file, when it is a regular file within the bound. O_NONBLOCK keeps a FIFO or a
// device under the name from blocking the open; fstat then turns it away.
FileRead read_settings_bytes(const std::string& path, std::string& bytes)
{
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? FileRead::missing : FileRead::refused;
    struct stat st {};
    FileRead outcome = FileRead::refused;
    // The size is checked before the resize, so a huge file is never allocated.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
        static_cast<std::uint64_t>(st.st_size) <= max_ini_file_bytes) {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            // End of file, or a read error other than EINTR, stops the loop and keeps what was
            // read so far.
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        bytes.resize(got);  // a file that shrank meanwhile reads as far as it goes
        outcome = FileRead::read;
    }
    ::close(fd);
    return outcome;
}

std::vector<std::string_view> split_lines(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    // A last line without a newline still counts, and a trailing newline adds no empty line:
    // "a\r\nb" gives "a" and "b", while "a\n" gives only "a".
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
    }
    return lines;
}

// "[name]" gives name; anything else gives nothing.
bool section_header(std::string_view line, std::string_view& name)
{
    line = trim(line);
    // Text after the first ']' is ignored, so "[a] x" names a; "[]" gives an empty name.
    if (line.size() < 2 || line.front() != '[')
        return false;
    const auto close = line.find(']');
    if (close == std::string_view::npos)
        return false;
    name = trim(line.substr(1, close - 1));
    return true;
}

bool key_line(std::string_view line, std::string_view& key, std::string_view& value)
{
    // The line splits at its first '=', so a value may itself contain '='; a line without one is
    // skipped.
    const auto eq = line.find('=');
    if (eq == std::string_view::npos)
        return false;
    key = trim(line.substr(0, eq));
    value = trim(line.substr(eq + 1));
    return true;
}

// A fresh owner-only file beside `path`: created exclusively and never through a link, so
// nobody can aim the write at another file or read the settings before the rename.
int create_temporary_beside(const std::string& path, std::string& temp)
{
    // Each name combines the process id with an attempt number. A name that already exists moves
    // on to the next attempt, while any other open error returns -1 at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = path + "." + std::to_string(::getpid()) + "." + std::to_string(attempt) + ".tmp";
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

}  // namespace

std::string read_ini_value(const std::string& path, std::string_view section, std::string_view key)
{
    std::string bytes;
    if (read_settings_bytes(path, bytes) != FileRead::read)
        return {};
    bool in_section = false;
    for (std::string_view line : split_lines(bytes)) {
        std::string_view name, k, v;
        if (section_header(line, name)) {
            // A later header of the same name switches reading back on; the first matching key in
            // file order wins.
            in_section = same_name(name, section);
        } else if (in_section && key_line(line, k, v) && same_name(k, key)) {
            // The value ends at a NUL byte, if it has one.
            const auto nul = v.find('\0');
            return std::string(v.substr(0, nul));
        }
    }
    return {};
}

bool write_ini_value(const std::string& path, std::string_view section, std::string_view key,
                     std::string_view value)
{
    std::string old_bytes;
    // A missing file reads as no lines, so the write creates it.
    if (read_settings_bytes(path, old_bytes) == FileRead::refused)
        return false;  // what could not be read is never replaced
    std::vector<std::string_view> lines = split_lines(old_bytes);
    const std::string entry = std::string(key) + "=" + std::string(value);
    const std::string header = "[" + std::string(section) + "]";

    // The entry goes after the section's last non-blank line, so a blank line before the next
    // section stays in place: "[a]", "x=1", "", "[b]" becomes "[a]", "x=1", "y=2", "", "[b]".
    std::size_t insert_at = lines.size();
    bool found_section = false, replaced = false;
    for (std::size_t i = 0; i < lines.size() && !replaced; ++i) {
        std::string_view name, k, v;
        if (section_header(lines[i], name)) {
            // Only the first section of that name is edited; the next header ends the scan.
            if (found_section)
                break;
            if (same_name(name, section)) {
                found_section = true;
                insert_at = i + 1;
            }
        } else if (found_section) {
            if (key_line(lines[i], k, v) && same_name(k, key)) {
                // The whole line is replaced, including its spacing; the view points into entry,
                // which lives until the bytes are rebuilt.
                lines[i] = entry;
                replaced = true;
            } else if (!trim(lines[i]).empty()) {
                insert_at = i + 1;
            }
        }
    }
    if (!replaced) {
        if (found_section) {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert_at), entry);
        } else {
            // A new section is appended at the end of the file, with no blank line before it.
            lines.push_back(header);
            lines.push_back(entry);
        }
    }

    std::string bytes;
    for (std::string_view line : lines) {
        bytes.append(line);
        // Every line, the last one included, ends in CRLF, so a file with LF endings is rewritten
        // with CRLF.
        bytes += "\r\n";
    }

    // Written beside the file and renamed over it, so a failed write never leaves half a file.
    // Always owner-only: the file holds the remembered password, only scrambled.
    std::string temp;
    const int fd = create_temporary_beside(path, temp);
    if (fd < 0)
        return false;
    // fsync runs before the rename, so the name never points at a file whose bytes are not yet on
    // disk.
    const bool written = write_all(fd, bytes) && ::fsync(fd) == 0;
    // rename replaces a link under the name itself rather than its target, and the temporary file
    // is removed on every failure path.
    if (::close(fd) != 0 || !written || std::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace desk
