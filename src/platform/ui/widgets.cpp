#include "platform/ui/widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/type_builder.h"
#include "platform/ui/ui_codecs.h"

namespace tl {

void Button::describe(ComponentType& type) {
    TypeBuilder<Button>(type)
        .field("interactable", &Button::interactable)
        .field("onClick", &Button::onClick)
        .field("onPointerDown", &Button::onPointerDown)
        .field("onPointerUp", &Button::onPointerUp);
}

void Label::describe(ComponentType& type) {
    TypeBuilder<Label>(type)
        .field("text", &Label::text)
        .field("fontSize", &Label::fontSize)
        .field("color", &Label::color);
}

void Image::describe(ComponentType& type) {
    TypeBuilder<Image>(type)
        .field("sprite", &Image::sprite)
        .field("fillAmount", &Image::fillAmount)
        .field("color", &Image::color);
}

void RawImage::describe(ComponentType& type) {
    TypeBuilder<RawImage>(type).field("color", &RawImage::color);
}

void Slider::describe(ComponentType& type) {
    // The limits come first: scene files apply fields in this order, so the value is clamped
    // by the limits of the same entry wherever they stand in the file.
    TypeBuilder<Slider>(type)
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("value", &Slider::value, &Slider::setValue);
}

void Slider::setValue(float v) {
    if (std::isnan(v)) return;
    // max before min: with inverted limits the value settles on minValue, never outside both.
    float clamped = std::max(std::min(v, maxValue), minValue);
    if (clamped == value_) return;
    value_ = clamped;
    // A copy: a listener may add or remove listeners.
    std::vector<std::function<void(float)>> listeners = onValueChanged;
    for (const auto& fn : listeners) fn(value_);
}

void CanvasGroup::describe(ComponentType& type) {
    TypeBuilder<CanvasGroup>(type)
        .field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable);
}

}  // namespace tl
