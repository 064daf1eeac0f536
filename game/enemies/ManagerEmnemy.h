// The spawner of a level scene: reads the level number from the scene name, spawns the waves laid out under
// the enemy root onto randomly drawn spawn points, sends each enemy to its lane target, and schedules the win
// once no wave is left. Also runs the level-1 intro, the per-level exceptions, the boss and the revive.
#pragma once

#include <cstddef>

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/TypeRegistry.h"

namespace lk {
class Object;
}

namespace lanekeep {

class ManagerEmnemy : public lk::Component {
 public:
  static void Describe(lk::TypeBuilder<ManagerEmnemy>& type);

  // The one spawner of the scene; null when the scene has none.
  static ManagerEmnemy* Instance;

  // Lanes a level has, each with its lane target.
  static constexpr int kLanes = 5;
  // Spawn point names: the lane digit (1 to kLanes) at this index, the point digit at the next ("P13").
  static constexpr std::size_t kSpawnLaneChar = 1;
  static constexpr std::size_t kSpawnPointChar = 2;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Spawns the next wave, or schedules the win when none is left.
  void SpawnEmnemy();
  // Spawns the first `indexsum` members of the enemy queue.
  void RandomPoint(int indexsum);
  // Fills the enemy queue from the waves in play.
  void AddEmnemy();
  // A wave member reports that it is done (killed, vanished, collected).
  void CompleteAttack(lk::Object* obj);
  // A revive was paid: the current wave vanishes silently and the next one comes at once.
  void ContinueGameEmnemy();
  // The boss enters (delayed call 40 s after level start).
  void SetBoss();
  // An intro target of level 1 was hit.
  void Level1();

  // The level number read from the scene name (0 when it is not a number).
  int LevelNumber() const;

  // The designer's layout and the working state; other scripts read and write these directly.
  std::vector<lk::Ref<lk::Object>> PointRandom;       // spawn points not yet taken by the wave being spawned
  std::vector<lk::Ref<lk::Object>> Pointed;           // spawn points taken by the last spawned wave
  std::vector<lk::Ref<lk::Object>> PointTarget;       // the five lane targets, lanes 1 to 5
  std::string Str;                                    // lane digit of the last spawn point read
  std::string StrOrder;                               // point digit of the last spawn point read
  lk::Ref<lk::Object> TrasSumEmnemy;                  // the enemy root: its children are the waves
  std::vector<lk::Ref<lk::Object>> SumEmnemy;         // the waves in play, in order
  std::vector<lk::Ref<lk::Object>> SumEmnemyChanger;  // the enemy queue: members not yet spawned
  std::vector<lk::Ref<lk::Object>> SumEmnemyAttack;   // the current wave
  std::vector<lk::Ref<lk::Object>> SumDemoItem;       // demonstration waves
  std::string nameLv;                                 // the level number as text
  int countObj = 3;                                   // intro targets still to be hit (level 1)
  lk::Ref<lk::Object> Iglv1Tap;                       // tap hint (level 1)
  lk::Ref<lk::Object> Iglv1Arrow;                     // arrow hint (level 1)
  lk::Ref<lk::Object> BanSungObj;                     // its parent holds the gun enemies' stand points
  glm::vec3 poStartBoss{0.0f, 0.0f, 0.0f};            // the boss's position at level start
  int indexcountspawn = 1;                            // waves still to be spawned
  int indexup = 0;                                    // index in SumEmnemy of the next wave to spawn
  bool isEndGame = false;                             // the win has been scheduled
  lk::Ref<lk::Object> boss;                           // optional boss, outside the waves
  bool isdieboss = false;                             // the boss (type number 11) is dead

  // The levels that begin with the arrival UFO (5, 10, 15, 23, 28).
  static bool IsUfoLevelNumber(int level);

 private:
  bool IsUfoLevel() const;
  void ReadWaves();
  void BeginLevel();
  // Removes the demonstration waves from the waves in play when the item they introduce is owned.
  void DropDemoWaves();
  // Sends the wave SumEmnemy[indexup] and moves the wave counters on.
  void SpawnNextWave();
  void ScheduleWin();
  void SpawnMember(lk::Object& member);
  void PlaceOnPoint(lk::Object& member, lk::Object& point);
};

}  // namespace lanekeep
