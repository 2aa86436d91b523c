#include "games/rolling/RollingGame_Menu.h"

#include <iterator>

#include "app/Texts.h"
#include "kit/Kit.h"

namespace {
using namespace rolling;

// Invisible walls (ids 0 to 2), then the title ball (id 3), dropped in with a push and a spin.
constexpr BodyRecord kScene[] = {
    StaticBox(0, 300, 50, 600, 0, 0.7f, 0.3f, kNoPicture),    // 0 left wall
    StaticBox(900, 300, 50, 600, 0, 0.7f, 0.3f, kNoPicture),  // 1 right wall
    StaticBox(450, 550, 900, 50, 0, 0.7f, 0.3f, kNoPicture),  // 2 floor
    {BodyKind::DynamicCircle, 450, -30, 225, 0, 270, 2.0f, 0.8f, 0.3f, PIC_TITLE,
     200.0f, 5.0f, 450.0f},                                    // 3 title ball
};
static_assert(std::size(kScene) == RollingGame_Menu::kSceneBodyCount);

// A level's key beats the tutorial, which beats BackSpace here.
constexpr SelectKey kKeys[] = {
    HeldKey(KEY_T, FORM_ROLLING_TUTORIAL), BackPressed(FORM_MAIN_MENU),
};

// The keys' help, where kKeys leads. F4 leads to the versus stage; its line calls it
// level 4, as the stage follows the three levels.
constexpr HelpLine kHelp[kHelpLineCount] = {
    {80, 40, TrLater("Tキー:チュートリアル")}, {450, 40, TrLater("BackSpaceキー:メニュー")},
    {100, 80, TrLater("F1キー:レベル1")},      {400, 80, TrLater("F2キー:レベル2")},
    {100, 120, TrLater("F3キー:レベル3")},     {400, 120, TrLater("F4キー:レベル4")},
};

constexpr LevelSelectTable kTable{
    .family = Family::Rolling,
    .keys = kKeys,
    .help = kHelp,
    .scene = kScene,
    .blindPicture = "picture\\menu\\menu_back.bmp",
    .markPicture = "picture\\game2\\mark.bmp",
    .helpOutline = 0xFFFFFF,  // the title comes to rest behind the right column
};
}  // namespace

RollingGame_Menu::RollingGame_Menu() : LevelSelectScreen(FORM_ROLLING_MENU, kTable) {}
