// --check-data on scene and template files broken by hand: it refuses what the
// game would report while loading them, says each problem once with its file,
// and survives data that once crashed it.
#include "tests/support/Repeat.h"
#include "tests/support/RunBinary.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using TestSupport::Repeat;
using TestSupport::RunPellora;
using TestSupport::TempDir;

namespace
{
// Moves on by one character after each hit, so overlapping matches count: "aa" occurs twice in
// "aaa". The fragment must not be empty, because an empty one matches at every position.
int Occurrences(const std::string& text, const std::string& fragment)
{
    int n = 0;
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
        ++n;
    return n;
}
} // namespace

TEST(CheckData, RefusesWhatTheGameReportsAndSaysEachProblemOnce)
{
    TempDir dir("pellora-check-data");
    std::filesystem::create_directories(dir.Path() / "Scenes");
    std::filesystem::create_directories(dir.Path() / "Templates");
    auto write = [&](const std::string& file, const std::string& text)
    { TempDir::Write(dir.File(file), text); };
    write("Templates/Broken.json", "{\"name\": \"Broken\",\n \"layer\": 1e400}");
    // Refers to the broken template three times, once as an object's template and twice from a
    // component's list. These are the three "said before" lines counted at the end.
    write("Scenes/Refs.json", R"({"objects": [
        {"name": "A", "template": "Templates/Broken"},
        {"name": "B", "components": [{"type": "Pellora.ItemManager",
            "m_itemObjs": [{"templateObj": "Templates/Broken"}, {"templateObj": "Templates/Broken"}]}]}]})");
    // Each of the 20000 levels opens a brace and a bracket, far beyond the limit of 128, so the
    // check has to stop by depth and not by running out of stack.
    write("Scenes/Deep.json",
          R"({"objects": [)" + Repeat(R"({"name": "L", "children": [)", 20000) + Repeat("]}", 20000) + "]}");
    write("Scenes/Twice.json", R"({"objects": [{"name": "P"}, {"name": "U", "components": [
        {"type": "Pellora.UIManager", "m_uiObjs": ["/P"]},
        {"type": "Pellora.UIManager", "m_uiObjs": ["/P", "/P", "/P", "/P", "/P", "/P", "/P", "/P", "/P"]}]}]})");
    // Three slips in one scene: a name that is a number, a type with the wrong case, which earns a
    // suggestion, and a misspelt top-level key, which is just a warning.
    write("Scenes/Names.json", R"({"objects": [{"name": 3}, {"name": "Field", "components": [
        {"type": "pellora.BreakObjectManager"}]}], "objets": []})");
    // This folder is neither Scenes nor Templates; Odd.json is reached through the reference in
    // Elsewhere.json and still counts as a checked file.
    std::filesystem::create_directories(dir.Path() / "Other");
    write("Other/Odd.json", R"({"name": "Odd", "components": [{"type": "Pellora.NoSuchThing"}]})");
    write("Scenes/Elsewhere.json",
          R"({"objects": [{"name": "E", "components": [{"type": "Pellora.ItemManager",
        "m_itemObjs": [{"templateObj": "Other/Odd"}]}]}]})");
    // The type is known and the JSON is valid; the problem lies in two fields together, a number
    // above 0 and no templates to grow from.
    write("Scenes/Wakes.json", R"({"objects": [{"name": "Meadow", "components": [
        {"type": "Pellora.GrassController", "grassNumber": 5}]}]})");

    auto r = RunPellora("--check-data", "PELLORA_ASSETS=" + dir.Path().string());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    // The totals add up as follows. Six scenes, Broken.json and Odd.json make 8 files. Broken 1,
    // its references 3, Deep 1, Twice 1, Names 2, Meadow 1 and Odd 1 make 10 problems; the warning
    // about "objets" is not counted.
    const std::string expected[] = {
        "check-data: Templates/Broken.json: not valid JSON at line 2, column 11: the number 1e400 is out of "
        "range\n",
        "check-data: Scenes/Deep.json: nested deeper than 128 levels of brackets at line 1, column ",
        "check-data: Scenes/Twice.json: /U: the component type 'Pellora.UIManager' is listed twice on this "
        "object",
        "check-data: Scenes/Names.json: /objects[0]: \"name\" must be a string, got a number\n",
        "check-data: Scenes/Names.json: /Field: unknown component type 'pellora.BreakObjectManager' (did you "
        "mean "
        "'Pellora.BreakObjectManager'?)\n",
        "check-data: warning: Scenes/Names.json: the top-level key \"objets\" is not part of a scene file",
        "check-data: Pellora.GrassController on 'Meadow': grassNumber is above 0 but grassTemplates is empty",
        "check-data: Other/Odd.json: /Odd: unknown component type 'Pellora.NoSuchThing'\n",
        "check-data: 8 file(s) checked in ",
        ", 10 problem(s)\n",
    };
    for (const std::string& e : expected)
        EXPECT_EQ(Occurrences(r.output, e), 1) << e << "\n" << r.output;
    // Three places refer to the broken template: its own message once, the others point back.
    EXPECT_EQ(Occurrences(r.output, "1e400"), 1) << r.output;
    EXPECT_EQ(Occurrences(r.output, "dangling reference: Templates/Broken.json does not load (said before)"),
              3)
        << r.output;
    EXPECT_EQ(Occurrences(r.output, "[error]"), 0) << "no line twice, once from the log\n" << r.output;
}
