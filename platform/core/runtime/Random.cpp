/*
 * Keeps one process-wide generator and maps its 32-bit draws to floats and integers. Value and
 * Range take their draws from the same sequence, so adding or removing one call shifts the results
 * of those after it.
 */
#include "platform/core/runtime/Random.h"

namespace Platform
{

namespace
{
// xoshiro128** : small, fast and the same everywhere.
struct Generator
{
    uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u};

    static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

    uint32_t Next()
    {
        uint32_t result = Rotl(s[1] * 5, 7) * 9;
        // Taken before s[1] changes; the steps below also depend on their order.
        uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }

    void Seed(uint32_t seed)
    {
        // splitmix32 spreads one seed over the whole state.
        uint32_t z = seed;
        for (uint32_t& word : s)
        {
            z += 0x9E3779B9u;
            uint32_t x = z;
            x = (x ^ (x >> 16)) * 0x85EBCA6Bu;
            x = (x ^ (x >> 13)) * 0xC2B2AE35u;
            word = x ^ (x >> 16);
        }
        // From an all-zero state each draw would be 0 for good.
        if ((s[0] | s[1] | s[2] | s[3]) == 0)
            s[0] = 1;
    }
};

Generator& Gen()
{
    // The fixed seed makes a run without InitState repeatable too.
    static Generator gen = []
    {
        Generator g;
        g.Seed(0x5EED5EEDu);
        return g;
    }();
    return gen;
}
} // namespace

void Random::InitState(uint32_t seed)
{
    Gen().Seed(seed);
}

uint32_t Random::NextUInt()
{
    return Gen().Next();
}

float Random::Value()
{
    // 24 bits over [0, 2^24 - 1] mapped onto [0, 1] so that both ends occur.
    uint32_t bits = NextUInt() >> 8;
    // A float holds 24-bit integers exactly, so the largest draw gives exactly 1.
    return static_cast<float>(bits) / 16777215.0f;
}

float Random::Range(float min, float max)
{
    return min + (max - min) * Value();
}

int Random::Range(int min, int max)
{
    // An empty range uses up no draw.
    if (max <= min)
        return min;
    // Widened first, because max - min can overflow an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Scales the draw to [0, span): with span 6, a draw of 0x80000000 gives 3.
    uint64_t draw = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(min + static_cast<int64_t>(draw));
}

} // namespace Platform
