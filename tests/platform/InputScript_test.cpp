// The scripted-input format: every kind of line, bad lines named by file and line, and the writer giving
// back what the reader takes.
#include "platform/input/InputScript.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

using Kind = InputScriptEntry::Kind;

TEST(InputScriptTest, ReadsEveryKindOfLine) {
  // Ten lines give seven entries: the comment, the blank line and the starting window size add
  // none.
  const char* text =
      "# a tap on the shooting area, then a two-finger drag\n"
      "screen 1920 1080\n"
      "\n"
      "3 down 640 360          # the mouse\n"
      "3 up 640.5 360\n"
      "10 down 1 2 touch 0\n"
      "11 move -3.25 4e2 world touch 1\n"
      "12 screen 800 600\n"
      "12 dt 0.02\n"
      "t=1.5 up 7 8 touch 0\n";
  std::vector<std::string> errors;
  const InputScript script = InputScript::Parse(text, "tap.txt", errors);
  ASSERT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
  // A screen line without a frame goes to initialScreen, while "12 screen 800 600" becomes an
  // ordinary entry.
  ASSERT_TRUE(script.initialScreen.has_value());
  EXPECT_EQ(*script.initialScreen, glm::ivec2(1920, 1080));
  ASSERT_EQ(script.entries.size(), 7u);

  const auto& e = script.entries;
  EXPECT_EQ(e[0].line, 4);
  EXPECT_EQ(e[0].frame, 3u);
  EXPECT_EQ(e[0].event.action, PointerAction::Down);
  EXPECT_EQ(e[0].event.id, PointerEvent::kMouse);
  EXPECT_EQ(e[0].event.position, glm::vec2(640, 360));
  EXPECT_EQ(e[1].event.action, PointerAction::Up);
  EXPECT_EQ(e[1].event.position.x, 640.5f);
  EXPECT_EQ(e[2].event.id, 0);
  EXPECT_FALSE(e[2].world);
  // "world" and "touch ID" can stand together on one line, and numbers may have an exponent: 4e2
  // reads as 400.
  EXPECT_EQ(e[3].event.action, PointerAction::Move);
  EXPECT_EQ(e[3].event.id, 1);
  EXPECT_TRUE(e[3].world);
  EXPECT_EQ(e[3].event.position, glm::vec2(-3.25f, 400));
  EXPECT_EQ(e[4].kind, Kind::Screen);
  EXPECT_EQ(e[4].screen, glm::ivec2(800, 600));
  EXPECT_EQ(e[5].kind, Kind::FrameTime);
  EXPECT_FLOAT_EQ(e[5].frameTime, 0.02f);
  // Frame 0 marks an entry placed by time. It cannot clash with a written frame, since those start
  // from 1.
  EXPECT_EQ(e[6].frame, 0u);
  EXPECT_DOUBLE_EQ(e[6].time, 1.5);
}

TEST(InputScriptTest, BadLinesAreNamedByFileAndLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"0 down 1 2", "in.txt:1: \"0\": expected a frame number from 1, or t=SECONDS"},
      {"-4 down 1 2", "in.txt:1: \"-4\": expected a frame number from 1, or t=SECONDS"},
      {"5 press 1 2", "in.txt:1: \"press\": expected down, move, up, screen or dt"},
      {"5", "in.txt:1: expected down, move, up, screen or dt after the frame"},
      {"5 down 1", "in.txt:1: expected the position as two numbers after \"down\""},
      {"5 down 1 inf", "in.txt:1: expected the position as two numbers after \"down\""},
      {"5 down 1 2 touch", "in.txt:1: expected a touch id of 0 or more after \"touch\""},
      {"5 down 1 2 touch -1", "in.txt:1: expected a touch id of 0 or more after \"touch\""},
      {"5 down 1 2 touch 1 touch 2", "in.txt:1: \"touch\": expected \"touch ID\" or \"world\""},
      {"5 down 1 2 finger 3", "in.txt:1: \"finger\": expected \"touch ID\" or \"world\""},
      {"t=-1 down 1 2", "in.txt:1: \"t=-1\": expected t=SECONDS with seconds of 0 or more"},
      {"t=1 dt 0.016", "in.txt:1: a frame time belongs to a frame number, not to t=SECONDS"},
      {"5 dt fast", "in.txt:1: expected \"FRAME dt SECONDS\" with seconds from 0 to 0.1"},
      {"5 dt 1e9", "in.txt:1: expected \"FRAME dt SECONDS\" with seconds from 0 to 0.1"},
      {"5 dt 0.1001", "in.txt:1: expected \"FRAME dt SECONDS\" with seconds from 0 to 0.1"},
      {"5 screen 0 720", "in.txt:1: a window size is two whole numbers of pixels from 1 to 32768"},
      {"screen 800", "in.txt:1: expected \"screen WIDTH HEIGHT\""},
      {"\n9 down 1 2\n3 up 1 2", "in.txt:3: frame 3 comes after frame 9"},
      {"t=2 down 1 2\nt=1 up 1 2", "in.txt:2: t=1 comes after t=2"},
      {"1 down 1 2\nscreen 800 600", "in.txt:2: a starting window size comes before every timed line"},
      {"screen 800 600\nscreen 800 600", "in.txt:2: the starting window size is given twice"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    InputScript::Parse(c.text, "in.txt", errors);
    // Comparing the whole vector also proves that one mistake gives one message and no follow-up
    // errors.
    EXPECT_EQ(errors, std::vector<std::string>{c.error}) << c.text;
  }
}

TEST(InputScriptTest, EveryBadLineIsReportedAndTheGoodOnesKept) {
  std::vector<std::string> errors;
  const InputScript script =
      InputScript::Parse("1 down 1 2\n2 jump\n3 up 1 2\n4 move x y\n", "in.txt", errors);
  ASSERT_EQ(errors.size(), 2u);
  // rfind with position 0 can match only at the start of the string, so a result of 0 means
  // "begins with".
  EXPECT_EQ(errors[0].rfind("in.txt:2: ", 0), 0u);
  EXPECT_EQ(errors[1].rfind("in.txt:4: ", 0), 0u);
  EXPECT_EQ(script.entries.size(), 2u);
}

TEST(InputScriptTest, WriterAndReaderAgree) {
  InputScript script;
  script.initialScreen = glm::ivec2(1280, 720);
  // One entry is changed and pushed three times, so later copies still carry values from earlier
  // ones, such as frameTime on a pointer entry. The writer must pick what to print by kind, or
  // these leftovers would reach the text.
  InputScriptEntry e;
  e.frame = 1;
  e.kind = Kind::FrameTime;
  e.frameTime = 1.0f / 60;
  script.entries.push_back(e);
  e.kind = Kind::Pointer;
  e.event = {PointerAction::Down, 3, {0.1f, 719.99f}};
  script.entries.push_back(e);
  // With frame back at 0 the writer uses the time and prints "t=2.25" in place of a frame number.
  e.frame = 0;
  e.time = 2.25;
  e.world = true;
  // The mouse is written without a touch id, so this line ends in "world", while the entry with id
  // 3 ends in "touch 3".
  e.event = {PointerAction::Move, PointerEvent::kMouse, {-6.3f, 1.6f}};
  script.entries.push_back(e);

  const std::string text = script.Text();
  EXPECT_EQ(text,
            "screen 1280 720\n1 dt 0.016666668\n1 down 0.1 719.99 touch 3\nt=2.25 move -6.3 1.6 world\n");
  std::vector<std::string> errors;
  const InputScript again = InputScript::Parse(text, "again", errors);
  EXPECT_TRUE(errors.empty());
  // Writing the parsed script again must give the same text, which covers every field that the
  // format can hold for these entries.
  EXPECT_EQ(again.Text(), text);
  ASSERT_EQ(again.entries.size(), 3u);
  // Exact equality is intended: 0.016666668 has enough digits to give back the very float that
  // 1.0f / 60 produced.
  EXPECT_EQ(again.entries[0].frameTime, 1.0f / 60) << "floats read back exactly";
  EXPECT_EQ(again.entries[1].event.position, glm::vec2(0.1f, 719.99f));
}

}  // namespace
}  // namespace lk
