// The audio manager on a scene of its own (every source it plays, the three switch markers, the settings
// panel) and the in-level click player beside it: the stored switches, the toggles, the sound rotations
// and the sound switch gating every effect.
#include "game/audio/MusicManager.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <vector>

#include "game/LevelPlayFixture.h"
#include "game/audio/MusicManagerGamePlay.h"
#include "platform/audio/AudioSource.h"

namespace lanekeep::test {
namespace {

// Tests load the scene "audio" and drive the manager through its public calls, then compare four
// things: the stored keys, the manager's flags, the markers and the recorded plays. Start() gives
// a running manager with an empty play log. Tests that care about the state before or during
// loading call Load and Frames themselves and read MusicManager::Instance. The stored values run
// against intuition: 0 means on and 1 means off, and a shown marker means its switch is off.
class MusicManagerTest : public LevelPlayTest {
 protected:
  void Start() {
    Load("audio");
    Frames(1);
    music = MusicManager::Instance;
    ASSERT_NE(music, nullptr);
    // Loading with the music on already records one play of "music"; clearing it here lets each
    // test count only the plays it causes.
    Played().ClearLog();
  }
  // Reads the marker's own active flag, so the answer holds while the /Settings panel around it is
  // still hidden, as it is after Start().
  bool Shown(const char* marker) const { return Find(std::string("/Settings/") + marker)->ActiveSelf(); }
  bool MusicPlaying() const { return Get<lk::AudioSource>("/Audio/Background")->IsPlaying(); }
  // The clip names in the order they were played. Comparing the whole list catches a missing,
  // extra or misplaced play, which a count per clip would not.
  std::vector<std::string> Clips() const {
    std::vector<std::string> clips;
    for (const auto& play : systems->Recorder()->Plays())
      clips.push_back(play.clip);
    return clips;
  }

  // Set by Start() and null before it. It points into the loaded scene, so it must not be used
  // after /Audio is removed.
  MusicManager* music = nullptr;
};

// Doesn't use Start(), because the keys must be seen missing before the load and the music's first
// play must still be in the log.
TEST_F(MusicManagerTest, FirstStartCreatesTheSwitchesOnAndPlaysTheMusic) {
  for (const char* key : {"musicsetting", "soundsetting", "vibratesetting"})
    ASSERT_FALSE(settings.Exists(key));
  Load("audio");
  Frames(1);
  for (const char* key : {"musicsetting", "soundsetting", "vibratesetting"}) {
    EXPECT_TRUE(settings.Exists(key)) << key;
    EXPECT_EQ(settings.Read(key), 0) << key;
  }
  // The newly created keys have already been written out, not just set in memory.
  EXPECT_FALSE(settings.HasPendingWrites());
  MusicManager& m = *MusicManager::Instance;
  EXPECT_TRUE(m.isMusicSetting);
  EXPECT_TRUE(m.isSoundSetting);
  EXPECT_TRUE(m.isVibrateSetting);
  EXPECT_FALSE(Shown("XMusic"));
  EXPECT_FALSE(Shown("XSound"));
  EXPECT_FALSE(Shown("XVibrate"));
  EXPECT_TRUE(MusicPlaying());
  EXPECT_EQ(Played().CountPlays("music"), 1);
}

// One case: value goes into all three keys, and on and markerShown are what each switch and its
// marker must then show. The name becomes part of the test's name, so it has to be unique and made
// of letters, digits or underscores.
struct Stored {
  const char* name;
  int value;
  bool on;
  bool markerShown;
};
// GoogleTest finds this by argument lookup and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const Stored& c, std::ostream* os) {
  *os << c.name;
}

class MusicManagerStored : public MusicManagerTest, public ::testing::WithParamInterface<Stored> {};

TEST_P(MusicManagerStored, StoredValueDecidesEverySwitchAtStart) {
  const Stored& stored = GetParam();
  // The keys have to be written before Load, since the manager takes its switches from them as it
  // starts.
  for (const char* key : {"musicsetting", "soundsetting", "vibratesetting"})
    settings.Write(key, stored.value);
  Load("audio");
  Frames(1);
  MusicManager& m = *MusicManager::Instance;
  EXPECT_EQ(m.isMusicSetting, stored.on);
  EXPECT_EQ(m.isSoundSetting, stored.on);
  EXPECT_EQ(m.isVibrateSetting, stored.on);
  EXPECT_EQ(Shown("XMusic"), stored.markerShown);
  EXPECT_EQ(Shown("XSound"), stored.markerShown);
  EXPECT_EQ(Shown("XVibrate"), stored.markerShown);
  EXPECT_EQ(MusicPlaying(), stored.on);
  EXPECT_EQ(settings.Read("musicsetting"), stored.value) << "a present key keeps its value";
}

// The scene shows all three markers; a value of 2 leaves them so and the switches off.
INSTANTIATE_TEST_SUITE_P(Values, MusicManagerStored,
                         ::testing::Values(Stored{"On", 0, true, false}, Stored{"Off", 1, false, true},
                                           Stored{"Unknown", 2, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MusicManagerTest, MusicToggleStopsAndRestartsTheMusicAndIsSaved) {
  Start();
  music->MusicSetting();
  EXPECT_EQ(settings.Read("musicsetting"), 1);
  EXPECT_FALSE(settings.HasPendingWrites());
  EXPECT_FALSE(music->isMusicSetting);
  EXPECT_TRUE(Shown("XMusic"));
  EXPECT_FALSE(MusicPlaying()) << "the music stops at once";

  music->MusicSetting();
  EXPECT_EQ(settings.Read("musicsetting"), 0);
  EXPECT_TRUE(music->isMusicSetting);
  EXPECT_FALSE(Shown("XMusic"));
  EXPECT_TRUE(MusicPlaying());
  // Start() cleared the log, so this one play is the restart by the second toggle; the stop added
  // none.
  EXPECT_EQ(Played().CountPlays("music"), 1);

  music->Background();  // already playing: not restarted
  EXPECT_EQ(Played().CountPlays("music"), 1);
}

TEST_F(MusicManagerTest, SoundToggleSilencesEffectsAndIsSaved) {
  Start();
  music->SoundSetting();
  EXPECT_EQ(settings.Read("soundsetting"), 1);
  EXPECT_FALSE(settings.HasPendingWrites());
  EXPECT_FALSE(music->isSoundSetting);
  EXPECT_TRUE(Shown("XSound"));
  EXPECT_TRUE(MusicPlaying()) << "the music has its own switch";
  // The same call is made with the switch off and, below, with it on. The final list holds a
  // single "victory", so the muted call was dropped and not kept for later.
  music->Victory();
  EXPECT_TRUE(Clips().empty());

  music->SoundSetting();
  EXPECT_EQ(settings.Read("soundsetting"), 0);
  EXPECT_TRUE(music->isSoundSetting);
  EXPECT_FALSE(Shown("XSound"));
  music->Victory();
  EXPECT_EQ(Clips(), std::vector<std::string>{"victory"});
}

// The switches start on, so the first toggle turns vibration off and the count stays 0; the second
// turns it on and gives the one buzz.
TEST_F(MusicManagerTest, SwitchingVibrationOnVibratesOnceAndOffDoesNot) {
  Start();
  music->VibrateSetting();
  EXPECT_EQ(settings.Read("vibratesetting"), 1);
  EXPECT_FALSE(music->isVibrateSetting);
  EXPECT_TRUE(Shown("XVibrate"));
  EXPECT_EQ(vibration.Count(), 0);

  music->VibrateSetting();
  EXPECT_EQ(settings.Read("vibratesetting"), 0);
  EXPECT_FALSE(settings.HasPendingWrites());
  EXPECT_TRUE(music->isVibrateSetting);
  EXPECT_FALSE(Shown("XVibrate"));
  EXPECT_EQ(vibration.Count(), 1);
}

TEST_F(MusicManagerTest, SettingsButtonShowsThePanel) {
  Start();
  ASSERT_FALSE(Find("/Settings")->ActiveSelf());
  music->CanvasSetting();
  EXPECT_TRUE(Find("/Settings")->ActiveSelf());
}

// One case: play is called calls times on the manager, and clips is the full sequence expected. A
// play that makes several sounds lists them all, so clips can be longer than calls.
struct Rotation {
  const char* name;
  std::function<void(MusicManager&)> play;
  int calls;
  std::vector<std::string> clips;
};
void PrintTo(const Rotation& c, std::ostream* os) {
  *os << c.name;
}

class MusicManagerRotation : public MusicManagerTest, public ::testing::WithParamInterface<Rotation> {};

TEST_P(MusicManagerRotation, PlaysTheSourcesInTurnAndStartsOver) {
  const Rotation& rotation = GetParam();
  Start();
  for (int i = 0; i < rotation.calls; ++i)
    rotation.play(*music);
  EXPECT_EQ(Clips(), rotation.clips);
}

// Builds clip names from a stem and numbers: "button_" with {0, 1, 2, 0} gives button_0, button_1,
// button_2, button_0.
std::vector<std::string> Numbered(const std::string& stem, std::vector<int> numbers) {
  std::vector<std::string> clips;
  for (int n : numbers)
    clips.push_back(stem + std::to_string(n));
  return clips;
}

// Each numbered row makes one call more than it has sources, so its last clip must be number 0
// again: six calls for five shots, eight for seven upgrade sounds.
INSTANTIATE_TEST_SUITE_P(
    Rotations, MusicManagerRotation,
    ::testing::
        Values(
            Rotation{"ShotGunShot", &MusicManager::ShotGun_Shot, 6,
                     Numbered("shotgun_shot_", {0, 1, 2, 3, 4, 0})},
            Rotation{"ShotGunReload", &MusicManager::ShotGun_Reload, 6,
                     Numbered("shotgun_reload_", {0, 1, 2, 3, 4, 0})},
            Rotation{"M16Shot", &MusicManager::M16_Shot, 6, Numbered("m16_shot_", {0, 1, 2, 3, 4, 0})},
            Rotation{"UziShot", &MusicManager::Uzi_Shot, 6, Numbered("uzi_shot_", {0, 1, 2, 3, 4, 0})},
            Rotation{"UziAndM16ShareOneTurn",
                     [](MusicManager& m) {
                       // Both guns advance the same turn: Uzi takes 0, M16 takes 1, Uzi 2, and so
                       // on. The sixth shot wraps, so it is M16 that plays number 0.
                       m.Uzi_Shot();
                       m.M16_Shot();
                     },
                     3,
                     {"uzi_shot_0", "m16_shot_1", "uzi_shot_2", "m16_shot_3", "uzi_shot_4", "m16_shot_0"}},
            Rotation{"Button", &MusicManager::Button, 4, Numbered("button_", {0, 1, 2, 0})},
            Rotation{"ButtonUpgrade", &MusicManager::ButtonUpgrade, 8,
                     Numbered("upgrade_", {0, 1, 2, 3, 4, 5, 6, 0})},
            Rotation{
                "SingleSources",
                [](MusicManager& m) {
                  // These have one source each, so the second round must repeat the first exactly.
                  m.M16_Reload();
                  m.Uzi_Reload();
                  m.ExplosionItem();
                  m.StartLevel();
                  m.Victory();
                  m.GameOver();
                },
                2,
                {"m16_reload", "uzi_reload", "explosion_item", "start_level", "victory", "game_over",
                 "m16_reload", "uzi_reload", "explosion_item", "start_level", "victory", "game_over"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MusicManagerTest, GamePlayClickPlayerHasItsOwnTurn) {
  Start();
  auto& clicks = *Get<MusicManagerGamePlay>("/GamePlayAudio");
  music->Button();
  for (int i = 0; i < 4; ++i)
    clicks.Button();
  EXPECT_EQ(Clips(), (std::vector<std::string>{"button_0", "gameplay_click_0", "gameplay_click_1",
                                               "gameplay_click_2", "gameplay_click_0"}));
  // Still 1 from the single menu click; the four gameplay clicks moved only their own turn.
  EXPECT_EQ(music->indexButton, 1);
}

TEST_F(MusicManagerTest, WithSoundOffNothingPlaysAndNoTurnAdvances) {
  Start();
  // Set on the field and not through SoundSetting(), so the stored key stays as it was. The click
  // player has to obey this flag too.
  music->isSoundSetting = false;  // as after the level's victory or loss
  auto& clicks = *Get<MusicManagerGamePlay>("/GamePlayAudio");
  for (int i = 0; i < 10; ++i) {
    music->ShotGun_Shot();
    music->Uzi_Shot();
    music->Button();
    music->ButtonUpgrade();
    music->ExplosionItem();
    clicks.Button();
  }
  EXPECT_TRUE(Clips().empty());
  EXPECT_EQ(music->indexshot_shot, 0);
  EXPECT_EQ(music->indexm16_reload, 0);
  EXPECT_EQ(music->indexButton, 0);
  EXPECT_EQ(music->indexButtonUpgrade, 0);
  EXPECT_EQ(clicks.indexButton, 0);
  EXPECT_TRUE(MusicPlaying()) << "the sound switch leaves the music alone";
}

// The shotgun has five sources, so a turn of 9 points past the last. The shot falls back to number
// 0 and leaves the turn at 1, as a normal first shot would.
TEST_F(MusicManagerTest, TurnSetOutOfRangeInTheSceneStartsOver) {
  Start();
  music->indexshot_shot = 9;
  music->ShotGun_Shot();
  EXPECT_EQ(Clips(), std::vector<std::string>{"shotgun_shot_0"});
  EXPECT_EQ(music->indexshot_shot, 1);
}

TEST_F(MusicManagerTest, ClickPlayerWithoutAnAudioManagerStaysSilent) {
  Start();
  // Taken before the removal; the click player sits on its own object outside /Audio, so the
  // reference outlives the manager.
  auto& clicks = *Get<MusicManagerGamePlay>("/GamePlayAudio");
  Find("/Audio")->Remove();
  Frames(1);
  ASSERT_EQ(MusicManager::Instance, nullptr);
  clicks.Button();
  EXPECT_TRUE(Clips().empty());
}

}  // namespace
}  // namespace lanekeep::test
