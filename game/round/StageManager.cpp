/*
 * Picks a stage template by number and instantiates it under this object's transform. While
 * m_stageNum is negative, Start takes the number from the save store and keeps it there, and
 * SaveStageCount later stores the number after it.
 */
#include "game/round/StageManager.h"

#include "app/services/LocalSaveData.h"
#include "app/services/Utils.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/runtime/Log.h"

using namespace Platform;

namespace Pellora
{

void StageManager::Describe(TypeBuilder<StageManager>& t)
{
    t.Field("m_templates", &StageManager::m_templates);
    t.Field("m_stageNum", &StageManager::m_stageNum);
}

void StageManager::Start()
{
    const int32_t n = static_cast<int32_t>(m_templates.size());
    if (n == 0)
    {
        Log::Error("StageManager on '" + Name() + "': m_templates is empty; no stage is shown");
        return;
    }
    int32_t index = 0;
    if (m_stageNum < 0)
    {
        // Without a save store the count stays 0, the first template. With 4 templates, a stored 9
        // gives stage 1 and a stored -1 gives stage 3.
        int32_t stored = 0;
        if (MirvoLib::LocalSaveData* save = MirvoLib::LocalSaveData::instance())
            stored = save->GetInt(std::string(STAGE_COUNT_DATA), 0);
        // A negative stored count is outside the data model; fold it into range.
        m_stageNum = ((stored % n) + n) % n;
        index = m_stageNum;
    }
    else
        index = m_stageNum % n;
    Instantiate(m_templates[static_cast<size_t>(index)], &GetTransform());
}

void StageManager::SaveStageCount()
{
    if (m_stageNum < 0)
        return;
    // The count is stored unwrapped: after stage 3 of 4 it is 4, which the next Start folds back
    // to 0.
    if (MirvoLib::LocalSaveData* save = MirvoLib::LocalSaveData::instance())
        save->SetInt(std::string(STAGE_COUNT_DATA), MirvoLib::Utils::IncrementSaturated(m_stageNum));
}

} // namespace Pellora
