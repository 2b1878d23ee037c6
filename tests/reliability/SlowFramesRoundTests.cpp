// A round on a slow device: a phone's browser may run the game at a few
// frames a second while the field is built over a number of frames.
#include "tests/support/HeadlessGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

using ReliabilityTests::HeadlessGame;
using TestSupport::TempDir;

namespace
{
std::optional<nlohmann::json> FirstEvent(const std::string& name, size_t* index)
{
    const auto& lines = Platform::EventLog::Lines();
    for (size_t i = 0; i < lines.size(); ++i)
        if (auto record = nlohmann::json::parse(lines[i], nullptr, false);
            !record.is_discarded() && record.value("event", "") == name)
        {
            *index = i;
            return record;
        }
    return std::nullopt;
}
} // namespace

TEST(SlowFramesRound, TheGameStartsOnlyOnceTheWholeFieldIsBuiltEvenAtTenFramesASecond)
{
    TempDir dir{"pellora-slow-frames"};
    HeadlessGame game(PELLORA_ASSET_DIR, dir.File("data"));
    ASSERT_TRUE(game.LoadScene("Game"));
    size_t readyAt = 0, startedAt = 0;
    std::optional<nlohmann::json> started;
    // 0.1 s frames: the field takes longer to build than the countdown lasts.
    for (int frame = 0; frame < 600 && !started; ++frame)
    {
        game.Engine().RunFrame(0.1f);
        started = FirstEvent("game_started", &startedAt);
    }
    ASSERT_TRUE(started) << "the game never started";
    std::optional<nlohmann::json> ready = FirstEvent("field_ready", &readyAt);
    ASSERT_TRUE(ready) << "the game started before the field was ready";
    EXPECT_LT(readyAt, startedAt);
    EXPECT_EQ((*started)["count"], (*ready)["count"]) << "no tile was cut before the start";
}
