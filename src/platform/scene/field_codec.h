#pragma once
// Reading and writing component field values in scene-file syntax.
//
// FieldCodec<M> is specialised for every supported field type:
//   static std::string typeName();                                   // for messages
//   static std::string read(const YAML::Node&, M& out, FieldContext&);  // error text, "" = ok
//   static YAML::Node write(const M& value);
// Codecs of values that name other objects also declare `refersToObjects = true`: in a
// scene load they write into `out` only once the whole file is built, so `out` must be the
// field itself, not a temporary.
//
// An enum is read and written by name once its names are declared (at global scope, as a
// specialisation of tl::EnumNames):
//   template <> struct tl::EnumNames<game::Gear> {
//       static constexpr const char* typeName = "Gear";
//       static constexpr tl::EnumName<game::Gear> names[] = {{game::Gear::Low, "Low"}, ...};
//   };
#include <yaml-cpp/yaml.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/math/space.h"
#include "platform/scene/field_context.h"
#include "platform/scene/game_object.h"

namespace tl {

template <class M>
struct FieldCodec;  // no generic codec: a field type without one does not compile

template <class E>
struct EnumName {
    E value;
    const char* name;
};

template <class E>
struct EnumNames;

template <>
struct EnumNames<Shape::Kind> {
    static constexpr const char* typeName = "shape kind";
    static constexpr EnumName<Shape::Kind> names[] = {{Shape::Kind::Box, "box"},
                                                      {Shape::Kind::Cylinder, "cylinder"},
                                                      {Shape::Kind::Sphere, "sphere"}};
};

template <class M>
concept HasFieldCodec = requires {
    FieldCodec<M>::typeName();
};

// An enum whose names are declared with EnumNames.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::names;
};

template <class T>
concept ComponentClass = std::is_base_of_v<Component, T>;

template <class M>
inline constexpr bool kFieldRefersToObjects = requires {
    requires FieldCodec<M>::refersToObjects;
};

namespace codec {

// "\"txet\"", "a list", "a map", "nothing": what a node holds, for "got ..." in messages.
std::string describe(const YAML::Node& node);
bool isNull(const YAML::Node& node);

std::string readBool(const YAML::Node& node, bool& out, FieldContext& context);
std::string readInt32(const YAML::Node& node, std::int32_t& out, FieldContext& context);
std::string readFloat(const YAML::Node& node, float& out, FieldContext& context);
std::string readDouble(const YAML::Node& node, double& out, FieldContext& context);
std::string readString(const YAML::Node& node, std::string& out, FieldContext& context);
// A list of exactly `count` numbers.
std::string readFloats(const YAML::Node& node, float* out, int count, const char* shape,
                       FieldContext& context);
std::string readColor(const YAML::Node& node, Vec4& out, FieldContext& context);
std::string readEnum(const YAML::Node& node, int& out, const char* typeName, const int* values,
                     const char* const* names, std::size_t count, FieldContext& context);
// A reference field: null clears `out` at once; a path is handed to the context, and once
// it names an object `fill(object, out)` sets the field or returns why it cannot.
template <class P, class Fill>
std::string readReference(const YAML::Node& node, P*& out, FieldContext& context, Fill fill) {
    if (isNull(node)) {
        out = nullptr;
        return {};
    }
    return context.refer(node, [slot = &out, fill](GameObject& o) { return fill(o, *slot); });
}

YAML::Node writeFloat(float value);
YAML::Node writeDouble(double value);
YAML::Node writeFloats(const float* values, int count);
YAML::Node writeObject(const GameObject* object);
// The path of the object that owns `part` (a transform or a component), or null.
template <class P>
YAML::Node writeOwner(const P* part) {
    return writeObject(part ? &part->gameObject() : nullptr);
}

}  // namespace codec

template <>
struct FieldCodec<bool> {
    static std::string typeName() { return "bool"; }
    static std::string read(const YAML::Node& n, bool& out, FieldContext& c) {
        return codec::readBool(n, out, c);
    }
    static YAML::Node write(const bool& v) { return YAML::Node(v); }
};

template <>
struct FieldCodec<std::int32_t> {
    static std::string typeName() { return "int"; }
    static std::string read(const YAML::Node& n, std::int32_t& out, FieldContext& c) {
        return codec::readInt32(n, out, c);
    }
    static YAML::Node write(const std::int32_t& v) { return YAML::Node(v); }
};

template <>
struct FieldCodec<float> {
    static std::string typeName() { return "float"; }
    static std::string read(const YAML::Node& n, float& out, FieldContext& c) {
        return codec::readFloat(n, out, c);
    }
    static YAML::Node write(const float& v) { return codec::writeFloat(v); }
};

template <>
struct FieldCodec<double> {
    static std::string typeName() { return "double"; }
    static std::string read(const YAML::Node& n, double& out, FieldContext& c) {
        return codec::readDouble(n, out, c);
    }
    static YAML::Node write(const double& v) { return codec::writeDouble(v); }
};

template <>
struct FieldCodec<std::string> {
    static std::string typeName() { return "string"; }
    static std::string read(const YAML::Node& n, std::string& out, FieldContext& c) {
        return codec::readString(n, out, c);
    }
    static YAML::Node write(const std::string& v) { return YAML::Node(v); }
};

template <>
struct FieldCodec<Vec2> {
    static std::string typeName() { return "[x, y]"; }
    static std::string read(const YAML::Node& n, Vec2& out, FieldContext& c) {
        return codec::readFloats(n, &out.x, 2, "[x, y]", c);
    }
    static YAML::Node write(const Vec2& v) { return codec::writeFloats(&v.x, 2); }
};

template <>
struct FieldCodec<Vec3> {
    static std::string typeName() { return "[x, y, z]"; }
    static std::string read(const YAML::Node& n, Vec3& out, FieldContext& c) {
        return codec::readFloats(n, &out.x, 3, "[x, y, z]", c);
    }
    static YAML::Node write(const Vec3& v) { return codec::writeFloats(&v.x, 3); }
};

// Colours: [r, g, b, a] or [r, g, b] with components in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Vec4> {
    static std::string typeName() { return "colour"; }
    static std::string read(const YAML::Node& n, Vec4& out, FieldContext& c) {
        return codec::readColor(n, out, c);
    }
    static YAML::Node write(const Vec4& v) { return codec::writeFloats(&v.x, 4); }
};

// Rotations as Euler degrees [x, y, z] (see math/space.h for the order).
template <>
struct FieldCodec<Quat> {
    static std::string typeName() { return "Euler angles [x, y, z]"; }
    static std::string read(const YAML::Node& n, Quat& out, FieldContext& c) {
        Vec3 e;
        std::string error = codec::readFloats(n, &e.x, 3, "Euler angles [x, y, z]", c);
        if (error.empty()) out = fromEuler(e);
        return error;
    }
    static YAML::Node write(const Quat& q) {
        Vec3 e = toEuler(q);
        return codec::writeFloats(&e.x, 3);
    }
};

template <NamedEnum E>
struct FieldCodec<E> {
    static std::string typeName() { return EnumNames<E>::typeName; }
    static std::string read(const YAML::Node& n, E& out, FieldContext& c) {
        constexpr std::size_t count = std::size(EnumNames<E>::names);
        int values[count];
        const char* names[count];
        for (std::size_t i = 0; i < count; ++i) {
            values[i] = static_cast<int>(EnumNames<E>::names[i].value);
            names[i] = EnumNames<E>::names[i].name;
        }
        int v = 0;
        std::string error = codec::readEnum(n, v, EnumNames<E>::typeName, values, names, count, c);
        if (error.empty()) out = static_cast<E>(v);
        return error;
    }
    static YAML::Node write(const E& v) {
        for (const auto& entry : EnumNames<E>::names)
            if (entry.value == v) return YAML::Node(std::string(entry.name));
        return YAML::Node(static_cast<long long>(v));  // a value without a name
    }
};

template <HasFieldCodec T>
struct FieldCodec<std::vector<T>> {
    static constexpr bool refersToObjects = kFieldRefersToObjects<T>;
    static std::string typeName() { return "list of " + FieldCodec<T>::typeName(); }
    static std::string read(const YAML::Node& n, std::vector<T>& out, FieldContext& c) {
        if (codec::isNull(n)) {
            out.clear();
            return {};
        }
        if (!n.IsSequence())
            return c.fail(n, "expected a " + typeName() + ", got " + codec::describe(n));
        // Filled in place: deferred references point into these elements.
        out.clear();
        out.resize(n.size());
        std::size_t i = 0;
        for (const YAML::Node& item : n) {
            const std::string at = "item " + std::to_string(i) + ": ";
            FieldContext::Scope scope(c, at);
            std::string error;
            if constexpr (std::is_same_v<T, bool>) {
                bool b = false;
                error = FieldCodec<bool>::read(item, b, c);
                out[i] = b;
            } else {
                error = FieldCodec<T>::read(item, out[i], c);
            }
            if (!error.empty()) return at + error;
            ++i;
        }
        return {};
    }
    static YAML::Node write(const std::vector<T>& v) {
        YAML::Node n(YAML::NodeType::Sequence);
        for (const T& item : v) n.push_back(FieldCodec<T>::write(item));
        n.SetStyle(YAML::EmitterStyle::Flow);
        return n;
    }
};

template <>
struct FieldCodec<GameObject*> {
    static constexpr bool refersToObjects = true;
    static std::string typeName() { return "object path"; }
    static std::string read(const YAML::Node& n, GameObject*& out, FieldContext& c) {
        return codec::readReference(n, out, c, [](GameObject& o, GameObject*& slot) {
            slot = &o;
            return std::string();
        });
    }
    static YAML::Node write(GameObject* const& v) { return codec::writeObject(v); }
};

template <>
struct FieldCodec<Transform*> {
    static constexpr bool refersToObjects = true;
    static std::string typeName() { return "transform path"; }
    static std::string read(const YAML::Node& n, Transform*& out, FieldContext& c) {
        return codec::readReference(n, out, c, [](GameObject& o, Transform*& slot) {
            slot = &o.transform();
            return std::string();
        });
    }
    static YAML::Node write(Transform* const& v) { return codec::writeOwner(v); }
};

namespace codec {
template <class T>
std::string componentTypeName() {
    if constexpr (requires { T::kTypeName; })
        return T::kTypeName;
    else
        return "component";
}
}  // namespace codec

// A component: the first one on the object at the path that is a T (or derives from it).
template <ComponentClass T>
struct FieldCodec<T*> {
    static constexpr bool refersToObjects = true;
    static std::string typeName() { return codec::componentTypeName<T>() + " path"; }
    static std::string read(const YAML::Node& n, T*& out, FieldContext& c) {
        std::string path = n.IsScalar() ? n.Scalar() : std::string();
        return codec::readReference(n, out, c, [path](GameObject& o, T*& slot) -> std::string {
            T* found = o.getComponent<T>();
            if (!found) return path + " has no " + codec::componentTypeName<T>();
            slot = found;
            return {};
        });
    }
    static YAML::Node write(T* const& v) { return codec::writeOwner(v); }
};

}  // namespace tl
