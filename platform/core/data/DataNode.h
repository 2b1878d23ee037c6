#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform
{

/// A read-only view of one value of a scene, template or data file (JSON),
/// so that code outside platform/ never sees the JSON library. A default node is null.
class DataNode
{
public:
    DataNode() = default;

    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsInteger() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    bool AsBool() const;
    double AsNumber() const;
    int64_t AsInt() const;
    std::string AsString() const;

    /// Elements of an array (0 for anything else).
    size_t Size() const;
    DataNode operator[](size_t index) const;
    /// A member of an object; null when absent.
    DataNode Member(std::string_view key) const;
    bool Has(std::string_view key) const;
    /// The keys of an object, in sorted order (a repeated key appears once, with its later value).
    std::vector<std::string> Keys() const;
    /// The value as compact JSON text for messages, cut short after about 60
    /// characters and four levels of nesting (a bad value may be huge or deep).
    std::string Excerpt() const;
    /// A short name of the value's kind ("number", "string", ...), for messages.
    std::string_view KindName() const;

    /// Wraps a parsed JSON value owned elsewhere (platform internals only).
    static DataNode FromRaw(const void* json) { return DataNode(json); }
    const void* Raw() const { return m_json; }

private:
    explicit DataNode(const void* json) : m_json(json) {}
    const void* m_json = nullptr;
};

} // namespace Platform
