/*
 * Checks the save sample: it makes a fixed record, stores it as JSON under one key of the local
 * save store, reads it back and reports each button press as text. The tests call the sample
 * directly and run no frames. Many comparisons rest on the record being the same whenever it is
 * made, so a test can build its expected value with MakeSampleRecord instead of keeping a copy.
 * Each test starts with an empty store in its own temporary folder.
 */
#include "app/services/LocalSaveData.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/Log.h"
#include "scenes/SampleLocalSaveData.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

using namespace Platform;
using Pellora::SampleLocalSaveData;
using Pellora::SaveData;

namespace
{
class SaveSample : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the store is created, so that its file belongs to the temporary folder and no
        // earlier save is found.
        Application::SetPersistentDataPath(m_dir.Path().string());
        store = &MirvoLib::LocalSaveData::Create();
        sample = &GameObject::Create("Sample").AddComponent<SampleLocalSaveData>();
    }
    TestSupport::TempDir m_dir{"pellora-save-sample"}; // outlives the engine and so the store's last write
    TestSupport::TestEngine engine;
    MirvoLib::LocalSaveData* store = nullptr;
    SampleLocalSaveData* sample = nullptr;
};
} // namespace

TEST_F(SaveSample, SavingTwiceStoresTheSameTextAndLogsItAtErrorLevel)
{
    // Capturing starts before the first save, as both saves are counted at the end.
    LogCapture log;
    std::string first = sample->Save();
    EXPECT_EQ(store->GetString(SampleLocalSaveData::TEST_KEY, ""), first);
    (void)Random::Value(); // the game's draws in between do not matter: the seed is set again
    std::string second = sample->Save();
    EXPECT_EQ(second, first);
    EXPECT_EQ(store->GetString(SampleLocalSaveData::TEST_KEY, ""), first);
    EXPECT_EQ(log.Count(LogLevel::Error, first), 2);
}

TEST_F(SaveSample, TheRecordIsCompactJsonInFieldOrderWithDistinctSortedSkinNumbers)
{
    SaveData data = SampleLocalSaveData::MakeSampleRecord();
    const auto& list = data.releaseSkinNoList;
    // The length is checked as a range, 1 to 29, and not as one number.
    ASSERT_GE(list.size(), 1u);
    ASSERT_LE(list.size(), 29u);
    for (size_t i = 0; i < list.size(); ++i)
    {
        EXPECT_GE(list[i], 1);
        EXPECT_LE(list[i], 99);
        // The first entry has no predecessor; with an unsigned index, i - 1 would wrap round at 0.
        if (i > 0)
        {
            // Strictly less covers both rules at once: 7, 5 fails as unsorted and 5, 5 as a
            // duplicate.
            EXPECT_LT(list[i - 1], list[i]) << "sorted and distinct";
        }
    }
    std::string expected = R"({"playData":{"maxStageCount":198,"totalKillEnemyCount":758423,)"
                           R"("totalCoinCount":84759387},"releaseSkinNoList":[)";
    // The comma goes before each number but the first, so 3 and 8 give "3,8" with no spaces.
    for (size_t i = 0; i < list.size(); ++i)
        expected += (i ? "," : "") + std::to_string(list[i]);
    expected += "]}";
    EXPECT_EQ(data.ToJson(), expected);
}

TEST_F(SaveSample, LoadReadsBackWhatSaveStored)
{
    sample->Save();
    std::optional<SaveData> loaded = sample->Load();
    ASSERT_TRUE(loaded.has_value());
    // Made afresh, yet equal to what was saved, because the seed is set again for each record.
    SaveData expected = SampleLocalSaveData::MakeSampleRecord();
    EXPECT_EQ(loaded->playData.totalCoinCount, 84759387);
    EXPECT_EQ(loaded->playData.maxStageCount, 198);
    EXPECT_EQ(loaded->releaseSkinNoList, expected.releaseSkinNoList);
}

TEST_F(SaveSample, LoadWithoutARecordOrWithABrokenOneYieldsNothingAndKeepsTheText)
{
    LogCapture log;
    EXPECT_FALSE(sample->Load().has_value());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "nothing saved yet is not a fault";

    // Two kinds of damage: text that breaks off and is not JSON, and valid JSON that is an array
    // where an object is needed.
    for (const char* broken : {"{\"playData\":", "[1,2]"})
    {
        store->SetString(SampleLocalSaveData::TEST_KEY, broken);
        // Cleared for each text, so that the count of one below belongs to this load alone.
        log.Clear();
        EXPECT_FALSE(sample->Load().has_value());
        EXPECT_EQ(log.Count(LogLevel::Warning, SampleLocalSaveData::TEST_KEY), 1) << broken;
        // A failed load must leave the stored text as it was, neither removed nor overwritten.
        EXPECT_EQ(store->GetString(SampleLocalSaveData::TEST_KEY, ""), broken);
    }
}

// The buttons fit the screen with labels sized for it, and each press shows what it did.
TEST_F(SaveSample, TheButtonsFitTheScreenAndEachPressShowsWhatItDid)
{
    // All three sizes are 9:16, so the loop tests how the layout scales, not how it copes with
    // other shapes.
    for (auto [width, height] : {std::pair{540, 960}, std::pair{1080, 1920}, std::pair{720, 1280}})
    {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const SampleLocalSaveData::Layout layout = SampleLocalSaveData::LayoutFor(width, height);
        for (const RectF& r : {layout.save, layout.load})
        {
            EXPECT_GT(r.x, 0.0f);
            EXPECT_GT(r.y, 0.0f);
            EXPECT_LT(r.XMax(), static_cast<float>(width));
        }
        // From the top down: save, load, result. Touching edges are allowed, overlap is not.
        EXPECT_LE(layout.save.YMax(), layout.load.y) << "apart";
        EXPECT_LE(layout.load.YMax(), layout.result.y);
        EXPECT_LE(layout.result.YMax(), static_cast<float>(height));
        // The least font size is 24 at height 960, 32 at 1280 and 48 at 1920.
        EXPECT_GE(layout.buttonFontSize, height / 40) << "a label readable on this screen";
    }

    EXPECT_EQ(sample->Result(), "");
    // Load is pressed before any save, while the key is still missing.
    sample->PressLoad();
    EXPECT_NE(sample->Result().find("nothing is stored under TestKey yet"), std::string::npos)
        << sample->Result();
    sample->PressSave();
    const std::string json = SampleLocalSaveData::MakeSampleRecord().ToJson();
    EXPECT_EQ(sample->Result(), "save: stored under TestKey\n" + json);
    sample->PressLoad();
    // The whole text is compared, so a press has to replace the previous message and not add to
    // it.
    EXPECT_EQ(sample->Result(), "load: read back from TestKey\n" + json);
}
