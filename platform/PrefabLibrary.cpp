/*
 * Loads prefab definitions on demand and holds the templates built from them. Definition checks
 * the name, reads and parses the file, checks its shape and stores the outcome by name; later
 * calls answer from that entry. Templates are kept apart from definitions, with a second list
 * recording their order so that the newest can be dropped again.
 */
#include "platform/PrefabLibrary.h"

#include "platform/FileLayer.h"
#include "platform/Object.h"
#include "platform/SceneCatalog.h"

namespace lk {

PrefabLibrary::PrefabLibrary(FileLayer& files, std::filesystem::path prefabsDir)
    : files_(files), dir_(std::move(prefabsDir)) {}

PrefabLibrary::~PrefabLibrary() = default;

std::string PrefabLibrary::Label(std::string_view name) {
  return "prefabs/" + std::string(name) + ".json";
}

const nlohmann::json* PrefabLibrary::Definition(std::string_view name, std::string& missing,
                                                std::vector<std::string>& fileErrors) {
  // Failures are stored as well, so a file that appears or is corrected later is not noticed by
  // this library.
  auto it = definitions_.find(name);
  if (it == definitions_.end()) {
    Definitions def;
    const std::string label = Label(name);
    std::optional<std::string> text;
    if (!IsPlainAssetName(name)) {
      def.missing =
          "\"" + std::string(name) + "\" is not a plain prefab name (letters, digits, space, _ - ( ) only)";
    } else if (!files_.Exists(dir_ / (std::string(name) + ".json"))) {
      def.missing = "no prefab named \"" + std::string(name) + "\" (" + label + " is missing)";
    } else if (std::string readError; !(text = files_.ReadFile(dir_ / (std::string(name) + ".json"),
                                                               read_limits::kDataFile, &readError))) {
      def.fileErrors.push_back(label + ": cannot be read: " + readError);
    } else {
      auto document = std::make_unique<nlohmann::json>();
      std::string error;
      if (!ParseJson(*text, *document, error)) {
        def.fileErrors.push_back(label + ": " + error);
      } else if (!document->is_object()) {
        def.fileErrors.push_back(label + ": expected {\"object\": {...}}");
      } else {
        for (const auto& [key, value] : document->items()) {
          if (key != "object") def.fileErrors.push_back(label + ": " + key + ": unknown key");
        }
        if (!document->contains("object")) def.fileErrors.push_back(label + ": object: missing");
      }
      // A single error line, even for an unknown key, keeps the whole document from being used.
      if (def.fileErrors.empty()) def.document = std::move(document);
    }
    it = definitions_.emplace(std::string(name), std::move(def)).first;
  }
  const Definitions& def = it->second;
  if (!def.document) {
    missing = def.missing;
    // Stored errors are appended on every call, so a caller that asks twice for a broken prefab
    // gets its lines twice.
    fileErrors.insert(fileErrors.end(), def.fileErrors.begin(), def.fileErrors.end());
    return nullptr;
  }
  // The document lives on the heap behind an entry that is not erased or replaced, so adding other
  // definitions does not move it.
  return &(*def.document)["object"];
}

Object* PrefabLibrary::FindTemplate(std::string_view name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : it->second.get();
}

void PrefabLibrary::AddTemplate(std::string name, std::shared_ptr<Object> root) {
  // The name must be copied here before the next line moves it away.
  templateOrder_.push_back(name);
  templates_[std::move(name)] = std::move(root);
}

void PrefabLibrary::DropTemplatesFrom(std::size_t count) {
  // Drops from the newest end: with A, B, C and a count of 1, C goes first, then B. A count at or
  // above the size changes nothing.
  while (templateOrder_.size() > count) {
    templates_.erase(templateOrder_.back());
    templateOrder_.pop_back();
  }
}

}  // namespace lk
