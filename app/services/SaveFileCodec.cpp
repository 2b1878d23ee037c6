#include "app/services/SaveFileCodec.h"

#include "app/services/SaveCipher.h"
#include "app/services/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace MirvoLib
{

namespace
{
void AppendLength(std::string& out, size_t length)
{
    auto n = static_cast<uint32_t>(length);
    for (int b = 0; b < 4; ++b)
        out += static_cast<char>((n >> (8 * b)) & 0xFF);
}

// One length-prefixed block; a block shorter in the file than its length is
// read as far as the file goes (and then fails the checks after it).
std::string ReadBlock(std::string_view bytes, size_t& pos, const char* what)
{
    if (bytes.size() - pos < 4)
        throw std::runtime_error(std::string("the file ends before the length of the ") + what);
    uint32_t raw = 0;
    for (int b = 0; b < 4; ++b)
        raw |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[pos + static_cast<size_t>(b)]))
               << (8 * b);
    pos += 4;
    auto length = static_cast<int32_t>(raw);
    if (length < 0)
        throw std::runtime_error(std::string("the length of the ") + what + " is negative");
    size_t take = std::min(static_cast<size_t>(length), bytes.size() - pos);
    std::string block(bytes.substr(pos, take));
    pos += take;
    return block;
}
} // namespace

std::string SaveFileCodec::Encode(const Blocks& blocks)
{
    std::string bytes;
    bytes.reserve(8 + blocks.iv.size() + blocks.base64.size());
    AppendLength(bytes, blocks.iv.size());
    bytes += blocks.iv;
    AppendLength(bytes, blocks.base64.size());
    bytes += blocks.base64;
    return bytes;
}

SaveFileCodec::Blocks SaveFileCodec::Decode(std::string_view bytes)
{
    size_t pos = 0;
    Blocks blocks;
    blocks.iv = ReadBlock(bytes, pos, "initialisation vector");
    blocks.base64 = ReadBlock(bytes, pos, "Base64 text");
    if (blocks.iv.size() != static_cast<size_t>(SaveCipher::IV_LENGTH) || !Utf8::IsValid(blocks.iv))
        throw std::runtime_error("the initialisation vector is " + std::to_string(blocks.iv.size()) +
                                 " bytes instead of 16 characters");
    return blocks;
}

std::string SaveFileCodec::RecordText(const Entries& entries)
{
    std::string text;
    for (const auto& [key, value] : entries)
        text += key + "=" + value + "\n";
    // Invalid bytes become U+FFFD, as a text encoder would write them, so every
    // file the store writes reads back as UTF-8.
    return Utf8::Sanitize(text);
}

SaveFileCodec::Records SaveFileCodec::ReadRecordText(std::string_view text)
{
    Records records;
    size_t start = 0;
    for (int lineNumber = 1; start <= text.size(); ++lineNumber)
    {
        size_t end = text.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        size_t eq = line.find('=');
        // Exactly one "=": anything else is not an entry the store wrote.
        if (eq != std::string_view::npos && line.find('=', eq + 1) == std::string_view::npos)
        {
            std::string key(line.substr(0, eq));
            std::string value(line.substr(eq + 1));
            auto same = std::find_if(records.entries.begin(), records.entries.end(),
                                     [&](const auto& entry) { return entry.first == key; });
            if (same != records.entries.end())
            {
                // Only a line feed inside a stored text can repeat a key; the later line wins.
                same->second = std::move(value);
                records.repeatedKeys.push_back(std::move(key));
            }
            else
            {
                records.entries.emplace_back(std::move(key), std::move(value));
            }
        }
        else if (!(last && line.empty()))
        {
            ++records.foreignLines;
            if (records.firstForeignLine == 0)
                records.firstForeignLine = lineNumber;
        }
        start = end + 1;
    }
    return records;
}

std::string SaveFileCodec::EntryProblem(std::string_view key, std::string_view value)
{
    // Shown in the message with its line feeds visible, so the log keeps one line per problem.
    auto shown = [](std::string_view text)
    {
        std::string out;
        for (char c : text)
            out += c == '\n' ? std::string("\\n") : std::string(1, c);
        return "\"" + out + "\"";
    };
    const char* what = nullptr;
    if (key.find('=') != std::string_view::npos)
        what = "the key holds \"=\"";
    else if (key.find('\n') != std::string_view::npos)
        what = "the key holds a line feed";
    else if (value.find('\n') != std::string_view::npos)
        what = "the value holds a line feed";
    else if (value.find('=') != std::string_view::npos)
        what = "the value holds \"=\"";
    if (!what)
        return {};
    return "key " + shown(key) + ": " + what + ", which the save file's \"key=value\" lines cannot hold";
}

} // namespace MirvoLib
