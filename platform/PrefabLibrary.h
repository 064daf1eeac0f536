// The prefab files of the assets (prefabs/NAME.json), each read and parsed once, and the templates built
// from them: detached copies that scripts copy with Engine::Instantiate, kept alive as long as the library.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/JsonText.h"

namespace lk {

class FileLayer;
class Object;

class PrefabLibrary {
 public:
  PrefabLibrary(FileLayer& files, std::filesystem::path prefabsDir);
  ~PrefabLibrary();
  PrefabLibrary(const PrefabLibrary&) = delete;
  PrefabLibrary& operator=(const PrefabLibrary&) = delete;

  // How error lines name a prefab's file: "prefabs/NAME.json".
  static std::string Label(std::string_view name);

  // The "object" of prefabs/NAME.json. Null when there is none: `missing` then says why when the fault is
  // at the reference (not a plain name, no such prefab), and `fileErrors` gets the lines of a file that
  // exists but is not a valid prefab file (bad JSON, wrong shape). The pointer stays valid for the
  // library's life.
  const nlohmann::json* Definition(std::string_view name, std::string& missing,
                                   std::vector<std::string>& fileErrors);

  Object* FindTemplate(std::string_view name) const;
  void AddTemplate(std::string name, std::shared_ptr<Object> root);
  // Templates in the order they were added; DropTemplatesFrom(n) forgets every one after the first n.
  std::size_t TemplateCount() const { return templateOrder_.size(); }
  void DropTemplatesFrom(std::size_t count);

 private:
  struct Definitions {
    std::unique_ptr<nlohmann::json> document;
    std::string missing;
    std::vector<std::string> fileErrors;
  };

  FileLayer& files_;
  std::filesystem::path dir_;
  std::map<std::string, Definitions, std::less<>> definitions_;
  std::map<std::string, std::shared_ptr<Object>, std::less<>> templates_;
  std::vector<std::string> templateOrder_;
};

}  // namespace lk
