#include "platform/services/Vibration.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/services/DesktopVibration.h"
#include "platform/services/RecordingVibration.h"

namespace lk::test {
namespace {

class VibrationTest : public EngineTest {};

TEST_F(VibrationTest, RecordingVibrationNotesTheGameTimeOfEachVibration) {
  RecordingVibration vibration(engine.GetTime());
  engine.SetService<Vibration>(&vibration);
  engine.GetTime().maxDeltaTime = 1.0f;  // quarter-second frames add up exactly
  Frames(3, 0.25f);
  engine.GetService<Vibration>()->Vibrate();
  Frames(1, 0.25f);
  engine.GetService<Vibration>()->Vibrate();
  // Three frames of 0.25 s make 0.75 and the fourth makes 1.0, both exact in binary.
  EXPECT_EQ(vibration.Times(), (std::vector<double>{0.75, 1.0}));
  // The service is a local variable, so the engine must let go of it before it is destroyed.
  engine.SetService<Vibration>(nullptr);
}

TEST_F(VibrationTest, DesktopVibrationIsALogLine) {
  DesktopVibration vibration(log);
  vibration.Vibrate();
  EXPECT_EQ(log.Captured(), std::vector<std::string>{"vibrate"});
}

}  // namespace
}  // namespace lk::test
