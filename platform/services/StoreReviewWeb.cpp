// Browser review backend: a page has no store to rate the game in, so the
// request for the review flow ends at once with STORE_NOT_FOUND, as a phone
// without the store would answer; the prompt then ends with an error and shows
// nothing. The page's console says so once.
#ifdef __EMSCRIPTEN__
#include "platform/core/runtime/Log.h"
#include "platform/services/StoreReviewBackend.h"

namespace Platform::StoreReviewBackend
{

namespace
{
class BrowserClient final : public Client
{
public:
    std::shared_ptr<ReviewFlowRequest> RequestReviewFlow() override
    {
        static bool said = false;
        if (!said)
        {
            said = true;
            Log::Info("store review: a browser page has no store to rate the game in; the review prompt "
                      "ends at once and shows nothing");
        }
        auto request = std::make_shared<ReviewFlowRequest>();
        request->Finish(ReviewErrorCode::STORE_NOT_FOUND, nullptr);
        StoreReviewService::Record(
            {StoreReviewEvent::Kind::RequestAnswered, ReviewErrorCode::STORE_NOT_FOUND});
        return request;
    }

    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const std::shared_ptr<ReviewInfo>&) override
    {
        // Never reached: no request succeeds. Should a caller launch anyway, it ends like the request.
        auto launch = std::make_shared<ReviewOperation>();
        launch->Finish(ReviewErrorCode::STORE_NOT_FOUND);
        StoreReviewService::Record(
            {StoreReviewEvent::Kind::LaunchAnswered, ReviewErrorCode::STORE_NOT_FOUND});
        return launch;
    }
};
} // namespace

std::unique_ptr<Client> CreateClient()
{
    return std::make_unique<BrowserClient>();
}

} // namespace Platform::StoreReviewBackend
#endif
