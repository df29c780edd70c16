// Build step: writes the GBK tables as constant arrays, from glibc's GBK, so that no start of
// the program spends its first GBK text converting the whole code page through iconv.
//   make_gbk_tables <tables.cpp>
// A pair is kept only when its character converts back to the same pair, so the tables are
// each other's inverse by construction.
#include <cstdio>
#include <iconv.h>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: make_gbk_tables <tables.cpp>\n", stderr);
        return 2;
    }
    iconv_t cd = iconv_open("UTF-16LE", "GBK");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        std::fputs("make_gbk_tables: this system's iconv has no GBK\n", stderr);
        return 1;
    }
    std::vector<unsigned> pair_to_char(0x10000, 0);  // 0: no character
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            char16_t out[2] = {0, 0};
            char* src = in;
            char* dst = reinterpret_cast<char*>(out);
            std::size_t src_left = 2, dst_left = sizeof out;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &src, &src_left, &dst, &dst_left) != static_cast<std::size_t>(-1) && src_left == 0 &&
                dst_left == 2 && out[0] >= 0x80)
                pair_to_char[lead << 8 | trail] = out[0];
        }
    iconv_close(cd);
    // A character two pairs decode to would not come back as typed: neither pair counts.
    std::vector<unsigned> decoded_times(0x10000, 0);
    for (unsigned c : pair_to_char)
        if (c != 0)
            ++decoded_times[c];
    std::vector<unsigned> char_to_pair(0x10000, 0);  // 0: not held
    for (unsigned pair = 0; pair < 0x10000; ++pair) {
        const unsigned c = pair_to_char[pair];
        if (c != 0 && decoded_times[c] == 1)
            char_to_pair[c] = pair;
        else
            pair_to_char[pair] = 0;
    }

    FILE* f = std::fopen(argv[1], "w");
    if (!f) {
        std::perror(argv[1]);
        return 1;
    }
    const auto write_table = [f](const char* declaration, const std::vector<unsigned>& table) {
        std::fprintf(f, "%s = {", declaration);
        for (std::size_t i = 0; i < table.size(); ++i)
            std::fprintf(f, "%s%u,", i % 16 ? "" : "\n", table[i]);
        std::fprintf(f, "\n};\n");
    };
    std::fputs("// Written by make_gbk_tables at build time.\n#include \"platform/gbk_tables.h\"\n\n"
               "namespace desk::gbk_tables {\n\n",
               f);
    write_table("const char16_t pair_to_char[0x10000]", pair_to_char);
    write_table("const std::uint16_t char_to_pair[0x10000]", char_to_pair);
    std::fputs("\n}  // namespace desk::gbk_tables\n", f);
    return std::fclose(f) == 0 ? 0 : 1;
}
