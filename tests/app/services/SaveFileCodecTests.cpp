/*
 * Pins down the two layers of a save file: a binary layout of two length-prefixed blocks, a
 * 16-byte initialisation vector and a Base64 text, and a record text of key=value lines. Encode
 * and Decode handle the blocks, ReadRecordText and RecordText the lines, and EntryProblem tells
 * why an entry would not fit on a line. Expected bytes are built by hand, so Encode and Decode are
 * not merely checked against each other.
 */
#include "app/services/SaveFileCodec.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using MirvoLib::SaveFileCodec;

namespace
{
// Lowest byte first: 1000 is 0x3E8 and becomes E8 03 00 00.
std::string LengthBytes(uint32_t n)
{
    std::string out;
    for (int b = 0; b < 4; ++b)
        out += static_cast<char>((n >> (8 * b)) & 0xFF);
    return out;
}

const std::string IV = "0123456789abcdef";
} // namespace

TEST(SaveFileCodec, EncodeWritesTwoLittleEndianLengthPrefixedBlocksThatDecodeReadsBack)
{
    std::string bytes = SaveFileCodec::Encode({IV, "QUJD"});
    EXPECT_EQ(bytes, LengthBytes(16) + IV + LengthBytes(4) + "QUJD");
    SaveFileCodec::Blocks back = SaveFileCodec::Decode(bytes + "trailing bytes are ignored");
    EXPECT_EQ(back.iv, IV);
    EXPECT_EQ(back.base64, "QUJD");
}

TEST(SaveFileCodec, ABlockShorterInTheFileThanItsLengthIsReadAsFarAsTheFileGoes)
{
    // The second prefix promises 1000 bytes and four follow. That is accepted for the text, while
    // a vector of the wrong size is refused below.
    SaveFileCodec::Blocks blocks = SaveFileCodec::Decode(LengthBytes(16) + IV + LengthBytes(1000) + "QUJD");
    EXPECT_EQ(blocks.base64, "QUJD");
}

TEST(SaveFileCodec, DecodeSaysWhatIsWrongWithAnUnreadableLayout)
{
    std::string negative = LengthBytes(16) + IV + LengthBytes(4) + "QUJD";
    // Byte 3 is the highest of the first prefix, so the length becomes 0xFF000010, which is
    // -16777200 as a signed 32-bit number.
    negative[3] = '\xFF';
    // The explicit size in the second case keeps its zero byte, where a plain C string would end.
    // A vector cut short by the file uses up all that is left, so the complaint is about the next
    // length.
    const struct
    {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty", "", "ends before the length of the initialisation vector"},
        {"part of the first length", std::string("\x10\x00", 2),
         "ends before the length of the initialisation"},
        {"no second length", LengthBytes(16) + IV + "QU", "ends before the length of the Base64 text"},
        {"negative vector length", negative, "length of the initialisation vector is negative"},
        {"15-byte vector", LengthBytes(15) + IV.substr(1) + LengthBytes(4) + "QUJD",
         "is 15 bytes instead of 16"},
        {"vector cut short by the file", LengthBytes(16) + "0123",
         "ends before the length of the Base64 text"},
        {"vector not UTF-8", LengthBytes(16) + "0123456789abcde\xFF" + LengthBytes(4) + "QUJD",
         "instead of 16 characters"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        try
        {
            SaveFileCodec::Decode(c.bytes);
            ADD_FAILURE() << "decoded";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST(SaveFileCodec, TheRecordTextKeepsOnlyLinesWithExactlyOneEqualsSignAndTheLaterOfARepeatedKey)
{
    SaveFileCodec::Records records =
        SaveFileCodec::ReadRecordText("DVK=2020/09/07\nno sign\na=b=c\n\nlevel=3\n"
                                      "empty=\n=nokey\nlevel=4");
    // The lines with no sign or with two are dropped, as is the blank one. The repeated key keeps
    // its first place, second in the list, but takes the later value 4.
    EXPECT_EQ(records.entries,
              (SaveFileCodec::Entries{{"DVK", "2020/09/07"}, {"level", "4"}, {"empty", ""}, {"", "nokey"}}));
    EXPECT_EQ(records.repeatedKeys, (std::vector<std::string>{"level"}));
    EXPECT_EQ(SaveFileCodec::RecordText(records.entries), "DVK=2020/09/07\nlevel=4\nempty=\n=nokey\n");
    EXPECT_EQ(SaveFileCodec::RecordText({}), "");
}

TEST(SaveFileCodec, AnEntryThatALineCannotHoldIsNamedWithItsLineFeedsVisible)
{
    // An empty answer means that the entry can be stored.
    EXPECT_EQ(SaveFileCodec::EntryProblem("level", "3"), "");
    EXPECT_NE(SaveFileCodec::EntryProblem("a=b", "1").find("the key holds \"=\""), std::string::npos);
    EXPECT_NE(SaveFileCodec::EntryProblem("a\nb", "1").find("key \"a\\nb\": the key holds a line feed"),
              std::string::npos);
    EXPECT_NE(SaveFileCodec::EntryProblem("k", "x\ny").find("the value holds a line feed"),
              std::string::npos);
    EXPECT_NE(SaveFileCodec::EntryProblem("k", "x=y").find("the value holds \"=\""), std::string::npos);
}
