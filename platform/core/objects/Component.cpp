/*
 * Passes a component's calls on to its scene object or the running engine. Name, tag and transform
 * lookups need an attached object; task and Invoke calls need a live engine. SetEnabled checks for
 * one first.
 */
#include "platform/core/objects/Component.h"

#include "platform/core/data/ComponentRegistry.h"
#include "platform/core/engine/Engine.h"
#include "platform/core/runtime/Log.h"

namespace Platform
{

Component::~Component() = default;

// The owner pointer, list places, task count and lifecycle flags keep their header defaults, so
// the copy counts as unattached and not yet woken.
Component::Component(const Component& other)
    : Object(other), m_type(other.m_type), m_callbacks(other.m_callbacks), m_enabled(other.m_enabled)
{
}

Transform& Component::GetTransform() const
{
    return m_gameObject->GetTransform();
}

const std::string& Component::Name() const
{
    return m_gameObject->Name();
}

bool Component::CompareTag(std::string_view tag) const
{
    return m_gameObject->CompareTag(tag);
}

std::string_view Component::TypeName() const
{
    return m_type ? std::string_view(m_type->name) : std::string_view();
}

void Component::SetEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    // The flag is already set, so an override sees the new value; the engine is told only
    // afterwards.
    OnEnabledChanged();
    if (Engine::Exists())
        Engine::Current().OnComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const
{
    return m_enabled && m_gameObject->ActiveInHierarchy();
}

TaskHandle Component::StartCoroutine(Task task)
{
    return Engine::Current().Tasks().Start(*this, std::move(task));
}

void Component::StopCoroutine(TaskHandle& task)
{
    Engine::Current().Tasks().Stop(task.Id());
    // The caller's handle is cleared whether or not the task was still running.
    task.Reset();
}

void Component::StopAllCoroutines()
{
    Engine::Current().Tasks().StopOwnedBy(*this);
}

void Component::Invoke(std::string_view method, float delay)
{
    Engine::Current().Invokes().Schedule(*this, std::string(method), delay);
}

void Component::CancelInvoke(std::string_view method)
{
    Engine::Current().Invokes().Cancel(*this, method);
}

bool Component::IsInvoking(std::string_view method) const
{
    return Engine::Current().Invokes().IsPending(*this, method);
}

} // namespace Platform
