#pragma once
#include "platform/core/data/DataNode.h"

#include <memory>
#include <string>
#include <string_view>

namespace Platform
{

/// A JSON text parsed into memory that this object owns; Root() views it as a
/// DataNode, valid while the document lives. For records kept as JSON text
/// (the save store's values, settings), so game code never sees the JSON library.
class JsonDocument
{
public:
    /// Parses `text`. On bad JSON the document is invalid, Root() is null and Error() says where.
    static JsonDocument Parse(std::string_view text);
    JsonDocument();
    ~JsonDocument();
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;

    bool IsValid() const { return m_error.empty(); }
    /// Empty when the text parsed; otherwise "not valid JSON at line L, column C: what is wrong".
    const std::string& Error() const { return m_error; }
    /// The top-level value (null for an invalid document).
    DataNode Root() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::string m_error;
};

} // namespace Platform
