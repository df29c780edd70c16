// The service's account tool and its accounts file.
#include "platform/gbk.h"
#include "service_fetch.h"
#include "tests/support/test_service.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace desk::test {
namespace {

// Reads the whole file as raw bytes; a file that cannot be opened reads as an empty string, so a
// missing accounts file looks like one holding no text.
std::string file_bytes(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

struct ToolRun {
    // -1 when the tool did not end normally, such as after a crash or when it was still running
    // once the wait ran out.
    int exit_code;
    std::string error;
};

// Runs the service executable's add-account command directly, passing the accounts path plus the
// caller's options, and feeds `input` on standard input: the login password line, then the
// database password line.
ToolRun add_account_raw(const std::string& accounts, const QStringList& names, const std::string& input)
{
    QProcess tool;
    QStringList args{QStringLiteral("add-account"), QStringLiteral("--accounts"), QString::fromStdString(accounts)};
    tool.start(QString::fromStdString(service_executable()), args + names);
    tool.write(QByteArray::fromStdString(input));
    // Closing the write channel gives the tool end of input, so a missing line reads as absent
    // rather than the tool waiting for it.
    tool.closeWriteChannel();
    tool.waitForFinished(60000);
    // The exit code is used only for a normal exit; a crash or a timeout becomes -1, which still
    // counts as a refusal below.
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            tool.readAllStandardError().toStdString()};
}

TEST(ServiceAccounts, FileIsOwnerOnlyAndHoldsNoLoginPassword)
{
    TestService service;
    service.add_account("张三", "Login Secret 密", "127.0.0.1", "zs_db", "DbPw");
    struct stat info {};
    ASSERT_EQ(::stat(service.accounts_file().c_str(), &info), 0);
    // The mask keeps only the permission bits, so the file must grant read and write to its owner
    // and nothing to group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600);
    const std::string text = file_bytes(service.accounts_file());
    // The login password must appear in none of these forms: plain text, with the space
    // percent-encoded, or as the percent-encoded GBK bytes of the whole password.
    for (const std::string& form : {std::string("Login Secret"), std::string("Login%20Secret"),
                                    percent_encode(gbk("Login Secret 密"))})
        EXPECT_EQ(text.find(form), std::string::npos) << form;
    // The name, unlike the password, is stored as its percent-encoded GBK bytes.
    EXPECT_NE(text.find(percent_encode(gbk("张三"))), std::string::npos) << "the name is stored as GBK";
}

TEST(ServiceAccounts, ToolRefusesWhatCouldNotSignInOrWouldBreakTheReply)
{
    const auto args = [](const char* name, const char* host, const char* database) {
        return QStringList{QStringLiteral("--name"), QString::fromUtf8(name), QStringLiteral("--db-host"),
                           QString::fromUtf8(host), QStringLiteral("--db-name"), QString::fromUtf8(database)};
    };
    // Each case breaks one rule. The input lines are the login password, then the database
    // password. The embedded zero byte case passes its length, 9, so the string keeps the bytes
    // after the zero. The marker cases use the markers the sign-in reply is read by: "5236",
    // "45689324", "数据库名" and "服务器".
    const struct {
        const char* what;
        QStringList names;
        std::string input;
    } cases[] = {
        {"empty name", args("", "h", "n"), "pw\ndb\n"},
        {"name GBK cannot hold", args("smile😀", "h", "n"), "pw\ndb\n"},
        {"empty login password", args("a", "h", "n"), "\ndb\n"},
        {"no database password line", args("a", "h", "n"), "pw\n"},
        {"database password holding a marker", args("a", "h", "n"), "pw\nab5236cd\n"},
        {"database password holding a zero byte", args("a", "h", "n"), std::string("pw\nab\0cd\n", 9)},
        {"database name holding a marker", args("a", "h", "客户数据库名"), "pw\ndb\n"},
        {"host holding a marker", args("a", "服务器1", "n"), "pw\ndb\n"},
        {"database name ending with the start of its end marker", args("a", "h", "db4568932"), "pw\ndb\n"},
        {"database name that is the end marker but its last digit", args("a", "h", "4568932"), "pw\ndb\n"},
        {"missing database name", QStringList{QStringLiteral("--name"), QStringLiteral("a"),
                                              QStringLiteral("--db-host"), QStringLiteral("h")}, "pw\ndb\n"},
        {"unknown option", args("a", "h", "n") << QStringLiteral("--admin"), "pw\ndb\n"},
    };
    // All cases share one accounts file, and each must be refused with a non-zero exit and a
    // message on standard error.
    TestService service;
    for (const auto& c : cases) {
        const ToolRun run = add_account_raw(service.accounts_file(), c.names, c.input);
        EXPECT_NE(run.exit_code, 0) << c.what;
        EXPECT_FALSE(run.error.empty()) << c.what;
    }
    // The file never being created shows that no case stored anything, not even in part.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(service.accounts_file()))) << "nothing was stored";
}

TEST(ServiceAccounts, ServiceRefusesEverySignInWhenTheAccountsFileIsDamaged)
{
    TestService service;
    service.use_for_program();
    service.add_account("a", "b", "h", "n", "p");
    QFile file(QString::fromStdString(service.accounts_file()));
    ASSERT_TRUE(file.open(QIODevice::Append));
    // One line that is no account spoils the whole file, so even the valid account added just
    // before is refused.
    file.write("a line that is no account\n");
    file.close();
    const FetchResult reply = fetch(sign_in_path("a", "b"));
    EXPECT_TRUE(reply.ok());
    // A refusal is a successful HTTP reply with the body "0", not a failed fetch.
    EXPECT_EQ(reply.body, "0");
}

TEST(ServiceAccounts, ServiceNeverHandsOutAFieldThatWouldReadBackCutShort)
{
    TestService service;
    service.use_for_program();
    service.add_account("a", "b", "h", "db_4568930", "p");
    // Edited by hand past the tool: the name now ends with "4568932", which the program would
    // read as the start of the end marker "45689324".
    std::string text = file_bytes(service.accounts_file());
    const std::size_t at = text.find("db_4568930");
    ASSERT_NE(at, std::string::npos);
    // 10 is the length of "db_4568930", so only its last digit changes and the rest of the file
    // stays as the tool wrote it.
    text.replace(at, 10, "db_4568932");
    QFile file(QString::fromStdString(service.accounts_file()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray::fromStdString(text));
    file.close();
    const FetchResult reply = fetch(sign_in_path("a", "b"));
    EXPECT_TRUE(reply.ok());
    EXPECT_EQ(reply.body, "0");
}

}  // namespace
}  // namespace desk::test
