/*
 * Settles where the renderer finds its manifest and pictures. The cases run from the build's art
 * alone, through the folder's manifest with the build's pictures, to the folder's own pictures
 * with the build's as fallback, and the first that fits returns. Only the last case looks for
 * missing pictures and can fill the notice.
 */
#include "app/ArtFolders.h"

#include "game/misc/ContentCheckerLevels.h"
#include "platform/FileLayer.h"

namespace lanekeep {

namespace {

bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  // The error-code form does not throw: paths that cannot be compared, such as ones that do not
  // exist, count as different folders.
  const bool same = std::filesystem::equivalent(a, b, ec);
  return !ec && same;
}

}  // namespace

ArtFolders ArtFoldersFor(lk::FileLayer& files, const std::filesystem::path& assetsDir,
                         const std::filesystem::path& buildArt, const std::filesystem::path& fonts,
                         const std::filesystem::path& buildAssets) {
  const std::filesystem::path art = assetsDir / "art";
  const std::filesystem::path manifest = art / "art.json";
  ArtFolders out;
  out.folders.fonts = fonts;
  if (!files.Exists(manifest) || SameFolder(art, buildArt)) {
    out.folders.art = buildArt;
    return out;
  }
  out.folders.manifest = manifest;
  // The game's own assets hold the SVG sources only; their pictures are the build's.
  if (SameFolder(assetsDir, buildAssets)) {
    out.folders.art = buildArt;
    return out;
  }
  out.folders.art = art;
  // Both folders are set before the manifest is read, so the early return below still hands back a
  // complete choice.
  out.folders.fallbackArt = buildArt;
  std::string error;
  const auto names = ReadArtNames(manifest, error);
  if (!names) return out;  // the renderer's manifest reader reports a bad manifest itself
  std::size_t missing = 0;
  std::string first;
  for (const std::string& name : *names) {
    if (files.Exists(art / (name + ".png"))) continue;
    // Counts each gap but keeps only the first name for the notice.
    if (missing++ == 0) first = name;
  }
  if (missing > 0)
    out.notice = "art: " + std::to_string(missing) + " of the " + std::to_string(names->size()) +
                 " sprites of " + manifest.string() + (missing == 1 ? " has" : " have") + " no picture in " +
                 art.string() + " (the first: " + first +
                 ".png); the build's pictures are drawn for them. scripts/art.sh " + assetsDir.string() +
                 " makes them from the folder's SVGs";
  return out;
}

}  // namespace lanekeep
