#include "platform/anim/AnimationSystem.h"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/Engine.h"
#include "platform/FileLayer.h"
#include "platform/PrefabLibrary.h"
#include "platform/SceneCatalog.h"
#include "platform/SceneOrder.h"
#include "platform/anim/AnimDataReader.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"

namespace lk {

struct AnimationSystem::Impl {
  Impl(Engine& e, FileLayer& f, std::filesystem::path dir) : engine(e), files(f), assetsDir(std::move(dir)) {}

  // Reads and parses a controller file; the problems go to `problems` (null: to the log).
  std::shared_ptr<const AnimatorController> Load(std::string_view name,
                                                 std::vector<std::string>* problems = nullptr);
  // Reads the controllers that the animators of the loaded scenes name, inactive ones too, so that the
  // first goblin of a kind to walk in mid-level does not parse its file in that frame. A file with any
  // problem is left for the animator's own first use, which logs it as before.
  void Preload();
  void RebuildOrder();
  void Update();

  Engine& engine;
  FileLayer& files;
  std::filesystem::path assetsDir;
  // Refused files stay here as null, so that their errors are logged once.
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers;
  std::unordered_set<const Component*> live;
  // The live animators in scene order; rebuilt when one comes or goes.
  std::vector<Animator*> order;
  bool orderDirty = false;
  // Engine::ScenesAdded at the last preload.
  std::uint64_t preloadedScenes = 0;
};

std::shared_ptr<const AnimatorController> AnimationSystem::Impl::Load(std::string_view name,
                                                                      std::vector<std::string>* problems) {
  const std::string label = "anim/" + std::string(name) + ".json";
  Log& log = engine.GetLog();
  const auto report = [&](const std::string& line) {
    if (problems) {
      problems->push_back(line);
    } else {
      log.Error(line);
    }
  };
  if (!IsPlainAssetName(name)) {
    report("controller \"" + std::string(name) +
           "\": not a plain controller name (letters, digits, space, _ - ( ) only)");
    return nullptr;
  }
  const std::filesystem::path file = assetsDir / "anim" / (std::string(name) + ".json");
  if (!files.Exists(file)) {
    report(label + ": missing (no controller named \"" + std::string(name) + "\")");
    return nullptr;
  }
  std::string readError;
  const auto text = files.ReadFile(file, read_limits::kDataFile, &readError);
  if (!text) {
    report(label + ": cannot be read: " + readError);
    return nullptr;
  }
  nlohmann::json document;
  std::string error;
  if (!ParseJson(*text, document, error)) {
    report(label + ": " + error);
    return nullptr;
  }
  AnimDataReader reader(label);
  auto controller = AnimatorController::Parse(document, reader);
  for (const std::string& line : reader.Errors())
    report(line);
  return controller;
}

void AnimationSystem::Impl::Preload() {
  preloadedScenes = engine.ScenesAdded();
  engine.ForEachObject([&](Object& object) {
    for (const Animator* animator : object.GetComponents<Animator>()) {
      const std::string& name = animator->controller;
      if (name.empty() || controllers.count(name)) continue;
      std::vector<std::string> problems;
      auto controller = Load(name, &problems);
      if (controller && problems.empty()) controllers.emplace(name, std::move(controller));
    }
  });
}

void AnimationSystem::Impl::RebuildOrder() {
  // Sorts the live animators by their objects' places in scene order (then by their place on the object)
  // rather than walking every object of the scenes: a wave that brings a few goblins in rebuilds this.
  struct Placed {
    Animator* animator;
    const std::vector<std::size_t>* key;
    std::size_t index;
  };
  SceneOrderKeys keys(engine);
  std::vector<Placed> placed;
  placed.reserve(live.size());
  for (const Component* c : live) {
    auto* animator = static_cast<Animator*>(const_cast<Component*>(c));
    const Object& object = animator->GetObject();
    if (!object.GetScene()) continue;
    const auto& all = object.Components();
    std::size_t index = 0;
    while (index < all.size() && all[index].get() != c)
      ++index;
    placed.push_back({animator, &keys.Of(object), index});
  }
  std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    if (*a.key != *b.key) return *a.key < *b.key;
    return a.index < b.index;
  });
  order.clear();
  for (const Placed& p : placed)
    order.push_back(p.animator);
  orderDirty = false;
}

void AnimationSystem::Impl::Update() {
  if (preloadedScenes != engine.ScenesAdded()) Preload();
  if (orderDirty) RebuildOrder();
  const Time& time = engine.GetTime();
  // Events may start or stop animators; this frame plays the ones live when it began that are still live.
  const std::vector<Animator*> snapshot = order;
  for (Animator* animator : snapshot) {
    if (live.count(animator))
      animator->Step(animator->unscaledTime ? time.unscaledDeltaTime : time.deltaTime);
  }
}

AnimationSystem::AnimationSystem(Engine& engine, FileLayer& files, std::filesystem::path assetsDir)
    : impl_(std::make_shared<Impl>(engine, files, std::move(assetsDir))) {
  engine.SetService<AnimationSystem>(this);
  animationHook_ = engine.AddPhaseHook(Phase::Animation, [impl = impl_.get()] { impl->Update(); });
  // Animators that came alive before the system existed join now.
  engine.ForEachObject([&](Object& object) {
    for (Animator* animator : object.GetComponents<Animator>()) {
      if (animator->IsLive() && !animator->system_) animator->Join(*this);
    }
  });
}

AnimationSystem::~AnimationSystem() {
  // Animators outlive the system inside the engine's scenes; they must not call back into it.
  for (const Component* c : impl_->live)
    static_cast<Animator*>(const_cast<Component*>(c))->system_ = nullptr;
  if (impl_->engine.GetService<AnimationSystem>() == this) impl_->engine.SetService<AnimationSystem>(nullptr);
}

std::shared_ptr<const AnimatorController> AnimationSystem::Controller(std::string_view name) {
  auto it = impl_->controllers.find(name);
  if (it == impl_->controllers.end())
    it = impl_->controllers.emplace(std::string(name), impl_->Load(name)).first;
  return it->second;
}

void AnimationSystem::Update() {
  impl_->Update();
}

std::size_t AnimationSystem::LiveAnimators() const {
  return impl_->live.size();
}

void AnimationSystem::Add(Animator& animator) {
  if (impl_->live.insert(&animator).second) impl_->orderDirty = true;
}

void AnimationSystem::Remove(Animator& animator) {
  if (impl_->live.erase(&animator)) impl_->orderDirty = true;
}

}  // namespace lk
