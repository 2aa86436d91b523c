// The opening demo's toy shapes, the main menu and the shared score board.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/assets/Materials.h"
#include "tools/assets/Pictures.h"
#include "tools/assets/Words.h"

namespace {

// A toy block: bright colour, rounded bevel and a symbol stamped on it.
void ToyBlock(Canvas& c, Rgb base, const char* symbol) {
    ShadedBox(c.cr, 0, 0, c.width, c.height, base, 0, 2.5);
    RoundedRectPath(c.cr, 5, 5, c.width - 10, c.height - 10, 4);
    SetColor(c.cr, {1, 1, 1}, 0.35);
    cairo_set_line_width(c.cr, 2);
    cairo_stroke(c.cr);
    TextStyle style;
    style.pixelSize = std::min(c.width, c.height) * 0.6;
    style.color = {1, 1, 1};
    style.outlineWidth = 1.5;
    style.outlineColor = Shade(base, 0.45);
    DrawTextCentered(c.cr, symbol, c.width / 2.0, c.height / 2.0, style);
}

void ToyBall(Canvas& c, Rgb base, Rgb stripe) {
    const double r = c.width / 2.0;
    PaintBall(c, base);
    // A band around the ball so its spin shows.
    cairo_save(c.cr);
    cairo_arc(c.cr, r, r, r - 1.5, 0, 2 * M_PI);
    cairo_clip(c.cr);
    SetColor(c.cr, stripe, 0.85);
    cairo_rectangle(c.cr, 0, r - r * 0.18, c.width, r * 0.36);
    cairo_fill(c.cr);
    cairo_restore(c.cr);
    cairo_arc(c.cr, r, r, r - 1, 0, 2 * M_PI);
    SetColor(c.cr, Shade(base, 0.35));
    cairo_set_line_width(c.cr, 2);
    cairo_stroke(c.cr);
    cairo_arc(c.cr, r * 0.65, r * 0.6, r * 0.15, 0, 2 * M_PI);
    SetColor(c.cr, {1, 1, 1}, 0.6);
    cairo_fill(c.cr);
}

struct ButtonLook {
    Rgb color;
    const char* name;
};

constexpr ButtonLook kButtons[4] = {
    {Rgb255(236, 120, 40), SayLater("解体")},
    {Rgb255(60, 150, 230), SayLater("ころころ")},
    {Rgb255(70, 60, 150), SayLater("無重力")},
    {Rgb255(70, 170, 90), SayLater("ふりー")},
};

void Emblem(cairo_t* cr, int game) {
    switch (game) {
        case 0: {  // a wrecking ball swinging into a little brick wall
            SetColor(cr, Rgb255(60, 60, 60));
            cairo_set_line_width(cr, 2);
            cairo_move_to(cr, 30, 10);
            cairo_line_to(cr, 42, 36);
            cairo_stroke(cr);
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 2; ++col)
                    ShadedBox(cr, 56 + col * 13 + (row % 2) * 4, 24 + row * 9, 12, 8, palette::kBrick, 1, 1);
            ShadedBall(cr, 42, 40, 11, Rgb255(70, 74, 82), 1.5);
            break;
        }
        case 1: {  // the blue ball with its face rolling on grass
            SetColor(cr, palette::kGrass);
            cairo_rectangle(cr, 14, 54, 72, 6);
            cairo_fill(cr);
            ShadedBall(cr, 50, 34, 19, kPlayerBlue, 1.5);
            PaintBallFace(cr, 50, 34, 19, BallFace::Glum);
            break;
        }
        case 2: {  // the face block among stars
            Speckle(cr, 12, 10, 76, 48, 14, 77, {1, 1, 0.8}, 0.9, 1.4);
            cairo_save(cr);
            cairo_translate(cr, 50, 34);
            cairo_rotate(cr, -0.25);
            ShadedBox(cr, -17, -17, 34, 34, Rgb255(250, 210, 90), 5, 1.5);
            TextStyle face;
            face.pixelSize = 13;
            face.color = {0.15, 0.1, 0.05};
            DrawTextFitted(cr, "ﾟДﾟ", 0, 1, 28, face);
            cairo_restore(cr);
            break;
        }
        default: {  // a crate, a ball and a car wheel: anything goes
            ShadedBox(cr, 22, 30, 26, 26, palette::kPine, 2, 1.5);
            ShadedBall(cr, 64, 44, 12, Rgb255(230, 70, 70), 1.5);
            ShadedBall(cr, 48, 20, 9, Rgb255(250, 200, 50), 1.5);
            break;
        }
    }
}

}  // namespace

namespace paint {

void DemoBlock1(Canvas& c) { ToyBlock(c, Rgb255(230, 70, 70), "★"); }
void DemoBlock2(Canvas& c) { ToyBlock(c, Rgb255(60, 130, 230), "◆"); }
void DemoBlock3(Canvas& c) { ToyBall(c, Rgb255(80, 190, 90), Rgb255(255, 255, 255)); }
void DemoBlock4(Canvas& c) { ToyBall(c, Rgb255(250, 200, 50), Rgb255(240, 110, 40)); }
void DemoBlock5(Canvas& c) { ToyBall(c, Rgb255(170, 90, 210), Rgb255(255, 255, 255)); }
void DemoBlock6(Canvas& c) { ToyBlock(c, Rgb255(245, 150, 40), "●●●"); }

void DemoTitle(Canvas& c) {
    cairo_t* cr = c.cr;
    ShadedBox(cr, 0, 0, c.width, c.height, Rgb255(255, 248, 225), 0, 3);
    RoundedRectPath(cr, 7, 7, c.width - 14, c.height - 14, 8);
    SetColor(cr, Rgb255(240, 120, 60));
    cairo_set_line_width(cr, 2);
    const double dash[] = {8, 5};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // One colour per character, like toy letters: six of them fill the board; a
    // longer name gets narrower, smaller ones.
    std::vector<std::string> letters;
    for (const char* at = Say("ズモルゲーム"); *at;) {
        const char* next = at + 1;
        while ((*next & 0xC0) == 0x80) ++next;  // the rest of one UTF-8 character
        if (*at != ' ') letters.emplace_back(at, next);
        at = next;
    }
    const Rgb colors[] = {Rgb255(230, 70, 70), Rgb255(245, 150, 40), Rgb255(230, 190, 30),
                          Rgb255(70, 170, 90), Rgb255(60, 130, 230), Rgb255(150, 80, 200)};
    const int count = static_cast<int>(letters.size());
    const double step = count > 6 ? 280.0 / (count - 1) : 56;
    // Sized to keep clear of the dashed border all round.
    TextStyle style;
    style.pixelSize = count > 6 ? 54 * std::min(1.0, step / 44) : 54;  // a Latin letter is narrower than a kana
    style.outlineWidth = 3;
    style.outlineColor = Rgb255(60, 40, 30);
    for (int i = 0; i < count; ++i) {
        style.color = colors[i % 6];
        const double x = 60 + i * step, y = 50 + ((i % 2) ? 3 : -3);
        DrawTextCentered(cr, letters[i].c_str(), x, y, style);
    }
}

void MenuBackground(Canvas& c) {
    cairo_t* cr = c.cr;
    // Pale morning sky, light enough for the black and olive menu texts.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 600);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.74, 0.88, 0.98);
    cairo_pattern_add_color_stop_rgb(sky, 0.7, 0.96, 0.97, 0.92);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.98, 0.96, 0.86);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    // Soft sun rays from the middle.
    cairo_save(cr);
    cairo_translate(cr, 450, 300);
    for (int i = 0; i < 16; ++i) {
        cairo_rotate(cr, M_PI / 8);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 700, -90);
        cairo_line_to(cr, 700, 90);
        cairo_close_path(cr);
        SetColor(cr, {1, 1, 1}, i % 2 ? 0.18 : 0.0);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Clouds.
    const double clouds[][3] = {{120, 90, 30}, {420, 60, 24}, {760, 110, 34}, {330, 420, 22}, {600, 380, 26}};
    for (const auto& cl : clouds) {
        SetColor(cr, {1, 1, 1}, 0.85);
        for (int k = -1; k <= 1; ++k) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, cl[0] + k * cl[2], cl[1] + (k == 0 ? -cl[2] * 0.4 : 0), cl[2] * (k == 0 ? 1.1 : 0.8), 0,
                      2 * M_PI);
        }
        cairo_fill(cr);
    }
    // Gentle hills at the bottom, still light.
    SetColor(cr, Rgb255(190, 228, 160));
    cairo_move_to(cr, 0, 560);
    cairo_curve_to(cr, 200, 520, 350, 540, 450, 555);
    cairo_curve_to(cr, 600, 575, 750, 520, 900, 545);
    cairo_line_to(cr, 900, 600);
    cairo_line_to(cr, 0, 600);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Shelves the buttons stand on (the bodies under them are invisible).
    const double shelves[][2] = {{200, 260}, {700, 260}, {200, 530}, {700, 530}};
    for (const auto& s : shelves) {
        ShadedBox(cr, s[0] - 60, s[1] - 15, 120, 14, palette::kOak, 3, 2);
        ShadedBox(cr, s[0] - 8, s[1] - 1, 16, 20, Shade(palette::kOak, 0.8), 2, 1.5);
    }
    // The collection's name, big and friendly, between the buttons.
    TextStyle title;
    title.pixelSize = 64;
    title.color = Rgb255(250, 140, 60);
    title.outlineWidth = 4;
    title.outlineColor = {1, 1, 1};
    DrawTextFitted(cr, Say("ズモルゲーム"), 450, 330, 440, title);
    TextStyle sub;
    sub.pixelSize = 22;
    sub.color = Rgb255(90, 110, 140);
    DrawTextFitted(cr, Say("4つの物理げえむ"), 450, 385, 440, sub);
}

void MenuButtonQuarter(Canvas& c, int game, int quarter) {
    cairo_t* cr = c.cr;
    const ButtonLook& look = kButtons[game];
    // Draw the whole 100 x 100 button and keep this quarter of it.
    cairo_translate(cr, -50.0 * ((quarter - 1) % 2), -50.0 * ((quarter - 1) / 2));
    ShadedBox(cr, 0, 0, 100, 100, look.color, 0, 2.5);
    RoundedRectPath(cr, 5, 5, 90, 90, 9);
    SetColor(cr, {1, 1, 1}, 0.5);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The emblem's window: night sky for the space game, light for the others.
    RoundedRectPath(cr, 9, 8, 82, 58, 6);
    SetColor(cr, game == 2 ? Rgb255(20, 22, 60) : Rgb{1, 1, 1}, game == 2 ? 1.0 : 0.8);
    cairo_fill(cr);
    Emblem(cr, game);
    TextStyle name;
    name.pixelSize = 19;
    name.color = {1, 1, 1};
    name.outlineWidth = 2;
    name.outlineColor = Shade(look.color, 0.4);
    DrawTextFitted(cr, Say(look.name), 50, 81, 84, name);
    // Thin cracks where the pieces will come apart.
    SetColor(cr, Shade(look.color, 0.4), 0.5);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, 50, 0);
    cairo_line_to(cr, 50, 100);
    cairo_move_to(cr, 0, 50);
    cairo_line_to(cr, 100, 50);
    cairo_stroke(cr);
}

void ScoreBoard(Canvas& c) {
    cairo_t* cr = c.cr;
    // Dark slate in a wooden frame: white 80-px text sits on it.
    ShadedBox(cr, 0, 0, c.width, c.height, palette::kOak, 18, 2.5);
    ShadedBox(cr, 10, 10, c.width - 20, c.height - 20, Rgb255(40, 60, 52), 10, 2);
    Speckle(cr, 14, 14, c.width - 28, c.height - 28, 90, 5, {1, 1, 1}, 0.08, 1.5);
    const double w = c.width, h = c.height;
    const double bolts[][2] = {{16, 16}, {w - 16, 16}, {16, h - 16}, {w - 16, h - 16}};
    for (const auto& b : bolts) ShadedBall(cr, b[0], b[1], 4, Rgb255(200, 180, 90), 1);
}

}  // namespace paint
