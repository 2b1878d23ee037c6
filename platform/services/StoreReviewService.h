#pragma once
// The store's in-app review service: a client, a request that prepares the
// review flow, and the launch of that flow. Both calls answer asynchronously;
// wait on them with WaitForOperation. On Android this is the store's own
// review API (StoreReviewAndroid.cpp); on desktop an implementation of our own whose answer
// delays and error codes are settings (StoreReviewDesktop.cpp); in a browser, which has no
// store, the request ends at once with STORE_NOT_FOUND (StoreReviewWeb.cpp).
#include "platform/core/tasks/Task.h"

#include <memory>
#include <optional>
#include <vector>

namespace Platform
{

/// Error codes the review operations end with. 0 is success; others are the store's.
namespace ReviewErrorCode
{
inline constexpr int NO_ERROR = 0;
inline constexpr int STORE_NOT_FOUND = -1;
inline constexpr int INVALID_REQUEST = -2;
inline constexpr int INTERNAL_ERROR = -100;
} // namespace ReviewErrorCode

/// What a prepared review flow hands back; the launch takes it unchanged.
class ReviewInfo
{
public:
    virtual ~ReviewInfo() = default;
};

/// An asynchronous review operation: done once, then ErrorCode() is final.
class ReviewOperation : public AsyncOperation
{
public:
    /// 0 for success; meaningful once IsDone().
    int ErrorCode() const { return m_errorCode; }
    /// Ends the operation (backends only).
    void Finish(int errorCode)
    {
        m_errorCode = errorCode;
        Complete();
    }

private:
    int m_errorCode = ReviewErrorCode::NO_ERROR;
};

/// The request for a review flow; on success it also carries the review info.
class ReviewFlowRequest : public ReviewOperation
{
public:
    /// The review info once done without error; nullptr otherwise.
    const std::shared_ptr<ReviewInfo>& GetResult() const { return m_result; }
    /// Ends the request (backends only); the info is kept only for error code 0.
    void Finish(int errorCode, std::shared_ptr<ReviewInfo> info);

private:
    std::shared_ptr<ReviewInfo> m_result;
};

namespace StoreReviewBackend
{
class Client;
}

/// A connection to the store's review service. Main thread only; needs a running Engine
/// (the answers arrive at the start of a frame).
class StoreReviewClient
{
public:
    /// Creates a client of the platform's review service.
    static std::shared_ptr<StoreReviewClient> Create();
    ~StoreReviewClient();
    StoreReviewClient(const StoreReviewClient&) = delete;
    StoreReviewClient& operator=(const StoreReviewClient&) = delete;

    /// Asks the store to prepare the review flow; done with an error code, and the info on success.
    std::shared_ptr<ReviewFlowRequest> RequestReviewFlow();
    /// Shows the store's review dialog (if the store decides to); done with an error code once the
    /// flow is over. Without info it ends at once with INVALID_REQUEST.
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const std::shared_ptr<ReviewInfo>& info);

private:
    explicit StoreReviewClient(std::unique_ptr<StoreReviewBackend::Client> backend);
    std::unique_ptr<StoreReviewBackend::Client> m_backend;
};

/// One thing that happened at the review service, recorded for tests and headless runs.
struct StoreReviewEvent
{
    enum class Kind
    {
        ClientCreated,
        FlowRequested,
        RequestAnswered,
        FlowLaunched,
        LaunchAnswered,
    };
    Kind kind = Kind::ClientCreated;
    int errorCode = 0; ///< the answers only
};

/// How the desktop implementation answers: delays in seconds of real time, error codes as the store's.
struct DesktopReviewBehaviour
{
    float requestDelay = 0.5f;
    int requestError = ReviewErrorCode::NO_ERROR;
    float launchDelay = 0.5f;
    int launchError = ReviewErrorCode::NO_ERROR;

    /// Settings (environment variable, then settings file) and their defaults.
    static constexpr const char* REQUEST_DELAY_SETTING = "StoreReviewRequestDelay";
    static constexpr const char* REQUEST_DELAY_ENV = "PELLORA_REVIEW_REQUEST_DELAY";
    static constexpr const char* REQUEST_ERROR_SETTING = "StoreReviewRequestError";
    static constexpr const char* REQUEST_ERROR_ENV = "PELLORA_REVIEW_REQUEST_ERROR";
    static constexpr const char* LAUNCH_DELAY_SETTING = "StoreReviewLaunchDelay";
    static constexpr const char* LAUNCH_DELAY_ENV = "PELLORA_REVIEW_LAUNCH_DELAY";
    static constexpr const char* LAUNCH_ERROR_SETTING = "StoreReviewLaunchError";
    static constexpr const char* LAUNCH_ERROR_ENV = "PELLORA_REVIEW_LAUNCH_ERROR";
};

/// The record of review events and the desktop implementation's behaviour.
class StoreReviewService
{
public:
    /// The events since the last ClearEvents (oldest first; bounded).
    static const std::vector<StoreReviewEvent>& Events();
    static void ClearEvents();
    /// Number of recorded events of `kind`.
    static int CountEvents(StoreReviewEvent::Kind kind);
    static void Record(StoreReviewEvent event);

    /// The desktop behaviour now: the override if set, else the settings (read at every call;
    /// unreadable values are logged and fall back to their defaults).
    static DesktopReviewBehaviour DesktopBehaviour();
    /// Tests: replaces the settings; nullopt reads them again.
    static void SetDesktopBehaviourOverride(std::optional<DesktopReviewBehaviour> behaviour);
};

} // namespace Platform
