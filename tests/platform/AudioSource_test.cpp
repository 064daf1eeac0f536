/*
 * Checks when an audio source starts, stops, restarts and changes volume, without making a sound.
 * The sources play through the engine's audio system into a recorder, which lists every start and
 * works out from the engine's time and a table of clip lengths what is still playing. The tests
 * add sources to one scene, run frames of a fixed length and compare the source's own answer with
 * the recorder's. The last test builds its own engine with no audio system at all.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/RecordingAudio.h"

namespace lk::test {
namespace {

// Frames of 1/20 s: clip lengths below are whole numbers of frames.
constexpr float kStep = 0.05f;

class AudioSourceTest : public EngineTest {
 protected:
  // The audio system is built on the recorder, so the recorder has to stay declared first: members
  // are built in the order of their declaration.
  AudioSourceTest() : recorder(engine.GetTime(), log, Lengths()), audio(engine, recorder) {
    RegisterAudioTypes(engine.Types());
  }

  // Only these two clips are known; another name falls back to the default length and is reported
  // in the log.
  static ClipLengths Lengths() {
    ClipLengths lengths;
    lengths.Set("shot", 0.5f);
    lengths.Set("music", 2.0f);
    return lengths;
  }

  // A source on its own object in the scene "s"; the object starts inactive when asked.
  AudioSource* AddSource(const std::string& name, const std::string& clip, bool loop = false,
                         bool playOnAwake = false, bool active = true) {
    auto object = engine.CreateObject(name);
    // The active flag and the fields below are set before the object enters the scene, because
    // entering is the moment when playOnAwake takes effect.
    object->SetActive(active);
    auto* source = object->AddComponent<AudioSource>();
    source->clip = clip;
    source->loop = loop;
    source->playOnAwake = playOnAwake;
    // The first source brings the scene into being and later ones join it, so all sources of a
    // test are in the same scene.
    if (!scene) {
      scene = &engine.AddScene("s", {object});
    } else {
      engine.AddToScene(*scene, object);
    }
    return source;
  }

  void Steps(int count) { Frames(count, kStep); }

  RecordingAudio recorder;
  AudioSystem audio;
  Scene* scene = nullptr;
};

TEST_F(AudioSourceTest, PlayStartsTheClipAgainFromItsBeginning) {
  AudioSource* source = AddSource("Gun", "shot");
  // Moves the clock off zero, so the first start is recorded at 0.05 s and the second, 6 frames
  // on, at 0.35 s.
  Steps(1);
  source->Play();
  Steps(6);  // 0.3 s of a 0.5 s clip
  source->Play();
  Steps(6);  // 0.3 s after the second start: past the first start's end, not the second's
  ASSERT_EQ(recorder.Plays().size(), 2u);
  EXPECT_EQ(recorder.Plays()[0].clip, "shot");
  EXPECT_EQ(recorder.Plays()[0].source, "/Gun");
  EXPECT_NEAR(recorder.Plays()[0].time, 0.05, 1e-6);
  EXPECT_NEAR(recorder.Plays()[1].time, 0.35, 1e-6);
  EXPECT_TRUE(source->IsPlaying());
  // The time is now 0.85 s, which is 0.35 + 0.5, the end of the second start. The first alone
  // would have ended at 0.55 s.
  Steps(4);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, IsPlayingFollowsTheClipLengthUnlessItLoops) {
  struct Case {
    const char* clip;
    bool loop;
    int frames;
    bool playing;
  };
  // "shot" lasts 0.5 s = 10 frames, "music" 2 s, and a clip the table does not know 1 s.
  const Case cases[] = {
      {"shot", false, 9, true},      {"shot", false, 10, false},     {"music", false, 39, true},
      {"music", false, 40, false},   {"shot", true, 10, true},       {"shot", true, 200, true},
      {"unlisted", false, 19, true}, {"unlisted", false, 20, false},
  };
  for (const Case& c : cases) {
    AudioSource* source = AddSource(std::string(c.clip) + std::to_string(c.frames), c.clip, c.loop);
    source->Play();
    Steps(c.frames);
    EXPECT_EQ(source->IsPlaying(), c.playing)
        << c.clip << (c.loop ? " looping" : "") << " after " << c.frames << " frames";
    // Silences the looping sources, which would otherwise play on through the later cases.
    source->Stop();
  }
  EXPECT_TRUE(log.Contains("no sound file for clip \"unlisted\""));
}

TEST_F(AudioSourceTest, ClipsPlayInRealTimeWhileTheGameIsPaused) {
  AudioSource* source = AddSource("Pause", "shot");
  // At time scale 0 game time stands still, yet 10 frames of real time must still bring the 0.5 s
  // clip to its end.
  engine.GetTime().timeScale = 0.0f;
  source->Play();
  Steps(10);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, StopEndsTheSoundAtOnce) {
  AudioSource* music = AddSource("Music", "music", /*loop=*/true);
  music->Play();
  Steps(3);
  ASSERT_TRUE(music->IsPlaying());
  // No frame runs between Stop and the checks, so the source and the recorder must both know at
  // once.
  music->Stop();
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_TRUE(recorder.PlayingClips().empty());
  // A stopped source plays again when asked.
  music->Play();
  EXPECT_TRUE(music->IsPlaying());
}

TEST_F(AudioSourceTest, VolumeIsClampedAndChangesWhatPlaysNow) {
  AudioSource* source = AddSource("Loud", "music");
  // Writing the field has no check of its own; the value is picked up, and clamped, when Play is
  // called. SetVolume clamps both the field and the sound already playing, so 2.5 reads back as 1.
  source->volume = 0.3f;
  source->Play();
  EXPECT_FLOAT_EQ(recorder.Plays().back().volume, 0.3f);
  source->SetVolume(0.8f);
  EXPECT_FLOAT_EQ(recorder.CurrentVolume(source->SourceId()), 0.8f);
  source->SetVolume(2.5f);
  EXPECT_FLOAT_EQ(source->volume, 1.0f);
  EXPECT_FLOAT_EQ(recorder.CurrentVolume(source->SourceId()), 1.0f);
  // A designer's value out of range plays clamped.
  source->volume = -1.0f;
  source->Play();
  EXPECT_FLOAT_EQ(recorder.Plays().back().volume, 0.0f);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysAtEveryActivationAndDeactivationStops) {
  AudioSource* atLoad = AddSource("AtLoad", "shot", false, /*playOnAwake=*/true);
  AudioSource* later = AddSource("Later", "music", false, /*playOnAwake=*/true, /*active=*/false);
  AudioSource* quiet = AddSource("Quiet", "shot");
  // No frame has run yet: entering the scene was enough to start this one.
  EXPECT_TRUE(atLoad->IsPlaying());
  EXPECT_FALSE(later->IsPlaying());
  EXPECT_FALSE(quiet->IsPlaying());
  Steps(2);
  later->GetObject().Show();
  EXPECT_TRUE(later->IsPlaying());
  later->GetObject().Hide();
  EXPECT_FALSE(later->IsPlaying());
  later->GetObject().Show();
  // Music was started by each of the two Show calls. The single shot comes from AtLoad, since
  // Quiet has the same clip but was never played.
  EXPECT_EQ(recorder.CountPlays("music"), 2);
  EXPECT_EQ(recorder.CountPlays("shot"), 1);
}

TEST_F(AudioSourceTest, PlayIsRefusedOnAnInactiveSourceOrWithoutAClip) {
  AudioSource* hidden = AddSource("Hidden", "shot", false, false, /*active=*/false);
  AudioSource* empty = AddSource("Empty", "");
  // A refused Play leaves no entry in the recorder, and the log names the object and the reason.
  hidden->Play();
  empty->Play();
  EXPECT_TRUE(recorder.Plays().empty());
  EXPECT_TRUE(log.Contains("/Hidden: Play refused: the source is not active"));
  EXPECT_TRUE(log.Contains("/Empty: Play refused: the source has no clip"));
}

TEST_F(AudioSourceTest, BindingsReachPlayAndStopByName) {
  AudioSource* source = AddSource("Bound", "music", /*loop=*/true);
  // The count returned is 1, for the one source on the object that took the message. The call with
  // 0.25 shows that an argument gets through as well.
  EXPECT_EQ(source->GetObject().SendMessage("Play"), 1);
  EXPECT_TRUE(source->IsPlaying());
  source->GetObject().SendMessage("SetVolume", 0.25f);
  EXPECT_FLOAT_EQ(recorder.CurrentVolume(source->SourceId()), 0.25f);
  source->GetObject().SendMessage("Stop");
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, RemovingTheObjectSilencesItsSource) {
  AudioSource* source = AddSource("Gone", "music", /*loop=*/true);
  source->Play();
  source->GetObject().Remove();
  // Remove takes the object away by the end of a frame, so one has to run before the recorder is
  // asked.
  Steps(1);
  EXPECT_TRUE(recorder.PlayingClips().empty());
}

// A plain test and not one of the fixture, which would build an audio system. The component must
// work without one: Play does nothing, and two calls log a single line.
TEST(AudioSourceWithoutService, PlaysNothingAndSaysSoOnce) {
  Log log;
  log.SetCapture(true);
  log.SetSink([](LogLevel, std::string_view) {});
  Engine engine(log);
  RegisterAudioTypes(engine.Types());
  auto object = engine.CreateObject("Lonely");
  auto* source = object->AddComponent<AudioSource>();
  source->clip = "shot";
  engine.AddScene("s", {object});
  source->Play();
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  int lines = 0;
  for (const std::string& line : log.Captured())
    lines += line.find("no audio service") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace lk::test
