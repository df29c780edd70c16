#include "platform/gbk.h"
#include "platform/ini_file.h"

#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace desk {
namespace {

class IniFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::string path = dir.path().toStdString() + "/ini.ini";

    std::string file_bytes() const
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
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
    ASSERT_TRUE(write_ini_value(path, gbk("是否注册控件"), gbk("状态"), "1"));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(file_bytes(), gbk("[是否注册控件]\r\n状态=1\r\n"));
}

TEST_F(IniFile, AWriteKeepsEveryOtherEntry)
{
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
    const std::string value = gbk("张三乗") + "\\";
    ASSERT_TRUE(write_ini_value(path, "Section", "Key", value));
    EXPECT_EQ(read_ini_value(path, "SECTION", "key"), value);
}

TEST_F(IniFile, GarbageAndHugeFilesNeverCrash)
{
    std::string garbage;
    for (int i = 0; i < 4096; ++i)
        garbage += static_cast<char>((i * 131) & 0xFF);
    write_bytes(garbage);
    EXPECT_NO_FATAL_FAILURE((void)read_ini_value(path, "a", "b"));
    EXPECT_TRUE(write_ini_value(path, "a", "b", "c"));
    EXPECT_EQ(read_ini_value(path, "a", "b"), "c");

    write_bytes(std::string(8 << 20, 'x') + "\n[s]\nk=v\n");
    EXPECT_EQ(read_ini_value(path, "s", "k"), "v");

    write_bytes("no sections at all\nk=v\n=\n[\n]\n[unclosed\n");
    EXPECT_EQ(read_ini_value(path, "", "k"), "");
}

}  // namespace
}  // namespace desk
