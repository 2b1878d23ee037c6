#pragma once
#include "platform/core/data/ComponentRegistry.h"

namespace Pellora
{

/// The play figures of the save sample's record.
struct PlayData
{
    int maxStageCount = 0;
    int totalKillEnemyCount = 0;
    int totalCoinCount = 0;

    static void Describe(Platform::TypeBuilder<PlayData>& t)
    {
        t.Field("maxStageCount", &PlayData::maxStageCount);
        t.Field("totalKillEnemyCount", &PlayData::totalKillEnemyCount);
        t.Field("totalCoinCount", &PlayData::totalCoinCount);
    }
};

} // namespace Pellora
