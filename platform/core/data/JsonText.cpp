#include "platform/core/data/JsonText.h"

#include <vector>

namespace Platform
{

namespace
{
using Json = nlohmann::json;

/// Builds the tree the way the library's own parser does, without recursion, and
/// stops at the nesting limit. The parse-error callback is the only place where
/// the library tells the position of every kind of error (a number out of range too).
class DomBuilder final : public nlohmann::json_sax<Json>
{
public:
    explicit DomBuilder(Json& root) : m_root(root) {}

    bool null() override { return Put(nullptr); }
    bool boolean(bool v) override { return Put(v); }
    bool number_integer(number_integer_t v) override { return Put(v); }
    bool number_unsigned(number_unsigned_t v) override { return Put(v); }
    bool number_float(number_float_t v, const string_t&) override { return Put(v); }
    bool string(string_t& v) override { return Put(std::move(v)); }
    bool binary(binary_t& v) override { return Put(Json::binary(std::move(v))); }
    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool key(string_t& k) override
    {
        m_member = &(*m_open.back())[k]; // a repeated key: the later value wins, as with the library's parser
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& ex) override
    {
        m_failed = true;
        m_errorPosition = position;
        m_lastToken = lastToken;
        m_errorId = ex.id;
        m_errorText = ex.what();
        return false;
    }

    bool TooDeep() const { return m_tooDeep; }
    bool Failed() const { return m_failed; }
    size_t ErrorPosition() const { return m_errorPosition; }
    const std::string& LastToken() const { return m_lastToken; }
    int ErrorId() const { return m_errorId; }
    const std::string& ErrorText() const { return m_errorText; }

private:
    Json* Place(Json&& value)
    {
        if (m_open.empty())
        {
            m_root = std::move(value);
            return &m_root;
        }
        Json& parent = *m_open.back();
        if (parent.is_array())
        {
            parent.push_back(std::move(value));
            return &parent.back(); // stays valid: the array grows again only after this value closes
        }
        *m_member = std::move(value);
        return m_member;
    }
    template <class V> bool Put(V&& value)
    {
        Place(Json(std::forward<V>(value)));
        return true;
    }
    bool Open(Json&& container)
    {
        if (m_open.size() >= static_cast<size_t>(JsonText::MAX_DEPTH))
        {
            m_tooDeep = true;
            return false;
        }
        m_open.push_back(Place(std::move(container)));
        return true;
    }
    bool Close()
    {
        m_open.pop_back();
        return true;
    }

    Json& m_root;
    std::vector<Json*> m_open;
    Json* m_member = nullptr;
    bool m_tooDeep = false;
    bool m_failed = false;
    size_t m_errorPosition = 0;
    std::string m_lastToken;
    int m_errorId = 0;
    std::string m_errorText;
};

/// The byte where the nesting first goes past the limit (strings skipped).
size_t TooDeepOffset(std::string_view text)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (inString)
        {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
        {
            if (++depth > JsonText::MAX_DEPTH)
                return i;
        }
        else if (c == ']' || c == '}')
            --depth;
    }
    return text.size();
}

/// The library's message without its code and its own position: "unexpected ','; expected ...".
std::string WhatIsWrong(const DomBuilder& b)
{
    if (b.ErrorId() == 406)
        return "the number " + b.LastToken() + " is out of range";
    const std::string& text = b.ErrorText();
    if (size_t dash = text.find(" - "); dash != std::string::npos)
        return text.substr(dash + 3);
    if (size_t colon = text.rfind(": "); colon != std::string::npos)
        return text.substr(colon + 2);
    return text;
}
} // namespace

bool JsonText::Parse(std::string_view text, nlohmann::json& out, std::string& error)
{
    out = nullptr;
    DomBuilder builder(out);
    if (Json::sax_parse(text, &builder))
        return true;
    out = nullptr;
    if (builder.TooDeep())
        error = "nested deeper than " + std::to_string(MAX_DEPTH) + " levels of brackets at " +
                Position(text, TooDeepOffset(text));
    else if (builder.Failed())
    {
        // The library counts characters read; a number is reported from its first digit.
        const size_t read = builder.ErrorPosition();
        const size_t offset = builder.ErrorId() == 406 && read >= builder.LastToken().size()
                                  ? read - builder.LastToken().size()
                                  : (read > 0 ? read - 1 : 0);
        error = "not valid JSON at " + Position(text, offset) + ": " + WhatIsWrong(builder);
    }
    else
        error = "not valid JSON";
    return false;
}

std::string JsonText::Position(std::string_view text, size_t offset)
{
    offset = std::min(offset, text.size());
    size_t line = 1;
    size_t column = 1;
    for (size_t i = 0; i < offset; ++i)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n')
        {
            ++line;
            column = 1;
        }
        else if ((c & 0xC0) != 0x80) // continuation bytes belong to the character before
            ++column;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

} // namespace Platform
