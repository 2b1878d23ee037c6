/*
 * Checks that a write replaces a file as a whole or leaves the old one untouched, going through a
 * temporary file that is renamed at the end. Each test works in its own temporary folder and reads
 * the bytes back from disk.
 */
#include "platform/services/AtomicFile.h"
#include "tests/services/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

using Platform::AtomicFile;
namespace fs = std::filesystem;

namespace
{
class AtomicFileTest : public ::testing::Test
{
protected:
    // Runs even when a test fails halfway, so the static switch cannot make the writes of later
    // tests throw.
    void TearDown() override { AtomicFile::SetInterruptBeforeRenameForTests(false); }
    std::string Read(const fs::path& p) { return TestSupport::TempDir::Read(p.string()); }
    TestSupport::TempDir m_temp{"pellora-atomic"};
    // Initialised from m_temp, which therefore has to be declared first.
    fs::path m_dir = m_temp.Path();
};
} // namespace

TEST_F(AtomicFileTest, WritesAndReplacesTheWholeFileWithoutLeavingTheTemporaryFile)
{
    std::string path = (m_dir / "data.bin").string();
    // The length is given because the text holds a zero byte: 5 + 1 + 7 = 13. The shorter second
    // write would also reveal a leftover tail.
    AtomicFile::Write(path, std::string("first\0version", 13));
    AtomicFile::Write(path, "2nd");
    EXPECT_EQ(Read(path), "2nd");
    EXPECT_FALSE(fs::exists(AtomicFile::TempPathFor(path)));
}

TEST_F(AtomicFileTest, AnInterruptionBeforeTheRenameLeavesTheOldFileIntact)
{
    std::string path = (m_dir / "data.bin").string();
    AtomicFile::Write(path, "old contents");
    AtomicFile::SetInterruptBeforeRenameForTests(true);
    EXPECT_THROW(AtomicFile::Write(path, "new contents"), std::runtime_error);
    EXPECT_EQ(Read(path), "old contents");
    // The next write succeeds over the stale temporary file.
    AtomicFile::SetInterruptBeforeRenameForTests(false);
    AtomicFile::Write(path, "new contents");
    EXPECT_EQ(Read(path), "new contents");
}

TEST_F(AtomicFileTest, AFolderThatDoesNotExistIsAnErrorNamingThePath)
{
    std::string path = (m_dir / "missing" / "data.bin").string();
    try
    {
        AtomicFile::Write(path, "x");
        FAIL() << "wrote into a missing folder";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_NE(std::string(e.what()).find("missing"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(AtomicFileTest, CopyDuplicatesTheBytesAndKeepsTheSource)
{
    std::string from = (m_dir / "a").string();
    std::string to = (m_dir / "b").string();
    // Two control bytes and seven letters make 9; without the length the string would be empty.
    AtomicFile::Write(from, std::string("\x00\x01garbage", 9));
    AtomicFile::Copy(from, to);
    EXPECT_EQ(Read(to), Read(from));
    EXPECT_EQ(Read(from).size(), 9u);
    EXPECT_THROW(AtomicFile::Copy((m_dir / "none").string(), to), std::runtime_error);
}
