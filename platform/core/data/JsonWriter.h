#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Platform
{

/// Builds one line of compact JSON (event log, analytics) without exposing a
/// JSON library. Keys are written in the order given.
class JsonWriter
{
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);
    JsonWriter& String(std::string_view value);
    JsonWriter& Int(int64_t value);
    JsonWriter& Float(double value);
    JsonWriter& Bool(bool value);
    JsonWriter& Null();
    /// Splices already-valid JSON text in as one value.
    JsonWriter& RawValue(std::string_view json);

    template <class V> JsonWriter& Field(std::string_view key, const V& value)
    {
        Key(key);
        if constexpr (std::is_same_v<V, bool>)
            return Bool(value);
        else if constexpr (std::is_integral_v<V>)
            return Int(static_cast<int64_t>(value));
        else if constexpr (std::is_floating_point_v<V>)
            return Float(static_cast<double>(value));
        else
            return String(value);
    }

    const std::string& Text() const { return m_text; }

private:
    void BeforeValue();
    void AppendQuoted(std::string_view value);
    std::string m_text;
    std::vector<bool> m_first; ///< per open container: no element written yet
    bool m_afterKey = false;
};

} // namespace Platform
