#pragma once
#include <string>
#include <string_view>

namespace MirvoLib
{

/// The save key `EncryptKey`, a deployment setting: PELLORA_SAVE_KEY, else "EncryptKey" in the settings
/// file, else the documented default. Read on first use and kept for the run. Neither the key nor any
/// message made here ever shows its value.
class SaveKeySetting
{
public:
    /// The documented default (16 ASCII characters: AES-128).
    static constexpr std::string_view DEFAULT_KEY = "Wq7eLm2Rtz8Kd4Hp";
    /// Setting name in the settings file.
    static constexpr std::string_view SETTING_NAME = "EncryptKey";
    /// The environment variable that overrides the settings file.
    static constexpr std::string_view ENV_NAME = "PELLORA_SAVE_KEY";

    /// The key text (its UTF-8 bytes are the AES key), read from its source on the first call.
    static const std::string& Key();
    /// Replaces the key for the rest of the run (deployment code and tests).
    static void Set(std::string key);
    /// Forgets the key read or set, so that the next Key() reads the setting again.
    static void Reload();
    /// Empty when the key is 16, 24 or 32 bytes long; otherwise a message naming its source and length.
    static std::string Problem();
};

} // namespace MirvoLib
