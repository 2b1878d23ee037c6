#include "scenes/SampleLocalSaveData.h"

#include "app/services/LocalSaveData.h"
#include "platform/core/runtime/Log.h"
#include "platform/core/runtime/Random.h"
#include "platform/render/GUI.h"

#include <algorithm>

using namespace Platform;

namespace Pellora
{

SaveData SampleLocalSaveData::MakeSampleRecord()
{
    SaveData data;
    data.playData.maxStageCount = 198;
    data.playData.totalKillEnemyCount = 758423;
    data.playData.totalCoinCount = 84759387;

    Random::InitState(SKIN_LIST_SEED);
    int count = Random::Range(1, 30); // the upper end is excluded: 1..29
    for (int i = 0; i < count; ++i)
    {
        // At most 29 of 99 numbers are taken, so a free one always turns up.
        int no;
        do
            no = Random::Range(1, 100);
        while (std::find(data.releaseSkinNoList.begin(), data.releaseSkinNoList.end(), no) !=
               data.releaseSkinNoList.end());
        data.releaseSkinNoList.push_back(no);
    }
    std::sort(data.releaseSkinNoList.begin(), data.releaseSkinNoList.end());
    return data;
}

std::string SampleLocalSaveData::Save()
{
    std::string json = MakeSampleRecord().ToJson();
    Log::Error(json);
    if (MirvoLib::LocalSaveData* store = MirvoLib::LocalSaveData::instance())
        store->SetString(TEST_KEY, json);
    else
        Log::Warning(
            "SampleLocalSaveData: there is no save store (SystemManager not started); nothing stored");
    return json;
}

std::optional<SaveData> SampleLocalSaveData::Load()
{
    MirvoLib::LocalSaveData* store = MirvoLib::LocalSaveData::instance();
    if (!store)
    {
        Log::Warning(
            "SampleLocalSaveData: there is no save store (SystemManager not started); nothing loaded");
        return std::nullopt;
    }
    return SaveData::FromJson(store->GetString(TEST_KEY, ""), std::string("save store key ") + TEST_KEY);
}

void SampleLocalSaveData::OnGUI()
{
    if (GUI::Button(RectF(0, 0, 300, 100), "save"))
        Save();
    // The record read back is not shown: the sample only proves the round trip.
    if (GUI::Button(RectF(0, 100, 300, 100), "load"))
        (void)Load();
}

} // namespace Pellora
