#pragma once
#include "platform/core/objects/Component.h"
#include "platform/math/RectF.h"
#include "scenes/SaveData.h"

#include <optional>
#include <string>

namespace Pellora
{

/// Save sample: a "save" and a "load" button that write a sample record as
/// JSON text under TEST_KEY of the save store and read it back; what each
/// press did shows below them.
class SampleLocalSaveData : public Platform::Component
{
public:
    /// Save-store key of the sample record.
    static constexpr const char* TEST_KEY = "TestKey";
    /// Seed of the skin list, so every save writes the same record.
    static constexpr unsigned SKIN_LIST_SEED = 512;

    /// The sample record: fixed play figures and 1 to 29 distinct sorted skin numbers in 1..99.
    /// Reseeds the shared random generator.
    static SaveData MakeSampleRecord();
    /// What "save" does: makes the record, logs its JSON at error level and stores it. Returns the JSON.
    std::string Save();
    /// What "load" does: reads the stored JSON back into a record (nullopt when there is none).
    std::optional<SaveData> Load();

    /// Where the sample draws on a screen of `width` x `height` pixels.
    struct Layout
    {
        Platform::RectF save, load, result;
        int buttonFontSize = 0;
        int resultFontSize = 0;
    };
    static Layout LayoutFor(int width, int height);
    /// The "save" button: Save(), and the stored text shown.
    void PressSave();
    /// The "load" button: Load(), and what it read shown (or that nothing is stored yet).
    void PressLoad();
    /// What the last press did, as shown under the buttons; empty before any.
    const std::string& Result() const { return m_result; }

    /// Draws the two buttons and the result, and acts on a press.
    void OnGUI() override;

private:
    std::string m_result;
};

} // namespace Pellora
