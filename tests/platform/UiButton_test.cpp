// Buttons: a click (press and release over the same button) calls its bindings by method name, with
// their arguments, in the input phase; presses that slide off, dead buttons and hidden ones do nothing.
#include "platform/ui/UiButton.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "UiFixture.h"
#include "platform/FileLayer.h"
#include "platform/SceneLoader.h"

namespace lk::test {
namespace {

using Calls = std::vector<std::string>;

// The shop's buy button as a scene file writes it: two bindings, the first with an int argument.
constexpr const char* kShopScene = R"({ "objects": [
  { "name": "Shop", "components": [ { "type": "CallLog" } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "BuyBomb", "components": [
      { "type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
        "anchoredPosition": [100, 100], "sizeDelta": [200, 100] },
      { "type": "UiImage", "sprite": "button_buy" },
      { "type": "UiButton", "onClick": [ { "target": "/Shop", "method": "Buy", "arg": 3 },
                                         { "target": "/Shop", "method": "Note" } ] } ] } ] } ] })";

class UiButtonTest : public UiTest {
 protected:
  UiButtonTest() {
    dir = std::filesystem::temp_directory_path() / ("lk_uibutton_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  ~UiButtonTest() override { std::filesystem::remove_all(dir); }

  // Builds the scene from the file text and loads it; fails the test on any problem.
  void LoadScene(const std::string& text) {
    std::ofstream(dir / "shop.json") << text;
    SceneLoader loader(engine, files, dir);
    auto build = loader.Begin(dir / "shop.json", "scenes/shop.json");
    build->BuildAll();
    ASSERT_FALSE(build->Failed()) << ::testing::PrintToString(build->Errors());
    engine.AddScene("shop", build->TakeRoots());
    shop = engine.FindComponent<CallLog>();
    button = engine.FindComponent<UiButton>();
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(button, nullptr);
  }

  std::filesystem::path dir;
  NativeFileLayer files;
  CallLog* shop = nullptr;
  UiButton* button = nullptr;
};

TEST_F(UiButtonTest, ClickCallsBindingsFromSceneDataByNameWithTheirArgument) {
  LoadScene(kShopScene);
  Down(At({200, 150}));
  EXPECT_TRUE(shop->calls.empty()) << "a press alone is no click";
  Up(At({210, 160}));
  EXPECT_EQ(shop->calls, (Calls{"Buy(3)", "Note()"}));
  // The click came in the input phase, before the shop's update of the same frame.
  EXPECT_EQ(shop->updates.back(), 2u);
}

TEST_F(UiButtonTest, NoClickWithoutPressAndReleaseOnTheButton) {
  LoadScene(kShopScene);
  struct Case {
    const char* what;
    glm::vec2 press;
    glm::vec2 release;
  } cases[] = {
      {"slid off before the release", {200, 150}, {600, 150}},
      {"pressed elsewhere, released on it", {600, 150}, {200, 150}},
  };
  for (const Case& c : cases) {
    Down(At(c.press));
    Move(At(c.release));
    Up(At(c.release));
    EXPECT_TRUE(shop->calls.empty()) << c.what;
  }
}

TEST_F(UiButtonTest, DeadOrHiddenButtonsDoNothing) {
  LoadScene(kShopScene);
  button->interactable = false;
  Tap(At({200, 150}));
  EXPECT_TRUE(shop->calls.empty()) << "not interactable";
  EXPECT_TRUE(ui.IsOverUi(At({200, 150}))) << "a dead button still covers the field";

  button->interactable = true;
  button->GetObject().SetActive(false);
  Tap(At({200, 150}));
  EXPECT_TRUE(shop->calls.empty()) << "hidden";
  EXPECT_FALSE(ui.IsOverUi(At({200, 150})));

  // Hidden by something else between the press and the release.
  button->GetObject().SetActive(true);
  Down(At({200, 150}));
  button->GetObject().SetActive(false);
  Up(At({200, 150}));
  EXPECT_TRUE(shop->calls.empty()) << "hidden before the release";
}

TEST_F(UiButtonTest, BadBindingInSceneDataIsRefusedWithTheField) {
  std::string text = kShopScene;
  text.replace(text.find("\"Note\""), 6, "\"Nope\"");
  std::ofstream(dir / "shop.json") << text;
  SceneLoader loader(engine, files, dir);
  auto build = loader.Begin(dir / "shop.json", "scenes/shop.json");
  build->BuildAll();
  ASSERT_TRUE(build->Failed());
  ASSERT_EQ(build->Errors().size(), 1u);
  EXPECT_NE(build->Errors()[0].find("/Canvas/BuyBomb: UiButton.onClick"), std::string::npos)
      << build->Errors()[0];
}

TEST_F(UiButtonTest, EveryTouchClicksOnItsOwn) {
  LoadScene(kShopScene);
  // Finger 0 holds the play field; finger 1 taps the button.
  Down(At({800, 500}), 0);
  Tap(At({200, 150}), 1);
  EXPECT_EQ(shop->calls, (Calls{"Buy(3)", "Note()"}));
  Up(At({800, 500}), 0);
  EXPECT_EQ(shop->calls.size(), 2u);
}

}  // namespace
}  // namespace lk::test
