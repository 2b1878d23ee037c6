#pragma once
#include "platform/core/DataNode.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{

class GameObject;
class Component;

/// Where the loader is while it fills fields, so every message names the file,
/// the object path and the field; and the references that wait until every
/// object of the file exists.
class LoadContext
{
public:
    explicit LoadContext(std::string file) : m_file(std::move(file)) {}

    const std::string& File() const { return m_file; }
    std::string objectPath;
    std::string fieldName;
    /// The object whose component is being filled (relative paths start here).
    GameObject* currentObject = nullptr;
    /// Roots of the file being loaded ("/Name" paths start here).
    std::vector<GameObject*> roots;
    /// Names of the enum values of the current field, if it has any.
    const std::vector<std::string>* enumNames = nullptr;

    /// Records a problem: "<file>: <object path>: <field>: message".
    void Error(std::string_view message);
    const std::vector<std::string>& Errors() const { return m_errors; }
    bool HasErrors() const { return !m_errors.empty(); }

    /// Runs `resolve` once every object of the file exists, with this context's
    /// object path, field and current object restored.
    void Defer(std::function<void(LoadContext&)> resolve);
    void RunDeferred();

    /// Resolves an object path: "/A/B" from the file's roots, "A/B" or "." from
    /// the current object, ".." to go up.
    GameObject* ResolveObject(std::string_view path) const;

private:
    struct Deferred
    {
        std::string objectPath;
        std::string fieldName;
        GameObject* currentObject;
        std::function<void(LoadContext&)> resolve;
    };
    std::string m_file;
    std::vector<std::string> m_errors;
    std::vector<Deferred> m_deferred;
};

} // namespace Platform
