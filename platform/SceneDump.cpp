#include "platform/SceneDump.h"

#include <cmath>
#include <cstdlib>

#include "platform/Engine.h"
#include "platform/FileLayer.h"
#include "platform/Format.h"

namespace lk {

namespace {

using Json = nlohmann::ordered_json;

// A float as the double that its shortest text reads back to, so that the JSON shows "0.1".
Json ShortFloat(float value) {
  if (!std::isfinite(value)) return nullptr;
  return std::strtod(FormatFloat32(value).c_str(), nullptr);
}

// Field codecs widen 32-bit floats to doubles; every double that a float holds exactly gets the float's
// shortest form back. Lists and objects are walked through.
void ShortenFloats(Json& value) {
  if (value.is_number_float()) {
    const double wide = value.get<double>();
    const float narrow = static_cast<float>(wide);
    if (!std::isfinite(wide)) {
      value = nullptr;
    } else if (static_cast<double>(narrow) == wide) {
      value = ShortFloat(narrow);
    }
    return;
  }
  if (value.is_structured()) {
    for (auto& item : value)
      ShortenFloats(item);
  }
}

Json DumpComponent(const Component& component) {
  const TypeInfo& type = component.Type();
  Json out;
  out["type"] = type.name;
  out["enabled"] = component.Enabled();
  for (const FieldInfo& field : type.fields) {
    // "type" and "enabled" belong to every component; a field of the same name cannot replace them.
    if (out.contains(field.name)) continue;
    Json value = field.dump(component);
    ShortenFloats(value);
    out[field.name] = std::move(value);
  }
  return out;
}

Json DumpObject(const Object& object) {
  const glm::vec3 position = object.GetTransform().Position();
  Json out;
  out["path"] = object.Path();
  out["name"] = object.Name();
  out["tag"] = object.Tag();
  out["active"] = object.ActiveSelf();
  out["activeInHierarchy"] = object.ActiveInHierarchy();
  out["position"] = Json::array({ShortFloat(position.x), ShortFloat(position.y), ShortFloat(position.z)});
  Json components = Json::array();
  for (const auto& component : object.Components())
    components.push_back(DumpComponent(*component));
  out["components"] = std::move(components);
  return out;
}

void DumpTree(const Object& object, Json& objects) {
  if (object.IsRemoved()) return;
  objects.push_back(DumpObject(object));
  for (std::size_t i = 0; i < object.ChildCount(); ++i)
    DumpTree(*object.Child(i), objects);
}

Json DumpScene(const Scene& scene) {
  Json objects = Json::array();
  for (const auto& root : scene.Roots())
    DumpTree(*root, objects);
  Json out;
  out["name"] = scene.Name();
  out["objects"] = std::move(objects);
  return out;
}

}  // namespace

nlohmann::ordered_json DumpScenes(const Engine& engine) {
  const Time& time = engine.GetTime();
  Json out;
  out["frame"] = time.frameCount;
  out["time"] = time.time;
  out["activeScene"] = engine.ActiveScene() ? Json(engine.ActiveScene()->Name()) : Json(nullptr);
  Json scenes = Json::array();
  for (const auto& scene : engine.Scenes())
    scenes.push_back(DumpScene(*scene));
  out["scenes"] = std::move(scenes);
  return out;
}

std::string SceneDumpText(const Engine& engine) {
  // Names set from code may hold bytes that are not UTF-8; they are replaced rather than failing the dump.
  return DumpScenes(engine).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

bool WriteSceneDump(const Engine& engine, FileLayer& files, const std::filesystem::path& file,
                    std::string* error) {
  return files.WriteFileAtomic(file, SceneDumpText(engine), error);
}

}  // namespace lk
