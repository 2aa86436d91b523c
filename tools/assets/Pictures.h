#pragma once
// The inventory of every picture the game loads, and the painters that draw them.
#include <string>
#include <vector>

#include "tools/assets/Canvas.h"

enum class PictureFormat {
    BmpAlpha,   // 32-bit BMP with an alpha channel: bodies, boards, cursors
    BmpOpaque,  // 24-bit BMP: full-screen backgrounds
    Jpeg,
};

using Painter = void (*)(Canvas&);

struct PictureSpec {
    const char* path;  // relative to the output folder, '/' separated, UTF-8
    int width;         // the body's size where a body carries the picture
    int height;
    PictureFormat format;
    Painter paint;
};

const std::vector<PictureSpec>& PictureTable();

// Draws one picture of the table into a fresh canvas of its size.
RgbaImage RenderPicture(const PictureSpec& spec);
// Into outputDir/path (the row's own path unless another is given).
bool WritePicture(const std::string& outputDir, const PictureSpec& spec, const char* path = nullptr);

// Painters, grouped by the screens that show them.
namespace paint {
// Opening demo, main menu and the shared boards.
void DemoBlock1(Canvas& c);
void DemoBlock2(Canvas& c);
void DemoBlock3(Canvas& c);
void DemoBlock4(Canvas& c);
void DemoBlock5(Canvas& c);
void DemoBlock6(Canvas& c);
void DemoTitle(Canvas& c);
void MenuBackground(Canvas& c);
// One quarter (1 top-left .. 4 bottom-right) of a game's 100 x 100 menu button.
void MenuButtonQuarter(Canvas& c, int game, int quarter);
template <int Game, int Quarter>
void MenuButtonPiece(Canvas& c) {
    MenuButtonQuarter(c, Game, Quarter);
}
void ScoreBoard(Canvas& c);
// The level-selects' marks for a level cleared or scored.
void DemolitionMark(Canvas& c);
void RollingMark(Canvas& c);
void SpaceMark(Canvas& c);

// Demolition.
void DemolitionBackground(Canvas& c);
void DemolitionTitle(Canvas& c);
void WreckingBall(Canvas& c);
void WreckingBallStand(Canvas& c);
void Concrete(Canvas& c);
void DarkConcrete(Canvas& c);
void RedBricks(Canvas& c);
void SandstoneBlock(Canvas& c);
void MarblePillar(Canvas& c);
void PineBeam(Canvas& c);
void OakBeam(Canvas& c);
void GlassMarble(Canvas& c);
void WoodenCrate(Canvas& c);
void SteelCrate(Canvas& c);
void TealBlock(Canvas& c);
void RedRubberBall(Canvas& c);
void RubberPlate(Canvas& c);

// Rolling.
void RoadBackground(Canvas& c);
void RollingTitle(Canvas& c);
void PlayerBall(Canvas& c);
void RivalBall(Canvas& c);
void DummyBall(Canvas& c);
void GrassLedge(Canvas& c);
void SandyLedge(Canvas& c);
void StoneWall(Canvas& c);
void WarmBricks(Canvas& c);
void PaleStoneCeiling(Canvas& c);
void MovableBlock(Canvas& c);
void Stopper(Canvas& c);
void Pivot(Canvas& c);
void SeeSaw(Canvas& c);
void Bumper(Canvas& c);
void ArenaFloor(Canvas& c);

// Weightlessness.
void SpaceBackground(Canvas& c);
void SpaceTitle(Canvas& c);
void FaceBlock(Canvas& c);
void StationWall(Canvas& c);
void CorridorWall(Canvas& c);
void Bar(Canvas& c);
void PlanetBlue(Canvas& c);
void PlanetRed(Canvas& c);
void PlanetBanded(Canvas& c);
void PlanetIce(Canvas& c);
void PlanetGreen(Canvas& c);
void PlanetPurple(Canvas& c);
void TurningBar(Canvas& c);
void Trap(Canvas& c);
void Sun(Canvas& c);
void SpaceJunk(Canvas& c);
void SpaceCrate(Canvas& c);
void Asteroid(Canvas& c);

// Sandbox.
void SandboxBackground(Canvas& c);
void SandboxFloor(Canvas& c);
void ActionBoard(Canvas& c);
void HelpBoard(Canvas& c);
void BallSmall(Canvas& c);
void BallMedium(Canvas& c);
void BallLarge(Canvas& c);
void CarBody(Canvas& c);
void Wheel(Canvas& c);
void Bomb(Canvas& c);
void Magnet(Canvas& c);
void YoYo(Canvas& c);
void GravitySymbol(Canvas& c);
void Blast(Canvas& c);
void DragCursor(Canvas& c);
// The on-screen buttons for touch.
void TouchUp(Canvas& c);
void TouchRight(Canvas& c);
void TouchDown(Canvas& c);
void TouchLeft(Canvas& c);
void TouchSpace(Canvas& c);
void TouchEnter(Canvas& c);
void TouchBack(Canvas& c);
void TouchF1(Canvas& c);
void TouchF2(Canvas& c);
void TouchF3(Canvas& c);
void TouchF4(Canvas& c);
void TouchF5(Canvas& c);
void TouchF6(Canvas& c);
void TouchF7(Canvas& c);
void TouchF8(Canvas& c);
void TouchT(Canvas& c);
void TouchNext(Canvas& c);
void TouchPause(Canvas& c);
void TouchPad(Canvas& c);
void TouchSave(Canvas& c);
void TouchLoad(Canvas& c);
void TouchUndo(Canvas& c);
void TouchSlot(Canvas& c);
void TouchShare(Canvas& c);
}  // namespace paint
