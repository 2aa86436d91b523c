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
#include "kit/PictureHeader.h"
#include "kit/TurnedPicture.h"

using namespace kit_internal;

namespace {
// A picture turned to one angle, kept for the next draw at that angle.
struct KeptTurn {
    SDL_Texture* texture = nullptr;
    TurnBox box;
    std::uint64_t lastDrawn = 0;  // the turned draw it last served (see drawnTurns)
};

// One picture; every handle to the same path shares it. Its size comes from the
// file's header at load; its pixels are decoded when it is first drawn (or in a
// frame's spare time), so that start-up reads only what the first screen shows.
struct Picture {
    std::string file;  // on disk; decoded from here
    bool decoded = false;
    bool failed = false;  // the pixels could not be decoded: it draws nothing
    SDL_Texture* texture = nullptr;
    int width = 0;  // in screen pixels
    int height = 0;
    bool capturable = false;  // a render target that CaptureScreenToImage can fill
    // Every pixel fully opaque (a JPEG, a BMP without see-through parts): drawing it
    // "transparent" gives the same pixels as copying it.
    bool opaque = false;
    // For turning on the CPU: the texture is 32-bit ARGB that the kit can read
    // (SDL's software renderer keeps it in memory), and turns already made, by
    // angle step (times two, plus one when flipped).
    bool cpuPixels = false;
    double reach = 0.0;  // past this distance from the centre every turn is see-through
    int angleSteps = 0;  // steps in a whole turn
    std::unordered_map<int, KeptTurn> turns;
    // Large pictures keep only their last turn, in one texture big enough for any angle.
    SDL_Texture* lastTurn = nullptr;
    int lastTurnKey = -1;
    TurnBox lastTurnBox;
    std::size_t lastTurnBytes = 0;
    std::uint64_t lastTurnDrawn = 0;
    void DropTurns();
    ~Picture() {
        DropTurns();
        if (texture) SDL_DestroyTexture(texture);
    }
};

struct ImageTable {
    std::unordered_map<std::string, std::shared_ptr<Picture>> byFile;  // one picture per file
    std::vector<std::shared_ptr<Picture>> handles;  // handle h is index h - 1; deleted ones are empty
    std::vector<std::string> paths;                 // the path each handle was loaded by, as the game wrote it
    std::vector<std::weak_ptr<Picture>> waiting;    // not decoded yet, in the order they were loaded
    std::size_t nextWaiting = 0;
    int liveHandles = 0;
    int decodedPixels = 0;  // pictures whose pixels are in memory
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

// Blending a picture without see-through pixels is a copy; SDL's software renderer
// still blends it pixel by pixel (a 900-pixel floor cost a fifth of a busy frame),
// so the kit copies it instead.
SDL_BlendMode BlendFor(const Picture& picture, bool transparent) {
    if (!transparent) return SDL_BLENDMODE_NONE;
    return picture.opaque && P().cpuDrawing ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

// Whether every pixel is opaque, and how far from the centre the turns reach, in
// one pass over the pixels.
void MeasurePixels(Picture& picture, const SDL_Surface* argb) {
    const auto* pixels = static_cast<const std::uint32_t*>(argb->pixels);
    const int pitch = argb->pitch / 4;
    bool opaque = true;
    for (int y = 0; y < argb->h && opaque; ++y) {
        const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < argb->w; ++x) {
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
        }
    }
    picture.opaque = opaque;
    // A round picture turns within its circle, not the box its corners sweep.
    picture.reach = TurnReach(pixels, argb->w, argb->h, pitch);
}

// The texture SDL's software renderer draws from is the kit's copy to turn from
// as well: a streaming texture is plain memory the kit may read.
SDL_Texture* MakeReadableTexture(SDL_Surface* surface, Picture& picture) {
    const Uint32 format = S().pictureFormat;
    SDL_Surface* argb = surface->format->format == format ? surface : SDL_ConvertSurfaceFormat(surface, format, 0);
    if (!argb) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(S().renderer, format, SDL_TEXTUREACCESS_STREAMING, argb->w, argb->h);
    if (texture && SDL_UpdateTexture(texture, nullptr, argb->pixels, argb->pitch) == 0) {
        MeasurePixels(picture, argb);
        picture.cpuPixels = true;
    } else if (texture) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    if (argb != surface) SDL_FreeSurface(argb);
    return texture;
}

// Makes the picture's texture from its decoded pixels, which it frees.
bool MakeTexture(Picture& picture, SDL_Surface* surface) {
    // SDL's software renderer turns a picture again at every draw; the kit turns it
    // itself from the texture's pixels and keeps the result. Pictures without an
    // alpha channel (JPEG backgrounds) are never turned and stay in their own format,
    // which the renderer copies fastest.
    const bool withAlpha = SDL_ISPIXELFORMAT_ALPHA(surface->format->format) || surface->format->palette;
    if (S().softwareRenderer && withAlpha) {
        picture.texture = MakeReadableTexture(surface, picture);
    } else if (S().softwareRenderer && surface->format->format != S().screenFormat && S().screenFormat != 0 &&
               !SDL_ISPIXELFORMAT_ALPHA(S().screenFormat)) {
        // In the screen's own format an opaque picture is copied row by row.
        SDL_Surface* same = SDL_ConvertSurfaceFormat(surface, S().screenFormat, 0);
        picture.texture = same ? SDL_CreateTextureFromSurface(S().renderer, same) : nullptr;
        if (same) SDL_FreeSurface(same);
        picture.opaque = true;
    } else {
        picture.texture = SDL_CreateTextureFromSurface(S().renderer, surface);
        picture.opaque = !withAlpha;
    }
    const bool sizeAsExpected = surface->w == picture.width && surface->h == picture.height;
    SDL_FreeSurface(surface);
    if (!picture.texture || !sizeAsExpected) {
        if (picture.texture) SDL_DestroyTexture(picture.texture);
        picture.texture = nullptr;
        picture.cpuPixels = false;
        if (!sizeAsExpected) IMG_SetError("its pixels do not match the size in its header");
        return false;
    }
    SDL_SetTextureScaleMode(picture.texture, SDL_ScaleModeLinear);
    return true;
}

bool Decode(Picture& picture) {
    SDL_Surface* surface = IMG_Load(picture.file.c_str());
    return surface && MakeTexture(picture, surface);
}

// The size in the file's header; false when the file cannot be read or its header
// gives none.
bool ReadSize(const std::string& file, int* width, int* height) {
    SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
    if (!in) return false;
    // Most headers sit in the first kilobyte; a JPEG's may follow its metadata.
    static std::vector<unsigned char> bytes(kPictureHeaderBytes);
    std::size_t count = SDL_RWread(in, bytes.data(), 1, 1024);
    bool found = PictureSize(bytes.data(), count, width, height);
    if (!found && count == 1024) {
        count += SDL_RWread(in, bytes.data() + count, 1, bytes.size() - count);
        found = PictureSize(bytes.data(), count, width, height);
    }
    SDL_RWclose(in);
    return found;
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

// Decodes the picture's pixels now; one that cannot be decoded is counted and named
// as a picture that failed to load, and draws nothing from then on.
void DecodeNow(Picture& picture) {
    picture.decoded = true;
    if (Decode(picture)) {
        ++Images().decodedPixels;
        return;
    }
    picture.failed = true;
    ++S().failedImageLoads;
    ReportMissingPicture(picture.file);
}

// The picture behind a handle with its pixels decoded; nullptr when there is none
// or it has nothing to draw. Needs the kit up (the renderer makes its texture).
Picture* Drawable(int image) {
    Picture* picture = Lookup(image);
    if (!picture) return nullptr;
    if (!picture->decoded) DecodeNow(*picture);
    return picture->texture ? picture : nullptr;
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
// The kept turns of all pictures (the last turns of large ones too) stay within
// this many bytes: past it, those drawn longest ago make room. A tumbling body
// reaches a new angle step nearly every frame, so what keeping pays for is the
// turns of bodies at rest, a few hundred kilobytes per screen; the budget keeps
// many seconds of tumbling besides. bench_screen_frame_bench reports the turns
// each screen makes per frame (turns_made), which a larger budget
// (BENCH_TURN_BUDGET_MB) does not lower.
constexpr std::size_t kKeptTurnsBudget = std::size_t{8} << 20;
std::size_t keptTurnsBudget = kKeptTurnsBudget;
std::size_t keptTurnsBytes = 0;
std::uint64_t drawnTurns = 0;  // turned draws served from kept turns or new ones
long turnsMade = 0;

std::size_t BytesOf(const TurnBox& box) { return static_cast<std::size_t>(box.w) * box.h * 4; }

void Picture::DropTurns() {
    for (auto& kept : turns) {
        keptTurnsBytes -= std::min(keptTurnsBytes, BytesOf(kept.second.box));
        SDL_DestroyTexture(kept.second.texture);
    }
    turns.clear();
    if (lastTurn) SDL_DestroyTexture(lastTurn);
    keptTurnsBytes -= std::min(keptTurnsBytes, lastTurnBytes);
    lastTurn = nullptr;
    lastTurnKey = -1;
    lastTurnBytes = 0;
}

// Makes room for `bytes` more kept turns: when they would pass the budget, the
// turns drawn longest ago go until a quarter of it is free.
void KeepRoomFor(std::size_t bytes) {
    if (keptTurnsBytes + bytes <= keptTurnsBudget) return;
    struct Candidate {
        std::uint64_t lastDrawn;
        Picture* picture;
        int key;  // -1: the picture's last turn
    };
    std::vector<Candidate> candidates;
    for (auto& entry : Images().byFile) {
        Picture& picture = *entry.second;
        for (const auto& kept : picture.turns) candidates.push_back({kept.second.lastDrawn, &picture, kept.first});
        if (picture.lastTurn) candidates.push_back({picture.lastTurnDrawn, &picture, -1});
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.lastDrawn < b.lastDrawn; });
    const std::size_t target = keptTurnsBudget - keptTurnsBudget / 4;
    for (const Candidate& candidate : candidates) {
        if (keptTurnsBytes + bytes <= target) break;
        Picture& picture = *candidate.picture;
        if (candidate.key < 0) {
            SDL_DestroyTexture(picture.lastTurn);
            keptTurnsBytes -= std::min(keptTurnsBytes, picture.lastTurnBytes);
            picture.lastTurn = nullptr;
            picture.lastTurnKey = -1;
            picture.lastTurnBytes = 0;
        } else {
            auto kept = picture.turns.find(candidate.key);
            keptTurnsBytes -= std::min(keptTurnsBytes, BytesOf(kept->second.box));
            SDL_DestroyTexture(kept->second.texture);
            picture.turns.erase(kept);
        }
    }
}

SDL_Texture* MakeTurnTexture(int w, int h) {
    SDL_Texture* texture = SDL_CreateTexture(S().renderer, S().pictureFormat, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// Turns the picture into the top-left box.w x box.h of a streaming texture. The
// picture's own streaming texture, locked, gives its pixels as they are: SDL's
// software renderer hands out the memory it draws from.
bool FillTurn(const Picture& picture, SDL_Texture* texture, double degrees, bool flip, const TurnBox& box) {
    void* source = nullptr;
    int sourcePitch = 0;
    if (SDL_LockTexture(picture.texture, nullptr, &source, &sourcePitch) != 0) return false;
    const SDL_Rect area{0, 0, box.w, box.h};
    void* pixels = nullptr;
    int pitch = 0;
    const bool locked = SDL_LockTexture(texture, &area, &pixels, &pitch) == 0;
    if (locked) {
        TurnPicture(static_cast<const std::uint32_t*>(source), picture.width, picture.height, sourcePitch / 4, degrees,
                    flip, box, static_cast<std::uint32_t*>(pixels), pitch / 4, picture.reach);
        SDL_UnlockTexture(texture);
    }
    SDL_UnlockTexture(picture.texture);
    return locked;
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
    ++drawnTurns;
    SDL_Texture* texture = nullptr;
    TurnBox box;
    SDL_Rect source{0, 0, 0, 0};
    if (radius <= kKeptTurnsRadius) {
        auto kept = picture.turns.find(key);
        if (kept == picture.turns.end()) {
            box = TurnedBox(w, h, degrees, picture.reach);
            if (box.w <= 0 || box.h <= 0) return 0;
            const std::size_t bytes = static_cast<std::size_t>(box.w) * box.h * 4;
            KeepRoomFor(bytes);
            SDL_Texture* made = MakeTurnTexture(box.w, box.h);
            if (!made) return -1;
            if (!FillTurn(picture, made, degrees, flip, box)) {
                SDL_DestroyTexture(made);
                return -1;
            }
            keptTurnsBytes += bytes;
            ++turnsMade;
            kept = picture.turns.emplace(key, KeptTurn{made, box}).first;
        }
        kept->second.lastDrawn = drawnTurns;
        texture = kept->second.texture;
        box = kept->second.box;
    } else {
        if (!picture.lastTurn) {
            const int side = static_cast<int>(std::ceil(2.0 * radius)) + 4;
            const std::size_t bytes = static_cast<std::size_t>(side) * side * 4;
            KeepRoomFor(bytes);
            picture.lastTurn = MakeTurnTexture(side, side);
            if (!picture.lastTurn) return -1;
            picture.lastTurnBytes = bytes;
            keptTurnsBytes += bytes;
        }
        if (picture.lastTurnKey != key) {
            picture.lastTurnBox = TurnedBox(w, h, degrees, picture.reach);
            picture.lastTurnKey = -1;
            if (picture.lastTurnBox.w <= 0 || picture.lastTurnBox.h <= 0) return 0;
            if (!FillTurn(picture, picture.lastTurn, degrees, flip, picture.lastTurnBox)) return -1;
            picture.lastTurnKey = key;
            ++turnsMade;
        }
        picture.lastTurnDrawn = drawnTurns;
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
    if (!s.up) return -1;
    Picture* picture = Drawable(image);
    if (!picture) return -1;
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

bool DecodeWaitingPicture(double msLeft) {
    // What a decode costs, learnt from the large pictures decoded so far: a fixed
    // part and a part per pixel. Until then a cautious guess (a slow browser).
    static double msPerMegapixel = 20.0;
    constexpr double kFixedMs = 0.3;
    ImageTable& table = Images();
    while (table.nextWaiting < table.waiting.size()) {
        std::shared_ptr<Picture> picture = table.waiting[table.nextWaiting].lock();
        if (!picture || picture->decoded) {
            ++table.nextWaiting;
            continue;
        }
        const double megapixels = static_cast<double>(picture->width) * picture->height / 1e6;
        if (kFixedMs + megapixels * msPerMegapixel > msLeft) return false;  // it waits for a longer gap
        const Uint64 start = SDL_GetPerformanceCounter();
        DecodeNow(*picture);
        const double ms = 1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - start) /
                          static_cast<double>(SDL_GetPerformanceFrequency());
        if (megapixels >= 0.1) msPerMegapixel = ms / megapixels;
        ++table.nextWaiting;
        return true;
    }
    table.waiting.clear();
    table.nextWaiting = 0;
    return false;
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
    auto known = table.byFile.find(local);
    if (known != table.byFile.end() && !known->second->failed) return NewHandle(known->second, gamePath);
    auto picture = std::make_shared<Picture>();
    picture->file = local;
    if (ReadSize(local, &picture->width, &picture->height)) {
        table.waiting.push_back(picture);
    } else {
        // A file whose header gives no size (or no file at all) is decoded whole at
        // once, to find out or to fail now.
        SDL_Surface* surface = IMG_Load(local.c_str());
        if (surface) {
            picture->width = surface->w;
            picture->height = surface->h;
        }
        picture->decoded = true;
        if (!surface || !MakeTexture(*picture, surface)) {
            ++s.failedImageLoads;
            ReportMissingPicture(local);
            return -1;
        }
        ++table.decodedPixels;
    }
    table.byFile[local] = picture;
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
    picture->decoded = true;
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
    Picture* drawable = s.up && s.turnOnCpu && transparent && scale == 1.0 ? Drawable(image) : nullptr;
    if (drawable && drawable->cpuPixels) {
        return Logged(DrawTurnedOnCpu(*drawable, cx, cy, angle, flip), image, kit_test::PictureMode::Rotated, cx, cy, cx,
                      cy, transparent, angle, scale, flip);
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
int DecodedImageCount() { return static_cast<int>(Images().byFile.size()); }
int PicturesInMemory() { return Images().decodedPixels; }
std::size_t KeptTurnBytes() { return keptTurnsBytes; }
long TurnsMade() { return turnsMade; }
void SetKeptTurnBudget(std::size_t bytes) { keptTurnsBudget = bytes ? bytes : kKeptTurnsBudget; }
int LiveImageHandles() { return Images().liveHandles; }

int ImageWidth(int image) {
    const Picture* picture = Lookup(image);
    return picture ? picture->width : -1;
}

double KeptTurnStep(int image) {
    Picture* picture = S().up && S().turnOnCpu ? Drawable(image) : nullptr;
    if (!picture || !picture->cpuPixels) return 0.0;
    return 2.0 * M_PI / AngleSteps(*picture);
}

int ImageHeight(int image) {
    const Picture* picture = Lookup(image);
    return picture ? picture->height : -1;
}
}  // namespace kit_test
