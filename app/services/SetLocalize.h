#pragma once
#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/objects/Component.h"
#include "platform/core/tasks/Task.h"

#include <string>

namespace BaseSystem
{

/// Shows the localised text of `m_textId` on its object's UI text (added if
/// missing) once the text table is ready; "* error *" when the key is missing
/// or its text empty. Sets the text once.
class SetLocalize final : public Platform::Component
{
public:
    static constexpr std::string_view ERROR_TEXT = "* error *";

    const std::string& TextId() const { return m_textId; }
    void SetTextId(std::string id) { m_textId = std::move(id); }

    /// Makes sure the object has a UI text.
    void Awake() override;
    /// Starts the wait for the table.
    void Start() override;

    static void Describe(Platform::TypeBuilder<SetLocalize>& t);

private:
    Platform::Task Co_Apply();

    std::string m_textId;
};

} // namespace BaseSystem
