// SDL's pointer events as the engine's input sees them: mouse and fingers through the letterboxed play
// field, and the mouse events SDL makes up from touches dropped.
#include "platform/sdl/SdlInput.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/input/Input.h"

namespace lk::test {
namespace {

class SdlInputTest : public ::testing::Test {
 protected:
  SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
  }
  SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
  }

  Log log;
  Engine engine{log};
  Input input{engine};
  SdlInput sdl{input};
  const glm::ivec2 field{641, 361};
};

TEST_F(SdlInputTest, TheMouseMovesThePointerAndMouseEventsMadeFromTouchesAreDropped) {
  sdl.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50, SDL_TOUCH_MOUSEID), field);
  engine.Frame(0.02f);
  EXPECT_FALSE(input.PointerPresent()) << "a touch's copy as a mouse press";
  sdl.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50), field);
  engine.Frame(0.02f);
  EXPECT_TRUE(input.PointerWentDown());
  EXPECT_EQ(input.PointerPosition(), glm::vec2(100.0f, 50.0f));
  EXPECT_TRUE(input.Touches().empty());
}

TEST_F(SdlInputTest, FingersBecomeTouchesWithSmallIdsAtPlayFieldPixels) {
  sdl.Handle(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f), field);
  sdl.Handle(Finger(SDL_FINGERDOWN, 42, 1.0f, 1.0f), field);
  engine.Frame(0.02f);
  ASSERT_EQ(input.Touches().size(), 2u);
  EXPECT_EQ(input.Touches()[0].id, 0);
  EXPECT_EQ(input.Touches()[0].position, glm::vec2(320.0f, 90.0f));
  EXPECT_EQ(input.Touches()[1].id, 1);
  EXPECT_EQ(input.Touches()[1].position, glm::vec2(640.0f, 360.0f));
  EXPECT_TRUE(input.PointerWentDown()) << "the first touch drives the pointer";
  // Once the first finger is up its id is free for the next one.
  sdl.Handle(Finger(SDL_FINGERUP, 9001, 0.5f, 0.25f), field);
  engine.Frame(0.02f);
  sdl.Handle(Finger(SDL_FINGERDOWN, 7, 0.0f, 0.0f), field);
  engine.Frame(0.02f);
  ASSERT_NE(input.FindTouch(0), nullptr);
  EXPECT_EQ(input.FindTouch(0)->position, glm::vec2(0.0f));
}

}  // namespace
}  // namespace lk::test
