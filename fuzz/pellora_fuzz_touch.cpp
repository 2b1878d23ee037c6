// Random touch sequences, frame by frame, through the input manager on a phone
// (up to six fingers a frame, ids beyond the four it tracks, any phase order,
// points off the screen), and finger 0's samples into a record of our own.
// Must hold: no crash; every record's newest ring slot is its current sample
// and the ring moves one slot per update; began and ended samples follow the
// touch; answers stay in range (sectors 0..n, n being the documented edge just
// below +x; finite angles; a flick only with a start sample; pinch ratios
// finite and never negative).
#include "app/SystemManager.h"
#include "app/input/InputManager.h"
#include "app/input/TouchInfoRecord.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/engine/Engine.h"
#include "platform/core/runtime/Application.h"
#include "platform/core/runtime/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace Platform;
using BaseSystem::InputManager;
using BaseSystem::TouchInfo;
using BaseSystem::TouchInfoRecord;

namespace
{
// Hands out the fuzz input one value at a time and reads as 0 once it is used up. Decoding
// therefore needs no length checks, and a short input still gives a complete last frame.
class Bytes
{
public:
    Bytes(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool Empty() const { return m_at >= m_size; }
    uint8_t Next() { return m_at < m_size ? m_data[m_at++] : 0; }
    // Covers 0 to 65535, the range that the touch positions are scaled by. A half that lies past
    // the end of the input counts as 0.
    uint16_t Next16() { return static_cast<uint16_t>(Next() | (Next() << 8)); }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

struct ScreenSize
{
    int width, height;
};
// Portrait, landscape and a one-pixel screen as the degenerate case. The first input byte picks an
// entry modulo the array's length, so adding or reordering entries changes what stored inputs
// replay.
constexpr ScreenSize SCREENS[] = {{1080, 1920}, {720, 1280}, {1920, 1080}, {1, 1}};

// Compares exactly, without a tolerance, because samples are expected to be copied between slots
// and not recomputed. Empty ring slots go through this too, so two illegal samples must also
// compare equal.
bool Same(const TouchInfo& a, const TouchInfo& b)
{
    return a.id() == b.id() && a.state() == b.state() && a.time() == b.time() &&
           a.position() == b.position() && a.appPosition() == b.appPosition() &&
           a.nativePosition() == b.nativePosition();
}

// Nine significant digits are enough to restore a float exactly, so a failure at a sector's edge
// can be reproduced from the message alone.
std::string Describe(const TouchInfo& t)
{
    char text[96];
    std::snprintf(text, sizeof text, "(%.9g, %.9g)", static_cast<double>(t.x()), static_cast<double>(t.y()));
    return text;
}

bool Finite(Vec2 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

/// What must hold of any record after any update.
void CheckRecord(const TouchInfoRecord& r)
{
    // The ring runs from the oldest sample at the front to the newest at the back.
    const auto& ring = r.recentInfos();
    FuzzSupport::Check(static_cast<int>(ring.size()) == r.recentCapacity(), "the ring changed its size");
    FuzzSupport::Check(Same(ring.back(), r.currentInfo()), "the newest ring slot is not the current sample");
    // Compares addresses, not values, since several slots may hold equal samples. The 1000 stands
    // for any count past the oldest slot.
    FuzzSupport::Check(&r.FindRecentInfo(0) == &ring.back() && &r.FindRecentInfo(1000) == &ring.front(),
                       "FindRecentInfo does not count back from the newest and stop at the oldest");
    for (int div : {2, 4, 8})
        for (bool half : {false, true})
        {
            int swipe = r.GetSwipeAngleType(div, half);
            // `div` itself is the documented edge of a direction a hair below +x, which
            // rounds to a full turn; callers treat it as no sector they know.
            FuzzSupport::Check(swipe >= -1 && swipe <= div,
                               "swipe sector " + std::to_string(swipe) + " of " + std::to_string(div) + " (" +
                                   Describe(r.beganInfo()) + " to " + Describe(r.currentInfo()) + ")");
            // Holds in both directions: -1 must appear exactly when the start or the current
            // sample is illegal. The flick check below is looser, as it only demands that a sector
            // implies a flick.
            FuzzSupport::Check((swipe == -1) == (r.beganInfo().IsIllegal() || r.currentInfo().IsIllegal()),
                               "a swipe sector without both samples, or none with them");
            int flick =
                r.GetFlickAngleType(div, InputManager::FLICK_FRAME, InputManager::FLICK_DISTANCE_RATE, half);
            FuzzSupport::Check(flick >= -1 && flick <= div,
                               "flick sector " + std::to_string(flick) + " of " + std::to_string(div) + " (" +
                                   Describe(r.FindRecentInfo(InputManager::FLICK_FRAME)) + " to " +
                                   Describe(r.currentInfo()) + ")");
            FuzzSupport::Check(flick == -1 ||
                                   r.IsFlick(InputManager::FLICK_FRAME, InputManager::FLICK_DISTANCE_RATE),
                               "a flick sector without a flick");
        }
    // Limiting a flick to a rectangle may reject it but must never create one, so only that
    // direction is checked.
    const RectF left(0, 0, 300, 4000);
    if (r.IsFlick(left, InputManager::FLICK_FRAME, InputManager::FLICK_DISTANCE_RATE))
        FuzzSupport::Check(r.IsFlick(InputManager::FLICK_FRAME, InputManager::FLICK_DISTANCE_RATE),
                           "a flick inside a rectangle that is no flick");
    // Asked of released and never-touched records as well, so the angles must stay finite without
    // any samples.
    FuzzSupport::Check(std::isfinite(r.GetSwipeRadian()) && std::isfinite(r.GetFlickRadian(5, 0.05f)),
                       "an angle that is not finite");
    const TouchInfo& c = r.currentInfo();
    FuzzSupport::Check(c.IsIllegal() || (Finite(c.position()) && Finite(c.appPosition())),
                       "a sample with a position that is not finite");
}

/// Feeds `record` as the input manager would and checks how the samples moved.
void Feed(TouchInfoRecord& record, const Touch* touch)
{
    // A copy, not a reference, because the update below changes the ring that it is compared with.
    const std::vector<TouchInfo> before = record.recentInfos();
    if (touch)
        record.Update(touch->phase, touch->position);
    else
        record.UpdateReleased();
    const auto& ring = record.recentInfos();
    const bool began = touch && touch->phase == TouchPhase::Began;
    // Leaves out the newest slot, which CheckRecord compares with the current sample. On a normal
    // update slot 0 must now hold what slot 1 held before; on a began touch the older slots must
    // all be illegal, so a flick cannot reach back into the previous touch.
    for (size_t i = 0; i + 1 < ring.size(); ++i)
        FuzzSupport::Check(began ? ring[i].IsIllegal() : Same(ring[i], before[i + 1]),
                           began ? "a touch that began kept the previous touch's samples"
                                 : "the ring did not move by exactly one slot");
    if (began)
        FuzzSupport::Check(Same(record.beganInfo(), record.currentInfo()) && record.endedInfo().IsIllegal(),
                           "a began sample is not the touch's start");
    if (touch && (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled))
        FuzzSupport::Check(Same(record.endedInfo(), record.currentInfo()),
                           "an ended sample is not the touch's end");
    // A release clears the three named samples at once, but the ring still moves by one slot, so
    // older samples leave it gradually.
    if (!touch)
        FuzzSupport::Check(record.currentInfo().IsIllegal() && record.beganInfo().IsIllegal() &&
                               record.endedInfo().IsIllegal(),
                           "a released record still holds a sample");
    // Exact equality works because both sides are the same float subtraction: with a screen height
    // of 1920, a touch at y 500 must be stored at 1420.
    if (touch)
        FuzzSupport::Check(record.currentInfo().position().y ==
                               BaseSystem::SystemManager::ScreenSize().y - touch->position.y,
                           "y is not flipped to the top-left origin");
    CheckRecord(record);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::QuietLog();
    Application::SetHeadless(true);
    Application::SetPlatform(RuntimePlatform::Android); // touches, not the mouse
    Application::SetPersistentDataPath(FuzzSupport::ScratchDir() + "/data");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Bytes in(data, size);
    // A first byte of 6 gives 6 % 4 = 2, the 1920 by 1080 screen.
    const ScreenSize screen = SCREENS[in.Next() % std::size(SCREENS)];
    Screen::SetSize(screen.width, screen.height);
    Screen::SetCurrentResolution(screen.width, screen.height);

    auto engine = std::make_unique<Engine>();
    BaseSystem::SystemManager::Create();
    // One frame runs before the manager is fetched, and the pointer is then used for the whole
    // input, so a null one has to stop the run here.
    engine->RunFrame(1.0f / 60.0f);
    InputManager* manager = InputManager::instance();
    FuzzSupport::Check(manager != nullptr, "no input manager after start-up");
    // Fed directly with finger 0's touches, so each step of a record can be checked without the
    // manager in between.
    TouchInfoRecord own(0, InputManager::RECORD_FRAME_SIZE);

    // The cap bounds the time one input can take. A frame uses one byte for the touch count and
    // six for each touch, so six touches take 37 bytes.
    for (int frame = 0; frame < 400 && !in.Empty(); ++frame)
    {
        std::vector<Touch> touches(in.Next() % 7);
        for (Touch& t : touches)
        {
            // Ids are drawn independently, so one frame may hold the same finger twice, and ids 4
            // and 5 lie beyond the tracked fingers.
            t.fingerId = in.Next() % 6;
            t.phase = static_cast<TouchPhase>(in.Next() % 5);
            // Up to half a screen beyond every edge.
            t.position = {(static_cast<float>(in.Next16()) / 65535.0f * 2.0f - 0.5f) *
                              static_cast<float>(screen.width),
                          (static_cast<float>(in.Next16()) / 65535.0f * 2.0f - 0.5f) *
                              static_cast<float>(screen.height)};
        }
        // Must come before RunFrame, so that the frame about to run sees these touches.
        Input::Scripted().PushTouches(touches);
        engine->RunFrame(1.0f / 60.0f);

        // When finger 0 appears more than once, the first entry counts. The pointer leads into
        // touches, which stays unchanged until the end of this frame.
        const Touch* first = nullptr;
        for (const Touch& t : touches)
            if (t.fingerId == 0)
            {
                first = &t;
                break;
            }
        // A null pointer means that finger 0 is absent from this frame, which Feed treats as a
        // release.
        Feed(own, first);

        FuzzSupport::Check(manager->touchCount() >= 0 && manager->touchCount() <= InputManager::FINGER_COUNT,
                           "more active touches than fingers tracked");
        for (int i = 0; i < manager->touchCount(); ++i)
            FuzzSupport::Check(manager->GetTouchInfo(i) != nullptr,
                               "a missing entry among the active touches");
        // Goes through all tracked fingers and not only the active ones, since released records
        // must keep the same rules.
        for (int finger = 0; finger < InputManager::FINGER_COUNT; ++finger)
            CheckRecord(*manager->GetTouchInfoRecord(finger));
        FuzzSupport::Check(std::isfinite(manager->pinchRatio()) && manager->pinchRatio() >= 0.0f &&
                               std::isfinite(manager->pinchDelta()),
                           "a pinch ratio that is negative or not finite");
        // Both calls look at the same frame, so they must agree on whether there is a flick.
        Vec2 start, end;
        bool flick = manager->IsFlick();
        FuzzSupport::Check(manager->GetFlickPosition(start, end) == flick, "a flick without its positions");
        for (int div : {4, 8})
        {
            // No sector is accepted even during a flick, but a sector without a flick fails.
            int sector = manager->GetFlickAngleType(div, false);
            FuzzSupport::Check(sector >= -1 && sector <= div && (sector == -1 || flick),
                               "a flick sector out of range or without a flick");
        }
    }
    return 0;
}
