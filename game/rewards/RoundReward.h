#pragma once
#include "platform/core/data/ComponentRegistry.h"

#include <cstdint>
#include <string>

namespace Pellora
{

class GameManager;

/// The reward of a won round: one star, given once when a round that was
/// played ends with the player in first place. A colour the star unlocks is put
/// on the mower at once (the settings panel changes it back). A round that ends
/// before its game started earns nothing. Sits in the game scene.
class RoundReward : public Platform::Component
{
public:
    /// First frame: takes the game flow controller.
    void Start() override;
    /// Every frame until the round has ended: gives the star once the ranking stands.
    void Update() override;

    /// Whether this round earned its star.
    bool IsGiven() const { return m_given; }
    /// The colour the star unlocked, or -1.
    int Unlocked() const { return m_unlocked; }
    /// The result's line for it: the star and the total, and the colour unlocked; empty when none.
    std::string Line() const;

    static void Describe(Platform::TypeBuilder<RoundReward>& t);

private:
    Platform::Handle<GameManager> m_game;
    bool m_done = false;
    bool m_given = false;
    int m_unlocked = -1;
    int32_t m_stars = 0;
};

} // namespace Pellora
