#pragma once
// What the three level-based families have in common beneath their own rules: the
// pictures their bodies wear, the ids of the scene a screen builds, the backdrop and
// the result plate, and the two kinds of screen every family has: the level-select
// (a title body tumbling behind the key choices) and the attempt at a level (Enter
// retries, BackSpace leaves, and once decided the plate shows the outcome's word).
#include <span>
#include <vector>

#include "app/WindowForm.h"
#include "physics/BodyBuilder.h"

// A key the level-select answers, with the screen it leads to.
struct SelectKey {
    int formId;
    int keyCode = 0;           // a kit key, read as held right now
    bool backPressed = false;  // instead: BackSpace, first pressed this frame
};
constexpr SelectKey HeldKey(int keyCode, int formId) { return {formId, keyCode, false}; }
constexpr SelectKey BackPressed(int formId) { return {formId, 0, true}; }

// A line of help text at its place, in the screen's text colour.
struct HelpLine {
    int x, y;
    const char* text;
};

// A body picture and the slot of FamilyGame::pictures it goes to.
struct PictureFile {
    int slot;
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

// Everything that makes one family's level-select its own.
struct LevelSelectTable {
    std::span<const SelectKey> keys;  // highest priority first: the first one down wins
    std::span<const HelpLine> help;
    std::span<const BodyRecord> scene;
    const char* blindPicture;         // what the blind uncovers on the way to the main menu
    bool stretchedBackdrop = false;   // the background is drawn stretched over the window
    // The family plays without gravity: it goes off before the scene is built and back
    // to ordinary gravity on the way to the main menu, as the other games expect.
    bool weightless = false;
};

// A line of a tutorial page.
struct PageLine {
    int page;
    int x, y;
    bool marked;  // in the tutorial's mark colour rather than the family's text colour
    const char* text;
};

// Everything that makes one family's tutorial pages their own.
struct TutorialTable {
    std::span<const PageLine> lines;
    int leavingPage;                  // the page after the last: one frame of the blind
    const char* blindPicture;         // the family's backdrop, which the blind uncovers
    int markRed = 0, markGreen = 0, markBlue = 0;
    bool stretchedBackdrop = false;   // the background is drawn stretched over the window
};

// The help every level-select shows: the tutorial, the way back and four levels.
inline constexpr HelpLine kLevelSelectHelp[] = {
    {80, 40, "Tキー:チュートリアル"}, {450, 40, "BackSpaceキー:メニュー"},
    {100, 80, "F1キー:レベル1"},      {400, 80, "F2キー:レベル2"},
    {100, 120, "F3キー:レベル3"},     {400, 120, "F4キー:レベル4"},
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

protected:
    explicit FamilyGame(const FamilyResources& familyResources)
        : pictures(familyResources.pictures.size(), -1), resources(familyResources) {}

    // Every family's music plays at its normal speed.
    static constexpr int kMusicSpeed = 1000;

    void DrawBackdrop(bool stretched = false) const;
    void DrawBackdropAndBodies(PhysicsWorld& world, bool stretched = false) const;

    // One frame of a level-select; returns the chosen screen or FORM_STAY.
    int UpdateLevelSelect(PhysicsWorld& world, const KeyState& keys, const LevelSelectTable& table);
    void DrawLevelSelect(PhysicsWorld& world, Wiper& transition, const LevelSelectTable& table);

    // Plays the outcome's sound on the first frame it is known. A win keeps its sound
    // even if the loss follows: it is tested first.
    void SoundOutcomeOnce();
    // Enter retries (the level is built afresh next frame) and BackSpace leaves for the
    // family's level-select; either clears the scene and the attempt. Returns the
    // level's Update result.
    int RetryOrLeave(PhysicsWorld& world, const KeyState& keys, int levelSelectForm);
    // The family's own attempt state, put back when an attempt ends.
    virtual void ResetAttempt() {}
    // The backdrop, the bodies and this page's lines; on the leaving page the blind
    // instead. Returns false on the leaving page.
    bool DrawTutorialPage(PhysicsWorld& world, Wiper& transition, const TutorialTable& table,
                          int page);

    // The keys of an attempt, in the corner.
    void DrawAttemptHelp() const;
    // The plate in the middle of the screen with the outcome's word on it.
    void DrawResultPlate(int wordX, const char* word) const;
    // The plate with "くりあ" or "あうと" once the attempt is decided.
    void DrawOutcome() const;

private:
    const FamilyResources& resources;
    bool leavingForMainMenu = false;  // this frame's Update chose the main menu
};

// A level-select screen of a family: it runs its table through the shared rule.
template <class Family>
class LevelSelectScreen : public Family {
public:
    int Update(PhysicsWorld& world, KeyState keys) override {
        return this->UpdateLevelSelect(world, keys, table);
    }
    void Draw(PhysicsWorld& world, KeyState, Wiper& transition) override {
        this->DrawLevelSelect(world, transition, table);
    }

protected:
    LevelSelectScreen(int formId, const LevelSelectTable& selectTable) : table(selectTable) {
        this->formId = formId;
    }

private:
    const LevelSelectTable& table;
};

// A tutorial screen of a family: pages of text over a practice scene. The tutorial's
// Update turns the pages; the shared rule draws them.
template <class Family>
class TutorialScreen : public Family {
public:
    void Draw(PhysicsWorld& world, KeyState, Wiper& transition) override {
        if (this->DrawTutorialPage(world, transition, table, tutorialStep)) DrawOverPage();
    }

    int tutorialStep = 0;  // the page shown

protected:
    TutorialScreen(int formId, const TutorialTable& tutorialTable) : table(tutorialTable) {
        this->formId = formId;
    }

    // What the tutorial draws over its page's text.
    virtual void DrawOverPage() {}

    // Hands over to the level-select with the scene removed; the next visit starts at page 0.
    int LeaveTutorial(PhysicsWorld& world, int levelSelectForm) {
        RemoveBodies(world, this->nextBodyId);
        tutorialStep = 0;
        this->built = false;
        return levelSelectForm;
    }

private:
    const TutorialTable& table;
};
