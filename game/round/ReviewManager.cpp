/*
 * Runs the store review prompt as a coroutine and reports its outcome through two flags. Start
 * clears the flags before the coroutine begins. Each exit from CoGooglePlayReview sets m_isEnd,
 * and a timeout or an error sets m_hasError as well.
 */
#include "game/round/ReviewManager.h"

#include "platform/core/time/Time.h"
#include "platform/services/StoreReviewService.h"

using namespace Platform;

namespace Pellora
{

void ReviewManager::Start()
{
    m_isEnd = false;
    m_hasError = false;
    StartCoroutine(CoGooglePlayReview());
}

Task ReviewManager::CoGooglePlayReview()
{
    std::shared_ptr<StoreReviewClient> client = StoreReviewClient::Create();
    std::shared_ptr<ReviewFlowRequest> request = client->RequestReviewFlow();
    float startTime = Time::GameTime();
    // Polled once per frame rather than awaited, so that the wait can end at the deadline even if
    // the request never completes.
    while (!request->IsDone() && Time::GameTime() < startTime + WAIT_TIME)
        co_await WaitForNextFrame{};
    if (request->IsDone())
        co_await WaitForOperation{request};

    // A late answer is never launched: the moment to ask has passed.
    if (!request->IsDone() || request->ErrorCode() != ReviewErrorCode::NO_ERROR)
    {
        m_isEnd = true;
        m_hasError = true;
        co_return;
    }

    std::shared_ptr<ReviewOperation> launch = client->LaunchReviewFlow(request->GetResult());
    co_await WaitForOperation{launch};
    // Set only after the launch operation has completed, so m_isEnd stays false while that
    // operation is pending.
    m_isEnd = true;
    if (launch->ErrorCode() != ReviewErrorCode::NO_ERROR)
        m_hasError = true;
}

Task ReviewManager::CoDelay()
{
    co_await WaitForSeconds{WAIT_TIME};
    m_isEnd = true;
}

} // namespace Pellora
