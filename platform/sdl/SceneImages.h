// The images a scene names, in the order a loading step decodes them. Every object counts, shown or
// hidden: pooled enemies and closed panels are what appear mid-level, and a picture decoded then is a
// hitch. Of each object its sprites' images, its UI images' sprites and every sprite key of its animators'
// clips. Objects shown at the start come first (what the scene's first frame draws), then the hidden
// ones, each group in scene order (depth first); each name once, where it is first met. Needs no window.
#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace lk {

class Engine;
class Object;

// The images named by these root objects and everything under them.
std::vector<std::string> ImagesNamedBy(const std::vector<std::shared_ptr<Object>>& roots);

// The same list made a root at a time (a scene's roots looked at as its build makes them): each root is
// walked once, when added, and Names() gives what ImagesNamedBy gives for the roots added, in their order.
class SceneImageList {
 public:
  void Add(const Object& root);
  std::size_t Roots() const { return roots_.size(); }
  const Object* Root(std::size_t i) const { return roots_[i]; }
  std::vector<std::string> Names() const;

 private:
  std::vector<const Object*> roots_;
  // The names the shown objects of the roots added meet, each once where first met, and those their
  // hidden ones meet (some of which a later root's shown objects may meet too), merged as roots come.
  std::vector<std::string> shown_;
  std::vector<std::string> hidden_;
  std::unordered_set<std::string> shownSeen_;
  std::unordered_set<std::string> hiddenSeen_;
};

// The images named by every loaded scene (the kept one too), in the engine's scene order.
std::vector<std::string> ImagesOfScenes(const Engine& engine);
// The same, but a scene whose roots are `readiedRoots` takes `readied`, its images as listed while it was
// readied before it came in (a scene held back until its images are decoded does not change meanwhile), so
// that the frame it comes in does not walk it again; the other scenes follow, each walked as above. The
// names are the same; their order differs only in that the readied scene's come first.
std::vector<std::string> ImagesOfScenes(const Engine& engine, const std::vector<const void*>& readiedRoots,
                                        const std::vector<std::string>& readied);

}  // namespace lk
