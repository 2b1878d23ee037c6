/*
 * Checks how the save store loads, judges and rewrites its encrypted file. A test puts bytes on
 * disk or lets a Run write them, changes values through run.store, fires a trigger such as focus
 * loss, quit or destruction, then compares the decrypted records, the raw bytes and the captured
 * log. Loading happens while a Run is constructed, so the file, the key, the log capture and the
 * storage handler must be in place before it. A restart is played by ending one Run before the
 * next one begins, because the store is a single shared instance.
 */
#include "app/services/LocalSaveData.h"
#include "app/services/SaveKeySetting.h"
#include "platform/core/runtime/Log.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/StorageSync.h"
#include "tests/support/SaveFileFixture.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

using MirvoLib::LocalSaveData;
using MirvoLib::SaveKeySetting;
using Platform::LogLevel;
using TestSupport::TempDir;
using TestSupport::TestEngine;
namespace fs = std::filesystem;

namespace
{
class LocalSaveDataTest : public TestSupport::SaveFileFixture
{
};
} // namespace

// The 48 bytes are 4 for the vector length, 16 for the vector, 4 for the Base64 length and 24 of
// Base64. The one record is 15 bytes, which padding brings to a 16-byte AES block, and 16 bytes
// make 24 Base64 characters.
TEST_F(LocalSaveDataTest, AFirstStartWritesThe48ByteFileOfTheDataVersionAlone)
{
    Run run;
    EXPECT_TRUE(run.store.IsFirstOpen());
    EXPECT_EQ(run.store.GetInt("level", 0), 0);
    std::string file = SaveBytes();
    ASSERT_EQ(file.size(), 48u);
    EXPECT_EQ(file.substr(0, 4), std::string("\x10\x00\x00\x00", 4));
    // The vector is stored as readable characters drawn from PasswordChars. The loader relies on
    // this: a vector with other characters marks the file as not the game's own.
    for (char c : file.substr(4, 16))
        EXPECT_NE(LocalSaveData::PasswordChars.find(c), std::string_view::npos) << c;
    // Lengths are little-endian 32-bit numbers, so 0x18 in the first byte is the 24 Base64
    // characters that follow.
    EXPECT_EQ(file.substr(20, 4), std::string("\x18\x00\x00\x00", 4));
    EXPECT_EQ(RecordText(file), "DVK=2020/09/07\n");
    EXPECT_FALSE(run.store.IsDirty());
}

TEST_F(LocalSaveDataTest, ALevelSetBeforeAFocusLossIsThereAfterARestart)
{
    {
        Run first;
        first.store.SetInt("level", 3);
        first.LoseFocus();
        std::string file = SaveBytes();
        // The second record adds 8 bytes: 15 + 8 = 23, padded to 32, which is 44 Base64
        // characters, and 4 + 16 + 4 + 44 = 68.
        EXPECT_EQ(file.size(), 68u);
        EXPECT_EQ(file.substr(0, 4), std::string("\x10\x00\x00\x00", 4));
        EXPECT_EQ(RecordText(file), "DVK=2020/09/07\nlevel=3\n");
    }
    Run second;
    EXPECT_EQ(second.store.GetInt("level", 0), 3);
    EXPECT_FALSE(second.store.IsFirstOpen());
    // The data-version entry written at start makes the first trigger save again.
    EXPECT_TRUE(second.store.IsDirty());
}

// The length depends on the records alone, while a fresh vector for each write changes the vector
// bytes and the ciphertext. Other tests build on this: they compare raw bytes to find out whether
// any write took place.
TEST_F(LocalSaveDataTest, TwoSavesOfTheSameDataHaveTheSameLengthButDifferentBytes)
{
    Run run;
    run.store.SetString("name", "mower");
    run.store.Save();
    std::string a = SaveBytes();
    // Setting a value equal to the stored one still counts as a change. Without this call the
    // second Save would have nothing pending and would leave the file as it is.
    run.store.SetString("name", "mower");
    run.store.Save();
    std::string b = SaveBytes();
    EXPECT_EQ(a.size(), b.size());
    EXPECT_NE(a, b);
    EXPECT_EQ(RecordText(a), RecordText(b));
}

// Files that decrypt but are no save of this game: each starts at level 0 and is
// rewritten at once, but only after its bytes were kept aside, and a warning says why.
TEST_F(LocalSaveDataTest, ASaveThatDecryptsButIsNoSaveOfTheGameIsKeptAsideWithItsReasonBeforeLevelZero)
{
    // Each row breaks one rule, and its reason is the fragment the warning must hold. The damaged
    // vector needs a check of its own: in CBC mode the vector affects only the first 16 bytes of
    // the text, so the padding in a later block can still be right. The level 99999999999 is made
    // of digits only but exceeds 2147483647, so it counts as no whole number.
    const struct
    {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"another data version", MakeFile("DVK=2019/01/01\nlevel=5\n"),
         "another data version (\"2019/01/01\""},
        {"no data version", MakeFile("level=5\n"), "it has no data version entry"},
        {"an empty record text", MakeFile(""), "none of its lines is a key=value record"},
        {"lines that are no records", MakeFile("hello\nworld\n"), "none of its lines is a key=value record"},
        {"other lines and no data version", MakeFile("level=5\nsome text\n"),
         "its lines are not the game's records"},
        {"a damaged vector",
         MakeFile("DVK=2020/09/07\nlevel=5\n", "Wq7eLm2Rtz8Kd4Hp",
                  std::string("0123456789ab\x01\x02\x7f!", 16)),
         "its initialisation vector holds characters the game never writes"},
        {"a level below 0", MakeFile("DVK=2020/09/07\nlevel=-4\n"), "its level \"-4\" is below 0"},
        {"a level the store cannot read", MakeFile("DVK=2020/09/07\nlevel=lots\n"),
         "its level \"lots\" is no whole number"},
        {"a level beyond 32 bits", MakeFile("DVK=2020/09/07\nlevel=99999999999\n"),
         "its level \"99999999999\" is no whole number"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A copy left by the previous row must go, or the check of the kept bytes could pass on an
        // old file.
        fs::remove(SavePath() + ".bad");
        TempDir::Write(SavePath(), c.bytes);
        Platform::LogCapture log;
        Run run;
        EXPECT_FALSE(run.store.HasKey("level"));
        // The one entry left is the data version; nothing of the rejected file is carried over,
        // not even a level that could be read.
        EXPECT_EQ(run.store.Entries().size(), 1u);
        // A rejected file still means that the game ran here before, so this is not a first open.
        EXPECT_FALSE(run.store.IsFirstOpen());
        EXPECT_EQ(RecordText(SaveBytes()), "DVK=2020/09/07\n") << "rewritten at once";
        EXPECT_EQ(TempDir::Read(SavePath() + ".bad"), c.bytes) << "the old bytes, kept aside first";
        EXPECT_EQ(log.Count(LogLevel::Warning, c.reason), 1);
        EXPECT_EQ(log.Count(LogLevel::Warning, "kept as " + SavePath() + ".bad"), 1);
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << "a warning, not an error";
    }
    // A level that is a whole number of 0 or more, stray lines beside it: the game's own, kept.
    TempDir::Write(SavePath(), MakeFile("DVK=2020/09/07\nstray\nlevel=7\n"));
    // With the earlier copy removed, a .bad file found below could only come from this load.
    fs::remove(SavePath() + ".bad");
    Platform::LogCapture log;
    Run run;
    EXPECT_EQ(run.store.GetInt("level", 0), 7);
    EXPECT_FALSE(fs::exists(SavePath() + ".bad"));
    // Stray lines are named by their position in the text counting from 1, and "stray" stands
    // after the version entry. A valid version and level outweigh it, so the file is kept.
    EXPECT_EQ(log.Count(LogLevel::Warning, "line 2"), 1);
}

// Unlike a file that decrypts to foreign records, one that cannot be decoded is not replaced
// during the start. The store keeps a copy, holds the version entry in memory, stays dirty, and
// overwrites the file at the next trigger.
TEST_F(LocalSaveDataTest, AnUnreadableFileLeavesOnlyTheVersionKeepsACopyAndTheNextSaveIsGood)
{
    // These records give a 68-byte file: the vector is at offsets 4 to 19, the Base64 length at 20
    // to 23 and the Base64 from 24 on. The edits below rely on these offsets.
    std::string good = MakeFile("DVK=2020/09/07\nlevel=3\n");
    std::string badLength = good;
    badLength[3] = '\xFF'; // negative vector length
    // The tail from offset 20 is joined on unchanged, so the length fields still agree with the
    // data and the vector size is the only thing wrong.
    std::string shortVector = LengthBytes(15) + "0123456789abcde" + good.substr(20);
    std::string badBase64 = good;
    // Offset 30 is the seventh Base64 character, and '*' is not in that alphabet.
    badBase64[30] = '*';
    // The rows fail at different depths: an empty or cut length field, a Base64 length of 44 with
    // only 16 characters present, and plain text whose first four letters read as a length of
    // about 1.9 billion. The last row is well formed throughout and differs only in its key.
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"zero-length", ""},
        {"only part of the first length", std::string("\x10\x00", 2)},
        {"truncated", good.substr(0, 40)},
        {"garbage", "this is not a save file at all, just some text"},
        {"negative length", badLength},
        {"15-byte vector", shortVector},
        {"invalid Base64", badBase64},
        {"another key", MakeFile("DVK=2020/09/07\nlevel=3\n", "AnotherKey123456")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        fs::remove(SavePath() + ".bad");
        TempDir::Write(SavePath(), c.bytes);
        Platform::LogCapture log;
        {
            Run run;
            EXPECT_EQ(run.store.Entries().size(), 1u);
            EXPECT_EQ(run.store.GetString("DVK", ""), "2020/09/07");
            EXPECT_FALSE(run.store.IsFirstOpen());
            EXPECT_TRUE(run.store.IsDirty());
            EXPECT_EQ(SaveBytes(), c.bytes); // nothing replaced before a save trigger
            EXPECT_EQ(TempDir::Read(SavePath() + ".bad"), c.bytes);
            EXPECT_EQ(log.Count(LogLevel::Error, "cannot read the save file"), 1);
            EXPECT_EQ(log.Count(LogLevel::Warning, "where.bytes.bad"), 1);
            // The entry is already pending from the start, so focus loss alone replaces the
            // unreadable file, and the copy beside it stays as it was.
            run.LoseFocus();
        }
        EXPECT_EQ(RecordText(SaveBytes()), "DVK=2020/09/07\n");
        EXPECT_EQ(TempDir::Read(SavePath() + ".bad"), c.bytes);
    }
}

// "formula=a=b" has two signs and "no sign" has none, so both are dropped, while "=" has exactly
// one and loads as an empty key with an empty value.
TEST_F(LocalSaveDataTest, ALineOfTheFileWithoutExactlyOneEqualsSignIsLeftOutAndTheRestLoads)
{
    // The store refuses such entries at the call (LocalSaveDataGuard); a file written elsewhere can
    // still hold them.
    TempDir::Write(SavePath(), MakeFile("DVK=2020/09/07\nformula=a=b\nlevel=4\nno sign\n=\nplain=ok\n"));
    {
        Run run;
        EXPECT_FALSE(run.store.HasKey("formula"));
        EXPECT_FALSE(run.store.HasKey("no sign"));
        EXPECT_EQ(run.store.GetInt("level", 0), 4);
        EXPECT_EQ(run.store.GetString("plain", ""), "ok");
        EXPECT_EQ(run.store.GetString("", "none"), "") << "a line of one sign alone is an empty key and value";
        run.store.SetInt("level", 5);
        run.LoseFocus();
    }
    // Dropped lines are gone for good after a save. The others keep the order of the file, and a
    // changed value stays in its old place instead of moving to the end.
    EXPECT_EQ(RecordText(SaveBytes()), "DVK=2020/09/07\nlevel=5\n=\nplain=ok\n");
}

TEST_F(LocalSaveDataTest, ARepeatedKeyKeepsTheLoadGoingAndTheLaterValueWins)
{
    TempDir::Write(SavePath(), MakeFile("DVK=2020/09/07\na=1\nb=2\na=3\nc=4\n"));
    Platform::LogCapture log;
    {
        Run run;
        EXPECT_EQ(run.store.GetString("a", ""), "3");
        EXPECT_EQ(run.store.GetString("c", ""), "4");
        EXPECT_EQ(log.Count(LogLevel::Warning, "\"a\" appears more than once"), 1);
        run.LoseFocus();
    }
    // The later value takes the place of the first occurrence: a=1, b=2, a=3 becomes a=3, b=2.
    EXPECT_EQ(RecordText(SaveBytes()), "DVK=2020/09/07\na=3\nb=2\nc=4\n");
}

// A save must replace the old file only by the final rename, so a stop before it leaves the old
// bytes whole. The store has to stay dirty then, or the change would never be tried again.
TEST_F(LocalSaveDataTest, ASaveInterruptedBeforeTheRenameLeavesThePreviousFileLoadable)
{
    {
        Run first;
        first.store.SetInt("level", 3);
        first.LoseFocus();
        std::string before = SaveBytes();

        first.store.SetInt("level", 4);
        Platform::AtomicFile::SetInterruptBeforeRenameForTests(true);
        Platform::LogCapture log;
        first.LoseFocus(); // the engine logs the failed trigger; the store stays in service
        EXPECT_EQ(log.Count(LogLevel::Error, "interrupted before the rename"), 1);
        EXPECT_EQ(SaveBytes(), before);
        EXPECT_TRUE(first.store.IsDirty());
        Platform::AtomicFile::SetInterruptBeforeRenameForTests(false);
        // Destroying the store at the end of the run is a trigger too; keep level 3 on disk.
        first.store.DeleteAll();
        first.store.SetInt("level", 3);
        // The version entry is set again so that the closing save holds one. A file with a level
        // but no version would be rejected at the next start, and level 3 would be lost.
        first.store.SetString("DVK", "2020/09/07");
    }
    Run second;
    EXPECT_EQ(second.store.GetInt("level", 0), 3);
}

// The known bytes guard the format against an error that the encoder and decoder here might share.
// The records are exactly 48 bytes, so padding adds a whole block: 64 bytes, or 88 Base64
// characters.
TEST_F(LocalSaveDataTest, AFileWrittenByAnotherAesAndBase64ImplementationLoads)
{
    // Written from the format description with the OpenSSL command-line tool:
    //   printf 'DVK=2020/09/07\nlevel=7\nStageCount=2\nname=ミル\n' |
    //   openssl enc -aes-128-cbc -K <hex of Wq7eLm2Rtz8Kd4Hp> -iv <hex of AbCdEfGhIjKlMnOp> -a -A
    const std::string base64 =
        "CxOPhlY+l+GZbty7GKD7n+po1MLzAxTOhdNuCIKFeModBteLv5JVdGDV0bEMIPi4e4mfiuk9p7DjosQrAOVrOA==";
    TempDir::Write(SavePath(), LengthBytes(16) + "AbCdEfGhIjKlMnOp" + LengthBytes(88) + base64 +
                                   "trailing bytes are ignored");
    Run run;
    EXPECT_EQ(run.store.GetInt("level", 0), 7);
    EXPECT_EQ(run.store.GetInt("StageCount", 0), 2);
    EXPECT_EQ(run.store.GetString("name", ""), "ミル");
    EXPECT_FALSE(run.store.IsFirstOpen());
}

TEST_F(LocalSaveDataTest, AnAes256KeyFromTheEnvironmentReadsItsOwnFiles)
{
    // openssl enc -aes-256-cbc -K <hex of 0123456789abcdef0123456789abcdef> -iv <hex of zyxwvutsrqponmlk>
    const std::string base64 = "0HdTahha5MqalYaJyYsfamFchBCLj1G7Upw+cpfIpus=";
    TempDir::Write(SavePath(), LengthBytes(16) + "zyxwvutsrqponmlk" + LengthBytes(44) + base64);
    ::setenv("PELLORA_SAVE_KEY", "0123456789abcdef0123456789abcdef", 1);
    // Reload has to follow the change of the variable and precede the Run, so that the store loads
    // its file with the new key. The 32 characters select AES-256, as 16 select AES-128.
    SaveKeySetting::Reload();
    Run run;
    EXPECT_EQ(run.store.GetInt("level", 0), 42);
}

// With an unusable key the store still starts, but an explicit Save throws while the focus and
// quit triggers pass without an exception. In each case the file, which a corrected key could
// still read, keeps its bytes.
TEST_F(LocalSaveDataTest, AKeyOfTheWrongLengthIsAClearErrorThatNeverTouchesTheFileOrShowsTheKey)
{
    TempDir::Write(SavePath(), MakeFile("DVK=2020/09/07\nlevel=9\n"));
    std::string before = SaveBytes();
    ::setenv("PELLORA_SAVE_KEY", "TopSecretButSeventeen", 1);
    SaveKeySetting::Reload();
    Platform::LogCapture log;
    {
        Run run;
        EXPECT_EQ(log.Count(LogLevel::Error, "PELLORA_SAVE_KEY"), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, "21 bytes"), 1);
        EXPECT_THROW(run.store.Save(), std::runtime_error);
        run.LoseFocus();
        run.engine->SendApplicationQuit();
    }
    EXPECT_EQ(SaveBytes(), before);
    // The lines are searched after the Run has ended, so messages logged during its destruction
    // are covered as well. The error may give the length of the key, 21 bytes, but no part of its
    // text.
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.text.find("TopSecret"), std::string::npos) << line.text;
}

TEST_F(LocalSaveDataTest, TheKeyComesFromTheSettingsFileWhenNoVariableIsSet)
{
    TempDir::Write(m_dir.File("settings.json"), R"({"EncryptKey": "abcdefghijklmnopqrstuvwx"})");
    ::setenv("PELLORA_SETTINGS", m_dir.File("settings.json").c_str(), 1);
    SaveKeySetting::Reload();
    // 24 characters select AES-192, the remaining key size that AES allows.
    EXPECT_EQ(LocalSaveData::EncryptKey().size(), 24u);
    EXPECT_TRUE(SaveKeySetting::Problem().empty());
    {
        Run run;
        run.store.SetInt("level", 2);
        run.LoseFocus();
    }
    std::string file = SaveBytes();
    // Not readable with the default key (a wrong key's padding passes by chance 1 time in 256, so the
    // text is what tells).
    std::string withDefault;
    try
    {
        // If decryption throws, withDefault stays empty and the comparison below still holds, so
        // both outcomes of a wrong key are accepted.
        withDefault = RecordText(file);
    }
    catch (const std::runtime_error&)
    {
    }
    EXPECT_NE(withDefault, "DVK=2020/09/07\nlevel=2\n");
    EXPECT_EQ(RecordText(file, "abcdefghijklmnopqrstuvwx"), "DVK=2020/09/07\nlevel=2\n");
    Run again;
    EXPECT_EQ(again.store.GetInt("level", 0), 2);
}

// Values are stored as text and parsed on reading, so one entry can serve several types.
// Surrounding spaces are accepted, while a number beyond 32 bits counts as unreadable and gives
// the default.
TEST_F(LocalSaveDataTest, TypedReadsFallBackToTheDefaultOnTextsThatAreNotNumbers)
{
    Run run;
    auto& s = run.store;
    s.SetString("letters", "abc");
    s.SetString("spaced", " 12 ");
    s.SetString("huge", "99999999999");
    s.SetFloat("small", 0.00001f);
    s.SetFloat("big", 12345678.0f);
    EXPECT_EQ(s.GetInt("letters", -1), -1);
    EXPECT_EQ(s.GetInt("spaced", -1), 12);
    EXPECT_EQ(s.GetInt("huge", -1), -1);
    EXPECT_EQ(s.GetInt("absent", 8), 8);
    EXPECT_EQ(s.GetString("small", ""), "1E-05");
    // Floats are written with at most seven significant digits: 12345678 is rounded to
    // 1.234568E+07, which reads back as 12345680.
    EXPECT_EQ(s.GetString("big", ""), "1.234568E+07");
    EXPECT_FLOAT_EQ(s.GetFloat("big", 0.0f), 12345680.0f);
    EXPECT_FLOAT_EQ(s.GetFloat("letters", 2.5f), 2.5f);
    EXPECT_EQ(s.GetString("letters", "x"), "abc"); // a value that does not parse is kept
}

TEST_F(LocalSaveDataTest, OnlyRealChangesMakeATriggerWrite)
{
    // This has to be a first start. It writes its file and leaves nothing pending, whereas a start
    // from an existing file is dirty and would write at the first trigger.
    Run run;
    std::string before = SaveBytes();
    run.store.DeleteKey("absent");
    run.LoseFocus();
    run.store.Save();
    EXPECT_EQ(SaveBytes(), before);
    run.engine->SendApplicationFocus(true); // regaining focus never saves
    run.store.SetInt("level", 1);
    run.engine->SendApplicationFocus(true);
    EXPECT_EQ(SaveBytes(), before);
    run.engine->SendApplicationQuit();
    EXPECT_NE(SaveBytes(), before);
    run.store.DeleteKey("level");
    EXPECT_TRUE(run.store.IsDirty());
}

TEST_F(LocalSaveDataTest, DestroyingTheStoreSavesItsPendingChanges)
{
    {
        Run run;
        run.store.SetInt("StageCount", 4);
        // Destroy only asks for the removal; the CleanUp below carries it out. After that the
        // store no longer exists and run.store must not be used.
        Platform::Destroy(run.store.GetGameObject());
        run.engine->CleanUp();
        EXPECT_EQ(LocalSaveData::instance(), nullptr);
    }
    Run again;
    EXPECT_EQ(again.store.GetInt("StageCount", 0), 4);
}

TEST_F(LocalSaveDataTest, ResetKeepsOnlyTheVersionAndWritesAtOnce)
{
    Run run;
    run.store.SetInt("level", 12);
    run.store.Reset();
    EXPECT_FALSE(run.store.IsDirty());
    EXPECT_EQ(RecordText(SaveBytes()), "DVK=2020/09/07\n");
}

// Deleting the file leaves the values in memory and marks them as pending, so the next trigger
// writes the file again. This call alone does not reset progress.
TEST_F(LocalSaveDataTest, DeleteFileRemovesOnlyTheFileAndReportsFailuresInTheLog)
{
    Run run;
    run.store.SetInt("level", 2);
    LocalSaveData::DeleteFile();
    EXPECT_FALSE(fs::exists(SavePath()));
    EXPECT_EQ(run.store.GetInt("level", 0), 2);
    EXPECT_TRUE(run.store.IsDirty());
    LocalSaveData::DeleteFile(); // nothing there: nothing happens

    // A directory with something in it cannot be removed by a plain file delete, which gives a
    // failure on demand. It must end as a log entry and not as an exception.
    fs::create_directories(SavePath() + "/blocker");
    Platform::LogCapture log;
    LocalSaveData::DeleteFile();
    EXPECT_EQ(log.Count(LogLevel::Error, "LocalSaveData.DeleteFile : "), 1);
    // The store is still dirty and saves when the Run ends, so the path has to be free for a file
    // again.
    fs::remove_all(SavePath());
}

TEST_F(LocalSaveDataTest, CreateMakesOneStoreObjectAndThenReturnsIt)
{
    // A bare engine is used because a Run already brings its store, and the test needs the state
    // before the first Create.
    TestEngine engine;
    EXPECT_EQ(LocalSaveData::instance(), nullptr);
    LocalSaveData& a = LocalSaveData::Create();
    size_t objects = engine->ObjectCount();
    LocalSaveData& b = LocalSaveData::Create();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(engine->ObjectCount(), objects);
    EXPECT_EQ(a.GetGameObject().Name(), "LocalSaveData");
    EXPECT_EQ(LocalSaveData::instance(), &a);
}

// The buffer keeps the ciphertext size and the part after the text is zeros: 8 bytes of text
// become 16 of ciphertext and come back as the text and 8 zeros. Callers can't take the buffer
// size as the text length.
TEST_F(LocalSaveDataTest, DecryptAesReturnsABufferAsLongAsTheCiphertext)
{
    std::string iv;
    std::vector<uint8_t> cipher;
    std::string text = "level=3\n";
    LocalSaveData::EncryptAes(std::vector<uint8_t>(text.begin(), text.end()), iv, cipher);
    EXPECT_EQ(iv.size(), 16u);
    std::vector<uint8_t> plain;
    LocalSaveData::DecryptAes(cipher, iv, plain);
    ASSERT_EQ(plain.size(), cipher.size());
    EXPECT_EQ(std::string(plain.begin(), plain.begin() + 8), text);
    for (size_t i = 8; i < plain.size(); ++i)
        EXPECT_EQ(plain[i], 0);
    std::string roundTrip;
    std::string base64;
    // The explicit length 4 keeps the zero bytes, at which the literal would otherwise end. On the
    // way back zeros at both ends are dropped, so only "x" is left.
    LocalSaveData::EncryptAesBase64(std::string("\0\0x\0", 4), iv, base64);
    LocalSaveData::DecryptAesBase64(base64, iv, roundTrip);
    EXPECT_EQ(roundTrip, "x");
}

TEST_F(LocalSaveDataTest, AValueWithBytesThatAreNotUtf8IsSavedAsReplacementCharactersNotLost)
{
    {
        Run first;
        first.store.SetString("name", "ab\xFF");
        first.store.SetInt("level", 6);
        first.LoseFocus();
    }
    Run second;
    // The single byte FF is no valid UTF-8 and becomes the three bytes of U+FFFD. The value
    // changes, but the file stays loadable and the level saved beside it survives.
    EXPECT_EQ(second.store.GetString("name", ""), "ab\xEF\xBF\xBD");
    EXPECT_EQ(second.store.GetInt("level", 0), 6);
    EXPECT_FALSE(fs::exists(SavePath() + ".bad"));
}

namespace
{
// The browser's handler, as the page installs it: every file change is heard.
class HeardChanges
{
public:
    HeardChanges()
    {
        Platform::StorageSync::SetHandler([this](const std::string&) { ++count; });
    }
    // The handler holds a pointer to this object, so it must be taken out before the counter dies.
    ~HeardChanges() { Platform::StorageSync::SetHandler(nullptr); }
    // A copy would count nothing, as the handler points to the original, and its destructor would
    // remove the handler too early.
    HeardChanges(const HeardChanges&) = delete;
    HeardChanges& operator=(const HeardChanges&) = delete;
    int count = 0;
};
} // namespace

// An installed storage handler is what makes the store save at the end of a frame; without one,
// changes wait for a trigger.
TEST_F(LocalSaveDataTest, WhereTheAppCanEndWithoutAQuitTheFrameOfAChangeEndsWithOneSave)
{
    // Declared before the Run, the counter hears the write of the first start and outlives the
    // save made when the store is destroyed.
    HeardChanges heard;
    Run run;
    EXPECT_EQ(heard.count, 1) << "the first start writes its file once";
    EXPECT_FALSE(run.store.IsDirty());

    // The end of a round sets two values in one frame: one write holds both.
    run.store.SetInt("level", 4);
    run.store.SetInt("StageCount", 2);
    EXPECT_EQ(RecordText(SaveBytes()), "DVK=2020/09/07\n") << "nothing is written inside the frame";
    run.engine.Frame();
    EXPECT_EQ(RecordText(SaveBytes()), "DVK=2020/09/07\nlevel=4\nStageCount=2\n");
    EXPECT_EQ(heard.count, 2);
    EXPECT_FALSE(run.store.IsDirty());

    // Frames without a change, and a delete of an absent key, write nothing.
    run.store.DeleteKey("absent");
    run.engine.Frames(3);
    EXPECT_EQ(heard.count, 2);
    run.store.DeleteKey("StageCount");
    run.engine.Frame();
    EXPECT_EQ(RecordText(SaveBytes()), "DVK=2020/09/07\nlevel=4\n");
    EXPECT_EQ(heard.count, 3);
}

// The same steps as in the test above, but with no storage handler: frames alone write nothing,
// however many pass.
TEST_F(LocalSaveDataTest, OnTheDesktopAChangeWaitsForTheNextTrigger)
{
    Run run;
    run.store.SetInt("level", 4);
    run.engine.Frames(3);
    EXPECT_EQ(RecordText(SaveBytes()), "DVK=2020/09/07\n");
    EXPECT_TRUE(run.store.IsDirty());
    run.LoseFocus();
    EXPECT_EQ(RecordText(SaveBytes()), "DVK=2020/09/07\nlevel=4\n");
}

TEST_F(LocalSaveDataTest, AChangeThatCannotBeWrittenIsSaidOnceAndWaitsForTheNextTrigger)
{
    HeardChanges heard;
    Run run;
    run.store.SetInt("level", 4);
    Platform::AtomicFile::SetInterruptBeforeRenameForTests(true);
    {
        Platform::LogCapture log;
        // The first frame tries and fails. The other four must not try again, or a full disk would
        // fill the log with one error a frame.
        run.engine.Frames(5);
        EXPECT_EQ(log.Count(LogLevel::Error, "after a change"), 1) << "not once a frame";
    }
    EXPECT_TRUE(run.store.IsDirty());
    EXPECT_EQ(RecordText(SaveBytes()), "DVK=2020/09/07\n");
    // The interrupt is a static switch that outlasts the Run, so it is cleared here for the retry
    // below and for later tests.
    Platform::AtomicFile::SetInterruptBeforeRenameForTests(false);
    run.LoseFocus();
    EXPECT_EQ(RecordText(SaveBytes()), "DVK=2020/09/07\nlevel=4\n");
}
