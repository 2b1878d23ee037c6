/*
 * Parses JSON text into a value kept behind a pointer. After a failed parse there is no value,
 * only an error text, and Root gives an empty node.
 */
#include "platform/core/JsonDocument.h"

#include <nlohmann/json.hpp>

namespace Platform
{

struct JsonDocument::Impl
{
    nlohmann::json value;
};

JsonDocument::JsonDocument() = default;
// Defaulted here, where Impl is complete, because destroying the owned value needs its full type.
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

JsonDocument JsonDocument::Parse(std::string_view text)
{
    JsonDocument doc;
    try
    {
        doc.m_impl = std::make_unique<Impl>(Impl{nlohmann::json::parse(text)});
    }
    catch (const nlohmann::json::exception&
               e) // a number too large for a double is out_of_range, not parse_error
    {
        doc.m_error = e.what();
    }
    return doc;
}

DataNode JsonDocument::Root() const
{
    return m_impl ? DataNode::FromRaw(&m_impl->value) : DataNode();
}

} // namespace Platform
