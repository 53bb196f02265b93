#pragma once

/// The settings are a tree of models. Each setting is one line of its model,
///
///     Setting<float> hacTurnAngle{this, "hacTurnAngle", 180, FloatRange{0, 360}};
///
/// and its stored key, default, range, model path and change notification all follow from that line. It reads and is
/// assigned like the value itself.

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/members.h"

namespace qlor {

class SettingsProperty;

class ISettingsModel {
public:
    /// The model, and the name of the property that has changed.
    Event<ISettingsModel&, std::string_view> PropertyChanged;

protected:
    ~ISettingsModel() = default;
};

class AbstractSettingsModel : public Tracked, public ISettingsModel {
public:
    /// A root.
    AbstractSettingsModel() = default;
    /// A sub-model, which is the field `name` of `owner`.
    AbstractSettingsModel(AbstractSettingsModel* owner, std::string name);

    /// Keys are the prefix, the names of the sub-models on the way, and the property's name, joined by dots.
    void SetPrefsPrefix(std::string prefix);
    /// Sub-models first, then the model's own properties in the order of their declaration, then its check values.
    virtual void LoadPlayerPrefs();
    /// Writes this sub-tree to the store, and the store to the disk. A save made inside another (by a listener) writes
    /// only to the store, which the outer one then writes out.
    void SavePlayerPrefs();

    /// Every property of this sub-tree with its key, derived ones included, in the order of loading.
    void ForEachProperty(const std::function<void(const std::string& key, SettingsProperty&)>& visit) const;

    /// Null if there is none of that name.
    AbstractSettingsModel* FindModel(std::string_view name) const;
    SettingsProperty* FindProperty(std::string_view name) const;

    /// The Base64 text of the MD5 digest of `text`, with "?" for each character outside ASCII. A stored format.
    static std::string mCreateMd5(std::string_view text);
    static bool mValidateMd5(std::string_view text, std::string_view checkValue) {
        return mCreateMd5(text) == checkValue;
    }

private:
    friend class SettingsProperty;

    void WriteToStore();

    std::string mName;
    std::string mPrefsPrefix;
    std::vector<AbstractSettingsModel*> mModels;
    std::vector<SettingsProperty*> mProperties;
};

/// The ends of a setting's slider. Nothing enforces them.
struct FloatRange {
    float min = 0;
    float max = 1;
};

/// A property of a model, for code that does not know its type.
class SettingsProperty {
public:
    SettingsProperty(const SettingsProperty&) = delete;

    virtual Value GetValue() const = 0;
    /// Throws InvalidCastError unless the value has the property's type; an enumeration takes an int.
    virtual void SetValue(const Value& value) = 0;
    /// Null unless the property is an enumeration.
    virtual const EnumType* GetEnumType() const { return nullptr; }
    /// False for a value that is computed from others.
    virtual bool IsStored() const { return false; }

    const std::string name;
    const std::optional<FloatRange> range;

protected:
    SettingsProperty(AbstractSettingsModel* model, std::string name, std::optional<FloatRange> range = {});
    ~SettingsProperty() = default;

    void Notify() const { mModel.PropertyChanged(mModel, name); }

    /// Reads an entry of the fallback's type. A damaged one is reported and gives the fallback.
    static Value Read(const std::string& key, const Value& fallback);
    static void Write(const std::string& key, const Value& value);

private:
    friend class AbstractSettingsModel;

    virtual void Load(const std::string& /*key*/) {}
    virtual void Save(const std::string& /*key*/) const {}

    AbstractSettingsModel& mModel;
};

/// A stored setting. It holds zero until it is loaded. A stored number need not name a member of its enumeration.
template <class T>
class Setting : public SettingsProperty {
    static_assert(Enumeration<T> || std::same_as<T, int> || std::same_as<T, std::int64_t> || std::floating_point<T> ||
                      std::same_as<T, std::string>,
                  "The type of this property can't be stored as PlayerPref: it takes int, std::int64_t, float, "
                  "double, std::string or an enumeration");

public:
    Setting(AbstractSettingsModel* model, std::string name, T defaultValue = {}, std::optional<FloatRange> range = {})
        : SettingsProperty(model, std::move(name), range), defaultValue(std::move(defaultValue)) {}
    virtual ~Setting() = default;

    virtual const T& Get() const { return mValue; }
    /// Notifies, and returns true, only if the value changes.
    virtual bool Set(const T& value) {
        if (value == mValue || (value != value && mValue != mValue)) return false;
        mValue = value;
        Notify();
        return true;
    }

    operator const T&() const { return Get(); }
    Setting& operator=(const T& value) {
        Set(value);
        return *this;
    }
    Setting& operator=(const Setting& other) {
        return *this = T(other.Get());
    }  // NOLINT(bugprone-unhandled-self-assignment)
    Setting& operator+=(const T& amount) requires std::is_arithmetic_v<T> { return *this = Get() + amount; }

    Value GetValue() const override { return ToValue(Get()); }
    void SetValue(const Value& value) override { Set(ValueAs<T>(value)); }
    const EnumType* GetEnumType() const override {
        if constexpr (Enumeration<T>) return &kEnumType<T>;
        return nullptr;
    }
    bool IsStored() const override { return true; }

    const T defaultValue;

protected:
    template <class Guarded>
    friend class GuardedSetting;

    mutable T mValue{};

private:
    void Load(const std::string& key) override { SetValue(Read(key, ToValue(defaultValue))); }
    void Save(const std::string& key) const override { Write(key, GetValue()); }
};

/// A stored record with a companion setting, "_" and its name, that holds a check value. A value that was edited
/// outside the game fails its check when it is next read, and becomes zero or empty (not the default).
template <class T>
class GuardedSetting : public Setting<T> {
public:
    GuardedSetting(AbstractSettingsModel* model, const std::string& name, T defaultValue = {})
        : Setting<T>(model, name, std::move(defaultValue)), mCheck(model, "_" + name) {}

    const T& Get() const override;
    bool Set(const T& value) override;

    using Setting<T>::operator=;
    GuardedSetting& operator=(const GuardedSetting& other) {  // NOLINT(bugprone-unhandled-self-assignment)
        Setting<T>::operator=(other);
        return *this;
    }

private:
    std::string CheckedText(const T& value) const { return Format("{0}{1}", value, this->name); }

    Setting<std::string> mCheck;
};

void WarnOfReset(std::string_view name);

template <class T>
const T& GuardedSetting<T>::Get() const {
    if (AbstractSettingsModel::mValidateMd5(CheckedText(this->mValue), mCheck.Get())) return this->mValue;
    WarnOfReset(this->name);
    this->mValue = {};
    mCheck.mValue = AbstractSettingsModel::mCreateMd5(CheckedText(this->mValue));
    mCheck.Notify();
    this->Notify();
    return this->mValue;
}

template <class T>
bool GuardedSetting<T>::Set(const T& value) {
    if (value == this->mValue) return false;
    mCheck = AbstractSettingsModel::mCreateMd5(CheckedText(value));
    return Setting<T>::Set(value);
}

/// A value that is computed from other settings: a whole number, or a member of one of several enumerations. It is
/// not stored, can't be set and never notifies.
template <class T>
class DerivedSetting final : public SettingsProperty {
    static_assert(std::same_as<T, int> || std::same_as<T, EnumValue>);

public:
    DerivedSetting(AbstractSettingsModel* model, std::string name, std::function<T()> compute)
        : SettingsProperty(model, std::move(name)), mCompute(std::move(compute)) {}

    T Get() const { return mCompute(); }
    operator T() const { return Get(); }

    Value GetValue() const override { return static_cast<int>(Get()); }
    void SetValue(const Value&) override { throw InvalidOperationError("{0} can't be set", name); }
    /// The enumeration of the value at this moment; throws as Get does.
    const EnumType* GetEnumType() const override {
        if constexpr (std::same_as<T, EnumValue>) return Get().type;
        return nullptr;
    }

private:
    std::function<T()> mCompute;
};

}  // namespace qlor
