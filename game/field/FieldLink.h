#pragma once
#include "game/field/GrassGrid.h"

#include "platform/core/objects/Handle.h"
#include "platform/math/Vec3.h"

namespace Pellora
{

class BreakObjectManager;
class GrassObj;

/// A tile's bookkeeping with the field builder it belongs to: the builder's
/// count of uncut grass and its grid of standing grass and uncut flowers follow
/// the tile as it is cut, grows back and goes away. Held by each GrassObj.
class FieldLink
{
public:
    /// The builder placed a grass tile at `at`: it reports to `field` and stands in its grid.
    void AttachGrass(BreakObjectManager& field, Platform::Handle<GrassObj> tile, Platform::Vec3 at);
    /// The builder placed a flower at `at` whose collider reaches `reach` from it on the ground plane.
    void AttachFlower(BreakObjectManager& field, Platform::Vec3 at, float reach);
    /// The builder destroys the grass tile under a flower: out of the grid at once; true the first time.
    bool MarkRemoved();

    /// A flower the builder did not place: the field it finds can no longer count its flowers.
    void NoteHandPlacedFlower();
    /// A grass tile was cut (false) or grew back (true): one off or back on the count, and in the grid.
    void SetGrassStanding(bool standing);
    /// A flower placed by the builder was cut or went away (false), or grew back (true).
    void SetFlowerStanding(bool standing);
    /// A grass tile goes away: off the count and out of the grid.
    void GrassDestroyed();

private:
    /// The builder the tile reports to; a tile put into a scene by hand looks it up once.
    BreakObjectManager* Field();

    Platform::Handle<BreakObjectManager> m_field;
    bool m_lookedUp = false;
    bool m_removed = false;
    GrassGrid::Slot m_slot;
};

} // namespace Pellora
