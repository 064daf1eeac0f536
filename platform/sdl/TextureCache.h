// The textures of the sprites, loaded once per image name from NAME.png in the art folder (through the
// file layer) and kept for the renderer's lifetime. A missing or bad image is reported once and draws
// nothing.
#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

#include <glm/vec2.hpp>

struct SDL_Renderer;
struct SDL_Texture;

namespace lk {

class FileLayer;
class Log;

class TextureCache {
 public:
  struct Image {
    SDL_Texture* texture = nullptr;
    // Pixels.
    glm::vec2 size{0.0f};
  };

  TextureCache(SDL_Renderer* renderer, FileLayer& files, std::filesystem::path artDir, Log& log);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The image's texture; null texture when it cannot be had.
  const Image& Get(const std::string& name);

 private:
  Image Load(const std::string& name);

  SDL_Renderer* renderer_;
  FileLayer& files_;
  std::filesystem::path artDir_;
  Log& log_;
  std::unordered_map<std::string, Image> images_;
};

}  // namespace lk
