// Pictures by handle, drawing on the screen, clipping and capture.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/DrawLog.h"
#include "kit/Kit.h"
#include "kit/KitState.h"
#include "kit/KitTesting.h"
#include "kit/TurnedPicture.h"

using namespace kit_internal;

namespace {
// A picture turned to one angle, kept for the next draw at that angle.
struct KeptTurn {
    SDL_Texture* texture = nullptr;
    TurnBox box;
};

// One decoded picture; every handle to the same path shares it.
struct Picture {
    SDL_Texture* texture = nullptr;
    int width = 0;  // in screen pixels
    int height = 0;
    bool capturable = false;  // a render target that CaptureScreenToImage can fill
    // Every pixel fully opaque (a JPEG, a BMP without see-through parts): drawing it
    // "transparent" gives the same pixels as copying it.
    bool opaque = false;
    // For turning on the CPU: the pixels as 32-bit ARGB, and turns already made,
    // by angle step (times two, plus one when flipped).
    SDL_Surface* pixels = nullptr;
    double reach = 0.0;  // past this distance from the centre every turn is see-through
    int angleSteps = 0;  // steps in a whole turn
    std::unordered_map<int, KeptTurn> turns;
    // Large pictures keep only their last turn, in one texture big enough for any angle.
    SDL_Texture* lastTurn = nullptr;
    int lastTurnKey = -1;
    TurnBox lastTurnBox;
    void DropTurns() {
        for (auto& kept : turns) SDL_DestroyTexture(kept.second.texture);
        turns.clear();
        if (lastTurn) SDL_DestroyTexture(lastTurn);
        lastTurn = nullptr;
        lastTurnKey = -1;
    }
    ~Picture() {
        DropTurns();
        if (pixels) SDL_FreeSurface(pixels);
        if (texture) SDL_DestroyTexture(texture);
    }
};

struct ImageTable {
    std::unordered_map<std::string, std::shared_ptr<Picture>> decoded;
    std::vector<std::shared_ptr<Picture>> handles;  // handle h is index h - 1; deleted ones are empty
    std::vector<std::string> paths;                 // the path each handle was loaded by, as the game wrote it
    int liveHandles = 0;
};

ImageTable& Images() {
    static ImageTable table;
    return table;
}

Picture* Lookup(int image) {
    ImageTable& table = Images();
    if (image <= 0 || image > static_cast<int>(table.handles.size())) return nullptr;
    return table.handles[image - 1].get();
}

int NewHandle(std::shared_ptr<Picture> picture, std::string gamePath = "") {
    ImageTable& table = Images();
    table.handles.push_back(std::move(picture));
    table.paths.push_back(std::move(gamePath));
    ++table.liveHandles;
    return static_cast<int>(table.handles.size());
}

bool AllOpaque(const SDL_Surface* argb) {
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            if ((row[x] >> 24) != 0xFF) return false;
        }
    }
    return true;
}

// Blending a picture without see-through pixels is a copy; SDL's software renderer
// still blends it pixel by pixel (a 900-pixel floor cost a fifth of a busy frame),
// so the kit copies it instead.
SDL_BlendMode BlendFor(const Picture& picture, bool transparent) {
    if (!transparent) return SDL_BLENDMODE_NONE;
    return picture.opaque && P().cpuDrawing ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

std::shared_ptr<Picture> Decode(const std::string& path) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) return nullptr;
    auto picture = std::make_shared<Picture>();
    picture->texture = SDL_CreateTextureFromSurface(S().renderer, surface);
    picture->width = surface->w;
    picture->height = surface->h;
    // SDL's software renderer turns a picture again at every draw; the kit turns it
    // itself from these pixels and keeps the result.
    if (S().softwareRenderer) {
        picture->pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        picture->opaque = picture->pixels && AllOpaque(picture->pixels);
        if (picture->pixels) {
            // A round picture turns within its circle, not the box its corners sweep.
            picture->reach = TurnReach(static_cast<const std::uint32_t*>(picture->pixels->pixels), surface->w,
                                       surface->h, picture->pixels->pitch / 4);
        }
    }
    SDL_FreeSurface(surface);
    if (!picture->texture) return nullptr;
    SDL_SetTextureScaleMode(picture->texture, SDL_ScaleModeLinear);
    return picture;
}

// A picture that fails to load draws nothing; the player (or whoever packaged
// the game) is told once per file which one and why.
void ReportMissingPicture(const std::string& path) {
    static std::set<std::string> reported;
    if (!reported.insert(path).second) return;
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    std::fprintf(stderr, "game: cannot load the picture %s (%s); it is left out\n",
                 (error ? path : full.string()).c_str(), IMG_GetError());
}

// Draws the picture into a destination rectangle in screen pixels. Opaque drawing
// copies the picture's pixels as they are; transparent drawing blends its alpha.
int Copy(int image, bool transparent, const SDL_FRect& destination, double angleDegrees = 0.0, bool flip = false);

// A turned picture's corner lands at most this far (in pixels) from where the exact
// angle would put it: angles are kept in steps that fine.
constexpr double kMaxCornerShift = 0.25;
// Pictures up to this half-diagonal keep every angle they are drawn at; larger ones
// only their last, since a full turn of them would take too much memory.
constexpr double kKeptTurnsRadius = 90.0;
// When the kept turns of all pictures pass this, they are all dropped and made again as drawn.
constexpr std::size_t kKeptTurnsBytes = std::size_t{32} << 20;
std::size_t keptTurnsBytes = 0;

void DropAllTurns() {
    for (auto& entry : Images().decoded) entry.second->DropTurns();
    keptTurnsBytes = 0;
}

SDL_Texture* MakeTurnTexture(int w, int h) {
    SDL_Texture* texture = SDL_CreateTexture(S().renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// Turns the picture into the top-left box.w x box.h of a streaming texture.
bool FillTurn(const Picture& picture, SDL_Texture* texture, double degrees, bool flip, const TurnBox& box) {
    const SDL_Rect area{0, 0, box.w, box.h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, &area, &pixels, &pitch) != 0) return false;
    const SDL_Surface* source = picture.pixels;
    TurnPicture(static_cast<const std::uint32_t*>(source->pixels), source->w, source->h, source->pitch / 4, degrees,
                flip, box, static_cast<std::uint32_t*>(pixels), pitch / 4, picture.reach);
    SDL_UnlockTexture(texture);
    return true;
}

// Steps in a whole turn: each 2 * kMaxCornerShift / radius radians or finer, and a
// multiple of four, so that quarter turns are steps.
int AngleSteps(Picture& picture) {
    if (picture.angleSteps == 0) {
        const double radius = 0.5 * std::hypot(picture.width, picture.height);
        const int steps = static_cast<int>(std::ceil(2.0 * M_PI * radius / (2.0 * kMaxCornerShift)));
        picture.angleSteps = std::max(4, (steps + 3) / 4 * 4);
    }
    return picture.angleSteps;
}

// Draws a picture turned about (cx, cy), blending its alpha, at its own size, from a
// turn made on the CPU at the nearest kept angle step.
int DrawTurnedOnCpu(Picture& picture, int cx, int cy, double radians, bool flip) {
    Session& s = S();
    if (s.clipEmpty) return 0;
    const int w = picture.width, h = picture.height;
    const double radius = 0.5 * std::hypot(w, h);
    const int steps = AngleSteps(picture);
    const double turns = radians / (2.0 * M_PI);
    int step = static_cast<int>(std::llround((turns - std::floor(turns)) * steps)) % steps;
    const float left = static_cast<float>(cx) - static_cast<float>(w) / 2;
    const float top = static_cast<float>(cy) - static_cast<float>(h) / 2;
    if (step == 0 && !flip) {
        SDL_SetTextureBlendMode(picture.texture, BlendFor(picture, true));
        const SDL_FRect destination{left, top, static_cast<float>(w), static_cast<float>(h)};
        return SDL_RenderCopyF(s.renderer, picture.texture, nullptr, &destination);
    }
    const double degrees = step * 360.0 / steps;
    const int key = step * 2 + (flip ? 1 : 0);
    SDL_Texture* texture = nullptr;
    TurnBox box;
    SDL_Rect source{0, 0, 0, 0};
    if (radius <= kKeptTurnsRadius) {
        auto kept = picture.turns.find(key);
        if (kept == picture.turns.end()) {
            box = TurnedBox(w, h, degrees, picture.reach);
            if (box.w <= 0 || box.h <= 0) return 0;
            const std::size_t bytes = static_cast<std::size_t>(box.w) * box.h * 4;
            if (keptTurnsBytes + bytes > kKeptTurnsBytes) DropAllTurns();
            SDL_Texture* made = MakeTurnTexture(box.w, box.h);
            if (!made) return -1;
            if (!FillTurn(picture, made, degrees, flip, box)) {
                SDL_DestroyTexture(made);
                return -1;
            }
            keptTurnsBytes += bytes;
            kept = picture.turns.emplace(key, KeptTurn{made, box}).first;
        }
        texture = kept->second.texture;
        box = kept->second.box;
    } else {
        if (!picture.lastTurn) {
            const int side = static_cast<int>(std::ceil(2.0 * radius)) + 4;
            picture.lastTurn = MakeTurnTexture(side, side);
            if (!picture.lastTurn) return -1;
        }
        if (picture.lastTurnKey != key) {
            picture.lastTurnBox = TurnedBox(w, h, degrees, picture.reach);
            picture.lastTurnKey = -1;
            if (picture.lastTurnBox.w <= 0 || picture.lastTurnBox.h <= 0) return 0;
            if (!FillTurn(picture, picture.lastTurn, degrees, flip, picture.lastTurnBox)) return -1;
            picture.lastTurnKey = key;
        }
        texture = picture.lastTurn;
        box = picture.lastTurnBox;
    }
    source = SDL_Rect{0, 0, box.w, box.h};
    // Placed as SDL's software renderer places a turned copy: from the whole-pixel
    // top-left of the unturned picture.
    const SDL_Rect destination{static_cast<int>(left) + box.x, static_cast<int>(top) + box.y, box.w, box.h};
    return SDL_RenderCopy(s.renderer, texture, &source, &destination);
}

int Copy(int image, bool transparent, const SDL_FRect& destination, double angleDegrees, bool flip) {
    Session& s = S();
    Picture* picture = Lookup(image);
    if (!s.up || !picture) return -1;
    if (s.clipEmpty) return 0;
    if (angleDegrees == 0.0 && !flip) {
        SDL_SetTextureBlendMode(picture->texture, BlendFor(*picture, transparent));
        return SDL_RenderCopyF(s.renderer, picture->texture, nullptr, &destination);
    }
    // A turned copy has see-through corners whatever the picture.
    SDL_SetTextureBlendMode(picture->texture, transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    return SDL_RenderCopyExF(s.renderer, picture->texture, nullptr, &destination, angleDegrees, nullptr,
                             flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}
}  // namespace

namespace kit_internal {
void StartImages() {
    Images() = ImageTable{};
    keptTurnsBytes = 0;
}

void StopImages() {
    // Textures must go before the renderer that made them.
    Images() = ImageTable{};
    keptTurnsBytes = 0;
}
}  // namespace kit_internal

int LoadImageFile(const char* path) {
    Session& s = S();
    if (!s.up || !path || !*path) {
        ++s.failedImageLoads;
        return -1;
    }
    const std::string gamePath(path);
    const std::string local = DiskPath(gamePath);
    ImageTable& table = Images();
    auto known = table.decoded.find(local);
    if (known != table.decoded.end()) return NewHandle(known->second, gamePath);
    std::shared_ptr<Picture> picture = Decode(local);
    if (!picture) {
        ++s.failedImageLoads;
        ReportMissingPicture(local);
        return -1;
    }
    table.decoded.emplace(local, picture);
    return NewHandle(std::move(picture), gamePath);
}

int MakeScreenImage() {
    Session& s = S();
    if (!s.up) return -1;
    auto picture = std::make_shared<Picture>();
    picture->texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                         kScreenWidth * s.renderScale, kScreenHeight * s.renderScale);
    if (!picture->texture) return -1;
    picture->width = kScreenWidth;
    picture->height = kScreenHeight;
    picture->capturable = true;
    SDL_SetTextureScaleMode(picture->texture, SDL_ScaleModeLinear);
    SDL_SetRenderTarget(s.renderer, picture->texture);
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    BindScreen();
    return NewHandle(std::move(picture));
}

int DeleteImage(int image) {
    ImageTable& table = Images();
    if (!Lookup(image)) return -1;
    table.handles[image - 1].reset();
    --table.liveHandles;
    return 0;
}

int GetImageSize(int image, int* width, int* height) {
    const Picture* picture = Lookup(image);
    if (!picture) return -1;
    if (width) *width = picture->width;
    if (height) *height = picture->height;
    return 0;
}

namespace {
// Records a picture draw in the test's draw log; `result` is what the draw returned.
int Logged(int result, int image, kit_test::PictureMode mode, int x1, int y1, int x2, int y2, bool transparent,
           double angle = 0.0, double scale = 1.0, bool flip = false) {
    if (!DrawLogOn()) return result;
    kit_test::DrawCall call;
    call.kind = kit_test::DrawKind::Picture;
    call.what = ImagePathOf(image);
    call.mode = mode;
    call.x1 = x1, call.y1 = y1, call.x2 = x2, call.y2 = y2;
    call.transparent = transparent;
    call.angle = angle, call.scale = scale, call.flip = flip;
    call.drawn = result == 0 && !S().clipEmpty;
    LogDraw(std::move(call));
    return result;
}

void LogShape(kit_test::DrawKind kind, int x1, int y1, int x2, int y2, int colour = 0, int size = 0) {
    if (!DrawLogOn()) return;
    kit_test::DrawCall call;
    call.kind = kind;
    call.x1 = x1, call.y1 = y1, call.x2 = x2, call.y2 = y2;
    call.colour = colour, call.size = size;
    LogDraw(std::move(call));
}
}  // namespace

namespace kit_internal {
std::string ImagePathOf(int image) {
    ImageTable& table = Images();
    if (image <= 0 || image > static_cast<int>(table.paths.size())) return "";
    return table.paths[image - 1];
}
}  // namespace kit_internal

int DrawImage(int x, int y, int image, bool transparent) {
    const Picture* picture = Lookup(image);
    if (!picture) return Logged(-1, image, kit_test::PictureMode::Plain, x, y, x, y, transparent);
    return Logged(Copy(image, transparent,
                SDL_FRect{static_cast<float>(x), static_cast<float>(y), static_cast<float>(picture->width),
                          static_cast<float>(picture->height)}),
                  image, kit_test::PictureMode::Plain, x, y, x + picture->width, y + picture->height, transparent);
}

int DrawImageStretched(int x1, int y1, int x2, int y2, int image, bool transparent) {
    const int result = Lookup(image) ? Copy(image, transparent,
                                            SDL_FRect{static_cast<float>(x1), static_cast<float>(y1),
                                                      static_cast<float>(x2 - x1), static_cast<float>(y2 - y1)})
                                     : -1;
    return Logged(result, image, kit_test::PictureMode::Stretched, x1, y1, x2, y2, transparent);
}

int DrawImageRotated(int cx, int cy, double scale, double angle, int image, bool transparent, bool flip) {
    const Picture* picture = Lookup(image);
    if (!picture) return Logged(-1, image, kit_test::PictureMode::Rotated, cx, cy, cx, cy, transparent, angle, scale, flip);
    const float width = static_cast<float>(picture->width * scale);
    const float height = static_cast<float>(picture->height * scale);
    Session& s = S();
    if (s.up && s.turnOnCpu && transparent && scale == 1.0 && picture->pixels) {
        return Logged(DrawTurnedOnCpu(*Lookup(image), cx, cy, angle, flip), image, kit_test::PictureMode::Rotated, cx,
                      cy, cx, cy, transparent, angle, scale, flip);
    }
    // SDL turns clockwise on screen, as the game's angles do.
    const double degrees = angle * 180.0 / M_PI;
    return Logged(Copy(image, transparent, SDL_FRect{cx - width / 2, cy - height / 2, width, height}, degrees, flip),
                  image, kit_test::PictureMode::Rotated, cx, cy, cx, cy, transparent, angle, scale, flip);
}

int DrawSegment(int x1, int y1, int x2, int y2, int colour, int thickness) {
    Session& s = S();
    if (!s.up) return -1;
    LogShape(kit_test::DrawKind::Segment, x1, y1, x2, y2, colour, thickness);
    if (s.clipEmpty) return 0;
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(s.renderer, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF, 255);
    // Thicker lines are parallel copies, side by side across the line's minor axis.
    const bool steep = std::abs(y2 - y1) > std::abs(x2 - x1);
    const int lines = std::max(thickness, 1);
    for (int i = 0; i < lines; ++i) {
        const int offset = i - (lines - 1) / 2;
        const int dx = steep ? offset : 0;
        const int dy = steep ? 0 : offset;
        SDL_RenderDrawLine(s.renderer, x1 + dx, y1 + dy, x2 + dx, y2 + dy);
    }
    return 0;
}

int SetClipRect(int x1, int y1, int x2, int y2) {
    Session& s = S();
    LogShape(kit_test::DrawKind::Clip, x1, y1, x2, y2);
    const int left = std::max(x1, 0);
    const int top = std::max(y1, 0);
    const int right = std::min(x2, kScreenWidth);
    const int bottom = std::min(y2, kScreenHeight);
    // SDL reads a zero-sized clip as "no clip at all": an empty rectangle is kept
    // as a flag that stops every draw instead.
    s.clipEmpty = right <= left || bottom <= top;
    s.clipOn = !s.clipEmpty && (left > 0 || top > 0 || right < kScreenWidth || bottom < kScreenHeight);
    s.clip = s.clipOn ? SDL_Rect{left, top, right - left, bottom - top} : SDL_Rect{0, 0, 0, 0};
    if (s.up) BindScreen();
    return 0;
}

int CaptureScreenToImage(int x1, int y1, int x2, int y2, int image, bool withAlpha) {
    (void)withAlpha;  // the screen is opaque; its copy is too
    Session& s = S();
    Picture* picture = Lookup(image);
    if (!s.up || !picture || !picture->capturable) return -1;
    if (x1 < 0 || y1 < 0 || x2 > kScreenWidth || y2 > kScreenHeight) return -1;
    if (x2 - x1 != picture->width || y2 - y1 != picture->height || picture->width <= 0) return -1;
    LogShape(kit_test::DrawKind::Capture, x1, y1, x2, y2);
    const int scale = s.renderScale;
    const SDL_Rect source{x1 * scale, y1 * scale, (x2 - x1) * scale, (y2 - y1) * scale};
    SDL_SetRenderTarget(s.renderer, picture->texture);
    SDL_RenderSetScale(s.renderer, 1.0f, 1.0f);
    SDL_RenderSetClipRect(s.renderer, nullptr);
    SDL_SetTextureBlendMode(s.screen, SDL_BLENDMODE_NONE);
    const int copied = SDL_RenderCopy(s.renderer, s.screen, &source, nullptr);
    BindScreen();
    return copied == 0 ? 0 : -1;
}

namespace kit_test {
int FailedImageLoads() { return S().failedImageLoads; }
int DecodedImageCount() { return static_cast<int>(Images().decoded.size()); }
int LiveImageHandles() { return Images().liveHandles; }

int ImageWidth(int image) {
    const Picture* picture = Lookup(image);
    return picture ? picture->width : -1;
}

double KeptTurnStep(int image) {
    Picture* picture = Lookup(image);
    if (!S().turnOnCpu || !picture || !picture->pixels) return 0.0;
    return 2.0 * M_PI / AngleSteps(*picture);
}

int ImageHeight(int image) {
    const Picture* picture = Lookup(image);
    return picture ? picture->height : -1;
}
}  // namespace kit_test
