#pragma once
#include <vector>

namespace Platform
{

class Transform;

/// The watched transforms (those an engine system mirrors, like physics) that
/// changed since the system last looked, each once, in the order they changed.
class TransformChangeQueue
{
public:
    /// Queues a watched transform at its first change since the last Take.
    void Queue(Transform& t);
    /// The queued transforms, in order; the queue starts again empty.
    std::vector<Transform*> Take();
    /// Forgets a queued transform whose object is being destroyed.
    void Drop(Transform& t);

private:
    std::vector<Transform*> m_changed; ///< nulls where destroyed ones were dropped
};

} // namespace Platform
