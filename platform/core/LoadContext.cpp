/*
 * Builds the loader's messages, queues work that must wait for other objects, and follows object
 * paths through the transform tree. The context's public fields are shared state: the loader sets
 * them as it goes, Error and ResolveObject read them, and RunDeferred overwrites and finally
 * clears them.
 */
#include "platform/core/LoadContext.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Platform
{

void LoadContext::Error(std::string_view message)
{
    // Empty parts are left out together with their colon, so without a path or a field the line is
    // just "file: message".
    std::string line = m_file;
    if (!objectPath.empty())
        line += ": " + objectPath;
    if (!fieldName.empty())
        line += ": " + fieldName;
    line += ": ";
    line += message;
    m_errors.push_back(std::move(line));
}

void LoadContext::Defer(std::function<void(LoadContext&)> resolve)
{
    // The position is copied, but currentObject is a plain pointer and must still be alive when
    // RunDeferred runs. enumNames is not saved, so a resolve cannot count on it.
    m_deferred.push_back({objectPath, fieldName, currentObject, std::move(resolve)});
}

void LoadContext::RunDeferred()
{
    std::vector<Deferred> pending;
    // Emptying the queue first lets a resolve call Defer without disturbing this loop; what it
    // adds waits for the next RunDeferred.
    pending.swap(m_deferred);
    for (Deferred& d : pending)
    {
        objectPath = d.objectPath;
        fieldName = d.fieldName;
        currentObject = d.currentObject;
        d.resolve(*this);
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
        std::string_view first = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // With several roots of the same name, the first in the list wins.
        for (GameObject* root : roots)
            if (root && root->Name() == first)
            {
                at = &root->GetTransform();
                break;
            }
    }
    else if (currentObject)
        at = &currentObject->GetTransform();
    // From the current object, "../Blade" steps to the parent and then to its child Blade. A step
    // that finds nothing leaves a null pointer, which ends the loop and gives nullptr.
    while (at && !path.empty())
    {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty() || part == ".")
            continue;
        if (part == "..")
        {
            at = at->Parent();
            continue;
        }
        at = at->Find(part);
    }
    return at ? &at->GetGameObject() : nullptr;
}

} // namespace Platform
