#include <fstream>

#include "app/settings/data_binding.h"
#include "app/settings/qlor_settings.h"
#include "drive/topics.h"
#include "engine/time/time.h"
#include "file_reads/file_reads.h"
#include "foundation/text/translation.h"
#include "platform/platform_service_plug.h"

namespace qlor::drive {
namespace {

SettingsProperty& PropertyNamedBy(Arguments& arguments) {
    const std::string path = arguments.Word("The path");
    SettingsProperty* property = DataBinding::INSTANCE()->PropertyAtPath(path).property;
    return property ? *property : throw ArgumentError("{0} is a group of settings", path);
}

std::string TextOf(const SettingsProperty& property) {
    if (const EnumType* type = property.GetEnumType()) return type->NameOf(ValueAs<int>(property.GetValue()));
    const auto spell = []<class T>(const T& value) {
        if constexpr (std::is_arithmetic_v<T> || std::same_as<T, std::string>) return Format("{0}", value);
        return std::string();
    };
    return std::visit(spell, property.GetValue());
}

std::optional<Value> ParseFor(const SettingsProperty& property, const std::string& text) {
    if (const EnumType* type = property.GetEnumType()) return type->Find(text);
    const auto parse = [&]<class T>(const T&) -> std::optional<Value> {
        if constexpr (std::is_arithmetic_v<T>) {
            const auto number = ParseNumber<T>(text);
            return number && std::isfinite(*number) ? number : std::nullopt;
        }
        return text;
    };
    return std::visit(parse, property.GetValue());
}

void Set(Arguments& arguments) {
    SettingsProperty& property = PropertyNamedBy(arguments);
    const std::string text = arguments.Rest();
    const auto value = ParseFor(property, text);
    property.SetValue(value ? *value : throw ArgumentError("{0} can't be \"{1}\"", property.name, text));
}

/// A line of the kernel's account of this program's memory, "VmRSS" say, in MiB; null where there is none.
Json MemoryMiB(std::string_view entry) {
    const UncountedReads ours;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (!line.starts_with(entry) || line.size() <= entry.size() || line[entry.size()] != ':') continue;
        const auto kibibytes =
            ParseNumber<double>(Trim(line.substr(entry.size() + 1, line.find(" kB") - entry.size() - 1)));
        if (kibibytes) return std::round(*kibibytes / 1024 * 10) / 10;
    }
    return nullptr;
}

/// With a value after the path it checks instead of printing.
void Get(Arguments& arguments) {
    const std::string text = TextOf(PropertyNamedBy(arguments));
    if (arguments.AtEnd()) return Print(text);
    if (arguments.Rest() != text) throw Error("it is {0}", text);
}

}  // namespace

void AddApplicationTopic(Player& player) {
    player.AddCommand("set", Set);
    player.AddCommand("get", Get);
    player.AddCommand("action", [](Arguments& arguments) {
        DataBinding::INSTANCE()->FireActionPerformed(arguments.Member<QlorSettings::GlobalActions>());
    });

    player.AddField("planetState", [] { return Format("{0}", QlorSettings::Root().planetState); });
    player.AddField("gameState", [] { return Format("{0}", QlorSettings::Root().gameState); });
    player.AddField("errors", LoggedErrorCount);
    // Seconds on the player's clock since the start: where a recording made with --wav has got to.
    player.AddField("clockSeconds", [] { return Time::Now(); });
    player.AddField("missingTranslations", Translation::MissingCount);
    // The resident memory now and at its peak, in MiB.
    player.AddField("residentMiB", [] { return MemoryMiB("VmRSS"); });
    player.AddField("peakResidentMiB", [] { return MemoryMiB("VmHWM"); });
    // The player's score on each board as the last refresh of the boards from the top found it, null where it found
    // none: the boards refresh at the start and while their page is shown.
    player.AddField("boards", [] {
        using Plug = PlatformServicePlug;
        Json boards = Json::object();
        for (const std::string_view name : Plug::LEADERBOARDS) {
            const auto entry = Plug::LeaderboardTop100().find(name);
            const int row =
                entry == Plug::LeaderboardTop100().end() ? -1 : Plug::GetUserLeaderboardIndex(entry->second);
            boards[std::string(name)] = row < 0 ? Json(nullptr) : Json((*entry->second)[std::size_t(row)].Score);
        }
        return boards;
    });
}

}  // namespace qlor::drive
