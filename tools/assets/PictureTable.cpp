// Every picture the game loads: its path, its size and what is drawn on it.
// A body's picture has exactly the body's size (a ball of radius r is 2r x 2r).
#include <filesystem>

#include "tools/assets/Pictures.h"

namespace {

// Each row of the table binds a file path, a size, a file format and a painter function, and the
// two functions below it turn a row into a file. WritePicture settles where the file goes and
// makes its folders, then has RenderPicture build a canvas of the row's size, run the painter on
// it and convert the result to an RgbaImage. The row's format then picks the encoder. The table is
// constant and each render has a canvas of its own, so rows can be rendered one at a time and in
// whatever order the caller likes.
constexpr PictureFormat A = PictureFormat::BmpAlpha;
// The two rows with this format are the 900 x 600 backgrounds of the main menu and of demolition.
// Their painters must cover the whole canvas, because the file has no channel to keep a
// transparent pixel in.
constexpr PictureFormat O = PictureFormat::BmpOpaque;
// JPEG stores no alpha either, so these painters must also fill their canvas. Besides three
// full-screen backgrounds, the 1000 x 40 sandbox floor uses it. The format column alone selects
// the encoder: a row named .jpg but marked A would hold BMP data under a JPEG name.
constexpr PictureFormat J = PictureFormat::Jpeg;

using namespace paint;

// Fields are positional: path, width, height, format, painter. Swapping width and height still
// compiles, so a 120 x 50 box would silently become 50 x 120. A painter learns its size from the
// canvas, which lets one serve many rows: Concrete draws both 800 x 50 and 340 x 60. Painter is a
// plain function pointer taking a canvas alone, so the menu pieces carry their numbers as template
// arguments: MenuButtonPiece<2, 3> calls MenuButtonQuarter with game 2 and quarter 3. Keep each
// path unique, since two rows with one path would target the same file.
const std::vector<PictureSpec> kPictures = {
    // Opening demo: the six falling shapes and the title board.
    {"picture/startdemo/block1.bmp", 80, 80, A, DemoBlock1},     // box 80 x 80
    {"picture/startdemo/block2.bmp", 120, 50, A, DemoBlock2},    // box 120 x 50
    {"picture/startdemo/block3.bmp", 60, 60, A, DemoBlock3},     // ball r30
    {"picture/startdemo/block4.bmp", 120, 120, A, DemoBlock4},   // ball r60
    {"picture/startdemo/block5.bmp", 30, 30, A, DemoBlock5},     // ball r15
    {"picture/startdemo/block6.bmp", 150, 30, A, DemoBlock6},    // box 150 x 30
    {"picture/startdemo/タイトル.bmp", 400, 100, A, DemoTitle},  // box 400 x 100

    // Main menu: background and four buttons of four 50 x 50 pieces.
    {"picture/menu/menu_back.bmp", 900, 600, O, MenuBackground},
    {"picture/menu/BB1.bmp", 50, 50, A, MenuButtonPiece<0, 1>},
    {"picture/menu/BB2.bmp", 50, 50, A, MenuButtonPiece<0, 2>},
    {"picture/menu/BB3.bmp", 50, 50, A, MenuButtonPiece<0, 3>},
    {"picture/menu/BB4.bmp", 50, 50, A, MenuButtonPiece<0, 4>},
    {"picture/menu/BR1.bmp", 50, 50, A, MenuButtonPiece<1, 1>},
    {"picture/menu/BR2.bmp", 50, 50, A, MenuButtonPiece<1, 2>},
    {"picture/menu/BR3.bmp", 50, 50, A, MenuButtonPiece<1, 3>},
    {"picture/menu/BR4.bmp", 50, 50, A, MenuButtonPiece<1, 4>},
    {"picture/menu/BW1.bmp", 50, 50, A, MenuButtonPiece<2, 1>},
    {"picture/menu/BW2.bmp", 50, 50, A, MenuButtonPiece<2, 2>},
    {"picture/menu/BW3.bmp", 50, 50, A, MenuButtonPiece<2, 3>},
    {"picture/menu/BW4.bmp", 50, 50, A, MenuButtonPiece<2, 4>},
    {"picture/menu/BF1.bmp", 50, 50, A, MenuButtonPiece<3, 1>},
    {"picture/menu/BF2.bmp", 50, 50, A, MenuButtonPiece<3, 2>},
    {"picture/menu/BF3.bmp", 50, 50, A, MenuButtonPiece<3, 3>},
    {"picture/menu/BF4.bmp", 50, 50, A, MenuButtonPiece<3, 4>},

    // The board behind a result, drawn at (300, 150): the 80-px white word starts at
    // (340, 210) ("くりあ", "あうと") or (360, 210) ("100％"); the ink is centred
    // between x 456 and 465 and near y 250: the middle of a board of 320 x 200.
    {"picture/得点板.bmp", 320, 200, A, ScoreBoard},
    // The level-selects' marks beside a level cleared or scored.
    {"picture/game1/mark.bmp", 24, 24, A, DemolitionMark},
    {"picture/game2/mark.bmp", 24, 24, A, RollingMark},
    {"picture/game3/mark.bmp", 24, 24, A, SpaceMark},

    // Demolition.
    {"picture/game1/T/TBac.bmp", 900, 600, O, DemolitionBackground},
    {"picture/game1/Title.bmp", 500, 300, A, DemolitionTitle},       // title board 500 x 300
    {"picture/game1/鉄球台.bmp", 120, 60, A, WreckingBallStand},      // stand 120 x 60
    {"picture/game1/鉄球.bmp", 70, 70, A, WreckingBall},              // ball r35
    {"picture/game1/コンクリ台.bmp", 800, 50, A, Concrete},           // tutorial ground
    {"picture/game1/T/レンガブロック.bmp", 40, 80, A, RedBricks},     // tutorial bricks
    {"picture/game1/S1/コンクリ台.bmp", 340, 60, A, Concrete},
    {"picture/game1/S1/S1ブロック.bmp", 40, 40, A, SandstoneBlock},
    {"picture/game1/S2/コンクリ台1.bmp", 500, 60, A, Concrete},
    {"picture/game1/S2/ブロック1.bmp", 30, 160, A, MarblePillar},     // pillars
    {"picture/game1/S2/ブロック2.bmp", 30, 100, A, PineBeam},         // beams and posts
    {"picture/game1/S2/ブロック3.bmp", 40, 40, A, GlassMarble},       // balls r20
    {"picture/game1/S2/ブロック4.bmp", 60, 60, A, WoodenCrate},
    {"picture/game1/S2/ブロック5.bmp", 30, 30, A, RedBricks},
    {"picture/game1/S2/ブロック6.bmp", 30, 240, A, OakBeam},
    {"picture/game1/S2/ブロック7.bmp", 100, 100, A, SteelCrate},
    {"picture/game1/S3/コンクリ台1.bmp", 320, 60, A, Concrete},
    {"picture/game1/S3/ブロック1.bmp", 40, 40, A, TealBlock},
    {"picture/game1/S3/ブロック2.bmp", 60, 60, A, RedRubberBall},     // ball r30 under the plank
    {"picture/game1/S3/ブロック3.bmp", 320, 40, A, OakBeam},          // the plank
    {"picture/game1/S3/ゴム台特大.bmp", 400, 40, A, RubberPlate},
    {"picture/game1/S3/ゴム台大.bmp", 300, 40, A, RubberPlate},
    {"picture/game1/S3/ゴム台小.bmp", 100, 40, A, RubberPlate},
    {"picture/game1/S4/レンガブロック.bmp", 40, 40, A, RedBricks},
    {"picture/game1/S4/コンクリ台.bmp", 200, 60, A, Concrete},
    {"picture/game1/S4/コンクリ壁.bmp", 100, 40, A, DarkConcrete},

    // Rolling.
    {"picture/game2/木と一本道.JPG", 900, 600, J, RoadBackground},
    {"picture/game2/Title.bmp", 450, 450, A, RollingTitle},           // title ball r225
    {"picture/game2/赤丸.bmp", 60, 60, A, RivalBall},                 // r30
    {"picture/game2/プレイヤ.bmp", 60, 60, A, PlayerBall},            // r30
    {"picture/game2/T/台.bmp", 800, 60, A, SandyLedge},               // floor and ceiling
    {"picture/game2/T/壁.bmp", 60, 400, A, StoneWall},
    {"picture/game2/T/小台.bmp", 100, 40, A, SandyLedge},
    {"picture/game2/1/台.bmp", 500, 60, A, GrassLedge},
    {"picture/game2/1/小台.bmp", 160, 40, A, GrassLedge},             // 160 x 40 (the upper ledge is 200 x 40)
    {"picture/game2/2/台.bmp", 400, 40, A, GrassLedge},
    {"picture/game2/2/小台.bmp", 140, 30, A, GrassLedge},
    {"picture/game2/2/中台.bmp", 200, 30, A, GrassLedge},
    {"picture/game2/2/天井.bmp", 800, 40, A, PaleStoneCeiling},
    {"picture/game2/2/壁.bmp", 40, 500, A, WarmBricks},
    {"picture/game2/2/ブロック1.bmp", 250, 50, A, MovableBlock},
    {"picture/game2/ダミー丸.bmp", 60, 60, A, DummyBall},             // r30
    {"picture/game2/3/壁.bmp", 40, 250, A, StoneWall},
    {"picture/game2/3/ストッパー.bmp", 60, 60, A, Stopper},
    {"picture/game2/3/軸.bmp", 80, 80, A, Pivot},                     // r40
    {"picture/game2/3/シーソー.bmp", 700, 40, A, SeeSaw},
    {"picture/game2/VS/台.bmp", 700, 60, A, ArenaFloor},              // floor and ceiling
    {"picture/game2/VS/小台.bmp", 160, 40, A, Bumper},

    // Weightlessness.
    {"picture/game3/宇宙.jpg", 900, 600, J, SpaceBackground},
    {"picture/game3/Title.bmp", 450, 350, A, SpaceTitle},             // title box 450 x 350
    {"picture/game3/プレイヤ.bmp", 60, 60, A, FaceBlock},
    {"picture/game3/外壁よこ.bmp", 900, 40, A, StationWall},
    {"picture/game3/外壁たて.bmp", 40, 600, A, StationWall},
    {"picture/game3/T/台.bmp", 800, 60, A, StationWall},
    {"picture/game3/T/壁.bmp", 60, 600, A, StationWall},
    {"picture/game3/1/通路.bmp", 500, 40, A, CorridorWall},
    {"picture/game3/1/壁1.bmp", 200, 40, A, Bar},
    {"picture/game3/2/GP1.bmp", 100, 100, A, PlanetBlue},             // r50
    {"picture/game3/2/GP2.bmp", 60, 60, A, PlanetRed},                // r30
    {"picture/game3/2/GP3.bmp", 80, 80, A, PlanetBanded},             // r40
    {"picture/game3/2/GP4.bmp", 80, 80, A, PlanetIce},                // r40
    {"picture/game3/2/GP5.bmp", 80, 80, A, PlanetGreen},              // r40
    {"picture/game3/3/GP1.bmp", 100, 100, A, PlanetPurple},           // r50
    {"picture/game3/3/バ－.bmp", 500, 40, A, TurningBar},
    {"picture/game3/3/トラップ.bmp", 300, 40, A, Trap},
    {"picture/game3/3/外壁1たて.bmp", 40, 300, A, StationWall},
    {"picture/game3/4/Sun.bmp", 700, 700, A, Sun},                    // r350
    {"picture/game3/4/雑魚1.bmp", 100, 60, A, SpaceJunk},
    {"picture/game3/4/雑魚2.bmp", 80, 80, A, SpaceCrate},
    {"picture/game3/4/雑魚3.bmp", 80, 80, A, Asteroid},               // r40

    // Sandbox.
    {"picture/game4/背景.JPG", 900, 600, J, SandboxBackground},
    {"picture/game4/台.jpg", 1000, 40, J, SandboxFloor},
    {"picture/game4/行動板.bmp", 400, 110, A, ActionBoard},           // drawn at (500, 0)
    {"picture/game4/メニュー板.bmp", 800, 450, A, HelpBoard},         // drawn at (50, 50)
    {"picture/game4/ブロック小.bmp", 40, 40, A, WoodenCrate},
    {"picture/game4/ブロック中.bmp", 70, 70, A, WoodenCrate},
    {"picture/game4/ブロック大.bmp", 100, 100, A, WoodenCrate},
    {"picture/game4/玉小.bmp", 40, 40, A, BallSmall},                 // r20
    {"picture/game4/玉中.bmp", 70, 70, A, BallMedium},                // r35
    {"picture/game4/玉大.bmp", 100, 100, A, BallLarge},               // r50
    {"picture/game4/車体.bmp", 200, 40, A, CarBody},
    {"picture/game4/車輪.bmp", 60, 60, A, Wheel},                     // r30
    {"picture/game4/ボム.bmp", 50, 50, A, Bomb},
    {"picture/game4/磁石.bmp", 50, 50, A, Magnet},
    {"picture/game4/ヨーヨー.bmp", 80, 80, A, YoYo},                  // r40
    {"picture/game4/重力シンボル.bmp", 50, 50, A, GravitySymbol},
    {"picture/game4/爆風.bmp", 400, 400, A, Blast},                   // shows the 200-px reach
    {"picture/game4/ダミー.bmp", 32, 32, A, DragCursor},

    // On-screen buttons, shown once a finger has touched the window.
    {"picture/touch/up.bmp", 96, 96, A, TouchUp},
    {"picture/touch/right.bmp", 96, 96, A, TouchRight},
    {"picture/touch/down.bmp", 96, 96, A, TouchDown},
    {"picture/touch/left.bmp", 96, 96, A, TouchLeft},
    {"picture/touch/space.bmp", 96, 96, A, TouchSpace},
    {"picture/touch/enter.bmp", 96, 96, A, TouchEnter},
    {"picture/touch/back.bmp", 96, 96, A, TouchBack},
    {"picture/touch/f1.bmp", 96, 96, A, TouchF1},
    {"picture/touch/f2.bmp", 96, 96, A, TouchF2},
    {"picture/touch/f3.bmp", 96, 96, A, TouchF3},
    {"picture/touch/f4.bmp", 96, 96, A, TouchF4},
    {"picture/touch/f5.bmp", 96, 96, A, TouchF5},
    {"picture/touch/f6.bmp", 96, 96, A, TouchF6},
    {"picture/touch/f7.bmp", 96, 96, A, TouchF7},
    {"picture/touch/f8.bmp", 96, 96, A, TouchF8},
    {"picture/touch/t.bmp", 96, 96, A, TouchT},
    {"picture/touch/next.bmp", 96, 96, A, TouchNext},
    {"picture/touch/pause.bmp", 96, 96, A, TouchPause},
    {"picture/touch/pad.bmp", 192, 192, A, TouchPad},
    {"picture/touch/save.bmp", 96, 96, A, TouchSave},
    {"picture/touch/load.bmp", 96, 96, A, TouchLoad},
    {"picture/touch/undo.bmp", 96, 96, A, TouchUndo},
    {"picture/touch/slot.bmp", 96, 96, A, TouchSlot},
    {"picture/touch/share.bmp", 96, 96, A, TouchShare},
};

}  // namespace

// Hands out a reference to the one table, not a copy, and it stays valid until the program shuts
// down. The vector is filled during static initialization, so don't call this from the initializer
// of a global in another source file: the table may not have been built yet.
const std::vector<PictureSpec>& PictureTable() { return kPictures; }

// Works purely in memory and touches no file, so it also suits callers that want the pixels alone.
// The painter pointer is called without a null check, so a hand-made spec needs a painter as well
// as a size.
RgbaImage RenderPicture(const PictureSpec& spec) {
    Canvas canvas(spec.width, spec.height);
    // The painter receives nothing but the canvas and reads width and height back from it.
    // Whatever it needs beyond that must be fixed in its own code.
    spec.paint(canvas);
    // The conversion has to follow the painter, since the image is taken from what has been drawn
    // by then.
    return canvas.ToImage();
}

// Returns what the chosen encoder reports. Only a null third argument selects the row's own path:
// an empty string is not null and would leave a path that names the folder instead of a file.
// Another name does not change the format, which still comes from the row.
bool WritePicture(const std::string& outputDir, const PictureSpec& spec, const char* to) {
    // With outputDir "out", the row for BB1 gives out/picture/menu/BB1.bmp. The rows hold UTF-8,
    // Japanese names included, and u8path decodes them as such; the plain path constructor would
    // read them in the native narrow encoding, which on Windows need not be UTF-8. An absolute
    // path on the right of the slash operator replaces outputDir altogether.
    const std::filesystem::path path = std::filesystem::path(outputDir) / std::filesystem::u8path(to ? to : spec.path);
    // Passing an error code selects the overload that reports a file system error through it
    // instead of throwing. A folder that can't be made therefore doesn't end the call: the picture
    // is still rendered and the encoder still tries the path.
    std::error_code ignored;
    // Makes the whole chain of missing folders, such as picture, picture/game1 and
    // picture/game1/S2 for one pillar. Its return value is no test of success, because it is also
    // false when the folders already exist.
    std::filesystem::create_directories(path.parent_path(), ignored);
    const RgbaImage image = RenderPicture(spec);
    // There is no default case, so compilers that check switches over enums can warn when a new
    // PictureFormat has no encoder here.
    switch (spec.format) {
        case PictureFormat::BmpAlpha: return WriteBmpWithAlpha(path.string(), image);
        case PictureFormat::BmpOpaque: return WriteBmpOpaque(path.string(), image);
        case PictureFormat::Jpeg: return WriteJpeg(path.string(), image, 88);
    }
    // Reached only when the format holds a value outside the three enumerators, as each case
    // returns. By then the folders may exist and the picture has been rendered, but no encoder has
    // run.
    return false;
}
