#include "game/field/FieldLink.h"

#include "game/field/BreakObjectManager.h"

namespace Pellora
{

void FieldLink::AttachGrass(BreakObjectManager& field, Platform::Handle<GrassObj> tile, Platform::Vec3 at)
{
    m_field = &field;
    m_lookedUp = true;
    m_slot = field.Grid().Add(tile, at);
}

void FieldLink::AttachFlower(BreakObjectManager& field, Platform::Vec3 at, float reach)
{
    m_field = &field;
    m_lookedUp = true;
    m_slot = field.Grid().AddFlower(at, reach);
}

bool FieldLink::MarkRemoved()
{
    if (m_removed)
        return false;
    m_removed = true;
    if (BreakObjectManager* field = m_field.Get())
        field->Grid().Remove(m_slot);
    return true;
}

BreakObjectManager* FieldLink::Field()
{
    // Looked up once, so that a field without a builder logs only once per tile.
    if (!m_lookedUp)
    {
        m_lookedUp = true;
        m_field = BreakObjectManager::Instance();
    }
    return m_field.Get();
}

void FieldLink::NoteHandPlacedFlower()
{
    if (m_slot.IsValid())
        return;
    if (BreakObjectManager* field = Field())
        field->Grid().NoteUncountedFlower();
}

void FieldLink::SetGrassStanding(bool standing)
{
    if (BreakObjectManager* field = Field())
    {
        field->SetCount(field->Count() + (standing ? 1 : -1));
        field->Grid().SetStanding(m_slot, standing);
    }
}

void FieldLink::SetFlowerStanding(bool standing)
{
    // No lookup: a builder that did not place the flower does not count it.
    if (BreakObjectManager* field = m_field.Get())
        field->Grid().SetFlowerStanding(m_slot, standing);
}

void FieldLink::GrassDestroyed()
{
    // Only the builder the tile already knows: a lookup here would search the
    // whole scene for every tile while the scene is being unloaded.
    if (BreakObjectManager* field = m_field.Get())
    {
        field->SetCount(field->Count() - 1);
        field->Grid().Remove(m_slot);
        if (m_removed)
            field->RemovalDone();
    }
}

} // namespace Pellora
