#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2, FreeType, Box2D, SDL2_ttf, SDL2_image, SDL2_mixer) with
# Emscripten from Debian's source packages, once, into a cache that outlives the clone, and prints the
# install prefix on its last line. The header-only libraries (GLM, nlohmann/json, CLI11) are copied from
# Debian's -dev packages into the same prefix, so that the web build never looks into the host's
# /usr/include (whose C library headers would shadow Emscripten's).
#
# The cache is keyed by the source packages' versions, Emscripten's version and this script, so a new
# Debian upload, a new compiler or a changed recipe builds afresh; an entry appears only once its build
# has finished (built in a scratch folder, then renamed), so an interrupted build is never used.
#
# Usage: scripts/web-libs.sh            (LANEKEEP_WEB_CACHE overrides the cache folder)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"

say() { echo "web-libs: $*" >&2; }

sources=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype box2d)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

# `apt-get source` needs a deb-src entry; add one mirroring the machine's Debian entries when it has none.
ensure_source_entries() {
  if apt-get source --print-uris -qq libsdl2 2>/dev/null | grep -q '\.dsc'; then return; fi
  local list=/etc/apt/sources.list.d/debian.sources
  if [ ! -f "$list" ]; then
    say "error: no deb-src entry for Debian's source packages, and no $list to copy one from"
    exit 1
  fi
  say "adding a deb-src entry (/etc/apt/sources.list.d/lanekeep-web-src.sources) for Debian's source packages"
  sed 's/^Types:.*$/Types: deb-src/' "$list" |
    "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/lanekeep-web-src.sources >/dev/null
  "${sudo_cmd[@]}" apt-get update -qq
}

pick_cache() {
  if [ -n "${LANEKEEP_WEB_CACHE:-}" ]; then
    echo "$LANEKEEP_WEB_CACHE"
  elif mkdir -p /var/cache/lanekeep-web 2>/dev/null && [ -w /var/cache/lanekeep-web ]; then
    echo /var/cache/lanekeep-web
  else
    echo "${XDG_CACHE_HOME:-$HOME/.cache}/lanekeep-web"
  fi
}

ensure_source_entries
cache="$(pick_cache)"
mkdir -p "$cache"

# The key: what `apt-get source` would fetch (package and version), the compiler, and this recipe.
dscs="$(apt-get source --print-uris -qq "${sources[@]}" | awk '{print $2}' | grep '\.dsc$' | sort)"
if [ "$(echo "$dscs" | grep -c .)" -ne ${#sources[@]} ]; then
  say "error: apt-get source does not offer all of: ${sources[*]}"
  exit 1
fi
key="$({ echo "$dscs"; emcc --version 2>/dev/null | sed -n 1p; cat "$root/scripts/web-libs.sh"; } | sha256sum | cut -c1-16)"
entry="$cache/libs-$key"

# One build at a time per cache; a second run waits for the first and then finds its result.
exec 9>"$cache/.lock"
flock 9

if [ -f "$entry/.complete" ]; then
  say "cached: $entry"
  echo "$entry/prefix"
  exit 0
fi

jobs="${LANEKEEP_JOBS:-$(nproc 2>/dev/null || echo 2)}"
scratch="$(mktemp -d "$cache/.build-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"
mkdir -p "$prefix"
say "building the web libraries into $entry (one time; ${jobs} jobs)"
echo "$dscs" >"$scratch/sources.txt"

mkdir -p "$scratch/src"
(cd "$scratch/src" && apt-get source -qq "${sources[@]}" >"$scratch/apt-source.log" 2>&1) || {
  cat "$scratch/apt-source.log" >&2
  exit 1
}

# Folder of the unpacked source of one source package (its name, a dash, its version).
src_of() { find "$scratch/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

build() {
  local name="$1" src="$2"
  shift 2
  say "  $name"
  local log="$scratch/$name.log"
  if ! {
    emcmake cmake -S "$src" -B "$scratch/build/$name" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
      -DBUILD_SHARED_LIBS=OFF "$@" &&
      cmake --build "$scratch/build/$name" --parallel "$jobs" &&
      cmake --install "$scratch/build/$name"
  } >"$log" 2>&1; then
    tail -40 "$log" >&2
    say "error: building $name failed (log above)"
    exit 1
  fi
}

build sdl2 "$(src_of libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build freetype "$(src_of freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build box2d "$(src_of box2d)" -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_UNIT_TESTS=OFF
build sdl2-ttf "$(src_of libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
image_off=()
for format in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do
  image_off+=("-DSDL2IMAGE_${format}=OFF")
done
build sdl2-image "$(src_of libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF "${image_off[@]}"
mixer_off=()
for format in CMD FLAC MOD MP3 MIDI OPUS VORBIS; do
  mixer_off+=("-DSDL2MIXER_${format}=OFF")
done
build sdl2-mixer "$(src_of libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_WAVE=ON \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF "${mixer_off[@]}"

# Header-only libraries, exactly as Debian ships them.
for dir in /usr/include/nlohmann /usr/include/glm /usr/include/CLI; do
  if [ ! -d "$dir" ]; then
    say "error: $dir is missing (scripts/setup.sh installs nlohmann-json3-dev, libglm-dev, libcli11-dev)"
    exit 1
  fi
  cp -r "$dir" "$prefix/include/"
done

# Only the prefix and the logs are kept.
rm -rf "$scratch/src" "$scratch/build"
touch "$scratch/.complete"
rm -rf "$entry"
mv "$scratch" "$entry"
trap - EXIT
say "built: $entry"
echo "$entry/prefix"
