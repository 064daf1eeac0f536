// The renderer's UI half: the screen canvases' images and labels, the large see-through boxes, and the
// labels' textures. The world half (sprites, world canvases, the frame's order) is SdlRenderer.cpp.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include <glm/trigonometric.hpp>

#include "platform/Engine.h"
#include "platform/sdl/SdlColour.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"

namespace lk {

namespace {

// How many rendered labels are kept; a score that changes every frame must not grow the cache forever.
constexpr std::size_t kMaxTextTextures = 256;
constexpr float kPi = 3.14159265358979f;

// Texture coordinates of a canvas point inside an image's rectangle.
SDL_FPoint Uv(const Rect& rect, glm::vec2 p) {
  return {(p.x - rect.min.x) / rect.Width(), (rect.max.y - p.y) / rect.Height()};
}

// The point of a rectangle's outline seen from its centre at an angle (radians, counter-clockwise from +x).
glm::vec2 OnOutline(const Rect& rect, float angle) {
  const glm::vec2 half = rect.Size() * 0.5f;
  const glm::vec2 dir{std::cos(angle), std::sin(angle)};
  const float reach = 1.0f / std::max(std::abs(dir.x) / half.x, std::abs(dir.y) / half.y);
  return rect.Center() + dir * reach;
}

bool IsUnbounded(const Rect& clip) {
  return clip.min.x <= -1e29f && clip.min.y <= -1e29f && clip.max.x >= 1e29f && clip.max.y >= 1e29f;
}

// The screen rectangle of a canvas-space rectangle (canvas y is up, screen y down).
SDL_FRect ToScreen(const SdlRenderer::UiView& view, const Rect& rect) {
  const glm::vec2 a = view.ToScreen(rect.min);
  const glm::vec2 b = view.ToScreen(rect.max);
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

SDL_Vertex Vertex(const SdlRenderer::UiView& view, const Rect& rect, glm::vec2 p, SDL_Color color) {
  const glm::vec2 s = view.ToScreen(p);
  return {{s.x, s.y}, color, Uv(rect, p)};
}

// Whether an angle in degrees is a whole number of turns: the picture is upright.
bool Upright(float degrees) {
  const float turns = degrees / 360.0f;
  return std::abs(turns - std::round(turns)) < 1e-6f;
}

// A control's picture turns with its object's z angle (counter-clockwise on screen, as sprites do) about the
// centre of its whole rectangle (a partly filled image turns with it); the layout itself never turns. An
// unturned control keeps its exact corners.
void TurnAboutCentre(std::array<SDL_Vertex, 4>& corners, glm::vec2 centre, float degrees) {
  if (Upright(degrees)) return;
  const float radians = glm::radians(degrees);
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  for (SDL_Vertex& corner : corners) {
    // Screen y grows downward, so a counter-clockwise turn takes +x toward -y.
    const float dx = corner.position.x - centre.x;
    const float dy = corner.position.y - centre.y;
    corner.position = {centre.x + dx * c + dy * s, centre.y - dx * s + dy * c};
  }
}

}  // namespace

void SdlRenderer::DrawUi(const std::vector<UiSystem::DrawItem>& list, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to && i < list.size(); ++i) {
    const UiSystem::DrawItem& item = list[i];
    if (!item.canvas) continue;
    ++screenControls_;
    DrawGraphic(item, UiView{item.canvas, nullptr}, item.canvas->Scale());
  }
}

std::optional<SDL_Color> SdlRenderer::FlatColour(const UiImage& image) const {
  SDL_Color colour = ToSdl(image.color);
  if (image.sprite.empty()) return colour;
  const TextureCache::Image* art = textures_.Find(image.sprite);
  if (!art || !art->texture || !art->solid) return std::nullopt;
  const auto times = [](Uint8 a, Uint8 b) { return static_cast<Uint8>((a * b + 127) / 255); };
  return SDL_Color{times(colour.r, art->colour.r), times(colour.g, art->colour.g),
                   times(colour.b, art->colour.b), times(colour.a, art->colour.a)};
}

SdlRenderer::Cover SdlRenderer::CoverOf(const std::vector<UiSystem::DrawItem>& list) const {
  int screenW = 0;
  int screenH = 0;
  SDL_RenderGetLogicalSize(renderer_, &screenW, &screenH);
  if (screenW <= 0 || screenH <= 0) SDL_GetRendererOutputSize(renderer_, &screenW, &screenH);
  // The share of what lies beneath the boxes met so far, from the top down, that still shows.
  float through = 1.0f;
  Cover dimmed;
  for (std::size_t i = list.size(); i-- > 0;) {
    const UiSystem::DrawItem& item = list[i];
    const auto* image = dynamic_cast<const UiImage*>(item.graphic);
    if (!item.canvas || !image || !IsUnbounded(item.clip) || image->fillMethod == FillMethod::Radial)
      continue;
    if (!(image->FilledRect(item.rect) == item.rect)) continue;
    // A turned box leaves corners of the screen uncovered.
    if (!Upright(image->GetObject().GetTransform().EulerAngles().z)) continue;
    // A plain box, or a picture of one colour (the overlays' white pixel), tinted.
    const std::optional<SDL_Color> flat = FlatColour(*image);
    if (!flat) continue;
    const SDL_Color colour = *flat;
    const SDL_FRect box = ToScreen(UiView{item.canvas, nullptr}, item.rect);
    if (colour.a == 0 || box.x > 0.0f || box.y > 0.0f || box.x + box.w < static_cast<float>(screenW) ||
        box.y + box.h < static_cast<float>(screenH)) {
      continue;
    }
    if (colour.a == 255) return Cover{true, false, true, i, item.graphic, colour, screenW, screenH};
    through *= 1.0f - static_cast<float>(colour.a) / 255.0f;
    if (through <= kUnseenShare) return Cover{true, true, false, i, item.graphic, colour, screenW, screenH};
    if (through <= kSnapshotShare && !dimmed.found)
      dimmed = Cover{true, false, false, i, item.graphic, colour, screenW, screenH};
  }
  return dimmed;
}

void SdlRenderer::DrawGraphic(const UiSystem::DrawItem& item, const UiView& view, float pointPixels) {
  if (item.graphic->color.a <= 0.0f) return;
  if (IsUnbounded(item.clip)) {
    Clip(nullptr);
  } else {
    const Rect shown = item.clip.Intersect(item.rect);
    if (shown.Width() <= 0.0f || shown.Height() <= 0.0f) return;
    const SDL_FRect clip = ToScreen(view, item.clip);
    const SDL_Rect pixels{static_cast<int>(std::floor(clip.x)), static_cast<int>(std::floor(clip.y)),
                          static_cast<int>(std::ceil(clip.w)), static_cast<int>(std::ceil(clip.h))};
    Clip(&pixels);
  }
  if (const auto* image = dynamic_cast<const UiImage*>(item.graphic)) {
    DrawImage(*image, view, item.rect);
  } else if (const auto* text = dynamic_cast<const UiText*>(item.graphic)) {
    DrawText(*text, view, item.rect, pointPixels);
  }
}

void SdlRenderer::DrawImage(const UiImage& image, const UiView& view, const Rect& rect) {
  if (rect.Width() <= 0.0f || rect.Height() <= 0.0f) return;
  SDL_Texture* texture = nullptr;
  const TextureCache::Image* art = nullptr;
  if (!image.sprite.empty()) {
    art = &textures_.Get(image.sprite);
    texture = art->texture;
    if (!texture) return;
  }
  if (image.fillMethod == FillMethod::Radial) {
    DrawRadial(image, view, rect, texture);
    return;
  }
  const Rect shown = image.FilledRect(rect);
  if (shown.Width() <= 0.0f || shown.Height() <= 0.0f) return;
  const SDL_Color color = ToSdl(image.color);
  std::array<SDL_Vertex, 4> corners = {
      Vertex(view, rect, {shown.min.x, shown.max.y}, color), Vertex(view, rect, shown.max, color),
      Vertex(view, rect, {shown.max.x, shown.min.y}, color), Vertex(view, rect, shown.min, color)};
  TurnAboutCentre(corners, view.ToScreen((rect.min + rect.max) * 0.5f),
                  image.GetObject().GetTransform().EulerAngles().z);
  // An upright rectangle (every screen canvas, and a world canvas under an unturned camera) is a plain copy
  // of the texture's part: the software renderer copies rectangles many times faster than it fills triangles.
  const SDL_FPoint& tl = corners[0].position;
  const SDL_FPoint& br = corners[2].position;
  const bool upright =
      std::abs(corners[1].position.y - tl.y) < 0.01f && std::abs(corners[3].position.x - tl.x) < 0.01f &&
      std::abs(corners[1].position.x - br.x) < 0.01f && std::abs(corners[3].position.y - br.y) < 0.01f;
  if (upright) {
    const SDL_FRect dst{std::min(tl.x, br.x), std::min(tl.y, br.y), std::abs(br.x - tl.x),
                        std::abs(br.y - tl.y)};
    if (dst.w <= 0.0f || dst.h <= 0.0f) return;
    if (!texture || art->solid) {
      // A plain box, or a one-colour picture tinted (the overlays' white pixel): a filled rectangle.
      const auto times = [](Uint8 a, Uint8 b) { return static_cast<Uint8>((a * b + 127) / 255); };
      const SDL_Color box = art ? SDL_Color{times(color.r, art->colour.r), times(color.g, art->colour.g),
                                            times(color.b, art->colour.b), times(color.a, art->colour.a)}
                                : color;
      FillBox(box, dst);
      return;
    }
    int tw = 0;
    int th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const SDL_FPoint uv0 = corners[0].tex_coord;
    const SDL_FPoint uv1 = corners[2].tex_coord;
    const auto texel = [](float uv, int size) {
      return static_cast<int>(std::lround(uv * static_cast<float>(size)));
    };
    const int x0 = texel(std::min(uv0.x, uv1.x), tw);
    const int x1 = texel(std::max(uv0.x, uv1.x), tw);
    const int y0 = texel(std::min(uv0.y, uv1.y), th);
    const int y1 = texel(std::max(uv0.y, uv1.y), th);
    if (x1 <= x0 || y1 <= y0) return;
    const SDL_Rect src{x0, y0, x1 - x0, y1 - y0};
    // A canvas flipped on screen flips the picture with it.
    const int flip = ((br.x < tl.x) != (uv1.x < uv0.x) ? SDL_FLIP_HORIZONTAL : 0) |
                     ((br.y < tl.y) != (uv1.y < uv0.y) ? SDL_FLIP_VERTICAL : 0);
    const bool whole = x0 == 0 && y0 == 0 && x1 == tw && y1 == th;
    // On whole pixels: a picture at a fractional place (a panel sliding in) is cut by SDL to whole pixels
    // toward zero, corner and size apart, so that a size of 449.99997 would redraw 450 texels on 449 pixels,
    // a scaled copy (several times slower on the software renderer, and a row of texels dropped).
    const float left = std::round(dst.x);
    const float top = std::round(dst.y);
    const SDL_FRect placed{left, top, std::round(dst.x + dst.w) - left, std::round(dst.y + dst.h) - top};
    if (placed.w <= 0.0f || placed.h <= 0.0f) return;
    CopyArt(*art, image.color, SDL_BLENDMODE_BLEND, placed, 0.0, SDL_FPoint{0.0f, 0.0f},
            static_cast<SDL_RendererFlip>(flip), whole ? nullptr : &src);
    return;
  }
  const int indices[] = {0, 1, 2, 0, 2, 3};
  Geometry(texture, corners.data(), 4, indices, 6);
}

void SdlRenderer::ReadyTexts() {
  // Half the cache at most, so that the labels drawn every frame keep their place in it.
  std::size_t left = kMaxTextTextures / 2;
  engine_.ForEachObject([&](Object& object) {
    if (left == 0 || object.IsRemoved()) return;
    for (const UiText* label : object.GetComponents<UiText>()) {
      if (label->text.empty() || left == 0) continue;
      const Canvas* canvas = UiLayout::CanvasOf(object);
      if (!canvas || canvas->InWorld()) continue;
      const int pixelSize =
          static_cast<int>(std::lround(static_cast<float>(label->fontSize) * canvas->Scale()));
      if (pixelSize <= 0) continue;
      Text(label->font, pixelSize, label->text);
      --left;
    }
  });
}

void SdlRenderer::DrawRadial(const UiImage& image, const UiView& view, const Rect& rect,
                             SDL_Texture* texture) {
  RadialFill fill = image.Radial();
  if (fill.sweepDegrees == 0.0f) return;
  // The software renderer fills triangles pixel by pixel, several times slower than it copies: on a screen
  // canvas the sector's whole quarters (it starts on an axis) are copies of the picture's quarters, and
  // only the rest is triangles, meeting them on the centre's whole pixel.
  const SDL_FRect box = ToScreen(view, rect);
  const SDL_FPoint centre{std::round(box.x + box.w * 0.5f), std::round(box.y + box.h * 0.5f)};
  if (software_ && !view.camera && std::abs(fill.sweepDegrees) >= 90.0f) {
    const int quarters = std::min(4, static_cast<int>(std::abs(fill.sweepDegrees) / 90.0f + 1e-4f));
    const float turn = fill.sweepDegrees < 0.0f ? -90.0f : 90.0f;
    const float left = std::round(box.x);
    const float top = std::round(box.y);
    const float right = std::round(box.x + box.w);
    const float bottom = std::round(box.y + box.h);
    int tw = 0;
    int th = 0;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const auto texel = [](float at, float from, float to, int size) {
      return static_cast<int>(std::lround((at - from) / (to - from) * static_cast<float>(size)));
    };
    for (int q = 0; q < quarters; ++q) {
      // The quarter between the axes at `a` and `a + turn`, counter-clockwise from +x, canvas y up.
      const float a = fill.startDegrees + turn * static_cast<float>(q);
      const int lower = ((static_cast<int>(std::lround(std::min(a, a + turn) / 90.0f)) % 4) + 4) % 4;
      const bool east = lower == 0 || lower == 3;
      const bool north = lower == 0 || lower == 1;
      const float x0 = east ? centre.x : left;
      const float x1 = east ? right : centre.x;
      const float y0 = north ? top : centre.y;
      const float y1 = north ? centre.y : bottom;
      if (x1 <= x0 || y1 <= y0) continue;
      const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
      if (!texture) {
        Fill(ToSdl(image.color), dst);
        continue;
      }
      const int u0 = texel(x0, box.x, box.x + box.w, tw);
      const int u1 = texel(x1, box.x, box.x + box.w, tw);
      const int v0 = texel(y0, box.y, box.y + box.h, th);
      const int v1 = texel(y1, box.y, box.y + box.h, th);
      if (u1 <= u0 || v1 <= v0) continue;
      const SDL_Rect src{u0, v0, u1 - u0, v1 - v0};
      Copy(texture, image.color, SDL_BLENDMODE_BLEND, dst, 0.0, SDL_FPoint{0.0f, 0.0f}, SDL_FLIP_NONE, &src);
    }
    fill.startDegrees += turn * static_cast<float>(quarters);
    fill.sweepDegrees -= turn * static_cast<float>(quarters);
    if (std::abs(fill.sweepDegrees) < 1e-3f) return;
  }
  const float start = fill.startDegrees * kPi / 180.0f;
  const float sweep = fill.sweepDegrees * kPi / 180.0f;
  // The sector's edge runs along the rectangle's outline: one triangle from the centre for each stretch
  // between the start, the corners passed on the way, and the end.
  std::vector<float> turns = {0.0f};
  const glm::vec2 half = rect.Size() * 0.5f;
  for (const glm::vec2 corner : {glm::vec2(half.x, half.y), glm::vec2(-half.x, half.y),
                                 glm::vec2(-half.x, -half.y), glm::vec2(half.x, -half.y)}) {
    float turn = std::atan2(corner.y, corner.x) - start;
    // How far along the sweep's direction the corner lies, in 0 .. 2 pi.
    if (sweep < 0.0f) turn = -turn;
    turn = std::fmod(std::fmod(turn, 2.0f * kPi) + 2.0f * kPi, 2.0f * kPi);
    if (turn > 0.0f && turn < std::abs(sweep)) turns.push_back(turn);
  }
  turns.push_back(std::abs(sweep));
  std::sort(turns.begin(), turns.end());
  const SDL_Color color = ToSdl(image.color);
  const float direction = sweep < 0.0f ? -1.0f : 1.0f;
  std::vector<SDL_Vertex> vertices = {Vertex(view, rect, rect.Center(), color)};
  for (float turn : turns)
    vertices.push_back(Vertex(view, rect, OnOutline(rect, start + direction * turn), color));
  if (software_ && !view.camera) {
    // The centre on its whole pixel, and the first edge (along an axis) through it, where the quarters meet.
    const auto at = [&](SDL_Vertex& vertex, float x, float y) {
      vertex.position = {x, y};
      vertex.tex_coord = {(x - box.x) / box.w, (y - box.y) / box.h};
    };
    at(vertices[0], centre.x, centre.y);
    const bool vertical = std::lround(fill.startDegrees / 90.0f) % 2 != 0;
    at(vertices[1], vertical ? centre.x : vertices[1].position.x,
       vertical ? vertices[1].position.y : centre.y);
  }
  std::vector<int> indices;
  for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i)
    indices.insert(indices.end(), {0, i, i + 1});
  Geometry(texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
           static_cast<int>(indices.size()));
}

void SdlRenderer::DrawText(const UiText& label, const UiView& view, const Rect& rect, float pointPixels) {
  if (label.text.empty()) return;
  const int pixelSize = static_cast<int>(std::lround(static_cast<float>(label.fontSize) * pointPixels));
  if (pixelSize <= 0) return;
  const TextTexture* text = Text(label.font, pixelSize, label.text);
  if (!text) return;
  const SDL_FRect box = ToScreen(view, rect);
  const auto index = static_cast<int>(label.alignment);
  // Columns left, centre, right and rows top, middle, bottom, as the alignments are listed.
  const float across = static_cast<float>(index % 3) * 0.5f;
  const float down = static_cast<float>(index / 3) * 0.5f;
  const SDL_FRect dst{std::round(box.x + (box.w - static_cast<float>(text->width)) * across),
                      std::round(box.y + (box.h - static_cast<float>(text->height)) * down),
                      static_cast<float>(text->width), static_cast<float>(text->height)};
  Copy(text->texture, label.color, SDL_BLENDMODE_BLEND, dst, 0.0, SDL_FPoint{0.0f, 0.0f}, SDL_FLIP_NONE);
}

const SdlRenderer::TextTexture* SdlRenderer::Text(const std::string& font, int pixelSize,
                                                  const std::string& text) {
  const std::string key = font + '\n' + std::to_string(pixelSize) + '\n' + text;
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    textAges_.splice(textAges_.end(), textAges_, it->second.age);
    return &it->second;
  }
  TTF_Font* ttf = fonts_.Get(font, pixelSize);
  if (!ttf) return nullptr;
  // White glyphs, tinted per label when drawn; line breaks in the string start new lines.
  SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(ttf, text.c_str(), {255, 255, 255, 255}, 0);
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  const int width = surface->w;
  const int height = surface->h;
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  ++labelsRendered_;
  if (texts_.size() >= kMaxTextTextures) {
    // A deferred call may still copy the label let go.
    if (deferred_) deferBroken_ = true;
    auto oldest = texts_.find(textAges_.front());
    SDL_DestroyTexture(oldest->second.texture);
    ++textsLetGo_;
    texts_.erase(oldest);
    textAges_.pop_front();
  }
  textAges_.push_back(key);
  return &(texts_[key] = TextTexture{texture, width, height, std::prev(textAges_.end())});
}

}  // namespace lk
