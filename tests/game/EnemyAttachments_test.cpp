// The enemies' attachments on the real engine: the attack clip's events hurting the house and playing the
// attack sound, the step-sound counter, shells flying and bursting, the hat, the witch vanishing, effects
// putting themselves away, placeholders, the stopping box and the eyes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/DamageFixture.h"
#include "game/enemies/ExplosionEmnemy.h"
#include "game/enemies/Eye.h"
#include "game/enemies/GunSung.h"
#include "game/enemies/Mu.h"
#include "game/enemies/SetDisEm.h"
#include "game/enemies/SetP.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/PhysicsBody.h"

namespace lanekeep::test {
namespace {

// Each test loads level 8 afresh, then either calls an enemy's events directly or lets the
// engine's clips and timers raise them. Results are read where a player would meet them: the house
// bar, the recorded sound plays, and which objects are active and where. Timed behaviour is mostly
// checked just before and just after its moment, so a shift of a few frames in the scripts shows
// up as a failure. Fields drawn at random, such as indexMoveRandom, are overwritten when a test
// needs a known value.
constexpr const char* kWalker = "/Walker";
constexpr const char* kAttacker = "/Attacker";
constexpr const char* kWitch = "/Waves/Wave1/Goblin9";

class EnemyAttachments : public DamageTest {
 protected:
  void SetUp() override { LoadLevel(8); }

  // Get returns null when the object or component is not there and the result is dereferenced
  // unchecked, so the path must name an enemy whose Body child carries a SetP.
  SetP& Body(const std::string& enemy) const { return *Get<SetP>(enemy + "/Body"); }
  // Filters by clip name alone, so an attack sound from any enemy counts, unlike StepPlays.
  int AttackPlays() { return Played().CountPlays("goblin_attack"); }
  // Step sounds of the walker only (every enemy's walk clip runs).
  int StepPlays() {
    int n = 0;
    // The comparison adds 1 or 0. Matching the start of the source path takes in sources on the
    // walker's children as well.
    for (const auto& play : Played().Plays())
      n += play.clip == "goblin_step" && play.source.starts_with(kWalker);
    return n;
  }
  // Sends the attacker to a point a little left of it and runs until it attacks there.
  void StartAttacking() {
    GoblinControler& g = Enemy(kAttacker);
    g.speed = 10.0f;
    g.SetTarget(Find(kAttacker)->GetTransform().Position() + glm::vec3(-1.0f, 0.0f, 0.0f), 1);
    // Stops at the first frame found in the attack state, with 60 frames (one second) as the
    // limit, so the waits in the tests are measured from the start of the attack.
    for (int i = 0; i < 60 && BodyState(kAttacker) != "attack"; ++i)
      Frames(1);
    // A fatal assertion leaves only this helper. The calling test carries on, with the failure
    // recorded.
    ASSERT_EQ(BodyState(kAttacker), "attack");
  }
};

TEST_F(EnemyAttachments, StartSetsTheVolumesAndDrawsTheStepThatSounds) {
  SetP& p = Body(kWalker);
  EXPECT_FLOAT_EQ(p.attack->volume, 0.5f);
  EXPECT_FLOAT_EQ(p.move->volume, 0.3f);
  std::set<int> drawn;
  // Every load starts the scripts again and draws again, so Body is looked up anew instead of
  // reusing p from the first load. The set must hold exactly 2, 3 and 4: a value never drawn fails
  // as surely as one out of range.
  for (int i = 0; i < 12; ++i) {
    LoadLevel(8);
    drawn.insert(Body(kWalker).indexMoveRandom);
  }
  EXPECT_EQ(drawn, (std::set<int>{2, 3, 4}));
}

// Each blow of the attack clip takes dameAttackHouse (0.1) off the house bar.
TEST_F(EnemyAttachments, TheAttackClipsBlowHurtsTheHouse) {
  StartAttacking();
  EXPECT_FLOAT_EQ(HouseFill(), 1.0f);
  // One blow falls within the first 0.55 s and exactly one more in the following second, taking
  // the bar from 1.0 to 0.9 and then to 0.8.
  Seconds(0.55);
  EXPECT_NEAR(HouseFill(), 0.9f, 1e-5);
  Seconds(1.0);
  EXPECT_NEAR(HouseFill(), 0.8f, 1e-5);
}

TEST_F(EnemyAttachments, TheFirstAttackSoundIsSilent) {
  SoundOn(true);
  StartAttacking();
  Seconds(0.3);
  // The first event only sets isattacksound. The two events in the next two seconds find it set
  // and play, hence two plays from three events.
  EXPECT_TRUE(Body(kAttacker).isattacksound);
  EXPECT_EQ(AttackPlays(), 0);
  Seconds(2.0);
  EXPECT_EQ(AttackPlays(), 2);
}

TEST_F(EnemyAttachments, AnAttackSoundWithSoundOffDoesNotArmIt) {
  SetP& p = Body(kWalker);
  SoundOn(false);
  // Two calls are made because a first call that armed the flag would let the second one play. The
  // same pair with sound on then arms silently and plays once.
  p.AttackSound();
  p.AttackSound();
  EXPECT_FALSE(p.isattacksound);
  SoundOn(true);
  p.AttackSound();
  EXPECT_EQ(AttackPlays(), 0);
  p.AttackSound();
  EXPECT_EQ(AttackPlays(), 1);
}

TEST_F(EnemyAttachments, TheStepSoundPlaysAtEveryFourthStepFromTheDrawnOne) {
  struct Case {
    int drawn;
    std::vector<int> playing;  // steps (from 0) that play
  };
  // The lists fit a counter that runs 0, 1, 2, 3 and starts again: a drawn 2 is met at steps 2, 6
  // and 10, while a drawn 4 is never reached and leaves the walker silent.
  const Case cases[] = {{2, {2, 6, 10}}, {3, {3, 7, 11}}, {4, {}}};
  SoundOn(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drawn);
    SetP& p = Body(kWalker);
    p.indexMoveRandom = c.drawn;
    // The cases share one body, so the counter must go back to 0 or a case would begin where the
    // last one stopped.
    p.indexMoveSound = 0;
    std::vector<int> playing;
    for (int step = 0; step < 12; ++step) {
      // The record keeps the plays of earlier cases, so a step is judged by whether it raises the
      // count. No frame runs in the loop, so the walk clip cannot add steps of its own.
      const int before = StepPlays();
      p.MoveSound();
      if (StepPlays() > before) playing.push_back(step);
    }
    EXPECT_EQ(playing, c.playing);
  }
}

TEST_F(EnemyAttachments, StepsWithSoundOffAreNotCounted) {
  SetP& p = Body(kWalker);
  SoundOn(false);
  p.indexMoveSound = 0;
  p.MoveSound();
  // The counter itself must stand still, so that switching sound on later resumes the cycle where
  // it was.
  EXPECT_EQ(p.indexMoveSound, 0);
  EXPECT_EQ(StepPlays(), 0);
}

TEST_F(EnemyAttachments, TheWalkClipCountsSteps) {
  SoundOn(true);
  GoblinControler& g = Enemy(kWalker);
  g.speed = 0.1f;
  // A distant target and a low speed keep the enemy in its walk clip for the whole measured time.
  g.SetTarget(glm::vec3(-100.0f, 20.0f, 0.0f), 1);
  Body(kWalker).indexMoveRandom = 2;
  Seconds(4.1);  // eight steps of the 0.5 s clip: steps 2 and 6 sound
  EXPECT_EQ(StepPlays(), 2);
}

TEST_F(EnemyAttachments, AShellFliesToItsTargetAndBurstsOnTheHouse) {
  lk::Object* shell = Find("/Shell");
  shell->Show();
  // A shown object needs a frame for its scripts to start before the test relies on their lists.
  Frames(1);
  GunSung& flight = *shell->GetComponent<GunSung>();
  ASSERT_EQ(flight.SumTrasGunSung.size(), 2u);
  const glm::vec3 aim = shell->GetTransform().Position() + glm::vec3(-5.0f, 0.0f, 0.0f);
  flight.SetMove(aim);  // 5 units at 5 units per second
  // The flight takes 5 / 5 = 1 s, so at 0.9 s the shell is still out and the house untouched, and
  // at 1.1 s it has burst and cost 0.02.
  Seconds(0.9);
  EXPECT_TRUE(shell->ActiveSelf());
  EXPECT_FLOAT_EQ(HouseFill(), 1.0f);
  Seconds(0.2);
  EXPECT_FALSE(shell->ActiveSelf()) << "the shell goes back to its pool";
  EXPECT_FALSE(flight.ismove);
  EXPECT_NEAR(HouseFill(), 0.98f, 1e-5);
  lk::Object* burst = Find("/Bursts/Burst1");
  EXPECT_TRUE(burst->ActiveSelf());
  EXPECT_TRUE(SamePlace(burst->GetTransform().Position(), aim));
  EXPECT_FALSE(Find("/Bursts/Burst2")->ActiveSelf());
}

TEST_F(EnemyAttachments, AShellWithNoFreeBurstStillHurtsTheHouse) {
  lk::Object* shell = Find("/Shell");
  shell->Show();
  Frames(1);
  // Showing both bursts first leaves none free. The explosion must then still put the shell away
  // and charge the house, without moving a burst that is in use.
  Find("/Bursts/Burst1")->Show();
  Find("/Bursts/Burst2")->Show();
  const glm::vec3 b1 = Find("/Bursts/Burst1")->GetTransform().Position();
  GunSung& flight = *shell->GetComponent<GunSung>();
  flight.ExPlosion(glm::vec3(7.0f, 7.0f, 0.0f));
  EXPECT_FALSE(shell->ActiveSelf());
  EXPECT_NEAR(HouseFill(), 0.98f, 1e-5);
  EXPECT_TRUE(SamePlace(Find("/Bursts/Burst1")->GetTransform().Position(), b1));
}

TEST_F(EnemyAttachments, AGunEnemysShellCostsTheHouse) {
  // The whole chain of a gun enemy: fired from the pool at the muzzle, flown, burst.
  lk::Object* shell = Find("/Shell");
  GoblinControler& g = Enemy(kWalker);
  // With a single shell in the list, the one fired is known. The six seconds only need to outlast
  // the flight, since the exact arrival is not checked.
  g.TrsBulletSum = {lk::MakeRef(shell)};
  g.TrsBulletTargetSum = {lk::MakeRef(Find("/Bursts")), lk::MakeRef(Find("/Eyes"))};
  g.SetBulletSung();
  EXPECT_TRUE(shell->ActiveSelf());
  Seconds(6.0);
  EXPECT_FALSE(shell->ActiveSelf());
  EXPECT_NEAR(HouseFill(), 0.98f, 1e-5);
}

TEST_F(EnemyAttachments, TheHatSpinsAwayAndFalls) {
  const std::string hatPath = std::string(kWalker) + "/Hat";
  lk::Object* hat = Find(hatPath);
  // The hat has no physics body in the scene; the one found after SetMu was added by that call.
  ASSERT_EQ(hat->GetComponent<lk::PhysicsBody>(), nullptr);
  const glm::vec3 start = hat->GetTransform().Position();
  GoblinControler& g = Enemy(kWalker);
  g.dameGoblin = 90.0f;
  g.SetMu();
  Mu& mu = *hat->GetComponent<Mu>();
  EXPECT_TRUE(mu.rotate);
  lk::PhysicsBody* body = hat->GetComponent<lk::PhysicsBody>();
  ASSERT_NE(body, nullptr);
  EXPECT_FLOAT_EQ(body->velocity.x, 4.0f);
  EXPECT_FLOAT_EQ(body->velocity.y, 5.0f);
  Seconds(0.3);
  EXPECT_EQ(State(hatPath), "flying");
  glm::vec3 p = hat->GetTransform().Position();
  // At 4 and 5 units a second, 0.3 s gives 1.2 across and 1.5 up before gravity takes its share,
  // so 0.9 leaves room on both axes.
  EXPECT_GT(p.x, start.x + 0.9f);
  EXPECT_GT(p.y, start.y + 0.9f);
  // 0.3 s at -50 degrees a second is -15, read back as 345. The tolerance of 1.5 is a little under
  // two frames of turning.
  EXPECT_NEAR(hat->GetTransform().LocalEulerAngles().z, 360.0f - 15.0f, 1.5f) << "-50 degrees a second";
  Seconds(1.2);
  EXPECT_LT(hat->GetTransform().Position().y, start.y) << "gravity brings it down";
  mu.SetDis();
  EXPECT_FALSE(hat->ActiveSelf());
}

TEST_F(EnemyAttachments, TheWitchVanishesWithoutRewardAndShowsHerEffectFourSeconds) {
  // Read before the event, so the effect is compared with where she stood when she vanished.
  const glm::vec3 muzzle = Find(kWitch)->Child(6)->GetTransform().Position();
  Body(kWitch).ExPhuThuy();
  GoblinControler& w = Enemy(kWitch);
  EXPECT_TRUE(w.isdie);
  EXPECT_FALSE(w.startmove);
  EXPECT_EQ(Coins(), 0);
  EXPECT_TRUE(InWave("/Waves/Wave2/Goblin1")) << "her report brings the next wave";
  lk::Object* effect = Find("/Level/Effects/PoolWitch/Witch1");
  EXPECT_TRUE(effect->ActiveSelf());
  EXPECT_TRUE(SamePlace(effect->GetTransform().Position(), muzzle));
  // A late second event neither reports again nor shows a second effect.
  Body(kWitch).ExPhuThuy();
  EXPECT_TRUE(InWave("/Waves/Wave2/Goblin1"));
  EXPECT_FALSE(Find("/Level/Effects/PoolWitch/Witch2")->ActiveSelf());
  // The effect is checked at 3.9 s and 4.1 s after the first event, on either side of its four
  // seconds.
  Seconds(3.9);
  EXPECT_TRUE(effect->ActiveSelf());
  Seconds(0.2);
  EXPECT_FALSE(effect->ActiveSelf());
}

TEST_F(EnemyAttachments, DeathEffectsPutThemselvesAwayAfterTwoSeconds) {
  lk::Object* effect = Find("/Level/Effects/Pool1/Ex1_1");
  ExplosionEmnemy::Instance->SetEx(1, glm::vec3(0.0f));
  Seconds(1.9);
  EXPECT_TRUE(effect->ActiveSelf());
  Seconds(0.2);
  EXPECT_FALSE(effect->ActiveSelf());
}

// The effect's own sound source comes alive with it, after the effect's script.
TEST_F(EnemyAttachments, AnEffectsSoundPlaysEachShowingWithSoundOn) {
  lk::Object* effect = Find("/Level/Effects/Pool1/Ex1_1");
  SoundOn(false);
  effect->Show();
  Frames(1);
  EXPECT_EQ(Played().CountPlays("enemy_die"), 0);
  // Showing an object that is already active is not a new showing, so it is hidden first. The
  // count runs on through the test: 0, then 1, then 2.
  effect->Hide();
  SoundOn(true);
  effect->Show();
  Frames(1);
  EXPECT_EQ(Played().CountPlays("enemy_die"), 1);
  effect->Hide();
  effect->Show();
  Frames(1);
  EXPECT_EQ(Played().CountPlays("enemy_die"), 2);
}

TEST_F(EnemyAttachments, TheStoppingBoxHaltsAnEnemyForGood) {
  GoblinControler& g = Enemy(kWalker);
  g.speed = 2.0f;
  // The target lies beyond the box, so the final comparison with it shows that the enemy was
  // halted and did not simply arrive.
  const glm::vec3 target(-6.0f, 20.0f, 0.0f);
  g.SetTarget(target, 1);
  Seconds(3.0);
  EXPECT_FLOAT_EQ(g.speed, 0.0f);
  EXPECT_TRUE(g.startmove) << "still counted as walking";
  const glm::vec3 held = Find(kWalker)->GetTransform().Position();
  EXPECT_GT(held.x, -2.0f);  // stopped at the box's edge (x = -2.25 + 0.3)
  EXPECT_LT(held.x, -1.0f);
  // A shield lowered later sets it walking in name only.
  g.SetKhien();
  Seconds(3.1);
  EXPECT_TRUE(g.startmove);
  Seconds(2.0);
  // Speed is still 0 after the shield, so startmove is true while the position does not change.
  EXPECT_TRUE(SamePlace(Find(kWalker)->GetTransform().Position(), held));
  EXPECT_FALSE(SamePlace(held, target));
}

TEST_F(EnemyAttachments, EyesBlinkEveryEightSecondsNeverShowingTheLast) {
  Eye& eyes = *Get<Eye>("/Eyes");
  ASSERT_EQ(eyes.EyeSum.size(), 6u);
  // Samples fall at 0.5 s and 4.5 s of each eight-second period, well clear of the change itself.
  Seconds(0.5);  // look between blinks, away from their frames
  int blinksShowingSome = 0;
  for (int blink = 0; blink < 12; ++blink) {
    SCOPED_TRACE(blink);
    std::set<std::string> shown;
    for (const auto& eye : eyes.EyeSum)
      if (eye->ActiveSelf()) shown.insert(eye->Name());
    // The count is an upper limit: fewer eyes may show, and none at all when it is 0.
    EXPECT_LE(static_cast<int>(shown.size()), eyes.indexcounteye);
    EXPECT_EQ(shown.count("Eye6"), 0u);
    if (eyes.indexcounteye > 0) {
      EXPECT_FALSE(shown.empty());
      ++blinksShowingSome;
    }
    // The same eyes stay until the next blink.
    Seconds(4.0);
    std::set<std::string> later;
    for (const auto& eye : eyes.EyeSum)
      if (eye->ActiveSelf()) later.insert(eye->Name());
    EXPECT_EQ(later, shown);
    Seconds(4.0);
  }
  // Without this, twelve blinks that all showed nothing would pass every check above.
  EXPECT_GT(blinksShowingSome, 0);
}

TEST_F(EnemyAttachments, CoinEffectAndRemovalEvents) {
  SetP& p = Body(kWalker);
  lk::Object* coin = Find(std::string(kWalker) + "/Body/Coin");
  p.SetEXCoin();
  EXPECT_TRUE(coin->ActiveSelf());
  p.SetEXCoinDis();
  EXPECT_FALSE(coin->ActiveSelf());
  Enemy(kWalker).SetKhien();
  Frames(1);
  p.SetMoveSungBan();
  // The body controller gets a frame to act on the call before its state is read.
  Frames(1);
  EXPECT_EQ(BodyState(kWalker), "walk");
  p.Set();
  // Set switches off the whole enemy, not just the body that carries the script.
  EXPECT_FALSE(Find(kWalker)->ActiveSelf());
}

}  // namespace
}  // namespace lanekeep::test
