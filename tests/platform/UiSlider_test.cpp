// The slider: a press sets the value under the pointer, a drag moves it, the value stays in its range,
// and every change calls the change bindings with the new value.
#include "platform/ui/UiSlider.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace lk::test {
namespace {

using Calls = std::vector<std::string>;

class UiSliderTest : public UiTest {
 protected:
  // A volume slider from 0 to 10 across x 100..500.
  void SetUp() override {
    settings = &NewLog("Settings");
    Object& canvas = NewCanvas();
    slider = Control(canvas, "Volume", {100, 100}, {400, 40}).AddComponent<UiSlider>();
    slider->maxValue = 10.0f;
    slider->onValueChanged.push_back(Bind(settings->GetObject(), "Volume"));
    Load();
  }

  CallLog* settings = nullptr;
  UiSlider* slider = nullptr;
};

TEST_F(UiSliderTest, PressAndDragSetTheValue) {
  Down(At({200, 120}));
  EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
  Move(At({400, 120}));
  EXPECT_FLOAT_EQ(slider->Value(), 7.5f);
  Move(At({900, 120}));
  EXPECT_FLOAT_EQ(slider->Value(), 10.0f) << "clamped at the right end";
  Move(At({950, 120}));
  Up(At({950, 120}));
  EXPECT_EQ(settings->calls, (Calls{"Volume(2.500000)", "Volume(7.500000)", "Volume(10.000000)"}))
      << "one call per change, none when the value stays";
}

TEST_F(UiSliderTest, SetValueIsClampedAndNotifies) {
  slider->SetValue(-3.0f);
  EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
  EXPECT_TRUE(settings->calls.empty()) << "already 0";
  slider->SetValue(12.0f);
  EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
  slider->SetValueWithoutNotify(4.0f);
  EXPECT_EQ(settings->calls, (Calls{"Volume(10.000000)"}));
}

TEST_F(UiSliderTest, NotInteractableIgnoresThePointer) {
  slider->interactable = false;
  Down(At({200, 120}));
  Up(At({200, 120}));
  EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
}

}  // namespace
}  // namespace lk::test
