#include "app/WindowForm.h"

#include "app/Transition.h"
#include "kit/Kit.h"

void WindowForm::UpdateMouse(const InputRecord& input) {
    const int buttons = input.Buttons();
    // Only exactly one button counts: chords and the middle button clear both.
    leftClicked = buttons == MOUSE_LEFT && !leftDown;
    rightClicked = buttons == MOUSE_RIGHT && !rightDown;
    if (buttons == MOUSE_LEFT) {
        leftDown = true;
    } else if (buttons == MOUSE_RIGHT) {
        rightDown = true;
    } else {
        leftDown = false;
        rightDown = false;
    }
    fingerLanded = input.FingerOn() && !fingerOn;
    fingerOn = input.FingerOn();
    mouseX = input.MouseX();
    mouseY = input.MouseY();
}

void WindowForm::PlayBlindTo(Wiper& transition, const char* picturePath) {
    CaptureScreenToImage(0, 0, kScreenWidth, kScreenHeight, captureImage);
    transition.SetImages(captureImage, picturePath);
    transition.Run();
}
