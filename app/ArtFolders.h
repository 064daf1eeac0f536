// Where a window run takes its art from. The sprite manifest and the pictures of `--assets DIR` live in
// DIR/art: art.json and, beside it, NAME.png for each sprite (scripts/art.sh DIR rasterises them from DIR's
// SVGs, as the build does for the game's own). A picture DIR/art does not hold comes from the build's
// rasterised art, so a folder may hold only the pictures it changes; a folder without art/art.json uses the
// build's manifest too.
#pragma once

#include <filesystem>
#include <string>

#include "platform/sdl/SdlRenderer.h"

namespace lk {
class FileLayer;
}

namespace lanekeep {

struct ArtFolders {
  lk::SdlRenderer::Folders folders;
  // One line for the log when the assets folder's manifest lists sprites it has no picture of (empty
  // when it has them all, or when the folder is the build's own assets, whose pictures are the build's).
  std::string notice;
};

// The folders for `assetsDir`, given the build's rasterised art, fonts and its own assets folder.
ArtFolders ArtFoldersFor(lk::FileLayer& files, const std::filesystem::path& assetsDir,
                         const std::filesystem::path& buildArt, const std::filesystem::path& fonts,
                         const std::filesystem::path& buildAssets);

}  // namespace lanekeep
