#include "screens/ScreenTable.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "app/LevelKeys.h"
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

using Maker = std::unique_ptr<WindowForm> (*)(int id);

// A screen with a class of its own.
template <class Screen>
std::unique_ptr<WindowForm> Make(int) {
    return std::make_unique<Screen>();
}

// The first shipped level file that could not be played, while MakeScreens runs.
std::string levelProblem;

// A shipped level: its file in the data folder, played by the class its behaviour names.
std::unique_ptr<WindowForm> Shipped(int id) {
    std::string why;
    std::unique_ptr<WindowForm> screen = ShippedLevelScreen(id, ScreenRowOf(id).name.c_str(), &why);
    if (!screen && levelProblem.empty()) levelProblem = why;
    return screen;
}

using enum Family;
using enum ScreenKind;


// How older recordings numbered the screens: the first name was 1. Only reading
// those recordings needs it; a screen added since has no number here.
constexpr const char* kOldNumbering[] = {
    "opening-demo",     "main-menu",        "demolition-menu",  "demolition-tutorial",     "demolition-1",
    "demolition-2",     "demolition-3",     "demolition-4",     "rolling-menu",            "rolling-tutorial",
    "rolling-1",        "rolling-2",        "rolling-3",        "rolling-versus",          "weightlessness-menu",
    "weightlessness-tutorial", "weightlessness-1", "weightlessness-2", "weightlessness-3", "weightlessness-4",
    "sandbox",
};

int OldNumberOf(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kOldNumbering); ++i) {
        if (name == kOldNumbering[i]) return static_cast<int>(i) + 1;
    }
    return 0;
}

struct Table {
    std::vector<ScreenRow> rows;   // in table order
    std::vector<int> rowOfScreen;  // index into rows, by screen number
    std::string problem;           // a shipped level file the table had to leave out, and why
};

// A family's levels are the level files in levels/, in the order of their names.
Table BuildTable() {
    Table table;
    const ShippedLevels levels = ListShippedLevels();
    table.problem = levels.problem;
    int nextLevel = kFirstLevelScreen;
    auto add = [&table](const std::string& name, int id, Family family, ScreenKind kind, Maker make) {
        table.rows.push_back({name, id, family, kind, make, OldNumberOf(name)});
    };
    auto family = [&](Family family, const char* menu, FormId menuId, Maker makeMenu, const char* tutorial,
                      FormId tutorialId, Maker makeTutorial, const std::vector<std::string>& levels) {
        add(menu, menuId, family, LevelSelect, makeMenu);
        add(tutorial, tutorialId, family, Tutorial, makeTutorial);
        for (const std::string& level : levels) add(level, nextLevel++, family, Level, Shipped);
    };
    add("opening-demo", FORM_OPENING_DEMO, Titles, OpeningDemo, Make<OpeningDemoForm>);
    add("main-menu", FORM_MAIN_MENU, Titles, MainMenu, Make<MenuShowForm>);
    family(Demolition, "demolition-menu", FORM_BREAKER_MENU, Make<BreakerGame_Menu>, "demolition-tutorial",
           FORM_BREAKER_TUTORIAL, Make<BreakerGame_Tutorial>, levels.demolition);
    family(Rolling, "rolling-menu", FORM_ROLLING_MENU, Make<RollingGame_Menu>, "rolling-tutorial",
           FORM_ROLLING_TUTORIAL, Make<RollingGame_Tutorial>, levels.rolling);
    family(Weightlessness, "weightlessness-menu", FORM_WEIGHTLESS_MENU, Make<WeightlessnessGame_Menu>,
           "weightlessness-tutorial", FORM_WEIGHTLESS_TUTORIAL, Make<WeightlessnessGame_Tutorial>,
           levels.weightlessness);
    add("sandbox", FORM_FREE_SPACE, Family::Sandbox, FreePlay, Make<::Sandbox>);

    table.rowOfScreen.assign(table.rows.size() + 1, -1);
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        const int id = table.rows[i].id;
        if (id < 1 || id >= static_cast<int>(table.rowOfScreen.size()) || table.rowOfScreen[id] != -1) {
            std::fprintf(stderr, "screen table: %s has no number of its own\n", table.rows[i].name.c_str());
            std::abort();
        }
        table.rowOfScreen[id] = static_cast<int>(i);
    }
    return table;
}

const Table& TheTable() {
    static const Table table = BuildTable();
    return table;
}

}  // namespace

std::span<const ScreenRow> ScreenTable() { return TheTable().rows; }

const ScreenRow& ScreenRowOf(int formId) {
    const Table& table = TheTable();
    return table.rows.at(static_cast<std::size_t>(table.rowOfScreen.at(static_cast<std::size_t>(formId))));
}

const ScreenRow* FindScreenNamed(std::string_view name) {
    for (const ScreenRow& row : ScreenTable()) {
        if (row.name == name) return &row;
    }
    return nullptr;
}

int ScreenNamed(std::string_view name) {
    const ScreenRow* row = FindScreenNamed(name);
    return row ? row->id : FORM_STAY;
}

std::vector<int> ScreensOf(Family family, ScreenKind kind) {
    std::vector<int> ids;
    for (const ScreenRow& row : ScreenTable()) {
        if (row.family == family && row.kind == kind) ids.push_back(row.id);
    }
    return ids;
}

int ScreenCount() { return static_cast<int>(ScreenTable().size()); }

Screens MakeScreens(std::string* problem) {
    levelProblem = TheTable().problem;
    Screens screens(ScreenTable().size());
    for (const ScreenRow& row : ScreenTable()) screens[row.id - 1] = row.make(row.id);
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
