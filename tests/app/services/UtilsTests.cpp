/*
 * Pins down the results of a set of helpers for numbers, texts, curves, dates and the scene tree,
 * mostly by tables of input and expected output. The two number parsers answer bad input with the
 * caller's default, while the calendar function throws. Float texts are checked alone and then
 * read back through ParseFloat, so the two formats have to stay in step. The tests of the scene
 * tree create their objects under a TestEngine.
 */
#include "app/services/Utils.h"
#include "platform/core/objects/GameObject.h"
#include "platform/core/objects/Transform.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using MirvoLib::Utils;

TEST(Utils, ParseIntAcceptsOnlyAWholeSigned32BitNumberWithSpacesAround)
{
    // The default 99 is no case's proper value, so getting it means that the word was refused. The
    // limits are tried from both sides: 2147483647 is read, 2147483648 is not.
    const struct
    {
        const char* word;
        int expected;
    } cases[] = {
        {"", 99},
        {"12a", 99},
        {"2147483648", 99},
        {"-2147483649", 99},
        {"-7", -7},
        {"  42\t", 42},
        {"+5", 5},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"1 2", 99},
        {"-", 99},
        {"1,000", 99},
        {"0x10", 99},
        {"\n-0\r", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::ParseInt(c.word, 99), c.expected) << '"' << c.word << '"';
}

TEST(Utils, ParseFloatReadsInvariantNumbersAndFallsBackToTheDefault)
{
    // Commas after a digit are skipped wherever they stand, so "1,5" is 15 and not one and a half,
    // while a leading comma is refused. Too large and too small differ: 1e39 does not fit a float
    // and gives the default, 1e-50 becomes 0.
    const struct
    {
        const char* word;
        float expected;
    } cases[] = {
        {"1.5", 1.5f},   {"", -1.0f},     {" -2.25 ", -2.25f}, {"1,234.5", 1234.5f}, {"1E-05", 0.00001f},
        {"3e2", 300.0f}, {".5", 0.5f},    {"5.", 5.0f},        {"1.5.2", -1.0f},     {"abc", -1.0f},
        {"1e", -1.0f},   {"1e39", -1.0f}, {"1,5", 15.0f},      {",5", -1.0f},        {"1e-50", 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(Utils::ParseFloat(c.word, -1.0f), c.expected) << '"' << c.word << '"';
    // NaN equals nothing, itself included, so it cannot go in the table above.
    EXPECT_TRUE(std::isnan(Utils::ParseFloat(" NaN ", 0.0f)));
    EXPECT_EQ(Utils::ParseFloat("Infinity", 0.0f), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Utils::ParseFloat("-Infinity", 0.0f), -std::numeric_limits<float>::infinity());
    EXPECT_GT(Utils::ParseFloat("1e-40", -1.0f), 0.0f); // a denormal is a number, not a failure
}

TEST(Utils, FloatTextsUseSevenSignificantDigitsAndSwitchToScientificOutsideTheFixedRange)
{
    // Plain digits run from 0.0001 up to 9999999; 0.00001 and 10000000 already take an exponent,
    // of at least two digits. Rounding to seven digits turns 12345678 into 1.234568E+07. The
    // largest float is about 3.40282347E+38, hence the 3.402823 at the front of its text.
    const struct
    {
        float value;
        const char* text;
    } cases[] = {
        {0.00001f, "1E-05"},
        {12345678.0f, "1.234568E+07"},
        {1.5f, "1.5"},
        {0.1f, "0.1"},
        {-3.0f, "-3"},
        {0.0001f, "0.0001"},
        {1234567.0f, "1234567"},
        {9999999.0f, "9999999"},
        {10000000.0f, "1E+07"},
        {3.4028235e38f, "3.402823E+38"},
        {1.0f / 3.0f, "0.3333333"},
        {0.0f, "0"},
        {2.5e-7f, "2.5E-07"},
        {123.456f, "123.456"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::FloatToText(c.value), c.text) << c.value;
    EXPECT_EQ(Utils::FloatToText(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(Utils::FloatToText(std::numeric_limits<float>::infinity()), "Infinity");
    EXPECT_EQ(Utils::FloatToText(-std::numeric_limits<float>::infinity()), "-Infinity");
    EXPECT_EQ(Utils::IntToText(-42), "-42");
}

TEST(Utils, FloatTextsReadBackThroughParseFloat)
{
    // Seven digits do not identify every float, as up to nine can be needed, so the comparison
    // allows a few units in the last place.
    for (float v : {0.5f, -1.25f, 1e-5f, 6.02e23f, 42.0f, 0.3333333f})
        EXPECT_FLOAT_EQ(Utils::ParseFloat(Utils::FloatToText(v), 0.0f), v);
}

TEST(Utils, CatmullRomPassesThroughTheInnerPointsAndIsLinearOnEvenlySpacedPoints)
{
    Platform::Vec3 p0{0, 0, 0}, p1{1, 0, 0}, p2{2, 0, 0}, p3{3, 0, 0};
    // The curve runs from the second point to the third and the outer two only shape it. With even
    // spacing the square and cubic terms cancel, which leaves the midpoint of 1 and 2.
    EXPECT_FLOAT_EQ(Utils::CatmullRom(0.5f, p0, p1, p2, p3).x, 1.5f);
    Platform::Vec3 q0{0, 5, 1}, q1{1, -2, 3}, q2{4, 4, 4}, q3{9, 0, -1};
    // At 0 the result must equal the second point exactly; at 1 several terms are added up, so the
    // end is compared with a float tolerance.
    EXPECT_EQ(Utils::CatmullRom(0.0f, q0, q1, q2, q3), q1);
    Platform::Vec3 end = Utils::CatmullRom(1.0f, q0, q1, q2, q3);
    EXPECT_FLOAT_EQ(end.x, 4.0f);
    EXPECT_FLOAT_EQ(end.y, 4.0f);
    EXPECT_FLOAT_EQ(end.z, 4.0f);
}

TEST(Utils, HanToZenNumWidensAsciiDigitsOnly)
{
    // EF BC 90 to EF BC 99 are the full-width digits 0 to 9 in UTF-8. Each widened digit grows
    // from one byte to three, so these four bytes become eight.
    EXPECT_EQ(Utils::HanToZenNum("ab10"), "ab\xEF\xBC\x91\xEF\xBC\x90");
    EXPECT_EQ(Utils::HanToZenNum("レベル9!"), "レベル\xEF\xBC\x99!");
    EXPECT_EQ(Utils::HanToZenNum("\xD9\xA3x"), "\xD9\xA3x"); // Arabic-Indic three stays
}

TEST(Utils, LevenshteinDistanceCountsEditsInUtf16Units)
{
    // Two edits: drop the f in front and add an n at the end.
    EXPECT_EQ(Utils::LevenshteinDistance("flaw", "lawn"), 2);
    EXPECT_EQ(Utils::LevenshteinDistance("mower", ""), 5);
    EXPECT_EQ(Utils::LevenshteinDistance("", "ab"), 2);
    EXPECT_EQ(Utils::LevenshteinDistance("Grass", "grass"), 1);
    EXPECT_EQ(Utils::LevenshteinDistance("芝刈り", "芝生"), 2); // one unit per kana/kanji, not per byte
    EXPECT_EQ(Utils::LevenshteinDistance("a\xF0\x9F\x8C\xB1", "a"), 2); // a plant emoji is two UTF-16 units
}

TEST(Utils, GetDaysInMonthFollowsTheGregorianCalendar)
{
    EXPECT_EQ(Utils::GetDaysInMonth(2020, 2), 29);
    EXPECT_EQ(Utils::GetDaysInMonth(2019, 2), 28);
    EXPECT_EQ(Utils::GetDaysInMonth(2021, 4), 30);
    // 1900 divides by 100 but not by 400, so it is no leap year; 2000 divides by 400 and is one.
    EXPECT_EQ(Utils::GetDaysInMonth(1900, 2), 28);
    EXPECT_EQ(Utils::GetDaysInMonth(2000, 2), 29);
    EXPECT_EQ(Utils::GetDaysInMonth(9999, 11), 30);
    // The last month of year 9999 is refused although November of that year is answered, so
    // callers cannot go right up to the end of the calendar.
    EXPECT_THROW(Utils::GetDaysInMonth(9999, 12), std::out_of_range);
    EXPECT_THROW(Utils::GetDaysInMonth(2020, 13), std::out_of_range);
    EXPECT_THROW(Utils::GetDaysInMonth(0, 1), std::out_of_range);
}

TEST(Utils, SearchNodeByNamePrefersADirectChildAndOtherwiseSearchesDepthFirst)
{
    TestSupport::TestEngine engine;
    using Platform::GameObject;
    GameObject& root = GameObject::Create("Root");
    GameObject& a = GameObject::Create("A");
    GameObject& deepTarget = GameObject::Create("Target");
    GameObject& b = GameObject::Create("B");
    GameObject& grandchild = GameObject::Create("Grand");
    // The tree is Root with the children A and B, where A holds a Target and B holds Grand.
    a.GetTransform().SetParent(&root.GetTransform());
    deepTarget.GetTransform().SetParent(&a.GetTransform());
    b.GetTransform().SetParent(&root.GetTransform());
    grandchild.GetTransform().SetParent(&b.GetTransform());

    EXPECT_EQ(Utils::SearchNodeByName(root.GetTransform(), "Grand"), &grandchild.GetTransform());
    EXPECT_EQ(Utils::SearchNodeByName(root.GetTransform(), "Target"), &deepTarget.GetTransform());

    GameObject& directTarget = GameObject::Create("Target");
    // This Target comes after A among the children of Root, so a plain depth-first walk would meet
    // the one under A first. Getting the new one shows that direct children are tried before going
    // deeper.
    directTarget.GetTransform().SetParent(&root.GetTransform());
    EXPECT_EQ(Utils::SearchNodeByName(root.GetTransform(), "Target"), &directTarget.GetTransform());
    // The node that the search starts from is not a candidate itself.
    EXPECT_EQ(Utils::SearchNodeByName(root.GetTransform(), "Root"), nullptr);
    // A name with a slash is followed as a path from the start node.
    EXPECT_EQ(Utils::SearchNodeByName(root.GetTransform(), "B/Grand"), &grandchild.GetTransform());
}

TEST(Utils, SetSceneNodeLayerChildrenReachesEveryDescendant)
{
    TestSupport::TestEngine engine;
    using Platform::GameObject;
    GameObject& root = GameObject::Create("Root");
    GameObject& child = GameObject::Create("Child");
    GameObject& leaf = GameObject::Create("Leaf");
    GameObject& outside = GameObject::Create("Outside");
    child.GetTransform().SetParent(&root.GetTransform());
    leaf.GetTransform().SetParent(&child.GetTransform());
    Utils::SetSceneNodeLayerChildren(root.GetTransform(), 5);
    EXPECT_EQ(root.Layer(), 5);
    EXPECT_EQ(child.Layer(), 5);
    EXPECT_EQ(leaf.Layer(), 5);
    // An object outside the tree keeps layer 0, so the change follows the parent links and not
    // everything in the scene.
    EXPECT_EQ(outside.Layer(), 0);
}
