#pragma once
#include "platform/core/data/TemplateRef.h"

#include <optional>

namespace Platform
{

class GameObject;
class Transform;
struct Vec3;
struct Quat;

/// Instantiates a template by copying a prototype of it instead of reading its
/// data again: the first instance in a scene builds the prototype from the data
/// (hidden under an inactive object, never woken, gone with the scene), every
/// instance after that copies its objects and components and points the
/// references among them at the copy's own objects. A copy is the same as an
/// instance built from the data, object for object and field for field, and
/// wakes the same way.
///
/// A template is copied only when every component class in it opts in
/// (CopiedFromTemplates), its data has no problem, and no reference leaves
/// it; otherwise it is built from its data each time, as before.
class TemplateCopier
{
public:
    /// A copy of the template under `parent` (placed at the world position and
    /// rotation when given, woken inside this call; nullptr if its waking
    /// destroyed it), or nullopt when the template is not copied.
    static std::optional<GameObject*> Instantiate(const TemplateRef& templateRef, Transform* parent,
                                                  const Vec3* position, const Quat* rotation);
    /// Whether the template is copied (builds its prototype when there is none).
    static bool Copies(const TemplateRef& templateRef);
    /// Off: every template is built from its data (tests and benchmarks compare the two ways).
    static void SetEnabled(bool enabled);
    static bool Enabled();
};

} // namespace Platform
