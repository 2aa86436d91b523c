#pragma once
// The level-select every family has: its scene (a title body tumbling between walls)
// behind the key help, with a small mark beside each level the player has cleared
// (and a demolition level's best score); a held key or BackSpace picks the next screen. Only the way
// back to the main menu leaves the family: the blind plays and the music stops; the
// tutorial and the levels play on with the same track. Space steps the game's speed
// (the assist, kept with the player's progress) and a line under the help shows it.
// A level past the family's four help lines is shown by its file's title; the player's
// own levels of the family are on a page of their own, which Tab opens and closes.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "app/LevelKeys.h"
#include "app/OwnLevel.h"
#include "app/Progress.h"
#include "app/ScreenRow.h"
#include "app/Texts.h"
#include "games/shared/AssistTexts.h"
#include "games/shared/FamilyGame.h"
#include "games/shared/LevelFile.h"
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
// A line made from a level file ("F5:title") for a level past the family's own help
// lines, and every line of the player's own page: two columns, a row every 40 pixels,
// the mark just before the line, since a title's width is not known.
inline constexpr int kFileLineColumns[] = {100, 400};
inline constexpr int kFileLineRowHeight = 40;
inline constexpr int kFileMarkGap = 4;
// The key that steps the game's speed, and where its line goes: under the help, in
// the left column; the sign's meaning after it, clear of its widest (100 %).
inline constexpr int kSpeedKey = KEY_SPACE;
inline constexpr MarkPlace kSpeedLinePlace = {100, 160};
// A family with more levels than its four help lines: each level past them has a
// line made from its file, two to a row under the help, and the speed line goes
// under those rows.
inline MarkPlace FileLinePlace(std::size_t slot, int top) {
    return {kFileLineColumns[slot % 2], top + kFileLineRowHeight * static_cast<int>(slot / 2)};
}
// The row after `count` such lines from `top`.
inline int RowAfter(std::size_t count, int top) { return top + kFileLineRowHeight * static_cast<int>((count + 1) / 2); }
// Where the speed line goes on the family's page of a family of `levels` levels
// (with no levels of the player's own).
inline int SpeedLineRow(std::size_t levels) {
    return RowAfter(levels > std::size(kLevelMarkPlaces) ? levels - std::size(kLevelMarkPlaces) : 0, kSpeedLinePlace.y);
}
// Where the mark of the family's level i (0 for F1) goes.
inline MarkPlace LevelMarkPlace(std::size_t i) {
    if (i < std::size(kLevelMarkPlaces)) return kLevelMarkPlaces[i];
    const MarkPlace line = FileLinePlace(i - std::size(kLevelMarkPlaces), kSpeedLinePlace.y);
    return {line.x - kMarkSize - kFileMarkGap, line.y + 2};
}
inline constexpr MarkPlace kAssistLegendPlace = {460, 160};
// The assist's sign just after a mark; a score beside the mark moves past it.
inline constexpr MarkPlace kAssistSignOffset = {kMarkSize + 2, 0};
inline constexpr int kAssistSignSize = 22;
inline constexpr int kAssistSignWidth = 22;

// The page of the player's own levels: Tab goes there and back, and its help says so.
inline constexpr int kOwnPageKey = KEY_TAB;
inline constexpr const char* kOwnPageHelp = TrLater("Tab:じぶんのレベル");
inline constexpr const char* kOwnPageBackHelp = TrLater("Tab:もどる");
inline constexpr MarkPlace kOwnPageBackPlace = {80, 40};

// The gravity the other games expect (9, not the 9.8 of start-up), downward.
inline constexpr int kOrdinaryGravity = 9;

// A level-select screen of a family, run from its table.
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
        const std::vector<std::size_t> own = OwnLevels();
        if (own.empty()) ownPage = false;
        else if (input.Pressed(kOwnPageKey)) ownPage = !ownPage;

        // The last level's key first, as a player holding two keys means the later level.
        int result = FORM_STAY;
        if (ownPage) {
            for (std::size_t i = own.size(); i-- > 0 && result == FORM_STAY;) {
                if (input.Held(kLevelKeys[i])) result = kFirstOwnLevelChoice + static_cast<int>(own[i]);
            }
            if (result == FORM_STAY && input.Pressed(KEY_BACK)) result = FORM_MAIN_MENU;
        } else {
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
        }
        leavingForMainMenu = result == FORM_MAIN_MENU;
        // The page stays chosen on the way to one of the player's levels, so that the way
        // back finds it; the next visit from the main menu starts on the family's levels.
        if (leavingForMainMenu) ownPage = false;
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
        const int speedRow = ownPage ? DrawOwnPage() : DrawFamilyPage();
        DrawSpeedLine(speedRow);
        const bool signShown = ownPage ? DrawOwnMarks() : DrawFamilyMarks();
        // The sign's meaning on the speed line's row, clear of its widest (100 %).
        if (signShown) DrawLegend(speedRow);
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

    // Where the player's own levels of this family are in the list the app holds.
    std::vector<std::size_t> OwnLevels() const {
        std::vector<std::size_t> mine;
        if (!this->ownLevels) return mine;
        for (std::size_t i = 0; i < this->ownLevels->size() && mine.size() < kMostLevels; ++i) {
            if ((*this->ownLevels)[i].family == table.family) mine.push_back(i);
        }
        return mine;
    }

    static constexpr std::size_t kFamilyHelpLines = std::size(kLevelMarkPlaces);
    static constexpr int kOwnPageTop = 80;

    // "F5:title" at its place, and a demolition level's best after the title: a
    // title's width is not known, so nothing else is drawn to the right of it.
    template <class Level>
    void DrawFileLine(std::size_t key, MarkPlace at, const std::string& title, const Level& level) const {
        const int best = this->progress ? this->progress->BestScore(level) : -1;
        if (best < 0) {
            DrawTextFormatted(at.x, at.y, this->textColor, "F%d:%s", static_cast<int>(key) + 1, title.c_str());
            return;
        }
        char score[32];
        std::snprintf(score, sizeof score, Tr("%d％"), best);
        DrawTextFormatted(at.x, at.y, this->textColor, "F%d:%s %s", static_cast<int>(key) + 1, title.c_str(), score);
    }
    static MarkPlace MarkBefore(MarkPlace line) { return {line.x - kMarkSize - kFileMarkGap, line.y + 2}; }

    // The family's own help, a line made from the file of each level past it, and the
    // way to the player's page when there is one; returns the speed line's row.
    int DrawFamilyPage() const {
        for (const HelpLine& line : table.help) {
            DrawTextFormatted(line.x, line.y, this->textColor, "%s", Tr(line.text));
        }
        const std::vector<int> levels = Levels();
        const std::size_t extra = levels.size() > kFamilyHelpLines ? levels.size() - kFamilyHelpLines : 0;
        for (std::size_t i = 0; i < extra; ++i) {
            const int level = levels[kFamilyHelpLines + i];
            const std::string* title = level_file::ShownTitleOf(level);
            DrawFileLine(kFamilyHelpLines + i, FileLinePlace(i, kSpeedLinePlace.y), title ? *title : ScreenRowOf(level).name,
                         level);
        }
        int row = RowAfter(extra, kSpeedLinePlace.y);
        if (!OwnLevels().empty()) {
            DrawTextFormatted(kFileLineColumns[0], row, this->textColor, "%s", Tr(kOwnPageHelp));
            row += kFileLineRowHeight;
        }
        return row;
    }

    bool DrawFamilyMarks() {
        if (!this->progress) return false;
        LoadMarkPicture();
        bool signShown = false;
        const std::vector<int> levels = Levels();
        for (std::size_t i = 0; i < levels.size(); ++i) {
            signShown |= DrawMark(LevelMarkPlace(i), Record::Of(*this->progress, levels[i]), i >= kFamilyHelpLines);
        }
        return signShown;
    }

    // The player's own levels of the family, F1 on, and the way back; returns the
    // speed line's row.
    int DrawOwnPage() const {
        DrawTextFormatted(kOwnPageBackPlace.x, kOwnPageBackPlace.y, this->textColor, "%s", Tr(kOwnPageBackHelp));
        const HelpLine& back = table.help[1];
        DrawTextFormatted(back.x, back.y, this->textColor, "%s", Tr(back.text));
        const std::vector<std::size_t> own = OwnLevels();
        for (std::size_t i = 0; i < own.size(); ++i) {
            const OwnLevel& level = (*this->ownLevels)[own[i]];
            DrawFileLine(i, FileLinePlace(i, kOwnPageTop), level.title, level.keptAs);
        }
        return std::max(RowAfter(own.size(), kOwnPageTop), kSpeedLinePlace.y);
    }

    bool DrawOwnMarks() {
        if (!this->progress) return false;
        LoadMarkPicture();
        bool signShown = false;
        const std::vector<std::size_t> own = OwnLevels();
        for (std::size_t i = 0; i < own.size(); ++i) {
            const OwnLevel& level = (*this->ownLevels)[own[i]];
            signShown |= DrawMark(MarkBefore(FileLinePlace(i, kOwnPageTop)), Record::Of(*this->progress, level.keptAs), true);
        }
        return signShown;
    }

    // What a level's mark shows, by screen or by its record's name.
    struct Record {
        bool marked = false;
        bool assisted = false;
        int best = -1;
        template <class Level>
        static Record Of(const PlayerProgress& p, const Level& level) {
            return {p.Cleared(level) || p.BestScore(level) >= 0, p.ClearedWithAssist(level) || p.BestWithAssist(level),
                    p.BestScore(level)};
        }
    };

    void DrawSpeedLine(int y) const {
        char line[64];
        std::snprintf(line, sizeof line, Tr(kSpeedHelpFormat), this->progress ? this->progress->speed : kFullSpeed);
        DrawTextFormatted(kSpeedLinePlace.x, y, this->textColor, "%s", line);
    }

    void DrawLegend(int y) const {
        SetTextSize(kHelpTextSize);
        DrawTextFormatted(kAssistLegendPlace.x, y, this->textColor, "%s", Tr(kAssistLegend));
    }

    // Loaded on the first draw, not with the family's pictures, so that every
    // picture loaded at start-up keeps the handle it has always had.
    void LoadMarkPicture() {
        if (table.markPicture && markPicture == 0) markPicture = LoadImageFile(table.markPicture);
    }

    // The mark once the level is cleared or scored, and the best score; over the mark's
    // corner the assist's sign when it was done with the game slowed down. True when
    // the sign is drawn, so that its meaning is shown under the help.
    // A mark before a file line (beforeLine) has its sign before it, and its best is
    // in the line's text.
    bool DrawMark(MarkPlace place, const Record& record, bool beforeLine = false) {
        if (!this->progress) return false;
        if (record.marked) DrawImage(place.x, place.y, markPicture, true);
        if (record.assisted) {
            SetTextSize(kAssistSignSize);
            const int x = beforeLine ? place.x - kAssistSignWidth - 2 : place.x + kAssistSignOffset.x;
            DrawTextFormatted(x, place.y + kAssistSignOffset.y, this->textColor, "%s", Tr(kAssistSign));
        }
        if (record.best >= 0 && !beforeLine) {
            SetTextSize(kScoreTextSize);
            DrawTextFormatted(place.x + kMarkSize + 4 + (record.assisted ? kAssistSignWidth : 0), place.y,
                              this->textColor, Tr("%d％"), record.best);
        }
        return record.assisted;
    }

    const LevelSelectTable& table;
    bool leavingForMainMenu = false;  // this frame's Update chose the main menu
    bool ownPage = false;             // the player's own levels are shown
    int markPicture = 0;
};
