/*
 * Runs one table of directory entries through both DataFile::Read and DataFile::OpenForWriting and
 * compares what each refuses. The table holds regular files, symbolic links, a pipe, a folder and
 * a missing name. The checks after the loop look at what the opens left on disk, so they depend on
 * every case having run first.
 */
#include "platform/services/DataFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using Platform::DataFile;
using Refusal = Platform::DataFile::Refusal;
using TestSupport::TempDir;
namespace fs = std::filesystem;

TEST(DataFile, OnlyARegularFileWithinItsBoundIsReadAndOnlyARegularFileIsWritten)
{
    TempDir dir("pellora-data-file");
    TempDir::Write(dir.File("outside"), "outside");
    TempDir::Write(dir.File("small"), "12345");
    TempDir::Write(dir.File("large"), std::string(100, 'x'));
    fs::create_symlink(dir.File("outside"), dir.File("link"));
    fs::create_symlink(dir.File("gone"), dir.File("dangling"));
    // Opening a pipe normally blocks until the other end is opened, so a Read that waited would
    // hang the test here.
    ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0644), 0);
    fs::create_directories(dir.File("folder"));
    const struct
    {
        const char* name;
        bool exists;
        Refusal refusal;
    } cases[] = {
        {"small", true, Refusal::None},      {"large", true, Refusal::TooLarge},
        {"link", true, Refusal::Link},       {"dangling", true, Refusal::Link},
        {"pipe", true, Refusal::NotRegular}, {"folder", true, Refusal::Folder},
        {"missing", false, Refusal::None},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The bound of 10 lets the 5 bytes of "small" through and refuses the 100 of "large".
        DataFile::Contents read = DataFile::Read(dir.File(c.name), 10);
        EXPECT_EQ(read.exists, c.exists);
        EXPECT_EQ(read.refusal, c.refusal) << read.problem;
        // A file over the bound gives no bytes at all, not its first 10.
        EXPECT_EQ(read.bytes, c.refusal == Refusal::None && c.exists ? "12345" : "");
        if (c.refusal != Refusal::None)
        {
            // rfind with position 0 tests for a prefix.
            EXPECT_EQ(read.problem.rfind(dir.File(c.name), 0), 0u) << "names the file: " << read.problem;
        }

        std::string problem;
        int fd = DataFile::OpenForWriting(dir.File(c.name), true, true, &problem);
        // The size bound concerns reading only, so "large" still opens, and "missing" is created.
        EXPECT_EQ(fd >= 0, c.refusal == Refusal::None || c.refusal == Refusal::TooLarge) << problem;
        if (fd >= 0)
            ::close(fd);
    }
    // Followed when asked: a path the user gave.
    EXPECT_EQ(DataFile::Read(dir.File("link"), 10, DataFile::Links::Follow).bytes, "outside");
    EXPECT_EQ(TempDir::Read(dir.File("outside")), "outside") << "nothing was cut through the link";
    EXPECT_FALSE(fs::exists(dir.File("gone"))) << "no target made for a dangling link";
    EXPECT_EQ(TempDir::Read(dir.File("large")), "") << "a regular file is emptied when asked";
}
