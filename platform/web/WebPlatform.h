// The browser's side of the platform (built only for the web): the main loop driven by the browser's
// animation frames, the persistent folder kept in the browser's IndexedDB, and the few facts the page
// shows (frames run, time to the first frame). The page (web/index.html) mounts the folder and loads
// its content before the game starts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

namespace lk {
class Settings;
}

namespace lk::web {

// The folder that outlives the page: the stored settings live here.
inline constexpr const char* kPersistentDir = "/lanekeep-data";

// Calls `frame` once per browser frame from now on and never returns: the caller's stack is left
// behind, so whatever the frames use must live on the heap.
[[noreturn]] void RunMainLoop(std::function<void()> frame);

// Copies the persistent folder to IndexedDB when `dir` lies in it. The copy runs in the background, as one
// IndexedDB transaction, so the stored copy holds either the previous state or the new one; copies asked
// for while one runs are coalesced into one more.
void PersistFolder(const std::filesystem::path& dir);

// The stored settings the page's hooks read and write (lanekeep_read_setting, lanekeep_write_setting:
// the browser test checks through them that progress outlives a reload); null to let go.
void SetSettings(Settings* settings);

// Tells the page that frame `frame` (counted from 1) has been shown.
void FrameShown(std::int64_t frame);

}  // namespace lk::web
