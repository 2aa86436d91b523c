// The demolition family's level files: the names they may use and the class that
// plays them. Every level is BreakerGame itself; what differs between levels (the
// scene, the rubber plates placed anew at every build, whether the score stays at
// its first figure) is in the files.
#include "games/breaker/BreakerGame.h"
#include "games/shared/LevelSelect.h"

namespace breaker {
namespace {

constexpr level_file::Role kRoles[] = {
    {"ball", false, true},  // the wrecking ball the player throws
};
constexpr const char* kNeeds[] = {"ball"};

std::unique_ptr<WindowForm> Plain(int formId, const level_file::Level& level) {
    return std::make_unique<BreakerGame>(formId, level);
}
constexpr level_file::Behaviour kBehaviours[] = {
    {"", {}, Plain},
};

}  // namespace

const level_file::FamilyNames& LevelNames() {
    static const level_file::FamilyNames names{
        .name = "demolition",
        .pictures = BodyPictures(),
        .roles = kRoles,
        .needs = kNeeds,
        .behaviours = kBehaviours,
        .scored = true,
        .pulls = false,
        .gravity = kOrdinaryGravity,
    };
    return names;
}

}  // namespace breaker
