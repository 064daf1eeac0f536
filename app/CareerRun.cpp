/*
 * Carries a career run from its options to its report. PrepareCareer gathers the policy, the facts
 * of each level, the losses and the seed into a CareerSetup, MakeCareer moves that setup into the
 * player, and FinishCareer turns the player's report into a table and files. CampaignLength asks
 * the scene catalog how many levels to read, so the catalog must be filled before PrepareCareer
 * runs.
 */
#include "app/CareerRun.h"

#include <cstdio>

#include "game/menus/UIStartGame.h"
#include "game/misc/CareerPlayer.h"
#include "platform/EngineSystems.h"
#include "platform/FileLayer.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"

namespace lanekeep {

namespace {

bool WriteOut(lk::FileLayer& files, const std::filesystem::path& path, const std::string& text,
              const char* what, lk::Log& log) {
  std::string error;
  if (files.WriteFileAtomic(path, text, &error)) return true;
  log.Error(std::string("cannot write the career's ") + what + " to " + path.string() + ": " + error);
  return false;
}

}  // namespace

int CampaignLength(lk::EngineSystems& systems) {
  int n = 0;
  // The count ends at the first gap: with level1, level2 and level4 in the catalog it is 2. The
  // bound is tested first, so no name past kLevelCount is looked up.
  while (n < UIStartGame::kLevelCount &&
         systems.Scenes().IsKnownScene(UIStartGame::kLevelPrefix + std::to_string(n + 1)))
    ++n;
  return n;
}

std::optional<CareerSetup> PrepareCareer(const Options& options, lk::EngineSystems& systems,
                                         lk::FileLayer& files, lk::Log& log) {
  // options.careerPolicy must hold a path here, as it is dereferenced without a test.
  std::optional<CareerPolicy> policy = CareerPolicy::Load(files, *options.careerPolicy, log);
  if (!policy) {
    log.Error("the career cannot start without a shopping policy");
    return std::nullopt;
  }
  CareerSetup setup{std::move(*policy), {}, options.careerLosses, options.seed};
  const int levels = CampaignLength(systems);
  if (levels == 0) {
    log.Error("the career has no campaign: the catalog holds no scene \"level1\"");
    return std::nullopt;
  }
  // Facts are added in level order, so those of level n sit at index n - 1.
  for (int level = 1; level <= levels; ++level)
    setup.facts.push_back(ReadLevelFacts(files, options.assetsDir, level));
  // The name comes from setup.policy because the local policy has been moved from.
  log.Info("career: policy \"" + setup.policy.Name() + "\", levels 1-" + std::to_string(levels) + ", seed " +
           std::to_string(options.seed));
  return setup;
}

std::unique_ptr<CareerPlayer> MakeCareer(CareerSetup setup, lk::Engine& engine, lk::EngineSystems& systems) {
  return std::make_unique<CareerPlayer>(engine, systems.GetInput(), systems.Ui(), std::move(setup));
}

bool FinishCareer(CareerPlayer& career, const Options& options, lk::FileLayer& files, lk::Log& log) {
  const CareerReport& report = career.Finish();
  const std::string table = report.Table();
  std::fwrite(table.data(), 1, table.size(), stdout);
  std::fflush(stdout);
  bool ok = true;
  // WriteOut stands before "&& ok" in both lines, so the SVG is still tried after the JSON has
  // failed, and one failure is enough to return false.
  if (options.careerReport) ok = WriteOut(files, *options.careerReport, report.Json(), "report", log) && ok;
  if (options.careerSvg) ok = WriteOut(files, *options.careerSvg, report.Svg(), "curve", log) && ok;
  return ok;
}

}  // namespace lanekeep
