#include "games/freespace/Sandbox.h"

#include "app/Texts.h"
#include "app/Transition.h"
#include "games/freespace/SceneTexts.h"
#include "kit/Kit.h"
#include "physics/PhysicsWorld.h"

namespace {

using sandbox::kActions;

// Base launch force per arrow, newtons; y grows downward.
struct Launch {
    float x, y;
};
constexpr Launch kLaunches[] = {{0, 0}, {0, -3}, {3, 0}, {0, 3}, {-3, 0}};
constexpr const char* kLaunchArrows[] = {"", "↑", "→", "↓", "←"};
constexpr int kSpinTorque = 3;

constexpr int kStandardGravity = 9;

}  // namespace

Sandbox::Sandbox() {
    formId = FORM_FREE_SPACE;
    // One sandbox per game: the counter starts with the game, then only tear-downs reset it.
    nextBodyId = 0;
    pictures.fill(-1);
}

void Sandbox::LoadResources() {
    backgroundPicture = LoadImageFile("picture\\game4\\背景.JPG");
    actionBoardPicture = LoadImageFile("picture\\game4\\行動板.bmp");
    helpBoardPicture = LoadImageFile("picture\\game4\\メニュー板.bmp");
    for (int a = 0; a < sandbox::kActionCount; ++a) {
        pictures[a] = LoadImageFile(kActions[a].picturePath);
        // The wheel comes with the first action that places one.
        const sandbox::Placement& placement = kActions[a].placement;
        const bool placesWheel = placement.partCount > 0 && placement.parts[0].wheel;
        if (placesWheel && pictures[sandbox::kWheelSlot] == -1)
            pictures[sandbox::kWheelSlot] = LoadImageFile(sandbox::kWheelPicturePath);
    }
    blastPicture = LoadImageFile("picture\\game4\\爆風.bmp");
    dummyPicture = LoadImageFile("picture\\game4\\ダミー.bmp");
    textColor = MakeColor(255, 255, 255);
    music.Open("sound\\game4\\lo_029.mp3");
    placeSound.Open("sound\\game4\\アイテム1.wav");
    gravitySound.Open("sound\\game4\\アイテム2.wav");
    blastSound.Open("sound\\game4\\bom13.wav");
}

const char* Sandbox::ActionName() const {
    const sandbox::Action& action = CurrentAction();
    if (action.click == sandbox::OnClick::SwitchGravity && gravityOff) return action.nameSwitched;
    return action.name;
}

void Sandbox::BuildFloor(PhysicsWorld& world) {
    // Loaded once, on the first visit: every later build shows the same picture.
    if (!floorPictureLoaded) {
        floorPicture = LoadImageFile("picture\\game4\\台.jpg");
        floorPictureLoaded = true;
    }
    world.AddStaticBox(450, 580, 1000, 40, 0, 0.5f, 0.5f, floorPicture, nextBodyId);
    ++nextBodyId;
}

void Sandbox::ReadLaunch(const InputRecord& input) {
    // First match wins when several arrows are held.
    if (input.Held(KEY_UP)) {
        launchDir = LAUNCH_UP;
    } else if (input.Held(KEY_RIGHT)) {
        launchDir = LAUNCH_RIGHT;
    } else if (input.Held(KEY_DOWN)) {
        launchDir = LAUNCH_DOWN;
    } else if (input.Held(KEY_LEFT)) {
        launchDir = LAUNCH_LEFT;
    } else {
        launchDir = LAUNCH_NONE;
    }
    spinTorque = input.Held(KEY_SPACE) ? kSpinTorque : 0;
    launchX = kLaunches[launchDir].x;
    launchY = kLaunches[launchDir].y;
}

void Sandbox::Place(PhysicsWorld& world) {
    const sandbox::Action& action = CurrentAction();
    const sandbox::Placement& placement = action.placement;
    if (placement.partCount == 0) return;

    const int firstId = nextBodyId;
    const bool yoyo = action.hold == sandbox::OnHold::HoldYoyo;
    if (yoyo) yoyoId = firstId;
    for (int i = 0; i < placement.partCount; ++i) {
        const sandbox::PlacedPart& part = placement.parts[i];
        const BodyRecord record{part.kind,
                                pointer.x + part.dx,
                                pointer.y,
                                part.width,
                                part.height,
                                0,
                                part.density,
                                part.restitution,
                                part.friction,
                                part.wheel ? sandbox::kWheelSlot : actionIndex,
                                part.forceScale * launchX,
                                part.forceScale * launchY,
                                part.spins ? static_cast<float>(spinTorque) : 0.0f};
        BuildBody(world, record, pictures, nextBodyId);
    }
    if (placement.hingeWheels) {
        // Hinges at the wheels' centres, inside the ends of the car's body.
        const int leftWheel = firstId, rightWheel = firstId + 1, carBody = firstId + 2;
        world.AddRevoluteJoint(carBody, rightWheel);
        world.AddRevoluteJoint(carBody, leftWheel);
    }
    if (!yoyo) placeSound.Play();
}

void Sandbox::PushAllFrom(PhysicsWorld& world, float strength, int reach) {
    // Every body but the floor.
    for (int id = kFloorId + 1; id < nextBodyId; ++id) {
        world.PushFromPoint(id, pointer.x, pointer.y, strength, reach);
    }
}

void Sandbox::ToggleGravity(PhysicsWorld& world) {
    gravityOff = !gravityOff;
    world.ChangeGravity(0, gravityOff ? 0 : kStandardGravity);
    gravitySound.Play();
}

void Sandbox::TearDown(PhysicsWorld& world, bool keepPanelClosed) {
    // Removing the yo-yo also ends its drag: the joint goes with the body.
    for (int id = 0; id < nextBodyId; ++id) world.RemoveBody(id);
    nextBodyId = 0;
    built = false;
    if (!keepPanelClosed) showHelp = true;
    launchX = launchY = 0;
    launchDir = LAUNCH_NONE;
    gravityOff = false;
    world.ChangeGravity(0, kStandardGravity);
    canPlace = true;
    // Ids start again from 0, so the old yo-yo's id would name some other body; and a
    // button still held after the clear must not draw a string to a yo-yo that is gone.
    yoyoId = -1;
    yoyoHeld = false;
}

int Sandbox::Update(PhysicsWorld& world, const InputRecord& input) {
    music.KeepPlaying();
    pointer = input.Clicks();
    if (!built) {
        actionIndex = SMALL_BOX;
        BuildFloor(world);
        built = true;
    }
    // Scenes first, between steps, where no push of this pass is waiting yet: a scene
    // taken here is all there is.
    TakeOfferedScene(world);
    if (!showHelp) HandleSceneKeys(world, input);
    if (noticeFrames > 0) --noticeFrames;
    if (slotStripFrames > 0) --slotStripFrames;
    if (nextBodyId >= kIdLimit) canPlace = false;

    ReadLaunch(input);

    const sandbox::Action& action = CurrentAction();
    if (pointer.leftClicked && !showHelp) {
        const bool changes = action.click == sandbox::OnClick::Explode ||
                             action.click == sandbox::OnClick::SwitchGravity ||
                             (action.click == sandbox::OnClick::Place && canPlace);
        if (changes) KeepForUndo(world);
        switch (action.click) {
            case sandbox::OnClick::Explode:
                PushAllFrom(world, kExplosionStrength, kExplosionReach);
                blastSound.Play();
                break;
            case sandbox::OnClick::SwitchGravity: ToggleGravity(world); break;
            case sandbox::OnClick::Place:
                if (canPlace) Place(world);
                break;
            case sandbox::OnClick::Nothing: break;
        }
    }

    // A click is also a held frame: a pull starts with its click, a yo-yo is caught at once.
    if (pointer.leftHeld && !showHelp) {
        if (action.hold == sandbox::OnHold::Pull) PushAllFrom(world, kPullStrength, kPullReach);
        if (action.hold == sandbox::OnHold::HoldYoyo) yoyoHeld = true;
    } else {
        yoyoHeld = false;
    }
    // The string pulls toward where the cursor is in this pass, not at the last click sample.
    if (action.hold == sandbox::OnHold::HoldYoyo && canPlace)
        world.DragWithMouse(yoyoId, kYoyoMaxForce, yoyoHeld, input.MouseX(), input.MouseY());

    if (pointer.rightClicked) actionIndex = (actionIndex + 1) % sandbox::kActionCount;
    if (showHelp && input.Pressed(KEY_SPACE)) showHelp = false;

    leavingForMainMenu = input.Pressed(KEY_BACK);
    const int result = leavingForMainMenu ? FORM_MAIN_MENU : FORM_STAY;
    const bool clearPressed = input.Pressed(KEY_RETURN) && !showHelp;
    if (clearPressed && result != FORM_MAIN_MENU) KeepForUndo(world);  // a clear can be undone too
    if (result == FORM_MAIN_MENU) undoSteps.clear();  // the next visit starts afresh
    if (result == FORM_MAIN_MENU || clearPressed) TearDown(world, input.Pressed(KEY_RETURN));
    return result;
}

void Sandbox::DrawControls(PhysicsWorld& world) {
    SetTextSize(20);
    DrawTextFormatted(5, 5, textColor, "%s", Tr("BackSpaseキー:メインメニューへ"));
    DrawTextFormatted(5, 35, textColor, "%s", Tr("Enterキー:クリア"));
    DrawTextFormatted(5, 65, textColor, "%s", Tr("方向キー:発射方向"));
    DrawTextFormatted(5, 95, textColor, "%s", Tr("Spaseキー:物体回転設置"));
    DrawTextFormatted(5, 125, textColor, Tr(scene_texts::kKeyHelp), slot);
    if (scenes && !scenes->PageAddress().empty()) DrawTextFormatted(5, 155, textColor, "%s", Tr(scene_texts::kShareHelp));

    DrawImage(500, 0, actionBoardPicture, true);
    const int white = MakeColor(255, 255, 255);
    SetTextSize(20);
    DrawTextFormatted(540, 25, white, "%s", Tr("クリック:実行　右クリック:次へ"));
    SetTextSize(30);
    DrawTextFormatted(540, 60, white, "%s", Tr(ActionName()));

    const int green = MakeColor(100, 255, 100);
    if (launchDir != LAUNCH_NONE) DrawTextFormatted(850, 60, green, "%s", kLaunchArrows[launchDir]);
    if (spinTorque != 0) DrawTextFormatted(760, 60, green, "%s", Tr("回転!"));

    int cursorPicture = pictures[actionIndex];
    if (yoyoHeld && canPlace) {
        const PixelPoint yoyo = world.GetBodyPosition(yoyoId);
        DrawSegment(pointer.x, pointer.y, yoyo.x, yoyo.y, textColor, 1);
        cursorPicture = dummyPicture;
    }
    if (CurrentAction().click == sandbox::OnClick::Explode && pointer.leftClicked) cursorPicture = blastPicture;
    DrawImageRotated(pointer.x, pointer.y, 1.0, 0.0, cursorPicture, true, false);
}

void Sandbox::DrawHelpPanel() {
    DrawImage(50, 50, helpBoardPicture, true);
    SetTextSize(60);
    DrawTextFormatted(150, 100, MakeColor(100, 100, 100), "%s", Tr("★ふりーすぺーす★"));
    SetTextSize(25);
    const int black = MakeColor(0, 0, 0);
    DrawTextFormatted(80, 200, black, "%s", Tr("ここはいろんな箱や玉を出して自由に遊ぶところです。"));
    DrawTextFormatted(80, 250, black, "%s", Tr("右クリックでやることを選択して、クリックで実行します。"));
    DrawTextFormatted(80, 350, black, "%s", Tr("箱や玉は十字、スペースキーと組み合わせると、"));
    DrawTextFormatted(80, 400, black, "%s", Tr("「力」を加えて発射したりできます。"));
    DrawTextFormatted(80, 450, black, "%s", Tr(scene_texts::kPanelHelp));
    SetTextSize(25);
    DrawTextFormatted(5, 5, textColor, "%s", Tr("Spaseキー:説明終了"));
}

void Sandbox::Draw(PhysicsWorld& world, Wiper& transition) {
    DrawImage(0, 0, backgroundPicture, false);
    world.DrawBodies();
    if (!showHelp) DrawControls(world);
    if (!canPlace) {
        SetTextSize(40);
        const int olive = MakeColor(100, 100, 0);
        // The crates that fill the screen come to rest behind it: outlined in cream.
        SetTextOutline(MakeColor(255, 250, 220), 2);
        DrawTextFormatted(100, 200, olive, "%s", Tr("もう出せません!"));
        DrawTextFormatted(100, 255, olive, "%s", Tr("エンターキーでリセットできます。"));
        SetTextOutline(0, 0);
    }
    if (slotStripFrames > 0 && !showHelp) DrawSlots();
    if (noticeFrames > 0) {
        SetTextSize(20);
        // Above the pad's two help lines, when a pad is in use.
        DrawTextFormatted(5, 525, textColor, "%s", notice.c_str());
    }
    if (showHelp) DrawHelpPanel();
    if (leavingForMainMenu) {
        PlayBlindTo(transition, "picture\\menu\\menu_back.bmp");
        music.Stop();
    }
}
