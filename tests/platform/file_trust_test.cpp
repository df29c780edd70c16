// A file the trust check refuses is told with what to mend: here, a name that is no file at all.
#include "platform/file_trust.h"
#include "platform/gbk.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace desk {
namespace {

TEST(FileTrust, ANameThatIsNoRegularFileIsRefusedAndToldToBeMovedAway)
{
    QTemporaryDir dir;
    const std::string directory = dir.filePath(QStringLiteral("regsvr32")).toStdString();
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(directory)));
    EXPECT_FALSE(trusted_file(directory));
    EXPECT_EQ(gbk_to_utf8(untrusted_file_message(directory)),
              "文件 " + directory + " 不是普通文件，程序不会使用它。请把它移走后重新启动程序。");
}

}  // namespace
}  // namespace desk
