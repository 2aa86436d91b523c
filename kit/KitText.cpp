// Text: a Japanese font found through fontconfig, opened per pixel size, and
// rendered lines kept in a small cache so that a steady screen renders nothing twice.
#include <SDL.h>
#include <SDL_ttf.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/DrawLog.h"
#include "kit/DrawPieces.h"
#include "kit/Kit.h"
#include "kit/KitState.h"
#include "kit/KitTesting.h"
#include "kit/ScreenMapping.h"
#include "kit/TouchLayout.h"

using namespace kit_internal;

namespace {
constexpr std::size_t kCachedLines = 384;
constexpr int kFormatLimit = 2048;
constexpr std::size_t kFrameLines = 32;
// The readable copy: its text this many points high, shrunk to fit the width but
// never under the smallest; a line drawn smaller than that is copied.
constexpr int kCopyPoints = 14;
constexpr int kSmallestReadablePoints = 12;

struct FontFile {
    bool searched = false;
    std::string path;  // empty: none usable
    int faceIndex = 0;
};

struct RenderedLine {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    // Where its letters are, for SDL's software renderer: most of a line is the
    // see-through space around and between them, which its blender still reads.
    std::vector<kit_internal::DrawPiece> pieces;
};

// A line of text as drawn in the frame being made: what the readable copy repeats.
struct FrameLine {
    std::string text;
    int pixelHeight;  // screen pixels
};

struct TextState {
    bool ttfUp = false;
    std::vector<FrameLine> frameLines;  // this frame's, up to kFrameLines
    long frameLinesOf = -1;             // the present count they were drawn after
    int pixelHeight = 16;
    int outlineColour = 0;
    int outlineWidth = 0;  // 0: no outline
    std::map<int, TTF_Font*> fonts;  // by pixel size in target pixels
    // Least recently used at the back.
    std::list<std::pair<std::string, RenderedLine>> lines;
    std::unordered_map<std::string, std::list<std::pair<std::string, RenderedLine>>::iterator> index;
    long rendered = 0;
};

TextState& Text() {
    static TextState state;
    return state;
}

#ifdef __EMSCRIPTEN__
// The browser has no fontconfig: the page packs the game's font beside its pictures.
FontFile FindJapaneseFont() {
    FontFile file;
    file.searched = true;
    file.path = "/font.ttf";
    return file;
}
#else
// Asks fontconfig for the best font for Japanese and keeps it only if it really
// covers the language (fontconfig always answers with some font).
FontFile FindJapaneseFont() {
    FontFile file;
    file.searched = true;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return file;
    FcPattern* pattern = FcPatternCreate();
    FcLangSet* wanted = FcLangSetCreate();
    FcLangSetAdd(wanted, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddLangSet(pattern, FC_LANG, wanted);
    FcLangSetDestroy(wanted);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    if (match) {
        FcLangSet* languages = nullptr;
        FcChar8* path = nullptr;
        int faceIndex = 0;
        const bool coversJapanese = FcPatternGetLangSet(match, FC_LANG, 0, &languages) == FcResultMatch &&
                                    FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>("ja")) != FcLangDifferentLang;
        if (coversJapanese && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &faceIndex);
            file.path = reinterpret_cast<const char*>(path);
            file.faceIndex = faceIndex;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return file;
}
#endif

// The font is looked up once per process; saying that there is none, too.
FontFile& Font() {
    static FontFile file;
    if (!file.searched) file = FindJapaneseFont();
    return file;
}

void SayNoFontOnce(const char* why) {
    SayOnce("font", std::string("kit: ") + why + "; the game runs without text");
}

TTF_Font* FontOfSize(int targetPixels) {
    TextState& text = Text();
    auto known = text.fonts.find(targetPixels);
    if (known != text.fonts.end()) return known->second;
    const FontFile& file = Font();
    TTF_Font* font = nullptr;
    if (!file.path.empty()) font = TTF_OpenFontIndex(file.path.c_str(), targetPixels, file.faceIndex);
    if (!font && !file.path.empty()) SayNoFontOnce("the Japanese font cannot be opened");
    text.fonts.emplace(targetPixels, font);  // a failure is remembered too
    return font;
}

void DropLines() {
    TextState& text = Text();
    for (auto& entry : text.lines) SDL_DestroyTexture(entry.second.texture);
    text.lines.clear();
    text.index.clear();
}

// The outline's eight directions, in the order they are laid under the line.
constexpr int kOutlineDx[8] = {-1, 0, 1, -1, 1, -1, 0, 1}, kOutlineDy[8] = {-1, -1, -1, 0, 0, 1, 1, 1};

SDL_Surface* RenderIn(TTF_Font* font, const std::string& line, int colour) {
    const SDL_Color fill{static_cast<Uint8>((colour >> 16) & 0xFF), static_cast<Uint8>((colour >> 8) & 0xFF),
                         static_cast<Uint8>(colour & 0xFF), 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), fill);
    if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return converted;
}

// The line laid over its outline (the line in the outline's colour, moved `width`
// target pixels in the eight directions) in one picture, `width` larger on every
// side: drawn once instead of nine times, the edges of the letters blended once
// from what the nine layers make together.
SDL_Surface* RenderOutlined(TTF_Font* font, const std::string& line, int colour, int outlineColour, int width) {
    SDL_Surface* outline = RenderIn(font, line, outlineColour);
    SDL_Surface* letters = outline ? RenderIn(font, line, colour) : nullptr;
    SDL_Surface* out = letters ? SDL_CreateRGBSurfaceWithFormat(0, outline->w + 2 * width, outline->h + 2 * width, 32,
                                                                SDL_PIXELFORMAT_ARGB8888)
                               : nullptr;
    if (out && SDL_LockSurface(out) == 0 && SDL_LockSurface(outline) == 0 && SDL_LockSurface(letters) == 0) {
        // Premultiplied colour and alpha, each layer laid over what is there.
        const int w = out->w, h = out->h;
        std::vector<float> sum(static_cast<std::size_t>(w) * h * 4, 0.0f);
        auto lay = [&](const SDL_Surface* layer, int dx, int dy) {
            for (int y = 0; y < layer->h; ++y) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(layer->pixels) +
                                                                         static_cast<std::ptrdiff_t>(y) * layer->pitch);
                float* to = sum.data() + (static_cast<std::size_t>(y + dy) * w + dx) * 4;
                for (int x = 0; x < layer->w; ++x, to += 4) {
                    const std::uint32_t p = row[x];
                    const float a = static_cast<float>(p >> 24) / 255.0f;
                    if (a == 0.0f) continue;
                    const float keep = 1.0f - a;
                    to[0] = a + to[0] * keep;
                    to[1] = static_cast<float>((p >> 16) & 0xFF) * a + to[1] * keep;
                    to[2] = static_cast<float>((p >> 8) & 0xFF) * a + to[2] * keep;
                    to[3] = static_cast<float>(p & 0xFF) * a + to[3] * keep;
                }
            }
        };
        for (int step = 0; step < 8; ++step) lay(outline, width + kOutlineDx[step] * width, width + kOutlineDy[step] * width);
        lay(letters, width, width);
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(out->pixels) +
                                                         static_cast<std::ptrdiff_t>(y) * out->pitch);
            const float* from = sum.data() + static_cast<std::size_t>(y) * w * 4;
            for (int x = 0; x < w; ++x, from += 4) {
                const float a = from[0];
                if (a <= 0.0f) {
                    row[x] = 0;
                    continue;
                }
                auto channel = [a](float c) { return static_cast<std::uint32_t>(std::min(255.0f, c / a + 0.5f)); };
                row[x] = static_cast<std::uint32_t>(std::lround(a * 255.0f)) << 24 | channel(from[1]) << 16 |
                         channel(from[2]) << 8 | channel(from[3]);
            }
        }
        SDL_UnlockSurface(letters);
        SDL_UnlockSurface(outline);
        SDL_UnlockSurface(out);
    } else if (out) {
        SDL_FreeSurface(out);
        out = nullptr;
    }
    SDL_FreeSurface(outline);
    SDL_FreeSurface(letters);
    return out;
}

// A line rendered in this font size and colour (over an outline `outlineWidth`
// target pixels wide, when > 0), from the cache when it is there.
const RenderedLine* LineOf(const std::string& line, int targetPixels, int colour, int outlineColour = 0,
                           int outlineWidth = 0) {
    TextState& text = Text();
    std::string key = line;
    key += '\0';
    key += std::to_string(targetPixels);
    key += '/';
    key += std::to_string(colour);
    if (outlineWidth > 0) key += '/' + std::to_string(outlineColour) + '/' + std::to_string(outlineWidth);
    auto known = text.index.find(key);
    if (known != text.index.end()) {
        text.lines.splice(text.lines.begin(), text.lines, known->second);
        return &known->second->second;
    }
    TTF_Font* font = FontOfSize(targetPixels);
    if (!font) return nullptr;
    SDL_Surface* surface = outlineWidth > 0 ? RenderOutlined(font, line, colour, outlineColour, outlineWidth)
                                            : RenderIn(font, line, colour);
    if (!surface) return nullptr;
    if (S().softwareRenderer && surface->format->format != S().pictureFormat) {
        // In the pictures' format SDL's software renderer blends it the fast way.
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, S().pictureFormat, 0);
        SDL_FreeSurface(surface);
        surface = converted;
        if (!surface) return nullptr;
    }
    RenderedLine rendered{SDL_CreateTextureFromSurface(S().renderer, surface), surface->w, surface->h, {}};
    if (rendered.texture && S().softwareRenderer && surface->format->Amask == 0xFF000000u && SDL_LockSurface(surface) == 0) {
        rendered.pieces = kit_internal::PiecesOf(static_cast<const std::uint32_t*>(surface->pixels), surface->w,
                                                 surface->h, surface->pitch / 4);
        SDL_UnlockSurface(surface);
    }
    SDL_FreeSurface(surface);
    if (!rendered.texture) return nullptr;
    SDL_SetTextureBlendMode(rendered.texture, SDL_BLENDMODE_BLEND);
    ++text.rendered;
    if (text.lines.size() >= kCachedLines) {
        SDL_DestroyTexture(text.lines.back().second.texture);
        text.index.erase(text.lines.back().first);
        text.lines.pop_back();
    }
    text.lines.emplace_front(key, std::move(rendered));
    text.index.emplace(std::move(key), text.lines.begin());
    return &text.lines.front().second;
}
// Draws a rendered line with its top-left at (x, y) in screen pixels: piece by piece
// where the kit draws on the CPU at the screen's own resolution, the pixels landing
// as one copy would put them (SDL cuts a copy's place to whole pixels the same way).
void DrawLine(const RenderedLine& line, float x, float y, int scale) {
    Session& s = S();
    if (!s.turnOnCpu || scale != 1 || line.pieces.empty()) {
        const SDL_FRect destination{x, y, static_cast<float>(line.width) / scale, static_cast<float>(line.height) / scale};
        SDL_RenderCopyF(s.renderer, line.texture, nullptr, &destination);
        return;
    }
    const int left = static_cast<int>(x), top = static_cast<int>(y);
    bool blending = true;
    SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
    for (const kit_internal::DrawPiece& piece : line.pieces) {
        if (piece.blend != blending) {
            blending = piece.blend;
            SDL_SetTextureBlendMode(line.texture, blending ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        }
        const SDL_Rect source{piece.x, piece.y, piece.w, piece.h};
        const SDL_Rect destination{left + piece.x, top + piece.y, piece.w, piece.h};
        SDL_RenderCopy(s.renderer, line.texture, &source, &destination);
    }
    if (!blending) SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
}

void RememberLine(const std::string& line, int pixelHeight) {
    TextState& text = Text();
    if (text.frameLinesOf != S().presentCount) {
        text.frameLines.clear();
        text.frameLinesOf = S().presentCount;
    }
    for (const FrameLine& known : text.frameLines) {
        if (known.text == line) return;  // drawn twice (a shadow): copied once
    }
    if (text.frameLines.size() < kFrameLines) text.frameLines.push_back({line, pixelHeight});
}

#ifdef __EMSCRIPTEN__
// The text of the frame as the player sees it, each line at its height in CSS
// pixels (in the game or as its copy), in Module.shownText: the page's tests read it.
EM_JS(void, PublishShownText, (const char* json), { Module.shownText = JSON.parse(UTF8ToString(json)); });

void Publish(const std::vector<kit_test::ShownLine>& shown) {
    static std::string published;
    std::string json = "[";
    for (const kit_test::ShownLine& line : shown) {
        if (json.size() > 1) json += ',';
        json += "{\"text\":\"";
        for (char c : line.text) {
            if (c == '"' || c == '\\') json += '\\';
            if (static_cast<unsigned char>(c) >= 0x20) json += c;
        }
        json += "\",\"points\":" + std::to_string(line.points) + ",\"copy\":" + (line.copy ? "true" : "false") + "}";
    }
    json += "]";
    if (json == published) return;
    published = json;
    PublishShownText(json.c_str());
}
#endif

std::vector<kit_test::ShownLine>& Shown() {
    static std::vector<kit_test::ShownLine> shown;
    return shown;
}
}  // namespace

namespace kit_internal {
void DrawReadableCopy(int outputWidth, int outputHeight, double pixelsPerPoint) {
    TextState& text = Text();
    std::vector<kit_test::ShownLine>& shown = Shown();
    shown.clear();
    if (text.frameLinesOf != S().presentCount - 1 && text.frameLinesOf != S().presentCount) text.frameLines.clear();
    const ScreenBox box = FitScreen(outputWidth, outputHeight);
    if (box.w <= 0 || !(pixelsPerPoint > 0)) return;
    const double pointsPerScreenPixel = box.w / static_cast<double>(kScreenWidth) / pixelsPerPoint;
    // Beneath the screen, in the room the buttons leave at the top of the bar.
    const int left = static_cast<int>(kButtonEdgePoints * pixelsPerPoint);
    const int width = outputWidth - 2 * left;
    int top = box.y + box.h + left;
    const int bottom = std::min(outputHeight, box.y + box.h + static_cast<int>(kReadableCopyPoints * pixelsPerPoint));
    for (const FrameLine& line : text.frameLines) {
        const double points = line.pixelHeight * pointsPerScreenPixel;
        shown.push_back({line.text, static_cast<int>(points), false});
        if (points >= kSmallestReadablePoints || !text.ttfUp || top + left > bottom) continue;
        int size = static_cast<int>(kCopyPoints * pixelsPerPoint);
        TTF_Font* font = FontOfSize(size);
        int lineWidth = 0, lineHeight = 0;
        if (!font || TTF_SizeUTF8(font, line.text.c_str(), &lineWidth, &lineHeight) != 0) continue;
        if (lineWidth > width) {
            size = std::max(static_cast<int>(kSmallestReadablePoints * pixelsPerPoint), size * width / lineWidth);
            font = FontOfSize(size);
            if (!font) continue;
        }
        const int skip = TTF_FontLineSkip(font);
        if (top + skip > bottom) continue;
        const RenderedLine* rendered = LineOf(line.text, size, 0xFFFFFF);
        if (!rendered) continue;
        // Cut at the window's margin should it still be too long.
        const SDL_Rect source{0, 0, std::min(rendered->width, width), rendered->height};
        const SDL_Rect destination{left, top, source.w, source.h};
        SDL_RenderCopy(S().renderer, rendered->texture, &source, &destination);
        shown.push_back({line.text, static_cast<int>(size / pixelsPerPoint), true});
        top += skip;
    }
#ifdef __EMSCRIPTEN__
    Publish(shown);
#endif
}

bool StartText() {
    TextState& text = Text();
    text = TextState{};
    if (TTF_Init() != 0) {
        SayNoFontOnce("the font library cannot start");
        return false;
    }
    text.ttfUp = true;
    if (Font().path.empty()) {
        SayNoFontOnce("no Japanese font found through fontconfig");
        return false;
    }
    return true;
}

void StopText() {
    TextState& text = Text();
    DropLines();
    for (auto& entry : text.fonts) {
        if (entry.second) TTF_CloseFont(entry.second);
    }
    text.fonts.clear();
    if (text.ttfUp) TTF_Quit();
    text.ttfUp = false;
}
}  // namespace kit_internal

int SetTextSize(int pixelHeight) {
    if (pixelHeight <= 0) return -1;
    Text().pixelHeight = pixelHeight;
    return 0;
}

int TextSize() { return Text().pixelHeight; }

int SetTextOutline(int colour, int width) {
    if (width < 0) return -1;
    Text().outlineColour = colour;
    Text().outlineWidth = width;
    return 0;
}

int DrawTextFormatted(int x, int y, int colour, const char* utf8Format, ...) {
    Session& s = S();
    TextState& text = Text();
    if (!s.up || !utf8Format) return -1;
    char buffer[kFormatLimit];
    va_list values;
    va_start(values, utf8Format);
    std::vsnprintf(buffer, sizeof buffer, utf8Format, values);
    va_end(values);
    if (DrawLogOn()) {
        kit_test::DrawCall call;
        call.kind = kit_test::DrawKind::Text;
        call.what = buffer;
        call.x1 = call.x2 = x;
        call.y1 = call.y2 = y;
        call.colour = colour & 0xFFFFFF;
        call.size = text.pixelHeight;
        call.drawn = text.ttfUp && !Font().path.empty() && !s.clipEmpty;
        LogDraw(std::move(call));
    }
    if (!text.ttfUp || Font().path.empty() || s.clipEmpty) return 0;
    ClearIfPending();

    // Rendered at the target's own resolution, so text stays sharp in a large window.
    const int scale = s.renderScale;
    const int targetPixels = text.pixelHeight * scale;
    TTF_Font* font = FontOfSize(targetPixels);
    if (!font) return 0;
    const float lineStep = static_cast<float>(TTF_FontLineSkip(font)) / scale;
    float top = static_cast<float>(y);
    const std::string all(buffer);
    std::size_t start = 0;
    while (start <= all.size()) {
        std::size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        const std::string line = all.substr(start, end - start);
        if (!line.empty()) RememberLine(line, text.pixelHeight);
        if (!line.empty()) {
            // The outline: the line in the outline's colour, moved by its width in
            // the eight directions, under the line itself; all in one picture.
            const int outline = text.outlineWidth;
            if (const RenderedLine* rendered = LineOf(line, targetPixels, colour & 0xFFFFFF,
                                                      text.outlineColour & 0xFFFFFF, outline * scale)) {
                DrawLine(*rendered, static_cast<float>(x - outline), top - static_cast<float>(outline), scale);
            }
        }
        top += lineStep;
        start = end + 1;
    }
    return 0;
}

namespace kit_internal {
std::string FrameLinesKey() {
    TextState& text = Text();
    std::string key;
    // As DrawReadableCopy takes them.
    if (text.frameLinesOf != S().presentCount - 1 && text.frameLinesOf != S().presentCount) return key;
    for (const FrameLine& line : text.frameLines) {
        key += line.text;
        key += '\n';
        key += std::to_string(line.pixelHeight);
        key += '\n';
    }
    return key;
}
}  // namespace kit_internal

namespace kit_test {
std::vector<ShownLine> ShownText() { return Shown(); }
bool HasFont() { return Text().ttfUp && !Font().path.empty(); }
long RenderedTextLines() { return Text().rendered; }

bool MeasureText(const std::string& text, int pixelHeight, int* width, int* height) {
    if (!HasFont() || pixelHeight <= 0) return false;
    TTF_Font* font = FontOfSize(pixelHeight);
    if (!font) return false;
    *width = 0;
    *height = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        int w = 0, h = 0;
        const std::string line = text.substr(start, end - start);
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) *width = std::max(*width, w);
        *height += end == text.size() ? TTF_FontHeight(font) : TTF_FontLineSkip(font);
        start = end + 1;
    }
    return true;
}
}  // namespace kit_test
