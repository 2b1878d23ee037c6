/*
 * Converts the record to JSON text and back. Writing names each key by hand, while reading goes
 * through the record's field table, so the key names in both places must agree.
 */
#include "scenes/SaveData.h"

#include "platform/core/data/JsonDocument.h"
#include "platform/core/data/JsonWriter.h"
#include "platform/core/data/LoadContext.h"
#include "platform/core/runtime/Log.h"

using namespace Platform;

namespace Pellora
{

std::string SaveData::ToJson() const
{
    // Skins 3 and 7 with untouched figures give
    // {"playData":{"maxStageCount":0,"totalKillEnemyCount":0,"totalCoinCount":0},"releaseSkinNoList":[3,7]}.
    JsonWriter w;
    w.BeginObject().Key("playData").BeginObject();
    w.Field("maxStageCount", playData.maxStageCount);
    w.Field("totalKillEnemyCount", playData.totalKillEnemyCount);
    w.Field("totalCoinCount", playData.totalCoinCount);
    w.EndObject().Key("releaseSkinNoList").BeginArray();
    for (int no : releaseSkinNoList)
        w.Int(no);
    w.EndArray().EndObject();
    return w.Text();
}

std::optional<SaveData> SaveData::FromJson(std::string_view json, std::string_view source)
{
    if (json.empty())
        return std::nullopt;
    JsonDocument doc = JsonDocument::Parse(json);
    if (!doc.IsValid())
    {
        Log::Warning(std::string(source) + ": the saved record is not valid JSON (" + doc.Error() +
                     "); ignored");
        return std::nullopt;
    }
    // Text such as [1,2] parses well but has no named fields to read.
    if (!doc.Root().IsObject())
    {
        Log::Warning(std::string(source) + ": the saved record is not a JSON object; ignored");
        return std::nullopt;
    }
    SaveData data;
    LoadContext ctx{std::string(source)};
    // Field errors are collected in ctx and logged below, but they do not reject the record.
    // Whatever is not read keeps its default of zero or an empty list.
    ReadFields(&data, RecordFields<SaveData>(), doc.Root(), ctx);
    for (const std::string& e : ctx.Errors())
        Log::Warning(e);
    return data;
}

} // namespace Pellora
