#include "screens/LevelFamilies.h"

#include "games/breaker/BreakerGame.h"
#include "games/rolling/RollingGame.h"
#include "games/weightlessness/WeightlessnessGame.h"
#include "screens/ScreenTable.h"

namespace {
struct FamilyRow {
    const level_file::FamilyNames& (*names)();
    Family family;
};
constexpr FamilyRow kFamilies[] = {
    {breaker::LevelNames, Family::Demolition},
    {rolling::LevelNames, Family::Rolling},
    {weightless::LevelNames, Family::Weightlessness},
};
}  // namespace

std::span<const level_file::FamilyNames* const> LevelFamilies() {
    static const std::vector<const level_file::FamilyNames*> families = [] {
        std::vector<const level_file::FamilyNames*> all;
        for (const FamilyRow& row : kFamilies) all.push_back(&row.names());
        return all;
    }();
    return families;
}

Family FamilyOf(const level_file::FamilyNames& names) {
    for (const FamilyRow& row : kFamilies) {
        if (&row.names() == &names) return row.family;
    }
    return Family::Titles;
}

std::unique_ptr<WindowForm> ShippedLevelScreen(int id, const char* name, std::string* problem) {
    const std::string path = std::string(level_file::kShippedFolder) + "/" + name + level_file::kEnding;
    std::optional<level_file::Level> level = level_file::Load(path, LevelFamilies(), problem);
    if (!level) return nullptr;
    if (FamilyOf(*level->family) != ScreenRowOf(id).family) {
        *problem = "level " + path + ": a " + level->family->name + " level where the game has another family's";
        return nullptr;
    }
    return level->MakeScreen(id);
}

std::unique_ptr<WindowForm> OutsideLevelScreen(const level_file::Level& level) {
    return level.MakeScreen(ScreensOf(FamilyOf(*level.family), ScreenKind::Level).front());
}
