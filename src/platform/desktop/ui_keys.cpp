#include "platform/desktop/ui_keys.h"

#include "platform/input/input.h"
#include "platform/ui/ui_events.h"
#include "platform/ui/ui_tree.h"
#include "platform/ui/widgets.h"

namespace tl {

namespace {

// The end the held keys ask for; keys asking for both ends cancel out, as on an axis.
std::int8_t sliderEnd(const SliderKeyBinding& b, const Input& input) {
    float sum = 0.f;
    for (const KeyDirection& d : {b.first, b.second})
        if (d.key >= 0 && input.keyHeld(d.key)) sum += d.value;
    return static_cast<std::int8_t>(sum > 0.f ? 1 : sum < 0.f ? -1 : 0);
}

void setSliders(const World& world, const char* name, std::int8_t end) {
    visitUi(world, [&](const UiNode& node) {
        if (node.object->name() != name) return;
        Slider* slider = node.object->getComponent<Slider>();
        if (!slider || !slider->enabled()) return;
        float value = end > 0   ? slider->maxValue
                      : end < 0 ? slider->minValue
                                : (slider->minValue + slider->maxValue) * 0.5f;
        // Listeners hear changes only.
        if (slider->value() != value) slider->setValue(value);
    });
}

void clickButtons(const World& world, const char* name, UiEvents& events) {
    visitUi(world, [&](const UiNode& node) {
        if (node.object->name() != name || !node.interactable) return;
        const Button* button = node.object->getComponent<Button>();
        if (button && button->acceptsPresses()) events.queue(UiEvents::Kind::Click, *node.object);
    });
}

}  // namespace

UiKeys::UiKeys(const ControlBindings& bindings)
    : sliderEnd_(bindings.sliders.size(), 0),
      buttonHeld_(bindings.buttons.size(), false),
      bindings_(bindings) {}

void UiKeys::apply(const World& world, const Input& input, UiEvents& events) {
    for (std::size_t i = 0; i < bindings_.sliders.size(); ++i) {
        const SliderKeyBinding& b = bindings_.sliders[i];
        std::int8_t end = sliderEnd(b, input);
        // Held, the slider is kept at its end (a panel shown meanwhile gets it too); the
        // release puts it back once. Sliders nobody's keys hold are left to the mouse.
        if (end == 0 && sliderEnd_[i] == 0) continue;
        setSliders(world, b.object, end);
        sliderEnd_[i] = end;
    }
    for (std::size_t i = 0; i < bindings_.buttons.size(); ++i) {
        const ButtonKeyBinding& b = bindings_.buttons[i];
        bool held = input.keyHeld(b.key);
        if (held && !buttonHeld_[i]) clickButtons(world, b.object, events);
        buttonHeld_[i] = held;
    }
}

}  // namespace tl
