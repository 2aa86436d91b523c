#include "games/weightlessness/WeightlessnessGame_Menu.h"

#include "app/Texts.h"
#include "kit/Kit.h"

namespace {
using namespace weightless;

// Invisible walls; the top and bottom ones lie outside the window, so the title
// box may drift partly out of view there.
constexpr BodyRecord kScene[] = {
    // kind  x    y    w    h   angle  dens  rest  fric  picture      force          torque
    {SB,     0, 300,  50, 600,    0,    0,    1.0f, 0.3f, kNoPicture},                          // left
    {SB,   900, 300,  50, 600,    0,    0,    1.0f, 0.3f, kNoPicture},                          // right
    {SB,   450,-100, 900,  50,    0,    0,    1.0f, 0.3f, kNoPicture},                          // top
    {SB,   450, 700, 900,  50,    0,    0,    1.0f, 0.3f, kNoPicture},                          // bottom
    {DB,   450, 300, 450, 350,    0, 3.0f,    0.6f, 0.4f, PIC_TITLE,   100.0f, 100.0f, 500.0f},  // title box
};

// A level's key beats the tutorial, which beats BackSpace here.
constexpr SelectKey kKeys[] = {
    HeldKey(KEY_T, FORM_WEIGHTLESS_TUTORIAL), BackPressed(FORM_MAIN_MENU),
};

// The keys' help, where kKeys leads.
constexpr HelpLine kHelp[kHelpLineCount] = {
    {80, 40, TrLater("Tキー:チュートリアル")}, {450, 40, TrLater("BackSpaceキー:メニュー")},
    {100, 80, TrLater("F1キー:レベル1")},      {400, 80, TrLater("F2キー:レベル2")},
    {100, 120, TrLater("F3キー:レベル3")},     {400, 120, TrLater("F4キー:レベル4")},
};

constexpr LevelSelectTable kTable{
    .family = Family::Weightlessness,
    .keys = kKeys,
    .help = kHelp,
    .scene = kScene,
    .blindPicture = "picture\\menu\\menu_back.bmp",
    .stretchedBackdrop = true,
    .weightless = true,
    .markPicture = "picture\\game3\\mark.bmp",
    .helpOutline = 0x0A0A1E,  // the title comes to rest behind the right column
};

}  // namespace

WeightlessnessGame_Menu::WeightlessnessGame_Menu() : LevelSelectScreen(FORM_WEIGHTLESS_MENU, kTable) {}
