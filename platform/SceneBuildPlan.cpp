// Planning a build: the scene file and its prefab copies become a flat list of steps, so that a build can
// stop after any object and go on next frame. The walk over the nodes keeps its own stack rather than
// recursing, since how deep it goes is up to the data (children, and prefabs copied into prefabs).
#include <algorithm>

#include "platform/FileLayer.h"
#include "platform/SceneBuildParts.h"
#include "platform/SceneLoader.h"

namespace lk {

using nlohmann::json;
using namespace scene_build;

// One piece of the walk: plan a node, or finish a prefab copy once its prefab's objects are planned.
struct SceneBuild::PlanTask {
  enum class Kind { Node, FinishCopy } kind = Kind::Node;
  const json* node = nullptr;
  int context = 0;
  int parent = -1;
  // Node: the op whose path is the parent's path (-1 for a root of its file, whose parent path is empty),
  // and where the node sits in its list: "children", 2 is "children[2]"; no index is the list's name
  // alone. The text is made only for an error line.
  int parentOp = -1;
  const char* list = "";
  std::size_t index = kNoIndex;
  // How many objects deep the node's object sits, prefab copies included (a root is 1).
  int depth = 1;
  // FinishCopy: the copy's own path, the prefab and the index its copy's root got.
  std::string path;
  std::string prefab;
  int copyRoot = -1;
  // Which object of the scene file's list the node comes from (-1 in a template's build).
  int top = -1;

  static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);
  static PlanTask Node(const json* node, int context, int parent, int parentOp, const char* list,
                       std::size_t index, int depth, int top) {
    PlanTask task;
    task.node = node;
    task.context = context;
    task.parent = parent;
    task.parentOp = parentOp;
    task.list = list;
    task.index = index;
    task.depth = depth;
    task.top = top;
    return task;
  }
  std::string Where() const { return index == kNoIndex ? std::string(list) : Indexed(list, index); }
};

const std::string& SceneBuild::ParentPath(const PlanTask& task) const {
  static const std::string kRoot;
  return task.parentOp < 0 ? kRoot : ops_[static_cast<std::size_t>(task.parentOp)].path;
}

void SceneBuild::Plan() {
  std::vector<PlanTask> tasks;
  if (!templateName_.empty()) {
    contexts_.push_back({label_, -1});
    document_ = json{{"prefab", templateName_}};
    tasks.push_back(PlanTask::Node(&document_, 0, -1, -1, "", PlanTask::kNoIndex, 1, -1));
    return RunPlan(tasks);
  }
  contexts_.push_back({label_, -1});
  SceneDocument read = readAhead_ ? loader_.readAhead_.Finish(std::move(readAhead_))
                                  : ReadSceneDocument(loader_.Files(), file_);
  if (!read.error.empty()) return AddError(label_, "", "", read.error);
  document_ = std::move(read.document);
  if (!document_.is_object()) return AddError(label_, "", "", "expected {\"objects\": [...]}");
  for (const auto& [key, value] : document_.items()) {
    if (key != "objects") AddError(label_, "", key, "unknown key");
  }
  auto objects = document_.find("objects");
  if (objects == document_.end()) return AddError(label_, "", "objects", "missing");
  if (!objects->is_array()) return AddError(label_, "", "objects", "expected a list of objects");
  // Last pushed, first planned: the list goes on the stack backwards.
  for (std::size_t i = objects->size(); i-- > 0;) {
    tasks.push_back(PlanTask::Node(&(*objects)[i], 0, -1, -1, "objects", i, 1, static_cast<int>(i)));
  }
  RunPlan(tasks);
}

void SceneBuild::RunPlan(std::vector<PlanTask>& tasks) {
  // The prefabs whose copies are being planned, outermost first: a prefab inside itself is a cycle.
  std::vector<std::string> prefabStack;
  while (!tasks.empty()) {
    PlanTask task = std::move(tasks.back());
    tasks.pop_back();
    if (task.kind == PlanTask::Kind::FinishCopy) {
      FinishCopy(task, prefabStack, tasks);
    } else {
      PlanNode(task, prefabStack, tasks);
    }
  }
}

void SceneBuild::PlanNode(PlanTask& task, std::vector<std::string>& prefabStack,
                          std::vector<PlanTask>& tasks) {
  const json& node = *task.node;
  // Not kept past the op pushed below, which may move the ops.
  const std::string& parentPath = ParentPath(task);
  if (!node.is_object())
    return AddError(Label(task.context), parentPath, task.Where(), "expected an object {\"name\": ...}");
  if (task.depth > kMaxObjectDepth) {
    return AddError(Label(task.context), parentPath, task.Where(),
                    "objects nest more than " + std::to_string(kMaxObjectDepth) +
                        " deep (counting the objects of prefab copies); not built");
  }
  if (node.contains("prefab")) return PlanInstance(task, prefabStack, tasks);
  Op op;
  op.kind = Op::Kind::Create;
  op.node = &node;
  op.context = task.context;
  op.object = total_++;
  op.parent = task.parent;
  op.path = parentPath + "/" + ShownName(node);
  op.top = task.top;
  for (const auto& [key, value] : node.items()) {
    if (!IsOneOf(key, kObjectKeys)) AddError(Label(task.context), op.path, key, "unknown key");
  }
  // The children are planned after this op, which is the next one: their parent path is its path.
  PushChildren(node, task.context, op.object, op.path, static_cast<int>(ops_.size()), task.depth + 1,
               task.top, tasks);
  ops_.push_back(std::move(op));
}

void SceneBuild::PushChildren(const json& node, int context, int parent, const std::string& path, int pathOp,
                              int depth, int top, std::vector<PlanTask>& tasks) {
  auto children = node.find("children");
  if (children == node.end()) return;
  if (!children->is_array()) return AddError(Label(context), path, "children", "expected a list of objects");
  for (std::size_t i = children->size(); i-- > 0;) {
    tasks.push_back(PlanTask::Node(&(*children)[i], context, parent, pathOp, "children", i, depth, top));
  }
}

void SceneBuild::PlanInstance(const PlanTask& task, std::vector<std::string>& prefabStack,
                              std::vector<PlanTask>& tasks) {
  const json& node = *task.node;
  const std::string& parentPath = ParentPath(task);
  // Not used past the copy's context added below, which may move the contexts.
  const std::string& label = Label(task.context);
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
  // The copy is finished once every object of the prefab is planned: that task goes below them.
  PlanTask finish =
      PlanTask::Node(&node, task.context, task.parent, -1, "", PlanTask::kNoIndex, task.depth, task.top);
  finish.kind = PlanTask::Kind::FinishCopy;
  finish.path = path;
  finish.prefab = name;
  finish.copyRoot = copyRoot;
  tasks.push_back(std::move(finish));
  tasks.push_back(PlanTask::Node(definition, copyContext, task.parent, -1, "object", PlanTask::kNoIndex,
                                 task.depth, task.top));
}

void SceneBuild::FinishCopy(PlanTask& task, std::vector<std::string>& prefabStack,
                            std::vector<PlanTask>& tasks) {
  prefabStack.pop_back();
  // Nothing was made (the prefab's object is broken, already reported): nothing to put values on.
  if (total_ == task.copyRoot) return;
  Op op;
  op.kind = Op::Kind::Instance;
  op.node = task.node;
  op.context = task.context;
  op.object = task.copyRoot;
  op.parent = task.parent;
  op.path = std::move(task.path);
  op.prefab = std::move(task.prefab);
  op.top = task.top;
  PushChildren(*task.node, task.context, task.copyRoot, op.path, static_cast<int>(ops_.size()),
               task.depth + 1, task.top, tasks);
  ops_.push_back(std::move(op));
}

}  // namespace lk
