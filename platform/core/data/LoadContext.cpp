/*
 * Tracks the place being read, collects error lines that name it, and postpones object references
 * until the objects they name can exist. ComponentScope and ElementScope keep m_base and m_steps
 * describing the current container, and Defer turns a field's address into a route from its
 * component: vector offsets, indices and a final offset. RunDeferred walks that route again
 * through Find, so it must run after loading has filled the roots and objects.
 */
#include "platform/core/data/LoadContext.h"

#include "platform/core/objects/Component.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"

namespace Platform
{

namespace
{
size_t BytesBetween(const void* from, const void* to)
{
    return static_cast<size_t>(static_cast<const char*>(to) - static_cast<const char*>(from));
}
} // namespace

std::string LoadContext::Where() const
{
    std::string line = m_file;
    if (!objectPath.empty())
        line += ": " + objectPath;
    if (!fieldName.empty())
        line += ": " + fieldName;
    return line;
}

TemplateRef LoadContext::LoadTemplate(std::string_view path, std::string* problem) const
{
    if (m_templates)
        return m_templates(path, problem);
    if (problem)
        *problem = "'" + std::string(path) + "': this file cannot name templates";
    return nullptr;
}

void LoadContext::Error(std::string_view message)
{
    std::string line = Where();
    line += ": ";
    line += message;
    m_errors.push_back(std::move(line));
}

LoadContext::ComponentScope::ComponentScope(LoadContext& ctx, Component& component) : m_ctx(ctx)
{
    // Component scopes do not nest: the destructor resets to no component instead of restoring an
    // outer one.
    m_ctx.m_owner = &component;
    m_ctx.m_base = static_cast<void*>(&component);
    m_ctx.m_steps.clear();
}

LoadContext::ComponentScope::~ComponentScope()
{
    m_ctx.m_owner = nullptr;
    m_ctx.m_base = nullptr;
    m_ctx.m_steps.clear();
}

LoadContext::ElementScope::ElementScope(LoadContext& ctx, void* vector, size_t index,
                                        void* (*element)(void*, size_t))
    : m_ctx(ctx), m_outerBase(ctx.m_base)
{
    // Outside a component there is no route to record; the destructor makes the same test on
    // m_outerBase, so pushes and pops stay paired.
    if (!m_ctx.m_base)
        return;
    // The offset is measured from the outer container, so this must come before m_base moves to
    // the element.
    m_ctx.m_steps.push_back({BytesBetween(m_ctx.m_base, vector), index, element});
    m_ctx.m_base = element(vector, index);
}

LoadContext::ElementScope::~ElementScope()
{
    if (!m_outerBase)
        return;
    m_ctx.m_steps.pop_back();
    m_ctx.m_base = m_outerBase;
}

void LoadContext::Defer(const void* field, std::function<void(LoadContext&, void*)> resolve)
{
    if (!InComponent() || !m_base)
    {
        Error("an object reference can only be resolved in a component's fields");
        return;
    }
    // The object is kept as a handle, because it may be destroyed before the reference is
    // resolved.
    Deferred d{objectPath, fieldName, Handle<GameObject>(currentObject), {}, std::move(resolve)};
    d.slot.owner = Handle<Component>(m_owner);
    d.slot.steps = m_steps;
    d.slot.offset = BytesBetween(m_base, field);
    m_deferred.push_back(std::move(d));
}

void* LoadContext::Find(const Slot& slot) const
{
    Component* owner = slot.owner.Get();
    if (!owner)
        return nullptr;
    char* base = static_cast<char*>(static_cast<void*>(owner));
    // For a vector 40 bytes into the component, index 2 and a field 8 bytes into the element, this
    // asks for element 2 of the vector at owner + 40, and the result is that address + 8.
    for (const Step& step : slot.steps)
    {
        base = static_cast<char*>(step.element(base + step.vectorOffset, step.index));
        if (!base)
            return nullptr;
    }
    return base + slot.offset;
}

void LoadContext::RunDeferred()
{
    // Swapped out first, so a resolve that defers again appends to a fresh list rather than the
    // one being walked; such entries wait for another RunDeferred.
    std::vector<Deferred> pending;
    pending.swap(m_deferred);
    for (Deferred& d : pending)
    {
        void* field = Find(d.slot);
        if (!field)
            continue; // a later entry of the file replaced it
        objectPath = d.objectPath;
        fieldName = d.fieldName;
        currentObject = d.currentObject.Get();
        d.resolve(*this, field);
    }
    objectPath.clear();
    fieldName.clear();
    currentObject = nullptr;
}

GameObject* LoadContext::ResolveObject(std::string_view path) const
{
    Transform* at = nullptr;
    if (!path.empty() && path.front() == '/')
    {
        path.remove_prefix(1);
        size_t slash = path.find('/');
        // "/A/B" splits into the root name A and the remainder B, which the loop below walks; the
        // first root with that name wins.
        std::string_view first = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        for (GameObject* root : roots)
            if (root && root->Name() == first)
            {
                at = &root->GetTransform();
                break;
            }
    }
    else if (currentObject)
        at = &currentObject->GetTransform();
    while (at && !path.empty())
    {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty parts are skipped, so "A//B" equals "A/B", and an empty path yields the current
        // object itself.
        if (part.empty() || part == ".")
            continue;
        if (part == "..")
        {
            // Going above a root gives null, which ends the loop and makes the result nullptr.
            at = at->Parent();
            continue;
        }
        at = at->Find(part);
    }
    return at ? &at->GetGameObject() : nullptr;
}

} // namespace Platform
