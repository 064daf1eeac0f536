#include "game/enemies/GoblinControler.h"

#include <charconv>
#include <glm/geometric.hpp>

#include "game/enemies/GunSung.h"
#include "game/enemies/ManagerEmnemy.h"
#include "game/enemies/Mu.h"
#include "game/items/ManagerItem.h"
#include "game/level/Pool.h"
#include "game/level/Tags.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/anim/Animator.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace lanekeep {

namespace {

// Seconds before the first shield and between shields; how long it stays up.
constexpr float kShieldFirst = 5.0f;
constexpr float kShieldPeriod = 8.0f;
constexpr float kShieldUp = 3.0f;
// Seconds between a gun enemy's stand-point choices (the first at once).
constexpr float kGunPeriod = 5.0f;
// An "emnemy4" enemy without its hat (units per second), and the rise of its body's playback speed.
constexpr float kHatlessSpeed = 0.8f;
constexpr float kHatlessAnimBoost = 1.0f;
// Health at or above which the hat stays on.
constexpr float kUnhurtHealth = 100.0f;
// Types 14 to 18 fire when their counter reaches this (every fourth SetSung).
constexpr int kEliteFireAt = 3;
// The body state of a raised shield.
constexpr const char* kShieldUpState = "bat khien";

// The type number that a type text is, all of it; 0 for any other text.
int TypeNumberIn(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [rest, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && rest == end ? value : 0;
}

lk::Ref<lk::Object> ChildRef(lk::Object* parent, std::size_t index) {
  return lk::MakeRef(parent ? parent->Child(index) : nullptr);
}

}  // namespace

void GoblinControler::Describe(lk::TypeBuilder<GoblinControler>& type) {
  type.Field("TrsN1", &GoblinControler::TrsN1)
      .Field("TrsN2", &GoblinControler::TrsN2)
      .Field("TrsN3", &GoblinControler::TrsN3)
      .Field("TrsN4", &GoblinControler::TrsN4)
      .Field("TrsN5", &GoblinControler::TrsN5)
      .Field("TrsN1Sum", &GoblinControler::TrsN1Sum)
      .Field("TrsN2Sum", &GoblinControler::TrsN2Sum)
      .Field("TrsN3Sum", &GoblinControler::TrsN3Sum)
      .Field("TrsN4Sum", &GoblinControler::TrsN4Sum)
      .Field("TrsN5Sum", &GoblinControler::TrsN5Sum)
      .Field("TrsBullet", &GoblinControler::TrsBullet)
      .Field("TrsBulletSum", &GoblinControler::TrsBulletSum)
      .Field("TrsBulletTarget", &GoblinControler::TrsBulletTarget)
      .Field("TrsBulletTargetSum", &GoblinControler::TrsBulletTargetSum)
      .Field("target", &GoblinControler::target)
      .Field("startmove", &GoblinControler::startmove)
      .Field("speed", &GoblinControler::speed)
      .Field("speedSave", &GoblinControler::speedSave)
      .Field("anim", &GoblinControler::anim)
      .Field("animBar", &GoblinControler::animBar)
      .Field("HouseHeath", &GoblinControler::HouseHeath)
      .Field("ManagerOnj", &GoblinControler::ManagerOnj)
      .Field("flyTextEmnemy", &GoblinControler::flyTextEmnemy)
      .Field("indexhangsung", &GoblinControler::indexhangsung)
      .Field("index14to18", &GoblinControler::index14to18)
      .Field("isgun", &GoblinControler::isgun)
      .Field("isfire", &GoblinControler::isfire)
      .Field("istulanh", &GoblinControler::istulanh)
      .Field("timecount", &GoblinControler::timecount)
      .Field("timedelay", &GoblinControler::timedelay)
      .Field("damestart", &GoblinControler::damestart)
      .Field("dameGoblin", &GoblinControler::dameGoblin)
      .Field("dist", &GoblinControler::dist)
      .Field("dameindex", &GoblinControler::dameindex)
      .Field("MuObj", &GoblinControler::MuObj)
      .Field("ismu", &GoblinControler::ismu)
      .Field("CoinIndex", &GoblinControler::CoinIndex)
      .Field("FireSprite", &GoblinControler::FireSprite)
      .Field("SnowPartical", &GoblinControler::SnowPartical)
      .Field("Water", &GoblinControler::Water)
      .Field("isdie", &GoblinControler::isdie)
      .Field("Str", &GoblinControler::Str);
  type.Method("GetIndexEmnemy", &GoblinControler::GetIndexEmnemy)
      .Method("SetKhien", &GoblinControler::SetKhien)
      .Method("SetDisKhien", &GoblinControler::SetDisKhien)
      .Method("SetSung", &GoblinControler::SetSung)
      .Method("SetBulletSung", &GoblinControler::SetBulletSung)
      .Method("SetSungMove", &GoblinControler::SetSungMove)
      .Method("SetMu", &GoblinControler::SetMu)
      .Method("SetSpeedStart", &GoblinControler::SetSpeedStart)
      .Method("bossContinue", &GoblinControler::bossContinue)
      .Method("DieEmnemy", &GoblinControler::DieEmnemy)
      .Method("SetDisObj", &GoblinControler::SetDisObj)
      .Method("DeathEmnemy", &GoblinControler::DeathEmnemy)
      .Method("SetIsFireStop", &GoblinControler::SetIsFireStop)
      .Method("SetIsTulanhStop", &GoblinControler::SetIsTulanhStop)
      .Method("SetExEmnemy", &GoblinControler::SetExEmnemy)
      .Method("PhuThuy", &GoblinControler::PhuThuy);
}

void GoblinControler::Start() {
  TakeParts();
  damestart = dameGoblin;
  if (lk::UiText* label = flyTextEmnemy.Get()) label->SetText(std::to_string(CoinIndex));
  GetIndexEmnemy();
  TakeRows();
  const std::string& tag = GetObject().Tag();
  if (tag == tags::kEnemyGun) FillGunLists();
  if (tag == tags::kEnemyShield) InvokeRepeating("SetKhien", kShieldFirst, kShieldPeriod);
  if (tag == tags::kEnemyGun) InvokeRepeating("SetSung", 0.0f, kGunPeriod);
}

void GoblinControler::Update() {
  Walk();
  BurnTick();
}

void GoblinControler::OnDisable() {
  CancelInvoke("SetKhien");
  CancelInvoke("SetSung");
}

void GoblinControler::TakeParts() {
  lk::Object& self = GetObject();
  lk::Object* body = self.Child(kBodyChild);
  lk::Object* bar = self.Child(kBarChild);
  anim = lk::MakeRef(body ? body->GetComponent<lk::Animator>() : nullptr);
  animBar = lk::MakeRef(bar ? bar->GetComponent<lk::Animator>() : nullptr);
  lk::Object* label = bar ? bar->Child(kCoinLabelChild) : nullptr;
  flyTextEmnemy = lk::MakeRef(label ? label->GetComponent<lk::UiText>() : nullptr);
}

// Gun types take their stand-point rows, shell pool and shell targets from the row holder; every other
// type keeps what the designer set.
void GoblinControler::TakeRows() {
  ManagerEmnemy* spawner = ManagerEmnemy::Instance;
  lk::Object* anchor = spawner ? spawner->BanSungObj.Get() : nullptr;
  lk::Object* holder = anchor ? anchor->Parent() : nullptr;
  ManagerOnj = lk::MakeRef(holder);
  if (!holder || (!IsGunType() && !IsEliteGunType())) return;
  lk::Object* rows = holder->Child(kRowsChild);
  const std::size_t first = IsEliteGunType() ? kFirstEliteRow : kFirstGunRow;
  lk::Ref<lk::Object>* lanes[] = {&TrsN1, &TrsN2, &TrsN3, &TrsN4, &TrsN5};
  for (std::size_t lane = 0; lane < 5; ++lane)
    *lanes[lane] = ChildRef(rows, first + lane);
  TrsBulletTarget = ChildRef(rows, kShellTargetsRow);
  TrsBullet = ChildRef(holder, kShellPoolChild);
}

void GoblinControler::FillGunLists() {
  TrsN1Sum = pool::ChildrenOf(TrsN1);
  TrsN2Sum = pool::ChildrenOf(TrsN2);
  TrsN3Sum = pool::ChildrenOf(TrsN3);
  TrsN4Sum = pool::ChildrenOf(TrsN4);
  TrsN5Sum = pool::ChildrenOf(TrsN5);
  TrsBulletSum = pool::ChildrenOf(TrsBullet);
  TrsBulletTargetSum = pool::ChildrenOf(TrsBulletTarget);
}

void GoblinControler::SetTarget(glm::vec3 poend, int hangsung) {
  indexhangsung = hangsung;
  target = poend;
  startmove = true;
}

void GoblinControler::SetStart(glm::vec3 postart) {
  GetTransform().SetPosition(postart);
}

// The name is a six-character prefix, the type number (one or two digits), then optionally a space and
// anything ("Goblin12 (3)").
std::string GoblinControler::TypeTextOf(const std::string& name) {
  std::string head = name.substr(0, name.find(' '));
  if (head.size() == 7 || head.size() == 8) head = head.substr(6);
  return head;
}

int GoblinControler::TypeNumberOf(const std::string& name) {
  return TypeNumberIn(TypeTextOf(name));
}

void GoblinControler::GetIndexEmnemy() {
  Str = TypeTextOf(GetObject().Name());
}

int GoblinControler::TypeNumber() const {
  return TypeNumberIn(Str);
}

// A dead enemy no longer walks: a shield or thaw timer that runs out in the half second before the enemy
// is removed must not set its bar walking on.
void GoblinControler::Walk() {
  if (!startmove || isdie) return;
  lk::Transform& t = GetTransform();
  t.SetPosition(lk::MoveTowards(t.Position(), target, speed * GetEngine().GetTime().deltaTime));
  if (AtTarget()) Arrive();
}

// A gun enemy never stops at a target: each arrival picks its next stand point.
void GoblinControler::Arrive() {
  if (GetObject().Tag() == tags::kEnemyGun) {
    SetSung();
    return;
  }
  BodyTrigger("attack");
  startmove = false;
}

void GoblinControler::SetKhien() {
  if (istulanh || isdie) return;
  startmove = false;
  BodyTrigger("khien");
  Invoke("SetDisKhien", kShieldUp);
}

// Lowering the shield does not look at the frozen state: an enemy frozen while its shield was up walks on.
void GoblinControler::SetDisKhien() {
  if (isdie) return;
  startmove = true;
  BodyTrigger(AtTarget() ? "attack" : "move");
}

// A dead gun enemy fires nothing in the half second before it is removed.
void GoblinControler::SetSung() {
  if (istulanh || isdie) return;
  const int i = GetEngine().Rng().Range(0, kStandPointsPerRow);
  if (const auto* row = Row(indexhangsung)) {
    lk::Object* point = static_cast<std::size_t>(i) < row->size() ? (*row)[i].Get() : nullptr;
    if (point) {
      const glm::vec3 p = point->GetTransform().Position();
      target = {p.x, p.y, GetTransform().Position().z};
    } else if (!reportedShortRow_) {
      reportedShortRow_ = true;
      GetEngine().GetLog().Warning("GoblinControler: " + GetObject().Path() + ": TrsN" +
                                   std::to_string(indexhangsung) + "Sum: stand point " + std::to_string(i) +
                                   " missing, a row needs " + std::to_string(kStandPointsPerRow));
    }
  }
  if (!isgun) {
    isgun = true;
    return;
  }
  if (IsGunType()) {
    BodyTrigger("attack");
    SetBulletSung();
    return;
  }
  if (index14to18 == kEliteFireAt) {
    BodyTrigger("attack");
    SetBulletSung();
  }
  index14to18 = index14to18 + 1 > kEliteFireAt ? 0 : index14to18 + 1;
}

// All gun enemies share one pool and look only at its first shell, so at most one shell flies at a time.
// Without shell targets nothing is fired: a shell sent nowhere would sit at the muzzle and block the pool.
void GoblinControler::SetBulletSung() {
  if (TrsBulletSum.empty() || TrsBulletTargetSum.empty()) return;
  lk::Object* shell = TrsBulletSum.front().Get();
  if (!shell || shell->ActiveSelf()) return;
  lk::Object* muzzle = GetObject().Child(kMuzzleChild);
  shell->GetTransform().SetPosition((muzzle ? muzzle : &GetObject())->GetTransform().Position());
  shell->Show();
  const int j = GetEngine().Rng().Range(0, static_cast<int>(TrsBulletTargetSum.size()) - 1);
  lk::Object* aim = TrsBulletTargetSum[j].Get();
  if (GunSung* flight = shell->GetComponent<GunSung>(); flight && aim)
    flight->SetMove(aim->GetTransform().Position());
}

void GoblinControler::SetSungMove() {
  BodyTrigger("move");
}

void GoblinControler::SetMu() {
  lk::Object* hat = MuObj.Get();
  if (!hat || ismu || dameGoblin >= kUnhurtHealth) return;
  if (GetObject().Tag() == tags::kEnemyHat) {
    speed = kHatlessSpeed;
    if (lk::Animator* body = anim.Get()) body->SetSpeed(body->Speed() + kHatlessAnimBoost);
  }
  ismu = true;
  if (Mu* flight = hat->GetComponent<Mu>()) flight->SetMu();
}

void GoblinControler::SetSpeedStart() {
  speed = speedSave;
}

void GoblinControler::bossContinue() {
  if (startmove) return;
  startmove = true;
  BodyTrigger("move");
}

bool GoblinControler::ShieldUp() const {
  if (GetObject().Tag() != tags::kEnemyShield) return false;
  const lk::Animator* body = anim.Get();
  return body && body->CurrentStateName() == kShieldUpState;
}

float GoblinControler::SecondsToArrive() const {
  const glm::vec3 now = GetTransform().Position();
  if (lk::SamePosition(now, target)) return 0.0f;
  if (speed <= 0.0f) return 1e9f;
  return glm::distance(now, target) / speed;
}

glm::vec3 GoblinControler::HitCentre() const {
  lk::Object* centre = GetObject().Child(kHitCentreChild);
  return (centre ? centre : &GetObject())->GetTransform().Position();
}

const std::vector<lk::Ref<lk::Object>>* GoblinControler::Row(int lane) const {
  switch (lane) {
    case 1:
      return &TrsN1Sum;
    case 2:
      return &TrsN2Sum;
    case 3:
      return &TrsN3Sum;
    case 4:
      return &TrsN4Sum;
    case 5:
      return &TrsN5Sum;
    default:
      return nullptr;
  }
}

void GoblinControler::BodyTrigger(const char* name) {
  if (lk::Animator* body = anim.Get()) body->SetTrigger(name);
}

bool GoblinControler::AtTarget() const {
  return lk::SamePosition(GetTransform().Position(), target);
}

bool GoblinControler::IsGunType() const {
  const int type = TypeNumber();
  return type == kFirstGunType || type == kFirstGunType + 1;
}

bool GoblinControler::IsEliteGunType() const {
  const int type = TypeNumber();
  return type >= kFirstEliteGunType && type <= kLastEliteGunType;
}

}  // namespace lanekeep
