#pragma once
#include "app/SingletonComponent.h"
#include "platform/core/data/ComponentRegistry.h"
#include "platform/math/Vec3.h"

#include <cstdint>
#include <vector>

namespace Pellora
{

/// The gem thrower: creates bonus items from templates and throws them onto the
/// field (the gems that cut grass tiles sometimes drop). Per-scene singleton.
class ItemManager : public BaseSystem::SingletonComponent<ItemManager>
{
public:
    enum class ItemType : int32_t
    {
        Gem = 0,
    };

    /// Which template makes which item type.
    struct ItemObj
    {
        Platform::TemplateRef templateObj;
        ItemType type = ItemType::Gem;
        static void Describe(Platform::TypeBuilder<ItemObj>& t);
    };

    /// The throw: an impulse of UP_IMPULSE x up + FORWARD_IMPULSE x the pop direction.
    static constexpr float UP_IMPULSE = 3.0f;
    static constexpr float FORWARD_IMPULSE = 7.0f;

    /// Creates one item of `type` at `parent`'s position with a random
    /// rotation and throws it along `popVec`. Nothing happens for a type without a template.
    void PopItem(ItemType type, Platform::Transform& parent, Platform::Vec3 popVec);

    static void Describe(Platform::TypeBuilder<ItemManager>& t);

private:
    std::vector<ItemObj> m_itemObjs;
};

} // namespace Pellora
