// What the build puts where the desk runs it from passes the desk's own trust check, whatever
// umask the build ran under: the test command builds under 002, as many desktop accounts do.
#include "platform/file_trust.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace desk {
namespace {

TEST(BuiltPrograms, AreWritableByTheirOwnerOnly)
{
    const char* built[] = {DESK_BINARY_DIR "/bin/desk", DESK_BINARY_DIR "/bin/regsvr32",
                           DESK_BINARY_DIR "/engine/libgregn6.so"};
    for (const char* path : built) {
        SCOPED_TRACE(path);
        struct stat st {};
        ASSERT_EQ(::stat(path, &st), 0);
        EXPECT_EQ(st.st_mode & (S_IWGRP | S_IWOTH), 0u);
        EXPECT_TRUE(trusted_file(path));
    }
}

}  // namespace
}  // namespace desk
