// `lanekeep --check-content`: loads every scene of the assets catalog and prints one line per problem with
// its layout (see game/misc/ContentChecker.h).
#pragma once

#include "app/Options.h"

namespace lanekeep {

// The exit code of the process: 0 when no scene has a problem, 1 when any has one (or the catalog holds no
// scene, or the check itself fails). Problems go to standard output, the engine's log lines to standard
// error. The scenes load on an empty settings store in a throwaway folder: --data-dir is not read.
int RunContentCheck(const Options& options);

}  // namespace lanekeep
