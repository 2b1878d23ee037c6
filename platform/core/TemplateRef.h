#pragma once
#include <memory>
#include <string>

namespace Platform
{

class GameObject;
class Transform;
class TemplateAsset;

/// A template object (a prefab): scene data under assets/ that instantiates
/// into fresh, independent copies.
using TemplateRef = std::shared_ptr<const TemplateAsset>;

/// Builds a copy of the template; its components wake inside this call.
/// Returns nullptr (and logs why) for an empty reference or broken data.
GameObject* Instantiate(const TemplateRef& templateRef, Transform* parent = nullptr);
/// The same, placed at a world position and rotation.
GameObject* Instantiate(const TemplateRef& templateRef, const struct Vec3& position,
                        const struct Quat& rotation, Transform* parent = nullptr);
/// The template's asset path ("Templates/GrassTile"), or "" for an empty reference.
std::string TemplatePath(const TemplateRef& templateRef);

} // namespace Platform
