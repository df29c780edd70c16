#include "platform/ini_file.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace desk {

namespace {

std::string_view trim(std::string_view s)
{
    const auto not_space = [](char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; };
    while (!s.empty() && !not_space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && !not_space(s.back()))
        s.remove_suffix(1);
    return s;
}

bool same_name(std::string_view a, std::string_view b)
{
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

std::vector<std::string> read_lines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

// "[name]" gives name; anything else gives nothing.
bool section_header(std::string_view line, std::string_view& name)
{
    line = trim(line);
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
    const auto eq = line.find('=');
    if (eq == std::string_view::npos)
        return false;
    key = trim(line.substr(0, eq));
    value = trim(line.substr(eq + 1));
    return true;
}

}  // namespace

std::string read_ini_value(const std::string& path, std::string_view section, std::string_view key)
{
    std::ifstream in(path, std::ios::binary);
    bool in_section = false;
    for (std::string line; std::getline(in, line);) {
        std::string_view name, k, v;
        if (section_header(line, name)) {
            in_section = same_name(name, section);
        } else if (in_section && key_line(line, k, v) && same_name(k, key)) {
            const auto nul = v.find('\0');
            return std::string(v.substr(0, nul));
        }
    }
    return {};
}

bool write_ini_value(const std::string& path, std::string_view section, std::string_view key,
                     std::string_view value)
{
    std::vector<std::string> lines = read_lines(path);
    const std::string entry = std::string(key) + "=" + std::string(value);

    std::size_t insert_at = lines.size();
    bool found_section = false, replaced = false;
    for (std::size_t i = 0; i < lines.size() && !replaced; ++i) {
        std::string_view name, k, v;
        if (section_header(lines[i], name)) {
            if (found_section)
                break;
            if (same_name(name, section)) {
                found_section = true;
                insert_at = i + 1;
            }
        } else if (found_section) {
            if (key_line(lines[i], k, v) && same_name(k, key)) {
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
            lines.push_back("[" + std::string(section) + "]");
            lines.push_back(entry);
        }
    }

    std::ostringstream text;
    for (const auto& line : lines)
        text << line << "\r\n";
    const std::string bytes = text.str();

    // Write beside the file and rename over it, so a failed write never leaves half a file.
    const std::string temp = path + ".tmp";
    struct stat st {};
    const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0600;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0)
        return false;
    ::fchmod(fd, mode);
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n <= 0) {
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

}  // namespace desk
