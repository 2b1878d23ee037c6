#pragma once
#include "game/sound/CutRun.h"
#include "game/sound/SoundThrottle.h"
#include "platform/core/data/ComponentRegistry.h"
#include "platform/math/Vec3.h"

#include <cstdint>

namespace Pellora
{

class GameManager;
class UICountDownText;
class UIResultSequence;

/// The round's sounds, heard from the outside: it watches the game flow
/// controller and the countdown every frame and asks the mixer for the hum
/// (pitch following the player's mower's speed), a snip for each of the
/// player's cuts (at most one per 0.05 s, climbing in pitch over a quick run),
/// a chime for each gem, a beep per countdown second, a whistle as the round
/// ends, and a jingle or a softer phrase as the result shows. It changes
/// nothing in the game. Opens the sound device in windowed runs.
class GameSounds : public Platform::Component
{
public:
    /// Shortest gap between two cut sounds, seconds of real time.
    static constexpr float CUT_INTERVAL = 0.05f;
    /// Seconds over which the measured speed is smoothed (the mower moves in physics steps).
    static constexpr float SPEED_SMOOTHING = 0.12f;

    /// Creation step: hands the stored settings to the mixer.
    void Awake() override;
    /// First frame: opens the device in windowed runs; takes the game flow controller and the scores.
    void Start() override;
    /// Every frame: hum, cuts, gems, countdown, end.
    void Update() override;
    /// Silences the hum when the scene goes (the next scene's sounds take over).
    void OnDestroy() override;
    /// In the background the device pauses.
    void OnApplicationFocus(bool hasFocus) override;
    /// The device closes with the app.
    void OnApplicationQuit() override;

    /// The smoothed speed share last handed to the hum (0..1).
    float HumSpeed() const { return m_speed; }

    static void Describe(Platform::TypeBuilder<GameSounds>& t);

private:
    void FollowMower(GameManager& game);
    void FollowScores(GameManager& game);
    void FollowCountdown(GameManager& game);
    void FollowEnd(GameManager& game);

    Platform::Handle<UICountDownText> m_countDown;
    Platform::Handle<UIResultSequence> m_result;
    float m_cutGain = 0.7f;
    float m_gemGain = 0.9f;

    Platform::Handle<GameManager> m_gameManager;
    SoundThrottle m_cutThrottle{CUT_INTERVAL};
    CutRun m_cutRun;
    int32_t m_lastGrassScore = 0;
    int32_t m_lastOtherScore = 0;
    int32_t m_lastCount = INT32_MIN;
    bool m_wasPlaying = false;
    bool m_finishPlayed = false;
    bool m_resultPlayed = false;
    bool m_hasLastPosition = false;
    Platform::Vec3 m_lastPosition;
    float m_speed = 0.0f;
};

} // namespace Pellora
