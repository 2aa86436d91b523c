#pragma once
// What the three level-based families have in common beneath their own rules: what
// they load, the pictures their bodies wear, the ids of the scene a screen builds,
// the backdrop, and the attempt at a level (Enter retries, BackSpace leaves, and once
// decided the plate shows the outcome's word; after a few failed tries in one visit a
// level with a hint shows it under its keys). Their level-select and tutorial screens
// follow the shared rules in LevelSelect.h and Tutorial.h.
#include <span>
#include <vector>

#include "app/WindowForm.h"
#include "physics/BodyBuilder.h"

// A body picture, the slot of FamilyGame::pictures it goes to and the name level files give it.
struct PictureFile {
    int slot;
    const char* name;
    const char* path;
};

// What a family loads once at start-up; every screen of the family opens the same
// paths, so that they all drive one playback.
struct FamilyResources {
    const char* background;
    const char* music;
    const char* clearSound;
    const char* outSound;                   // nullptr: the family has no lost attempts
    int textRed, textGreen, textBlue;       // the colour of the help and page texts
    std::span<const PictureFile> pictures;  // in loading order; every slot once
};

class FamilyGame : public WindowForm {
public:
    void LoadResources() override;

    int backgroundPicture = -1;
    int panelPicture = -1;  // the plate the outcome is written on
    // Body pictures, indexed by the family's picture enum (BodyRecord::picture).
    std::vector<int> pictures;
    // The id the next body of this screen's scene receives; the scene is ids 0 to nextBodyId - 1.
    int nextBodyId = 0;

    // The attempt at a level: once decided it is won (cleared) or lost (playerOut).
    bool decided = false;
    bool playerOut = false;
    bool cleared = false;
    bool resultShown = false;        // the outcome (or the score) is on the screen
    bool resultSoundPlayed = false;  // its sound has played for this attempt
    SoundClip clearSound;
    SoundClip outSound;

protected:
    explicit FamilyGame(const FamilyResources& familyResources)
        : pictures(familyResources.pictures.size(), -1), resources(familyResources) {}

    void DrawBackdrop(bool stretched = false) const;
    void DrawBackdropAndBodies(PhysicsWorld& world, bool stretched = false) const;

    // Plays the outcome's sound on the first frame it is known. A win keeps its sound
    // even if the loss follows: it is tested first.
    void SoundOutcomeOnce();
    // A cleared attempt goes into the player's progress (with the assist's mark when
    // the game runs slowed down), and a lost one on show counts as a failed try.
    void KeepClear();
    // Enter retries (the level is built afresh next frame) and BackSpace leaves for the
    // family's level-select; either clears the scene and the attempt. Returns the
    // level's Update result.
    int RetryOrLeave(PhysicsWorld& world, const InputRecord& input, int levelSelectForm);
    // The family's own attempt state, put back when an attempt ends.
    virtual void ResetAttempt() {}
    // The attempt reached what the player came for: a retry or a leave after it is no failure.
    virtual bool AttemptWon() const { return cleared; }
    // The keys of an attempt, in the corner, and under them the level's hint once
    // this visit has seen enough failed tries.
    void DrawAttemptHelp() const;
    // The plate in the middle of the screen with the outcome's word on it.
    void DrawResultPlate(int wordX, const char* word) const;
    // The plate with "くりあ" or "あうと" once the attempt is decided.
    void DrawOutcome() const;

private:
    // A try ends failed once: when its loss shows, or when it is retried or left unwon.
    void CountFailedTry();

    const FamilyResources& resources;
    int failedTries = 0;      // in this visit: back to 0 on the way to the level-select
    bool tryFailed = false;   // this try is already counted
};
