// ini.ini as anything may leave it: any file reads without harm, and a write keeps its word:
// the value written is the value read back, and the file stays within reach of the reader.
#include "platform/ini_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

const std::string& work_file()
{
    static const std::string path = [] {
        // In memory where the machine has it: every write syncs the file.
        char dir[] = "/dev/shm/ini_fuzz.XXXXXX";
        if (::access("/dev/shm", W_OK) != 0)
            std::copy_n("/tmp/ini_fuzz.XXXXXX", sizeof dir, dir);
        if (!::mkdtemp(dir))
            std::abort();
        static const std::string directory = dir;
        std::atexit([] {
            ::unlink((directory + "/ini.ini").c_str());
            ::rmdir(directory.c_str());
        });
        return directory + "/ini.ini";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = work_file();
    ::unlink(path.c_str());
    if (size > 0) {
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f)
            std::abort();
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    // Names from the input's first bytes as well as fixed ones.
    const std::string section = size > 0 ? std::string(1, static_cast<char>(data[0])) : "s";
    const std::string key = size > 1 ? std::string(1, static_cast<char>(data[1])) : "k";
    for (const auto& [s, k] : {std::pair<std::string, std::string>{"s", "k"}, {section, key}})
        (void)desk::read_ini_value(path, s, k);

    const std::string value = "v\xD5\xC5 1";
    if (!desk::write_ini_value(path, "s", "k", value))
        std::abort();  // a regular file within the bound is always replaced
    if (desk::read_ini_value(path, "s", "k") != value)
        __builtin_trap();
    if (desk::write_ini_value(path, "S", "K", "") && !desk::read_ini_value(path, "s", "k").empty())
        __builtin_trap();
    return 0;
}
