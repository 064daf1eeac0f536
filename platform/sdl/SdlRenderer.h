// Draws the scene as it stands into an SDL renderer; it only reads the scene, never changes it. First the
// main camera's background and the world sprites, farthest first (larger depth along the camera's view
// first; equal depths by the sprite's order, then scene order), each placed by its pivot from the art
// manifest, sized by the art's pixels per world unit, tinted, rotated, scaled and flipped. Then the UI:
// every live image and label, canvases by sorting order, images with their fills, labels in the bundled
// font scaled with the canvas. World canvases (health bars) are drawn with the sprites instead: each one
// as a whole at its object's depth, through the camera.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <SDL.h>
#include <glm/vec2.hpp>

#include "platform/Color.h"
#include "platform/sdl/ArtManifest.h"
#include "platform/sdl/FontCache.h"
#include "platform/sdl/SceneImages.h"
#include "platform/sdl/SdlCover.h"
#include "platform/sdl/SdlScaledCopies.h"
#include "platform/sdl/TextureCache.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiSystem.h"

namespace lk {

class Canvas;
class Camera;
class Engine;
class FileLayer;
class Object;
class Sprite;
class UiGraphic;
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
    // Where a picture comes from when `art` has no NAME.png (the build's rasterised art); empty: nowhere.
    std::filesystem::path fallbackArt;
  };

  SdlRenderer(Engine& engine, SDL_Renderer* renderer, FileLayer& files, const Folders& folders);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Clears the frame and draws the world, then the screen UI, then the world canvases marked `overlay`; the
  // caller shows it. When the scenes in play change, it lets go of the images no scene uses any more and
  // decodes, there and then, every image they name (sprites, UI images, the frames of their animations) that
  // a loading step has not decoded before (`ReadyIncoming`, `ReadyScenes`).
  void Draw();

  // A loading step, a frame's share at a time. ReadyIncoming readies a scene that is built but not yet shown
  // (the scene manager's activation gate): it queues the images its roots name and decodes queued images for
  // about the decode budget; it answers the share of them decoded, 1 when all are. ReadyScenes does the
  // same for the scenes in play (a scene loaded before the first frame); true while images wait.
  float ReadyIncoming(const std::vector<std::shared_ptr<Object>>& roots);
  // While that scene is built (the scene manager's build watch): lists the images of its first `whole`
  // roots, which the build has finished, so that ReadyIncoming walks only the roots made after them. No
  // roots: a new build begins, and what was listed goes.
  void PreviewIncoming(const std::vector<std::shared_ptr<Object>>& roots, std::size_t whole);
  bool ReadyScenes();
  // The share of the images of the last ReadyScenes that is decoded, 0..1.
  float ScenesReadyFraction() const;
  // How long one loading frame may decode, µs (at least one image is decoded a frame).
  void SetDecodeBudget(double micros) { decodeBudget_ = micros; }
  // A frame of the loading step: the play field in the loading colour with a bar filled to `fraction`.
  void DrawLoading(float fraction);

  // One SDL call of a frame as the renderer issued it, for the renderer benchmark to issue the same frame
  // through bare SDL.
  struct Call {
    enum class Kind { Clear, Fill, Clip, Copy, Geometry };
    Kind kind = Kind::Clear;
    SDL_Texture* texture = nullptr;
    // Clear and Fill: the draw colour; Copy and Geometry: the texture's colour and alpha modulation. Fill:
    // blended only when not opaque.
    SDL_Color color{255, 255, 255, 255};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_FRect dst{};
    // Copy: the part of the texture drawn, when not the whole.
    bool part = false;
    SDL_Rect src{};
    double angle = 0.0;
    SDL_FPoint centre{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    // Clip: null clip when false.
    bool clipped = false;
    SDL_Rect clip{};
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
  };
  // While set, every call of the following frames is appended to `calls`; null stops it.
  void Record(std::vector<Call>* calls) { recording_ = calls; }
  // The decoded images held, in bytes, and how many.
  std::size_t TextureBytes() const { return textures_.Bytes(); }
  std::size_t TextureCount() const { return textures_.Count(); }
  // Images decoded while a frame was drawn because no loading step had them (see TextureCache).
  std::size_t DecodedOnDemand() const { return textures_.DecodedOnDemand(); }
  // Images decoded since the renderer was made, loading steps included.
  std::size_t ImagesDecoded() const { return textures_.Decoded(); }
  // The art copies drawn at another size than their texture's that are held stretched to it (on SDL's
  // software renderer, SdlScaledCopies.h): how many, their pixels in bytes, and how many were made.
  std::size_t StretchedCount() const { return stretched_.Count(); }
  std::size_t StretchedBytes() const { return stretched_.Bytes(); }
  std::size_t StretchedMade() const { return stretched_.Made(); }
  // Whether such copies are kept stretched (on by default; off for comparisons: the pixels are the same).
  void KeepStretched(bool keep);
  // How many times a large see-through box's texture was filled with a colour, at a scene's arrival or
  // in a frame.
  std::size_t WashFills() const { return washFills_; }
  // How many labels were rendered (a font, a size and a string made into a texture), and how many bands of
  // the dimmed backdrops were made (`ReadyDimmedBackdrops`).
  std::size_t LabelsRendered() const { return labelsRendered_; }
  std::size_t DimmedBandsMade() const { return dimmedBands_; }
  // The screen UI's images and labels in the last frame drawn.
  std::size_t ScreenControls() const { return screenControls_; }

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

  // When the scenes in play are not the ones of the last frame: lets go of the images no scene names and
  // queues the ones they name, and leaves their labels and dimmers' colours to `Settle`; true when they
  // changed.
  bool PrepareScenes();
  // What the scenes' arrival left: their labels (`ReadyTexts`), then once their images are held their
  // dimmers' colours (`ReadyWashes`). `all`: everything left; else one of them.
  void Settle(bool all);
  static constexpr int kSettleTexts = 1;
  static constexpr int kSettleWashes = 2;
  int settle_ = 0;
  // Decodes queued images for about the decode budget, at least one.
  void DecodeSome();
  // The SDL calls, recorded while a recording is on.
  void Clear(SDL_Color color);
  void Fill(SDL_Color color, const SDL_FRect& rect);
  void Clip(const SDL_Rect* rect);
  void Copy(SDL_Texture* texture, const Color& tint, SDL_BlendMode blend, const SDL_FRect& dst, double angle,
            const SDL_FPoint& centre, SDL_RendererFlip flip, const SDL_Rect* src = nullptr);
  void Geometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                int indexCount);
  // Each call goes to SDL at once, or while a pass is deferred (`deferred_`) into its list, to be issued
  // later in order (or drawn better knowing what follows it, `DrawDimmedBeneath`).
  void Submit(Call&& call);
  // Issues a call to SDL, notes the frame's backdrop, and records it while a recording is on.
  void Issue(const Call& call);
  void IssueToSdl(const Call& call);
  // A copy of a decoded image (a sprite, a UI image's drawn part `src`), through Copy. On SDL's software
  // renderer an upright blended copy at full colour of an image with an opaque interior is split: the
  // interior copied without blending, the border strips around it blended (SdlRendererArt.cpp).
  void CopyArt(const TextureCache::Image& image, const Color& tint, SDL_BlendMode blend, const SDL_FRect& dst,
               double angle, const SDL_FPoint& centre, SDL_RendererFlip flip, const SDL_Rect* src = nullptr);

  // `shown` false: the world is in the snapshot beneath a cover; only the overlay canvases are gathered.
  void DrawWorld(bool shown);
  // The world canvases drawn over the screen UI, farther first.
  void DrawWorldOverlay();
  // One world canvas's controls through the camera.
  void DrawWorldUi(const Camera& camera, const std::vector<UiSystem::DrawItem>& controls,
                   float pixelsPerUnit);
  void DrawSprite(const Camera& camera, const Sprite& sprite, float pixelsPerUnit);
  // Where the screen UI covers the whole screen with a box of one colour (SdlCover.h).
  using Cover = ScreenCover;
  static constexpr float kUnseenShare = 0.02f;
  static constexpr float kSnapshotShare = 0.5f;
  Cover CoverOf(const std::vector<UiSystem::DrawItem>& list) const;
  // The one colour an image shows: its tint, or its tint times a picture of one colour (the overlays' white
  // pixel); nothing when its picture is not of one colour or not held.
  std::optional<SDL_Color> FlatColour(const UiImage& image) const;
  // A frame with a stack of boxes that all but hides what lies beneath: the snapshot (drawn anew unless it
  // may be copied again), copied, and what lies over the cover drawn live. What is drawn over the cover is
  // collected first: the part of the screen its opaque copies hide (a panel's board) needs neither the
  // snapshot's copy nor, where the snapshot is drawn anew, the level beneath. False (nothing drawn) when no
  // snapshot can be had or the collected calls had to be dropped.
  bool DrawCovered(const std::vector<UiSystem::DrawItem>& list, const Cover& cover);
  // A frame with a panel's dimmer over the level, drawn straight onto the screen: what lies over the dimmer
  // collected first (what its opaque copies hide is not drawn beneath), then the level and the dimmer
  // knowing the whole pass (`DrawDimmedBeneath`), then what lies over it. False (nothing drawn) when the
  // collected calls had to be dropped.
  bool DrawDimmed(const std::vector<UiSystem::DrawItem>& list, const Cover& cover);
  // Collects the calls of the world and the screen UI beneath the cover into `pass` (not drawn); false when
  // they had to be dropped.
  bool CollectBeneath(const std::vector<UiSystem::DrawItem>& list, const Cover& cover,
                      std::vector<Call>& pass);
  // Collects the calls of the screen UI over the cover into `above` (not drawn); false when they had to be
  // dropped. `shown` is the number of controls among them.
  bool CollectAbove(const std::vector<UiSystem::DrawItem>& list, const Cover& cover, std::vector<Call>& above,
                    std::size_t& shown);
  // Draws the picture up to the cover into the snapshot unless it holds it already (and what it left
  // undrawn lies inside `hidden`, which the frame covers opaquely); false when it cannot. Only the
  // pixels outside `hidden` need be right.
  bool ReadySnapshot(const std::vector<UiSystem::DrawItem>& list, const Cover& cover, const SDL_Rect& hidden);
  // The largest rectangle of screen pixels that an opaque copy or fill of `calls` surely overwrites (one
  // pixel inside its edges, for SDL's rounding), inside the clip it is drawn under; empty (w 0) when none is
  // worth it.
  SDL_Rect HiddenBy(const std::vector<Call>& calls) const;
  // The level's backdrop: a plain copy of a picture of the play field's size over the whole of it, upright,
  // unmirrored, untinted and unclipped, which hides everything drawn before it.
  bool IsBackdrop(const Call& call) const;
  // Draws a deferred pass up to a panel's dimmer, and the dimmer, knowing the whole pass: where nothing but
  // the backdrop is drawn, a copy of the backdrop already dimmed; the backdrop and the dimmer's blend only
  // in the tiles that something else touches. The pixels are those of drawing the pass and then the dimmer.
  // False (nothing drawn) when the pass has no backdrop or no dimmed copy of it is ready.
  // Nothing inside `hidden` need be drawn. With `above` (the calls over the dimmer, when the pass is drawn
  // onto the screen), it draws them too, and leaves out what the screen still shows as it should from the
  // frame before (`screen_`, SdlRendererKept.cpp).
  bool DrawDimmedBeneath(const std::vector<Call>& calls, const Cover& cover, const SDL_Rect& hidden,
                         const std::vector<Call>* above = nullptr);
  // The tiles of the play field beneath a panel's dimmer in one frame, and the calls of the pass that may
  // show over the backdrop (`DrawDimmedBeneath`).
  struct DimmedTiles {
    // What a tile gets: the backdrop's dimmed copy alone; the backdrop, what lies over it and the dimmer's
    // blend; nothing (under the board); nothing at all (the screen shows it as it should from the frame
    // before, the calls over the dimmer too); the dimmer's blend alone (over the level the screen shows
    // from the frame before, which stands as it was); only the calls over the dimmer (the screen shows the
    // level dimmed there as it stands, and only what lies over the dimmer changed).
    enum Tile : char { kPlain, kDirect, kHidden, kKept, kReused, kOver };
    int columns = 0;
    int rows = 0;
    std::vector<char> tiles;
    // Clips and the calls that may show, in order, those beneath the dimmer and from `aboveFrom` on those
    // over it; for each, the pixels it may touch (a clip: its limit), its first tile (beneath: that is not
    // hidden; -1 for a clip), and whether a clip cuts it into the same pixels it would draw whole (a fill,
    // a copy at its texture's size, upright and unmirrored).
    std::vector<const Call*> shown;
    std::vector<SDL_Rect> reach;
    std::vector<int> first;
    std::vector<char> local;
    std::size_t aboveFrom = 0;
    // For each tile, the sum of the whole pass beneath the dimmer (from its clear), and of what the frame
    // shows there (the pass, the dimmer, the calls over it).
    std::vector<std::uint64_t> whole;
    std::vector<std::uint64_t> content;
    // For each tile, the sum of what it shows before the calls over the dimmer: the pass dimmed.
    std::vector<std::uint64_t> dimmed;
  };
  // Sums up each tile's whole pass and what it shows (`DimmedTiles::whole`, `content`), and marks kept the
  // groups of tiles (joined by any call a clip would not cut cleanly, beneath or over the dimmer) that show
  // what the screen shows from the frame before.
  void SortKeptTiles(DimmedTiles& pass, const std::vector<Call>& calls, const Cover& cover);
  // Draws the calls over the dimmer where the screen is drawn anew (not kept).
  void DrawAbove(const DimmedTiles& pass);
  // Marks as needing only the calls over the dimmer the groups of tiles (joined by any call beneath the
  // dimmer that a clip would not cut cleanly) that the screen shows from the frame before as the pass dimmed
  // now, with nothing over it: where a board comes in over a level that stands as it was.
  void SortOverTiles(DimmedTiles& pass);
  // Marks reused the groups of busy tiles (joined by any call beneath the dimmer that a clip would not cut
  // cleanly) whose whole pass is what the screen shows from the frame before, the level without the panel.
  void SortDirectTiles(DimmedTiles& pass);
  // Draws the tiles of one kind: the backdrop, the calls that touch them in order (a call that also touches
  // tiles of another kind cut to these by clips), the dimmer's blend.
  void DrawTiles(const DimmedTiles& pass, char kind, const Call& backdrop, const SDL_Rect& part,
                 SDL_Texture* wash, Uint8 alpha);
  // Blends the dimmer's texture at `alpha` over runs of tiles.
  void WashOver(const std::vector<SDL_Rect>& runs, SDL_Texture* wash, Uint8 alpha);
  // For each tile, whether every tile of its group holds (`holds`: 1 holds, 0 does not, 2 does not count).
  // Tiles go together that share a call before `to` that a clip would not cut cleanly; with `underBoard`
  // false such a call joins no hidden tile.
  static std::vector<char> WholeGroups(const DimmedTiles& pass, std::size_t to, bool underBoard,
                                       const std::vector<char>& holds);
  // Issues the calls `from` to `to` of the pass over the tiles marked kThese, leaving out the tiles marked
  // kOthers (a call that reaches both cut to these by clips) and drawing over kEither ones or not.
  static constexpr char kThese = 1;
  static constexpr char kOthers = 0;
  static constexpr char kEither = 2;
  void IssueOver(const DimmedTiles& pass, std::size_t from, std::size_t to, const std::vector<char>& these);
  // What may have changed a texture's pixels, or let its address go to another: images let go, labels let
  // go, dimmers filled anew. The screen's sums of calls name textures by address: they hold only while
  // this stays.
  std::uint64_t TextureEpoch() const;
  // Makes a share of the backdrop's dimmed copies after a frame (a band of the play field a frame), for the
  // colours of the scenes' panel dimmers, so that a panel opening later finds them ready.
  void ReadyDimmedBackdrops();
  // The dimmers' texture that holds a colour (its alpha aside), or null.
  struct Wash;
  Wash* WashOf(SDL_Color color);
  // The screen UI's draw list from `from` up to (not including) `to`.
  void DrawUi(const std::vector<UiSystem::DrawItem>& list, std::size_t from, std::size_t to);
  // One image or label; `pointPixels` is the size of one point of a label's font in screen pixels.
  void DrawGraphic(const UiSystem::DrawItem& item, const UiView& view, float pointPixels);
  void DrawImage(const UiImage& image, const UiView& view, const Rect& rect);
  void DrawRadial(const UiImage& image, const UiView& view, const Rect& rect, SDL_Texture* texture);
  // A see-through box of one colour: filled, or for a large one (a panel's dimmer over the screen) copied
  // from a texture of that colour, which the software renderer blends several times faster.
  void FillBox(SDL_Color color, const SDL_FRect& rect);
  // Renders the labels of every screen canvas of the scenes in play, shown or hidden, at the size they are
  // drawn: a panel that opens mid-level then finds its labels (and their fonts) ready.
  void ReadyTexts();
  // Makes the dimmers' textures the size of the play field when they are not of that size (and lets go of
  // the snapshot and the dimmed backdrops of another size).
  void EnsureWash();
  // Once a scene's images are all held: fills the dimmers' textures with the colours of the large
  // see-through boxes of its screen canvases, shown or hidden (up to one a texture), so that the frame a
  // panel opens does not fill one (0.2-0.3 ms at 1280x720).
  void ReadyWashes();
  void DrawText(const UiText& text, const UiView& view, const Rect& rect, float pointPixels);
  const TextTexture* Text(const std::string& font, int pixelSize, const std::string& text);

  Engine& engine_;
  SDL_Renderer* renderer_;
  ArtManifest manifest_;
  TextureCache textures_;
  FontCache fonts_;
  // The stretched copies of the art drawn scaled, and whether the frame being drawn may use them: SDL's
  // software renderer at scale 1 over the whole output (then the rectangle SDL draws a copy at is known).
  ScaledCopies stretched_;
  bool keepStretched_ = true;
  bool stretchable_ = false;
  int outputW_ = 0;
  int outputH_ = 0;
  // Before a frame: says whether this frame may use the stretched copies (they go with their art in
  // PrepareScenes). After it: makes the ones wanted; only a frame that drew the level whole ages them.
  void ReadyStretched();
  void MakeStretched(bool levelDrawn);
  // The stretched copy to draw in place of a copy call, or null (SdlRendererArt.cpp): art of the texture
  // cache at another size, where SDL would draw the call from the whole stretched picture. StretchedKey
  // gives that call's part of the texture and screen rectangle; false for any other call.
  SDL_Texture* StretchedFor(const Call& call);
  bool StretchedKey(const Call& call, SDL_Rect& part, SDL_Rect& at) const;
  // Rendered labels by font, size and string, the least recently used dropped past a limit.
  std::unordered_map<std::string, TextTexture> texts_;
  std::list<std::string> textAges_;
  // This frame's controls of each world canvas, and the overlay canvases with their depths, farther first.
  std::unordered_map<const Canvas*, std::vector<UiSystem::DrawItem>> worldUi_;
  std::vector<std::pair<float, const std::vector<UiSystem::DrawItem>*>> overlay_;
  // The scenes whose images are held (by address and name), to notice a load or unload.
  std::vector<std::pair<const void*, std::string>> scenes_;
  // The images the scenes in play name, and whether all of them are decoded.
  std::vector<std::string> sceneImages_;
  bool scenesReady_ = false;
  // The images of the scene being readied (kept while it waits), and which build they came from.
  std::vector<std::string> incoming_;
  std::vector<const void*> incomingRoots_;
  // The images of the roots of a scene being built, listed as the build finishes them.
  SceneImageList preview_;
  double decodeBudget_ = 4000.0;
  // The textures of the large see-through boxes, the play field's size: opaque pixels of the colour each was
  // last filled with (alpha 0 until filled). Two, for a panel's dimmer under a loader's.
  struct Wash {
    SDL_Texture* texture = nullptr;
    SDL_Color colour{0, 0, 0, 0};
    std::uint64_t used = 0;
  };
  std::array<Wash, 2> washes_{};
  // Copies of the level's backdrop with a panel's dimmer blended over it, the play field's size, made a band
  // a frame once the backdrop shows (for the first two colours of the scenes' boxes dark enough to make a
  // snapshot, `ReadyWashes`). Each is for one backdrop copy and one dimmer colour and alpha.
  struct DimmedBackdrop {
    SDL_Texture* texture = nullptr;
    // The dimmer's colour and alpha; alpha 0: none wanted.
    SDL_Color colour{0, 0, 0, 0};
    // The backdrop it was made of (texture and part), and how many bands of it are made.
    SDL_Texture* backdrop = nullptr;
    SDL_Rect part{};
    int bands = 0;
  };
  static constexpr int kDimmedBands = 8;
  std::array<DimmedBackdrop, 2> dimmed_{};
  // What the screen shows from the frame drawn last, tile by tile, summed up as `DimmedTiles::content` (on
  // SDL's software renderer, which draws into the window's own pixels and keeps them from frame to frame).
  // While `tracking_`, every call issued onto the screen is added to `tracked_`, which becomes `screen_`
  // at the end of the frame.
  struct Screen {
    bool valid = false;
    // Drawn under a panel's dimmer (what lay over it included).
    bool dimmed = false;
    std::uint64_t frame = 0;
    const void* surface = nullptr;
    const void* pixels = nullptr;
    std::uint64_t epoch = 0;
    std::vector<std::uint64_t> tiles;
  };
  Screen screen_;
  bool tracking_ = false;
  bool trackable_ = false;
  bool trackingDimmed_ = false;
  SDL_Rect trackLimit_{};
  std::vector<std::uint64_t> tracked_;
  // Whether the screen may keep its pixels for the next frame to build on: SDL's software renderer at scale
  // 1 drawing the play field without bars into the window's surface; and that surface.
  bool Trackable(const void*& surface, const void*& pixels) const;
  // Adds a call issued onto the screen to the tiles' sums.
  void Track(const Call& call);
  // Frames drawn, and labels let go from the cache.
  std::uint64_t frames_ = 0;
  std::size_t textsLetGo_ = 0;
  std::size_t labelsRendered_ = 0;
  std::size_t dimmedBands_ = 0;
  // The backdrop the last frame drew, if any (its texture is null when none).
  Call frameBackdrop_;
  // Whether SDL's clip rectangle is set, as the last issued calls left it.
  bool clipped_ = false;
  // Whether the renderer is SDL's software one, where the dimmed backdrop and the split copies of art pay (a
  // GPU blends for nothing and gains nothing from more calls).
  bool software_ = false;
  std::vector<Call>* deferred_ = nullptr;
  // Set when something had to change a texture a deferred call may still copy (a dimmer's texture filled
  // anew, a label let go): the deferred calls are dropped and the frame is drawn at once instead.
  bool deferBroken_ = false;
  // Fills a dimmer's texture with opaque pixels of a colour; false when it cannot.
  bool FillWash(Wash& wash, SDL_Color color);
  std::size_t washFills_ = 0;
  int washW_ = 0;
  int washH_ = 0;
  std::uint64_t washUses_ = 0;
  std::vector<Call>* recording_ = nullptr;
  std::size_t screenControls_ = 0;
  // The picture beneath the cover, and the cover it was drawn for.
  SDL_Texture* snapshot_ = nullptr;
  int snapshotW_ = 0;
  int snapshotH_ = 0;
  Cover snapshotOf_;
  // The part of the snapshot that was left undrawn, hidden by an opaque board over it (w 0: none).
  SDL_Rect snapshotHole_{0, 0, 0, 0};
};

}  // namespace lk
