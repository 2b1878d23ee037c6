// Desktop review backend: no store to ask, so the answers come after the delays
// and with the error codes of DesktopReviewBehaviour (settings), which lets a
// developer walk every path of the review prompt: success, refusal, failure
// and a service too slow to answer.
#if !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/Log.h"
#include "platform/core/time/Time.h"
#include "platform/services/StoreReviewBackend.h"

#include <cstdio>
#include <string>

namespace Platform::StoreReviewBackend
{

namespace
{
class DesktopReviewInfo final : public ReviewInfo
{
};

// Answers once `delay` seconds of real time have passed, as a store would,
// whether or not anybody still holds the operation (`op` is then null).
template <class Op, class AnswerFn>
void AnswerAfter(const std::shared_ptr<Op>& operation, float delay, AnswerFn answer)
{
    double due = static_cast<double>(Time::RealtimeSinceStartup()) + delay;
    std::weak_ptr<Op> weak = operation;
    PollEveryFrame(
        [weak, due, answer]
        {
            if (Time::RealtimeSinceStartup() < due)
                return false;
            answer(weak.lock().get());
            return true;
        });
}

class DesktopClient final : public Client
{
public:
    std::shared_ptr<ReviewFlowRequest> RequestReviewFlow() override
    {
        DesktopReviewBehaviour b = StoreReviewService::DesktopBehaviour();
        auto request = std::make_shared<ReviewFlowRequest>();
        int error = b.requestError;
        AnswerAfter(request, b.requestDelay,
                    [error](ReviewFlowRequest* op)
                    {
                        if (op)
                            op->Finish(error, std::make_shared<DesktopReviewInfo>());
                        StoreReviewService::Record({StoreReviewEvent::Kind::RequestAnswered, error});
                    });
        return request;
    }

    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const std::shared_ptr<ReviewInfo>&) override
    {
        DesktopReviewBehaviour b = StoreReviewService::DesktopBehaviour();
        char delay[32];
        std::snprintf(delay, sizeof delay, "%g", static_cast<double>(b.launchDelay));
        std::string line =
            std::string("store review (desktop): the store's review dialog would open now; it answers in ") +
            delay + " s with error code " + std::to_string(b.launchError);
        // Headless rounds come one after another and nobody could see a dialog: only --verbose shows it.
        if (Application::IsHeadless())
            Log::Debug(line);
        else
            Log::Info(line);
        auto launch = std::make_shared<ReviewOperation>();
        int error = b.launchError;
        AnswerAfter(launch, b.launchDelay,
                    [error](ReviewOperation* op)
                    {
                        if (op)
                            op->Finish(error);
                        StoreReviewService::Record({StoreReviewEvent::Kind::LaunchAnswered, error});
                    });
        return launch;
    }
};
} // namespace

std::unique_ptr<Client> CreateClient()
{
    return std::make_unique<DesktopClient>();
}

} // namespace Platform::StoreReviewBackend
#endif
