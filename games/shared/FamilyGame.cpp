#include "games/shared/FamilyGame.h"

#include <cstring>

#include "app/Progress.h"
#include "app/Texts.h"
#include "games/shared/AssistTexts.h"
#include "kit/Kit.h"
#include "physics/PhysicsWorld.h"

namespace {
constexpr int kHelpTextSize = 25;
// The hint shows from the third failed try of a visit: two are part of finding out.
constexpr int kFailedTriesBeforeHint = 3;
constexpr int kHintX = 5, kHintY = 75;  // under the two lines of keys

// The hint of a level, from the table of hints by the level's kept name; nullptr if none.
const char* HintFor(int formId) {
    const KeptLevel* level = FindKeptLevel(formId);
    if (!level) return nullptr;
    for (const LevelHint& hint : kLevelHints) {
        if (level->name == hint.level) return hint.text;
    }
    return nullptr;
}
constexpr int kPlateX = 300, kPlateY = 150;
constexpr int kWordY = 210, kWordSize = 80;
constexpr int kOutcomeWordX = 340;
}  // namespace

void FamilyGame::LoadResources() {
    backgroundPicture = LoadImageFile(resources.background);
    panelPicture = LoadImageFile("picture\\得点板.bmp");
    textColor = MakeColor(resources.textRed, resources.textGreen, resources.textBlue);
    music.Open(resources.music);
    clearSound.Open(resources.clearSound);
    if (resources.outSound) outSound.Open(resources.outSound);
    for (const PictureFile& file : resources.pictures) pictures[file.slot] = LoadImageFile(file.path);
}

void FamilyGame::DrawBackdrop(bool stretched) const {
    if (stretched) {
        DrawImageStretched(0, 0, kScreenWidth, kScreenHeight, backgroundPicture, false);
    } else {
        DrawImage(0, 0, backgroundPicture, false);
    }
}

void FamilyGame::DrawBackdropAndBodies(PhysicsWorld& world, bool stretched) const {
    DrawBackdrop(stretched);
    world.DrawBodies();
}

void FamilyGame::KeepClear() {
    if (cleared && progress) {
        if (keptAs.empty()) progress->MarkCleared(formId, progress->Assisted());
        else progress->MarkClearedNamed(keptAs, progress->Assisted());
    }
    if (playerOut && !cleared) CountFailedTry();
}

void FamilyGame::CountFailedTry() {
    if (tryFailed) return;
    tryFailed = true;
    ++failedTries;
}

void FamilyGame::SoundOutcomeOnce() {
    if (cleared) {
        if (!resultSoundPlayed) clearSound.Play();
        resultSoundPlayed = true;
    } else if (playerOut) {
        if (!resultSoundPlayed) outSound.Play();
        resultSoundPlayed = true;
    }
}

int FamilyGame::RetryOrLeave(PhysicsWorld& world, const InputRecord& input, int levelSelectForm) {
    const int result = input.Pressed(KEY_BACK) ? levelSelectForm : FORM_STAY;
    if (result == FORM_STAY && !input.Pressed(KEY_RETURN)) return FORM_STAY;

    if (!AttemptWon()) CountFailedTry();
    tryFailed = false;
    if (result == levelSelectForm) failedTries = 0;  // the visit ends

    RemoveBodies(world, nextBodyId);
    built = false;
    resultShown = false;
    resultSoundPlayed = false;
    playerOut = false;
    cleared = false;
    decided = false;
    ResetAttempt();
    return result;
}

void FamilyGame::DrawAttemptHelp() const {
    SetTextSize(kHelpTextSize);
    DrawTextFormatted(5, 5, textColor, "%s", Tr("BackSpaseキー:メニュー"));
    DrawTextFormatted(5, 40, textColor, "%s", Tr("Enterキー:リトライ"));
    // A level from outside the game keeps no progress and has none of the shipped levels' hints.
    const char* hint = progress && failedTries >= kFailedTriesBeforeHint && keptAs.empty() ? HintFor(formId) : nullptr;
    if (hint) DrawTextFormatted(kHintX, kHintY, textColor, "%s", Tr(hint));
}

void FamilyGame::DrawResultPlate(int wordX, const char* word) const {
    DrawImage(kPlateX, kPlateY, panelPicture, true);
    SetTextSize(kWordSize);
    DrawTextFormatted(wordX, kWordY, MakeColor(255, 255, 255), "%s", word);
}

void FamilyGame::DrawOutcome() const {
    if (!decided) return;
    // "Cleared" is tested first: a loss after the win keeps the win on screen.
    if (cleared) {
        DrawResultPlate(kOutcomeWordX, Tr("くりあ"));
    } else if (playerOut) {
        DrawResultPlate(kOutcomeWordX, Tr("あうと"));
    }
}
