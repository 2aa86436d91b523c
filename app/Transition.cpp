#include "app/Transition.h"

#include "kit/Kit.h"

void Wiper::SetImages(int from, const char* toPath) {
    fromImage = from;
    // One handle per use would pile up over a long session: give the last one back.
    if (toImage > 0) DeleteImage(toImage);
    toImage = LoadImageFile(toPath);
}

void LateralBlind::Configure(int w, int h, int strips, int delayMs) {
    width = w;
    height = h;
    stripCount = strips;
    stepDelayMs = delayMs;
}

void LateralBlind::Run() {
    const int band = StepCount();
    const int steps = StepCount();
    for (int step = 0; step < steps; ++step) {
        DrawImage(0, 0, fromImage, false);
        // Step i reveals the top i rows of every band: step 0 adds nothing, and the
        // last step still leaves one old row per band.
        for (int j = 0; j < stripCount; ++j) {
            SetClipRect(0, band * j, width, band * j + step);
            DrawImage(0, 0, toImage, false);
        }
        SetClipRect(0, 0, width, height);
        if (stepObserver) stepObserver(step, stepObserverContext);
        DelayMs(stepDelayMs);
    }
}
