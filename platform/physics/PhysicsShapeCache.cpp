/*
 * Lets colliders with equal scaled dimensions share one Bullet shape. A placed shape is reduced to
 * a key, the key finds or creates an entry, and a count of holders decides when the entry goes.
 * Each Acquire needs a Release with an equal key.
 */
#include "platform/physics/PhysicsShapeCache.h"

#include "platform/core/runtime/Assert.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cstring>

namespace Platform
{

PhysicsShapeCache::Key PhysicsShapeCache::Key::Of(const WorldShape& s)
{
    // Fields a kind doesn't use keep their defaults, so they cannot split equal shapes into
    // separate entries.
    Key k;
    k.kind = s.kind;
    switch (s.kind)
    {
    case ShapeKind::Box:
        k.a = s.half.x;
        k.b = s.half.y;
        k.c = s.half.z;
        break;
    case ShapeKind::Sphere:
        k.a = s.half.x;
        break;
    case ShapeKind::Capsule:
        k.a = s.half.x;
        k.b = s.half.y;
        k.direction = s.direction;
        break;
    }
    return k;
}

size_t PhysicsShapeCache::KeyHash::operator()(const Key& k) const
{
    size_t h = static_cast<size_t>(k.kind) * 31u + k.direction;
    for (float f : {k.a, k.b, k.c})
    {
        // memcpy, not std::bit_cast: the browser build's standard library lacks it.
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        h = h * 1000003u ^ bits;
    }
    return h;
}

PhysicsShapeCache::PhysicsShapeCache() = default;
PhysicsShapeCache::~PhysicsShapeCache() = default;

btConvexShape* PhysicsShapeCache::Acquire(const Key& key)
{
    // A new key inserts an entry with no shape and zero refs; the null shape marks first use.
    Entry& e = m_entries[key];
    if (!e.shape)
    {
        switch (key.kind)
        {
        case ShapeKind::Box:
        {
            // Bullet rounds box corners by the margin; keep it small next to the box.
            auto box = std::make_unique<btBoxShape>(btVector3(key.a, key.b, key.c));
            float smallest = std::min({key.a, key.b, key.c});
            // A smallest half size of 0.1 gives a margin of 0.02; from 0.2 upwards it stays at
            // 0.04.
            box->setMargin(std::min(0.04f, 0.2f * smallest));
            e.shape = std::move(box);
            break;
        }
        case ShapeKind::Sphere:
            e.shape = std::make_unique<btSphereShape>(key.a);
            break;
        case ShapeKind::Capsule:
            // Bullet's capsule height is the length of the core segment.
            if (key.direction == 0)
                e.shape = std::make_unique<btCapsuleShapeX>(key.a, 2.0f * key.b);
            else if (key.direction == 2)
                e.shape = std::make_unique<btCapsuleShapeZ>(key.a, 2.0f * key.b);
            else
                e.shape = std::make_unique<btCapsuleShape>(key.a, 2.0f * key.b);
            // Here b is half the core segment: radius 0.5 and b 0.5 give a core of 1 and 2 end to
            // end.
            break;
        }
    }
    ++e.refs;
    return e.shape.get();
}

void PhysicsShapeCache::Release(const Key& key)
{
    auto it = m_entries.find(key);
    PELLORA_ASSERT(it != m_entries.end(), "releasing a shape that was never acquired");
    if (it == m_entries.end())
        return;
    // The last release destroys the shape, so the pointer from Acquire must no longer be in use by
    // then.
    if (--it->second.refs <= 0)
        m_entries.erase(it);
}

} // namespace Platform
