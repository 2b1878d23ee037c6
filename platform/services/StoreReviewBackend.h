#pragma once
// Platform-internal: what each review backend provides, and the per-frame poll
// that turns the backends' answers into finished operations.
#include "platform/services/StoreReviewService.h"

#include <functional>
#include <memory>

namespace Platform::StoreReviewBackend
{

/// One backend's connection to the review service.
class Client
{
public:
    virtual ~Client() = default;
    virtual std::shared_ptr<ReviewFlowRequest> RequestReviewFlow() = 0;
    /// `info` is never null here.
    virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const std::shared_ptr<ReviewInfo>& info) = 0;
};

/// Defined by StoreReviewDesktop.cpp, StoreReviewAndroid.cpp or StoreReviewWeb.cpp.
std::unique_ptr<Client> CreateClient();

/// Calls `poll` at the start of every frame of the running engine until it returns true.
/// Without an engine the poll is dropped with an error in the log (its operation never ends).
void PollEveryFrame(std::function<bool()> poll);

} // namespace Platform::StoreReviewBackend
