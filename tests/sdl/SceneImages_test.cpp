// Which images a scene names, for the renderer's loading step: shown objects first, then hidden ones, each
// in scene order and each name once; over the scenes in play, and made a root at a time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/EngineTypes.h"
#include "platform/Log.h"
#include "platform/render/Sprite.h"
#include "platform/sdl/SceneImages.h"
#include "platform/ui/UiImage.h"

namespace lk::test {
namespace {

// An object with a sprite of `image` (none when empty) and a UI image of `uiImage` (none when empty).
std::shared_ptr<Object> Named(Engine& engine, const std::string& name, const std::string& image,
                              const std::string& uiImage = "", bool active = true) {
  auto object = engine.CreateObject(name);
  if (!image.empty()) object->AddComponent<Sprite>()->image = image;
  if (!uiImage.empty()) object->AddComponent<UiImage>()->sprite = uiImage;
  object->SetActive(active);
  return object;
}

TEST(SceneImagesTest, ShownObjectsComeFirstThenHiddenOnesEachInSceneOrderAndEachNameOnce) {
  Log log;
  log.SetCapture(true);
  Engine engine{log};
  RegisterEngineTypes(engine.Types());
  auto field = Named(engine, "Field", "meadow");
  auto house = Named(engine, "House", "house");
  auto door = Named(engine, "Door", "door", "door_icon");
  door->SetParent(house.get());
  // A hidden pool: its members show later; a member shown itself still waits for its parent.
  auto pool = Named(engine, "Pool", "");
  pool->SetActive(false);
  auto goblin = Named(engine, "Goblin", "goblin_walk_0");
  goblin->SetParent(pool.get());
  auto panel = Named(engine, "Panel", "", "panel", false);
  auto button = Named(engine, "Button", "", "button_ok");
  button->SetParent(panel.get());
  // Names met twice count once, where first met; an empty name is no image.
  auto again = Named(engine, "Again", "house", "meadow");
  auto blank = Named(engine, "Blank", "", "");
  blank->AddComponent<Sprite>();
  auto hiddenAfter = Named(engine, "Late", "late", "", false);

  const std::vector<std::string> expected = {"meadow",        "house", "door",      "door_icon",
                                             "goblin_walk_0", "panel", "button_ok", "late"};
  EXPECT_EQ(ImagesNamedBy({field, house, pool, panel, again, blank, hiddenAfter}), expected);

  // Loaded scenes in the engine's order, the shown objects of all of them before any hidden one.
  engine.AddScene("first", {field, pool});
  engine.AddScene("second", {panel, house});
  EXPECT_EQ(ImagesOfScenes(engine), (std::vector<std::string>{"meadow", "house", "door", "door_icon",
                                                              "goblin_walk_0", "panel", "button_ok"}));

  // A scene readied before it came in takes the list made then, and is not walked again; the others are.
  const std::vector<const void*> secondRoots = {panel.get(), house.get()};
  const std::vector<std::string> readied = {"listed_when_readied", "house"};
  EXPECT_EQ(ImagesOfScenes(engine, secondRoots, readied),
            (std::vector<std::string>{"listed_when_readied", "house", "meadow", "goblin_walk_0"}));
  // Roots that are no scene's (another build, or the scene's roots changed since): every scene is walked.
  const std::vector<const void*> otherRoots = {panel.get()};
  EXPECT_EQ(ImagesOfScenes(engine, otherRoots, readied), ImagesOfScenes(engine));
  EXPECT_EQ(ImagesOfScenes(engine, {}, {}), ImagesOfScenes(engine));

  // Made a root at a time (as a build finishes them), the list is the same.
  SceneImageList list;
  for (const auto& root : {field, house, pool, panel, again, blank, hiddenAfter})
    list.Add(*root);
  EXPECT_EQ(list.Names(), expected);
}

}  // namespace
}  // namespace lk::test
