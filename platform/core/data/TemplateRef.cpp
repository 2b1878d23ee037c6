/*
 * Builds empty references that remember their place in the data and reports it while no asset is
 * held.
 */
#include "platform/core/data/TemplateRef.h"

namespace Platform
{

TemplateRef TemplateRef::EmptyFrom(std::string origin)
{
    TemplateRef ref;
    ref.m_origin = std::make_shared<const std::string>(std::move(origin));
    return ref;
}

const std::string& TemplateRef::Origin() const
{
    // Static, because a reference to it is returned.
    static const std::string NONE;
    return m_origin && !m_asset ? *m_origin : NONE;
}

} // namespace Platform
