#pragma once
// The sandbox's scene file: one JSON text holding everything needed to go on
// exactly where the player was (docs/scenes.md describes it). Writing keeps every
// number exact; reading checks everything a stranger's file could hold wrong and
// turns it down with one line, so that a refused file changes nothing.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/SceneSlots.h"
#include "physics/SceneState.h"

namespace scene_file {

inline constexpr int kVersion = 1;            // written; every version up to it is read
inline constexpr std::size_t kMaxBytes = kMaxSceneFileBytes;
inline constexpr const char* kFormat = "physics-game-collection scene";

// What a scene may name, and how many ids it may use.
struct Vocabulary {
    std::span<const char* const> pictures;  // a body's picture is its index here
    std::span<const char* const> actions;   // the current action is its index here
    int idCeiling = 0;                      // ids are below it; no more bodies than it
};

struct SandboxScene {
    SceneState world;      // each body's picture is an index into the vocabulary's pictures
    int nextBodyId = 0;
    int action = 0;
    bool gravityOff = false;
    int yoyoId = -1;       // the newest yo-yo, -1 for none
    bool yoyoHeld = false; // the string is being held

    bool operator==(const SandboxScene&) const = default;
};

std::string Write(const SandboxScene& scene, const Vocabulary& names);
// nullopt with *error set (one line, no file name) when the text is not a scene
// this game can use.
std::optional<SandboxScene> Read(std::string_view text, const Vocabulary& names, std::string* error);

}  // namespace scene_file
