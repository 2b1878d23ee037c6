#pragma once
#include "platform/core/objects/Component.h"

namespace Pellora
{

/// The store review prompt: asks the store's review service, once before its
/// first frame, to show its review dialog. Gives the service WAIT_TIME seconds
/// to prepare the flow and records whether the flow has ended and whether it
/// failed. Where it sits in the scene decides when the player is asked.
class ReviewManager : public Platform::Component
{
public:
    /// Longest wait, in seconds of game time, for the service to prepare the flow; also CoDelay's wait.
    static constexpr float WAIT_TIME = 2.0f;

    /// Clears both flags and starts CoGooglePlayReview.
    void Start() override;
    /// The review flow: request, at most WAIT_TIME for the answer, then the launch.
    Platform::Task CoGooglePlayReview();
    /// Waits WAIT_TIME seconds of game time, then marks the flow ended.
    Platform::Task CoDelay();

    /// The flow has ended: shown, refused, failed or timed out.
    bool IsEnd() const { return m_isEnd; }
    /// The flow failed or timed out.
    bool HasError() const { return m_hasError; }

private:
    bool m_isEnd = false;
    bool m_hasError = false;
};

} // namespace Pellora
