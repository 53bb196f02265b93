#pragma once

#include <unordered_map>

#include "engine/core/event.h"
#include "foundation/singleton.h"

namespace qlor {

/// Every text that the player sees, by key, from assets/Translations.
class Translation : public Component {
public:
    static constexpr SingletonAttribute kSingleton{};
    static constexpr std::string_view path = "Translations";

    explicit Translation(std::string countryCode = "en_us") : countryCode(std::move(countryCode)) {}

    /// A missing key is logged, and gives "!" and the key.
    static std::string Get(const std::string& key);
    static std::string Get(Enumeration auto value) { return Get(KeyOf(value)); }
    static void Set(const std::string& key, std::string value);
    static void Set(Enumeration auto key, std::string value) { Set(KeyOf(key), std::move(value)); }
    static bool ContainsKey(const std::string& key);

    /// "ENUM_LANDINGSITE_KSC"
    static std::string KeyOf(const EnumType& type, int number);
    template <Enumeration E>
    static std::string KeyOf(E value) {
        return KeyOf(kEnumType<E>, static_cast<int>(value));
    }

    /// "ENUM_PLAYER_USER" is the player's own name. The settings, which lie above this, say where to get it.
    static void SetUserNameSource(Listener<std::string&> source);
    /// How many look-ups have failed in this run.
    static int MissingCount();

    std::string Translate(const std::string& key) const;

    /// The texts of a table: each row of two fields, the second not empty, maps its key to its text. When a key comes
    /// twice the later row wins; every other row is left out.
    static std::unordered_map<std::string, std::string> ReadTable(std::string_view csv);

    const std::string countryCode;

private:
    void OnCreate() override;

    std::unordered_map<std::string, std::string> mDict;
};

}  // namespace qlor
