// Drawing pictures and lines on the screen, clipping, and copying the screen into a
// picture; each draw is written to the test's draw log.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "kit/DrawLog.h"
#include "kit/Kit.h"
#include "kit/KitState.h"
#include "kit/KitTesting.h"
#include "kit/PictureStore.h"

using namespace kit_internal;

namespace {
// Draws the picture into a destination rectangle in screen pixels. Opaque drawing
// copies the picture's pixels as they are; transparent drawing blends its alpha.
int Copy(int image, bool transparent, const SDL_FRect& destination, double angleDegrees = 0.0, bool flip = false) {
    Session& s = S();
    if (!s.up) return -1;
    Picture* picture = Drawable(image);
    if (!picture) return -1;
    if (s.clipEmpty) return 0;
    if (angleDegrees == 0.0 && !flip) {
        const SDL_BlendMode blend = BlendFor(*picture, transparent);
        // An opaque copy over the whole screen replaces whatever a clear would leave.
        if (blend == SDL_BLENDMODE_NONE &&
            ScreenCoveredBy(destination.x, destination.y, destination.w, destination.h)) {
            s.clearPending = false;
        } else {
            ClearIfPending();
        }
        SDL_SetTextureBlendMode(picture->texture, blend);
        return SDL_RenderCopyF(s.renderer, picture->texture, nullptr, &destination);
    }
    ClearIfPending();
    // A turned copy has see-through corners whatever the picture.
    SDL_SetTextureBlendMode(picture->texture, transparent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    return SDL_RenderCopyExF(s.renderer, picture->texture, nullptr, &destination, angleDegrees, nullptr,
                             flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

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
    ClearIfPending();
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

// The screen is opaque, and so is its copy.
int CaptureScreenToImage(int x1, int y1, int x2, int y2, int image) {
    Session& s = S();
    Picture* picture = Lookup(image);
    if (!s.up || !picture || !picture->capturable) return -1;
    if (x1 < 0 || y1 < 0 || x2 > kScreenWidth || y2 > kScreenHeight) return -1;
    if (x2 - x1 != picture->width || y2 - y1 != picture->height || picture->width <= 0) return -1;
    LogShape(kit_test::DrawKind::Capture, x1, y1, x2, y2);
    ClearIfPending();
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
