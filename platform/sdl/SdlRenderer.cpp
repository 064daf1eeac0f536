#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include <glm/geometric.hpp>

#include "platform/Engine.h"
#include "platform/camera/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/sdl/SdlColour.h"
#include "platform/sdl/SdlRects.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "platform/ui/WorldCanvas.h"

namespace lk {

glm::vec2 SdlRenderer::UiView::ToScreen(glm::vec2 p) const {
  return camera ? camera->WorldToScreen({p, 0.0f}) : canvas->CanvasToScreen(p);
}

SdlRenderer::SdlRenderer(Engine& engine, SDL_Renderer* renderer, FileLayer& files, const Folders& folders)
    : engine_(engine),
      renderer_(renderer),
      manifest_(ArtManifest::Read(
          files, folders.manifest.empty() ? folders.art / "art.json" : folders.manifest, engine.GetLog())),
      textures_(renderer, files, folders.art, engine.GetLog(), folders.fallbackArt),
      fonts_(files, folders.fonts, engine.GetLog()),
      stretched_(renderer) {
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() {
  if (snapshot_) SDL_DestroyTexture(snapshot_);
  for (DimmedBackdrop& dimmed : dimmed_) {
    if (dimmed.texture) SDL_DestroyTexture(dimmed.texture);
  }
  for (Wash& wash : washes_) {
    if (wash.texture) SDL_DestroyTexture(wash.texture);
  }
  for (auto& [key, text] : texts_)
    SDL_DestroyTexture(text.texture);
}

void SdlRenderer::Draw() {
  ++frames_;
  const bool arrived = PrepareScenes();
  ReadyStretched();
  if (!scenesReady_) {
    // A scene that arrived without a loading step (loaded at once, or the first frame of a screenshot):
    // its images are decoded now, before anything of it is drawn, and its labels and dimmers readied.
    for (const std::string& name : sceneImages_)
      textures_.Decode(name);
    scenesReady_ = true;
    Settle(true);
  }
  const UiSystem* ui = engine_.GetService<UiSystem>();
  const std::vector<UiSystem::DrawItem> screenUi = ui ? ui->DrawList() : std::vector<UiSystem::DrawItem>{};
  const Cover cover = CoverOf(screenUi);
  screenControls_ = 0;
  frameBackdrop_ = Call{};
  if (!cover.found || !cover.reuse) snapshotOf_ = Cover{};
  // The screen still shows the frame drawn last only if that was the frame before, drawn here, into the
  // same pixels.
  const void* surface = nullptr;
  const void* pixels = nullptr;
  trackable_ = Trackable(surface, pixels);
  if (!trackable_ || surface != screen_.surface || pixels != screen_.pixels || screen_.frame + 1 != frames_)
    screen_.valid = false;
  tracking_ = false;
  trackingDimmed_ = false;
  bool drawn = false;
  if (cover.found && cover.opaque) {
    // Nothing beneath an opaque box shows: the frame starts with it.
    Clip(nullptr);
    Clear({0, 0, 0, 255});
    DrawWorld(false);
    DrawUi(screenUi, cover.index, screenUi.size());
    screenControls_ += cover.index;
    drawn = true;
  } else if (cover.found) {
    drawn = cover.reuse ? DrawCovered(screenUi, cover) : DrawDimmed(screenUi, cover);
  }
  if (!drawn) {
    screenControls_ = 0;
    if (trackable_) {
      tracking_ = true;
      trackLimit_ = SDL_Rect{0, 0, washW_, washH_};
      const int columns = (washW_ + kCoverTile - 1) / kCoverTile;
      const int rows = (washH_ + kCoverTile - 1) / kCoverTile;
      tracked_.assign(static_cast<std::size_t>(columns * rows), kTileSeed);
    }
    Clip(nullptr);
    Clear({0, 0, 0, 255});
    DrawWorld(true);
    DrawUi(screenUi, 0, screenUi.size());
  }
  DrawWorldOverlay();
  Clip(nullptr);
  if (tracking_) {
    screen_.valid = true;
    screen_.dimmed = trackingDimmed_;
    screen_.epoch = TextureEpoch();
    screen_.frame = frames_;
    screen_.surface = surface;
    screen_.pixels = pixels;
    screen_.tiles.swap(tracked_);
  } else {
    screen_.valid = false;
  }
  tracking_ = false;
  // What a scene's arrival leaves to the frames after it, one piece a frame and none in the arrival frame:
  // its labels, its dimmers' colours, then a band of each dimmed backdrop.
  if (!arrived) {
    if (settle_ != 0) {
      Settle(false);
    } else {
      ReadyDimmedBackdrops();
    }
  }
  MakeStretched(!drawn);
}

void SdlRenderer::Clear(SDL_Color color) {
  Call call;
  call.kind = Call::Kind::Clear;
  call.color = color;
  Submit(std::move(call));
}

void SdlRenderer::Fill(SDL_Color color, const SDL_FRect& rect) {
  Call call;
  call.kind = Call::Kind::Fill;
  call.color = color;
  // An opaque fill gives the same pixels blended or not, but SDL's software renderer blends a fill pixel by
  // pixel even at full alpha: the play field's background colour took 1.4 ms of every 1280x720 frame that
  // way, and 0.1 ms written straight.
  call.blend = color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  call.dst = rect;
  Submit(std::move(call));
}

void SdlRenderer::Clip(const SDL_Rect* rect) {
  Call call;
  call.kind = Call::Kind::Clip;
  call.clipped = rect != nullptr;
  if (rect) call.clip = *rect;
  Submit(std::move(call));
}

void SdlRenderer::Copy(SDL_Texture* texture, const Color& tint, SDL_BlendMode blend, const SDL_FRect& dst,
                       double angle, const SDL_FPoint& centre, SDL_RendererFlip flip, const SDL_Rect* src) {
  Call call;
  call.kind = Call::Kind::Copy;
  call.part = src != nullptr;
  if (src) call.src = *src;
  call.texture = texture;
  call.color = ToSdl(tint);
  call.blend = blend;
  call.dst = dst;
  call.angle = angle;
  call.centre = centre;
  call.flip = flip;
  Submit(std::move(call));
}

void SdlRenderer::Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                           const int* indices, int indexCount) {
  Call call;
  call.kind = Call::Kind::Geometry;
  call.texture = texture;
  call.vertices.assign(vertices, vertices + vertexCount);
  call.indices.assign(indices, indices + indexCount);
  Submit(std::move(call));
}

void SdlRenderer::Submit(Call&& call) {
  if (deferred_) {
    deferred_->push_back(std::move(call));
    return;
  }
  Issue(call);
}

void SdlRenderer::Issue(const Call& call) {
  IssueToSdl(call);
  if (tracking_) Track(call);
  if (call.kind == Call::Kind::Clip) clipped_ = call.clipped;
  if (call.kind == Call::Kind::Copy && !clipped_ && IsBackdrop(call)) frameBackdrop_ = call;
  if (recording_) recording_->push_back(call);
}

void SdlRenderer::IssueToSdl(const Call& call) {
  switch (call.kind) {
    case Call::Kind::Clear:
      SDL_SetRenderDrawColor(renderer_, call.color.r, call.color.g, call.color.b, call.color.a);
      SDL_RenderClear(renderer_);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      break;
    case Call::Kind::Fill:
      SDL_SetRenderDrawColor(renderer_, call.color.r, call.color.g, call.color.b, call.color.a);
      if (call.blend != SDL_BLENDMODE_BLEND) SDL_SetRenderDrawBlendMode(renderer_, call.blend);
      SDL_RenderFillRectF(renderer_, &call.dst);
      if (call.blend != SDL_BLENDMODE_BLEND) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      break;
    case Call::Kind::Clip:
      SDL_RenderSetClipRect(renderer_, call.clipped ? &call.clip : nullptr);
      break;
    case Call::Kind::Copy: {
      SDL_Texture* texture = call.texture;
      const SDL_Rect* part = call.part ? &call.src : nullptr;
      if (SDL_Texture* stretched = StretchedFor(call)) {
        texture = stretched;
        part = nullptr;
      }
      SDL_SetTextureColorMod(texture, call.color.r, call.color.g, call.color.b);
      SDL_SetTextureAlphaMod(texture, call.color.a);
      SDL_SetTextureBlendMode(texture, call.blend);
      SDL_RenderCopyExF(renderer_, texture, part, &call.dst, call.angle, &call.centre, call.flip);
      break;
    }
    case Call::Kind::Geometry:
      if (call.texture) {
        // Vertex colours tint the geometry; the texture's own modulation stays neutral.
        SDL_SetTextureColorMod(call.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(call.texture, 255);
        SDL_SetTextureBlendMode(call.texture, SDL_BLENDMODE_BLEND);
      }
      SDL_RenderGeometry(renderer_, call.texture, call.vertices.data(),
                         static_cast<int>(call.vertices.size()), call.indices.data(),
                         static_cast<int>(call.indices.size()));
      break;
  }
}

void SdlRenderer::DrawWorld(bool shown) {
  const Camera* camera = Camera::Main(engine_);
  if (!camera) return;
  const glm::vec4 view = camera->Viewport();
  const SDL_Color bg = ToSdl(camera->backgroundColor);
  if (shown) Fill({bg.r, bg.g, bg.b, 255}, SDL_FRect{view.x, view.y, view.z, view.w});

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
      if (!shown) break;
      if (!sprite->IsLive() || sprite->image.empty() || sprite->color.a <= 0.0f) continue;
      items.push_back({sprite, nullptr, depth, sprite->order});
    }
    if (worldUi_.empty()) return;
    for (const WorldCanvas* canvas : object.GetComponents<WorldCanvas>()) {
      auto it = worldUi_.find(canvas);
      if (it == worldUi_.end()) continue;
      if (canvas->overlay)
        overlay_.emplace_back(depth, &it->second);
      else if (shown)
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
  CopyArt(image, sprite.color, blend, dst, angle, centre, static_cast<SDL_RendererFlip>(flip));
}

}  // namespace lk
