#pragma once
// The loaded pictures, shared by the kit's files that load, turn and draw them.
// Only kit/ includes this.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/DrawPieces.h"
#include "kit/TurnedPicture.h"

namespace kit_internal {

// A picture turned to one angle, kept for the next draw at that angle.
struct KeptTurn {
    SDL_Texture* texture = nullptr;
    TurnBox box;
    std::vector<DrawPiece> pieces;  // what of the box is drawn, and how; empty: all of it
    std::uint64_t lastDrawn = 0;    // the turned draw it last served
    int draws = 0;                  // draws it has served, until it is cut into pieces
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
    // The frame each angle step not kept yet was last drawn in: a turn is kept once it
    // is drawn in two frames running, as a body at rest is. A tumbling body reaches
    // a new step nearly every frame, and keeping each would only make and drop them.
    std::unordered_map<int, long> sightings;
    // The last turn made and not kept, in one texture big enough for any angle: all
    // that large pictures have, since a full turn of them would take too much memory.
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

ImageTable& Images();
// The picture behind a handle; nullptr for a handle never made or deleted.
Picture* Lookup(int image);
// The picture behind a handle with its pixels decoded; nullptr when there is none
// or it has nothing to draw. Needs the kit up (the renderer makes its texture).
Picture* Drawable(int image);
// How a picture is blended when drawn, transparent or not.
SDL_BlendMode BlendFor(const Picture& picture, bool transparent);

// Kept turns (kit/KeptTurns.cpp).
// Draws a picture turned about (cx, cy), blending its alpha, at its own size, from a
// turn made on the CPU at the nearest kept angle step.
int DrawTurnedOnCpu(Picture& picture, int cx, int cy, double radians, bool flip);
// Steps in a whole turn of the picture.
int AngleSteps(Picture& picture);
// Forgets the count of kept bytes, once every picture has gone.
void ForgetKeptTurns();

}  // namespace kit_internal
