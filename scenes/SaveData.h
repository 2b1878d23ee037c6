#pragma once
#include "scenes/PlayData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Pellora
{

/// The save sample's record, kept in the save store as compact JSON text.
struct SaveData
{
    PlayData playData;
    std::vector<int> releaseSkinNoList;

    /// `{"playData":{...},"releaseSkinNoList":[...]}`, keys in field order, no white space.
    std::string ToJson() const;
    /// The record in `json`; nullopt (logged, naming `source`) when the text is not such a record.
    /// Empty text is no record and logs nothing.
    static std::optional<SaveData> FromJson(std::string_view json, std::string_view source);

    static void Describe(Platform::TypeBuilder<SaveData>& t)
    {
        t.Field("playData", &SaveData::playData);
        t.Field("releaseSkinNoList", &SaveData::releaseSkinNoList);
    }
};

} // namespace Pellora
