/*
 * Reads parsed JSON values through an untyped pointer that is not owned, so a node is good only
 * while the tree behind it lives. Reads test the kind first and answer a mismatch with a null node
 * or an empty value, not the library's exception. Lookups return nodes into the same tree, so a
 * chain of them through absent data ends in null. Excerpt builds bounded text through
 * AppendExcerpt and Quoted.
 */
#include "platform/core/data/DataNode.h"

#include <nlohmann/json.hpp>

namespace Platform
{

namespace
{
const nlohmann::json* J(const void* p)
{
    return static_cast<const nlohmann::json*>(p);
}

constexpr size_t EXCERPT_CHARS = 60;
constexpr int EXCERPT_DEPTH = 4;

// The extra character lets Excerpt see that the text ran over its limit. The cut may split a UTF-8
// sequence, which a plain dump would throw on; the replace handler prevents that.
std::string Quoted(const std::string& text)
{
    // Cut before quoting: the whole text of a huge string is not wanted.
    return nlohmann::json(text.substr(0, EXCERPT_CHARS + 1))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Recursion stops at EXCERPT_DEPTH, so a deeply nested value costs a few frames.
void AppendExcerpt(const nlohmann::json& j, int depth, std::string& out)
{
    if (j.is_structured())
    {
        const bool isArray = j.is_array();
        // The root is depth 0, so four levels open and the fifth is abbreviated: [[[[[1]]]]]
        // becomes [[[[[...]]]]].
        if (j.empty() || depth >= EXCERPT_DEPTH)
        {
            out += isArray ? (j.empty() ? "[]" : "[...]") : (j.empty() ? "{}" : "{...}");
            return;
        }
        out += isArray ? '[' : '{';
        bool first = true;
        // Stops once the text is over the limit, so a huge array is not walked to its end.
        for (auto it = j.begin(); it != j.end() && out.size() <= EXCERPT_CHARS; ++it)
        {
            out += first ? "" : ", ";
            first = false;
            if (!isArray)
                out += Quoted(it.key()) + ": ";
            AppendExcerpt(*it, depth + 1, out);
        }
        out += isArray ? ']' : '}';
    }
    else if (j.is_string())
        out += Quoted(j.get_ref<const std::string&>());
    else
        out += j.dump();
}
} // namespace

bool DataNode::IsNull() const
{
    return !m_json || J(m_json)->is_null();
}
bool DataNode::IsBool() const
{
    return m_json && J(m_json)->is_boolean();
}
bool DataNode::IsNumber() const
{
    return m_json && J(m_json)->is_number();
}
bool DataNode::IsInteger() const
{
    // True for unsigned values too, but false for 3.0, which the library holds as a float.
    return m_json && J(m_json)->is_number_integer();
}
bool DataNode::IsString() const
{
    return m_json && J(m_json)->is_string();
}
bool DataNode::IsArray() const
{
    return m_json && J(m_json)->is_array();
}
bool DataNode::IsObject() const
{
    return m_json && J(m_json)->is_object();
}

bool DataNode::AsBool() const
{
    return IsBool() && J(m_json)->get<bool>();
}
double DataNode::AsNumber() const
{
    return IsNumber() ? J(m_json)->get<double>() : 0.0;
}
int64_t DataNode::AsInt() const
{
    if (!IsNumber())
        return 0;
    // Integers skip the double, which would round those beyond 2^53; fractions drop toward zero,
    // so -2.9 gives -2.
    return J(m_json)->is_number_integer() ? J(m_json)->get<int64_t>()
                                          : static_cast<int64_t>(J(m_json)->get<double>());
}
std::string DataNode::AsString() const
{
    return IsString() ? J(m_json)->get<std::string>() : std::string();
}

size_t DataNode::Size() const
{
    return IsArray() ? J(m_json)->size() : 0;
}

DataNode DataNode::operator[](size_t index) const
{
    if (!IsArray() || index >= J(m_json)->size())
        return {};
    return DataNode(&(*J(m_json))[index]);
}

DataNode DataNode::Member(std::string_view key) const
{
    if (!IsObject())
        return {};
    auto it = J(m_json)->find(std::string(key));
    if (it == J(m_json)->end())
        return {};
    return DataNode(&*it);
}

bool DataNode::Has(std::string_view key) const
{
    // True also for a member whose value is null, which Member alone cannot tell from an absent
    // one.
    return IsObject() && J(m_json)->contains(std::string(key));
}

std::vector<std::string> DataNode::Keys() const
{
    std::vector<std::string> keys;
    if (IsObject())
        for (auto it = J(m_json)->begin(); it != J(m_json)->end(); ++it)
            keys.push_back(it.key());
    return keys;
}

std::string DataNode::Excerpt() const
{
    if (!m_json)
        return "null";
    std::string out;
    AppendExcerpt(*J(m_json), 0, out);
    if (out.size() > EXCERPT_CHARS)
    {
        size_t cut = EXCERPT_CHARS;
        // With a two-byte character at 59 and 60, the cut moves back to 59 and drops it whole.
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
            --cut; // not inside a UTF-8 sequence
        out.resize(cut);
        out += "...";
    }
    return out;
}

std::string_view DataNode::KindName() const
{
    if (IsNull())
        return "null";
    if (IsBool())
        return "a boolean";
    if (IsNumber())
        return "a number";
    if (IsString())
        return "a string";
    if (IsArray())
        return "an array";
    return "an object";
}

} // namespace Platform
