// The renderer's cost on a real level frame: level 4 is played headless from the recorded game of the
// built-in player up to a frame in the middle of a wave (50 s in: the boss and a wave walking in), then that
// frame is drawn over and over at 1280x720 in SDL's offscreen video driver with its software renderer, the
// slowest target the game has. First through the engine's renderer (`SdlRenderer::Draw`, which walks the
// scene, sorts the sprites and lays out the UI every time), then as the same SDL calls recorded from one of
// those draws and issued by a bare loop. Before the draws it runs the loading step a played window runs: a
// loading frame, the frames that decode the level's images under the loading bar, then the level's first
// draw. Prints the frame time of both (mean, p50, p99, max) and their ratio, the loading step's times and
// the decoded bytes held.
//
// With --play FROM it plays the level headless to FROM instead, then plays and draws every frame up to
// FRAME once, as a window run does, and prints the draws' times: the first frame of a panel against the
// ones after it.
//
//   render_bench [--at FRAME] [--draws N] [--play FROM] [--list] [--each]   (--list prints every recorded
//   call, --each every played frame's draw time)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "app/FrameStats.h"
#include "app/GameSession.h"
#include "app/Options.h"
#include "bench/Level4Replay.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

namespace {

namespace fs = std::filesystem;
using lanekeep::FrameStats;

constexpr double kFrameTime = 0.016667;

struct Settings {
  std::int64_t at = 3000;
  int draws = 600;
  // Print every recorded call with its size on screen.
  bool list = false;
  // With --play: every frame's draw time too ("each FRAME MICROS CONTROLS").
  bool each = false;
  // With --play FROM: the level is played headless to FROM, then every frame from FROM to `at` is played
  // and drawn once, as a window run does, and the frames whose draw took longest are printed.
  std::int64_t from = 0;
};

void Print(const char* what, const FrameStats::Summary& s) {
  std::printf("%-34s %5zu draws  mean %6.2f ms  p50 %6.2f ms  p99 %6.2f ms  max %6.2f ms\n", what, s.frames,
              s.mean / 1000.0, s.p50 / 1000.0, s.p99 / 1000.0, s.max / 1000.0);
}

// Issues one recorded frame through bare SDL.
// Issues one recorded frame through bare SDL; with `costs`, adds each call's time to it (µs, by index).
void Issue(SDL_Renderer* renderer, const std::vector<lk::SdlRenderer::Call>& calls,
           std::vector<double>* costs = nullptr) {
  using Kind = lk::SdlRenderer::Call::Kind;
  if (costs) costs->resize(calls.size());
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const lk::SdlRenderer::Call& call = calls[i];
    const double start = costs ? lanekeep::NowMicroseconds() : 0.0;
    switch (call.kind) {
      case Kind::Clear:
        SDL_SetRenderDrawColor(renderer, call.color.r, call.color.g, call.color.b, call.color.a);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        break;
      case Kind::Fill:
        SDL_SetRenderDrawColor(renderer, call.color.r, call.color.g, call.color.b, call.color.a);
        SDL_SetRenderDrawBlendMode(renderer, call.blend);
        SDL_RenderFillRectF(renderer, &call.dst);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        break;
      case Kind::Clip:
        SDL_RenderSetClipRect(renderer, call.clipped ? &call.clip : nullptr);
        break;
      case Kind::Copy:
        SDL_SetTextureColorMod(call.texture, call.color.r, call.color.g, call.color.b);
        SDL_SetTextureAlphaMod(call.texture, call.color.a);
        SDL_SetTextureBlendMode(call.texture, call.blend);
        SDL_RenderCopyExF(renderer, call.texture, call.part ? &call.src : nullptr, &call.dst, call.angle,
                          &call.centre, call.flip);
        break;
      case Kind::Geometry:
        if (call.texture) {
          SDL_SetTextureColorMod(call.texture, 255, 255, 255);
          SDL_SetTextureAlphaMod(call.texture, 255);
          SDL_SetTextureBlendMode(call.texture, SDL_BLENDMODE_BLEND);
        }
        SDL_RenderGeometry(renderer, call.texture, call.vertices.data(),
                           static_cast<int>(call.vertices.size()), call.indices.data(),
                           static_cast<int>(call.indices.size()));
        break;
    }
    if (costs) (*costs)[i] += lanekeep::NowMicroseconds() - start;
  }
}

// Prints every call with its size on screen and its mean time in bare SDL over `draws` issues.
void List(const std::vector<lk::SdlRenderer::Call>& calls, const std::vector<double>& costs, int draws) {
  const char* kinds[] = {"clear", "fill", "clip", "copy", "shape"};
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const lk::SdlRenderer::Call& call = calls[i];
    float w = call.dst.w;
    float h = call.dst.h;
    if (!call.vertices.empty()) {
      float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
      for (const SDL_Vertex& v : call.vertices) {
        x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
      }
      w = x1 - x0;
      h = y1 - y0;
    }
    int tw = 0;
    int th = 0;
    if (call.texture) SDL_QueryTexture(call.texture, nullptr, nullptr, &tw, &th);
    std::printf(
        "%3zu %-5s %7.0f x %-5.0f at %6.0f, %-6.0f texture %4d x %-4d blend %d alpha %3d%s%s  %7.1f us\n", i,
        kinds[static_cast<int>(call.kind)], w, h, call.dst.x, call.dst.y, tw, th,
        static_cast<int>(call.blend), call.color.a, call.angle != 0.0 ? " turned" : "",
        call.flip != SDL_FLIP_NONE ? " mirrored" : "", i < costs.size() ? costs[i] / draws : 0.0);
  }
}

class DrawFrame : public lanekeep::SessionDriver {
 public:
  explicit DrawFrame(const Settings& settings) : settings_(settings) {}

  void RunFrames(lanekeep::GameSession& session) override {
    const std::int64_t headless = settings_.from > 0 ? settings_.from : settings_.at;
    for (std::int64_t frame = 0; frame < headless; ++frame)
      session.GetEngine().Frame(session.FrameTime(frame + 1, static_cast<float>(kFrameTime)));

    std::unique_ptr<lk::SdlWindow> window = lanekeep::bench::OpenOffscreenWindow("render_bench");
    if (!window) {
      failed_ = true;
      return;
    }
    SDL_Renderer* sdl = window->Renderer();
    lk::SdlRenderer renderer(session.GetEngine(), sdl, session.Files(),
                             lk::SdlRenderer::Folders{LANEKEEP_SDL_ART_DIR, LANEKEEP_SDL_FONTS_DIR, {}, {}});
    // The loading step a played window runs before the scene's first frame: a loading frame at once, then
    // frames that decode the level's images a budget at a time under the bar, then the level's first draw.
    double start = lanekeep::NowMicroseconds();
    renderer.DrawLoading(0.0f);
    SDL_RenderPresent(sdl);
    const double loadingFrame = lanekeep::NowMicroseconds() - start;
    FrameStats loading;
    double decodeStart = lanekeep::NowMicroseconds();
    for (bool more = true; more;) {
      start = lanekeep::NowMicroseconds();
      more = renderer.ReadyScenes();
      renderer.DrawLoading(renderer.ScenesReadyFraction());
      SDL_RenderPresent(sdl);
      loading.Add(lanekeep::NowMicroseconds() - start);
    }
    const double decodeAll = lanekeep::NowMicroseconds() - decodeStart;
    start = lanekeep::NowMicroseconds();
    renderer.Draw();
    SDL_RenderPresent(sdl);
    const double first = lanekeep::NowMicroseconds() - start;
    if (settings_.from > 0) {
      PlayAndDraw(session, renderer, sdl);
      return;
    }

    FrameStats engine;
    for (int i = 0; i < settings_.draws; ++i) {
      const double start = lanekeep::NowMicroseconds();
      renderer.Draw();
      SDL_RenderPresent(sdl);
      engine.Add(lanekeep::NowMicroseconds() - start);
    }

    std::vector<lk::SdlRenderer::Call> calls;
    renderer.Record(&calls);
    renderer.Draw();
    renderer.Record(nullptr);
    SDL_RenderPresent(sdl);
    std::size_t copies = 0;
    std::size_t shapes = 0;
    for (const auto& call : calls) {
      copies += call.kind == lk::SdlRenderer::Call::Kind::Copy;
      shapes += call.kind == lk::SdlRenderer::Call::Kind::Geometry;
    }

    if (settings_.list) {
      std::vector<double> costs;
      for (int i = 0; i < settings_.draws; ++i) {
        Issue(sdl, calls, &costs);
        SDL_RenderPresent(sdl);
      }
      List(calls, costs, settings_.draws);
    }

    FrameStats raw;
    for (int i = 0; i < settings_.draws; ++i) {
      const double start = lanekeep::NowMicroseconds();
      Issue(sdl, calls);
      SDL_RenderPresent(sdl);
      raw.Add(lanekeep::NowMicroseconds() - start);
    }

    const FrameStats::Summary e = engine.Summarise(kFrameTime);
    const FrameStats::Summary r = raw.Summarise(kFrameTime);
    std::printf(
        "level 4 at frame %lld, 1280x720, software renderer: %zu SDL calls (%zu copies, %zu shapes)\n",
        static_cast<long long>(settings_.at), calls.size(), copies, shapes);
    const FrameStats::Summary l = loading.Summarise(kFrameTime);
    std::printf(
        "loading frame %.2f ms; then %zu loading frames decode the level's images in %.1f ms (the longest "
        "%.2f ms); %zu images held, %.1f MiB decoded\n",
        loadingFrame / 1000.0, l.frames, decodeAll / 1000.0, l.max / 1000.0, renderer.TextureCount(),
        static_cast<double>(renderer.TextureBytes()) / (1024.0 * 1024.0));
    std::printf("the level's first draw after them %.2f ms; images decoded while drawing: %zu\n",
                first / 1000.0, renderer.DecodedOnDemand());
    std::printf("stretched copies of art drawn at another size: %zu held, %.1f KiB\n",
                renderer.StretchedCount(), static_cast<double>(renderer.StretchedBytes()) / 1024.0);
    Print("engine renderer", e);
    Print("bare SDL, the same calls", r);
    std::printf("engine / bare SDL: mean %.3fx  p50 %.3fx\n", e.mean / r.mean, e.p50 / r.p50);
  }

  bool Failed() const { return failed_; }

 private:
  // Plays and draws every frame after `from` up to `at`; prints the draws' distribution, the longest ones and
  // the draws of the frames where the screen's controls changed in number.
  void PlayAndDraw(lanekeep::GameSession& session, lk::SdlRenderer& renderer, SDL_Renderer* sdl) const {
    struct Drawn {
      std::int64_t frame;
      double micros;
      std::size_t controls;
    };
    std::vector<Drawn> drawn;
    FrameStats stats;
    std::size_t controls = renderer.ScreenControls();
    const std::size_t fills = renderer.WashFills();
    for (std::int64_t frame = settings_.from; frame < settings_.at; ++frame) {
      session.GetEngine().Frame(session.FrameTime(frame + 1, static_cast<float>(kFrameTime)));
      const double start = lanekeep::NowMicroseconds();
      renderer.Draw();
      SDL_RenderPresent(sdl);
      const double took = lanekeep::NowMicroseconds() - start;
      stats.Add(took);
      drawn.push_back({frame + 1, took, renderer.ScreenControls()});
      if (renderer.ScreenControls() != controls) {
        std::printf("frame %lld: draw %.2f ms, screen controls %zu -> %zu\n",
                    static_cast<long long>(frame + 1), took / 1000.0, controls, renderer.ScreenControls());
        controls = renderer.ScreenControls();
      }
    }
    Print("played and drawn", stats.Summarise(kFrameTime));
    if (settings_.each) {
      for (const Drawn& d : drawn)
        std::printf("each %lld %.1f %zu\n", static_cast<long long>(d.frame), d.micros, d.controls);
    }
    std::vector<Drawn> slowest = drawn;
    std::sort(slowest.begin(), slowest.end(),
              [](const Drawn& a, const Drawn& b) { return a.micros > b.micros; });
    for (std::size_t i = 0; i < slowest.size() && i < 12; ++i)
      std::printf("slowest %zu: frame %lld, draw %.2f ms, %zu screen controls\n", i + 1,
                  static_cast<long long>(slowest[i].frame), slowest[i].micros / 1000.0, slowest[i].controls);
    std::printf("images decoded while drawing: %zu; dimmer textures filled while drawing: %zu\n",
                renderer.DecodedOnDemand(), renderer.WashFills() - fills);
    std::printf("stretched copies of art drawn at another size: %zu held, %.1f KiB, %zu made\n",
                renderer.StretchedCount(), static_cast<double>(renderer.StretchedBytes()) / 1024.0,
                renderer.StretchedMade());
  }

  Settings settings_;
  bool failed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--list") settings.list = true;
    if (std::string(argv[i]) == "--each") settings.each = true;
  }
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--at") settings.at = std::atoll(argv[i + 1]);
    if (arg == "--draws") settings.draws = std::atoi(argv[i + 1]);
    if (arg == "--play") settings.from = std::atoll(argv[i + 1]);
  }
  if (settings.at < 1 || settings.draws < 1 || settings.from < 0 || settings.from >= settings.at) {
    std::fprintf(stderr, "usage: render_bench [--at FRAME] [--draws N] [--play FROM] [--list] [--each]\n");
    return 2;
  }
  lanekeep::Options options = lanekeep::bench::Level4Replay(settings.at, "render_bench");
  DrawFrame driver(settings);
  lanekeep::GameSession session(options);
  const int code = session.Run(driver);
  fs::remove_all(options.dataDir);
  if (code != 0 || driver.Failed()) {
    std::fprintf(stderr, "render_bench: the level-4 session failed\n");
    return 1;
  }
  return 0;
}
