// Replaying scripted input: each frame gets exactly its events, t= lines land in the first frame that has
// reached their time, world positions go through the main camera, window sizes and frame times come
// back; a recorded session replays to the same scene state, and so does every replay of it.
#include "platform/input/InputReplay.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "platform/FileLayer.h"
#include "platform/SceneDump.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraTypes.h"
#include "platform/camera/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"

namespace lk::test {
namespace {

class TempDir {
 public:
  TempDir() : path_(std::filesystem::temp_directory_path() / ("lk_replay_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  // The stream is a temporary that closes at the end of its statement, so the text is on disk
  // before the path is returned. Writing a name again replaces the earlier content.
  std::filesystem::path Write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ / name) << text;
    return path_ / name;
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class InputReplayTest : public EngineTest {
 protected:
  // The handler writes each delivered event as "frame action x,y #id", with the frame count at the
  // moment of delivery, so a test can compare timing and content in one go. The casts cut
  // fractions off: x = 186.4 shows as 186.
  InputReplayTest() : screen(engine), input(engine) {
    RegisterCameraTypes(engine.Types());
    input.AddEventHandler([this](const PointerEvent& e) {
      seen.push_back(std::to_string(engine.GetTime().frameCount) + " " + PointerActionName(e.action) + " " +
                     std::to_string(static_cast<int>(e.position.x)) + "," +
                     std::to_string(static_cast<int>(e.position.y)) + " #" + std::to_string(e.id));
    });
  }

  // Each call writes the same "input.txt", which is why the error messages checked below name that
  // file. A second Load in one test overwrites the script of the first.
  std::shared_ptr<InputReplay> Load(const std::string& text) {
    return LoadInputScript(engine, files, dir.Write("input.txt", text));
  }

  void AddCamera() {
    auto object = engine.CreateObject("Main Camera");
    object->GetTransform().SetLocalPosition({0, 0, -10});
    object->AddComponent<Camera>();
    engine.AddScene("camera", {object});
  }

  TempDir dir;
  NativeFileLayer files;
  Screen screen;
  Input input;
  std::vector<std::string> seen;
};

TEST_F(InputReplayTest, EachFrameGetsItsEvents) {
  // The t= line stands between frames 4 and 7 because that is where its time falls at the test's
  // frame rate. LastFrame comes from the numbered lines and gives 7.
  auto replay = Load(
      "2 down 100 100\n"
      "2 move 110 100\n"
      "4 up 110 100\n"
      "t=0.1 down 5 5 touch 1\n"
      "7 up 5 5 touch 1\n");
  ASSERT_NE(replay, nullptr);
  EXPECT_EQ(replay->LastFrame(), 7u);
  Frames(5);
  EXPECT_FALSE(replay->Finished());
  // The second batch ends at frame 8, one past the last numbered line. The test does not pin down
  // whether Finished turns true at frame 7 or at frame 8.
  Frames(3);
  EXPECT_TRUE(replay->Finished());
  // At 60 frames a second the sixth frame is the first to reach 0.1 s.
  EXPECT_EQ(seen, (std::vector<std::string>{"2 down 100,100 #-1", "2 move 110,100 #-1", "4 up 110,100 #-1",
                                            "6 down 5,5 #1", "7 up 5,5 #1"}));
}

TEST_F(InputReplayTest, WorldPositionsGoThroughTheMainCamera) {
  AddCamera();
  // The second point works out as x = 640 - 6.3 * 72 = 186.4 and y = 360 - 1.6 * 72 = 244.8, which
  // the handler cuts to 186,244.
  auto replay = Load("1 down 0 0 world\n1 up -6.3 1.6 world\n");
  ASSERT_NE(replay, nullptr);
  Frames(1);
  // 72 screen pixels per world unit around the centre (640, 360), y down.
  EXPECT_EQ(seen, (std::vector<std::string>{"1 down 640,360 #-1", "1 up 186,244 #-1"}));
}

TEST_F(InputReplayTest, WorldPositionWithoutACameraIsDroppedWithALine) {
  auto replay = Load("# no camera in this run\n1 down 0 0 world\n");
  ASSERT_NE(replay, nullptr);
  Frames(1);
  EXPECT_TRUE(seen.empty());
  EXPECT_TRUE(log.Contains("input.txt:2: no main camera to place a world position"));
}

TEST_F(InputReplayTest, WindowSizesAndFrameTimesComeBack) {
  // A screen line without a frame takes effect during loading, before any frame has run. The one
  // for frame 3 must not show after two frames and must show after the third.
  auto replay = Load("screen 1920 1080\n1 dt 0.02\n3 screen 800 600\n5 dt 0.05\n");
  ASSERT_NE(replay, nullptr);
  EXPECT_EQ(screen.Size(), glm::ivec2(1920, 1080)) << "the starting size applies at once";
  Frames(2);
  EXPECT_EQ(screen.Size(), glm::ivec2(1920, 1080));
  Frames(1);
  EXPECT_EQ(screen.Size(), glm::ivec2(800, 600));
  EXPECT_FLOAT_EQ(replay->FrameTime(1, 0.5f), 0.02f);
  // A dt line holds until the next one: frames 1 to 4 take 0.02, and frame 5 and all later ones
  // take 0.05. The second argument is used only when the script gives no time.
  EXPECT_FLOAT_EQ(replay->FrameTime(4, 0.5f), 0.02f);
  EXPECT_FLOAT_EQ(replay->FrameTime(5, 0.5f), 0.05f);
  EXPECT_FLOAT_EQ(replay->FrameTime(900, 0.5f), 0.05f);
  auto plain = Load("1 down 1 1\n");
  EXPECT_FLOAT_EQ(plain->FrameTime(1, 0.5f), 0.5f) << "no recorded frame time: the run's own";
}

TEST_F(InputReplayTest, BadOrMissingFilesAreRefusedWithTheirLines) {
  EXPECT_EQ(Load("1 down 1 1\n2 hop 1 1\n3 up 1 1 touch x\n"), nullptr);
  const std::string file = (dir.Path() / "input.txt").string();
  EXPECT_TRUE(log.Contains(file + ":2: \"hop\""));
  EXPECT_TRUE(log.Contains(file + ":3: expected a touch id"));
  Frames(3);
  EXPECT_TRUE(seen.empty()) << "nothing of a bad file is replayed";

  EXPECT_EQ(LoadInputScript(engine, files, dir.Path() / "absent.txt"), nullptr);
  EXPECT_TRUE(log.Contains("absent.txt: cannot read the scripted-input file"));
}

// --- A recorded session and its replays ---

// Follows the pointer's world point and counts presses; its fields show in the dump.
class Follower : public Component {
 public:
  // Registering the field is what puts presses into the scene dump, where the recording test looks
  // for it.
  static void Describe(TypeBuilder<Follower>& t) { t.Field("presses", &Follower::presses); }
  void Update() override {
    const Input& input = *GetEngine().GetService<Input>();
    if (input.PointerWentDown()) ++presses;
    if (input.PointerHeld()) {
      // The world point depends on the window size as well as on the pointer. A resize that was
      // not replayed in the right frame would therefore change the follower's position and with it
      // the dump. Both the service and the main camera are used without a null check, so a scene
      // with a Follower needs an Input and a camera, as Session provides.
      const glm::vec3 p = Camera::Main(GetEngine())->ScreenToWorld(input.PointerPosition());
      GetTransform().SetPosition(p);
    }
  }
  int presses = 0;
};

// A whole run: engine, window, input, a camera and a follower.
struct Session {
  // The members are built in the order of their declaration: the engine needs the log, and the
  // screen and the input need the engine. Keep that order when adding members.
  Session() : engine(log), screen(engine), input(engine) {
    log.SetSink([](LogLevel, std::string_view) {});
    RegisterCameraTypes(engine.Types());
    engine.Types().Register<Follower>("Follower");
    auto camera = engine.CreateObject("Main Camera");
    camera->GetTransform().SetLocalPosition({0, 0, -10});
    camera->AddComponent<Camera>();
    auto follower = engine.CreateObject("Follower");
    follower->AddComponent<Follower>();
    engine.AddScene("level", {camera, follower});
  }
  Log log;
  Engine engine;
  Screen screen;
  Input input;
};

// A window session: uneven frame times, a resize, the mouse and two fingers.
void PlaySession(Session& run) {
  // The 0.2 is longer than the 0.1 that a dt line may carry (see InputScript_test), so this run
  // also checks that a long frame is recorded in a form the reader accepts and that replays to the
  // same state.
  const float frameTimes[] = {0.016f, 0.017f, 0.033f, 0.016f, 0.2f, 0.016f, 0.016f, 0.017f};
  for (int frame = 0; frame < 8; ++frame) {
    auto push = [&](PointerAction a, float x, float y, int id) {
      run.input.Push(PointerEvent{a, id, {x, y}});
    };
    // Events are pushed before Frame, so they belong to the frame about to run. The loop counts
    // from 0 and the engine from 1: case 1 lands in engine frame 2.
    switch (frame) {
      case 1:
        push(PointerAction::Down, 300, 200, PointerEvent::kMouse);
        break;
      case 2:
        push(PointerAction::Move, 333.5f, 210.25f, PointerEvent::kMouse);
        push(PointerAction::Up, 340, 215, PointerEvent::kMouse);
        break;
      case 3:
        run.screen.SetSize({1600, 1200});
        push(PointerAction::Down, 800, 600, 0);
        // The second finger goes down while the first holds the pointer, so it adds no press. The
        // session counts two: the mouse in case 1 and touch 0 here.
        push(PointerAction::Down, 100, 100, 1);
        break;
      case 5:
        push(PointerAction::Move, 1000, 700, 0);
        push(PointerAction::Up, 100, 100, 1);
        break;
      case 6:
        push(PointerAction::Up, 1000, 700, 0);
        break;
    }
    run.engine.Frame(frameTimes[frame]);
  }
}

// The helper returns void because ASSERT_NE needs that. A failed assertion leaves only this
// helper, and the caller still goes on to its comparisons.
void Replay(Session& run, NativeFileLayer& files, const std::filesystem::path& file) {
  auto replay = LoadInputScript(run.engine, files, file);
  ASSERT_NE(replay, nullptr);
  // The time is asked for before the frame runs, hence frameCount + 1. The limit of 8 must match
  // the number of frames in PlaySession, or the dumps would describe different moments.
  while (run.engine.GetTime().frameCount < 8)
    run.engine.Frame(replay->FrameTime(run.engine.GetTime().frameCount + 1, 1.0f / 60));
}

TEST(InputRecordingTest, ReplaysGiveTheSceneStateOfTheSession) {
  TempDir dir;
  NativeFileLayer files;
  const std::filesystem::path file = dir.Path() / "session.txt";

  Session session;
  // The recorder has to exist before the first frame of the session, or the frames before it would
  // be absent from the file.
  InputRecorder recorder(session.engine, session.input);
  PlaySession(session);
  std::string error;
  ASSERT_TRUE(recorder.Save(files, file, &error)) << error;
  const std::string recorded = SceneDumpText(session.engine);
  EXPECT_NE(recorded.find("\"presses\": 2"), std::string::npos) << recorded;

  Session first;
  Replay(first, files, file);
  Session second;
  Replay(second, files, file);
  EXPECT_EQ(SceneDumpText(first.engine), recorded);
  EXPECT_EQ(SceneDumpText(second.engine), recorded);
  EXPECT_EQ(first.screen.Size(), glm::ivec2(1600, 1200));
  // Recording the replay gives the same file back.
  Session third;
  InputRecorder again(third.engine, third.input);
  Replay(third, files, file);
  EXPECT_EQ(again.Text(), recorder.Text());
}

}  // namespace
}  // namespace lk::test
