#include "platform/SceneLoader.h"

#include <algorithm>
#include <climits>
#include <unordered_set>

#include "platform/Engine.h"
#include "platform/FieldRanges.h"
#include "platform/FileLayer.h"
#include "platform/TypeRegistry.h"

namespace lk {

namespace {

using nlohmann::json;

const std::vector<std::string_view> kObjectKeys = {"name",     "tag",   "active",     "position",
                                                   "rotation", "scale", "components", "children"};
const std::vector<std::string_view> kInstanceKeys = {"prefab",    "name",     "tag",   "active",
                                                     "position",  "rotation", "scale", "components",
                                                     "overrides", "children"};
// What an override may change on an object of a copy, besides the fields of its components.
const std::vector<std::string_view> kOverrideKeys = {"active", "tag", "position", "rotation", "scale"};

bool IsOneOf(std::string_view key, const std::vector<std::string_view>& keys) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::string Join(const std::vector<std::string>& parts, const char* separator) {
  std::string out;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!out.empty()) out += separator;
    out += part;
  }
  return out;
}

// The name an object of this node gets, for error lines written before the object exists.
std::string ShownName(const json& node) {
  auto it = node.find("name");
  return it != node.end() && it->is_string() ? it->get<std::string>() : "<unnamed>";
}

std::string Indexed(const char* list, std::size_t index) {
  return std::string(list) + "[" + std::to_string(index) + "]";
}

// Splits "A/B/C" into its names, skipping "." parts. False (with the reason) for an empty name or "..".
bool SplitPath(std::string_view path, std::vector<std::string_view>& parts, std::string& error) {
  if (path.empty()) return true;
  while (true) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    if (part.empty()) {
      error = "an empty name in the path";
      return false;
    }
    if (part == "..") {
      error = "\"..\" is not supported: a path goes down from its root";
      return false;
    }
    if (part != ".") parts.push_back(part);
    if (slash == std::string_view::npos) return true;
    path.remove_prefix(slash + 1);
  }
}

Object* WalkDown(Object* from, const std::vector<std::string_view>& parts, std::size_t first = 0) {
  for (std::size_t i = first; i < parts.size() && from; ++i)
    from = from->FindChild(parts[i]);
  return from;
}

}  // namespace

// --- SceneBuild ---

SceneBuild::SceneBuild(SceneLoader& loader, std::filesystem::path file, std::string label,
                       std::string templateName)
    : loader_(loader),
      file_(std::move(file)),
      label_(std::move(label)),
      templateName_(std::move(templateName)) {}

SceneBuild::~SceneBuild() = default;

float SceneBuild::Fraction() const {
  if (stage_ == Stage::Unread) return 0.0f;
  if (total_ == 0) return Finished() ? 1.0f : 0.0f;
  return static_cast<float>(built_) / static_cast<float>(total_);
}

std::vector<std::shared_ptr<Object>> SceneBuild::TakeRoots() {
  if (stage_ != Stage::Done) return {};
  return std::move(roots_);
}

void SceneBuild::BuildAll() {
  Step(INT_MAX);
}

void SceneBuild::Step(int maxObjects) {
  if (Finished()) return;
  // Field readers belong to every script of the game: nothing they throw may reach the frame.
  try {
    StepUnguarded(std::max(1, maxObjects));
  } catch (const std::exception& e) {
    AddError(label_, "", "", std::string("could not be built: ") + e.what());
    Fail();
  } catch (...) {
    AddError(label_, "", "", "could not be built");
    Fail();
  }
}

void SceneBuild::StepUnguarded(int maxObjects) {
  if (stage_ == Stage::Unread) {
    // Problems found while planning do not stop the build: the designer gets every problem of the file.
    Plan();
    objects_.resize(static_cast<std::size_t>(total_));
    stage_ = Stage::Building;
  }
  int made = 0;
  while (next_ < ops_.size()) {
    const Op& op = ops_[next_];
    if (op.kind == Op::Kind::Create) {
      if (made == maxObjects) return;
      ++made;
    }
    ++next_;
    Run(op);
  }
  ResolveAndFinish();
}

// --- Planning: the whole file and its prefabs become a flat list of steps, so that a build can stop
// after any object and go on next frame. ---

void SceneBuild::Plan() {
  std::vector<std::string> prefabStack;
  if (!templateName_.empty()) {
    contexts_.push_back({label_, -1});
    document_ = json{{"prefab", templateName_}};
    PlanInstance(document_, 0, -1, "", prefabStack);
    return;
  }
  contexts_.push_back({label_, -1});
  std::string readError;
  const std::optional<std::string> text = loader_.Files().ReadFile(file_, read_limits::kDataFile, &readError);
  if (!text) return AddError(label_, "", "", "cannot be read: " + readError);
  std::string error;
  if (!ParseJson(*text, document_, error)) return AddError(label_, "", "", error);
  if (!document_.is_object()) return AddError(label_, "", "", "expected {\"objects\": [...]}");
  for (const auto& [key, value] : document_.items()) {
    if (key != "objects") AddError(label_, "", key, "unknown key");
  }
  auto objects = document_.find("objects");
  if (objects == document_.end()) return AddError(label_, "", "objects", "missing");
  if (!objects->is_array()) return AddError(label_, "", "objects", "expected a list of objects");
  for (std::size_t i = 0; i < objects->size(); ++i) {
    PlanNode((*objects)[i], 0, -1, "", Indexed("objects", i), prefabStack);
  }
}

void SceneBuild::PlanNode(const json& node, int context, int parent, const std::string& parentPath,
                          const std::string& where, std::vector<std::string>& prefabStack) {
  if (!node.is_object())
    return AddError(Label(context), parentPath, where, "expected an object {\"name\": ...}");
  if (node.contains("prefab")) return PlanInstance(node, context, parent, parentPath, prefabStack);
  Op op;
  op.kind = Op::Kind::Create;
  op.node = &node;
  op.context = context;
  op.object = total_++;
  op.parent = parent;
  op.path = parentPath + "/" + ShownName(node);
  for (const auto& [key, value] : node.items()) {
    if (!IsOneOf(key, kObjectKeys)) AddError(Label(context), op.path, key, "unknown key");
  }
  ops_.push_back(op);
  PlanChildren(node, context, op.object, op.path, prefabStack);
}

void SceneBuild::PlanChildren(const json& node, int context, int parent, const std::string& path,
                              std::vector<std::string>& prefabStack) {
  auto children = node.find("children");
  if (children == node.end()) return;
  if (!children->is_array()) return AddError(Label(context), path, "children", "expected a list of objects");
  for (std::size_t i = 0; i < children->size(); ++i) {
    PlanNode((*children)[i], context, parent, path, Indexed("children", i), prefabStack);
  }
}

void SceneBuild::PlanInstance(const json& node, int context, int parent, const std::string& parentPath,
                              std::vector<std::string>& prefabStack) {
  // Copied: planning a prefab adds contexts.
  const std::string label = Label(context);
  const json& prefab = node["prefab"];
  if (!prefab.is_string()) {
    return AddError(label, parentPath + "/" + ShownName(node), "prefab", "expected a prefab name");
  }
  const std::string name = prefab.get<std::string>();
  std::string missing;
  std::vector<std::string> fileErrors;
  const json* definition = loader_.Prefabs().Definition(name, missing, fileErrors);
  std::string shown = ShownName(node);
  if (shown == "<unnamed>") shown = definition ? ShownName(*definition) : name;
  if (shown == "<unnamed>") shown = name;
  const std::string path = parentPath + "/" + shown;
  for (const auto& [key, value] : node.items()) {
    if (!IsOneOf(key, kInstanceKeys)) AddError(label, path, key, "unknown key");
  }
  if (std::find(prefabStack.begin(), prefabStack.end(), name) != prefabStack.end()) {
    return AddError(label, path, "prefab", "prefab cycle: " + Join(prefabStack, " -> ") + " -> " + name);
  }
  if (!definition) {
    if (!missing.empty()) AddError(label, path, "prefab", missing);
    errors_.insert(errors_.end(), fileErrors.begin(), fileErrors.end());
    return;
  }
  const int copyContext = static_cast<int>(contexts_.size());
  const int copyRoot = total_;
  contexts_.push_back({PrefabLibrary::Label(name), copyRoot});
  prefabStack.push_back(name);
  PlanNode(*definition, copyContext, parent, "", "object", prefabStack);
  prefabStack.pop_back();
  // Nothing was made (the prefab's object is broken, already reported): nothing to put values on.
  if (total_ == copyRoot) return;
  Op op;
  op.kind = Op::Kind::Instance;
  op.node = &node;
  op.context = context;
  op.object = copyRoot;
  op.parent = parent;
  op.path = path;
  op.prefab = name;
  ops_.push_back(op);
  PlanChildren(node, context, copyRoot, path, prefabStack);
}

// --- Building ---

void SceneBuild::Run(const Op& op) {
  if (op.kind == Op::Kind::Create) {
    RunCreate(op);
  } else {
    RunInstance(op);
  }
}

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
    roots_.push_back(object);
  }
  objects_[static_cast<std::size_t>(op.object)] = std::move(object);
  ++built_;
}

void SceneBuild::RunInstance(const Op& op) {
  const json& node = *op.node;
  const std::string& label = Label(op.context);
  Object& copy = *objects_[static_cast<std::size_t>(op.object)];
  ApplyName(copy, node, label, op.path, false);
  ApplyCommon(copy, node, label, op.path);
  if (auto components = node.find("components"); components != node.end()) {
    ApplyComponents(copy, *components, op.context, op.path);
  }
  ApplyOverrides(copy, op);
}

void SceneBuild::ApplyName(Object& object, const json& node, const std::string& label,
                           const std::string& path, bool required) {
  auto name = node.find("name");
  if (name == node.end()) {
    if (required) AddError(label, path, "name", "missing: every object needs a name");
    return;
  }
  if (!name->is_string() || name->get<std::string>().empty() ||
      name->get<std::string>().find('/') != std::string::npos) {
    return AddError(label, path, "name", "expected a name (a string without \"/\")");
  }
  object.SetName(name->get<std::string>());
}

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
  for (const auto& [key, value] : values.items()) {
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
    deferred_.erase(
        std::remove_if(deferred_.begin(), deferred_.end(),
                       [&](const Deferred& d) { return d.component == &component && d.field == &field; }),
        deferred_.end());
  }
  const std::string fieldName = component.Type().name + "." + field.name;
  current_ = Deferred{};
  current_.context = context;
  current_.where = Join({Label(context), path, fieldName}, ": ");
  current_.component = &component;
  current_.field = &field;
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
    if (!relative.empty() && relative.front() == '/') {
      error = "an override path starts at the copy's root, as in \"Body/Bar\" or \".\"";
    } else if (SplitPath(relative, parts, error)) {
      target = WalkDown(&copy, parts);
      if (!target) error = "no such object in the copy of prefab \"" + op.prefab + "\"";
    }
    if (!target) {
      AddError(label, op.path, "overrides", "\"" + relative + "\": " + error);
      continue;
    }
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
    if (IsOneOf(key, kOverrideKeys)) continue;
    if (IsOneOf(key, kObjectKeys)) {
      AddError(label, path, key,
               "cannot be overridden (names, components and children belong to the prefab; "
               "add components and children on the instance)");
      continue;
    }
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
  ApplyCommon(target, values, label, path);
}

// --- References ---

void SceneBuild::ResolveAndFinish() {
  if (!templateName_.empty() && !roots_.empty()) loader_.building_[templateName_] = roots_.front().get();
  // Resolving may build templates; they have their own builds and never add to this list.
  for (const Deferred& deferred : deferred_)
    Resolve(deferred);
  if (!templateName_.empty()) loader_.building_.erase(templateName_);
  deferred_.clear();
  // Every object now hangs from a root; the roots own the trees.
  objects_.clear();
  if (!errors_.empty()) return Fail();
  stage_ = Stage::Done;
}

void SceneBuild::Resolve(const Deferred& deferred) {
  std::string error;
  Object* target = FindObject(deferred, error);
  if (!target) {
    errors_.push_back(deferred.where + ": " +
                      (error.empty() ? "no object at \"" + deferred.path + "\"" : error));
    return;
  }
  std::string why;
  if (!deferred.assign(*target, why)) {
    errors_.push_back(deferred.where + ": \"" + deferred.path +
                      "\": " + (why.empty() ? "the object does not fit the field" : why));
  }
}

Object* SceneBuild::FindObject(const Deferred& deferred, std::string& error) {
  const std::string& path = deferred.path;
  static constexpr std::string_view kPrefab = "prefab:";
  if (path.compare(0, kPrefab.size(), kPrefab) == 0) {
    std::vector<std::string> templateErrors;
    Object* found = loader_.Template(std::string_view(path).substr(kPrefab.size()), templateErrors, error);
    errors_.insert(errors_.end(), templateErrors.begin(), templateErrors.end());
    return found;
  }
  const FileContext& context = contexts_[static_cast<std::size_t>(deferred.context)];
  const bool absolute = !path.empty() && path.front() == '/';
  if (absolute && !templateName_.empty()) {
    error =
        "\"" + path + "\": a template belongs to no scene, so a path from the scene root names nothing there";
    return nullptr;
  }
  if (absolute || context.root < 0) {
    Object* found =
        WalkFromRoots(absolute ? std::string_view(path).substr(1) : std::string_view(path), error);
    if (!error.empty()) error = "\"" + path + "\": " + error;
    return found;
  }
  std::vector<std::string_view> parts;
  if (!SplitPath(path, parts, error)) {
    error = "\"" + path + "\": " + error;
    return nullptr;
  }
  return WalkDown(objects_[static_cast<std::size_t>(context.root)].get(), parts);
}

Object* SceneBuild::WalkFromRoots(std::string_view path, std::string& error) const {
  std::vector<std::string_view> parts;
  if (!SplitPath(path, parts, error)) return nullptr;
  if (parts.empty()) {
    error = "names no single object: a scene has many roots; name one, as in \"/Root\"";
    return nullptr;
  }
  for (const auto& root : roots_) {
    if (root->Name() == parts.front()) return WalkDown(root.get(), parts, 1);
  }
  return nullptr;
}

// --- Errors ---

void SceneBuild::AddError(const std::string& label, const std::string& path, const std::string& field,
                          const std::string& message) {
  errors_.push_back(Join({label, path, field, message}, ": "));
}

void SceneBuild::Fail() {
  // The same problem in a prefab shows once, however many copies the scene makes of it.
  std::vector<std::string> unique;
  std::unordered_set<std::string> seen;
  for (std::string& line : errors_) {
    if (seen.insert(line).second) unique.push_back(std::move(line));
  }
  errors_ = std::move(unique);
  // A template that failed while its references resolved must not stay findable: its objects go now.
  if (!templateName_.empty()) loader_.building_.erase(templateName_);
  deferred_.clear();
  objects_.clear();
  roots_.clear();
  stage_ = Stage::Failed;
}

// --- SceneLoader ---

SceneLoader::SceneLoader(Engine& engine, FileLayer& files, const std::filesystem::path& assetsDir)
    : engine_(engine), files_(files), prefabs_(files, assetsDir / "prefabs") {}

SceneLoader::~SceneLoader() = default;

std::unique_ptr<SceneBuild> SceneLoader::Begin(std::filesystem::path file, std::string label) {
  return std::unique_ptr<SceneBuild>(new SceneBuild(*this, std::move(file), std::move(label), ""));
}

Object* SceneLoader::Template(std::string_view name, std::vector<std::string>& errors, std::string& reason) {
  if (Object* made = prefabs_.FindTemplate(name)) return made;
  if (auto it = building_.find(name); it != building_.end()) return it->second;
  std::vector<std::string> fileErrors;
  if (!prefabs_.Definition(name, reason, fileErrors)) {
    errors.insert(errors.end(), fileErrors.begin(), fileErrors.end());
    if (reason.empty()) reason = "prefab \"" + std::string(name) + "\" has errors";
    return nullptr;
  }
  // A template that fails takes with it the templates built for it, which may point at it.
  const std::size_t mark = prefabs_.TemplateCount();
  SceneBuild build(*this, {}, PrefabLibrary::Label(name), std::string(name));
  build.BuildAll();
  std::vector<std::shared_ptr<Object>> roots = build.TakeRoots();
  if (build.Failed() || roots.empty()) {
    errors.insert(errors.end(), build.Errors().begin(), build.Errors().end());
    prefabs_.DropTemplatesFrom(mark);
    reason = "the template of prefab \"" + std::string(name) + "\" could not be built";
    return nullptr;
  }
  Object* made = roots.front().get();
  prefabs_.AddTemplate(std::string(name), std::move(roots.front()));
  return made;
}

}  // namespace lk
