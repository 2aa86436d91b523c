// The rolling family's level files: the names they may use and, by the file's
// "behaviour", the class that plays each.
#include "games/rolling/RollingGame.h"
#include "games/rolling/RollingGame_Level2.h"
#include "games/rolling/RollingGame_Level3.h"
#include "games/rolling/RollingGame_VS.h"
#include "games/shared/LevelSelect.h"

namespace rolling {
namespace {

constexpr level_file::Role kRoles[] = {
    {"player", false, true},  // the ball the arrow keys roll
    {"rival", false, true},   // the ball to put off the screen
    {"dummy", false, true},   // "rod": the ball the rival is tied to
    {"pivot", false, false},  // "seesaw": what the plank turns about
    {"plank", false, true},   // "seesaw": the plank
};
constexpr const char* kNeeds[] = {"player", "rival"};
constexpr const char* kRodNeeds[] = {"dummy"};
constexpr const char* kSeesawNeeds[] = {"pivot", "plank"};

template <class Stage>
std::unique_ptr<WindowForm> Play(int formId, const level_file::Level& level) {
    return std::make_unique<Stage>(formId, level);
}
constexpr level_file::Behaviour kBehaviours[] = {
    {"", {}, Play<RollingGame>},
    {"rod", kRodNeeds, Play<RollingGame_Level2>},
    {"seesaw", kSeesawNeeds, Play<RollingGame_Level3>},
    {"versus", {}, Play<RollingGame_VS>},
};

}  // namespace

const level_file::FamilyNames& LevelNames() {
    static const level_file::FamilyNames names{
        .name = "rolling",
        .pictures = BodyPictures(),
        .roles = kRoles,
        .needs = kNeeds,
        .behaviours = kBehaviours,
        .scored = false,
        .pulls = false,
        .gravity = kOrdinaryGravity,
    };
    return names;
}

}  // namespace rolling
