#pragma once
#include "platform/physics/WorldShape.h"

#include <cstddef>
#include <memory>
#include <unordered_map>

class btConvexShape;

namespace Platform
{

/// Bullet shapes shared between colliders of the same kind and size, so that
/// 40,000 equal tiles hold one box shape between them. Reference counted.
class PhysicsShapeCache
{
public:
    struct Key
    {
        ShapeKind kind = ShapeKind::Box;
        uint8_t direction = 1;
        float a = 0, b = 0, c = 0;
        bool operator==(const Key&) const = default;
        /// The key of a placed shape (its scaled dimensions).
        static Key Of(const WorldShape& s);
    };

    PhysicsShapeCache();
    ~PhysicsShapeCache();

    /// The shared shape for `key`, created on first use; pair with Release.
    btConvexShape* Acquire(const Key& key);
    void Release(const Key& key);
    size_t Size() const { return m_entries.size(); }

private:
    struct KeyHash
    {
        size_t operator()(const Key& k) const;
    };
    struct Entry
    {
        std::unique_ptr<btConvexShape> shape;
        int refs = 0;
    };
    std::unordered_map<Key, Entry, KeyHash> m_entries;
};

} // namespace Platform
