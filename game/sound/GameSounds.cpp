#include "game/sound/GameSounds.h"

#include "game/comfort/ComfortSettings.h"
#include "game/hud/UICountDownText.h"
#include "game/mowers/PlayerObj.h"
#include "game/result/UIResultSequence.h"
#include "game/round/GameManager.h"
#include "game/round/RankingManager.h"
#include "game/sound/GameSoundBank.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioService.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/time/Time.h"

#include <algorithm>
#include <cmath>

using namespace Platform;
using Platform::Audio::AudioService;

namespace Pellora
{

void GameSounds::Describe(TypeBuilder<GameSounds>& t)
{
    t.Field("m_countDown", &GameSounds::m_countDown).Label("Countdown whose seconds beep (optional)");
    t.Field("m_result", &GameSounds::m_result)
        .Label("Result sequence whose reveal sounds the result (optional)");
    t.Field("m_cutGain", &GameSounds::m_cutGain);
    t.Field("m_gemGain", &GameSounds::m_gemGain);
}

void GameSounds::Awake()
{
    ComfortSettings::ApplyToAudio();
}

void GameSounds::Start()
{
    // Here rather than at load: a data check loads the scene without running it.
    if (!Application::IsHeadless())
        AudioService::OpenDevice();
    m_gameManager = GameManager::Instance();
    if (GameManager* game = m_gameManager.Get())
    {
        m_lastGrassScore = game->PlayerGrassScore();
        m_lastOtherScore = game->Score(0).other;
    }
}

void GameSounds::Update()
{
    GameManager* game = m_gameManager.Get();
    if (!game)
    {
        AudioService::Mixer().SetDrone(0.0f, false);
        return;
    }
    FollowMower(*game);
    if (!Application::IsFocused())
    {
        // The device is paused in the background: whatever is posted now would
        // all ring at once on return. Keep the baselines current instead.
        m_lastGrassScore = game->PlayerGrassScore();
        m_lastOtherScore = game->Score(0).other;
        return;
    }
    FollowScores(*game);
    FollowCountdown(*game);
    FollowEnd(*game);
}

void GameSounds::FollowMower(GameManager& game)
{
    PlayerObj* player = game.Player();
    const float dt = Time::DeltaTime();
    if (player && dt > 0.0f)
    {
        Vec3 position = player->GetTransform().Position();
        if (m_hasLastPosition)
        {
            Vec3 step = position - m_lastPosition;
            step.y = 0.0f;
            const float topSpeed = std::max(player->Speed(), 1e-3f);
            const float share = std::min(step.Length() / dt / topSpeed, 1.0f);
            // The mower moves once per physics step, not once per frame: smooth
            // the frame-to-frame speed so the hum does not flutter.
            const float follow = 1.0f - std::exp(-dt / SPEED_SMOOTHING);
            m_speed += (share - m_speed) * follow;
        }
        m_lastPosition = position;
        m_hasLastPosition = true;
    }
    // The engine idles down while the round is paused (the settings panel is open).
    AudioService::Mixer().SetDrone(m_speed, game.IsGamePlay() && Time::TimeScale() > 0.0f);
}

void GameSounds::FollowScores(GameManager& game)
{
    Audio::AudioMixer& mixer = AudioService::Mixer();
    const int32_t grass = game.PlayerGrassScore();
    if (grass > m_lastGrassScore && m_cutThrottle.TryPass(Time::UnscaledTime()))
    {
        // A quick run of cuts climbs in pitch; a pause starts it low again.
        mixer.Play(GameSoundBank::Id(GameSound::Cut), m_cutGain, m_cutRun.Next(Time::UnscaledTime()));
    }
    m_lastGrassScore = grass;

    const int32_t other = game.Score(0).other;
    if (other > m_lastOtherScore)
        mixer.Play(GameSoundBank::Id(GameSound::Gem), m_gemGain);
    m_lastOtherScore = other;
}

void GameSounds::FollowCountdown(GameManager& game)
{
    Audio::AudioMixer& mixer = AudioService::Mixer();
    if (UICountDownText* countDown = m_countDown.Get())
    {
        const int32_t count = countDown->Count();
        if (count != m_lastCount)
        {
            if (count >= 1)
                mixer.Play(GameSoundBank::Id(GameSound::CountBeep));
            else if (count == 0)
                mixer.Play(GameSoundBank::Id(GameSound::CountGo));
            m_lastCount = count;
        }
    }
    else if (game.IsGamePlay() && !m_wasPlaying && m_countDown.IsUnset())
    {
        // No countdown in this scene: the start itself is the cue.
        mixer.Play(GameSoundBank::Id(GameSound::CountGo));
    }
    m_wasPlaying = game.IsGamePlay();
}

void GameSounds::FollowEnd(GameManager& game)
{
    if (!game.IsGameEnd())
        return;
    Audio::AudioMixer& mixer = AudioService::Mixer();
    if (!m_finishPlayed)
    {
        m_finishPlayed = true;
        mixer.Play(GameSoundBank::Id(GameSound::Finish));
    }
    // The result's own sound comes with the result, once the finish beat is over
    // (at once where the ranking has no result sequence).
    const UIResultSequence* result = m_result.Get();
    if (m_resultPlayed || (result && !result->IsRevealed()))
        return;
    m_resultPlayed = true;
    const RankingManager* ranking = RankingManager::Instance();
    const bool won = ranking && ranking->IsPlayerWin();
    mixer.Play(GameSoundBank::Id(won ? GameSound::Victory : GameSound::RoundOver));
}

void GameSounds::OnDestroy()
{
    AudioService::Mixer().SetDrone(0.0f, false);
}

void GameSounds::OnApplicationFocus(bool hasFocus)
{
    AudioService::SetPaused(!hasFocus);
}

void GameSounds::OnApplicationQuit()
{
    AudioService::Mixer().SetDrone(0.0f, false);
    AudioService::CloseDevice();
}

} // namespace Pellora
