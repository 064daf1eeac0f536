// UI images: the fill amount stays in 0..1 however it is set, the fill methods show the right part, and
// animation clips reach the colour and sprite through their interfaces.
#include "platform/ui/UiImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "UiFixture.h"

namespace lk::test {
namespace {

// Each test gets a new fixture holding one object with one UiImage, so nothing set in one test
// reaches the next. The image is driven by three routes: its own setters and public fields, the
// type registry's field loaders fed with JSON, and the interfaces it implements. No test here
// builds a canvas or runs frames; the geometry methods are called directly with a rectangle.
class UiImageTest : public UiTest {
 protected:
  UiImageTest() {
    object = engine.CreateObject("Bar");
    image = object->AddComponent<UiImage>();
  }

  // An unknown field is reported with EXPECT because ASSERT cannot be used in a function that
  // returns a value; the null check on return then keeps the missing loader from being called.
  bool LoadField(const std::string& field, const nlohmann::json& value, std::string& error) {
    const FieldInfo* info = engine.Types().Find<UiImage>()->FindField(field);
    EXPECT_NE(info, nullptr) << field;
    NoReferences context;
    return info && info->load(*image, value, context, error);
  }

  // Keeps the object, and with it the component that the raw pointer below refers to, alive for
  // the test.
  std::shared_ptr<Object> object;
  UiImage* image = nullptr;
};

TEST_F(UiImageTest, FillAmountIsClampedFromCodeAndFromData) {
  struct Case {
    // NaN needs its own case: it compares false with both bounds, so std::clamp alone would hand
    // it back.
    float given, kept;
  } cases[] = {{-1.0f, 0.0f}, {2.0f, 1.0f}, {0.25f, 0.25f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {NAN, 0.0f}};
  for (const Case& c : cases) {
    image->SetFillAmount(c.given);
    EXPECT_FLOAT_EQ(image->FillAmount(), c.kept) << "set " << c.given;
    if (std::isnan(c.given)) continue;  // JSON holds no NaN
    std::string error;
    // 0.5 is no case's expected value, so a loader that stored nothing would fail the check below.
    image->SetFillAmount(0.5f);
    ASSERT_TRUE(LoadField("fillAmount", c.given, error)) << error;
    EXPECT_FLOAT_EQ(image->FillAmount(), c.kept) << "loaded " << c.given;
  }
  // The dump shows the kept value.
  image->SetFillAmount(2.0f);
  EXPECT_EQ(engine.Types().Find<UiImage>()->FindField("fillAmount")->dump(*image), nlohmann::json(1.0f));
}

TEST_F(UiImageTest, FillMethodsAreNamedInData) {
  std::string error;
  ASSERT_TRUE(LoadField("fillMethod", "radial", error)) << error;
  EXPECT_EQ(image->fillMethod, FillMethod::Radial);
  EXPECT_FALSE(LoadField("fillMethod", "diagonal", error));
  EXPECT_EQ(error, "\"diagonal\" is not one of none, horizontal, vertical, radial");
  // A number is refused even where it could pass for an enumerator's index.
  EXPECT_FALSE(LoadField("fillOrigin", 2, error));
  EXPECT_EQ(error, "expected one of start, left, right, top, bottom");
}

TEST_F(UiImageTest, FilledPartFollowsMethodAndOrigin) {
  // 200 wide and 40 high, so a quarter is 50 across or 10 up; y grows upwards, which puts Top at
  // 230..240.
  const Rect full{{100, 200}, {300, 240}};
  image->SetFillAmount(0.25f);
  struct Case {
    FillMethod method;
    FillOrigin origin;
    Rect shown;
  } cases[] = {
      {FillMethod::None, FillOrigin::Start, full},
      {FillMethod::Horizontal, FillOrigin::Start, {{100, 200}, {150, 240}}},
      {FillMethod::Horizontal, FillOrigin::Right, {{250, 200}, {300, 240}}},
      {FillMethod::Vertical, FillOrigin::Start, {{100, 200}, {300, 210}}},
      {FillMethod::Vertical, FillOrigin::Top, {{100, 230}, {300, 240}}},
  };
  for (const Case& c : cases) {
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    EXPECT_EQ(image->FilledRect(full), c.shown) << EnumName(c.method) << " from " << EnumName(c.origin);
  }

  // A radial fill a quarter full, clockwise from the top: 90° down to 0°.
  image->fillMethod = FillMethod::Radial;
  image->fillOrigin = FillOrigin::Start;
  EXPECT_FLOAT_EQ(image->Radial().startDegrees, 90.0f);
  EXPECT_FLOAT_EQ(image->Radial().sweepDegrees, -90.0f);
  image->fillOrigin = FillOrigin::Left;
  // Counter-clockwise makes the sweep positive: 0.25 × 360 = 90, from 180° on to 270°.
  image->fillClockwise = false;
  EXPECT_FLOAT_EQ(image->Radial().startDegrees, 180.0f);
  EXPECT_FLOAT_EQ(image->Radial().sweepDegrees, 90.0f);
}

TEST_F(UiImageTest, AnimationReachesColourAndSprite) {
  // Relies on the image being the object's first component.
  Tintable* tint = dynamic_cast<Tintable*>(object->Components().front().get());
  SpriteHolder* holder = dynamic_cast<SpriteHolder*>(object->Components().front().get());
  ASSERT_NE(tint, nullptr);
  ASSERT_NE(holder, nullptr);
  tint->SetColor({1.0f, 0.0f, 0.0f, 0.5f});
  holder->SetSpriteName("bar_red");
  EXPECT_EQ(image->color, Color(1.0f, 0.0f, 0.0f, 0.5f));
  EXPECT_EQ(image->sprite, "bar_red");
}

}  // namespace
}  // namespace lk::test
