/*
 * Owns the tree of one parsed text and hands out views into it, keeping the library's type out of
 * the header.
 */
#include "platform/core/data/JsonDocument.h"

#include "platform/core/data/JsonText.h"

namespace Platform
{

struct JsonDocument::Impl
{
    nlohmann::json value;
};

JsonDocument::JsonDocument() = default;
// Defaulted here because deleting the Impl needs its full definition.
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

JsonDocument JsonDocument::Parse(std::string_view text)
{
    JsonDocument doc;
    doc.m_impl = std::make_unique<Impl>();
    if (!JsonText::Parse(text, doc.m_impl->value, doc.m_error))
        doc.m_impl.reset();
    return doc;
}

DataNode JsonDocument::Root() const
{
    // Moving the document keeps this address, since the Impl stays on the heap.
    return m_impl ? DataNode::FromRaw(&m_impl->value) : DataNode();
}

} // namespace Platform
