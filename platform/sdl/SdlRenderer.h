// Draws the scene as it stands into an SDL renderer; it only reads the scene, never changes it. First the
// main camera's background and the world sprites, farthest first (larger depth along the camera's view
// first; equal depths by the sprite's order, then scene order), each placed by its pivot from the art
// manifest, sized by the art's pixels per world unit, tinted, rotated, scaled and flipped. Then the UI:
// every live image and label, canvases by sorting order, images with their fills, labels in the bundled
// font scaled with the canvas. World canvases (health bars) are drawn with the sprites instead: each one
// as a whole at its object's depth, through the camera.
#pragma once

#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/sdl/ArtManifest.h"
#include "platform/sdl/FontCache.h"
#include "platform/sdl/TextureCache.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiSystem.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace lk {

class Canvas;
class Camera;
class Engine;
class FileLayer;
class Sprite;
class UiImage;
class UiText;

class SdlRenderer {
 public:
  struct Folders {
    // The rasterised sprites (NAME.png), and their manifest art.json unless `manifest` names another.
    std::filesystem::path art;
    // The fonts (NAME.ttf).
    std::filesystem::path fonts;
    // The sprite manifest of the assets in use (ASSETS/art/art.json); empty: art/art.json.
    std::filesystem::path manifest;
  };

  SdlRenderer(Engine& engine, SDL_Renderer* renderer, FileLayer& files, const Folders& folders);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Clears the frame and draws the world, then the screen UI, then the world canvases marked `overlay`; the
  // caller shows it.
  void Draw();

  // Where one UI's canvas space shows on screen: through its screen canvas, or for a world canvas (whose
  // canvas space is the world's x, y) through the camera.
  struct UiView {
    const Canvas* canvas = nullptr;
    const Camera* camera = nullptr;
    glm::vec2 ToScreen(glm::vec2 p) const;
  };

 private:
  struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    std::list<std::string>::iterator age;
  };

  void DrawWorld();
  // The world canvases drawn over the screen UI, farther first.
  void DrawWorldOverlay();
  // One world canvas's controls through the camera.
  void DrawWorldUi(const Camera& camera, const std::vector<UiSystem::DrawItem>& controls,
                   float pixelsPerUnit);
  void DrawSprite(const Camera& camera, const Sprite& sprite, float pixelsPerUnit);
  void DrawUi();
  // One image or label; `pointPixels` is the size of one point of a label's font in screen pixels.
  void DrawGraphic(const UiSystem::DrawItem& item, const UiView& view, float pointPixels);
  void DrawImage(const UiImage& image, const UiView& view, const Rect& rect);
  void DrawRadial(const UiImage& image, const UiView& view, const Rect& rect, SDL_Texture* texture);
  void DrawText(const UiText& text, const UiView& view, const Rect& rect, float pointPixels);
  const TextTexture* Text(const std::string& font, int pixelSize, const std::string& text);

  Engine& engine_;
  SDL_Renderer* renderer_;
  ArtManifest manifest_;
  TextureCache textures_;
  FontCache fonts_;
  // Rendered labels by font, size and string, the least recently used dropped past a limit.
  std::unordered_map<std::string, TextTexture> texts_;
  std::list<std::string> textAges_;
  // This frame's controls of each world canvas, and the overlay canvases with their depths, farther first.
  std::unordered_map<const Canvas*, std::vector<UiSystem::DrawItem>> worldUi_;
  std::vector<std::pair<float, const std::vector<UiSystem::DrawItem>*>> overlay_;
};

}  // namespace lk
