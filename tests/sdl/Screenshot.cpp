/*
 * Runs the game binary through the shell, with its arguments quoted, and decodes the PNG it wrote
 * into a surface of one fixed layout. Failures come back in the result's fields and nothing is
 * thrown for them here, so a caller should check the exit code and Empty() before asking for a
 * size or a pixel.
 */
#include "Screenshot.h"

#include <SDL_image.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace lanekeep::test {

namespace {

// `text` as one word of the shell, whatever it holds.
std::string Quoted(const std::string& text) {
  // Single quotes keep everything literal except a single quote, which has to close the word, add
  // an escaped quote and open it again: a'b becomes 'a'\''b'.
  std::string out = "'";
  for (const char c : text)
    out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

Picture Picture::Read(const std::filesystem::path& png, std::string* error) {
  Picture picture;
  SDL_Surface* loaded = IMG_Load(png.string().c_str());
  if (!loaded) {
    if (error) *error = IMG_GetError();
    return picture;
  }
  // One layout for every picture, whatever the file holds: 32 bits a pixel, 0xAARRGGBB.
  SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!pixels) {
    if (error) *error = SDL_GetError();
    return picture;
  }
  picture.surface_.reset(pixels, SDL_FreeSurface);
  return picture;
}

Uint32 Picture::At(int x, int y) const {
  // Rows are `pitch` bytes apart, which can be more than 4 * width, so the step is made on bytes
  // before the cast. The mask drops the alpha.
  const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
  return reinterpret_cast<const Uint32*>(row)[x] & 0xffffff;
}

Screenshot TakeScreenshot(const std::vector<std::string>& args, const std::filesystem::path& png) {
  const std::filesystem::path errFile = png.string() + ".err";
  std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + Quoted(LANEKEEP_BINARY);
  for (const std::string& arg : args)
    command += " " + Quoted(arg);
  command += " --screenshot " + Quoted(png.string()) + " 2>" + Quoted(errFile.string());
  Screenshot shot;
  const int status = std::system(command.c_str());
  // std::system returns a wait status, from which the exit code must be unpacked.
  shot.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ostringstream err;
  err << std::ifstream(errFile).rdbuf();
  shot.err = err.str();
  shot.picture = Picture::Read(png, &shot.readError);
  return shot;
}

}  // namespace lanekeep::test
