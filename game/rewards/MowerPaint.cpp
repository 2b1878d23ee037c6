/*
 * Puts the chosen mower colour on a set of renderers and on the player's entry in the ranking,
 * once at Start and again whenever the change counter in MowerColours differs from the one last
 * painted.
 */
#include "game/rewards/MowerPaint.h"

#include "game/rewards/MowerColours.h"
#include "game/round/RankingManager.h"
#include "platform/render/components/MeshRenderer.h"

using namespace Platform;

namespace Pellora
{

void MowerPaint::Describe(TypeBuilder<MowerPaint>& t)
{
    t.Field("m_renderers", &MowerPaint::m_renderers);
}

void MowerPaint::Start()
{
    Paint();
}

void MowerPaint::Update()
{
    if (m_painted != MowerColours::Changes())
        Paint();
}

void MowerPaint::Paint()
{
    m_painted = MowerColours::Changes();
    const Rgba colour = MowerColours::Colour(MowerColours::Chosen());
    // Only red, green and blue are replaced; each renderer keeps its own alpha.
    for (const auto& handle : m_renderers)
        if (MeshRenderer* r = handle.Get())
            r->SetColor({colour.r, colour.g, colour.b, r->Color().a});
    // The bars colour the mowers by number; the player's is its mower's.
    if (RankingManager* ranking = RankingManager::Instance())
        ranking->SetCharaColor(0, colour);
}

} // namespace Pellora
