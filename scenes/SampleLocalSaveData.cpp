/*
 * Runs a save and load round trip that a developer drives with two buttons. A press on save builds
 * the sample record, turns it into JSON and writes it to the store; a press on load reads that
 * text, parses it and turns it into JSON again for display. Both presses leave their outcome in
 * m_result, which OnGUI draws for as long as it is not empty.
 */
#include "scenes/SampleLocalSaveData.h"

#include "app/services/LocalSaveData.h"
#include "platform/core/runtime/Log.h"
#include "platform/core/runtime/Random.h"
#include "platform/core/runtime/Screen.h"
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

    // The seed must be set before the first Range call, because the count and the numbers all come
    // from the same sequence.
    Random::InitState(SKIN_LIST_SEED);
    int count = Random::Range(1, 30); // the upper end is excluded: 1..29
    for (int i = 0; i < count; ++i)
    {
        // At most 29 of 99 numbers are taken, so a free one always turns up.
        int no;
        // A number already in the list is drawn again, which keeps the entries distinct. The
        // search is linear, which is enough for a list this short.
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
    // The JSON exists before the store is looked up, so the caller gets it back even when nothing
    // could be written.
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
    // The second argument is the label that starts FromJson's warnings, here "save store key
    // TestKey".
    return SaveData::FromJson(store->GetString(TEST_KEY, ""), std::string("save store key ") + TEST_KEY);
}

SampleLocalSaveData::Layout SampleLocalSaveData::LayoutFor(int width, int height)
{
    // Sized for the screen as the boot menu is, and clear of its edges.
    const float scale = static_cast<float>(height) / 1024.0f;
    // On a 720 x 1024 screen the scale is 1 and the margin 16. Save then covers y 16 to 116, load
    // 132 to 232, and the result starts at 248 with height 760, ending 16 above the bottom edge.
    const float margin = 16.0f * scale;
    Layout layout;
    layout.save = RectF(margin, margin, 300.0f * scale, 100.0f * scale);
    layout.load = RectF(margin, layout.save.YMax() + margin, layout.save.width, layout.save.height);
    layout.result = RectF(margin, layout.load.YMax() + margin, static_cast<float>(width) - 2.0f * margin,
                          static_cast<float>(height) - layout.load.YMax() - 2.0f * margin);
    // The cast drops the fraction: a height of 1000 gives 31.25, so font size 31.
    layout.buttonFontSize = static_cast<int>(32.0f * scale);
    layout.resultFontSize = static_cast<int>(24.0f * scale);
    return layout;
}

void SampleLocalSaveData::PressSave()
{
    m_result = std::string("save: stored under ") + TEST_KEY + "\n" + Save();
}

void SampleLocalSaveData::PressLoad()
{
    const MirvoLib::LocalSaveData* store = MirvoLib::LocalSaveData::instance();
    // Load gives nullopt for several reasons, so the key is checked separately to tell a missing
    // entry from an unreadable one. Without a store this is false as well.
    const bool stored = store && store->HasKey(TEST_KEY);
    std::optional<SaveData> loaded = Load();
    if (!stored)
        m_result = std::string("load: nothing is stored under ") + TEST_KEY + " yet (press save first)";
    else if (!loaded)
        m_result =
            std::string("load: the text under ") + TEST_KEY + " is no sample record (the log says why)";
    else
        m_result = std::string("load: read back from ") + TEST_KEY + "\n" + loaded->ToJson();
}

void SampleLocalSaveData::OnGUI()
{
    const Layout layout = LayoutFor(Screen::Width(), Screen::Height());
    GUIStyle button = GUI::Skin().button;
    button.fontSize = layout.buttonFontSize;
    // Both presses are handled before the label is drawn, so a new result shows in the same pass.
    if (GUI::Button(layout.save, "save", button))
        PressSave();
    if (GUI::Button(layout.load, "load", button))
        PressLoad();
    if (!m_result.empty())
    {
        GUIStyle label = GUI::Skin().label;
        label.fontSize = layout.resultFontSize;
        GUI::Label(layout.result, m_result, label);
    }
}

} // namespace Pellora
