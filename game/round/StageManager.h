#pragma once
#include "app/SingletonComponent.h"
#include "platform/core/data/ComponentRegistry.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Pellora
{

/// The stage counter: shows one of the stage templates (the scenery around the
/// field) and moves on to the next with every finished game, wrapping around at
/// the number of templates. Per-scene singleton.
class StageManager : public BaseSystem::SingletonComponent<StageManager>
{
public:
    /// Save store key of the stage count.
    static constexpr std::string_view STAGE_COUNT_DATA = "StageCount";

    /// First frame: picks the stage (from the save store unless the scene data fixes it) and shows it.
    void Start() override;
    /// Stores the count that the next scene load uses; nothing when the scene data fixes the stage.
    void SaveStageCount();

    static void Describe(Platform::TypeBuilder<StageManager>& t);

private:
    std::vector<Platform::TemplateRef> m_templates;
    int32_t m_stageNum = -1;
};

} // namespace Pellora
