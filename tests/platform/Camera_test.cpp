// The orthographic camera: screen pixels (top-left origin, y down) to world points and back at several
// window shapes, letterboxing, the ray through a pixel and where it meets a plane, and which camera is
// the main one.
#include "platform/camera/Camera.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "EngineFixture.h"
#include "platform/camera/CameraTypes.h"
#include "platform/camera/Plane.h"
#include "platform/camera/Screen.h"

namespace lk::test {
namespace {

bool Near(glm::vec3 a, glm::vec3 b) {
  return glm::all(glm::epsilonEqual(a, b, 1e-3f));
}
bool Near(glm::vec2 a, glm::vec2 b) {
  return glm::all(glm::epsilonEqual(a, b, 1e-2f));
}

class CameraTest : public EngineTest {
 protected:
  CameraTest() : screen(engine) { RegisterCameraTypes(engine.Types()); }

  // A live camera at `position`, 10 world units tall unless told otherwise.
  Camera* AddCamera(const std::string& name, glm::vec3 position, const std::string& tag = "") {
    auto object = engine.CreateObject(name);
    object->SetTag(tag);
    object->GetTransform().SetLocalPosition(position);
    Camera* camera = object->AddComponent<Camera>();
    engine.AddScene(name, {object});
    return camera;
  }

  Screen screen;
};

TEST_F(CameraTest, ScreenCornersAtTheDefaultWindow) {
  Camera* camera = AddCamera("Main Camera", {0, 0, -10});
  // 1280×720 shows 10 units of height and 17.78 of width around the camera.
  EXPECT_TRUE(Near(camera->ScreenToWorld({640, 360}), {0, 0, 0}));
  EXPECT_TRUE(Near(camera->ScreenToWorld({0, 0}), {-80.0f / 9.0f, 5, 0})) << "top-left is up and left";
  EXPECT_TRUE(Near(camera->ScreenToWorld({1280, 720}), {80.0f / 9.0f, -5, 0}));
  EXPECT_TRUE(Near(camera->WorldToScreen({-6.3f, 0, 0}), {640 - 6.3f * 72, 360}));
}

TEST_F(CameraTest, ConversionsRoundTripAtEveryWindowShape) {
  Camera* camera = AddCamera("Main Camera", {2, -1, -10});
  struct Case {
    glm::ivec2 window;
    float aspect;
    float turnDegrees;
  } cases[] = {{{1280, 720}, 0, 0},  {{1920, 1080}, 0, 0},        {{1024, 768}, 0, 0}, {{720, 1280}, 0, 0},
               {{2560, 1080}, 0, 0}, {{1024, 768}, 16.0f / 9, 0}, {{1280, 720}, 0, 90}};
  for (const Case& c : cases) {
    screen.SetSize(c.window);
    camera->aspect = c.aspect;
    camera->GetTransform().SetLocalEulerAngles({0, 0, c.turnDegrees});
    const glm::vec2 size(c.window);
    for (glm::vec2 p : {glm::vec2(0, 0), size * 0.5f, size, glm::vec2(size.x * 0.1f, size.y * 0.8f)}) {
      const glm::vec3 world = camera->ScreenToWorld(p);
      EXPECT_FLOAT_EQ(world.z, 0.0f);
      EXPECT_TRUE(Near(camera->WorldToScreen(world), p)) << c.window.x << "x" << c.window.y << " at " << p.x;
    }
    for (glm::vec3 w : {glm::vec3(-7.5f, 1.6f, 0), glm::vec3(9.5f, -3.4f, 0), glm::vec3(2, -1, 0)})
      EXPECT_TRUE(Near(camera->ScreenToWorld(camera->WorldToScreen(w)), w))
          << c.window.x << "x" << c.window.y;
    // The height seen is always 10 units: the vertical edges of the view are 5 above and below.
    const glm::vec4 view = camera->Viewport();
    const glm::vec3 top = camera->ScreenToWorld({view.x + view.z * 0.5f, view.y});
    EXPECT_NEAR(glm::length(top - glm::vec3(2, -1, 0)), 5.0f, 1e-3f);
  }
}

TEST_F(CameraTest, FixedAspectLetterboxesTheView) {
  Camera* camera = AddCamera("Main Camera", {0, 0, -10});
  camera->aspect = 16.0f / 9.0f;
  screen.SetSize({1024, 768});
  EXPECT_EQ(camera->Viewport(), glm::vec4(0, 96, 1024, 576));
  // The whole 16:9 view is there, inside the bars.
  EXPECT_TRUE(Near(camera->ScreenToWorld({0, 96}), {-80.0f / 9.0f, 5, 0}));
  screen.SetSize({2560, 1080});
  EXPECT_EQ(camera->Viewport(), glm::vec4(320, 0, 1920, 1080));
  camera->aspect = 0;
  EXPECT_EQ(camera->Viewport(), glm::vec4(0, 0, 2560, 1080));
  EXPECT_NEAR(camera->HalfWidth(), 5.0f * 2560 / 1080, 1e-4f) << "a wider window shows more width";
}

TEST_F(CameraTest, RayThroughAPixelMeetsTheGroundPlane) {
  Camera* camera = AddCamera("Main Camera", {1, 0, -10});
  const Ray ray = camera->ScreenPointToRay({320, 180});
  EXPECT_TRUE(Near(ray.direction, {0, 0, 1}));
  EXPECT_FLOAT_EQ(ray.origin.z, -9.7f) << "rays start on the near plane";
  const Plane ground({0, 0, 1}, {0, 0, 0});
  float distance = 0;
  ASSERT_TRUE(ground.Raycast(ray, distance));
  EXPECT_NEAR(distance, 9.7f, 1e-4f);
  EXPECT_TRUE(Near(ray.GetPoint(distance), camera->ScreenToWorld({320, 180})));

  // A plane behind the ray, and one along it, are not met.
  EXPECT_FALSE(Plane({0, 0, 1}, {0, 0, -20}).Raycast(ray, distance));
  EXPECT_LT(distance, 0.0f);
  EXPECT_FALSE(Plane({1, 0, 0}, {0, 0, 0}).Raycast(ray, distance));
  EXPECT_FLOAT_EQ(distance, 0.0f);
  // The plane keeps the normal-and-distance form: z = 2 facing +z is distance -2.
  EXPECT_FLOAT_EQ(Plane({0, 0, 3}, {5, 5, 2}).Distance(), -2.0f);
}

TEST_F(CameraTest, MainCameraPrefersTheTagThenSceneOrder) {
  EXPECT_EQ(Camera::Main(engine), nullptr);
  Camera* first = AddCamera("Minimap", {0, 0, -10});
  EXPECT_EQ(Camera::Main(engine), first);
  Camera* tagged = AddCamera("Main Camera", {0, 0, -10}, "MainCamera");
  EXPECT_EQ(Camera::Main(engine), tagged);
  tagged->GetObject().SetActive(false);
  EXPECT_EQ(Camera::Main(engine), first) << "an inactive camera is not the main one";
  first->SetEnabled(false);
  EXPECT_EQ(Camera::Main(engine), nullptr);
}

// The main camera is found among the live cameras, not by walking the scenes: the order in which they came
// alive must not matter, only scene order, and cameras that stop being live drop out.
TEST_F(CameraTest, MainCameraFollowsSceneOrderWhateverOrderTheCamerasCameAlive) {
  Camera* late = AddCamera("Late", {0, 0, -10}, "MainCamera");
  Camera* early = AddCamera("Early", {0, 0, -10}, "MainCamera");
  // "Late"'s scene was loaded first, so it is earlier in scene order although it is named otherwise.
  EXPECT_EQ(Camera::Main(engine), late);
  late->SetEnabled(false);
  EXPECT_EQ(Camera::Main(engine), early);
  late->SetEnabled(true);  // enlisted again, now after "Early", but still first in scene order
  EXPECT_EQ(Camera::Main(engine), late);

  // Two cameras on one object: the first in component order wins, whichever was enabled last.
  auto both = engine.CreateObject("Both");
  both->SetTag("MainCamera");
  Camera* one = both->AddComponent<Camera>();
  Camera* two = both->AddComponent<Camera>();
  engine.AddScene("both", {both}, 0);  // loaded before the others
  EXPECT_EQ(Camera::Main(engine), one);
  one->SetEnabled(false);
  EXPECT_EQ(Camera::Main(engine), two);
  one->SetEnabled(true);
  EXPECT_EQ(Camera::Main(engine), one);

  // An untagged camera earlier in scene order loses to any tagged one.
  auto plain = engine.CreateObject("Plain");
  Camera* untagged = plain->AddComponent<Camera>();
  engine.AddScene("plain", {plain}, 0);
  EXPECT_EQ(Camera::Main(engine), one);
  engine.UnloadScene(*engine.FindScene("both"));
  EXPECT_EQ(Camera::Main(engine), late);
  late->GetObject().Remove();
  EXPECT_EQ(Camera::Main(engine), early) << "a removed camera is gone at once";
  engine.FlushRemovals();
  early->GetObject().SetActive(false);
  EXPECT_EQ(Camera::Main(engine), untagged) << "with no tagged camera left, the first live one";
  engine.UnloadScene(*engine.FindScene("plain"));
  EXPECT_EQ(Camera::Main(engine), nullptr);
}

TEST_F(CameraTest, NonPositiveSizeIsReportedAndTakenAsFive) {
  auto object = engine.CreateObject("Bad Camera");
  object->AddComponent<Camera>()->orthographicSize = 0;
  engine.AddScene("bad", {object});
  EXPECT_TRUE(log.Contains("/Bad Camera: Camera.orthographicSize must be above 0"));
  EXPECT_FLOAT_EQ(object->GetComponent<Camera>()->HalfHeight(), 5.0f);
}

}  // namespace
}  // namespace lk::test
