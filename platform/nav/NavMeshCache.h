#pragma once
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshSettings.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Platform
{

/// Built navigation meshes (packed Detour tiles) by the content of what they
/// were built from: the static geometry a NavMeshBuilder collected and the
/// build settings. A scene loaded again with the same ground (the next level
/// on the same stage) gets its mesh back without a Recast build. A hash finds
/// the candidate and the whole input is compared before a tile is reused, so
/// any change of a collider or a setting builds afresh.
class NavMeshCache
{
public:
    /// Meshes kept by default: a stage or two ahead of the one in play.
    static constexpr size_t DEFAULT_CAPACITY = 4;

    /// The tile for this input: the kept one when the input matches one seen
    /// before, else a fresh build (kept, dropping the least recently used when
    /// full). Empty with `error` set when the build fails; failures are not kept.
    /// The reference holds until the next call.
    const std::vector<unsigned char>& Tile(const NavMeshBuilder& input, const NavMeshSettings& settings,
                                           std::string& error);

    /// How many meshes are kept; 0 builds every time.
    void SetCapacity(size_t capacity);
    size_t Capacity() const { return m_capacity; }
    size_t Size() const { return m_entries.size(); }
    void Clear() { m_entries.clear(); }
    /// Whether the last Tile call reused a kept mesh.
    bool LastWasHit() const { return m_lastWasHit; }
    /// Calls that reused a kept mesh, and calls that built one.
    uint64_t Hits() const { return m_hits; }
    uint64_t Builds() const { return m_builds; }

private:
    struct Entry
    {
        uint64_t hash = 0;
        NavMeshSettings settings;
        NavMeshBuilder input;
        std::vector<unsigned char> tile;
        uint64_t lastUse = 0;
    };

    void DropLeastRecentlyUsed();

    std::vector<Entry> m_entries;
    std::vector<unsigned char> m_uncached; ///< the tile of the last build when nothing is kept
    size_t m_capacity = DEFAULT_CAPACITY;
    uint64_t m_useClock = 0;
    uint64_t m_hits = 0;
    uint64_t m_builds = 0;
    bool m_lastWasHit = false;
};

} // namespace Platform
