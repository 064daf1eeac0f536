#include "platform/web/WebPlatform.h"

#include <emscripten.h>

#include <memory>
#include <string>
#include <utility>

#include "platform/Settings.h"

namespace lk::web {

namespace {

// The page's side lives in web/index.html (window.lanekeep); without it (a bare test page) these do nothing.
EM_JS(void, JsPersist, (), {
  if (window.lanekeep && window.lanekeep.persist) window.lanekeep.persist();
});

EM_JS(void, JsFrameShown, (double frame), {
  if (window.lanekeep && window.lanekeep.frameShown) window.lanekeep.frameShown(frame);
});

void RunFrame(void* frame) {
  (*static_cast<std::function<void()>*>(frame))();
}

Settings* gSettings = nullptr;

bool Inside(const std::filesystem::path& dir, const std::filesystem::path& root) {
  const std::string path = dir.lexically_normal().string();
  const std::string base = root.string();
  return path == base ||
         (path.size() > base.size() && path.compare(0, base.size(), base) == 0 && path[base.size()] == '/');
}

}  // namespace

void RunMainLoop(std::function<void()> frame) {
  // Kept for the life of the page: the loop never ends.
  auto* kept = new std::function<void()>(std::move(frame));
  // 0 frames per second: the browser's animation frames pace the loop; true: this call does not return.
  emscripten_set_main_loop_arg(&RunFrame, kept, 0, true);
  __builtin_unreachable();
}

void PersistFolder(const std::filesystem::path& dir) {
  if (Inside(dir, kPersistentDir)) JsPersist();
}

void SetSettings(Settings* settings) {
  gSettings = settings;
}

void FrameShown(std::int64_t frame) {
  JsFrameShown(static_cast<double>(frame));
}

}  // namespace lk::web

// The page's hooks: a stored key's value (0 when there are no settings), and a write that is saved at once
// through the game's own save, as a purchase would be.
extern "C" EMSCRIPTEN_KEEPALIVE int lanekeep_read_setting(const char* key) {
  return lk::web::gSettings && key ? lk::web::gSettings->Read(key) : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE int lanekeep_write_setting(const char* key, int value) {
  if (!lk::web::gSettings || !key) return 0;
  lk::web::gSettings->Write(key, value);
  return lk::web::gSettings->Save() ? 1 : 0;
}
