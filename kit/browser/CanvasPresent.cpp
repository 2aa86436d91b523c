// Showing the screen in the browser when SDL's software renderer draws it.
//
// The canvas holds the display's own pixels: its CSS size times devicePixelRatio,
// which SDL fits again on every resize, turn and zoom. The 900 x 600 screen goes
// into a picture of its own size in one copy, which the browser shows scaled to
// the screen's box, smoothed, under the canvas. So the screen is never shrunk to
// the page's CSS pixels first and blown up by the browser in blocks afterwards.
//
// The on-screen buttons are drawn at the display's pixels too, by the kit's own
// touch code, into a layer of their own; only the buttons' squares are copied out
// of it, and only after something that can change them: a finger, the screen's
// buttons, the window's size.
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/Kit.h"
#include "kit/KitState.h"
#include "kit/ScreenMapping.h"
#include "kit/TouchLayout.h"

namespace kit_internal {
namespace {

// The screen's pixels (RGBA) into a picture of the screen's own size that the page
// shows in the box (output pixels), scaled and smoothed by the browser as it puts
// the page together: redrawing a canvas of the display's pixels every frame cost
// a CPU-drawn browser most of its frames. The canvas itself lies over the picture:
// black bars, clear over the game, and the buttons' squares from their layer;
// it is painted again only when the canvas, the box or the buttons change.
EM_JS(void, PaintCanvas, (const void* pixels, int width, int height, int boxX, int boxY, int boxW, int boxH), {
    var canvas = Module['canvas'];
    var shown = Module.gameShown;
    if (!shown || shown.canvas !== canvas) {
        var picture = document.createElement('canvas');
        picture.id = 'picture';
        picture.style.cssText = 'position: fixed; pointer-events: none; image-rendering: auto;';
        canvas.parentNode.insertBefore(picture, canvas);
        shown = Module.gameShown = { canvas: canvas, context: canvas.getContext('2d'), width: -1, height: -1,
            box: '', picture: picture, pictureContext: null, layer: null, layerContext: null, buttons: [],
            buttonsChanged: false };
    }
    var picture = shown.picture;
    if (picture.width !== width || picture.height !== height) {
        picture.width = width;
        picture.height = height;
        shown.pictureContext = null;
    }
    if (!shown.pictureContext) shown.pictureContext = picture.getContext('2d');
    shown.pictureContext.putImageData(
        new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height), 0, 0);
    var box = boxX + ',' + boxY + ',' + boxW + ',' + boxH;
    if (canvas.width === shown.width && canvas.height === shown.height && box === shown.box && !shown.buttonsChanged) {
        return;
    }
    shown.width = canvas.width;
    shown.height = canvas.height;
    shown.box = box;
    shown.buttonsChanged = false;
    // The box in CSS pixels, where the canvas's own CSS box puts it.
    var rect = canvas.getBoundingClientRect();
    var cssPerPixel = rect.width / canvas.width;
    picture.style.left = (rect.left + boxX * cssPerPixel) + 'px';
    picture.style.top = (rect.top + boxY * cssPerPixel) + 'px';
    picture.style.width = (boxW * cssPerPixel) + 'px';
    picture.style.height = (boxH * cssPerPixel) + 'px';
    var context = shown.context;
    context.fillStyle = '#000';
    context.fillRect(0, 0, canvas.width, canvas.height);
    context.clearRect(boxX, boxY, boxW, boxH);
    shown.buttons.forEach(function(b) {
        context.drawImage(shown.layer, b.x, b.y, b.w, b.h, b.x, b.y, b.w, b.h);
    });
});

// The buttons' squares (x, y, w, h: four ints each) and their
// pixels (RGBA, not premultiplied, one square after another) into the layer.
EM_JS(void, PaintButtonLayer, (const int* squares, int count, const void* pixels, int layerW, int layerH), {
    var shown = Module.gameShown;
    if (!shown) return;
    if (!shown.layer || shown.layer.width !== layerW || shown.layer.height !== layerH) {
        shown.layer = document.createElement('canvas');
        shown.layer.width = layerW;
        shown.layer.height = layerH;
        shown.layerContext = shown.layer.getContext('2d');
    }
    var buttons = [];
    var offset = pixels;
    for (var i = 0; i < count; i++) {
        var s = HEAP32.subarray((squares >> 2) + i * 4, (squares >> 2) + i * 4 + 4);
        var bytes = new Uint8ClampedArray(HEAPU8.buffer, offset, s[2] * s[3] * 4);
        shown.layerContext.putImageData(new ImageData(bytes, s[2], s[3]), s[0], s[1]);
        offset += s[2] * s[3] * 4;
        buttons.push({ x: s[0], y: s[1], w: s[2], h: s[3] });
    }
    shown.buttons = buttons;
    shown.buttonsChanged = true;  // squares that went away are painted over too
});

struct ButtonLayer {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::vector<SDL_Rect> squares;   // what the page was last given
    std::vector<int> actions;        // the screen's buttons then
    unsigned fingerEvents = ~0u;     // the finger events seen by then
    std::string lines;               // the frame's lines of text then (see FrameLinesKey)
};

ButtonLayer layer;
unsigned fingerEvents = 0;

// Counts finger events as SDL takes them in: a press, a lift or a move can change
// how a button looks.
int CountFingerEvents(void*, SDL_Event* event) {
    if (event->type == SDL_FINGERDOWN || event->type == SDL_FINGERUP || event->type == SDL_FINGERMOTION) {
        ++fingerEvents;
    }
    return 0;
}

// Alpha blending onto a clear layer leaves colours multiplied by their alpha; the
// canvas wants them whole.
void Unpremultiply(std::uint8_t* rgba, std::size_t pixels) {
    for (std::size_t i = 0; i < pixels; ++i, rgba += 4) {
        const unsigned a = rgba[3];
        if (a == 0 || a == 255) continue;
        for (int c = 0; c < 3; ++c) rgba[c] = static_cast<std::uint8_t>(std::min(255u, (rgba[c] * 255u + a / 2) / a));
    }
}

// Draws the buttons into the layer again and gives the page their squares, when
// something that can change them has changed since the last time.
void UpdateButtonLayer(int outputWidth, int outputHeight) {
    Session& s = S();
    static bool watching = false;
    if (!watching) {
        SDL_AddEventWatch(CountFingerEvents, nullptr);
        watching = true;
    }
    // Laid out at the display's pixels per point, as DrawTouchButtons draws them.
    const double pixelsPerPoint = PixelsPerPoint(outputWidth);
    const std::vector<TouchButtonBox> boxes =
        s.touchSeen ? LayOutTouchButtons(s.controls.touchKeys, outputWidth, outputHeight, pixelsPerPoint)
                    : std::vector<TouchButtonBox>{};
    // The readable copy of small lines goes into the room beneath the game
    // (DrawReadableCopy), drawn into the layer with the buttons.
    const ScreenBox screenBox = FitScreen(outputWidth, outputHeight);
    const int copyTop = screenBox.y + screenBox.h;
    const int copyBottom =
        std::min(outputHeight, copyTop + static_cast<int>(kReadableCopyPoints * pixelsPerPoint));
    const std::string lines = copyBottom > copyTop ? FrameLinesKey() : std::string();
    if (boxes.empty() && layer.squares.empty() && lines.empty()) return;
    if (fingerEvents == layer.fingerEvents && s.controls.touchKeys == layer.actions && outputWidth == layer.width &&
        outputHeight == layer.height && lines == layer.lines) {
        return;
    }
    if (!layer.texture || layer.width != outputWidth || layer.height != outputHeight) {
        if (layer.texture) SDL_DestroyTexture(layer.texture);
        layer = ButtonLayer{};
        layer.texture = SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, outputWidth,
                                          outputHeight);
        if (!layer.texture) return;
        layer.width = outputWidth;
        layer.height = outputHeight;
    }
    SDL_SetRenderTarget(s.renderer, layer.texture);
    SDL_RenderSetScale(s.renderer, 1.0f, 1.0f);
    SDL_RenderSetClipRect(s.renderer, nullptr);
    // Clear where buttons were and are: the rest of the layer is never copied out.
    std::vector<SDL_Rect> squares;
    const SDL_Rect whole{0, 0, outputWidth, outputHeight};
    for (const TouchButtonBox& b : boxes) {
        const SDL_Rect square{b.x, b.y, b.size, b.size};
        SDL_Rect inside;
        if (!SDL_IntersectRect(&square, &whole, &inside)) continue;
        squares.push_back(inside);
    }
    if (copyBottom > copyTop) squares.push_back(SDL_Rect{0, copyTop, outputWidth, copyBottom - copyTop});
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 0);
    if (!layer.squares.empty()) SDL_RenderFillRects(s.renderer, layer.squares.data(), static_cast<int>(layer.squares.size()));
    if (!squares.empty()) SDL_RenderFillRects(s.renderer, squares.data(), static_cast<int>(squares.size()));
    DrawTouchButtons(outputWidth, outputHeight);
    std::vector<int> flat;
    std::size_t bytes = 0;
    for (const SDL_Rect& r : squares) bytes += static_cast<std::size_t>(r.w) * r.h * 4;
    std::vector<std::uint8_t> pixels(bytes);
    std::size_t offset = 0;
    for (std::size_t i = 0; i < squares.size(); ++i) {
        const SDL_Rect& r = squares[i];
        if (SDL_RenderReadPixels(s.renderer, &r, SDL_PIXELFORMAT_ABGR8888, pixels.data() + offset, r.w * 4) != 0) {
            std::fill(pixels.begin() + offset, pixels.begin() + offset + r.w * r.h * 4, 0);
        }
        Unpremultiply(pixels.data() + offset, static_cast<std::size_t>(r.w) * r.h);
        offset += static_cast<std::size_t>(r.w) * r.h * 4;
        flat.insert(flat.end(), {r.x, r.y, r.w, r.h});
    }
    PaintButtonLayer(flat.data(), static_cast<int>(squares.size()), pixels.data(), outputWidth, outputHeight);
    layer.squares = squares;
    layer.actions = s.controls.touchKeys;
    layer.fingerEvents = fingerEvents;
    layer.lines = lines;
    BindScreen();
}
}  // namespace

bool PresentInCanvas() {
    Session& s = S();
    const bool redLast = s.screenFormat == SDL_PIXELFORMAT_RGB888;
    if (!s.softwareRenderer || s.renderScale != 1 || (!redLast && s.screenFormat != SDL_PIXELFORMAT_BGR888)) {
        return false;
    }
    int outputWidth = 0, outputHeight = 0;
    OutputSize(&outputWidth, &outputHeight);
    static std::vector<Uint32> frame;
    frame.resize(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
    const SDL_Rect area = ScreenArea();
    if (SDL_RenderReadPixels(s.renderer, &area, s.screenFormat, frame.data(), kScreenWidth * 4) != 0) return false;
    // The canvas wants red first and every alpha byte set (in SIMD lanes).
    if (redLast) {
        for (Uint32& p : frame) p = 0xFF000000u | (p & 0x00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
    } else {
        for (Uint32& p : frame) p |= 0xFF000000u;
    }
    UpdateButtonLayer(outputWidth, outputHeight);
    const ScreenBox box = FitScreen(outputWidth, outputHeight);
    PaintCanvas(frame.data(), kScreenWidth, kScreenHeight, box.x, box.y, box.w, box.h);
    return true;
}

void ForgetButtonLayer() {
    if (layer.texture) SDL_DestroyTexture(layer.texture);
    layer = ButtonLayer{};
}
}  // namespace kit_internal
