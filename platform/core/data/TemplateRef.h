#pragma once
#include <cstddef>
#include <memory>
#include <string>

namespace Platform
{

class GameObject;
class Transform;
class TemplateAsset;

/// A template object (a prefab): scene data under assets/ that instantiates
/// into fresh, independent copies. An empty reference that scene data left
/// empty remembers where (file, object, field), so that Instantiate can say so.
class TemplateRef
{
public:
    TemplateRef() = default;
    TemplateRef(std::nullptr_t) {}
    explicit TemplateRef(std::shared_ptr<const TemplateAsset> asset) : m_asset(std::move(asset)) {}
    /// An empty reference read from the data at `origin` ("<file>: <object>: <field>").
    static TemplateRef EmptyFrom(std::string origin);

    explicit operator bool() const { return m_asset != nullptr; }
    const TemplateAsset& operator*() const { return *m_asset; }
    const TemplateAsset* operator->() const { return m_asset.get(); }
    const TemplateAsset* Get() const { return m_asset.get(); }
    /// The shared asset, for holders that must notice when it is gone (a weak pointer to it).
    const std::shared_ptr<const TemplateAsset>& Asset() const { return m_asset; }
    bool operator==(const TemplateRef& other) const { return m_asset == other.m_asset; }
    /// Where the data left this reference empty; "" when it holds a template or was never read from data.
    const std::string& Origin() const;

private:
    std::shared_ptr<const TemplateAsset> m_asset;
    std::shared_ptr<const std::string> m_origin;
};

/// Builds a copy of the template; its components wake inside this call.
/// Returns nullptr for an empty reference (said once per scene and place) or broken data.
GameObject* Instantiate(const TemplateRef& templateRef, Transform* parent = nullptr);
/// The same, placed at a world position and rotation.
GameObject* Instantiate(const TemplateRef& templateRef, const struct Vec3& position,
                        const struct Quat& rotation, Transform* parent = nullptr);
/// The template's asset path ("Templates/GrassTile"), or "" for an empty reference.
std::string TemplatePath(const TemplateRef& templateRef);

} // namespace Platform
