// A loaded scene: its name and its root objects in order.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lk {

class Object;

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  const std::vector<std::shared_ptr<Object>>& Roots() const { return roots_; }
  // An object by absolute path, "/Root/Child".
  Object* Find(std::string_view path) const;

 private:
  friend class Engine;
  std::string name_;
  std::vector<std::shared_ptr<Object>> roots_;
};

}  // namespace lk
