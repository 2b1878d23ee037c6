/*
 * Checks that AtomicFile replaces a file whole or leaves it as it was. Write puts the new contents
 * into a temporary file beside the target and then renames it; a switch for tests makes it throw
 * just before the rename, which leaves the temporary file behind as a killed writer would.
 * RemoveLeftoverTemps clears such files for one target. Each test works in a temporary folder of
 * its own and reads back the bytes and, where it matters, the names found there.
 */
#include "platform/services/AtomicFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using Platform::AtomicFile;
namespace fs = std::filesystem;

namespace
{
class AtomicFileTest : public ::testing::Test
{
protected:
    // The switch outlives the test object; left on by a test that stopped early, it would make the
    // writes of later tests throw.
    void TearDown() override { AtomicFile::SetInterruptBeforeRenameForTests(false); }
    std::string Read(const fs::path& p) { return TestSupport::TempDir::Read(p.string()); }
    TestSupport::TempDir m_temp{"pellora-atomic"};
    // Declared after m_temp because members are initialised in that order and this one reads its
    // path.
    fs::path m_dir = m_temp.Path();
};
} // namespace

TEST_F(AtomicFileTest, WritesAndReplacesTheWholeFileWithoutLeavingTheTemporaryFile)
{
    std::string path = (m_dir / "data.bin").string();
    // The length is given because the text holds a zero byte, at which a plain literal would end:
    // 5 + 1 + 7 = 13. The shorter second write would show any tail left from this one.
    AtomicFile::Write(path, std::string("first\0version", 13));
    AtomicFile::Write(path, "2nd");
    EXPECT_EQ(Read(path), "2nd");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_dir))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"data.bin"});
}

TEST_F(AtomicFileTest, WritersThatOverlapNeverShareATemporaryFile)
{
    // Two processes saving into one folder at once: every write must land whole, none may fail.
    std::string path = (m_dir / "data.bin").string();
    constexpr int WRITERS = 8;
    constexpr int WRITES = 40;
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < WRITERS; ++w)
        writers.emplace_back(
            [&, w]
            {
                for (int i = 0; i < WRITES; ++i)
                {
                    try
                    {
                        // Each writer has a letter and a length of its own: writer 3 writes 1003
                        // times 'd'. The contents alone then tell whose write it was and whether
                        // it is complete.
                        AtomicFile::Write(
                            path, std::string(static_cast<size_t>(1000 + w), static_cast<char>('a' + w)));
                    }
                    catch (const std::exception&)
                    {
                        // An exception that left the thread's function would end the whole
                        // program, so it is counted here and checked after the join.
                        ++failures;
                    }
                }
            });
    for (std::thread& t : writers)
        t.join();
    EXPECT_EQ(failures.load(), 0);
    std::string last = Read(path);
    ASSERT_GE(last.size(), 1000u);
    EXPECT_EQ(last, std::string(last.size(), last[0])) << "a torn or mixed file";
    // Whichever writer came last, letter and length must belong together: a file of 'd' has to be
    // 1000 + 3 bytes long. This catches a file cut short, which the check for a single letter
    // would let through.
    EXPECT_EQ(last.size(), 1000u + static_cast<size_t>(last[0] - 'a'));
}

TEST_F(AtomicFileTest, LeftoverTemporaryFilesOfAKilledWriterAreRemovedAndNothingElse)
{
    std::string path = (m_dir / "data.bin").string();
    AtomicFile::Write(path, "kept");
    AtomicFile::SetInterruptBeforeRenameForTests(true);
    // Two interrupted writes leave two temporary files, as each write uses a name of its own;
    // hence the 2 expected from the removal.
    EXPECT_THROW(AtomicFile::Write(path, "left behind"), std::runtime_error);
    EXPECT_THROW(AtomicFile::Write(path, "left behind too"), std::runtime_error);
    AtomicFile::SetInterruptBeforeRenameForTests(false);
    // Two near misses that must stay: one begins like a temporary file of data.bin but ends
    // differently, the other has the right ending but belongs to another target.
    TestSupport::TempDir::Write((m_dir / "data.bin.tmp-notes").string(), "not a temporary file");
    TestSupport::TempDir::Write((m_dir / "other.bin.tmpABCDEF").string(), "another file's");
    EXPECT_EQ(AtomicFile::RemoveLeftoverTemps(path), 2);
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_dir))
        names.insert(entry.path().filename().string());
    // Held in a set because a directory is listed in no fixed order.
    EXPECT_EQ(names, (std::set<std::string>{"data.bin", "data.bin.tmp-notes", "other.bin.tmpABCDEF"}));
    EXPECT_EQ(Read(path), "kept");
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
        // The error must come from the missing folder and say which path failed; a folder created
        // on the way would end in FAIL above.
        EXPECT_NE(std::string(e.what()).find("missing"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(AtomicFileTest, CopyDuplicatesTheBytesAndKeepsTheSource)
{
    std::string from = (m_dir / "a").string();
    std::string to = (m_dir / "b").string();
    // Starts with a zero byte, so a copy that treated the contents as text ending at zero would
    // come out empty. The length is 2 + 7 = 9.
    AtomicFile::Write(from, std::string("\x00\x01garbage", 9));
    AtomicFile::Copy(from, to);
    EXPECT_EQ(Read(to), Read(from));
    EXPECT_EQ(Read(from).size(), 9u);
    EXPECT_THROW(AtomicFile::Copy((m_dir / "none").string(), to), std::runtime_error);
}
