// Readable colours: the four mowers and the field's grass, cut grass and
// flowers must stay apart for players with a colour-vision deficiency, by
// brightness and not by hue alone. The colours are read from the game's own
// scene data, so a later change of palette is checked too.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace
{

using Rgb = std::array<double, 3>;
using Matrix = std::array<Rgb, 3>;

// With exceptions turned off, malformed text gives a discarded JSON value instead of a throw. A
// file that can't be opened is recorded as a failure, and the function still returns.
nlohmann::json ReadAsset(const std::string& path)
{
    std::ifstream in(std::string(PELLORA_ASSET_DIR) + "/" + path);
    EXPECT_TRUE(in.good()) << path;
    return nlohmann::json::parse(in, nullptr, false);
}

// Takes the first three numbers and ignores an alpha after them; `at` throws if there are fewer
// than three. The values are not rounded, so colours written alike in two assets compare equal.
Rgb ToRgb(const nlohmann::json& c)
{
    return {c.at(0).get<double>(), c.at(1).get<double>(), c.at(2).get<double>()};
}

/// The first `field` of the components of the object at `path` ("Normal", "Broken") below `object`.
Rgb ColourAt(const nlohmann::json& object, const std::vector<std::string>& path, const std::string& field)
{
    const nlohmann::json* o = &object;
    for (const std::string& name : path)
    {
        // Reset for each name, so a level without a match is noticed. The loop doesn't stop at a
        // match: of several children with the same name, the last one counts.
        const nlohmann::json* next = nullptr;
        if (auto children = o->find("children"); children != o->end())
            for (const nlohmann::json& child : *children)
                if (child.value("name", "") == name)
                    next = &child;
        if (!next)
        {
            ADD_FAILURE() << "no child " << name;
            return {};
        }
        o = next;
    }
    // Components are searched in file order, and the first that has the field wins whatever its
    // type. When none has it, the failure is recorded and black is returned so that the caller can
    // go on.
    if (auto components = o->find("components"); components != o->end())
        for (const nlohmann::json& c : *components)
            if (c.contains(field))
                return ToRgb(c[field]);
    ADD_FAILURE() << "no " << field;
    return {};
}

// Undoes the sRGB transfer curve, because mixing channels and weighing brightness only work on
// linear light. An encoded 0.5 is about 0.214 in linear light.
double Linear(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The inverse of Linear. The clamp is needed because the simulation matrices can leave the range:
// pure green through PROTAN gives a red of 1.052583, and pure blue gives one of -0.204868.
double Encode(double c)
{
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

// Full-severity simulations (Machado, Oliveira and Fernandes 2009), in linear RGB.
const Matrix DEUTAN{
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
// Each row of these matrices sums to 1 within rounding, so greys pass through unchanged and only
// coloured light shifts.
const Matrix PROTAN{
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
const Matrix TRITAN{
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};
// The identity lets normal vision take the same path through Seen as the others, with no special
// case.
const Matrix NORMAL{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

// Decodes to linear light, applies the matrix and encodes again, so the result is an sRGB colour
// that Lab can take like any other.
Rgb Seen(const Rgb& c, const Matrix& m)
{
    Rgb l{Linear(c[0]), Linear(c[1]), Linear(c[2])};
    Rgb out;
    for (size_t i = 0; i < 3; ++i)
        out[i] = Encode(m[i][0] * l[0] + m[i][1] * l[1] + m[i][2] * l[2]);
    return out;
}

/// CIELAB (D65) of an sRGB colour.
Rgb Lab(const Rgb& c)
{
    const double r = Linear(c[0]), g = Linear(c[1]), b = Linear(c[2]);
    // The divisors are the sums of the x and z weights, so white gives 1 on all three axes and
    // comes out as lightness 100 with both colour axes at 0.
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.9505;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.089;
    // Near black the cube root gives way to a straight line. For t = 0 it gives 16/116, which
    // makes the lightness of black exactly 0.
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

// The straight-line distance in Lab: 0 for equal colours, and it grows with a difference in
// lightness or in hue alike.
double DeltaE(const Rgb& a, const Rgb& b)
{
    Rgb la = Lab(a), lb = Lab(b);
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

// Pairs a simulation with the name printed when a check fails. The matrix is pointed to, not
// copied, which works because the matrices are constants that last for the whole program.
struct Vision
{
    const char* name;
    const Matrix* matrix;
};
const Vision VISIONS[] = {
    {"normal", &NORMAL}, {"deuteranopia", &DEUTAN}, {"protanopia", &PROTAN}, {"tritanopia", &TRITAN}};

} // namespace

TEST(ReadableColours, TheFourMowersDifferInBrightnessAndStayApartInEverySimulatedVision)
{
    nlohmann::json game = ReadAsset("Scenes/Game.json");
    nlohmann::json player = ReadAsset("Templates/PlayerMower.json");
    std::vector<Rgb> ranking;
    std::array<Rgb, 3> npcBodies{};
    for (const nlohmann::json& o : game["objects"])
    {
        // Only the scene's top-level objects are visited, and those without components are passed
        // over.
        if (!o.contains("components"))
            continue;
        for (const nlohmann::json& c : o["components"])
        {
            if (c.value("type", "") == "Pellora.RankingManager")
                for (const nlohmann::json& colour : c["m_charaColor"])
                    ranking.push_back(ToRgb(colour));
            // `rfind` at position 0 is a prefix test. The character after "Npc" is the index, so
            // "Npc2" fills slot 2, and `at` throws for anything outside 0 to 2.
            if (o.value("name", "").rfind("Npc", 0) == 0 && c.value("type", "") == "Platform.MeshRenderer")
                npcBodies.at(static_cast<size_t>(o["name"].get<std::string>()[3] - '0')) =
                    ToRgb(c["m_color"]);
        }
    }
    ASSERT_EQ(ranking.size(), 4u);
    // The colour follows the mower: ranking bars, bodies and the player's mower agree.
    EXPECT_EQ(ColourAt(player, {"Body"}, "m_color"), ranking[0]);
    // Entry 0 of the ranking colours is the player, so the bodies are shifted by one: Npc0 must
    // match entry 1.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(npcBodies[i], ranking[i + 1]) << "Npc" << i;

    const char* names[] = {"YOU", "PL1", "PL2", "PL3"};
    // Starting b at a + 1 takes each pair once: 6 pairs in 4 visions.
    for (const Vision& v : VISIONS)
        for (size_t a = 0; a < 4; ++a)
            for (size_t b = a + 1; b < 4; ++b)
            {
                const Rgb sa = Seen(ranking[a], *v.matrix), sb = Seen(ranking[b], *v.matrix);
                EXPECT_GE(DeltaE(sa, sb), 25.0) << names[a] << " and " << names[b] << " in " << v.name;
                // The distance above could be met by hue alone, so lightness has to differ by 8 on
                // its own as well.
                EXPECT_GE(std::fabs(Lab(sa)[0] - Lab(sb)[0]), 8.0)
                    << names[a] << " and " << names[b] << " in " << v.name
                    << ": brightness alone must tell them apart";
            }
}

TEST(ReadableColours, CutGrassIsPlainlyBrighterThanStandingGrassAndFlowersStandOutInEveryVision)
{
    nlohmann::json grass = ReadAsset("Templates/GrassTile.json");
    nlohmann::json flower = ReadAsset("Templates/FlowerTile.json");
    const Rgb standing = ColourAt(grass, {"Normal"}, "m_color");
    const Rgb cut = ColourAt(grass, {"Broken"}, "m_color");
    const Rgb petals = ColourAt(flower, {"Normal"}, "m_color");
    // Since both kinds of tile share one cut colour, the loop below needs to test it only once.
    EXPECT_EQ(ColourAt(flower, {"Broken"}, "m_color"), cut) << "a cut flower looks like cut grass";
    for (const Vision& v : VISIONS)
    {
        const Rgb s = Seen(standing, *v.matrix), c = Seen(cut, *v.matrix), p = Seen(petals, *v.matrix);
        // The sign matters here: cut grass must be lighter by 15, and being darker by as much
        // would fail.
        EXPECT_GE(Lab(c)[0] - Lab(s)[0], 15.0) << v.name << ": the mown patch is lighter than the tall grass";
        EXPECT_GE(DeltaE(p, s), 25.0) << v.name << ": flowers against standing grass";
        EXPECT_GE(Lab(p)[0] - Lab(s)[0], 15.0)
            << v.name << ": flowers are lighter than the grass around them";
    }
}
