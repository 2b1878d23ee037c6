#pragma once
#include "platform/core/objects/ObjectId.h"

#include <limits>
#include <vector>

namespace Platform
{

struct Clock;

/// Requests to destroy an object or a component, each due at a game time.
/// Requests name their target by id, so one whose target went first (with its
/// parent, say) finds nothing. The engine carries them out at its clean-up points.
class DestroyQueue
{
public:
    /// One request: the target and when it is due.
    struct Request
    {
        double time;
        ObjectId target;
        bool isComponent;
    };

    /// Requests fall due by `clock`'s game time (the engine's clock outlives the queue).
    explicit DestroyQueue(const Clock& clock);

    /// Asks for `target` to go `delay` seconds of game time from now (0 or less: at the next clean-up).
    void Add(ObjectId target, bool isComponent, float delay);
    /// No request waits, due or not.
    bool Empty() const { return m_requests.empty(); }
    /// Moves the requests due by now into `due`, in the order they were made; false when none is due.
    bool TakeDue(std::vector<Request>& due);
    /// Drops the requests whose target is gone (after a scene's objects went at once).
    void DropGone();
    /// Drops every request (everything was destroyed at once).
    void Clear()
    {
        m_requests.clear();
        m_earliest = std::numeric_limits<double>::infinity();
    }

private:
    const Clock& m_clock;
    std::vector<Request> m_requests;
    double m_earliest = std::numeric_limits<double>::infinity(); ///< never later than the first due request
};

} // namespace Platform
