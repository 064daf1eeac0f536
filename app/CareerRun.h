// The wiring of `lanekeep --career`: the career player made from its policy file and the campaign the
// scene catalog holds, and the report written and printed at the end of the run.
#pragma once

#include <memory>
#include <optional>

#include "app/Options.h"
#include "game/misc/CareerPlayer.h"

namespace lk {
class Engine;
class EngineSystems;
class FileLayer;
class Log;
}  // namespace lk

namespace lanekeep {

// The campaign's length: levels 1, 2 ... as long as the catalog holds each one (at most 30).
int CampaignLength(lk::EngineSystems& systems);

// The policy and the campaign, read before anything runs; nothing, with one log line per problem, when
// the career cannot start.
std::optional<CareerSetup> PrepareCareer(const Options& options, lk::EngineSystems& systems,
                                         lk::FileLayer& files, lk::Log& log);
// The player, made once the menu scene has loaded.
std::unique_ptr<CareerPlayer> MakeCareer(CareerSetup setup, lk::Engine& engine, lk::EngineSystems& systems);

// Prints the report's table on standard output and writes the JSON and SVG files asked for; false when
// one could not be written (said in the log).
bool FinishCareer(CareerPlayer& career, const Options& options, lk::FileLayer& files, lk::Log& log);

}  // namespace lanekeep
