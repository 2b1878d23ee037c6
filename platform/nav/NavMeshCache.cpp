/*
 * Looks a packed tile up by scanning the entries, hash first and full comparison last, and builds
 * one on a miss. A counter stamped on an entry at each use decides which one goes when room is
 * needed. A failed build, or any build at capacity zero, lands in one spare vector, so there is
 * something to return by reference in those cases too.
 */
#include "platform/nav/NavMeshCache.h"

#include <algorithm>

namespace Platform
{

const std::vector<unsigned char>& NavMeshCache::Tile(const NavMeshBuilder& input,
                                                     const NavMeshSettings& settings, std::string& error)
{
    const uint64_t hash = input.ContentHash(settings);
    ++m_useClock;
    for (Entry& e : m_entries)
        if (e.hash == hash && e.settings == settings && e.input.SameGeometry(input))
        {
            e.lastUse = m_useClock;
            m_lastWasHit = true;
            ++m_hits;
            return e.tile;
        }
    m_lastWasHit = false;
    ++m_builds;
    std::vector<unsigned char> tile = input.BuildTileData(settings, error);
    if (tile.empty() || m_capacity == 0)
    {
        m_uncached = std::move(tile);
        return m_uncached;
    }
    // Capacity is at least 1 here, so the loop ends with a free slot and the drop never runs on an
    // empty list.
    while (m_entries.size() >= m_capacity)
        DropLeastRecentlyUsed();
    m_entries.push_back({hash, settings, input, std::move(tile), m_useClock});
    return m_entries.back().tile;
}

void NavMeshCache::SetCapacity(size_t capacity)
{
    m_capacity = capacity;
    while (m_entries.size() > m_capacity)
        DropLeastRecentlyUsed();
}

void NavMeshCache::DropLeastRecentlyUsed()
{
    m_entries.erase(std::min_element(m_entries.begin(), m_entries.end(),
                                     [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; }));
}

} // namespace Platform
