/*
 * Records review activity, hands requests and launches to the platform's backend and delivers
 * answers that come later. A client call records its event first, then asks the backend for an
 * operation. A backend that cannot answer at once registers a poll through PollEveryFrame, and the
 * pump runs it at the start of each frame until it reports done. The event record and the desktop
 * override sit in one process-wide state without locks, shared by all clients.
 */
#include "platform/services/StoreReviewService.h"

#include "platform/core/data/CharConv.h"
#include "platform/core/engine/Engine.h"
#include "platform/core/runtime/Log.h"
#include "platform/services/Settings.h"
#include "platform/services/StoreReviewBackend.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace Platform
{

namespace
{
struct State
{
    std::vector<StoreReviewEvent> events;
    std::optional<DesktopReviewBehaviour> behaviourOverride;
};

State& S()
{
    static State state;
    return state;
}

// A soak run may reload the game scene thousands of times; keep the record bounded.
constexpr size_t MAX_RECORDED = 1024;

// Polls the backends' pending answers at the start of each frame, so a task
// waiting on an operation resumes in the frame in which it became done.
class StoreReviewPump final : public EngineSystem
{
public:
    void Add(std::function<bool()> poll) { m_polls.push_back(std::move(poll)); }
    void BeginFrame() override
    {
        if (m_polls.empty())
            return;
        // A poll may start another operation (and so add a poll): iterate over a copy.
        std::vector<std::function<bool()>> polls;
        // Swapping empties m_polls, so a poll added during the loop is kept and first runs next
        // frame. If A adds C and finishes while B does not, the list A, B becomes C, B.
        polls.swap(m_polls);
        for (auto& poll : polls)
            if (!poll())
                m_polls.push_back(std::move(poll));
    }

private:
    std::vector<std::function<bool()>> m_polls;
};

template <class V> void ReadSetting(const char* name, const char* env, V& value)
{
    std::optional<SettingValue> setting = Settings::Lookup(name, env);
    if (!setting)
        return;
    const std::string& text = setting->value;
    V parsed{};
    auto [end, ec] = CharConv::FromChars(text.data(), text.data() + text.size(), parsed);
    // The whole text must be consumed: "1.5x" stops before the x, so it is rejected and `value`
    // keeps the default it came in with.
    bool ok = ec == std::errc() && end == text.data() + text.size();
    // Only floating-point values have a range check, so negative error codes such as -100 pass.
    if constexpr (std::is_floating_point_v<V>)
        ok = ok && std::isfinite(parsed) && parsed >= 0;
    if (!ok)
    {
        Settings::WarnOnce(
            *setting, std::string("store review: ") + name + " from the " + setting->source + " must be " +
                          (std::is_floating_point_v<V> ? "a number of seconds, 0 or more" : "an integer") +
                          "; '" + text + "' is ignored");
        return;
    }
    value = parsed;
}
} // namespace

void ReviewFlowRequest::Finish(int errorCode, std::shared_ptr<ReviewInfo> info)
{
    // Set before the base Finish completes the operation, so the result is in place once it reads
    // as done. An info passed along with an error, as the desktop backend does, is dropped here.
    m_result = errorCode == ReviewErrorCode::NO_ERROR ? std::move(info) : nullptr;
    ReviewOperation::Finish(errorCode);
}

std::shared_ptr<StoreReviewClient> StoreReviewClient::Create()
{
    StoreReviewService::Record({StoreReviewEvent::Kind::ClientCreated, 0});
    return std::shared_ptr<StoreReviewClient>(new StoreReviewClient(StoreReviewBackend::CreateClient()));
}

StoreReviewClient::StoreReviewClient(std::unique_ptr<StoreReviewBackend::Client> backend)
    : m_backend(std::move(backend))
{
}

// Defaulted here rather than in the header, because destroying the unique_ptr needs the complete
// backend Client type.
StoreReviewClient::~StoreReviewClient() = default;

std::shared_ptr<ReviewFlowRequest> StoreReviewClient::RequestReviewFlow()
{
    StoreReviewService::Record({StoreReviewEvent::Kind::FlowRequested, 0});
    return m_backend->RequestReviewFlow();
}

std::shared_ptr<ReviewOperation> StoreReviewClient::LaunchReviewFlow(const std::shared_ptr<ReviewInfo>& info)
{
    StoreReviewService::Record({StoreReviewEvent::Kind::FlowLaunched, 0});
    if (!info)
    {
        Log::Error(
            "store review: LaunchReviewFlow needs the review info of a request that ended without error");
        // This operation is already done when returned, and its answer is recorded like a
        // backend's. The backend therefore never receives a null info.
        auto failed = std::make_shared<ReviewOperation>();
        failed->Finish(ReviewErrorCode::INVALID_REQUEST);
        StoreReviewService::Record(
            {StoreReviewEvent::Kind::LaunchAnswered, ReviewErrorCode::INVALID_REQUEST});
        return failed;
    }
    return m_backend->LaunchReviewFlow(info);
}

const std::vector<StoreReviewEvent>& StoreReviewService::Events()
{
    return S().events;
}

void StoreReviewService::ClearEvents()
{
    S().events.clear();
}

int StoreReviewService::CountEvents(StoreReviewEvent::Kind kind)
{
    return static_cast<int>(std::count_if(S().events.begin(), S().events.end(),
                                          [kind](const StoreReviewEvent& e) { return e.kind == kind; }));
}

void StoreReviewService::Record(StoreReviewEvent event)
{
    auto& events = S().events;
    // A full record drops its oldest half in one go: 1024 events become 512, then 513 with the new
    // one. This avoids shifting the whole vector on every later call.
    if (events.size() >= MAX_RECORDED)
        events.erase(events.begin(), events.begin() + MAX_RECORDED / 2);
    events.push_back(event);
}

DesktopReviewBehaviour StoreReviewService::DesktopBehaviour()
{
    // The override replaces all four values together; its fields are not merged with the settings.
    if (S().behaviourOverride)
        return *S().behaviourOverride;
    using B = DesktopReviewBehaviour;
    B b;
    ReadSetting(B::REQUEST_DELAY_SETTING, B::REQUEST_DELAY_ENV, b.requestDelay);
    ReadSetting(B::REQUEST_ERROR_SETTING, B::REQUEST_ERROR_ENV, b.requestError);
    ReadSetting(B::LAUNCH_DELAY_SETTING, B::LAUNCH_DELAY_ENV, b.launchDelay);
    ReadSetting(B::LAUNCH_ERROR_SETTING, B::LAUNCH_ERROR_ENV, b.launchError);
    return b;
}

void StoreReviewService::SetDesktopBehaviourOverride(std::optional<DesktopReviewBehaviour> behaviour)
{
    S().behaviourOverride = behaviour;
}

void StoreReviewBackend::PollEveryFrame(std::function<bool()> poll)
{
    if (!Engine::Exists())
    {
        Log::Error("store review: an answer needs a running engine to arrive; this operation never ends");
        return;
    }
    // Add only stores the poll, so even an answer with zero delay waits for a later BeginFrame.
    Engine::Current().GetSystem<StoreReviewPump>().Add(std::move(poll));
}

} // namespace Platform
