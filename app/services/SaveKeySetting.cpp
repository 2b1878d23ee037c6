/*
 * Holds the save key and the name of its source in one shared state. The first Key() call fills
 * it, Set() overwrites it and Reload() empties it, so the next Key() looks the setting up again.
 */
#include "app/services/SaveKeySetting.h"

#include "platform/services/AesCbc.h"
#include "platform/services/Settings.h"

#include <optional>
#include <utility>

namespace MirvoLib
{

namespace
{
struct KeyState
{
    // No value means not looked up yet, which differs from a key that is an empty text.
    std::optional<std::string> key;
    std::string source; ///< named in messages instead of the key itself
};

KeyState& State()
{
    static KeyState state;
    return state;
}
} // namespace

// The reference points into the shared state, so it must not be kept across Set() or Reload().
const std::string& SaveKeySetting::Key()
{
    KeyState& k = State();
    if (!k.key)
    {
        if (auto setting = Platform::Settings::Lookup(SETTING_NAME, ENV_NAME))
        {
            k.key = setting->value;
            k.source = setting->source;
        }
        else
        {
            k.key = std::string(DEFAULT_KEY);
            k.source = "the built-in default";
        }
    }
    return *k.key;
}

void SaveKeySetting::Set(std::string key)
{
    State().key = std::move(key);
    State().source = "SaveKeySetting::Set";
}

void SaveKeySetting::Reload()
{
    State() = KeyState{};
}

std::string SaveKeySetting::Problem()
{
    // Key() has to run first, because it also fills the source named in the message.
    size_t bytes = Key().size();
    if (Platform::AesCbc::IsValidKeyLength(bytes))
        return {};
    return "the save key EncryptKey (from " + State().source + ") is " + std::to_string(bytes) +
           " bytes long; it must be 16, 24 or 32 bytes of UTF-8 (set " + std::string(ENV_NAME) +
           " or \"EncryptKey\" in " + Platform::Settings::FilePath() +
           "). The save file is neither read nor written until then.";
}

} // namespace MirvoLib
