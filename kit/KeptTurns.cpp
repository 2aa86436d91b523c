// Turned pictures made on the CPU and kept for the next draw at the same angle, within
// a byte budget.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "kit/KitState.h"
#include "kit/KitTesting.h"
#include "kit/PictureStore.h"

namespace kit_internal {
namespace {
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
// A kept turn is cut into pieces once it has served this many draws: cutting reads
// it through a dozen times, which a body that rests for a moment never pays back.
constexpr int kDrawsBeforeCutting = 8;
std::size_t keptTurnsBudget = kKeptTurnsBudget;
std::size_t keptTurnsBytes = 0;
std::uint64_t drawnTurns = 0;  // turned draws served from kept turns or new ones
long turnsMade = 0;

std::size_t BytesOf(const TurnBox& box) { return static_cast<std::size_t>(box.w) * box.h * 4; }
std::size_t BytesOf(const std::vector<DrawPiece>& pieces) { return pieces.capacity() * sizeof(DrawPiece); }
std::size_t BytesOf(const KeptTurn& kept) { return BytesOf(kept.box) + BytesOf(kept.pieces); }
}  // namespace

void Picture::DropTurns() {
    for (auto& kept : turns) {
        keptTurnsBytes -= std::min(keptTurnsBytes, BytesOf(kept.second));
        SDL_DestroyTexture(kept.second.texture);
    }
    turns.clear();
    if (lastTurn) SDL_DestroyTexture(lastTurn);
    keptTurnsBytes -= std::min(keptTurnsBytes, lastTurnBytes);
    lastTurn = nullptr;
    lastTurnKey = -1;
    lastTurnBytes = 0;
}


namespace {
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
            keptTurnsBytes -= std::min(keptTurnsBytes, BytesOf(kept->second));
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

// Cuts a kept turn into the pieces to draw, from its texture's pixels.
void Cut(KeptTurn& kept) {
    void* pixels = nullptr;
    int pitch = 0;
    const SDL_Rect area{0, 0, kept.box.w, kept.box.h};
    if (SDL_LockTexture(kept.texture, &area, &pixels, &pitch) != 0) return;
    kept.pieces = PiecesOf(static_cast<const std::uint32_t*>(pixels), kept.box.w, kept.box.h, pitch / 4);
    SDL_UnlockTexture(kept.texture);
    keptTurnsBytes += BytesOf(kept.pieces);
}

// Whether this angle step of the picture was drawn in this frame or the last, and
// notes that it is drawn now. Steps not drawn for a frame are forgotten once there
// are many.
bool DrawnInThisOrLastFrame(Picture& picture, int key) {
    const long frame = S().presentCount;
    auto& sightings = picture.sightings;
    const auto seen = sightings.find(key);
    const bool recent = seen != sightings.end() && seen->second >= frame - 1;
    if (!recent && sightings.size() >= 256) {
        for (auto it = sightings.begin(); it != sightings.end();) {
            it = it->second < frame - 1 ? sightings.erase(it) : std::next(it);
        }
    }
    sightings[key] = frame;
    return recent;
}

}  // namespace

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
    ClearIfPending();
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
    // What of the box is drawn: a kept turn's pieces, or the whole box.
    DrawPiece whole;
    const DrawPiece* pieces = &whole;
    std::size_t pieceCount = 1;
    auto kept = radius <= kKeptTurnsRadius ? picture.turns.find(key) : picture.turns.end();
    if (kept == picture.turns.end() && radius <= kKeptTurnsRadius && DrawnInThisOrLastFrame(picture, key)) {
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
        picture.sightings.erase(key);
        kept = picture.turns.emplace(key, KeptTurn{made, box}).first;
    }
    if (kept != picture.turns.end()) {
        kept->second.lastDrawn = drawnTurns;
        if (++kept->second.draws == kDrawsBeforeCutting) Cut(kept->second);
        texture = kept->second.texture;
        box = kept->second.box;
        if (!kept->second.pieces.empty()) {
            pieces = kept->second.pieces.data();
            pieceCount = kept->second.pieces.size();
        }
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
            // Drawn once, the turn is not worth cutting: it is drawn whole.
            if (!FillTurn(picture, picture.lastTurn, degrees, flip, picture.lastTurnBox)) return -1;
            picture.lastTurnKey = key;
            ++turnsMade;
        }
        picture.lastTurnDrawn = drawnTurns;
        texture = picture.lastTurn;
        box = picture.lastTurnBox;
    }
    // Placed as SDL's software renderer places a turned copy: from the whole-pixel
    // top-left of the unturned picture. The blended pieces come first, so that the
    // texture's blending changes at most twice a draw (SDL prepares its blitter
    // anew at every change).
    const int originX = static_cast<int>(left) + box.x, originY = static_cast<int>(top) + box.y;
    bool blending = true;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    whole = DrawPiece{0, 0, static_cast<std::int16_t>(box.w), static_cast<std::int16_t>(box.h), true};
    for (std::size_t i = 0; i < pieceCount; ++i) {
        const DrawPiece& piece = pieces[i];
        if (piece.blend != blending) {
            blending = piece.blend;
            SDL_SetTextureBlendMode(texture, blending ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        }
        const SDL_Rect source{piece.x, piece.y, piece.w, piece.h};
        const SDL_Rect destination{originX + piece.x, originY + piece.y, piece.w, piece.h};
        if (SDL_RenderCopy(s.renderer, texture, &source, &destination) != 0) return -1;
    }
    return 0;
}


void ForgetKeptTurns() { keptTurnsBytes = 0; }
}  // namespace kit_internal

namespace kit_test {
std::size_t KeptTurnBytes() { return kit_internal::keptTurnsBytes; }
long TurnsMade() { return kit_internal::turnsMade; }
void SetKeptTurnBudget(std::size_t bytes) {
    kit_internal::keptTurnsBudget = bytes ? bytes : kit_internal::kKeptTurnsBudget;
}

double KeptTurnStep(int image) {
    using namespace kit_internal;
    Picture* picture = S().up && S().turnOnCpu ? Drawable(image) : nullptr;
    if (!picture || !picture->cpuPixels) return 0.0;
    return 2.0 * M_PI / AngleSteps(*picture);
}
}  // namespace kit_test
