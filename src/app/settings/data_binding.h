#pragma once

#include <map>
#include <typeindex>

#include "app/settings/settings_model.h"
#include "foundation/singleton.h"

namespace qlor {

/// Where the settings meet whatever shows, changes or follows them, and the bus of global actions.
///
/// A model path names the sub-models from the root and then a property: "newFlight.approach.wind.speed". Every call
/// resolves its path anew, and throws ArgumentError if it can't, so keep the PropertyReference. Listeners run inside
/// the setter or the firing, and their exceptions reach its caller.
class DataBinding : public Tracked {
public:
    static constexpr SingletonAttribute kSingleton{.allowAutoInstantiation = false};
    static Handle<DataBinding> INSTANCE() { return Singleton<DataBinding>::INSTANCE(); }

    /// One property of one model.
    struct PropertyReference {
        Handle<AbstractSettingsModel> obj;
        SettingsProperty* property = nullptr;  ///< Null if the path ended at a sub-model.

        /// Throws NullReferenceError if there is none.
        SettingsProperty& Property() const;
        Value PropertyValue() const { return Property().GetValue(); }
        void SetPropertyValue(const Value& value) const { Property().SetValue(value); }
        /// Converts a number to the property's type first; a half goes to the even neighbour. Not for enumerations.
        void SetTypedValue(const Value& value) const;
    };

    /// The model that holds a path's last segment, and what that names.
    struct ResolvedPath {
        AbstractSettingsModel& model;
        SettingsProperty* property;
        AbstractSettingsModel* field;
    };

    explicit DataBinding(AbstractSettingsModel& rootModel);

    /// Null if the root is not a `T`.
    template <class T>
    static T* GetRootModel() {
        return dynamic_cast<T*>(&INSTANCE()->rootModel);
    }

    ResolvedPath ResolvePath(std::string_view path) const;
    /// The owner of the last segment: for "audio" that is the root.
    AbstractSettingsModel& ModelAtPath(std::string_view path) const { return ResolvePath(path).model; }
    PropertyReference PropertyAtPath(std::string_view path) const;
    std::variant<Value, AbstractSettingsModel*> ValueAtPath(std::string_view path) const;

    /// Calls the listener at once, and after every change. `T` is the property's type; int and enumerations pass for
    /// each other, and Value takes anything. A listener added twice is called twice.
    template <class T>
    PropertyReference AddPropertyChangeListener(std::string_view path,
                                                const std::type_identity_t<Listener<T>>& listener) {
        RequirePresent(static_cast<bool>(listener));
        PropertyReference reference = BindableAtPath(path);
        Bind(reference, Listener<>::Adapting(listener, [=] {
                 if constexpr (std::same_as<T, Value>) {
                     listener(reference.PropertyValue());
                 } else {
                     listener(ValueAs<std::remove_cvref_t<T>>(reference.PropertyValue()));
                 }
             }));
        return reference;
    }

    /// Removes every registration of the listener on that property.
    template <class T>
    void RemovePropertyChangeListener(std::string_view path, const std::type_identity_t<Listener<T>>& listener) {
        RequirePresent(listener.Id() != ListenerId());
        Unbind(path, listener.Id());
    }

    /// An action added twice is called once.
    void AddActionListener(Enumeration auto key, Listener<> action) { Actions(key).AddOnce(std::move(action)); }
    void RemoveActionListener(Enumeration auto key, const Listener<>& action) { Actions(key).Remove(action); }
    void FireActionPerformed(Enumeration auto key) { Actions(key)(); }

    AbstractSettingsModel& rootModel;

private:
    static void RequirePresent(bool listenerIsPresent);
    PropertyReference BindableAtPath(std::string_view path) const;
    void Bind(const PropertyReference& reference, const Listener<>& binding);
    void Unbind(std::string_view path, const ListenerId& listener);
    void OnPropertyChanged(ISettingsModel& model, std::string_view name);

    Event<>& Actions(Enumeration auto key) { return mActionListeners[{typeid(key), static_cast<int>(key)}]; }

    std::map<const ISettingsModel*, std::map<std::string, Event<>, std::less<>>> mModels;
    std::map<std::pair<std::type_index, int>, Event<>> mActionListeners;
};

}  // namespace qlor
