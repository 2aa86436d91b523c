#include "games/shared/FamilyGame.h"

#include "kit/Kit.h"
#include "physics/PhysicsWorld.h"

namespace {
constexpr int kHelpTextSize = 25;
constexpr int kPlateX = 300, kPlateY = 150;
constexpr int kWordY = 210, kWordSize = 80;
constexpr int kOutcomeWordX = 340;
// The others expect ordinary gravity (9, not the 9.8 of start-up).
constexpr int kOrdinaryGravity = 9;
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

int FamilyGame::UpdateLevelSelect(PhysicsWorld& world, const KeyState& keys,
                                  const LevelSelectTable& table) {
    music.KeepPlaying(kMusicSpeed);
    if (!built) {
        // Off before the title body exists, so that it never feels the old gravity.
        if (table.weightless) world.ChangeGravity(0, 0);
        BuildBodies(world, table.scene, pictures, nextBodyId);
    }
    built = true;

    int result = FORM_STAY;
    for (const SelectKey& choice : table.keys) {
        if (choice.backPressed ? keys.Pressed(GK_BACK) : IsKeyDown(choice.keyCode)) {
            result = choice.formId;
            break;
        }
    }
    leavingForMainMenu = result == FORM_MAIN_MENU;
    if (leavingForMainMenu && table.weightless) world.ChangeGravity(0, kOrdinaryGravity);
    if (result != FORM_STAY) {
        RemoveBodies(world, nextBodyId);
        built = false;
    }
    return result;
}

void FamilyGame::DrawLevelSelect(PhysicsWorld& world, Wiper& transition,
                                 const LevelSelectTable& table) {
    DrawBackdropAndBodies(world, table.stretchedBackdrop);
    SetTextSize(kHelpTextSize);
    for (const HelpLine& line : table.help) {
        DrawTextFormatted(line.x, line.y, textColor, "%s", line.text);
    }
    // Only the way back to the main menu leaves the family: the blind, and the music
    // stops. The tutorial and the levels play on with the same track.
    if (leavingForMainMenu) {
        PlayBlindTo(transition, table.blindPicture);
        music.Stop();
    }
}

bool FamilyGame::DrawTutorialPage(PhysicsWorld& world, Wiper& transition,
                                  const TutorialTable& table, int page) {
    DrawBackdropAndBodies(world, table.stretchedBackdrop);
    SetTextSize(kHelpTextSize);
    if (page == table.leavingPage) {
        // The capture holds the scene without text.
        PlayBlindTo(transition, table.blindPicture);
        return false;
    }
    const int mark = MakeColor(table.markRed, table.markGreen, table.markBlue);
    for (const PageLine& line : table.lines) {
        if (line.page != page) continue;
        DrawTextFormatted(line.x, line.y, line.marked ? mark : textColor, "%s", line.text);
    }
    return true;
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

int FamilyGame::RetryOrLeave(PhysicsWorld& world, const KeyState& keys, int levelSelectForm) {
    const int result = keys.Pressed(GK_BACK) ? levelSelectForm : FORM_STAY;
    if (result == FORM_STAY && !keys.Pressed(GK_ENTER)) return FORM_STAY;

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
    DrawTextFormatted(5, 5, textColor, "%s", "BackSpaseキー:メニュー");
    DrawTextFormatted(5, 40, textColor, "%s", "Enterキー:リトライ");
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
        DrawResultPlate(kOutcomeWordX, "くりあ");
    } else if (playerOut) {
        DrawResultPlate(kOutcomeWordX, "あうと");
    }
}
