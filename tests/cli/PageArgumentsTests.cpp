// The browser page's address as the command line: what the game can use
// becomes its option; everything else is said on the page, naming the
// parameter and what it takes, and the game starts without it.
#include "main/PageArguments.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

using Pellora::PageArguments;

namespace
{
// The scene names a query is checked against. The message for an unknown scene lists them in this
// order.
const std::vector<std::string> SCENES = {"Boot", "Game", "GameBlade", "Logo"};
// A phone held upright, in drawing pixels.
constexpr int WIDTH = 1170, HEIGHT = 2532;

// Fixes the scenes and the screen size, so that each case below is a query and nothing else.
PageArguments Read(const std::string& query)
{
    return PageArguments::Read(query, SCENES, WIDTH, HEIGHT);
}
} // namespace

TEST(PageArguments, UsableParametersBecomeTheirOptionsInTheOrderGiven)
{
    // Each query is compared with its whole argument list, order included. A switch set to 0 or
    // false adds nothing, the leading question mark is optional, empty pieces between ampersands
    // are ignored, and percent codes are decoded, so %31%32 becomes 12. A scene in another case
    // passes through as it was typed. The seed 4294967295 is the largest 32-bit unsigned number
    // and still counts.
    const struct
    {
        const char* query;
        std::vector<std::string> arguments;
    } cases[] = {
        {"?autopilot=1&seed=1&games=1", {"--autopilot", "--seed", "1", "--games", "1"}},
        {"?autopilot&summary=true", {"--autopilot", "--summary"}},
        {"?autopilot=0&summary=false", {}},
        {"?scene=Game&frames=600", {"--scene", "Game", "--frames", "600"}},
        {"?scene=gameblade", {"--scene", "gameblade"}},
        {"?seed=4294967295&games=0", {"--seed", "4294967295", "--games", "0"}},
        {"?safe-area=0,141,0,102", {"--safe-area", "0,141,0,102"}},
        {"?seed=%31%32", {"--seed", "12"}},
        {"seed=3", {"--seed", "3"}},
        {"", {}},
        {"?", {}},
        {"?&&", {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.query);
        PageArguments page = Read(c.query);
        EXPECT_EQ(page.arguments, c.arguments);
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(page.problems.empty()) << page.problems.front();
    }
}

TEST(PageArguments, AnUnusableParameterIsNamedWithWhatItTakesAndTheGameStartsWithoutIt)
{
    // Each row pairs a bad parameter with a part of the message it must cause. In safe-area the
    // first and third numbers share the width: 600 + 600 = 1200 leaves nothing of 1170, whereas
    // the 141 and 102 accepted above leave 2289 of the 2532 pixels of height.
    const struct
    {
        const char* parameter;
        const char* takes;
    } cases[] = {
        {"scene=Nope", "the name of a scene: Boot, Game, GameBlade, Logo"},
        {"scene=", "the name of a scene"},
        {"scene=--headless", "the name of a scene"},
        {"seed=9999999999", "a whole number from 0 to 4294967295"},
        {"seed=-1", "a whole number from 0 to 4294967295"},
        {"seed=", "a whole number from 0 to 4294967295"},
        {"frames=0", "1 or more"},
        {"frames=1.5", "1 or more"},
        {"frames=-3", "1 or more"},
        {"games=-1", "a whole number of rounds"},
        {"games=99999999999", "a whole number of rounds"},
        {"games=two", "a whole number of rounds"},
        {"autopilot=2", "1 or 0"},
        {"summary=yes", "1 or 0"},
        {"safe-area=1,2,3", "four numbers of pixels"},
        {"safe-area=a,b,c,d", "four numbers of pixels"},
        {"safe-area=600,0,600,0", "that leave some of the screen"},
        {"safe-area=-1,0,0,0", "four numbers of pixels"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.parameter);
        std::string parameter = c.parameter;
        // Name and value are split at the first equals sign. For "scene=" the value is empty, and
        // the message must then show an empty pair of quotes.
        std::string name = parameter.substr(0, parameter.find('='));
        std::string value = parameter.substr(parameter.find('=') + 1);
        // The parameters around it still count.
        PageArguments page = Read("?seed=7&" + parameter + "&autopilot=1");
        // The bad parameter sits between two good ones, so this shows that reading goes on after
        // it and that nothing of it reaches the command line.
        EXPECT_EQ(page.arguments, (std::vector<std::string>{"--seed", "7", "--autopilot"}));
        ASSERT_EQ(page.problems.size(), 1u);
        const std::string& problem = page.problems.front();
        EXPECT_NE(problem.find("URL parameter \"" + name + "\" takes"), std::string::npos) << problem;
        EXPECT_NE(problem.find(c.takes), std::string::npos) << problem;
        EXPECT_NE(problem.find("not \"" + value + "\""), std::string::npos) << problem;
        EXPECT_NE(problem.find("the game starts without it"), std::string::npos) << problem;
    }
}

TEST(PageArguments, ParametersThatAreNotThePagesAreRefusedNeverPassedOn)
{
    // Among them the options that would name a file or folder of the page.
    for (const char* query : {"?data-dir=%2Ftmp%2Felsewhere", "?events=-", "?screenshot=a.png", "?verbose",
                              "?--scene=Game", "?Seed=1", "?se%20ed=1"})
    {
        SCOPED_TRACE(query);
        PageArguments page = Read(query);
        // Parameter names are matched exactly, so Seed is refused although seed is known, unlike
        // the value of scene, whose case does not matter.
        EXPECT_TRUE(page.arguments.empty());
        ASSERT_EQ(page.problems.size(), 1u);
        EXPECT_NE(page.problems.front().find("is not one of autopilot, summary, seed, games, frames, scene, "
                                             "safe-area; the game starts without it"),
                  std::string::npos)
            << page.problems.front();
    }
    EXPECT_NE(Read("?data-dir=x").problems.front().find("\"data-dir\""), std::string::npos);
}

TEST(PageArguments, ALongValueIsCutShortInTheMessageAndTheJsonHoldsAnyText)
{
    // The first value is far longer than a message should show. The second decodes to a quote, a
    // backslash and a newline, three characters that JSON text must escape.
    PageArguments page = Read("?scene=" + std::string(300, 'x') + "&seed=%22%5C%0A");
    ASSERT_EQ(page.problems.size(), 2u);
    EXPECT_LT(page.problems[0].size(), 200u);
    // The cut value ends in at least 40 of its characters, an ellipsis and the closing quote,
    // while the whole message stays under 200 bytes.
    EXPECT_NE(page.problems[0].find(std::string(40, 'x') + "…\""), std::string::npos);
    auto json = nlohmann::json::parse(page.Json());
    EXPECT_EQ(json["arguments"], nlohmann::json::array());
    ASSERT_EQ(json["problems"].size(), 2u);
    // Parsing the JSON must give back the very same message, which fails if one of the three
    // characters was left unescaped or escaped twice.
    EXPECT_EQ(json["problems"][1].get<std::string>(), page.problems[1]);
    // The outer quotes belong to the message, and the raw quote, backslash and newline stand
    // between them.
    EXPECT_NE(page.problems[1].find("\"\"\\\n\""), std::string::npos) << page.problems[1];
}
