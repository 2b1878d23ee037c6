/*
 * Describe ties each data key to a member and Register enters the class under the type name
 * "Tests.Holder", the name scene data gives in "type", so Register has to run before such a scene
 * loads. The members are public, so a test can read the loaded values directly.
 */
#pragma once
// A component with one field of every kind the scene loader fills.
#include "platform/core/data/ComponentRegistry.h"

#include <string>
#include <vector>

namespace TestSupport
{

class Holder : public Platform::Component
{
public:
    enum class Kind
    {
        Normal,
        Flower
    };
    struct Entry
    {
        int weight = 0;
        Platform::Handle<Platform::GameObject> who;
        // Entry describes its own keys because m_entries holds whole objects, not single values; a
        // new member here needs its own line to be filled from data.
        static void Describe(Platform::TypeBuilder<Entry>& t)
        {
            t.Field("weight", &Entry::weight);
            t.Field("who", &Entry::who);
        }
    };

    int m_count = 0;
    float m_speed = 0;
    std::string m_name;
    bool m_flag = false;
    Platform::Vec3 m_offset;
    Platform::Rgba m_colour;
    Kind m_kind = Kind::Normal;
    std::vector<int> m_values;
    Platform::Handle<Platform::Transform> m_target;
    Platform::Handle<Platform::GameObject> m_self;
    Platform::Handle<Platform::GameObject> m_lid;
    Platform::TemplateRef m_crate;
    std::vector<Entry> m_entries;

    static void Describe(Platform::TypeBuilder<Holder>& t)
    {
        t.Field("m_count", &Holder::m_count).Label("数").DontChange();
        t.Field("m_speed", &Holder::m_speed);
        t.Field("m_name", &Holder::m_name);
        t.Field("m_flag", &Holder::m_flag);
        t.Field("m_offset", &Holder::m_offset);
        t.Field("m_colour", &Holder::m_colour);
        // The names follow the enumerators' order, Normal 0 then Flower 1; keep both lists in step
        // when adding a kind.
        t.Field("m_kind", &Holder::m_kind).EnumNames({"Normal", "Flower"});
        t.Field("m_values", &Holder::m_values);
        t.Field("m_target", &Holder::m_target);
        t.Field("m_self", &Holder::m_self);
        t.Field("m_lid", &Holder::m_lid);
        t.Field("m_crate", &Holder::m_crate);
        t.Field("m_entries", &Holder::m_entries);
    }

    static void Register() { Platform::ComponentRegistry::Instance().Add<Holder>("Tests.Holder"); }
};

} // namespace TestSupport
