// Runs the engine's resumable routines, one step per frame each at most.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Ref.h"
#include "platform/Routine.h"

namespace lk {

class Component;
class Engine;

class RoutineRunner {
 public:
  explicit RoutineRunner(Engine& engine) : engine_(engine) {}
  ~RoutineRunner();

  // Runs the routine up to its first wait and keeps it if it is not finished.
  std::uint64_t Start(Component& owner, Routine routine);
  void Stop(std::uint64_t id);
  void StopAll(const Component& owner);
  // Resumes every routine whose wait is over. Every wait lasts at least until the next frame.
  void Run(double now, std::uint64_t frame);
  std::size_t Running() const;

 private:
  struct Entry {
    std::uint64_t id = 0;
    Ref<Component> owner;
    const Component* rawOwner = nullptr;
    Routine::Handle handle;
    double due = 0.0;
    std::uint64_t frame = 0;
    bool stopped = false;
    bool running = false;
  };

  // Runs one step; returns false when the routine has ended (finished, failed or stopped).
  bool Step(Entry& entry);
  bool Ready(const Entry& entry, double now, std::uint64_t frame) const;
  void Finish(Entry& entry);

  Engine& engine_;
  std::uint64_t nextId_ = 1;
  std::vector<std::unique_ptr<Entry>> entries_;
};

}  // namespace lk
