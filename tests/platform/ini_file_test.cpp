/*
 * Tests read_ini_value and write_ini_value on a file in a fresh temporary directory, using raw
 * byte reads and writes beside them to set up and check exact file contents. A read returns an
 * empty string for anything it cannot find or will not read, and a write returns false when it
 * refuses. The tests check that a refused write leaves the file as it was. They also check that
 * each accepted write leaves a regular, owner-only file that keeps every other line, whatever
 * mode, link or leftover temporary name stood there before.
 */
#include "platform/gbk.h"
#include "platform/ini_file.h"

#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace desk {
namespace {

// dir is declared before path, so it is constructed first and path can be built from its
// directory. The ini file itself is not created, so each test starts without one.
class IniFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::string path = dir.path().toStdString() + "/ini.ini";

    // Binary mode keeps CRLF and GBK bytes unchanged; a missing file reads as an empty string.
    std::string file_bytes() const
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before the next call opens it.
    void write_bytes(const std::string& bytes) const
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
};

TEST_F(IniFile, MissingFileSectionOrKeyReadsEmpty)
{
    EXPECT_EQ(read_ini_value(path, gbk("登陆账号"), gbk("账号")), "");
    write_bytes("[a]\r\nk=v\r\n");
    EXPECT_EQ(read_ini_value(path, "b", "k"), "");
    EXPECT_EQ(read_ini_value(path, "a", "other"), "");
    EXPECT_EQ(read_ini_value(path, "a", "k"), "v");
}

TEST_F(IniFile, AFirstWriteCreatesTheFileForItsOwnerOnly)
{
    // No file exists yet, so this write has to create it; the expected bytes show CRLF line ends
    // and a new section placed at the top.
    ASSERT_TRUE(write_ini_value(path, gbk("是否注册控件"), gbk("状态"), "1"));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(file_bytes(), gbk("[是否注册控件]\r\n状态=1\r\n"));
}

TEST_F(IniFile, AWriteKeepsEveryOtherEntry)
{
    // A comment line, and a blank line between sections, must survive. A new key goes after the
    // last key of its section, and a new section goes at the end of the file.
    write_bytes("; note\r\n[one]\r\na=1\r\nb=2\r\n\r\n[two]\r\nc=3\r\n");
    ASSERT_TRUE(write_ini_value(path, "one", "b", "changed"));
    ASSERT_TRUE(write_ini_value(path, "one", "new", "x"));
    ASSERT_TRUE(write_ini_value(path, "three", "d", "4"));
    EXPECT_EQ(file_bytes(),
              "; note\r\n[one]\r\na=1\r\nb=changed\r\nnew=x\r\n\r\n[two]\r\nc=3\r\n[three]\r\nd=4\r\n");
    EXPECT_EQ(read_ini_value(path, "two", "c"), "3");
}

TEST_F(IniFile, NamesCompareWithoutAsciiCaseAndValuesKeepGbkBytes)
{
    // The trailing backslash, and 乗 whose second GBK byte is a backslash, check that values are
    // stored as raw bytes with no escaping.
    const std::string value = gbk("张三乗") + "\\";
    ASSERT_TRUE(write_ini_value(path, "Section", "Key", value));
    EXPECT_EQ(read_ini_value(path, "SECTION", "key"), value);
}

TEST_F(IniFile, GarbageAndHugeFilesNeverCrash)
{
    std::string garbage;
    // 131 is odd, so each run of 256 values of i yields every byte value once, NUL and line ends
    // included; 4096 bytes repeat that 16 times.
    for (int i = 0; i < 4096; ++i)
        garbage += static_cast<char>((i * 131) & 0xFF);
    write_bytes(garbage);
    EXPECT_NO_FATAL_FAILURE((void)read_ini_value(path, "a", "b"));
    EXPECT_TRUE(write_ini_value(path, "a", "b", "c"));
    EXPECT_EQ(read_ini_value(path, "a", "b"), "c");

    // The tail "\n[s]\nk=v\n" is 9 bytes, so the file is exactly max_ini_file_bytes long.
    write_bytes(std::string(max_ini_file_bytes - 9, 'x') + "\n[s]\nk=v\n");
    EXPECT_EQ(read_ini_value(path, "s", "k"), "v") << "a file of exactly the bound is read";

    // Keys before any section, an empty key, stray brackets and an unclosed section: none of them
    // may match the empty section name.
    write_bytes("no sections at all\nk=v\n=\n[\n]\n[unclosed\n");
    EXPECT_EQ(read_ini_value(path, "", "k"), "");
}

// lstat reports a link as a link rather than as its target; a failed call gives 0, which fails
// every mode check below.
mode_t mode_of(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

TEST_F(IniFile, AWriteLeavesTheFileOwnerOnlyWhateverItWasBefore)
{
    // Each starting mode, looser or already 0600, must end as exactly 0600 after a write.
    for (mode_t before : {0644, 0666, 0604, 0600}) {
        write_bytes("[a]\r\nk=v\r\n");
        ASSERT_EQ(::chmod(path.c_str(), before), 0);
        ASSERT_TRUE(write_ini_value(path, "a", "k", "w")) << std::oct << before;
        EXPECT_EQ(mode_of(path) & 0777, 0600u) << std::oct << before;
        EXPECT_EQ(read_ini_value(path, "a", "k"), "w");
    }
}

TEST_F(IniFile, OnlyARegularFileWithinTheBoundIsReadAndReplaced)
{
    const std::string fifo = path;
    // A FIFO with no writer at the ini path; opening it for reading in the usual way would wait
    // for one.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Neither blocks on a FIFO that nobody writes to; the FIFO stays.
    EXPECT_EQ(read_ini_value(path, "a", "k"), "");
    EXPECT_FALSE(write_ini_value(path, "a", "k", "v"));
    EXPECT_TRUE(S_ISFIFO(mode_of(path)));
    ASSERT_EQ(::unlink(path.c_str()), 0);

    // The section and key sit at the very start, so a read that stopped at the bound would still
    // find them. An empty result shows the whole oversized file is refused.
    const std::string huge = "[a]\r\nk=v\r\n" + std::string(max_ini_file_bytes, ';');
    write_bytes(huge);
    EXPECT_EQ(read_ini_value(path, "a", "k"), "") << "beyond the bound reads as empty";
    EXPECT_FALSE(write_ini_value(path, "a", "k", "w")) << "and is never replaced by what little was read";
    EXPECT_EQ(file_bytes(), huge);

    const std::string directory = dir.path().toStdString() + "/sub.ini";
    // A directory carrying an ini name is neither read nor written.
    ASSERT_EQ(::mkdir(directory.c_str(), 0700), 0);
    EXPECT_EQ(read_ini_value(directory, "a", "k"), "");
    EXPECT_FALSE(write_ini_value(directory, "a", "k", "v"));
}

TEST_F(IniFile, AWriteFollowsNoLink)
{
    const std::string victim = dir.path().toStdString() + "/victim";
    std::ofstream(victim, std::ios::binary) << "[a]\r\nk=victim\r\n";
    // A link under the name is replaced by the file, not written through.
    ASSERT_EQ(::symlink(victim.c_str(), path.c_str()), 0);
    EXPECT_EQ(read_ini_value(path, "a", "k"), "victim") << "reading through a link to a regular file is harmless";
    // The link itself is replaced by a regular file, while victim keeps its old value.
    ASSERT_TRUE(write_ini_value(path, "a", "k", "mine"));
    EXPECT_TRUE(S_ISREG(mode_of(path)));
    EXPECT_EQ(read_ini_value(path, "a", "k"), "mine");
    EXPECT_EQ(read_ini_value(victim, "a", "k"), "victim");

    // Links planted where the temporary file will go are never written through either.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Names of the form path.pid.attempt.tmp for attempts 0 to 2 are made in advance as links
        // to victim.
        const std::string temp = path + "." + std::to_string(::getpid()) + "." + std::to_string(attempt) + ".tmp";
        ASSERT_EQ(::symlink(victim.c_str(), temp.c_str()), 0);
    }
    ASSERT_TRUE(write_ini_value(path, "a", "k", "again"));
    EXPECT_EQ(read_ini_value(path, "a", "k"), "again");
    EXPECT_EQ(read_ini_value(victim, "a", "k"), "victim");
}

}  // namespace
}  // namespace desk
