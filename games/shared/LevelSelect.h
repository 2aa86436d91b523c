#pragma once
// The level-select every family has: its scene (a title body tumbling between walls)
// behind the key help, with a small mark beside each level the player has cleared
// (and a demolition level's best score); a held key or BackSpace picks the next screen. Only the way
// back to the main menu leaves the family: the blind plays and the music stops; the
// tutorial and the levels play on with the same track. Space steps the game's speed
// (the assist, kept with the player's progress) and a line under the help shows it.
#include <cstdio>
#include <iterator>
#include <span>
#include <vector>

#include "app/LevelKeys.h"
#include "app/Progress.h"
#include "app/ScreenRow.h"
#include "app/Texts.h"
#include "games/shared/AssistTexts.h"
#include "games/shared/FamilyGame.h"
#include "kit/Kit.h"
#include "physics/PhysicsWorld.h"

// A key the level-select answers besides its levels' keys, with the screen it leads to.
struct SelectKey {
    int formId;
    int keyCode = 0;           // a key, read as held in this pass
    bool backPressed = false;  // instead: BackSpace, first pressed this frame
};
constexpr SelectKey HeldKey(int keyCode, int formId) { return {formId, keyCode, false}; }
constexpr SelectKey BackPressed(int formId) { return {formId, 0, true}; }

// A line of help text at its place, in the screen's text colour.
struct HelpLine {
    int x, y;
    const char* text;
};

// Where a level-select's six help lines go: the tutorial and the way back on the
// first line, then F1 to F4 in two columns. Each family names its own lines.
inline constexpr int kHelpLineCount = 6;

// Everything that makes one family's level-select its own.
struct LevelSelectTable {
    Family family;  // its levels (the screen table's) are on the level keys, before these keys
    std::span<const SelectKey> keys;  // highest priority first: the first one down wins
    std::span<const HelpLine, kHelpLineCount> help;
    std::span<const BodyRecord> scene;
    const char* blindPicture;         // what the blind uncovers on the way to the main menu
    bool stretchedBackdrop = false;   // the background is drawn stretched over the window
    // The family plays without gravity: it goes off before the scene is built and back
    // to ordinary gravity on the way to the main menu, as the other games expect.
    bool weightless = false;
    // The family's small mark for a level cleared (or scored), 24 x 24.
    const char* markPicture = nullptr;
    // The title body comes to rest behind the help and the scores: they are outlined
    // in this colour (the light or dark opposite of the screen's text), -1 for none.
    int helpOutline = -1;
};

// Where the marks go: just after the help of F1, F2, F3 and F4, on the text's line.
struct MarkPlace {
    int x, y;
};
inline constexpr MarkPlace kLevelMarkPlaces[] = {{282, 82}, {582, 82}, {282, 122}, {582, 122}};
inline constexpr int kMarkSize = 24;
// The key that steps the game's speed, and where its line goes: under the help, in
// the left column; the sign's meaning after it, clear of its widest (100 %).
inline constexpr int kSpeedKey = KEY_SPACE;
inline constexpr MarkPlace kSpeedLinePlace = {100, 160};
inline constexpr MarkPlace kAssistLegendPlace = {460, 160};
// The assist's sign just after a mark; a score beside the mark moves past it.
inline constexpr MarkPlace kAssistSignOffset = {kMarkSize + 2, 0};
inline constexpr int kAssistSignSize = 22;
inline constexpr int kAssistSignWidth = 22;

// A level-select screen of a family, run from its table.
// The gravity the other games expect (9, not the 9.8 of start-up), downward.
inline constexpr int kOrdinaryGravity = 9;

template <class Family>
class LevelSelectScreen : public Family {
public:
    int Update(PhysicsWorld& world, const InputRecord& input) override {
        this->music.KeepPlaying();
        if (!this->built) {
            // Off before the title body exists, so that it never feels the old gravity.
            if (table.weightless) world.ChangeGravity(0, 0);
            BuildBodies(world, table.scene, this->pictures, this->nextBodyId);
        }
        this->built = true;

        if (input.Pressed(kSpeedKey) && this->progress)
            this->progress->speed = NextGameSpeed(this->progress->speed);

        // The last level's key first, as a player holding two keys means the later level.
        int result = FORM_STAY;
        const std::vector<int> levels = Levels();
        for (std::size_t i = levels.size(); i-- > 0 && result == FORM_STAY;) {
            if (input.Held(kLevelKeys[i])) result = levels[i];
        }
        for (const SelectKey& choice : table.keys) {
            if (result != FORM_STAY) break;
            if (choice.backPressed ? input.Pressed(KEY_BACK) : input.Held(choice.keyCode)) {
                result = choice.formId;
                break;
            }
        }
        leavingForMainMenu = result == FORM_MAIN_MENU;
        if (leavingForMainMenu && table.weightless) world.ChangeGravity(0, kOrdinaryGravity);
        if (result != FORM_STAY) {
            RemoveBodies(world, this->nextBodyId);
            this->built = false;
        }
        return result;
    }

    void Draw(PhysicsWorld& world, Wiper& transition) override {
        this->DrawBackdropAndBodies(world, table.stretchedBackdrop);
        SetTextSize(kHelpTextSize);
        if (table.helpOutline >= 0) SetTextOutline(table.helpOutline, kHelpOutlineWidth);
        for (const HelpLine& line : table.help) {
            DrawTextFormatted(line.x, line.y, this->textColor, "%s", Tr(line.text));
        }
        DrawSpeedLine();
        DrawLevelMarks();
        SetTextOutline(0, 0);
        if (leavingForMainMenu) {
            this->PlayBlindTo(transition, table.blindPicture);
            this->music.Stop();
        }
    }

protected:
    LevelSelectScreen(int formId, const LevelSelectTable& selectTable) : table(selectTable) {
        this->formId = formId;
    }

private:
    static constexpr int kHelpTextSize = 25;
    static constexpr int kHelpOutlineWidth = 2;
    static constexpr int kScoreTextSize = 22;

    // The family's levels, in the order of their keys; no more than there are keys.
    std::vector<int> Levels() const {
        std::vector<int> levels = ScreensOf(table.family, ScreenKind::Level);
        levels.resize(LevelKeysFor(levels.size()).size());
        return levels;
    }

    void DrawSpeedLine() const {
        char line[64];
        std::snprintf(line, sizeof line, Tr(kSpeedHelpFormat), this->progress ? this->progress->speed : kFullSpeed);
        DrawTextFormatted(kSpeedLinePlace.x, kSpeedLinePlace.y, this->textColor, "%s", line);
    }

    // Beside each level's key help: the mark once its level is cleared or scored, and the
    // best score; over the mark's corner the assist's sign when it was done with the
    // game slowed down, and then the sign's meaning under the help.
    void DrawLevelMarks() {
        if (!this->progress) return;
        // Loaded on the first draw, not with the family's pictures, so that every
        // picture loaded at start-up keeps the handle it has always had.
        if (table.markPicture && markPicture == 0) markPicture = LoadImageFile(table.markPicture);
        bool signShown = false;
        const std::vector<int> levels = Levels();
        for (std::size_t i = 0; i < levels.size() && i < std::size(kLevelMarkPlaces); ++i) {
            const int level = levels[i];
            const MarkPlace place = kLevelMarkPlaces[i];
            const int best = this->progress->BestScore(level);
            if (this->progress->Cleared(level) || best >= 0) DrawImage(place.x, place.y, markPicture, true);
            const bool assisted = this->progress->ClearedWithAssist(level) || this->progress->BestWithAssist(level);
            if (assisted) {
                SetTextSize(kAssistSignSize);
                DrawTextFormatted(place.x + kAssistSignOffset.x, place.y + kAssistSignOffset.y, this->textColor, "%s",
                                  Tr(kAssistSign));
                signShown = true;
            }
            if (best < 0) continue;
            SetTextSize(kScoreTextSize);
            DrawTextFormatted(place.x + kMarkSize + 4 + (assisted ? kAssistSignWidth : 0), place.y, this->textColor,
                              Tr("%d％"), best);
        }
        if (!signShown) return;
        SetTextSize(kHelpTextSize);
        DrawTextFormatted(kAssistLegendPlace.x, kAssistLegendPlace.y, this->textColor, "%s", Tr(kAssistLegend));
    }

    const LevelSelectTable& table;
    bool leavingForMainMenu = false;  // this frame's Update chose the main menu
    int markPicture = 0;
};
