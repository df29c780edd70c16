#pragma once
#include "tests/support/message_recorder.h"
#include "tests/support/test_database.h"

#include <gtest/gtest.h>
#include <memory>

namespace desk::test {

// A test on a fresh database of its own, signed in, with every message recorded. Fails when
// the test server is not running: a derived SetUp calls this one first and returns at once
// when HasFatalFailure().
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DESK_REQUIRE_TEST_SERVER();
        database = std::make_unique<TestDatabase>();
        database->sign_in();
    }

    std::unique_ptr<TestDatabase> database;
    MessageRecorder recorder;
};

}  // namespace desk::test
