#pragma once
// The UI model: widgets are components on scene objects whose rect places them on the
// 1280x720 reference screen.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/image/texture.h"
#include "platform/math/space.h"
#include "platform/scene/component.h"
#include "platform/ui/operation_binding.h"

namespace tl {

class Button : public Component {
public:
    static constexpr const char* kTypeName = "Button";
    static void describe(ComponentType& type);

    bool interactable = true;
    UiEvent onClick;
    UiEvent onPointerDown;
    UiEvent onPointerUp;

    // Whether a player's press reaches it: interactable, enabled, and its object active.
    bool acceptsPresses() const { return interactable && isActiveAndEnabled(); }
};

class Label : public Component {
public:
    static constexpr const char* kTypeName = "Label";
    static void describe(ComponentType& type);

    std::string text;
    float fontSize = 24.f;
    Vec4 color{1.f, 1.f, 1.f, 1.f};
};

class Image : public Component {
public:
    static constexpr const char* kTypeName = "Image";
    static void describe(ComponentType& type);

    std::string sprite;
    float fillAmount = 1.f;
    Vec4 color{1.f, 1.f, 1.f, 1.f};
};

class RawImage : public Component {
public:
    static constexpr const char* kTypeName = "RawImage";
    static void describe(ComponentType& type);

    std::shared_ptr<const Texture> texture;
    Vec4 color{1.f, 1.f, 1.f, 1.f};
};

class Slider : public Component {
public:
    static constexpr const char* kTypeName = "Slider";
    static void describe(ComponentType& type);

    float minValue = 0.f;
    float maxValue = 1.f;
    float value() const { return value_; }
    // Clamped into [minValue, maxValue]; listeners hear every change.
    void setValue(float v);
    std::vector<std::function<void(float)>> onValueChanged;

    float value_ = 0.f;  // public for the field table; set through setValue
};

class CanvasGroup : public Component {
public:
    static constexpr const char* kTypeName = "CanvasGroup";
    static void describe(ComponentType& type);

    float alpha = 1.f;
    bool interactable = true;
};

}  // namespace tl
