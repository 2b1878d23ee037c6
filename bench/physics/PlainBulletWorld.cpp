/*
 * Builds the tile field and the mowers straight from Bullet objects and turns the contact
 * manifolds of each step into (tile, child) pairs. The constructor fills the world once; after
 * that StepAndCollect moves the mowers, simulates and rewrites m_pairs, which the Step template in
 * the header hands on. Bullet holds plain pointers to shapes and objects, so Impl owns them all
 * for as long as the world uses them.
 */
#include "PlainBulletWorld.h"

#include <btBulletDynamicsCommon.h>

using namespace Platform;

namespace
{
// Bullet keeps a pair only if each side's group is in the other's mask. Tile against tile gives 2
// & 4 = 0, and so does mower against mower.
enum : int
{
    GROUP_TILE = 1 << 1,
    GROUP_MOWER = 1 << 2,
};
btVector3 Bt(Vec3 v)
{
    return {v.x, v.y, v.z};
}
btQuaternion Bt(Quat q)
{
    return {q.x, q.y, q.z, q.w};
}
} // namespace

struct PlainBulletWorld::Impl
{
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape tileShape{btVector3(0.5f, 0.5f, 0.5f)};
    // Bullet boxes take half extents: a blade of 1 x 0.2 x 0.6 becomes 0.5, 0.1, 0.3.
    btBoxShape bladeShape{Bt(TriggerScene::BLADE_SIZE * 0.5f)};
    std::unique_ptr<btSphereShape> sensorShape;
    std::vector<std::unique_ptr<btCollisionObject>> tiles;
    std::vector<std::unique_ptr<btCompoundShape>> compounds;
    std::vector<std::unique_ptr<btRigidBody>> mowers;
};

PlainBulletWorld::PlainBulletWorld(float searchRadius) : m(std::make_unique<Impl>())
{
    m->sensorShape = std::make_unique<btSphereShape>(searchRadius);
    // Static tiles never move: keep them out of the per-step bounding box refresh.
    m->world.setForceUpdateAllAabbs(false);
    int index = 0;
    for (const TriggerScene::Tile& t : TriggerScene::Tiles())
    {
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(&m->tileShape);
        obj->setWorldTransform(btTransform(Bt(t.rotation), Bt(t.position)));
        obj->setCollisionFlags(obj->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        obj->setUserIndex(index++);
        m->world.addCollisionObject(obj.get(), GROUP_TILE, GROUP_MOWER);
        // Only inactive objects are spared the bounding box refresh, hence the sleep. Bullet still
        // tests a sleeping tile against a mower, since one active side is enough and the mowers
        // are never deactivated.
        obj->setActivationState(ISLAND_SLEEPING);
        m->tiles.push_back(std::move(obj));
    }
    for (int i = 0; i < TriggerScene::MOWERS; ++i)
    {
        auto compound = std::make_unique<btCompoundShape>();
        // The order of the children fixes the numbers in the pairs: blade 0, sensor 1.
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), Bt(TriggerScene::BLADE_OFFSET)),
                                &m->bladeShape);
        compound->addChildShape(btTransform::getIdentity(), m->sensorShape.get());
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, compound.get());
        info.m_startWorldTransform =
            btTransform(Bt(TriggerScene::MowerHeading(i, 0)), Bt(TriggerScene::MowerAt(i, 0)));
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT |
                                btCollisionObject::CF_NO_CONTACT_RESPONSE);
        body->setActivationState(DISABLE_DEACTIVATION);
        m->world.addRigidBody(body.get(), GROUP_MOWER, GROUP_TILE);
        m->compounds.push_back(std::move(compound));
        m->mowers.push_back(std::move(body));
    }
}

PlainBulletWorld::~PlainBulletWorld()
{
    // The world is declared before these vectors in Impl and so is destroyed after them; it must
    // let go of the objects first.
    for (auto& b : m->mowers)
        m->world.removeRigidBody(b.get());
    for (auto& t : m->tiles)
        m->world.removeCollisionObject(t.get());
}

int PlainBulletWorld::StepAndCollect(int step)
{
    for (int i = 0; i < TriggerScene::MOWERS; ++i)
        m->mowers[static_cast<size_t>(i)]->setWorldTransform(
            btTransform(Bt(TriggerScene::MowerHeading(i, step)), Bt(TriggerScene::MowerAt(i, step))));
    // With 0 substeps Bullet simulates the given 0.02 s as one step, with no remainder carried
    // over.
    m->world.stepSimulation(TriggerScene::STEP, 0, TriggerScene::STEP);
    m_pairs.clear();
    int manifolds = m->dispatcher.getNumManifolds();
    for (int k = 0; k < manifolds; ++k)
    {
        btPersistentManifold* pm = m->dispatcher.getManifoldByIndexInternal(k);
        const btCollisionObject* a = pm->getBody0();
        const btCollisionObject* b = pm->getBody1();
        bool tileFirst = a->getInternalType() == btCollisionObject::CO_COLLISION_OBJECT;
        const btCollisionObject* tile = tileFirst ? a : b;
        // One manifold per compound child: its first penetrating point names the child.
        for (int p = 0; p < pm->getNumContacts(); ++p)
        {
            const btManifoldPoint& pt = pm->getContactPoint(p);
            // Manifolds also hold points that are close but still apart; only a negative distance
            // is an overlap.
            if (pt.getDistance() >= 0.0f)
                continue;
            // m_index0 belongs to body 0 and m_index1 to body 1, so the child is read from the
            // side that is not the tile.
            int child = tileFirst ? pt.m_index1 : pt.m_index0;
            m_pairs.emplace_back(tile->getUserIndex(), child);
            break;
        }
    }
    return static_cast<int>(m_pairs.size());
}
