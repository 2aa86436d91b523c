// The weightlessness family's level files: the names they may use and, by the file's
// "behaviour", the class that plays each.
#include "games/weightlessness/WeightlessnessGame.h"
#include "games/weightlessness/WeightlessnessGame_Level2.h"
#include "games/weightlessness/WeightlessnessGame_Level3.h"
#include "games/weightlessness/WeightlessnessGame_Level4.h"

namespace weightless {
namespace {

constexpr level_file::Role kRoles[] = {
    {"player", false, true},   // the block the arrow keys push
    {"pivot", false, false},   // "bar-and-trap": what the bar turns about
    {"bar", false, true},      // "bar-and-trap": the turning bar
    {"trap", false, true},     // "bar-and-trap": driven down while the block is near
    {"drifter", true, true},   // "sun": pulled toward the attracting balls too
};
constexpr const char* kNeeds[] = {"player"};
constexpr const char* kBarNeeds[] = {"pivot", "bar", "trap"};

template <class Level>
std::unique_ptr<WindowForm> Play(int formId, const level_file::Level& level) {
    return std::make_unique<Level>(formId, level);
}
constexpr level_file::Behaviour kBehaviours[] = {
    {"", {}, Play<WeightlessnessGame>},
    {"pulls", {}, Play<WeightlessnessGame_Level2>},
    {"bar-and-trap", kBarNeeds, Play<WeightlessnessGame_Level3>},
    {"sun", {}, Play<WeightlessnessGame_Level4>},
};

}  // namespace

const level_file::FamilyNames& LevelNames() {
    static const level_file::FamilyNames names{
        .name = "weightlessness",
        .pictures = BodyPictures(),
        .roles = kRoles,
        .needs = kNeeds,
        .behaviours = kBehaviours,
        .scored = false,
        .pulls = true,
        .gravity = 0,
    };
    return names;
}

}  // namespace weightless
