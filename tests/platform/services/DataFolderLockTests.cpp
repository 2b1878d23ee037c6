/*
 * Exercises the lock that gives a data folder one holder at a time, using two lock objects in one
 * process. Acquire reports its outcome as a status and explains a refusal through the message.
 */
#include "platform/services/DataFolderLock.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

using Platform::DataFolderLock;
using Status = Platform::DataFolderLock::Status;
namespace fs = std::filesystem;

TEST(DataFolderLock, OneHolderAtATimeAndTheFolderIsFreeAgainOnceItLetsGo)
{
    TestSupport::TempDir dir("pellora-lock");
    const std::string folder = dir.File("data/nested");
    std::string message;
    DataFolderLock first;
    ASSERT_EQ(first.Acquire(folder, &message), Status::Held) << message;
    EXPECT_TRUE(fs::is_directory(folder)) << "made when missing";

    // Both objects live in this process, so the lock must belong to the object: a lock kept per
    // process would let the second one in.
    DataFolderLock second;
    EXPECT_EQ(second.Acquire(folder, &message), Status::InUse);
    EXPECT_NE(message.find(folder), std::string::npos) << message;
    EXPECT_NE(message.find("(process " + std::to_string(::getpid()) + ")"), std::string::npos) << message;
    EXPECT_FALSE(second.IsHeld());

    first.Release();
    EXPECT_EQ(second.Acquire(folder, &message), Status::Held) << message;
}

TEST(DataFolderLock, AFolderThatCannotBeMadeIsUnusableAndSaysWhy)
{
    TestSupport::TempDir dir("pellora-lock-bad");
    TestSupport::TempDir::Write(dir.File("file"), "x");
    // One path is itself a file, the other needs a folder below a file; neither can become a
    // directory, and the file must stay untouched.
    for (const std::string& folder : {dir.File("file"), dir.File("file/below")})
    {
        SCOPED_TRACE(folder);
        std::string message;
        DataFolderLock lock;
        EXPECT_EQ(lock.Acquire(folder, &message), Status::Unusable);
        EXPECT_NE(message.find("cannot use the data folder " + folder), std::string::npos) << message;
    }
    EXPECT_EQ(TestSupport::TempDir::Read(dir.File("file")), "x");
}
