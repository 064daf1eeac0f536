// Building the planned objects: names, transforms, components and their fields, and the overrides of copies.
#include "platform/SceneLoader.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/FieldRanges.h"
#include "platform/SceneBuildParts.h"
#include "platform/TypeRegistry.h"

namespace lk {

using nlohmann::json;
using namespace scene_build;

// --- Building ---

void SceneBuild::Run(const Op& op) {
  // The plan lists a Create before those of its children, and an Instance after the objects of its
  // prefab, so the slots of objects_ that either one reads are already filled.
  if (op.kind == Op::Kind::Create) {
    RunCreate(op);
  } else {
    RunInstance(op);
  }
}

// A node without a usable name still becomes an object, so its other values are checked and
// reported too; the recorded error fails the build at the end.
void SceneBuild::RunCreate(const Op& op) {
  const json& node = *op.node;
  const std::string& label = Label(op.context);
  std::shared_ptr<Object> object = loader_.GetEngine().CreateObject(ShownName(node));
  ApplyName(*object, node, label, op.path, true);
  ApplyCommon(*object, node, label, op.path);
  if (auto components = node.find("components"); components != node.end()) {
    ApplyComponents(*object, *components, op.context, op.path);
  }
  // Parenting a detached object runs no lifecycle.
  if (op.parent >= 0) {
    object->SetParent(objects_[static_cast<std::size_t>(op.parent)].get());
  } else {
    // Pushed as soon as it is made, so roots_.back() is the root still being built, which
    // ResolvableNow relies on.
    roots_.push_back(object);
  }
  // Stored under its planned index: children find their parent here, and relative references
  // inside a prefab copy start from its root's slot.
  objects_[static_cast<std::size_t>(op.object)] = std::move(object);
  ++built_;
}

// Puts the instance node's values on a copy that is already built. Where a prefab's root is itself
// a copy, both instances act on the same object, the inner one first, so the outer values win.
void SceneBuild::RunInstance(const Op& op) {
  const json& node = *op.node;
  const std::string& label = Label(op.context);
  Object& copy = *objects_[static_cast<std::size_t>(op.object)];
  ApplyName(copy, node, label, op.path, false);
  ApplyCommon(copy, node, label, op.path);
  if (auto components = node.find("components"); components != node.end()) {
    // These components are added to the prefab's own. The context is that of the file holding the
    // instance, so their relative references do not start at the copy's root.
    ApplyComponents(copy, *components, op.context, op.path);
  }
  // Last, so an override of "." beats the instance's own "tag" or "position" and can reach
  // components added just above. The instance's "children" are made by later steps, so no override
  // path finds them.
  ApplyOverrides(copy, op);
}

void SceneBuild::ApplyName(Object& object, const json& node, const std::string& label,
                           const std::string& path, bool required) {
  auto name = node.find("name");
  if (name == node.end()) {
    if (required) AddError(label, path, "name", "missing: every object needs a name");
    return;
  }
  // A slash separates names in paths: an object called "A/B" would be looked up as "B" under "A".
  // A rejected name leaves the present one in place.
  if (!name->is_string() || name->get<std::string>().empty() ||
      name->get<std::string>().find('/') != std::string::npos) {
    return AddError(label, path, "name", "expected a name (a string without \"/\")");
  }
  object.SetName(name->get<std::string>());
}

// Shared by new objects, instances and overrides. An absent key leaves the value as it is, which
// lets an instance change only what it names.
void SceneBuild::ApplyCommon(Object& object, const json& node, const std::string& label,
                             const std::string& path) {
  if (auto tag = node.find("tag"); tag != node.end()) {
    if (tag->is_string()) {
      object.SetTag(tag->get<std::string>());
    } else {
      AddError(label, path, "tag", "expected a string");
    }
  }
  // A detached object runs no lifecycle when (de)activated: it wakes when its scene is added.
  if (auto active = node.find("active"); active != node.end()) {
    if (active->is_boolean()) {
      object.SetActive(active->get<bool>());
    } else {
      AddError(label, path, "active", "expected true or false");
    }
  }
  ApplyTransform(object, node, label, path);
}

void SceneBuild::ApplyTransform(Object& object, const json& node, const std::string& label,
                                const std::string& path) {
  Transform& transform = object.GetTransform();
  std::string error;
  if (auto position = node.find("position"); position != node.end()) {
    glm::vec3 value{0.0f};
    if (FieldCodec<glm::vec3>::Read(*position, value, *this, error)) {
      transform.SetLocalPosition(value);
    } else {
      AddError(label, path, "position", error);
    }
  }
  if (auto rotation = node.find("rotation"); rotation != node.end()) {
    float z = 0.0f;
    glm::vec3 euler{0.0f};
    // A single number turns about z: 45 becomes (0, 0, 45). The size test below keeps a two-item
    // list, which a position may be, from passing as Euler angles.
    if (rotation->is_number() && FieldCodec<float>::Read(*rotation, z, *this, error)) {
      transform.SetLocalEulerAngles({0.0f, 0.0f, z});
    } else if (rotation->is_array() && rotation->size() == 3 &&
               FieldCodec<glm::vec3>::Read(*rotation, euler, *this, error)) {
      transform.SetLocalEulerAngles(euler);
    } else {
      AddError(label, path, "rotation", "expected degrees about z, or [x, y, z] Euler angles in degrees");
    }
  }
  if (auto scale = node.find("scale"); scale != node.end()) {
    glm::vec3 value{1.0f};
    glm::vec2 flat{1.0f};
    // A flat scale leaves depth alone (1), unlike a flat position (z = 0).
    if (scale->is_array() && scale->size() == 2 && FieldCodec<glm::vec2>::Read(*scale, flat, *this, error)) {
      transform.SetLocalScale({flat.x, flat.y, 1.0f});
    } else if (scale->is_array() && scale->size() == 3 &&
               FieldCodec<glm::vec3>::Read(*scale, value, *this, error)) {
      transform.SetLocalScale(value);
    } else {
      AddError(label, path, "scale", "expected [x, y] or [x, y, z]");
    }
  }
}

void SceneBuild::ApplyComponents(Object& object, const json& list, int context, const std::string& path) {
  const std::string& label = Label(context);
  if (!list.is_array()) return AddError(label, path, "components", "expected a list of components");
  // A bad entry is reported and skipped, so one pass can report faults in several components.
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& entry = list[i];
    const std::string where = Indexed("components", i);
    if (!entry.is_object()) {
      AddError(label, path, where, "expected {\"type\": name, field: value, ...}");
      continue;
    }
    auto typeName = entry.find("type");
    if (typeName == entry.end() || !typeName->is_string()) {
      AddError(label, path, where, "\"type\": missing: name the component type");
      continue;
    }
    const TypeInfo* type = loader_.GetEngine().Types().Find(typeName->get<std::string>());
    if (!type) {
      AddError(label, path, where, "unknown component type \"" + typeName->get<std::string>() + "\"");
      continue;
    }
    Component* component = object.AddComponent(*type);
    ApplyFields(*component, entry, context, path, false);
  }
}

void SceneBuild::ApplyFields(Component& component, const json& values, int context, const std::string& path,
                             bool overriding) {
  const TypeInfo& type = component.Type();
  // A nlohmann::json object iterates in sorted key order, so fields load in that order, however
  // the file lists them.
  for (const auto& [key, value] : values.items()) {
    // In a component list "type" picks the component and is no field. In an override the key
    // outside already names the component, so "type" is treated like any other field name.
    if (!overriding && key == "type") continue;
    if (const FieldInfo* field = type.FindField(key)) {
      LoadField(component, *field, value, context, path, overriding);
    } else if (key == "enabled") {
      // The component's own switch, for types that declare no field of that name.
      if (value.is_boolean()) {
        component.SetEnabled(value.get<bool>());
      } else {
        AddError(Label(context), path, type.name + ".enabled", "expected true or false");
      }
    } else {
      AddError(Label(context), path, type.name + "." + key, "unknown field");
    }
  }
}

void SceneBuild::LoadField(Component& component, const FieldInfo& field, const json& value, int context,
                           const std::string& path, bool overriding) {
  // An override replaces the prefab's value, references included; those references also point into list
  // items that this load replaces. Only overrides set a field twice, so only they pay for the search.
  if (overriding) {
    // What is erased belongs to the root still being built. ResolveWhole resolves nothing there,
    // so these entries lie at or after resolvedFrom_ and that index stays right.
    deferred_.erase(
        std::remove_if(deferred_.begin(), deferred_.end(),
                       [&](const Deferred& d) { return d.component == &component && d.field == &field; }),
        deferred_.end());
  }
  const std::string fieldName = component.Type().name + "." + field.name;
  // DeferReference copies current_ for each reference the load meets, so it must be complete
  // before field.load runs.
  current_ = Deferred{};
  current_.context = context;
  current_.where = Join({Label(context), path, fieldName}, ": ");
  current_.component = &component;
  current_.field = &field;
  // Counted after the erase above, so a rollback drops just this load's references: with 5 waiting
  // and 2 added before a list item fails, the resize goes back to 5.
  const std::size_t before = deferred_.size();
  std::string error;
  if (!field.load(component, value, *this, error)) {
    deferred_.resize(before);
    AddError(Label(context), path, fieldName, error.empty() ? "bad value" : error);
  } else if (auto problem = FieldRangeProblem(component.Type().name, field.name, value)) {
    // The value was read, but the engine cannot take it: the scene is refused like any other fault.
    deferred_.resize(before);
    AddError(Label(context), path, fieldName, *problem);
  }
}

// The target may not exist yet, so only its path and the setter are kept until resolving. current_
// is copied, not moved, because one list field can defer several references.
void SceneBuild::DeferReference(const std::string& path, std::function<bool(Object&, std::string&)> assign) {
  Deferred deferred = current_;
  deferred.path = path;
  deferred.assign = std::move(assign);
  deferred_.push_back(std::move(deferred));
}

void SceneBuild::ApplyOverrides(Object& copy, const Op& op) {
  auto overrides = op.node->find("overrides");
  if (overrides == op.node->end()) return;
  const std::string& label = Label(op.context);
  if (!overrides->is_object()) {
    return AddError(label, op.path, "overrides", "expected {\"path in the copy\": {...}, ...}");
  }
  for (const auto& [relative, values] : overrides->items()) {
    std::vector<std::string_view> parts;
    std::string error;
    Object* target = nullptr;
    // Caught here for a clearer message; SplitPath would report just an empty name.
    if (!relative.empty() && relative.front() == '/') {
      error = "an override path starts at the copy's root, as in \"Body/Bar\" or \".\"";
    } else if (SplitPath(relative, parts, error)) {
      // For "." and "" parts is empty and WalkDown returns the copy itself; "Body/Bar" goes to its
      // child "Body", then to "Bar" below that.
      target = WalkDown(&copy, parts);
      if (!target) error = "no such object in the copy of prefab \"" + op.prefab + "\"";
    }
    if (!target) {
      AddError(label, op.path, "overrides", "\"" + relative + "\": " + error);
      continue;
    }
    // Rebuilt from the split names, so "./Body" in a copy at "/Hud" is reported as "/Hud/Body".
    std::string targetPath = op.path;
    for (std::string_view part : parts)
      targetPath += "/" + std::string(part);
    if (!values.is_object()) {
      AddError(label, targetPath, "overrides", "expected {\"Component\": {...}, \"active\": ..., ...}");
      continue;
    }
    ApplyOverride(*target, values, op.context, targetPath);
  }
}

void SceneBuild::ApplyOverride(Object& target, const json& values, int context, const std::string& path) {
  const std::string& label = Label(context);
  for (const auto& [key, value] : values.items()) {
    // Must come before the next test: kObjectKeys holds these keys too, and they would be refused
    // as not overridable. After this, "name", "components" and "children" are what it still
    // catches.
    if (IsOneOf(key, kOverrideKeys)) continue;
    if (IsOneOf(key, kObjectKeys)) {
      AddError(label, path, key,
               "cannot be overridden (names, components and children belong to the prefab; "
               "add components and children on the instance)");
      continue;
    }
    // Asked before GetComponent, to tell a misspelt type from a real one that this object lacks.
    if (!loader_.GetEngine().Types().Find(key)) {
      AddError(label, path, key, "unknown component type \"" + key + "\"");
      continue;
    }
    Component* component = target.GetComponent(key);
    if (!component) {
      AddError(label, path, key, "the object has no " + key + " component");
    } else if (!value.is_object()) {
      AddError(label, path, key, "expected {\"field\": value, ...}");
    } else {
      ApplyFields(*component, value, context, path, true);
    }
  }
  // Handles the keys the loop skipped, whether or not other keys failed.
  ApplyCommon(target, values, label, path);
}

}  // namespace lk
