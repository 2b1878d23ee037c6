#pragma once
// The comparison: the same scene in a plain Bullet world, as the engine layer
// would do it without its own trigger pass. Tiles are static no-response
// objects, each mower a kinematic body whose compound holds blade and sensor,
// groups and masks set so only mower-tile pairs exist, overlaps read from the
// contact manifolds.
#include "TriggerScene.h"

#include <memory>
#include <vector>

class PlainBulletWorld
{
public:
    explicit PlainBulletWorld(float searchRadius);
    ~PlainBulletWorld();

    /// One step: move the mowers, simulate, and hand every overlapping
    /// (tile, blade or sensor) pair to `report`. Returns the pair count.
    template <class Fn> int Step(int step, Fn&& report);

    struct Impl;

private:
    int StepAndCollect(int step);
    std::unique_ptr<Impl> m;
    std::vector<std::pair<int, int>> m_pairs; ///< (tile, child) of this step
};

template <class Fn> int PlainBulletWorld::Step(int step, Fn&& report)
{
    int count = StepAndCollect(step);
    for (auto [tile, child] : m_pairs)
        report(tile, child);
    return count;
}
