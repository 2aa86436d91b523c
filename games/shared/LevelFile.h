#pragma once
// A level as one JSON text (docs/levels.md): its family, the class that plays its own
// rules (by name), how it is scored, and its bodies with named fields, some of them
// marked with the role the rules find them by ("player", "ball", "pivot"...). The
// reader checks everything a stranger's file could hold wrong and turns it down with
// one line; what the shipped levels and a player's own ones hold is the same.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/WindowForm.h"
#include "games/shared/FamilyGame.h"
#include "physics/BodyBuilder.h"

namespace level_file {

inline constexpr int kVersion = 1;  // written; every version up to it is read
inline constexpr std::size_t kMaxBytes = 1 << 20;
inline constexpr const char* kFormat = "physics-game-collection level";
// Where the shipped levels are, in the data folder: <name>.level.json.
inline constexpr const char* kShippedFolder = "levels";
inline constexpr const char* kEnding = ".level.json";
// A title is a level-select's help line: short enough to sit in its column.
inline constexpr std::size_t kMaxTitleCharacters = 24;

struct Level;

// A name the rules look a body up by.
struct Role {
    const char* name;
    bool many;    // any number of bodies may have it; otherwise at most one
    bool moving;  // the body must not be static
};

// A class that plays a level's own rules, by the name a file gives it.
struct Behaviour {
    const char* name;                   // "" is the family's plain level
    std::span<const char* const> needs; // roles a level with it must have
    std::unique_ptr<WindowForm> (*make)(int formId, const Level& level);
};

// What a family's level files may name.
struct FamilyNames {
    const char* name;                          // "demolition"
    std::span<const PictureFile> pictures;     // the family's body pictures, by name
    std::span<const Role> roles;
    std::span<const char* const> needs;        // roles every level of the family has
    std::span<const Behaviour> behaviours;     // the first is the plain level
    bool scored;                               // the level may say how its score is kept
    bool pulls;                                // a body may pull the player
    int gravity;                               // downward, as the family's level-select leaves it
};

struct LevelBody {
    BodyRecord record;       // picture: an index into the family's picture slots
    std::string role;        // "" for none
    float pull = 0;          // how hard it pulls the player toward itself (weightlessness)
    int turn = 0;            // at every build the angle is drawn anew from 0 to this, whole degrees
    int spreadX = 0;         // at every build this much, at most, is added to the place
    int spreadY = 0;
};

struct Level {
    const FamilyNames* family = nullptr;
    const Behaviour* behaviour = nullptr;
    std::string name;
    std::string title;         // as the level-select shows it; "" for none (the name is shown)
    bool scoreFrozen = false;  // the score of the first settled frame stays
    std::vector<LevelBody> bodies;

    // The place in bodies of the first body with the role, or -1.
    int IndexOf(std::string_view role) const;
    // The bodies as this build makes them, the drawn angles and places included
    // (drawn in body order: angle, then y, then x).
    std::vector<BodyRecord> ThisBuild() const;
    // What a level-select calls it: its title, else its name.
    const std::string& Shown() const { return title.empty() ? name : title; }
    // The behaviour's class playing this level as screen formId; the screen's title is
    // kept for the level-select (ShownTitleOf).
    std::unique_ptr<WindowForm> MakeScreen(int formId) const;
};

// What a level-select calls the level made last as screen formId, nullptr for a
// screen no level file was made into.
const std::string* ShownTitleOf(int formId);

// The level in text, from any of the families; nullopt with *error set (one line, no
// file name) when it is not a level this game can play.
std::optional<Level> Read(std::string_view text, std::span<const FamilyNames* const> families, std::string* error);

// The file read whole (or one byte past the largest level) and then Read; *error says
// why it could not be read or was refused, prefixed with the path.
std::optional<Level> Load(const std::string& path, std::span<const FamilyNames* const> families, std::string* error);

}  // namespace level_file
