#pragma once
#include "platform/core/data/ComponentRegistry.h"

namespace Platform
{
class Animator;
class TextMesh;
} // namespace Platform

namespace Pellora
{

/// A floating "+N" text: Play shows the change with the text's animation and
/// removes the text's object 1.5 s later.
class UIAddScoreText : public Platform::Component
{
public:
    /// Seconds from Play to the removal of the text's object.
    static constexpr float LIFE_TIME = 1.5f;

    /// Shows `score` ("+5", "+0", "-3"), starts the animation, schedules the removal.
    void Play(int score);

    /// The text Play shows for a score change.
    static std::string Format(int score);

    static void Describe(Platform::TypeBuilder<UIAddScoreText>& t);

private:
    Platform::Handle<Platform::TextMesh> m_worldText;
    Platform::Handle<Platform::Animator> m_animator;
};

} // namespace Pellora
