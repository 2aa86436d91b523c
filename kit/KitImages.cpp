// Pictures by handle: loading, decoding in spare time, sizes and deleting.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "kit/Kit.h"
#include "kit/KitState.h"
#include "kit/KitTesting.h"
#include "kit/PictureHeader.h"
#include "kit/PictureStore.h"
#include "kit/TurnedPicture.h"

using namespace kit_internal;

namespace kit_internal {
ImageTable& Images() {
    static ImageTable table;
    return table;
}

Picture* Lookup(int image) {
    ImageTable& table = Images();
    if (image <= 0 || image > static_cast<int>(table.handles.size())) return nullptr;
    return table.handles[image - 1].get();
}

// Blending a picture without see-through pixels is a copy; SDL's software renderer
// still blends it pixel by pixel (a 900-pixel floor cost a fifth of a busy frame),
// so the kit copies it instead.
SDL_BlendMode BlendFor(const Picture& picture, bool transparent) {
    if (!transparent) return SDL_BLENDMODE_NONE;
    return picture.opaque && P().cpuDrawing ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}
}  // namespace kit_internal

namespace {
int NewHandle(std::shared_ptr<Picture> picture, std::string gamePath = "") {
    ImageTable& table = Images();
    table.handles.push_back(std::move(picture));
    table.paths.push_back(std::move(gamePath));
    ++table.liveHandles;
    return static_cast<int>(table.handles.size());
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
    ReportUnusableFileOnce("picture", path, IMG_GetError(), "it is left out");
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

}  // namespace

namespace kit_internal {
// The picture behind a handle with its pixels decoded; nullptr when there is none
// or it has nothing to draw. Needs the kit up (the renderer makes its texture).
Picture* Drawable(int image) {
    Picture* picture = Lookup(image);
    if (!picture) return nullptr;
    if (!picture->decoded) DecodeNow(*picture);
    return picture->texture ? picture : nullptr;
}

void StartImages() {
    Images() = ImageTable{};
    ForgetKeptTurns();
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
    ForgetKeptTurns();
}
}  // namespace kit_internal

namespace {
std::string& PictureLanguage() {
    static std::string code;
    return code;
}

// The file on disk a game path shows in the picture language: the language's
// own picture when there is one, else the original.
std::string LocalFileOf(const std::string& gamePath) {
    const std::string& code = PictureLanguage();
    const std::size_t top = gamePath.find('\\');
    if (!code.empty() && top != std::string::npos) {
        const std::string translated = DiskPath(gamePath.substr(0, top + 1) + code + gamePath.substr(top));
        std::error_code error;
        if (std::filesystem::is_regular_file(std::filesystem::u8path(translated), error)) return translated;
    }
    return DiskPath(gamePath);
}

// The picture of a file on disk, known or new; nullptr (counted and said) when it
// cannot be read.
std::shared_ptr<Picture> PictureOfFile(const std::string& local) {
    ImageTable& table = Images();
    auto known = table.byFile.find(local);
    if (known != table.byFile.end() && !known->second->failed) return known->second;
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
            ++S().failedImageLoads;
            ReportMissingPicture(local);
            return nullptr;
        }
        ++table.decodedPixels;
    }
    table.byFile[local] = picture;
    return picture;
}
}  // namespace

int LoadImageFile(const char* path) {
    Session& s = S();
    if (!s.up || !path || !*path) {
        ++s.failedImageLoads;
        return -1;
    }
    const std::string gamePath(path);
    const std::string local = LocalFileOf(gamePath);
    std::shared_ptr<Picture> picture = PictureOfFile(local);
    // A language's copy that cannot be read leaves the original to be drawn.
    if (!picture && local != DiskPath(gamePath)) picture = PictureOfFile(DiskPath(gamePath));
    if (!picture) return -1;
    return NewHandle(std::move(picture), gamePath);
}

void SetPictureLanguage(const char* code) {
    const std::string wanted = code ? code : "";
    if (wanted == PictureLanguage()) return;
    PictureLanguage() = wanted;
    if (!S().up) return;
    // A screen keeps its handles for the whole run: each is pointed at its file in
    // the new language (the pictures of the old one stay cached for a switch back).
    ImageTable& table = Images();
    for (std::size_t i = 0; i < table.handles.size(); ++i) {
        if (!table.handles[i] || table.paths[i].empty()) continue;
        const std::string local = LocalFileOf(table.paths[i]);
        if (local == table.handles[i]->file) continue;
        if (std::shared_ptr<Picture> picture = PictureOfFile(local)) table.handles[i] = std::move(picture);
    }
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


namespace kit_internal {
std::string ImagePathOf(int image) {
    ImageTable& table = Images();
    if (image <= 0 || image > static_cast<int>(table.paths.size())) return "";
    return table.paths[image - 1];
}
}  // namespace kit_internal

namespace kit_test {
int FailedImageLoads() { return S().failedImageLoads; }
int DecodedImageCount() { return static_cast<int>(Images().byFile.size()); }
int PicturesInMemory() { return Images().decodedPixels; }
int LiveImageHandles() { return Images().liveHandles; }

int ImageWidth(int image) {
    const Picture* picture = Lookup(image);
    return picture ? picture->width : -1;
}

int ImageHeight(int image) {
    const Picture* picture = Lookup(image);
    return picture ? picture->height : -1;
}
}  // namespace kit_test
