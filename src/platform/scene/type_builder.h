#pragma once
// Declares a component type's editor-set fields and bindable operations, once, in the
// component's describe():
//
//   void Slider::describe(ComponentType& type) {
//       TypeBuilder<Slider>(type)
//           .field("minValue", &Slider::minValue)
//           .field("value", &Slider::value, &Slider::setValue)   // through a getter/setter
//           .operation("reset", &Slider::reset);                  // void () or void (int32)
//   }
//
// A derived type includes its base's fields and operations with .base<Base>() (which runs
// Base::describe on this type). Every component also has the fields of commonFields()
// ("enabled"); findField looks in both.
#include <cassert>
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/component_type.h"
#include "platform/scene/field_codec.h"
#include "platform/scene/field_context.h"

namespace tl {

// Fields every component has, whatever its type: "enabled" (the component's enabled flag).
const std::vector<FieldDesc>& commonFields();
// The type's own field of that name, else the common one; nullptr when neither has it.
const FieldDesc* findField(const ComponentType& type, std::string_view name);

namespace detail {
template <class B, class D>
concept BaseOf = std::is_base_of_v<B, D>;
template <class B, class D>
concept ProperBaseOf = std::is_base_of_v<B, D> && !std::is_same_v<B, D>;
// Member pointers to functions are operations, not fields.
template <class M>
concept DataType = !std::is_function_v<M>;
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    // A data member of T (or of a base of T).
    template <detail::DataType M, detail::BaseOf<T> C>
    TypeBuilder& field(std::string name, M C::*member) {
        static_assert(HasFieldCodec<M>, "no FieldCodec for this field type");
        FieldDesc f;
        f.name = std::move(name);
        f.typeName = FieldCodec<M>::typeName();
        f.read = [member](Component& c, const YAML::Node& node, FieldContext& context) {
            M& target = static_cast<T&>(c).*member;
            // A scene load writes straight into the field, because deferred references must
            // land there; the load is dropped whole on an error. Immediate reads go through a
            // copy so a bad value leaves the field as it was.
            if (!context.immediate()) return FieldCodec<M>::read(node, target, context);
            M value = target;
            std::string error = FieldCodec<M>::read(node, value, context);
            if (error.empty()) target = std::move(value);
            return error;
        };
        f.write = [member](const Component& c) {
            return FieldCodec<M>::write(static_cast<const T&>(c).*member);
        };
        add(std::move(f));
        return *this;
    }

    // A value read with `getter` and set with `setter`: member functions of T (or a base) or
    // callables taking (const T&) and (T&, value).
    template <std::invocable<const T&> Get, class Set>
    TypeBuilder& field(std::string name, Get getter, Set setter) {
        using V = std::remove_cvref_t<std::invoke_result_t<Get, const T&>>;
        static_assert(HasFieldCodec<V>, "no FieldCodec for this field type");
        static_assert(!kFieldRefersToObjects<V>,
                      "a field that names objects must be a data member (it is resolved later)");
        static_assert(std::invocable<Set, T&, V>, "the setter must accept the getter's type");
        FieldDesc f;
        f.name = std::move(name);
        f.typeName = FieldCodec<V>::typeName();
        f.read = [getter, setter](Component& c, const YAML::Node& node, FieldContext& context) {
            T& t = static_cast<T&>(c);
            V value = std::invoke(getter, std::as_const(t));
            std::string error = FieldCodec<V>::read(node, value, context);
            if (error.empty()) std::invoke(setter, t, std::move(value));
            return error;
        };
        f.write = [getter](const Component& c) {
            return FieldCodec<V>::write(std::invoke(getter, static_cast<const T&>(c)));
        };
        add(std::move(f));
        return *this;
    }

    template <detail::BaseOf<T> C>
    TypeBuilder& operation(std::string name, void (C::*fn)()) {
        assert(!type_.operation(name) && "operation declared twice");
        type_.addOperation({std::move(name), false,
                            [fn](Component& c, std::int32_t) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }

    template <detail::BaseOf<T> C>
    TypeBuilder& operation(std::string name, void (C::*fn)(std::int32_t)) {
        assert(!type_.operation(name) && "operation declared twice");
        type_.addOperation({std::move(name), true, [fn](Component& c, std::int32_t arg) {
                                (static_cast<T&>(c).*fn)(arg);
                            }});
        return *this;
    }

    // Everything Base::describe declares, on this type.
    template <detail::ProperBaseOf<T> Base>
    TypeBuilder& base() {
        Base::describe(type_);
        return *this;
    }

private:
    void add(FieldDesc f) {
        assert(!type_.field(f.name) && "field declared twice");
        type_.addField(std::move(f));
    }

    ComponentType& type_;
};

}  // namespace tl
