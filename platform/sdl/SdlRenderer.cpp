#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/Engine.h"
#include "platform/camera/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/sdl/SceneImages.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLayout.h"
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

// A control's picture turns with its object's z angle (counter-clockwise on screen, as sprites do) about the
// centre of its whole rectangle (a partly filled image turns with it); the layout itself never turns. An
// unturned control keeps its exact corners.
void TurnAboutCentre(std::array<SDL_Vertex, 4>& corners, glm::vec2 centre, float degrees) {
  const float turns = degrees / 360.0f;
  if (std::abs(turns - std::round(turns)) < 1e-6f) return;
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

SdlRenderer::SdlRenderer(Engine& engine, SDL_Renderer* renderer, FileLayer& files, const Folders& folders)
    : engine_(engine),
      renderer_(renderer),
      manifest_(ArtManifest::Read(
          files, folders.manifest.empty() ? folders.art / "art.json" : folders.manifest, engine.GetLog())),
      textures_(renderer, files, folders.art, engine.GetLog(), folders.fallbackArt),
      fonts_(files, folders.fonts, engine.GetLog()) {}

SdlRenderer::~SdlRenderer() {
  for (Wash& wash : washes_) {
    if (wash.texture) SDL_DestroyTexture(wash.texture);
  }
  for (auto& [key, text] : texts_)
    SDL_DestroyTexture(text.texture);
}

void SdlRenderer::Draw() {
  PrepareScenes();
  if (!scenesReady_) {
    // A scene that arrived without a loading step (loaded at once, or the first frame of a screenshot):
    // its images are decoded now, before anything of it is drawn.
    for (const std::string& name : sceneImages_)
      textures_.Decode(name);
    scenesReady_ = true;
  }
  Clip(nullptr);
  Clear({0, 0, 0, 255});
  DrawWorld();
  DrawUi();
  DrawWorldOverlay();
  Clip(nullptr);
}

bool SdlRenderer::PrepareScenes() {
  std::vector<std::pair<const void*, std::string>> scenes;
  for (const auto& scene : engine_.Scenes())
    scenes.emplace_back(scene.get(), scene->Name());
  if (scenes == scenes_) return false;
  scenes_ = std::move(scenes);
  sceneImages_ = ImagesOfScenes(engine_);
  std::unordered_set<std::string> keep(sceneImages_.begin(), sceneImages_.end());
  // A scene being readied keeps what was decoded for it; once it is in play it needs no keeping apart.
  const bool arrived = std::all_of(incoming_.begin(), incoming_.end(),
                                   [&](const std::string& name) { return keep.count(name) != 0; });
  if (arrived) {
    incoming_.clear();
    incomingRoots_.clear();
  }
  keep.insert(incoming_.begin(), incoming_.end());
  textures_.KeepOnly(keep);
  textures_.Queue(sceneImages_);
  // The dimmer's texture and the labels of the hidden panels are ready before any panel opens.
  EnsureWash();
  ReadyTexts();
  scenesReady_ = std::all_of(sceneImages_.begin(), sceneImages_.end(),
                             [&](const std::string& name) { return textures_.Holds(name); });
  return true;
}

void SdlRenderer::DecodeSome() {
  const Uint64 start = SDL_GetPerformanceCounter();
  const double ticksPerMicro = static_cast<double>(SDL_GetPerformanceFrequency()) / 1e6;
  while (textures_.DecodeNext()) {
    if (static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerMicro >= decodeBudget_) break;
  }
}

float SdlRenderer::ReadyIncoming(const std::vector<std::shared_ptr<Object>>& roots) {
  std::vector<const void*> build;
  for (const auto& root : roots)
    build.push_back(root.get());
  if (build != incomingRoots_) {
    incoming_ = ImagesNamedBy(roots);
    incomingRoots_ = std::move(build);
  }
  // Queued every time: a scene change meanwhile may have let some of them go again.
  textures_.Queue(incoming_);
  const auto waiting = [&] {
    return std::count_if(incoming_.begin(), incoming_.end(),
                         [&](const std::string& name) { return !textures_.Holds(name); });
  };
  if (waiting() > 0) DecodeSome();
  const auto left = waiting();
  if (left == 0 || incoming_.empty()) return 1.0f;
  return 1.0f - static_cast<float>(left) / static_cast<float>(incoming_.size());
}

bool SdlRenderer::ReadyScenes() {
  // The step that takes the scenes in renders their labels; the decoding starts with the next one.
  if (PrepareScenes()) return !scenesReady_;
  if (scenesReady_) return false;
  DecodeSome();
  scenesReady_ = std::all_of(sceneImages_.begin(), sceneImages_.end(),
                             [&](const std::string& name) { return textures_.Holds(name); });
  return !scenesReady_;
}

float SdlRenderer::ScenesReadyFraction() const {
  if (sceneImages_.empty()) return 1.0f;
  const auto held = std::count_if(sceneImages_.begin(), sceneImages_.end(),
                                  [&](const std::string& name) { return textures_.Holds(name); });
  return static_cast<float>(held) / static_cast<float>(sceneImages_.size());
}

void SdlRenderer::DrawLoading(float fraction) {
  int w = 0;
  int h = 0;
  SDL_RenderGetLogicalSize(renderer_, &w, &h);
  if (w <= 0 || h <= 0) SDL_GetRendererOutputSize(renderer_, &w, &h);
  const float fw = static_cast<float>(w);
  const float fh = static_cast<float>(h);
  Clip(nullptr);
  Clear({0, 0, 0, 255});
  // The loading colours of the game's art: the dark outline brown, a bar trough and a gold fill.
  Fill({43, 29, 20, 255}, SDL_FRect{0.0f, 0.0f, fw, fh});
  const SDL_FRect trough{fw * 0.3f, fh * 0.8f, fw * 0.4f, std::max(4.0f, fh * 0.03f)};
  Fill({90, 61, 38, 255}, trough);
  const float inset = std::max(1.0f, trough.h * 0.2f);
  const float filled = std::clamp(fraction, 0.0f, 1.0f) * (trough.w - 2.0f * inset);
  if (filled > 0.0f)
    Fill({245, 200, 66, 255}, SDL_FRect{trough.x + inset, trough.y + inset, filled, trough.h - 2.0f * inset});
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
    Copy(texture, image.color, SDL_BLENDMODE_BLEND, dst, 0.0, SDL_FPoint{0.0f, 0.0f},
         static_cast<SDL_RendererFlip>(flip), whole ? nullptr : &src);
    return;
  }
  const int indices[] = {0, 1, 2, 0, 2, 3};
  Geometry(texture, corners.data(), 4, indices, 6);
}

void SdlRenderer::FillBox(SDL_Color color, const SDL_FRect& rect) {
  int screenW = 0;
  int screenH = 0;
  SDL_RenderGetLogicalSize(renderer_, &screenW, &screenH);
  // The pixels a fill covers: SDL cuts a rectangle's corner and size to whole pixels, toward zero.
  const int x0 = std::max(static_cast<int>(rect.x), 0);
  const int y0 = std::max(static_cast<int>(rect.y), 0);
  const int x1 = std::min(static_cast<int>(rect.x) + static_cast<int>(rect.w), screenW);
  const int y1 = std::min(static_cast<int>(rect.y) + static_cast<int>(rect.h), screenH);
  const int w = x1 - x0;
  const int h = y1 - y0;
  // Opaque and small boxes are filled: a plain fill is as fast as it gets there.
  if (color.a == 255 || w <= 0 || h <= 0 || w * h * 8 < screenW * screenH) {
    Fill(color, rect);
    return;
  }
  // A copy of opaque pixels at a texture alpha takes SDL's fast blend of whole pixels; a blended fill goes
  // pixel by pixel through the general formula. The two round differently by at most two levels.
  EnsureWash();
  if (!washes_[0].texture || w > washW_ || h > washH_) {
    Fill(color, rect);
    return;
  }
  const auto sameColour = [&](const Wash& wash) {
    return wash.colour.a != 0 && wash.colour.r == color.r && wash.colour.g == color.g &&
           wash.colour.b == color.b;
  };
  Wash* wash = std::find_if(washes_.begin(), washes_.end(), sameColour);
  if (wash == washes_.end()) {
    // The one used longest ago takes the new colour.
    wash = std::min_element(washes_.begin(), washes_.end(),
                            [](const Wash& a, const Wash& b) { return a.used < b.used; });
    void* pixels = nullptr;
    int pitch = 0;
    if (!wash->texture || SDL_LockTexture(wash->texture, nullptr, &pixels, &pitch) != 0) {
      Fill(color, rect);
      return;
    }
    const Uint32 pixel = 0xFF000000u | (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | Uint32{color.b};
    for (int y = 0; y < washH_; ++y) {
      auto* row =
          reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch);
      std::fill(row, row + washW_, pixel);
    }
    SDL_UnlockTexture(wash->texture);
    wash->colour = {color.r, color.g, color.b, 255};
  }
  wash->used = ++washUses_;
  const SDL_Rect src{0, 0, w, h};
  const SDL_FRect dst{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(w),
                      static_cast<float>(h)};
  Copy(wash->texture, Color{1.0f, 1.0f, 1.0f, static_cast<float>(color.a) / 255.0f}, SDL_BLENDMODE_BLEND, dst,
       0.0, SDL_FPoint{0.0f, 0.0f}, SDL_FLIP_NONE, &src);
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

void SdlRenderer::EnsureWash() {
  int w = 0;
  int h = 0;
  SDL_RenderGetLogicalSize(renderer_, &w, &h);
  if (w <= 0 || h <= 0 || (washes_[0].texture && w == washW_ && h == washH_)) return;
  washW_ = w;
  washH_ = h;
  for (Wash& wash : washes_) {
    if (wash.texture) SDL_DestroyTexture(wash.texture);
    wash = Wash{};
    wash.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
    // Touched once now, so that the panel that first needs it does not pay for fresh memory.
    void* pixels = nullptr;
    int pitch = 0;
    if (wash.texture && SDL_LockTexture(wash.texture, nullptr, &pixels, &pitch) == 0) {
      std::memset(pixels, 0, static_cast<std::size_t>(pitch) * static_cast<std::size_t>(h));
      SDL_UnlockTexture(wash.texture);
    }
  }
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
