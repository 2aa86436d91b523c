// The sandbox's scenes: saving one to a slot and loading it back, a scene handed in
// from outside, and undoing the last actions.
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "app/SceneLink.h"
#include "games/freespace/Sandbox.h"
#include "games/freespace/SceneTexts.h"
#include "kit/Kit.h"
#include "physics/PhysicsWorld.h"

namespace {
using sandbox::kActions;

// Picture names: each action's own by its row, the wheel, the floor, and none.
constexpr int kWheelName = sandbox::kActionCount;
constexpr int kFloorName = kWheelName + 1;
constexpr int kNoPictureName = kFloorName + 1;

std::string Format(const char* pattern, ...) {
    char line[512];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(line, sizeof line, pattern, args);
    va_end(args);
    return line;
}
}  // namespace

const scene_file::Vocabulary& Sandbox::SceneNames() {
    static const std::vector<const char*> actions = [] {
        std::vector<const char*> keys;
        for (const sandbox::Action& action : kActions) keys.push_back(action.key);
        return keys;
    }();
    static const std::vector<const char*> pictures = [] {
        std::vector<const char*> names = actions;
        names.push_back(sandbox::kWheelKey);
        names.push_back(sandbox::kFloorKey);
        names.push_back(sandbox::kNoPictureKey);
        return names;
    }();
    static const scene_file::Vocabulary vocabulary{pictures, actions, kIdCeiling};
    return vocabulary;
}

int Sandbox::PictureHandle(int name) const {
    if (name >= 0 && name < sandbox::kPictureSlots) return pictures[name];
    if (name == kFloorName) return floorPicture;
    return 0;
}

int Sandbox::PictureName(int handle) const {
    for (int name = 0; name < kNoPictureName; ++name) {
        if (PictureHandle(name) == handle) return name;
    }
    return kNoPictureName;
}

scene_file::SandboxScene Sandbox::TakeScene(PhysicsWorld& world) const {
    scene_file::SandboxScene scene;
    scene.world = world.TakeScene();
    scene.nextBodyId = nextBodyId;
    scene.action = actionIndex;
    scene.gravityOff = gravityOff;
    scene.yoyoId = yoyoId;
    scene.yoyoHeld = yoyoHeld;
    return scene;
}

void Sandbox::PutScene(PhysicsWorld& world, const scene_file::SandboxScene& scene) {
    world.LoadScene(scene.world);
    nextBodyId = scene.nextBodyId;
    actionIndex = scene.action;
    gravityOff = scene.gravityOff;
    yoyoId = scene.yoyoId;
    yoyoHeld = scene.yoyoHeld;
    canPlace = true;  // Update takes it away again at the id limit
    built = true;
}

std::string Sandbox::SceneText(PhysicsWorld& world) const {
    scene_file::SandboxScene scene = TakeScene(world);
    for (SceneBody& body : scene.world.bodies) body.picture = PictureName(body.picture);
    return scene_file::Write(scene, SceneNames());
}

bool Sandbox::PutSceneText(PhysicsWorld& world, std::string_view text, std::string* error) {
    auto scene = scene_file::Read(text, SceneNames(), error);
    if (!scene) return false;
    for (SceneBody& body : scene->world.bodies) body.picture = PictureHandle(body.picture);
    PutScene(world, *scene);
    return true;
}

void Sandbox::KeepForUndo(PhysicsWorld& world) {
    undoSteps.push_back(TakeScene(world));
    if (static_cast<int>(undoSteps.size()) > kUndoSteps) undoSteps.pop_front();
}

void Sandbox::Undo(PhysicsWorld& world) {
    if (undoSteps.empty()) {
        Say(Tr(scene_texts::kNothingToUndo));
        return;
    }
    PutScene(world, undoSteps.back());
    undoSteps.pop_back();
    Say(Tr(scene_texts::kUndone));
}

void Sandbox::SaveToSlot(PhysicsWorld& world) {
    const std::string text = SceneText(world);
    // The game goes on from the scene as the file holds it, put back the way a load
    // puts it back: the world that saved and a world that loads the file then step
    // on identically.
    std::string error;
    if (!PutSceneText(world, text, &error)) {
        std::fprintf(stderr, "scene: this game's own scene was refused: %s\n", error.c_str());
        Say(Format(Tr(scene_texts::kSaveFailed), slot, error.c_str()));
        return;
    }
    if (!Slots().Write(slot, text, &error)) {
        std::fprintf(stderr, "scene: %s\n", error.c_str());
        Say(Format(Tr(scene_texts::kSaveFailed), slot, error.c_str()));
        return;
    }
    Say(Format(Tr(scene_texts::kSaved), slot));
}

void Sandbox::LoadFromSlot(PhysicsWorld& world) {
    std::string error;
    const auto text = Slots().Read(slot, scene_file::kMaxBytes, &error);
    if (!text && error.empty()) {
        Say(Format(Tr(scene_texts::kSlotEmpty), slot));
        return;
    }
    const scene_file::SandboxScene before = TakeScene(world);
    if (!text || !PutSceneText(world, *text, &error)) {
        std::fprintf(stderr, "scene: slot %d: %s\n", slot, error.c_str());
        Say(Format(Tr(scene_texts::kLoadRefused), slot, error.c_str()));
        return;
    }
    undoSteps.push_back(before);
    if (static_cast<int>(undoSteps.size()) > kUndoSteps) undoSteps.pop_front();
    Say(Format(Tr(scene_texts::kLoaded), slot));
}

void Sandbox::TakeOfferedScene(PhysicsWorld& world) {
    auto offered = Slots().TakeOffered();
    if (!offered) return;
    const scene_file::SandboxScene before = TakeScene(world);
    std::string error = offered->error;
    showHelp = false;  // the player came for this scene, and is told what became of it
    if (!error.empty() || !PutSceneText(world, offered->text, &error)) {
        std::fprintf(stderr, "scene: %s: %s\n", offered->from.c_str(), error.c_str());
        Say(Format(Tr(scene_texts::kOfferedRefused), offered->from.c_str(), error.c_str()));
        return;
    }
    undoSteps.push_back(before);
    if (static_cast<int>(undoSteps.size()) > kUndoSteps) undoSteps.pop_front();
    Say(Format(Tr(scene_texts::kOfferedLoaded), offered->from.c_str()));
}

void Sandbox::HandleSceneKeys(PhysicsWorld& world, const InputRecord& input) {
    if (input.Pressed(KEY_TAB)) slot = slot % SceneSlots::kCount + 1;
    if (input.Pressed(KEY_S)) SaveToSlot(world);
    if (input.Pressed(KEY_L)) LoadFromSlot(world);
    // The strip shows the slots as they are after this pass's keys.
    if (input.Pressed(KEY_TAB) || input.Pressed(KEY_S) || input.Pressed(KEY_L)) ShowSlots();
    if (input.Pressed(KEY_Z)) Undo(world);
    if (input.Pressed(KEY_C)) ShareAsLink(world);
}

void Sandbox::ShareAsLink(PhysicsWorld& world) {
    // As after a save, the game goes on from the scene as the link holds it, so the
    // friend who opens it sees the very world the sharer goes on with. Done whatever
    // becomes of the link (whose length depends on the page's address), so that a
    // recording plays the same wherever it is replayed.
    std::string error;
    const std::string text = SceneText(world);
    if (!PutSceneText(world, text, &error)) {
        std::fprintf(stderr, "scene: this game's own scene was refused: %s\n", error.c_str());
        Say(Format(Tr(scene_texts::kShareRefused), error.c_str()));
        return;
    }
    if (Slots().PageAddress().empty()) {
        Say(Tr(scene_texts::kShareNowhere));
        return;
    }
    const auto link = scene_link::Make(text, Slots().PageAddress(), &error);
    if (!link) {
        Say(Format(Tr(scene_texts::kShareRefused), error.c_str()));
        return;
    }
    Slots().Share(*link);
    Say(Format(Tr(scene_texts::kShared), static_cast<int>(link->size())));
}

void Sandbox::Say(std::string line) {
    notice = std::move(line);
    noticeFrames = kNoticeFrames;
}
