/*
 * Resolves dotted paths to a model and one of its properties, then reads, converts or watches that
 * property. Listeners are filed by model and property name: the first on a model subscribes to its
 * change event, and OnPropertyChanged passes each change to those filed under the name. The
 * constructor registers the instance that INSTANCE() hands out, so it has to run first.
 */
#include "app/settings/data_binding.h"

#include <cmath>
#include <limits>
#include <utility>

namespace qlor {
namespace {

// The std::visit in SetTypedValue instantiates this for every pair of types, so a pair without a
// conversion must still compile and fails only when called.
template <class To, class From>
Value Convert(const From& from, std::string_view name) {
    if constexpr (std::same_as<To, From>) {
        return from;
    } else if constexpr (std::integral<To> && std::integral<From>) {
        // Whole numbers never pass through a float, so that ticks arrive exact.
        return std::in_range<To>(from) ? static_cast<To>(from)
                                       : throw OutOfRangeError("{0} does not fit into {1}", from, name);
    } else if constexpr (std::integral<To> && std::floating_point<From>) {
        // Negating the lowest value gives the first number too large, for int 2147483648, hence
        // the strict upper bound below. An unsigned type's lowest is 0, which would leave an empty
        // range.
        static_assert(std::is_signed_v<To>);
        // The lowest value of a signed type is a power of two, so both ends are exact in any float; NaN fits neither.
        constexpr From kLowest = static_cast<From>(std::numeric_limits<To>::min());
        // Rounding comes before the range check because it can push a value out: for int, a double
        // of 2147483647.5 becomes 2147483648 and is refused.
        const From whole = std::nearbyint(from);
        const bool fits = whole >= kLowest && whole < -kLowest;
        return fits ? static_cast<To>(whole) : throw OutOfRangeError("{0} does not fit into {1}", from, name);
    } else if constexpr (std::floating_point<To> && std::is_arithmetic_v<From>) {
        return static_cast<To>(from);
    } else {
        throw InvalidCastError("Can't convert a {0} for {1}", kFullTypeName<From>, name);
    }
}

}  // namespace

SettingsProperty& DataBinding::PropertyReference::Property() const {
    return obj && property ? *property : throw NullReferenceError("The reference has no property");
}

void DataBinding::PropertyReference::SetTypedValue(const Value& value) const {
    const std::string& name = Property().name;
    if (Property().GetEnumType()) throw InvalidCastError("Can't convert a value for the enumeration {0}", name);
    // The current value only supplies the target type; its content is ignored.
    const auto convert = [&]<class To>(const To&, const auto& from) { return Convert<To>(from, name); };
    SetPropertyValue(std::visit(convert, PropertyValue(), value));
}

DataBinding::DataBinding(AbstractSettingsModel& rootModel) : rootModel(rootModel) {
    Singleton<DataBinding>::SetINSTANCE(this);
}

DataBinding::ResolvedPath DataBinding::ResolvePath(std::string_view path) const {
    AbstractSettingsModel* model = &rootModel;
    for (std::string_view rest = path;;) {
        const std::string_view head = rest.substr(0, rest.find('.'));
        const bool isLast = head.size() == rest.size();
        AbstractSettingsModel* field = model->FindModel(head);
        // Properties count only at the end, so a path that runs on through one throws. Past that
        // check, a segment that isn't last has a field to descend into.
        SettingsProperty* property = isLast ? model->FindProperty(head) : nullptr;
        if (!field && !property) throw ArgumentError("Can't resolve model path {0}, {1} not found", path, head);
        if (isLast) return {*model, property, field};
        model = field;
        // A dot follows any head that isn't last, so there is a character to skip.
        rest.remove_prefix(head.size() + 1);
    }
}

DataBinding::PropertyReference DataBinding::PropertyAtPath(std::string_view path) const {
    const ResolvedPath resolved = ResolvePath(path);
    return {resolved.model, resolved.property};
}

std::variant<Value, AbstractSettingsModel*> DataBinding::ValueAtPath(std::string_view path) const {
    const ResolvedPath resolved = ResolvePath(path);
    if (resolved.property) return resolved.property->GetValue();
    return resolved.field;
}

void DataBinding::RequirePresent(bool listenerIsPresent) {
    if (!listenerIsPresent) throw NullReferenceError("The listener is missing");
}

DataBinding::PropertyReference DataBinding::BindableAtPath(std::string_view path) const {
    PropertyReference reference = PropertyAtPath(path);
    if (!reference.property) throw ArgumentError("Can't resolve model path {0}", path);
    return reference;
}

void DataBinding::Bind(const PropertyReference& reference, const Listener<>& binding) {
    const auto [entry, isFirst] = mModels.try_emplace(reference.obj.Get());
    // One subscription per model serves all its properties; a second would call every listener
    // twice per change.
    if (isFirst) reference.obj->PropertyChanged.Add({this, &DataBinding::OnPropertyChanged});
    entry->second[reference.property->name].Add(binding);
    // The listener is already filed, so it stays registered even if this first call throws.
    binding();
}

// An unresolvable path throws, but a path to a sub-model, or to a model nobody listens to, is
// ignored.
void DataBinding::Unbind(std::string_view path, const ListenerId& listener) {
    const ResolvedPath resolved = ResolvePath(path);
    const auto entry = mModels.find(&resolved.model);
    if (entry != mModels.end() && resolved.property) entry->second[resolved.property->name].RemoveById(listener);
}

void DataBinding::OnPropertyChanged(ISettingsModel& model, std::string_view name) {
    // The entry exists, since Bind adds it before subscribing and nothing here erases it.
    const auto& bindings = mModels.at(&model);
    if (const auto found = bindings.find(name); found != bindings.end()) found->second();
}

}  // namespace qlor
