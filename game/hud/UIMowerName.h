#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/tasks/Task.h"

#include <cstdint>

namespace Pellora
{

/// Puts the name of one mower (HudText::MowerName) into the text of its own
/// object, a world text or a UI text: at once, and again when the localised
/// table has loaded, so the rivals' names follow the device's language.
class UIMowerName : public Platform::Component
{
public:
    /// First frame: shows the name and waits for the table if it is still loading.
    void Start() override;

    /// Mower number: 0 the player, 1..3 the computer mowers.
    int32_t Num() const { return m_num; }
    void SetNum(int32_t num) { m_num = num; }

    static void Describe(Platform::TypeBuilder<UIMowerName>& t);

private:
    void Show();
    Platform::Task Co_WaitForTable();

    int32_t m_num = 0;
};

} // namespace Pellora
