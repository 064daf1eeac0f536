// The level beneath a panel's dimmer held between frames, on SDL's software renderer. Under a panel the
// level mostly stands still (the game is paused under the pause and revive panels), yet every frame drew
// it again: the backdrop, every goblin and the dimmer's blend over the tiles they touch. The held level is
// a texture of the play field where those tiles are kept as a frame drew them; each tile's calls are
// summed up in a signature, and a tile whose signature is the one the held level holds is copied from it.
// Tiles that share a call are drawn or copied together, so that a call's spill over a tile's edge always
// lands on a tile drawn with it; a group is drawn into the held level once it shows the same in two frames
// running, so that what moves every frame is drawn straight onto the screen as before, at no more cost.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <vector>

#include <SDL.h>

#include "platform/sdl/SdlColour.h"
#include "platform/sdl/SdlRects.h"
#include "platform/sdl/SdlRenderer.h"

namespace lk {

namespace {

// The share of the play field's tiles drawn into the held level in one frame at most (a group larger than
// that goes alone): the frame that fills it costs its copy on top of the drawing.
constexpr int kAdoptedPerFrameDivisor = 2;

int Root(std::vector<int>& parent, int tile) {
  while (parent[static_cast<std::size_t>(tile)] != tile) {
    int& up = parent[static_cast<std::size_t>(tile)];
    up = parent[static_cast<std::size_t>(up)];
    tile = up;
  }
  return tile;
}

}  // namespace

std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
  hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
  hash *= 0xFF51AFD7ED558CCDull;
  return hash ^ (hash >> 33);
}

namespace {

template <class T>
std::uint64_t MixBytes(std::uint64_t hash, const T* data, std::size_t count) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(data);
  const std::size_t size = count * sizeof(T);
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes + i, 8);
    hash = Mix(hash, word);
  }
  std::uint64_t rest = size;
  for (; i < size; ++i)
    rest = rest << 8 | bytes[i];
  return Mix(hash, rest);
}

}  // namespace

std::uint64_t SignatureOf(const SdlRenderer::Call& call, const SDL_Rect& limit) {
  std::uint64_t hash =
      Mix(static_cast<std::uint64_t>(call.kind), reinterpret_cast<std::uintptr_t>(call.texture));
  hash = MixBytes(hash, &call.color, 1);
  hash = Mix(hash, static_cast<std::uint64_t>(call.blend));
  hash = MixBytes(hash, &call.dst, 1);
  hash = Mix(hash, call.part ? 1u : 0u);
  if (call.part) hash = MixBytes(hash, &call.src, 1);
  hash = MixBytes(hash, &call.angle, 1);
  hash = MixBytes(hash, &call.centre, 1);
  hash = Mix(hash, static_cast<std::uint64_t>(call.flip));
  hash = MixBytes(hash, &limit, 1);
  if (!call.vertices.empty()) hash = MixBytes(hash, call.vertices.data(), call.vertices.size());
  if (!call.indices.empty()) hash = MixBytes(hash, call.indices.data(), call.indices.size());
  return hash;
}

std::uint64_t SdlRenderer::TextureEpoch() const {
  return textures_.Released() + textsLetGo_ + washFills_;
}

void SdlRenderer::SortHeldTiles(DimmedTiles& pass, const Call& backdrop, const SDL_Rect& part,
                                const Cover& cover) {
  using Tiles = DimmedTiles;
  const std::size_t count = pass.tiles.size();
  Held& held = held_;
  const std::uint64_t epoch = TextureEpoch();
  // Made for another size of the play field: drawn anew.
  int heldW = 0;
  int heldH = 0;
  if (held.texture && (SDL_QueryTexture(held.texture, nullptr, nullptr, &heldW, &heldH) != 0 ||
                       heldW != washW_ || heldH != washH_)) {
    SDL_DestroyTexture(held.texture);
    held.texture = nullptr;
    held.holds.clear();
  }
  if (held.holds.size() != count || !SameColour(held.colour, cover.colour) ||
      held.backdrop != backdrop.texture || held.part.x != part.x || held.part.y != part.y ||
      held.epoch != epoch) {
    held.holds.assign(count, Held::kNothing);
    held.showed.assign(count, Held::kNothing);
    held.colour = cover.colour;
    held.backdrop = backdrop.texture;
    held.part = part;
    held.epoch = epoch;
  }
  // Each tile's signature: its calls in order; the groups of tiles that share a call.
  constexpr std::uint64_t kPlainSignature = 1;
  constexpr std::uint64_t kHiddenSignature = 2;
  std::vector<std::uint64_t> signature(count);
  std::vector<int> parent(count);
  std::iota(parent.begin(), parent.end(), 0);
  for (std::size_t i = 0; i < count; ++i) {
    const char tile = pass.tiles[i];
    signature[i] = tile == Tiles::kPlain ? kPlainSignature : tile == Tiles::kHidden ? kHiddenSignature : 3;
  }
  SDL_Rect limit{0, 0, washW_, washH_};
  for (std::size_t i = 0; i < pass.aboveFrom; ++i) {
    const Call& call = *pass.shown[i];
    if (call.kind == Call::Kind::Clip) {
      limit = pass.reach[i];
      continue;
    }
    const std::uint64_t mine = SignatureOf(call, limit);
    const SDL_Rect& reach = pass.reach[i];
    // A call that a clip cuts cleanly can be drawn into some of its tiles alone; any other one holds its
    // tiles together.
    const bool glue = !pass.local[i];
    const int group = Root(parent, pass.first[i]);
    for (int row = reach.y / kCoverTile; row <= (reach.y + reach.h - 1) / kCoverTile; ++row) {
      for (int column = reach.x / kCoverTile; column <= (reach.x + reach.w - 1) / kCoverTile; ++column) {
        const auto index = static_cast<std::size_t>(row * pass.columns + column);
        if (pass.tiles[index] == Tiles::kHidden) continue;
        signature[index] = Mix(signature[index], mine);
        if (!glue) continue;
        const int other = Root(parent, static_cast<int>(index));
        if (other != group) parent[static_cast<std::size_t>(other)] = group;
      }
    }
  }
  // A group is held when every tile of it holds what it shows, stable when every tile shows what it
  // showed the frame before.
  const bool lastFrame = held.frame + 1 == frames_;
  // Reused when the screen shows, undimmed, the whole pass of every tile of it (the frame before was the
  // level without the panel, and it stands as it was).
  const bool screenShowsPass = screen_.valid && pass.whole.size() == count && screen_.tiles.size() == count;
  std::vector<char> fresh(count, 1);
  std::vector<char> stable(count, 1);
  std::vector<char> reused(count, static_cast<char>(screenShowsPass));
  std::vector<int> size(count, 0);
  for (std::size_t i = 0; i < count; ++i) {
    if (pass.tiles[i] != Tiles::kDirect) continue;
    const auto group = static_cast<std::size_t>(Root(parent, static_cast<int>(i)));
    fresh[group] &= static_cast<char>(held.holds[i] == signature[i]);
    stable[group] &= static_cast<char>(lastFrame && held.showed[i] == signature[i]);
    if (screenShowsPass) reused[group] &= static_cast<char>(pass.whole[i] == screen_.tiles[i]);
    ++size[group];
  }
  // The groups to draw into the held level this frame, up to a share of the field.
  const int budget = static_cast<int>(count) / kAdoptedPerFrameDivisor;
  int adopted = 0;
  std::vector<char> adopt(count, 0);
  for (std::size_t i = 0; i < count; ++i) {
    if (parent[i] != static_cast<int>(i) || pass.tiles[i] != Tiles::kDirect) continue;
    if (fresh[i] || reused[i] || !stable[i]) continue;
    if (adopted > 0 && adopted + size[i] > budget) continue;
    adopt[i] = 1;
    adopted += size[i];
  }
  if (adopted > 0 && !held.texture) {
    held.texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, washW_, washH_);
    if (!held.texture) std::fill(adopt.begin(), adopt.end(), 0);
  }
  for (std::size_t i = 0; i < count; ++i) {
    held.showed[i] = signature[i];
    if (pass.tiles[i] == Tiles::kHidden) {
      // What a call drawn into the held level spills over the board's edge lands here.
      held.holds[i] = Held::kNothing;
      continue;
    }
    if (pass.tiles[i] != Tiles::kDirect) continue;
    const auto group = static_cast<std::size_t>(Root(parent, static_cast<int>(i)));
    if (fresh[group]) {
      pass.tiles[i] = Tiles::kHeld;
    } else if (reused[group]) {
      pass.tiles[i] = Tiles::kReused;
    } else if (adopt[group]) {
      pass.tiles[i] = Tiles::kAdopt;
      held.holds[i] = signature[i];
    }
  }
  held.frame = frames_;
}

void SdlRenderer::DrawTiles(const DimmedTiles& pass, char kind, const Call& backdrop, const SDL_Rect& part,
                            SDL_Texture* wash, SDL_Color dimmer, bool screen) {
  const std::vector<SDL_Rect> runs = Runs(pass.tiles, pass.columns, pass.rows, kind, washW_, washH_);
  if (runs.empty()) return;
  const auto send = [&](const Call& call) {
    if (screen) {
      Issue(call);
    } else {
      IssueToSdl(call);
    }
  };
  // The clip SDL has now, set only when another is wanted.
  Call clip;
  clip.kind = Call::Kind::Clip;
  send(clip);
  const auto clipTo = [&](const SDL_Rect* rect) {
    const bool same = rect ? clip.clipped && SDL_RectEquals(rect, &clip.clip) : !clip.clipped;
    if (same) return;
    clip.clipped = rect != nullptr;
    if (rect) clip.clip = *rect;
    send(clip);
  };
  for (const SDL_Rect& r : runs) {
    Call copy = backdrop;
    copy.part = true;
    copy.src = SDL_Rect{part.x + r.x, part.y + r.y, r.w, r.h};
    copy.dst = ToFloat(r);
    send(copy);
  }
  const SDL_Rect field{0, 0, washW_, washH_};
  SDL_Rect limit = field;
  // The pass's own clip the calls are drawn under, if any.
  const SDL_Rect* own = nullptr;
  for (std::size_t i = 0; i < pass.aboveFrom; ++i) {
    const Call& call = *pass.shown[i];
    if (call.kind == Call::Kind::Clip) {
      limit = pass.reach[i];
      own = call.clipped ? &call.clip : nullptr;
      continue;
    }
    // Its tiles that are not hidden: all of this kind, some, or none.
    const SDL_Rect& reach = pass.reach[i];
    bool all = true;
    bool any = false;
    for (int row = reach.y / kCoverTile; row <= (reach.y + reach.h - 1) / kCoverTile; ++row) {
      for (int column = reach.x / kCoverTile; column <= (reach.x + reach.w - 1) / kCoverTile; ++column) {
        const char tile = pass.tiles[static_cast<std::size_t>(row * pass.columns + column)];
        if (tile == kind) {
          any = true;
        } else if (tile != DimmedTiles::kHidden) {
          all = false;
        }
      }
    }
    if (!any) continue;
    if (all) {
      clipTo(own);
      send(call);
      continue;
    }
    // Cut to each run of these tiles it reaches (only a call that a clip cuts cleanly reaches tiles of
    // two kinds).
    for (const SDL_Rect& r : runs) {
      SDL_Rect touched{};
      SDL_Rect cut{};
      if (!SDL_IntersectRect(&r, &reach, &touched) || !SDL_IntersectRect(&r, &limit, &cut)) continue;
      clipTo(&cut);
      send(call);
    }
  }
  clipTo(nullptr);
  for (const SDL_Rect& r : runs) {
    Call dim;
    dim.kind = Call::Kind::Copy;
    dim.texture = wash;
    dim.color = dimmer;
    dim.blend = SDL_BLENDMODE_BLEND;
    dim.part = true;
    dim.src = r;
    dim.dst = ToFloat(r);
    send(dim);
  }
}

}  // namespace lk
