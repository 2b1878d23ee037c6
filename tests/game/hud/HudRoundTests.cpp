// A player's first round on the real game scene, in English and in Japanese:
// the level on the white cover, the countdown that waits for the field, the
// level beside the progress bar, the rivals' names on the field, the markers
// for rivals out of sight, and a ranking whose texts read on every bar.
#include "app/services/FadeManager.h"
#include "app/services/LocalSaveData.h"
#include "game/field/BreakObjectManager.h"
#include "game/hud/LevelCover.h"
#include "game/hud/UICountDownText.h"
#include "game/hud/UIOffscreenMarker.h"
#include "game/round/GameManager.h"
#include "game/round/RankingManager.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/Screen.h"
#include "platform/render/Font.h"
#include "platform/render/components/Camera.h"
#include "platform/render/components/PoseSmoothing.h"
#include "platform/render/components/TextMesh.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/AppRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <string>

using namespace Platform;
using Pellora::BreakObjectManager;
using Pellora::GameManager;

namespace
{

struct Language
{
    SystemLanguage language;
    const char* cover;
    const char* hudLevel;
    std::array<const char*, 3> rivals;
};

void PrintTo(const Language& l, std::ostream* out)
{
    *out << l.hudLevel;
}

const Language LANGUAGES[] = {
    {SystemLanguage::English, "LEVEL 4", "LV 4", {"Sky", "Sunny", "Plum"}},
    {SystemLanguage::Japanese, "レベル 4", "Lv.4", {"ソラ", "ヒナタ", "スミレ"}},
};

/// The contrast ratio of two sRGB colours (1 to 21).
float Contrast(Rgba a, Rgba b)
{
    auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    auto luminance = [&](Rgba c)
    { return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b); };
    const float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

UI::Text& TextAt(const char* path)
{
    GameObject* o = GameObject::Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->GetComponent<UI::Text>();
}

class FirstRound : public ::testing::TestWithParam<Language>
{
protected:
    void TearDown() override { Application::SetLanguage(SystemLanguage::English); }
};

} // namespace

TEST_P(FirstRound, ShowsTheLevelTheRivalsAndAReadableRanking)
{
    const Language& lang = GetParam();
    Application::SetLanguage(lang.language);
    TestSupport::TempDir dir(TestSupport::ScratchName("pellora-first-round"));
    TestSupport::AppRun run(dir);
    MirvoLib::LocalSaveData::instance()->SetInt("level", 3);
    ASSERT_TRUE(run.LoadGame());
    GameManager* game = GameManager::Instance();
    ASSERT_NE(game, nullptr);
    auto* countdown =
        GameObject::Find("/CountDownCanvas/CountDown")->GetComponent<Pellora::UICountDownText>();
    UI::Text& caption = TextAt("/CoverCanvas/Caption");
    auto* fade = BaseSystem::FadeManager::instance();
    std::array<Pellora::UIOffscreenMarker*, 3> markers{};
    std::array<int, 3> shown{}, hidden{};
    for (int i = 0; i < 3; ++i)
        markers[static_cast<size_t>(i)] =
            GameObject::Find(("/Canvas/RivalMarker" + std::to_string(i + 1)).c_str())
                ->GetComponent<Pellora::UIOffscreenMarker>();

    // Capitals' height as a share of a world text's size, from the game's font.
    Font* font = Font::Default();
    ASSERT_NE(font, nullptr) << "the game font is part of the install";
    const Glyph& capital = font->GetGlyph(U'Y');
    const float capitalShare = static_cast<float>(capital.height - 2 * Font::PADDING) / Font::BASE_SIZE;
    float smallestCapitals = 1e9f;

    int builtCount = -1, shownFrame = -1, startFrame = -1, frame = 0;
    ASSERT_TRUE(run.PlayRound(
        [&]
        {
            ++frame;
            BreakObjectManager* field = BreakObjectManager::Instance();
            ASSERT_NE(field, nullptr);
            if (!field->IsReady())
            {
                // The white cover names the level; the count runs behind it, never to GO.
                EXPECT_TRUE(fade->IsDisp());
                EXPECT_EQ(caption.GetText(), lang.cover);
                EXPECT_GT(caption.Color().a, 0.99f);
                EXPECT_GE(countdown->Count(), 1);
                EXPECT_FALSE(game->IsGamePlay());
                return;
            }
            if (builtCount < 0)
                builtCount = field->Count();
            if (game->IsFieldShown() && shownFrame < 0)
                shownFrame = frame;
            if (game->IsGamePlay() && startFrame < 0)
            {
                startFrame = frame;
                EXPECT_EQ(field->MaxCount(), builtCount) << "the game starts on the whole field";
            }
            if (!game->IsGamePlay())
                return;
            EXPECT_EQ(caption.Color().a, 0.0f) << "the cover and its caption are gone";
            const Camera* camera = Camera::Main();
            ASSERT_NE(camera, nullptr);
            // Every name label on screen has capitals of at least 20 pixels.
            for (int n = 0; n < 4; ++n)
            {
                const Transform& label =
                    GameObject::Find(("/NameLabel" + std::to_string(n)).c_str())->GetTransform();
                const float half = 0.5f * capitalShare *
                                   label.GetGameObject().GetComponent<TextMesh>()->Size() *
                                   label.LocalScale().y;
                const Vec3 top = camera->WorldToScreenPoint(label.Position() + label.Up() * half);
                const Vec3 bottom = camera->WorldToScreenPoint(label.Position() - label.Up() * half);
                if (bottom.z > 0 && bottom.x > 0 && bottom.x < 720 && bottom.y > 0 && top.y < 1280)
                    smallestCapitals =
                        std::min(smallestCapitals, std::hypot(top.x - bottom.x, top.y - bottom.y));
            }
            for (size_t i = 0; i < 3; ++i)
            {
                // Where the rival is drawn: the markers follow the picture.
                const Vec3 rival = PoseSmoothing::DrawnPositionOf(
                    GameObject::Find(("/Npc" + std::to_string(i)).c_str())->GetTransform());
                const Vec3 p = camera->WorldToScreenPoint(rival + Vec3::Up());
                const bool onScreen = p.z > 0 && p.x > 1 && p.x < 719 && p.y > 1 && p.y < 1279 - 110;
                if (!markers[i]->IsShown())
                {
                    ++hidden[i];
                    EXPECT_TRUE(p.z > 0 && p.x >= 0 && p.x <= 720 && p.y >= 0 && p.y <= 1280)
                        << "a hidden marker's rival is in sight";
                    continue;
                }
                ++shown[i];
                EXPECT_FALSE(onScreen) << "a marker only for a rival out of sight";
                // It sits on the edge towards its rival (from the screen's middle).
                const Vec2 at = markers[i]->GetComponent<UI::RectTransform>()->AnchoredPosition();
                const Vec2 towards = p.z > 0 ? Vec2{p.x - 360, p.y - 640} : Vec2{360 - p.x, 640 - p.y};
                EXPECT_GT((at.x - 360) * towards.x + (at.y - 640) * towards.y, 0.0f);
                const bool onEdge = std::fabs(at.x - 100) < 1 || std::fabs(at.x - 620) < 1 ||
                                    std::fabs(at.y - 72) < 1 || std::fabs(at.y - 1130) < 1;
                EXPECT_TRUE(onEdge) << at.x << ", " << at.y;
            }
        }));
    ASSERT_GT(shownFrame, 0);
    EXPECT_GE(smallestCapitals, 20.0f) << "name labels read at 720 x 1280";
    // The count ran from the scene's first frame (its three seconds, and a frame a count);
    // GO waited for the cover to lift, a second.
    EXPECT_GE(startFrame, 3 * 60 + 3) << "three whole counts";
    EXPECT_GE(startFrame - shownFrame, 60) << "GO once the field has been in view a second";
    // Which rival comes into sight depends on how the round goes; across the three, both
    // cases must have been seen for the checks above to have tested anything.
    EXPECT_GT(shown[0] + shown[1] + shown[2], 0) << "a rival was out of sight at times";
    EXPECT_GT(hidden[0] + hidden[1] + hidden[2], 0) << "and a rival in sight at others";
    EXPECT_EQ(TextAt("/Canvas/ExtrasHud/ProgressBar/Level/Text").GetText(), lang.hudLevel);
    EXPECT_EQ(GameObject::Find("/NameLabel0")->GetComponent<TextMesh>()->Text(), "YOU");
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(GameObject::Find(("/NameLabel" + std::to_string(i + 1)).c_str())
                      ->GetComponent<TextMesh>()
                      ->Text(),
                  lang.rivals[i]);

    // The ranking: the same names, and on every bar a text colour that reads (3:1, as
    // for large text; white on the yellow bar would be 1.3:1).
    run.engine.Frame();
    const auto& ranking = Pellora::RankingManager::Instance()->NowGameRanking();
    ASSERT_EQ(ranking.size(), 4u);
    for (size_t k = 0; k < 4; ++k)
    {
        const std::string bar = "/Canvas/Ranking/Bar" + std::to_string(k);
        const Rgba back = GameObject::Find(bar.c_str())->GetComponent<UI::Image>()->Color();
        const int id = ranking[k].id;
        EXPECT_EQ(TextAt((bar + "/Name").c_str()).GetText(),
                  id == 0 ? std::string("YOU") : std::string(lang.rivals[static_cast<size_t>(id - 1)]));
        for (const char* part : {"/Rank", "/Name", "/Score"})
            EXPECT_GE(Contrast(TextAt((bar + part).c_str()).Color(), back), 3.0f) << bar << part;
    }
    // The reload's cover, half-way, names the next level.
    game->GameReload();
    run.engine.Frames(15);
    std::string next = lang.cover;
    next.back() = '5';
    EXPECT_EQ(caption.GetText(), next);
    EXPECT_GT(caption.Color().a, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Languages, FirstRound, ::testing::ValuesIn(LANGUAGES),
                         [](const auto& testInfo) {
                             return testInfo.param.language == SystemLanguage::English ? "English"
                                                                                       : "Japanese";
                         });
