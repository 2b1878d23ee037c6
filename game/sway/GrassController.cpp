/*
 * Scatters random copies of the grass templates under this object at creation, then on each frame
 * copies the positions of the tagged objects into a fixed array and publishes it, with its count,
 * as shader globals. The count tells the shader how many leading entries are current.
 */
#include "game/sway/GrassController.h"

#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "platform/core/runtime/Log.h"
#include "platform/core/runtime/Random.h"
#include "platform/math/Quat.h"
#include "platform/render/ShaderGlobals.h"

#include <algorithm>

using namespace Platform;

namespace Pellora
{

namespace
{
// Looked up once: the publish step runs every frame.
int PositionCountId()
{
    static const int id = ShaderGlobals::PropertyToId("_PositionArray");
    return id;
}
int PositionsId()
{
    static const int id = ShaderGlobals::PropertyToId("_Positions");
    return id;
}
} // namespace

void GrassController::Describe(TypeBuilder<GrassController>& t)
{
    t.Field("grassTemplates", &GrassController::grassTemplates);
    t.Field("grassNumber", &GrassController::grassNumber);
    t.Field("grassAreaWidth", &GrassController::grassAreaWidth);
    t.Field("grassAreaHeight", &GrassController::grassAreaHeight);
    t.Field("interactionTag", &GrassController::interactionTag);
}

void GrassController::Awake()
{
    ground = &GetTransform();
    // Zero or less simply means no scatter, so this comes before the template check and logs
    // nothing; `ground` is already set by then.
    if (grassNumber < 1)
        return;
    if (grassTemplates.empty())
    {
        Log::Error("Pellora.GrassController on '" + Name() +
                   "': grassNumber is above 0 but grassTemplates is empty; add a grass template");
        return;
    }
    Vec3 centre = GetTransform().Position();
    // grassNumber is read again each time round, as the scatter always has.
    for (int i = 0; i < grassNumber; ++i)
    {
        // The rectangle is centred on this object: a width of 5 gives x offsets from -2.5 to 2.5.
        // The offsets are not turned by the object's own rotation.
        float x = Random::Range(-grassAreaWidth / 2.0f, grassAreaWidth / 2.0f);
        float z = Random::Range(-grassAreaHeight / 2.0f, grassAreaHeight / 2.0f);
        // Relies on the integer Range leaving out its upper bound: with 3 templates the index has
        // to stay within 0 to 2.
        const TemplateRef& variant =
            grassTemplates[static_cast<size_t>(Random::Range(0, static_cast<int>(grassTemplates.size())))];
        Quat rotation = Quat::Euler(0.0f, static_cast<float>(Random::Range(0, 360)), 0.0f);
        GameObject* copy = Instantiate(variant, centre + Vec3(x, 0.0f, z), rotation, ground.Get());
        grass.emplace_back(copy);
    }
}

void GrassController::Update()
{
    std::vector<GameObject*> found = GameObject::FindGameObjectsWithTag(interactionTag);
    // The shader's array has room for MAX_INTERACTIONS; the count never claims more.
    int count = std::min(static_cast<int>(found.size()), MAX_INTERACTIONS);
    for (int i = 0; i < count; ++i)
    {
        // With more than MAX_INTERACTIONS tagged objects, the order of the search result decides
        // which ones are published.
        Vec3 p = found[static_cast<size_t>(i)]->GetTransform().Position();
        grassInteractionPositions[static_cast<size_t>(i)] = Vec4(p.x, p.y + 0.5f, p.z, 0.0f);
    }
    ShaderGlobals::SetGlobalFloat(PositionCountId(), static_cast<float>(count));
    ShaderGlobals::SetGlobalVectorArray(PositionsId(), grassInteractionPositions);
}

} // namespace Pellora
