/*
 * Leaves a form by wiping from its captured frame to the next picture.
 */
#include "app/WindowForm.h"

#include "app/Transition.h"
#include "kit/Kit.h"

void WindowForm::PlayBlindTo(Wiper& transition, const char* picturePath) {
    // Capture comes first, because Run draws over the screen.
    CaptureScreenToImage(0, 0, kScreenWidth, kScreenHeight, captureImage);
    transition.SetImages(captureImage, picturePath);
    transition.Run();
}
