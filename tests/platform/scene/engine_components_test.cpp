/*
 * Pins down the field names that engine components offer to scene files and the rules by which
 * Slider guards its value. The first test needs just a registry filled by
 * registerEngineComponents. The slider tests build a quiet Engine and count calls of
 * onValueChanged, once with direct setValue calls and once with a value given as text, which has
 * to end in the same setter.
 */
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/engine_components.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/type_builder.h"
#include "platform/scene/world.h"
#include "platform/ui/widgets.h"
#include "probe_components.h"

namespace tl {
namespace {

TEST(EngineComponents, RegisteredWithTheirSceneFileFields) {
    ComponentRegistry registry;
    registerEngineComponents(registry);
    const std::map<std::string, std::vector<std::string>> want = {
        {"Button", {"interactable", "onClick", "onPointerDown", "onPointerUp"}},
        {"Label", {"text", "fontSize", "color"}},
        {"Image", {"sprite", "fillAmount", "color"}},
        {"RawImage", {"color"}},
        {"Slider", {"minValue", "maxValue", "value"}},
        {"CanvasGroup", {"alpha", "interactable"}},
        {"AudioSource", {"clip", "volume", "pitch", "loop", "playOnAwake", "music"}},
    };
    for (const auto& [typeName, fields] : want) {
        // A null type ends the test, because the checks below dereference it.
        const ComponentType* type = registry.find(typeName);
        ASSERT_NE(type, nullptr) << typeName;
        std::vector<std::string> got;
        for (const FieldDesc& f : type->fields()) got.push_back(f.name);
        // Compares whole lists, so an extra, missing or reordered field fails as well as a renamed
        // one.
        EXPECT_EQ(got, fields) << typeName;
        // Enabled is not in the type's own list; findField also looks among the fields common to
        // components.
        EXPECT_NE(findField(*type, "enabled"), nullptr) << typeName;
        EXPECT_NE(type->create(), nullptr) << typeName;
    }
}

TEST(EngineComponents, SliderValueIsClampedAndChangesAreHeard) {
    Engine engine(test::quietEngine());
    auto* slider = engine.world().createObject("S").addComponent<Slider>();
    slider->minValue = 1.f;
    slider->maxValue = 3.f;
    std::vector<float> heard;
    slider->onValueChanged.push_back([&](float v) { heard.push_back(v); });

    // Pairs of the value set and the value expected after clamping to 1..3.
    const std::vector<std::pair<float, float>> steps = {{2.f, 2.f}, {2.f, 2.f},  {5.f, 3.f},
                                                        {9.f, 3.f}, {-4.f, 1.f}, {1.5f, 1.5f}};
    for (const auto& [set, value] : steps) {
        slider->setValue(set);
        EXPECT_EQ(slider->value(), value) << "set " << set;
    }
    // Only real changes are announced: setting 2 twice, or 9 while at the maximum, is not one.
    EXPECT_EQ(heard, (std::vector<float>{2.f, 3.f, 1.f, 1.5f}));

    // NaN compares false with both limits, so plain clamping could let it through. The slider must
    // keep its last value.
    slider->setValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(slider->value(), 1.5f);

    // Inverted limits settle on the minimum rather than leaving the value outside both.
    slider->minValue = 5.f;
    slider->maxValue = 4.f;
    slider->setValue(4.5f);
    EXPECT_EQ(slider->value(), 5.f);
}

TEST(EngineComponents, SliderValueFieldGoesThroughTheSetter) {
    Engine engine(test::quietEngine());
    auto* slider = engine.world().createObject("S").addComponent<Slider>();
    int calls = 0;
    slider->onValueChanged.push_back([&](float) { ++calls; });
    FieldContext context(engine.registry(), resolverOver({}));
    // An empty string means success: 7 is a valid number, and limiting it is the setter's job, not
    // a reading error.
    EXPECT_EQ(setFieldFromText(*slider, "value", "7", context), "");
    EXPECT_EQ(slider->value(), 1.f);  // clamped to the default maximum
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(fieldText(*slider, "value"), "1");
}

}  // namespace
}  // namespace tl
