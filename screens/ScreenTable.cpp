#include "screens/ScreenTable.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "games/breaker/BreakerGame_Menu.h"
#include "games/breaker/BreakerGame_Tutorial.h"
#include "games/freespace/Sandbox.h"
#include "games/rolling/RollingGame_Menu.h"
#include "games/rolling/RollingGame_Tutorial.h"
#include "games/weightlessness/WeightlessnessGame_Menu.h"
#include "games/weightlessness/WeightlessnessGame_Tutorial.h"
#include "screens/LevelFamilies.h"
#include "screens/MenuShowForm.h"
#include "screens/OpeningDemoForm.h"

namespace {

// A screen with a class of its own, which knows its id.
template <class Screen>
std::unique_ptr<WindowForm> Make(FormId) {
    return std::make_unique<Screen>();
}

// The first shipped level file that could not be played, while MakeScreens runs.
std::string levelProblem;

// A shipped level: its file in the data folder, played by the class its behaviour names.
template <const char* name>
std::unique_ptr<WindowForm> Shipped(FormId id) {
    std::string why;
    std::unique_ptr<WindowForm> screen = ShippedLevelScreen(id, name, &why);
    if (!screen && levelProblem.empty()) levelProblem = why;
    return screen;
}
constexpr char kDemolition1[] = "demolition-1";
constexpr char kDemolition2[] = "demolition-2";
constexpr char kDemolition3[] = "demolition-3";
constexpr char kDemolition4[] = "demolition-4";
constexpr char kRolling1[] = "rolling-1";
constexpr char kRolling2[] = "rolling-2";
constexpr char kRolling3[] = "rolling-3";
constexpr char kRollingVersus[] = "rolling-versus";
constexpr char kWeightlessness1[] = "weightlessness-1";
constexpr char kWeightlessness2[] = "weightlessness-2";
constexpr char kWeightlessness3[] = "weightlessness-3";
constexpr char kWeightlessness4[] = "weightlessness-4";

using enum Family;
using enum ScreenKind;

constexpr ScreenRow kScreens[] = {
    {FORM_OPENING_DEMO, Titles, OpeningDemo, Make<OpeningDemoForm>},
    {FORM_MAIN_MENU, Titles, MainMenu, Make<MenuShowForm>},
    {FORM_BREAKER_MENU, Demolition, LevelSelect, Make<BreakerGame_Menu>},
    {FORM_BREAKER_TUTORIAL, Demolition, Tutorial, Make<BreakerGame_Tutorial>},
    {FORM_BREAKER_LEVEL1, Demolition, Level, Shipped<kDemolition1>},
    {FORM_BREAKER_LEVEL2, Demolition, Level, Shipped<kDemolition2>},
    {FORM_BREAKER_LEVEL3, Demolition, Level, Shipped<kDemolition3>},
    {FORM_BREAKER_LEVEL4, Demolition, Level, Shipped<kDemolition4>},
    {FORM_ROLLING_MENU, Rolling, LevelSelect, Make<RollingGame_Menu>},
    {FORM_ROLLING_TUTORIAL, Rolling, Tutorial, Make<RollingGame_Tutorial>},
    {FORM_ROLLING_LEVEL1, Rolling, Level, Shipped<kRolling1>},
    {FORM_ROLLING_LEVEL2, Rolling, Level, Shipped<kRolling2>},
    {FORM_ROLLING_LEVEL3, Rolling, Level, Shipped<kRolling3>},
    {FORM_ROLLING_VS, Rolling, Level, Shipped<kRollingVersus>},
    {FORM_WEIGHTLESS_MENU, Weightlessness, LevelSelect, Make<WeightlessnessGame_Menu>},
    {FORM_WEIGHTLESS_TUTORIAL, Weightlessness, Tutorial, Make<WeightlessnessGame_Tutorial>},
    {FORM_WEIGHTLESS_LEVEL1, Weightlessness, Level, Shipped<kWeightlessness1>},
    {FORM_WEIGHTLESS_LEVEL2, Weightlessness, Level, Shipped<kWeightlessness2>},
    {FORM_WEIGHTLESS_LEVEL3, Weightlessness, Level, Shipped<kWeightlessness3>},
    {FORM_WEIGHTLESS_LEVEL4, Weightlessness, Level, Shipped<kWeightlessness4>},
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

Screens MakeScreens(std::string* problem) {
    levelProblem.clear();
    Screens screens;
    for (const ScreenRow& row : kScreens) screens[row.id - 1] = row.make(row.id);
    if (!levelProblem.empty()) {
        // Like a missing picture folder: the game is not whole without its levels.
        if (!problem) {
            std::fprintf(stderr, "%s\n", levelProblem.c_str());
            std::exit(1);
        }
        *problem = levelProblem;
    }
    return screens;
}
