#pragma once
#include "platform/core/data/DataNode.h"
#include "platform/core/data/TemplateRef.h"
#include "platform/core/objects/Handle.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{

class GameObject;
class Component;

/// Where the loader is while it fills fields, so every message names the file,
/// the object path and the field; the references that wait until every
/// object of the file exists; and how a field that names a template gets it.
class LoadContext
{
public:
    /// Finds the template at `path` ("Templates/Gem"); an empty reference, with `problem` set, when it
    /// cannot.
    using TemplateLoader = std::function<TemplateRef(std::string_view path, std::string* problem)>;

    /// `templates` is what the scene loader passes in: core reads fields, it does
    /// not know where template files live. Without one, a template field is an error.
    explicit LoadContext(std::string file, TemplateLoader templates = {})
        : m_file(std::move(file)), m_templates(std::move(templates))
    {
    }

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
    /// "<file>: <object path>: <field>", the place the next Error would name.
    std::string Where() const;

    /// Makes `component` the container whose fields are read until the scope ends;
    /// deferred references are found again from it.
    class ComponentScope
    {
    public:
        ComponentScope(LoadContext& ctx, Component& component);
        ~ComponentScope();
        ComponentScope(const ComponentScope&) = delete;
        ComponentScope& operator=(const ComponentScope&) = delete;

    private:
        LoadContext& m_ctx;
    };

    /// Marks element `index` of the vector at `vector` as the container being read
    /// until the scope ends; `element` finds the element again (nullptr once out of range).
    class ElementScope
    {
    public:
        ElementScope(LoadContext& ctx, void* vector, size_t index, void* (*element)(void*, size_t));
        ~ElementScope();
        ElementScope(const ElementScope&) = delete;
        ElementScope& operator=(const ElementScope&) = delete;

    private:
        LoadContext& m_ctx;
        void* m_outerBase;
    };

    /// Runs `resolve` with the field at `field` once every object of the file exists,
    /// with this context's object path, field and current object restored. The field
    /// is found again from its component and vector indices at that time, never kept
    /// by address: a later entry may resize the vector that holds it. A field that is
    /// gone by then (its vector shrank, its component was destroyed) is skipped.
    void Defer(const void* field, std::function<void(LoadContext&, void* field)> resolve);
    /// True while a component's fields are read, the only place where Defer can find a field again.
    bool InComponent() const { return m_owner != nullptr; }
    /// Resolves what Defer recorded, in the order recorded, so that a later entry of the file wins.
    void RunDeferred();

    /// The template a field names, through the loader given at construction.
    TemplateRef LoadTemplate(std::string_view path, std::string* problem) const;

    /// Resolves an object path: "/A/B" from the file's roots, "A/B" or "." from
    /// the current object, ".." to go up.
    GameObject* ResolveObject(std::string_view path) const;

private:
    struct Step
    {
        size_t vectorOffset; ///< bytes from the outer container to the vector
        size_t index;
        void* (*element)(void* vector, size_t index);
    };
    struct Slot
    {
        Handle<Component> owner;
        std::vector<Step> steps;
        size_t offset = 0; ///< bytes from the innermost container to the field
    };
    struct Deferred
    {
        std::string objectPath;
        std::string fieldName;
        Handle<GameObject> currentObject;
        Slot slot;
        std::function<void(LoadContext&, void*)> resolve;
    };
    void* Find(const Slot& slot) const;

    std::string m_file;
    TemplateLoader m_templates;
    std::vector<std::string> m_errors;
    std::vector<Deferred> m_deferred;
    Component* m_owner = nullptr;
    void* m_base = nullptr; ///< the container being read: the component or a vector element
    std::vector<Step> m_steps;
};

} // namespace Platform
