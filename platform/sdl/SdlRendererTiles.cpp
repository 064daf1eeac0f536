// The tiles beneath a panel's dimmer that are drawn anew, and the sums of calls that say which tiles the
// screen already shows as they should be (SdlRendererKept.cpp). A tile of the pass that something other than
// the backdrop touches gets the backdrop, what lies over it in order, and the dimmer's blend; tiles that
// share a call a clip would not cut into the very pixels it draws whole (a scaled or turned copy, triangles)
// go together, so that such a call is drawn whole and what it spills over a tile's edge lands on a tile drawn
// with it. A group whose level the screen shows undimmed from the frame before, as it stands now, only gets
// the dimmer's blend.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <vector>

#include <SDL.h>

#include "platform/sdl/SdlRects.h"
#include "platform/sdl/SdlRenderer.h"

namespace lk {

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

void AddToSums(const SdlRenderer::Call& call, const SDL_Rect& field, int columns, SDL_Rect& limit,
               std::vector<std::uint64_t>& sums) {
  if (call.kind == SdlRenderer::Call::Kind::Clip) {
    limit = ClipLimit(call, field);
    return;
  }
  const SDL_Rect reach = Reach(call, limit);
  if (reach.w <= 0 || reach.h <= 0) return;
  const std::uint64_t signature = SignatureOf(call, limit);
  ForEachTile(reach, columns, [&](std::size_t tile) { sums[tile] = Mix(sums[tile], signature); });
}

std::uint64_t SdlRenderer::TextureEpoch() const {
  return textures_.Released() + textsLetGo_ + washFills_;
}

std::vector<char> SdlRenderer::WholeGroups(const DimmedTiles& pass, std::size_t to, bool underBoard,
                                           const std::vector<char>& holds) {
  const std::size_t count = pass.tiles.size();
  std::vector<int> parent(count);
  std::iota(parent.begin(), parent.end(), 0);
  for (std::size_t i = 0; i < to; ++i) {
    if (pass.first[i] < 0 || pass.local[i]) continue;
    int group = -1;
    ForEachTile(pass.reach[i], pass.columns, [&](std::size_t tile) {
      if (!underBoard && pass.tiles[tile] == DimmedTiles::kHidden) return;
      const int other = GroupOf(parent, static_cast<int>(tile));
      if (group < 0) {
        group = other;
      } else if (other != group) {
        parent[static_cast<std::size_t>(other)] = group;
      }
    });
  }
  std::vector<char> whole(count, 1);
  for (std::size_t i = 0; i < count; ++i) {
    if (holds[i] == 0) whole[static_cast<std::size_t>(GroupOf(parent, static_cast<int>(i)))] = 0;
  }
  std::vector<char> result(count);
  for (std::size_t i = 0; i < count; ++i)
    result[i] = whole[static_cast<std::size_t>(GroupOf(parent, static_cast<int>(i)))];
  return result;
}

void SdlRenderer::SortDirectTiles(DimmedTiles& pass) {
  const std::size_t count = pass.tiles.size();
  // The screen shows, undimmed, the whole pass of a tile when the frame before was the level without the
  // panel and the tile stands as it was.
  const bool screenShowsPass = screen_.valid && !screen_.dimmed && screen_.epoch == TextureEpoch() &&
                               pass.whole.size() == count && screen_.tiles.size() == count;
  if (!screenShowsPass) return;
  // Only the busy tiles count; under the board a call joins no tiles.
  std::vector<char> holds(count, 2);
  for (std::size_t i = 0; i < count; ++i) {
    if (pass.tiles[i] == DimmedTiles::kDirect)
      holds[i] = static_cast<char>(pass.whole[i] == screen_.tiles[i]);
  }
  const std::vector<char> reused = WholeGroups(pass, pass.aboveFrom, false, holds);
  for (std::size_t i = 0; i < count; ++i) {
    if (pass.tiles[i] == DimmedTiles::kDirect && reused[i]) pass.tiles[i] = DimmedTiles::kReused;
  }
}

void SdlRenderer::WashOver(const std::vector<SDL_Rect>& runs, SDL_Texture* wash, Uint8 alpha) {
  for (const SDL_Rect& r : runs) {
    Call dim;
    dim.kind = Call::Kind::Copy;
    dim.texture = wash;
    dim.color = SDL_Color{255, 255, 255, alpha};
    dim.blend = SDL_BLENDMODE_BLEND;
    dim.part = true;
    dim.src = r;
    dim.dst = ToFloat(r);
    Issue(dim);
  }
}

void SdlRenderer::DrawTiles(const DimmedTiles& pass, char kind, const Call& backdrop, const SDL_Rect& part,
                            SDL_Texture* wash, Uint8 alpha) {
  const std::vector<SDL_Rect> runs = Runs(pass.tiles, pass.columns, pass.rows, kind, washW_, washH_);
  if (runs.empty()) return;
  Clip(nullptr);
  for (const SDL_Rect& r : runs) {
    Call copy = backdrop;
    copy.part = true;
    copy.src = SDL_Rect{part.x + r.x, part.y + r.y, r.w, r.h};
    copy.dst = ToFloat(r);
    Issue(copy);
  }
  // What a call spills under the board is drawn over again.
  std::vector<char> these(pass.tiles.size());
  for (std::size_t i = 0; i < these.size(); ++i)
    these[i] = pass.tiles[i] == kind ? kThese : pass.tiles[i] == DimmedTiles::kHidden ? kEither : kOthers;
  IssueOver(pass, 0, pass.aboveFrom, these);
  WashOver(runs, wash, alpha);
}

void SdlRenderer::IssueOver(const DimmedTiles& pass, std::size_t from, std::size_t to,
                            const std::vector<char>& these) {
  const std::vector<SDL_Rect> runs = Runs(these, pass.columns, pass.rows, kThese, washW_, washH_);
  // The clip SDL has now, set only when another is wanted.
  Call clip;
  clip.kind = Call::Kind::Clip;
  Issue(clip);
  const auto clipTo = [&](const SDL_Rect* rect) {
    const bool same = rect ? clip.clipped && SDL_RectEquals(rect, &clip.clip) : !clip.clipped;
    if (same) return;
    clip.clipped = rect != nullptr;
    if (rect) clip.clip = *rect;
    Issue(clip);
  };
  SDL_Rect limit{0, 0, washW_, washH_};
  // The pass's own clip the calls are drawn under, if any.
  const SDL_Rect* own = nullptr;
  for (std::size_t i = from; i < to; ++i) {
    const Call& call = *pass.shown[i];
    if (call.kind == Call::Kind::Clip) {
      limit = pass.reach[i];
      own = call.clipped ? &call.clip : nullptr;
      continue;
    }
    // Its tiles: all of these (or either way), some, or none.
    const SDL_Rect& reach = pass.reach[i];
    bool all = true;
    bool any = false;
    ForEachTile(reach, pass.columns, [&](std::size_t tile) {
      if (these[tile] == kThese) {
        any = true;
      } else if (these[tile] == kOthers) {
        all = false;
      }
    });
    if (!any) continue;
    if (all) {
      clipTo(own);
      Issue(call);
      continue;
    }
    // Cut to each run of these tiles it reaches (only a call that a clip cuts cleanly reaches others too).
    for (const SDL_Rect& r : runs) {
      SDL_Rect touched{};
      SDL_Rect cut{};
      if (!SDL_IntersectRect(&r, &reach, &touched) || !SDL_IntersectRect(&r, &limit, &cut)) continue;
      clipTo(&cut);
      Issue(call);
    }
  }
  clipTo(nullptr);
}

}  // namespace lk
