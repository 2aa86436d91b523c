#include "screens/ScreenTable.h"

#include "games/breaker/BreakerGame_Level4.h"
#include "games/breaker/DemolitionLevels.h"
#include "games/breaker/BreakerGame_Menu.h"
#include "games/breaker/BreakerGame_Tutorial.h"
#include "games/freespace/Sandbox.h"
#include "games/rolling/RollingGame_Level2.h"
#include "games/rolling/RollingGame_Level3.h"
#include "games/rolling/RollingGame_Menu.h"
#include "games/rolling/RollingGame_Tutorial.h"
#include "games/rolling/RollingGame_VS.h"
#include "games/rolling/RollingStages.h"
#include "games/weightlessness/WeightlessnessGame_Level2.h"
#include "games/weightlessness/WeightlessnessGame_Level3.h"
#include "games/weightlessness/WeightlessnessGame_Level4.h"
#include "games/weightlessness/WeightlessnessGame_Menu.h"
#include "games/weightlessness/WeightlessnessGame_Tutorial.h"
#include "games/weightlessness/WeightlessLevels.h"
#include "screens/MenuShowForm.h"
#include "screens/OpeningDemoForm.h"

namespace {

// A screen with a class of its own, which knows its id.
template <class Screen>
std::unique_ptr<WindowForm> Make(FormId) {
    return std::make_unique<Screen>();
}

// A level that is only its table, played by its family's class.
template <class FamilyGame, const auto& level>
std::unique_ptr<WindowForm> LevelOf(FormId id) {
    return std::make_unique<FamilyGame>(id, level);
}

using enum Family;
using enum ScreenKind;

constexpr ScreenRow kScreens[] = {
    {FORM_OPENING_DEMO, Titles, OpeningDemo, Make<OpeningDemoForm>},
    {FORM_MAIN_MENU, Titles, MainMenu, Make<MenuShowForm>},
    {FORM_BREAKER_MENU, Demolition, LevelSelect, Make<BreakerGame_Menu>},
    {FORM_BREAKER_TUTORIAL, Demolition, Tutorial, Make<BreakerGame_Tutorial>},
    {FORM_BREAKER_LEVEL1, Demolition, Level, LevelOf<BreakerGame, breaker::kLevel1>},
    {FORM_BREAKER_LEVEL2, Demolition, Level, LevelOf<BreakerGame, breaker::kLevel2>},
    {FORM_BREAKER_LEVEL3, Demolition, Level, LevelOf<BreakerGame, breaker::kLevel3>},
    {FORM_BREAKER_LEVEL4, Demolition, Level, Make<BreakerGame_Level4>},
    {FORM_ROLLING_MENU, Rolling, LevelSelect, Make<RollingGame_Menu>},
    {FORM_ROLLING_TUTORIAL, Rolling, Tutorial, Make<RollingGame_Tutorial>},
    {FORM_ROLLING_LEVEL1, Rolling, Level, LevelOf<RollingGame, rolling::kLevel1>},
    {FORM_ROLLING_LEVEL2, Rolling, Level, Make<RollingGame_Level2>},
    {FORM_ROLLING_LEVEL3, Rolling, Level, Make<RollingGame_Level3>},
    {FORM_ROLLING_VS, Rolling, Level, Make<RollingGame_VS>},
    {FORM_WEIGHTLESS_MENU, Weightlessness, LevelSelect, Make<WeightlessnessGame_Menu>},
    {FORM_WEIGHTLESS_TUTORIAL, Weightlessness, Tutorial, Make<WeightlessnessGame_Tutorial>},
    {FORM_WEIGHTLESS_LEVEL1, Weightlessness, Level, LevelOf<WeightlessnessGame, weightless::kLevel1>},
    {FORM_WEIGHTLESS_LEVEL2, Weightlessness, Level, Make<WeightlessnessGame_Level2>},
    {FORM_WEIGHTLESS_LEVEL3, Weightlessness, Level, Make<WeightlessnessGame_Level3>},
    {FORM_WEIGHTLESS_LEVEL4, Weightlessness, Level, Make<WeightlessnessGame_Level4>},
    {FORM_FREE_SPACE, Family::Sandbox, FreePlay, Make<::Sandbox>},
};

constexpr bool InIdOrder() {
    int expected = 1;
    for (const ScreenRow& row : kScreens) {
        if (row.id != expected++) return false;
    }
    return expected == kFormCount + 1;
}
static_assert(InIdOrder(), "one row per screen, in id order: the loop finds a screen at its id - 1");

}  // namespace

std::span<const ScreenRow> ScreenTable() { return kScreens; }

const ScreenRow& ScreenRowOf(int formId) { return kScreens[formId - 1]; }

std::vector<int> ScreensOf(Family family, ScreenKind kind) {
    std::vector<int> ids;
    for (const ScreenRow& row : kScreens) {
        if (row.family == family && row.kind == kind) ids.push_back(row.id);
    }
    return ids;
}

Screens MakeScreens() {
    Screens screens;
    for (const ScreenRow& row : kScreens) screens[row.id - 1] = row.make(row.id);
    return screens;
}
