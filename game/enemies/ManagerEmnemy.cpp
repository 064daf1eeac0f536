/*
 * Runs a level as a series of waves. Start reads the level number, collects the waves and lays
 * their members end to end in one queue; SpawnEmnemy then takes the next wave's members from the
 * front of that queue and puts them on random free points. Members report back through
 * CompleteAttack, and when the current wave's list is empty SpawnEmnemy runs again, until no wave
 * is left and the win is scheduled. The wave list and the queue are used up in step, so both must
 * keep the same order.
 */
#include "game/enemies/ManagerEmnemy.h"

#include <algorithm>
#include <charconv>
#include <glm/vec3.hpp>

#include "game/arsenal/Shot.h"
#include "game/enemies/GoblinControler.h"
#include "game/items/ManagerItem.h"
#include "game/level/ManagerHeath.h"
#include "game/level/ManagerScore.h"
#include "game/level/StoredKeys.h"
#include "game/level/Tags.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"

namespace lanekeep {

ManagerEmnemy* ManagerEmnemy::Instance = nullptr;

namespace {

// "level18" → "18".
constexpr std::size_t kLevelNumberStart = 5;
constexpr int kTutorialLevel = 1;
constexpr int kBossLevel = 18;
constexpr int kUfoLevels[] = {5, 10, 15, 23, 28};

// A level whose demonstration waves go when the item they introduce is already owned.
struct DemoLevel {
  int level;
  const char* ownedKey;
};
constexpr DemoLevel kDemoLevels[] = {
    {1, keys::kBoom}, {3, keys::kFire}, {6, keys::kGun2}, {7, keys::kTulanh}, {13, keys::kGun3}};

// The boss enters this many seconds after the level starts, toward lane target index 3 with lane number 3.
constexpr float kBossDelay = 40.0f;
constexpr std::size_t kBossTargetIndex = 3;
constexpr int kBossLane = 3;
// The level controller's win follows the last wave after this many seconds.
constexpr float kWinDelay = 2.0f;

constexpr std::size_t kLaneChar = ManagerEmnemy::kSpawnLaneChar;
constexpr std::size_t kPointChar = ManagerEmnemy::kSpawnPointChar;
constexpr int kLanes = ManagerEmnemy::kLanes;
// Depth of lane L is -(L + kLaneDepthOffset).
constexpr float kLaneDepthOffset = 0.2f;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Erases at most one entry and keeps the order of the rest; an object that is not in the list
// changes nothing.
void RemoveFrom(std::vector<lk::Ref<lk::Object>>& list, const lk::Object* obj) {
  auto it = std::find_if(list.begin(), list.end(), [obj](const auto& ref) { return ref == obj; });
  if (it != list.end()) list.erase(it);
}

}  // namespace

void ManagerEmnemy::Describe(lk::TypeBuilder<ManagerEmnemy>& type) {
  type.Field("PointRandom", &ManagerEmnemy::PointRandom)
      .Field("Pointed", &ManagerEmnemy::Pointed)
      .Field("PointTarget", &ManagerEmnemy::PointTarget)
      .Field("Str", &ManagerEmnemy::Str)
      .Field("StrOrder", &ManagerEmnemy::StrOrder)
      .Field("TrasSumEmnemy", &ManagerEmnemy::TrasSumEmnemy)
      .Field("SumEmnemy", &ManagerEmnemy::SumEmnemy)
      .Field("SumEmnemyChanger", &ManagerEmnemy::SumEmnemyChanger)
      .Field("SumEmnemyAttack", &ManagerEmnemy::SumEmnemyAttack)
      .Field("SumDemoItem", &ManagerEmnemy::SumDemoItem)
      .Field("nameLv", &ManagerEmnemy::nameLv)
      .Field("countObj", &ManagerEmnemy::countObj)
      .Field("Iglv1Tap", &ManagerEmnemy::Iglv1Tap)
      .Field("Iglv1Arrow", &ManagerEmnemy::Iglv1Arrow)
      .Field("BanSungObj", &ManagerEmnemy::BanSungObj)
      .Field("poStartBoss", &ManagerEmnemy::poStartBoss)
      .Field("indexcountspawn", &ManagerEmnemy::indexcountspawn)
      .Field("indexup", &ManagerEmnemy::indexup)
      .Field("isEndGame", &ManagerEmnemy::isEndGame)
      .Field("boss", &ManagerEmnemy::boss)
      .Field("isdieboss", &ManagerEmnemy::isdieboss);
  // Start passes the text "SetBoss" to Invoke, so that name has to stay the same in both places.
  type.Method("SpawnEmnemy", &ManagerEmnemy::SpawnEmnemy)
      .Method("RandomPoint", &ManagerEmnemy::RandomPoint)
      .Method("AddEmnemy", &ManagerEmnemy::AddEmnemy)
      .Method("CompleteAttack", &ManagerEmnemy::CompleteAttack)
      .Method("ContinueGameEmnemy", &ManagerEmnemy::ContinueGameEmnemy)
      .Method("SetBoss", &ManagerEmnemy::SetBoss)
      .Method("Level1", &ManagerEmnemy::Level1);
}

void ManagerEmnemy::Awake() {
  Instance = this;
}

void ManagerEmnemy::OnDestroy() {
  // Only the spawner still registered clears the pointer, so destroying an older one cannot unset
  // a newer one.
  if (Instance == this) Instance = nullptr;
}

void ManagerEmnemy::Start() {
  const lk::SceneManager* scenes = GetEngine().GetSceneManager();
  const std::string scene = scenes ? scenes->ActiveSceneName() : std::string();
  // A name of five characters or fewer, or no scene manager, leaves nameLv empty, and LevelNumber
  // then gives 0.
  nameLv = scene.size() > kLevelNumberStart ? scene.substr(kLevelNumberStart) : std::string();
  Invoke("SetBoss", kBossDelay);
  ReadWaves();
  // Needs the wave count that ReadWaves has just set, with the demonstration waves already taken
  // out.
  if (ManagerHeath* bars = ManagerHeath::instance) bars->SetHeath(indexcountspawn);
  // The queue has to be full before BeginLevel, which may send the first wave immediately.
  AddEmnemy();
  BeginLevel();
  // Kept so that ContinueGameEmnemy can put the boss back here after a revive.
  if (lk::Object* b = boss.Get()) poStartBoss = b->GetTransform().Position();
}

// The waves in play: the enemy root's children, less the demonstration waves of an owned item.
void ManagerEmnemy::ReadWaves() {
  SumEmnemy.clear();
  if (lk::Object* root = TrasSumEmnemy.Get()) {
    for (std::size_t i = 0; i < root->ChildCount(); ++i)
      SumEmnemy.push_back(lk::MakeRef(root->Child(i)));
  }
  // Both hints are hidden on every level; BeginLevel shows them again on the tutorial level only.
  if (lk::Object* tap = Iglv1Tap.Get()) tap->Hide();
  if (lk::Object* arrow = Iglv1Arrow.Get()) arrow->Hide();
  DropDemoWaves();
  // Counted after the drop: six waves under the root with two of them removed gives 4.
  indexcountspawn = static_cast<int>(SumEmnemy.size());
}

// The tutorial waits for its intro targets and a UFO level for its UFO; every other level sends its first
// wave at once.
void ManagerEmnemy::BeginLevel() {
  if (LevelNumber() == kTutorialLevel) {
    if (lk::Object* tap = Iglv1Tap.Get()) tap->Show();
    if (lk::Object* arrow = Iglv1Arrow.Get()) arrow->Show();
  } else if (IsUfoLevel()) {
    if (Shot* weapons = Shot::instance) weapons->isstoptouche = true;
  } else {
    SpawnEmnemy();
    if (ManagerHeath* bars = ManagerHeath::instance) bars->ismove = true;
  }
}

// The whole text must be a number: "18" gives 18, while "18b", empty text or a value too big for
// an int gives 0.
int ManagerEmnemy::LevelNumber() const {
  int value = 0;
  const char* end = nameLv.data() + nameLv.size();
  auto [rest, error] = std::from_chars(nameLv.data(), end, value);
  return error == std::errc() && rest == end ? value : 0;
}

bool ManagerEmnemy::IsUfoLevel() const {
  return IsUfoLevelNumber(LevelNumber());
}

bool ManagerEmnemy::IsUfoLevelNumber(int level) {
  return std::find(std::begin(kUfoLevels), std::end(kUfoLevels), level) != std::end(kUfoLevels);
}

// Only the first pair that holds counts; the stored value must be exactly 1.
void ManagerEmnemy::DropDemoWaves() {
  const lk::Settings* settings = GetEngine().GetSettings();
  const int level = LevelNumber();
  for (const DemoLevel& demo : kDemoLevels) {
    // Without settings nothing is dropped. With them, a pair holds only when its item is owned and
    // this is its level: owning the kFire item removes waves on level 3 and nowhere else.
    if (!settings || settings->Read(demo.ownedKey) != 1 || level != demo.level) continue;
    for (const auto& wave : SumDemoItem)
      RemoveFrom(SumEmnemy, wave.Get());
    return;
  }
}

// Appends the members wave by wave, so that RandomPoint can take a wave just by counting from the
// front. Nothing is cleared first: a second call would queue the members twice.
void ManagerEmnemy::AddEmnemy() {
  for (const auto& waveRef : SumEmnemy) {
    lk::Object* wave = waveRef.Get();
    // An empty reference adds no members here, and SpawnNextWave counts 0 for it too, so queue and
    // waves stay aligned.
    if (!wave) continue;
    for (std::size_t i = 0; i < wave->ChildCount(); ++i)
      SumEmnemyChanger.push_back(lk::MakeRef(wave->Child(i)));
  }
}

// A wave that brings nobody (no members left in it) would never be reported empty, so the next one follows
// at once.
void ManagerEmnemy::SpawnEmnemy() {
  // The spawn points of the last wave go back to the end of the free list.
  PointRandom.insert(PointRandom.end(), Pointed.begin(), Pointed.end());
  // Once handed back, the points must leave this list, or the next call would add them to the free
  // list again.
  Pointed.clear();

  while (indexcountspawn > 0) {
    const std::size_t before = SumEmnemyAttack.size();
    SpawnNextWave();
    if (SumEmnemyAttack.size() > before) return;
  }
  // On level 18 the win also waits for isdieboss, so if the waves run out first, SpawnEmnemy has
  // to be called again after the boss dies. isEndGame keeps the win from being scheduled twice.
  if (!isEndGame && (LevelNumber() != kBossLevel || isdieboss)) ScheduleWin();
}

void ManagerEmnemy::SpawnNextWave() {
  if (ManagerHeath* bars = ManagerHeath::instance) bars->Xdistamce += bars->XdistamceStart;
  indexcountspawn -= 1;
  // indexup is a signed public field, so it is checked for a negative value before the cast, which
  // would turn -1 into a huge index.
  const bool inRange = indexup >= 0 && static_cast<std::size_t>(indexup) < SumEmnemy.size();
  lk::Object* wave = inRange ? SumEmnemy[static_cast<std::size_t>(indexup)].Get() : nullptr;
  RandomPoint(wave ? static_cast<int>(wave->ChildCount()) : 0);
  // The two counters move in opposite directions: with four waves they go from 4 and 0 to 3 and 1,
  // and end at 0 and 4.
  indexup += 1;
}

void ManagerEmnemy::ScheduleWin() {
  isEndGame = true;
  if (IsUfoLevel()) {
    if (ManagerItem* items = ManagerItem::Instance) items->SetCountUpUFO();
  }
  if (ManagerScore* score = ManagerScore::Instance) score->Invoke("WinGame", kWinDelay);
}

void ManagerEmnemy::RandomPoint(int indexsum) {
  // Stops at the count or at the end of the queue, whichever comes first: asking for 3 with 2
  // queued spawns 2.
  for (int n = 0; n < indexsum && !SumEmnemyChanger.empty(); ++n) {
    lk::Object* member = SumEmnemyChanger.front().Get();
    // An empty reference still uses up one of the count, since it was counted as a child of its
    // wave.
    if (member) SpawnMember(*member);
    SumEmnemyChanger.erase(SumEmnemyChanger.begin());
  }
}

// Gift members appear where the designer placed them; every other member takes a spawn point.
void ManagerEmnemy::SpawnMember(lk::Object& member) {
  if (member.Tag() != tags::kGift) {
    if (PointRandom.empty()) {
      GetEngine().GetLog().Warning("ManagerEmnemy: " + GetObject().Path() +
                                   ": PointRandom: no spawn point left for " + member.Path() +
                                   "; it appears where it was laid out");
    } else {
      // The upper bound is exclusive, so r is a valid index.
      const int r = GetEngine().Rng().Range(0, static_cast<int>(PointRandom.size()));
      lk::Ref<lk::Object> point = PointRandom[static_cast<std::size_t>(r)];
      // The point moves from the free list to the taken list, so two members of one wave cannot
      // draw the same one.
      Pointed.push_back(point);
      PointRandom.erase(PointRandom.begin() + r);
      if (lk::Object* p = point.Get()) PlaceOnPoint(member, *p);
    }
  }
  member.Show();
  // SpawnEmnemy looks at this list's growth to tell whether the wave brought anyone, and
  // CompleteAttack removes the member from it.
  SumEmnemyAttack.push_back(lk::MakeRef(&member));
}

// A lane digit 1 to 5 gives the member its lane's depth and target; any other digit leaves it standing on
// the point.
void ManagerEmnemy::PlaceOnPoint(lk::Object& member, lk::Object& point) {
  const std::string& name = point.Name();
  // For "P13" Str becomes "1" and StrOrder "3"; a name that is too short leaves them empty and
  // ends in the warning below.
  Str = name.size() > kLaneChar ? name.substr(kLaneChar, 1) : std::string();
  StrOrder = name.size() > kPointChar ? name.substr(kPointChar, 1) : std::string();
  const glm::vec3 at = point.GetTransform().Position();
  member.GetTransform().SetPosition(at);

  if (Str.empty() || StrOrder.empty() || !IsDigit(Str[0]) || !IsDigit(StrOrder[0])) {
    GetEngine().GetLog().Warning("ManagerEmnemy: " + point.Path() +
                                 ": name: a spawn point's name needs the lane digit second and the point "
                                 "digit third; " +
                                 member.Path() + " stands on it without a lane");
    return;
  }
  const int lane = Str[0] - '0';
  if (lane < 1 || lane > kLanes) return;
  // Lane 3 gives a depth of -3.2 and the target at index 2, as lanes count from 1 and the list
  // from 0.
  member.GetTransform().SetPosition({at.x, at.y, -(static_cast<float>(lane) + kLaneDepthOffset)});
  lk::Object* laneTarget = static_cast<std::size_t>(lane) <= PointTarget.size()
                               ? PointTarget[static_cast<std::size_t>(lane - 1)].Get()
                               : nullptr;
  // Without the component or the lane's target, the member keeps the lane's depth but is sent
  // nowhere.
  GoblinControler* enemy = member.GetComponent<GoblinControler>();
  if (enemy && laneTarget) enemy->SetTarget(laneTarget->GetTransform().Position(), lane);
}

void ManagerEmnemy::CompleteAttack(lk::Object* obj) {
  RemoveFrom(SumEmnemyAttack, obj);
  if (SumEmnemyAttack.empty()) SpawnEmnemy();
}

void ManagerEmnemy::ContinueGameEmnemy() {
  for (const auto& ref : SumEmnemyAttack) {
    lk::Object* member = ref.Get();
    if (GoblinControler* enemy = member ? member->GetComponent<GoblinControler>() : nullptr)
      enemy->DeathEmnemy();
  }
  // The whole wave is forgotten in one go, so SpawnEmnemy runs once and not once per member.
  SumEmnemyAttack.clear();
  SpawnEmnemy();
  // The boss is not part of any wave list, so it is reset separately.
  if (lk::Object* b = boss.Get()) {
    if (GoblinControler* enemy = b->GetComponent<GoblinControler>()) enemy->bossContinue();
    b->GetTransform().SetPosition(poStartBoss);
  }
}

void ManagerEmnemy::SetBoss() {
  lk::Object* b = boss.Get();
  // Start schedules this call on every level; one without a boss ends here.
  if (!b) return;
  b->Show();
  lk::Object* laneTarget =
      kBossTargetIndex < PointTarget.size() ? PointTarget[kBossTargetIndex].Get() : nullptr;
  GoblinControler* enemy = b->GetComponent<GoblinControler>();
  if (enemy && laneTarget) enemy->SetTarget(laneTarget->GetTransform().Position(), kBossLane);
}

// Starting from 3, the first hit hides the arrow and the third hides the tap hint and sends the
// first wave. The tests are for exact values, so further hits do nothing.
void ManagerEmnemy::Level1() {
  countObj -= 1;
  if (countObj == 2) {
    if (lk::Object* arrow = Iglv1Arrow.Get()) arrow->Hide();
  }
  if (countObj == 0) {
    if (lk::Object* tap = Iglv1Tap.Get()) tap->Hide();
    SpawnEmnemy();
    if (ManagerHeath* bars = ManagerHeath::instance) bars->ismove = true;
  }
}

}  // namespace lanekeep
