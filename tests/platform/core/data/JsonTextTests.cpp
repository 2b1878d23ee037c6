// Every JSON file of the game is parsed by JsonText: a broken one is one message
// with line, column and what is wrong, and no nesting runs the stack out.
#include "platform/core/data/DataNode.h"
#include "platform/core/data/JsonText.h"

#include <gtest/gtest.h>

#include <string>

using namespace Platform;

namespace
{
std::string Nested(int depth, char open, char close)
{
    return std::string(static_cast<size_t>(depth), open) + std::string(static_cast<size_t>(depth), close);
}

// Each level adds six characters, so the brace that opens level 129 stands at column 128 x 6 + 1 =
// 769, the column expected below.
std::string NestedObjects(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "{\"a\": ";
    return text + "1" + std::string(static_cast<size_t>(depth), '}');
}
} // namespace

TEST(JsonText, ABrokenTextIsOneMessageWithLineColumnAndWhatIsWrong)
{
    struct Case
    {
        const char* what;
        std::string text;
        const char* expected;
    };
    // The column is that of the first offending character: in the first case the number starts at
    // column 7. In the case with two-byte letters the bracket is the 8th character but the 10th
    // byte. The very deep texts would exhaust the stack of a parser that recursed without a limit.
    const Case cases[] = {
        {"a number too large for a double", R"({"a": 1e400})",
         "not valid JSON at line 1, column 7: the number 1e400 is out of range"},
        {"a negative one", "{\"a\":\n  [-1e400]}",
         "not valid JSON at line 2, column 4: the number -1e400 is out of range"},
        {"two commas", "{\"a\":\n [1,2,,3]}", "not valid JSON at line 2, column 7: unexpected ','"},
        {"a cut-off file", R"({"a": 1)", "not valid JSON at line 1, column 8: unexpected end of input"},
        {"an empty file", "", "not valid JSON at line 1, column 1: unexpected end of input"},
        {"a word that is no literal", "{\"b\": true,\n \"a\": nope}", "not valid JSON at line 2, column"},
        {"columns count characters, not bytes", "{\"\xc3\xa4\xc3\xa4\": ]}",
         "not valid JSON at line 1, column 8: unexpected ']'"},
        {"text after the value", R"({"a": 1} {)", "not valid JSON at line 1, column 10: "},
        {"nesting one level too deep", Nested(JsonText::MAX_DEPTH + 1, '[', ']'),
         "nested deeper than 128 levels of brackets at line 1, column 129"},
        {"objects nested far too deep", NestedObjects(50000),
         "nested deeper than 128 levels of brackets at line 1, column 769"},
        {"arrays nested far too deep", Nested(1000000, '[', ']'),
         "nested deeper than 128 levels of brackets"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Starts out filled, so the null expected below shows that a failed parse clears what the
        // caller passed in.
        nlohmann::json value = {{"left", "over"}};
        std::string error;
        EXPECT_FALSE(JsonText::Parse(c.text, value, error));
        // Position 0 means the message begins with the expected text. Whatever follows it is left
        // open, which is why some cases give only the first part.
        EXPECT_EQ(error.find(c.expected), 0u) << error;
        EXPECT_TRUE(value.is_null()) << "nothing half-built is handed out";
    }
}

TEST(JsonText, WellFormedTextParsesUpToTheNestingLimit)
{
    struct Case
    {
        const char* what;
        std::string text;
    };
    // The string case ends in an escaped quote before the real closing one. A bracket counter that
    // took the escaped quote for the end would lose track of where the string stops.
    const Case cases[] = {
        {"arrays at the limit", Nested(JsonText::MAX_DEPTH, '[', ']')},
        {"brackets inside a string do not nest", "{\"a\": \"" + std::string(5000, '[') + "\\\"\"}"},
        {"a byte-order mark", "\xEF\xBB\xBF{\"a\": 1}"},
        {"a repeated key", R"({"a": 1, "a": 2})"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        nlohmann::json value;
        std::string error;
        EXPECT_TRUE(JsonText::Parse(c.text, value, error)) << error;
        EXPECT_TRUE(error.empty());
    }
    nlohmann::json value;
    std::string error;
    // 18446744073709551615 is the largest unsigned 64-bit value, and it would lose digits if it
    // were kept as a double. The first value of the repeated key is a whole nested tree that has
    // to vanish without a trace.
    ASSERT_TRUE(JsonText::Parse(
        R"({"a": [1, 2.5, "x", null, true, {"b": []}], "a2": 18446744073709551615, "a": 3})", value, error));
    EXPECT_EQ(value, nlohmann::json::parse(R"({"a": 3, "a2": 18446744073709551615})"))
        << "the same tree as the library's own parser, the later of two keys winning";
    // The earlier array was thrown away with its key, so a similar one is parsed alone here to
    // compare its contents.
    ASSERT_TRUE(JsonText::Parse(R"([1, 2.5, "x", null, true, {"b": [false]}])", value, error));
    EXPECT_EQ(value, nlohmann::json::parse(R"([1, 2.5, "x", null, true, {"b": [false]}])"));
}

TEST(DataNode, AnExcerptOfAValueIsShortWhateverItsSizeOrDepth)
{
    // Built by hand: deeper than the parser would ever hand out.
    nlohmann::json deep = nlohmann::json::array();
    // Points at the innermost array, and each turn of the loop adds one inside it and steps down.
    // The pointer stays valid because an array is not changed again once the loop has moved past
    // it.
    nlohmann::json* inner = &deep;
    for (int i = 0; i < 100000; ++i)
    {
        inner->push_back(nlohmann::json::array());
        inner = &inner->back();
    }
    struct Case
    {
        const char* what;
        nlohmann::json value;
        std::string start;
    };
    // The long string shows the limit: one quote and 59 letters make 60 characters, and the three
    // dots bring it to 63. Nesting is cut after five levels, while the small object fits and comes
    // out whole.
    const Case cases[] = {
        {"a long string", std::string(100000, 'z'), "\"" + std::string(59, 'z') + "..."},
        {"deep nesting", std::move(deep), "[[[[[...]]]]]"},
        {"a long array", nlohmann::json(std::vector<int>(10000, 7)), "[7, 7, 7"},
        {"a wide object", nlohmann::json::parse(R"({"a": 1, "b": {"c": [true, null]}})"),
         R"({"a": 1, "b": {"c": [true, null]}})"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string excerpt = DataNode::FromRaw(&c.value).Excerpt();
        EXPECT_LE(excerpt.size(), 63u) << excerpt;
        // Compares only as many characters as the case gives, so the long array need not spell out
        // where it is cut.
        EXPECT_EQ(excerpt.substr(0, c.start.size()), c.start);
    }
}
