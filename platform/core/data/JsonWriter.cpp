/*
 * Appends JSON to one string as calls arrive, placing commas with a stack that holds one flag per
 * open container. Keys and values first pass through BeforeValue, which decides whether a comma is
 * due; the End calls only write the bracket and pop a flag. Nesting is not checked, so callers
 * must pair Begin with End and follow each Key with one value.
 */
#include "platform/core/data/JsonWriter.h"

#include <cmath>
#include <cstdio>

namespace Platform
{

void JsonWriter::BeforeValue()
{
    // In {"a":1,"b":2} the key a finds the flag true and clears it, the value 1 stops here without
    // a comma, and the key b finds the flag false and writes one.
    if (m_afterKey)
    {
        m_afterKey = false;
        return;
    }
    if (!m_first.empty())
    {
        if (!m_first.back())
            m_text += ',';
        m_first.back() = false;
    }
}

JsonWriter& JsonWriter::BeginObject()
{
    BeforeValue();
    m_text += '{';
    // Pushed after BeforeValue, which must still see the enclosing container's flag.
    m_first.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::EndObject()
{
    m_text += '}';
    if (!m_first.empty())
        m_first.pop_back();
    return *this;
}

JsonWriter& JsonWriter::BeginArray()
{
    BeforeValue();
    m_text += '[';
    m_first.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::EndArray()
{
    m_text += ']';
    if (!m_first.empty())
        m_first.pop_back();
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key)
{
    BeforeValue();
    AppendQuoted(key);
    m_text += ':';
    m_afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view value)
{
    BeforeValue();
    AppendQuoted(value);
    return *this;
}

void JsonWriter::AppendQuoted(std::string_view value)
{
    m_text += '"';
    // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and pass for control
    // characters below; they are copied unchanged.
    for (unsigned char c : value)
    {
        switch (c)
        {
        case '"':
            m_text += "\\\"";
            break;
        case '\\':
            m_text += "\\\\";
            break;
        case '\n':
            m_text += "\\n";
            break;
        case '\r':
            m_text += "\\r";
            break;
        case '\t':
            m_text += "\\t";
            break;
        default:
            if (c < 0x20)
            {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                m_text += buf;
            }
            else
                m_text += static_cast<char>(c);
        }
    }
    m_text += '"';
}

JsonWriter& JsonWriter::Int(int64_t value)
{
    BeforeValue();
    m_text += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::Float(double value)
{
    BeforeValue();
    // JSON has no spelling for NaN or infinity.
    if (!std::isfinite(value))
    {
        m_text += "null";
        return *this;
    }
    char buf[32];
    // Keeps six significant digits: 1234567.0 is written as 1.23457e+06.
    std::snprintf(buf, sizeof buf, "%.6g", value);
    m_text += buf;
    return *this;
}

JsonWriter& JsonWriter::Bool(bool value)
{
    BeforeValue();
    m_text += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Null()
{
    BeforeValue();
    m_text += "null";
    return *this;
}

JsonWriter& JsonWriter::RawValue(std::string_view json)
{
    BeforeValue();
    m_text += json;
    return *this;
}

} // namespace Platform
