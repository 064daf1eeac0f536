#include "platform/sdl/SceneImages.h"

#include <unordered_set>

#include "platform/ComponentCast.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiImage.h"

namespace lk {

namespace {

class Collector {
 public:
  // One walk over the trees sorts the objects into the shown ones and the hidden ones, each in scene order;
  // the shown ones are taken first, then the hidden ones.
  void Walk(const Object& object, bool shown) {
    if (object.IsRemoved()) return;
    shown = shown && object.ActiveSelf();
    (shown ? shown_ : hidden_).push_back(&object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
      Walk(*object.Child(i), shown);
  }
  // Adds the names that the shown objects walked so far meet; TakeHidden, those that the hidden ones meet.
  void TakeShown() {
    for (const Object* object : shown_)
      Take(*object);
  }
  void TakeHidden() {
    for (const Object* object : hidden_)
      Take(*object);
  }

  std::vector<std::string> names;

 private:
  std::vector<const Object*> shown_;
  std::vector<const Object*> hidden_;

  void Add(const std::string& name) {
    if (!name.empty() && seen_.insert(name).second) names.push_back(name);
  }

  // Sprites, then UI images, then animators, each in component order (walked in place: a scene has
  // thousands of objects, and a list of each kind per object was most of the walk's time).
  void Take(const Object& object) {
    for (const auto& component : object.Components()) {
      if (const auto* sprite = ComponentAs<Sprite>(component.get())) Add(sprite->image);
    }
    for (const auto& component : object.Components()) {
      if (const auto* image = ComponentAs<UiImage>(component.get())) Add(image->sprite);
    }
    for (const auto& component : object.Components()) {
      const auto* animator = ComponentAs<Animator>(component.get());
      if (!animator) continue;
      const AnimatorController* controller = animator->Controller();
      // Pooled enemies share their controller: its clips' names are all met the first time.
      if (!controller || !controllers_.insert(controller).second) continue;
      for (const AnimationClip& clip : controller->Clips()) {
        for (const AnimationClip::Track& track : clip.Tracks()) {
          for (const std::string& name : track.sprites)
            Add(name);
        }
      }
    }
  }

  std::unordered_set<std::string> seen_;
  std::unordered_set<const AnimatorController*> controllers_;
};

template <class Roots>
std::vector<std::string> Collect(const std::vector<const Roots*>& groups) {
  Collector collector;
  for (const Roots* roots : groups) {
    for (const auto& root : *roots) {
      if (root) collector.Walk(*root, true);
    }
  }
  collector.TakeShown();
  collector.TakeHidden();
  return std::move(collector.names);
}

}  // namespace

std::vector<std::string> ImagesNamedBy(const std::vector<std::shared_ptr<Object>>& roots) {
  return Collect(std::vector<const std::vector<std::shared_ptr<Object>>*>{&roots});
}

void SceneImageList::Add(const Object& root) {
  roots_.push_back(&root);
  // The root's own lists may repeat what an earlier root named (a controller shared by both is walked in
  // each): the merge takes each name once.
  Collector collector;
  collector.Walk(root, true);
  collector.TakeShown();
  for (std::string& name : collector.names) {
    if (shownSeen_.insert(name).second) shown_.push_back(std::move(name));
  }
  collector.names.clear();
  collector.TakeHidden();
  for (std::string& name : collector.names) {
    if (hiddenSeen_.insert(name).second) hidden_.push_back(std::move(name));
  }
}

std::vector<std::string> SceneImageList::Names() const {
  // The shown objects of every root come before any hidden one; a name counts where it is first met.
  std::vector<std::string> names = shown_;
  for (const std::string& name : hidden_) {
    if (shownSeen_.count(name) == 0) names.push_back(name);
  }
  return names;
}

std::vector<std::string> ImagesOfScenes(const Engine& engine) {
  std::vector<const std::vector<std::shared_ptr<Object>>*> groups;
  for (const auto& scene : engine.Scenes())
    groups.push_back(&scene->Roots());
  return Collect(groups);
}

std::vector<std::string> ImagesOfScenes(const Engine& engine, const std::vector<const void*>& readiedRoots,
                                        const std::vector<std::string>& readied) {
  const auto isReadied = [&](const Scene& scene) {
    if (readiedRoots.empty() || scene.Roots().size() != readiedRoots.size()) return false;
    for (std::size_t i = 0; i < readiedRoots.size(); ++i) {
      if (scene.Roots()[i].get() != readiedRoots[i]) return false;
    }
    return true;
  };
  std::vector<const std::vector<std::shared_ptr<Object>>*> groups;
  bool found = false;
  for (const auto& scene : engine.Scenes()) {
    if (!found && isReadied(*scene)) {
      found = true;
      continue;
    }
    groups.push_back(&scene->Roots());
  }
  if (!found) return Collect(groups);
  std::vector<std::string> names = readied;
  std::unordered_set<std::string> seen(names.begin(), names.end());
  for (std::string& name : Collect(groups)) {
    if (seen.insert(name).second) names.push_back(std::move(name));
  }
  return names;
}

}  // namespace lk
