/*
 * Builds the HUD's strings, asking the localised table again on each call and keeping no state. A
 * mower's name goes from its key through Localised, with the mower code as fallback. Because a
 * text can change when the table loads, a caller that caches one has to compare TableReady as well
 * as its own value.
 */
#include "game/hud/HudText.h"

#include "app/services/LocalizeTextManager.h"

#include <limits>

namespace Pellora
{

namespace
{
constexpr int32_t RIVAL_COUNT = 3;
}

std::string HudText::MowerCode(int32_t num)
{
    return num == 0 ? std::string("YOU") : "PL" + std::to_string(num);
}

std::string HudText::MowerNameKey(int32_t num)
{
    return num >= 1 && num <= RIVAL_COUNT ? "NAME_RIVAL" + std::to_string(num) : std::string();
}

std::string HudText::MowerName(int32_t num)
{
    const std::string key = MowerNameKey(num);
    // Number 0 has no key, so "YOU" is never looked up in the table.
    return key.empty() ? MowerCode(num) : Localised(key, MowerCode(num));
}

std::string HudText::Localised(const std::string& key, std::string_view fallback)
{
    // An empty entry counts as missing, so a blank translation shows the fallback.
    if (const auto* texts = BaseSystem::LocalizeTextManager::Instance(); texts && texts->IsReady())
        if (const std::string* text = texts->Get(key); text && !text->empty())
            return *text;
    return std::string(fallback);
}

std::string HudText::Format(std::string_view pattern, int32_t value)
{
    return Format(pattern, {std::to_string(value)});
}

// Goes through the pattern once and does not rescan inserted values, so a value that itself
// contains "{0}" appears as it is.
std::string HudText::Format(std::string_view pattern, std::initializer_list<std::string> values)
{
    std::string out;
    size_t from = 0;
    for (size_t open = pattern.find('{'); open != std::string_view::npos; open = pattern.find('{', from))
    {
        const size_t close = pattern.find('}', open);
        const std::string_view inside =
            close == std::string_view::npos ? std::string_view{} : pattern.substr(open + 1, close - open - 1);
        // A slot is exactly one digit below the number of values; "{10}", "{a}" and an unclosed
        // brace stay as text.
        const bool isSlot = inside.size() == 1 && inside[0] >= '0' && inside[0] <= '9' &&
                            static_cast<size_t>(inside[0] - '0') < values.size();
        out.append(pattern.substr(from, open - from));
        if (isSlot)
        {
            out.append(*(values.begin() + (inside[0] - '0')));
            from = close + 1;
        }
        else
        {
            // Copies just the brace and scans on right behind it, so "{{0}" with the value 7 gives
            // "{7".
            out.push_back('{');
            from = open + 1;
        }
    }
    out.append(pattern.substr(from));
    return out;
}

int32_t HudText::LevelOnScreen(int32_t level)
{
    return level < std::numeric_limits<int32_t>::max() ? level + 1 : level;
}

bool HudText::TableReady()
{
    const auto* texts = BaseSystem::LocalizeTextManager::Instance();
    return texts && texts->IsReady();
}

} // namespace Pellora
