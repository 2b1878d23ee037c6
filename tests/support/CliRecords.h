#pragma once
// What a run of the binary leaves behind, read back for command-line tests:
// the event lines of its output and the save file's text.
#include "app/services/LocalSaveData.h"
#include "tests/support/TempDir.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace CliTests
{

/// The lines of `output` that are events of the kind `event`.
inline std::vector<std::string> EventLines(const std::string& output, const std::string& event)
{
    std::vector<std::string> out;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("{\"event\":\"" + event + "\"", 0) == 0)
            out.push_back(line);
    return out;
}

/// The save file's "key=value" text, decrypted the way the save store reads it.
inline std::string SaveText(const std::string& path)
{
    std::string bytes = TestSupport::TempDir::Read(path);
    auto block = [&](size_t& at) -> std::string
    {
        if (at + 4 > bytes.size())
            return {};
        uint32_t length = 0;
        std::memcpy(&length, bytes.data() + at, 4);
        at += 4;
        if (at + length > bytes.size())
            return {};
        std::string s = bytes.substr(at, length);
        at += length;
        return s;
    };
    size_t at = 0;
    std::string iv = block(at);
    std::string base64 = block(at);
    std::string text;
    MirvoLib::LocalSaveData::DecryptAesBase64(base64, iv, text);
    return text;
}

/// The "level" the save file holds; INT_MIN when it holds none.
inline int SavedLevel(const std::string& saveFile)
{
    std::smatch m;
    std::string text = SaveText(saveFile);
    if (!std::regex_search(text, m, std::regex("(^|\n)level=(-?[0-9]+)\n")))
        return INT_MIN;
    return std::stoi(m[2]);
}

} // namespace CliTests
