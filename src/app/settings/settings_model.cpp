/*
 * Walks a tree of models to load, save, list and look up settings, and moves single values to and
 * from Preferences. Models and properties enter themselves in their owner's lists as they are
 * constructed, and those lists fix the order of every walk. Each model keeps its own full prefix,
 * so SetPrefsPrefix has to run on the finished tree before a load or save.
 */
#include "app/settings/settings_model.h"

#include "engine/core/digest.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"

namespace qlor {
namespace {

// Serves the two types that Write stores as text, std::int64_t and double. The fallback is handed
// over as text too, so it takes the same path through the parser as a stored entry.
template <class Number>
Number ReadDecimalText(const std::string& key, Number fallback) {
    const std::string text = Preferences::Get().GetText(key, Format("{0}", fallback));
    if (const auto number = ParseNumber<Number>(text)) return *number;
    LogWarning("[PREFS] {0} holds \"{1}\", which is not a number; using its default", key, text);
    return fallback;
}

// The leading underscore alone decides, so a plain setting with such a name would be sorted among
// the check values.
bool IsCheckValue(const SettingsProperty* property) { return property->name.starts_with('_'); }

}  // namespace

AbstractSettingsModel::AbstractSettingsModel(AbstractSettingsModel* owner, std::string name) : mName(std::move(name)) {
    owner->mModels.push_back(this);
}

void AbstractSettingsModel::SetPrefsPrefix(std::string prefix) {
    mPrefsPrefix = std::move(prefix);
    // With the prefix "qlor", a sub-model "a" gets "qlor.a" and its property "b" the key
    // "qlor.a.b". A sub-model added later keeps an empty prefix until this runs again.
    for (AbstractSettingsModel* model : mModels) model->SetPrefsPrefix(mPrefsPrefix + "." + model->mName);
}

void AbstractSettingsModel::LoadPlayerPrefs() {
    for (AbstractSettingsModel* model : mModels) model->LoadPlayerPrefs();
    for (SettingsProperty* property : mProperties) property->Load(mPrefsPrefix + "." + property->name);
}

void AbstractSettingsModel::SavePlayerPrefs() {
    // A listener that a check's reset calls may save too: only the outermost save writes the file, once.
    static int depth = 0;
    struct Nesting {
        Nesting() { ++depth; }
        ~Nesting() { --depth; }
    };
    {
        // The inner block ends before the depth is tested, so the outermost save sees 0 there and
        // a nested one at least 1. The destructor also lowers the count when a write throws.
        const Nesting nesting;
        WriteToStore();
    }
    if (depth == 0) Preferences::Get().Save();
}

void AbstractSettingsModel::WriteToStore() {
    for (AbstractSettingsModel* model : mModels) model->WriteToStore();
    for (const SettingsProperty* property : mProperties) property->Save(mPrefsPrefix + "." + property->name);
}

void AbstractSettingsModel::ForEachProperty(
    const std::function<void(const std::string& key, SettingsProperty&)>& visit) const {
    for (const AbstractSettingsModel* model : mModels) model->ForEachProperty(visit);
    for (SettingsProperty* property : mProperties) visit(mPrefsPrefix + "." + property->name, *property);
}

AbstractSettingsModel* AbstractSettingsModel::FindModel(std::string_view name) const {
    // Looks only at direct sub-models, not deeper ones; of two with the same name the first
    // declared wins.
    const auto found = std::ranges::find(mModels, name, &AbstractSettingsModel::mName);
    return found == mModels.end() ? nullptr : *found;
}

SettingsProperty* AbstractSettingsModel::FindProperty(std::string_view name) const {
    const auto found = std::ranges::find(mProperties, name, &SettingsProperty::name);
    return found == mProperties.end() ? nullptr : *found;
}

std::string AbstractSettingsModel::mCreateMd5(std::string_view text) {
    std::string ascii;
    for (const unsigned char byte : text) {
        // In UTF-8 the bytes 0x80 to 0xBF continue a character. Skipping them makes the two bytes
        // C3 A9 a single "?", from the C3.
        const bool continuesCharacter = (byte & 0xC0) == 0x80;
        if (!continuesCharacter) ascii += byte < 0x80 ? static_cast<char>(byte) : '?';
    }
    return Base64(Md5(ascii));
}

SettingsProperty::SettingsProperty(AbstractSettingsModel* model, std::string name, std::optional<FloatRange> range)
    : name(std::move(name)), range(range), mModel(*model) {
    // Check values come last, so that the stored one replaces the one that loading its value has just computed.
    auto& properties = model->mProperties;
    // With "a" and "_a" in the list, adding "b" gives "a", "b", "_a", and adding "_b" then puts it
    // last.
    properties.insert(IsCheckValue(this) ? properties.end() : std::ranges::find_if(properties, IsCheckValue), this);
}

// The type held by the fallback picks the store call, so the caller has to pass a default of the
// setting's own type.
Value SettingsProperty::Read(const std::string& key, const Value& fallback) {
    const Preferences& store = Preferences::Get();
    if (const auto* number = std::get_if<int>(&fallback)) return store.GetInt(key, *number);
    if (const auto* number = std::get_if<float>(&fallback)) return store.GetFloat(key, *number);
    if (const auto* number = std::get_if<std::int64_t>(&fallback)) return ReadDecimalText(key, *number);
    if (const auto* number = std::get_if<double>(&fallback)) return ReadDecimalText(key, *number);
    return store.GetText(key, ValueAs<std::string>(fallback));
}

// Splits the types just as Read does. Change both together, or an entry is written in one form and
// looked up in another.
void SettingsProperty::Write(const std::string& key, const Value& value) {
    Preferences& store = Preferences::Get();
    if (const auto* number = std::get_if<int>(&value)) return store.SetInt(key, *number);
    if (const auto* number = std::get_if<float>(&value)) return store.SetFloat(key, *number);
    if (const auto* number = std::get_if<std::int64_t>(&value)) return store.SetText(key, Format("{0}", *number));
    if (const auto* number = std::get_if<double>(&value)) return store.SetText(key, Format("{0}", *number));
    store.SetText(key, ValueAs<std::string>(value));
}

void WarnOfReset(std::string_view name) { LogWarning("Reset {0} - This should only happen on first start", name); }

}  // namespace qlor
