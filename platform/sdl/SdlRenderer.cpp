#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include <glm/geometric.hpp>

#include "platform/Engine.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/camera/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "platform/ui/WorldCanvas.h"

namespace lk {

namespace {

// How many rendered labels are kept; a score that changes every frame must not grow the cache forever.
constexpr std::size_t kMaxTextTextures = 256;
constexpr float kPi = 3.14159265358979f;

Uint8 Channel(float value) {
  return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(const Color& c) {
  return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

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

}  // namespace

glm::vec2 SdlRenderer::UiView::ToScreen(glm::vec2 p) const {
  return camera ? camera->WorldToScreen({p, 0.0f}) : canvas->CanvasToScreen(p);
}

namespace {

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

}  // namespace

SdlRenderer::SdlRenderer(Engine& engine, SDL_Renderer* renderer, FileLayer& files, const Folders& folders)
    : engine_(engine),
      renderer_(renderer),
      manifest_(ArtManifest::Read(
          files, folders.manifest.empty() ? folders.art / "art.json" : folders.manifest, engine.GetLog())),
      textures_(renderer, files, folders.art, engine.GetLog(), folders.fallbackArt),
      fonts_(files, folders.fonts, engine.GetLog()) {}

SdlRenderer::~SdlRenderer() {
  for (auto& [key, text] : texts_)
    SDL_DestroyTexture(text.texture);
}

void SdlRenderer::Draw() {
  PrepareScenes();
  Clip(nullptr);
  Clear({0, 0, 0, 255});
  DrawWorld();
  DrawUi();
  DrawWorldOverlay();
  Clip(nullptr);
}

void SdlRenderer::PrepareScenes() {
  std::vector<std::pair<const void*, std::string>> scenes;
  for (const auto& scene : engine_.Scenes())
    scenes.emplace_back(scene.get(), scene->Name());
  if (scenes == scenes_) return;
  scenes_ = std::move(scenes);
  // Every object of every scene, shown or not: pooled enemies and hidden panels are what appear mid-level.
  std::unordered_set<std::string> names;
  engine_.ForEachObject([&](Object& object) {
    if (object.IsRemoved()) return;
    for (const Sprite* sprite : object.GetComponents<Sprite>()) {
      if (!sprite->image.empty()) names.insert(sprite->image);
    }
    for (const UiImage* image : object.GetComponents<UiImage>()) {
      if (!image->sprite.empty()) names.insert(image->sprite);
    }
    for (const Animator* animator : object.GetComponents<Animator>()) {
      const AnimatorController* controller = animator->Controller();
      if (!controller) continue;
      for (const AnimationClip& clip : controller->Clips()) {
        for (const AnimationClip::Track& track : clip.Tracks()) {
          for (const std::string& name : track.sprites) {
            if (!name.empty()) names.insert(name);
          }
        }
      }
    }
  });
  textures_.Keep(names);
}

void SdlRenderer::Clear(SDL_Color color) {
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (recording_) {
    Call call;
    call.kind = Call::Kind::Clear;
    call.color = color;
    recording_->push_back(std::move(call));
  }
}

void SdlRenderer::Fill(SDL_Color color, const SDL_FRect& rect) {
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderFillRectF(renderer_, &rect);
  if (recording_) {
    Call call;
    call.kind = Call::Kind::Fill;
    call.color = color;
    call.dst = rect;
    recording_->push_back(std::move(call));
  }
}

void SdlRenderer::Clip(const SDL_Rect* rect) {
  SDL_RenderSetClipRect(renderer_, rect);
  if (recording_) {
    Call call;
    call.kind = Call::Kind::Clip;
    call.clipped = rect != nullptr;
    if (rect) call.clip = *rect;
    recording_->push_back(std::move(call));
  }
}

void SdlRenderer::Copy(SDL_Texture* texture, const Color& tint, SDL_BlendMode blend, const SDL_FRect& dst,
                       double angle, const SDL_FPoint& centre, SDL_RendererFlip flip, const SDL_Rect* src) {
  const SDL_Color color = ToSdl(tint);
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
  SDL_SetTextureBlendMode(texture, blend);
  SDL_RenderCopyExF(renderer_, texture, src, &dst, angle, &centre, flip);
  if (recording_) {
    Call call;
    call.kind = Call::Kind::Copy;
    call.part = src != nullptr;
    if (src) call.src = *src;
    call.texture = texture;
    call.color = color;
    call.blend = blend;
    call.dst = dst;
    call.angle = angle;
    call.centre = centre;
    call.flip = flip;
    recording_->push_back(std::move(call));
  }
}

void SdlRenderer::Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                           const int* indices, int indexCount) {
  if (texture) {
    // Vertex colours tint the geometry; the texture's own modulation stays neutral.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  SDL_RenderGeometry(renderer_, texture, vertices, vertexCount, indices, indexCount);
  if (recording_) {
    Call call;
    call.kind = Call::Kind::Geometry;
    call.texture = texture;
    call.vertices.assign(vertices, vertices + vertexCount);
    call.indices.assign(indices, indices + indexCount);
    recording_->push_back(std::move(call));
  }
}

void SdlRenderer::DrawWorld() {
  const Camera* camera = Camera::Main(engine_);
  if (!camera) return;
  const glm::vec4 view = camera->Viewport();
  const SDL_Color bg = ToSdl(camera->backgroundColor);
  Fill({bg.r, bg.g, bg.b, 255}, SDL_FRect{view.x, view.y, view.z, view.w});

  // The controls of each world canvas, drawn together where the canvas falls in the depth order (or, for an
  // overlay canvas, over the screen UI afterwards).
  worldUi_.clear();
  overlay_.clear();
  if (const UiSystem* ui = engine_.GetService<UiSystem>()) {
    for (const UiSystem::DrawItem& item : ui->WorldDrawList())
      worldUi_[item.canvas].push_back(item);
  }
  struct Item {
    const Sprite* sprite = nullptr;
    const std::vector<UiSystem::DrawItem>* ui = nullptr;
    float depth = 0.0f;
    int order = 0;
  };
  std::vector<Item> items;
  const glm::vec3 eye = camera->GetTransform().Position();
  const glm::vec3 forward = camera->GetTransform().Forward();
  engine_.ForEachObject([&](Object& object) {
    if (object.IsRemoved() || !object.ActiveInHierarchy()) return;
    const float depth = glm::dot(object.GetTransform().Position() - eye, forward);
    for (const Sprite* sprite : object.GetComponents<Sprite>()) {
      if (!sprite->IsLive() || sprite->image.empty() || sprite->color.a <= 0.0f) continue;
      items.push_back({sprite, nullptr, depth, sprite->order});
    }
    if (worldUi_.empty()) return;
    for (const WorldCanvas* canvas : object.GetComponents<WorldCanvas>()) {
      auto it = worldUi_.find(canvas);
      if (it == worldUi_.end()) continue;
      if (canvas->overlay)
        overlay_.emplace_back(depth, &it->second);
      else
        items.push_back({nullptr, &it->second, depth, canvas->order});
    }
  });
  // Farther first; the sort is stable, so equal depths and orders keep scene order.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.order < b.order;
  });
  const float pixelsPerUnit = view.w / (2.0f * camera->HalfHeight());
  Clip(nullptr);
  for (const Item& item : items) {
    if (item.sprite) {
      DrawSprite(*camera, *item.sprite, pixelsPerUnit);
      continue;
    }
    DrawWorldUi(*camera, *item.ui, pixelsPerUnit);
  }
  std::stable_sort(overlay_.begin(), overlay_.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
}

void SdlRenderer::DrawWorldOverlay() {
  const Camera* camera = Camera::Main(engine_);
  if (!camera || overlay_.empty()) return;
  const float pixelsPerUnit = camera->Viewport().w / (2.0f * camera->HalfHeight());
  for (const auto& [depth, controls] : overlay_)
    DrawWorldUi(*camera, *controls, pixelsPerUnit);
}

void SdlRenderer::DrawWorldUi(const Camera& camera, const std::vector<UiSystem::DrawItem>& controls,
                              float pixelsPerUnit) {
  for (const UiSystem::DrawItem& control : controls) {
    const UiView world{control.canvas, &camera};
    const float pointPixels = pixelsPerUnit * std::abs(control.scale.y) / WorldCanvas::kPointsPerUnit;
    DrawGraphic(control, world, pointPixels);
  }
  Clip(nullptr);
}

void SdlRenderer::DrawSprite(const Camera& camera, const Sprite& sprite, float pixelsPerUnit) {
  const TextureCache::Image& image = textures_.Get(sprite.image);
  if (!image.texture) return;
  const ArtManifest::Entry* entry = manifest_.Find(sprite.image);
  glm::vec2 pivot = entry ? entry->pivot : glm::vec2(0.5f);
  const Transform& transform = sprite.GetTransform();
  const glm::vec3 scale = transform.LossyScale();
  // The art's own pixels become world units, then screen pixels.
  const glm::vec2 size = image.size / manifest_.PixelsPerUnitOf(entry) * pixelsPerUnit *
                         glm::vec2(std::abs(scale.x), std::abs(scale.y));
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  const bool flipX = sprite.flipX != (scale.x < 0.0f);
  const bool flipY = sprite.flipY != (scale.y < 0.0f);
  // A mirrored image keeps its pivot on the object: the pivot mirrors with it.
  if (flipX) pivot.x = 1.0f - pivot.x;
  if (flipY) pivot.y = 1.0f - pivot.y;
  const glm::vec2 at = camera.WorldToScreen(transform.Position());
  const SDL_FRect dst{at.x - pivot.x * size.x, at.y - pivot.y * size.y, size.x, size.y};
  const SDL_FPoint centre{pivot.x * size.x, pivot.y * size.y};
  const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  // The world turns counter-clockwise with y up; SDL turns clockwise on a screen with y down.
  const double angle = -static_cast<double>(transform.EulerAngles().z);
  // Opaque art shown opaque needs no blending: the same pixels, a plain copy instead of a blend.
  const SDL_BlendMode blend =
      image.opaque && sprite.color.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  Copy(image.texture, sprite.color, blend, dst, angle, centre, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::DrawUi() {
  const UiSystem* ui = engine_.GetService<UiSystem>();
  if (!ui) return;
  for (const UiSystem::DrawItem& item : ui->DrawList()) {
    if (!item.canvas) continue;
    DrawGraphic(item, UiView{item.canvas, nullptr}, item.canvas->Scale());
  }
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
  const std::array<SDL_Vertex, 4> corners = {
      Vertex(view, rect, {shown.min.x, shown.max.y}, color), Vertex(view, rect, shown.max, color),
      Vertex(view, rect, {shown.max.x, shown.min.y}, color), Vertex(view, rect, shown.min, color)};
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
      Fill(box, dst);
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
    Copy(texture, image.color, SDL_BLENDMODE_BLEND, dst, 0.0, SDL_FPoint{0.0f, 0.0f},
         static_cast<SDL_RendererFlip>(flip), whole ? nullptr : &src);
    return;
  }
  const int indices[] = {0, 1, 2, 0, 2, 3};
  Geometry(texture, corners.data(), 4, indices, 6);
}

void SdlRenderer::DrawRadial(const UiImage& image, const UiView& view, const Rect& rect,
                             SDL_Texture* texture) {
  const RadialFill fill = image.Radial();
  if (fill.sweepDegrees == 0.0f) return;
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
  if (texts_.size() >= kMaxTextTextures) {
    auto oldest = texts_.find(textAges_.front());
    SDL_DestroyTexture(oldest->second.texture);
    texts_.erase(oldest);
    textAges_.pop_front();
  }
  textAges_.push_back(key);
  return &(texts_[key] = TextTexture{texture, width, height, std::prev(textAges_.end())});
}

}  // namespace lk
