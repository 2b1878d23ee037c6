#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace MirvoLib
{

/// The layout of the save file "where.bytes" and of the record text inside its ciphertext.
///
/// File (integers little-endian): int32 length of the vector, the vector's 16 characters, int32 length
/// of the Base64 text, the Base64 text. No magic number, version or checksum; bytes after the second
/// block are ignored. Record text: one "key=value\n" line per entry, in order, nothing escaped, so a key
/// or value holding "=" or a line feed cannot be stored.
class SaveFileCodec
{
public:
    /// Key-value entries in file order.
    using Entries = std::vector<std::pair<std::string, std::string>>;

    /// The two length-prefixed blocks of a save file.
    struct Blocks
    {
        std::string iv;     ///< the initialisation vector as text
        std::string base64; ///< the ciphertext in standard Base64
    };

    /// A record text read back.
    struct Records
    {
        Entries entries;                       ///< in the text's order, each key once
        std::vector<std::string> repeatedKeys; ///< keys that appeared again (the later value is kept)
        int foreignLines = 0;     ///< lines that are no "key=value" record (the empty end after the last
                                  ///< line feed is none)
        int firstForeignLine = 0; ///< the first of them, counted from 1; 0 when there is none
    };

    /// The file's bytes holding `blocks`.
    static std::string Encode(const Blocks& blocks);
    /// The two blocks of `bytes`. A block shorter in the file than its length is read as far as the file
    /// goes. Throws std::runtime_error saying what is wrong: the file ends before a length, a length is
    /// negative, the vector is not 16 characters of UTF-8.
    static Blocks Decode(std::string_view bytes);

    /// The record text of `entries`; bytes that are not UTF-8 become U+FFFD, so the text reads back.
    static std::string RecordText(const Entries& entries);
    /// The entries of a record text: every line with exactly one "="; other lines are skipped.
    static Records ReadRecordText(std::string_view text);
    /// Empty when the entry fits a "key=value" line; otherwise why not, for a log line.
    static std::string EntryProblem(std::string_view key, std::string_view value);
};

} // namespace MirvoLib
