#include "games/breaker/BreakerGame_Menu.h"

#include "app/Texts.h"
#include "kit/Kit.h"

namespace {
using namespace breaker;

// Two walls and a floor, unseen, and the heavy title board thrown in spinning.
constexpr BodyRecord kScene[BreakerGame_Menu::kBodyCount] = {
    {BodyKind::StaticBox, 0, 300, 50, 600, 0.0f, 0.0f, 0.5f, 0.3f, kNoPicture},
    {BodyKind::StaticBox, 900, 300, 50, 600, 0.0f, 0.0f, 0.5f, 0.3f, kNoPicture},
    {BodyKind::StaticBox, 450, 550, 900, 50, 0.0f, 0.0f, 0.5f, 0.3f, kNoPicture},
    {BodyKind::DynamicBox, 450, -30, 500, 300, 0.5f, 20.0f, 0.5f, 0.3f, PIC_TITLE, 0.0f, 5.0f,
     -30.0f},
};

// A level's key beats BackSpace, which beats T.
constexpr SelectKey kKeys[] = {
    BackPressed(FORM_MAIN_MENU),          HeldKey(KEY_T, FORM_BREAKER_TUTORIAL),
};

// The keys' help, where kKeys leads.
constexpr HelpLine kHelp[kHelpLineCount] = {
    {80, 40, TrLater("Tキー:チュートリアル")}, {450, 40, TrLater("BackSpaceキー:メニュー")},
    {100, 80, TrLater("F1キー:レベル1")},      {400, 80, TrLater("F2キー:レベル2")},
    {100, 120, TrLater("F3キー:レベル3")},     {400, 120, TrLater("F4キー:レベル4")},
};

constexpr LevelSelectTable kTable{
    .family = Family::Demolition,
    .keys = kKeys,
    .help = kHelp,
    .scene = kScene,
    .blindPicture = "picture\\menu\\menu_back.bmp",
    .markPicture = "picture\\game1\\mark.bmp",
};
}  // namespace

BreakerGame_Menu::BreakerGame_Menu() : LevelSelectScreen(FORM_BREAKER_MENU, kTable) {}
