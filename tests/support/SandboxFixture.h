#pragma once
// A sandbox entered from nothing, its panel closed, ready for clicks.
#include "games/freespace/Sandbox.h"
#include "tests/support/GameHarness.h"

struct SandboxFixture {
    GameHarness h;
    Sandbox& sandbox = h.FormAs<Sandbox>(FORM_FREE_SPACE);

    explicit SandboxFixture(bool closePanel = true, std::uint32_t seed = 12345) : h(seed) {
        h.MoveMouse(450, 300);
        h.GoTo(FORM_FREE_SPACE);
        h.Frames(1);
        if (closePanel) h.Tap(KEY_SPACE);
    }
    // Right clicks until the action is selected.
    void Select(int action) {
        for (int guard = 0; sandbox.actionIndex != action && guard < sandbox::kActionCount; ++guard) {
            h.Click(450, 300, MOUSE_RIGHT);
        }
    }
    // Puts the cursor at (x, y) and lets a frame take the move in, so that a press
    // that follows lands there.
    void MoveTo(int x, int y) {
        h.MoveMouse(x, y);
        h.Frames(1);
    }
    // Places a yo-yo at (x, y) and keeps the button down, so the string holds it,
    // for `frames` frames.
    void GrabYoyoAt(int x, int y, int frames) {
        Select(Sandbox::YOYO);
        MoveTo(x, y);
        h.PressMouse(MOUSE_LEFT);
        h.Frames(frames);
    }
    // A left click at (x, y): after it the new bodies have taken one step.
    void LeftClick(int x, int y) {
        MoveTo(x, y);
        h.Click(x, y, MOUSE_LEFT, 1);  // acts in the press's frame; the release's is the step
    }
    BodySnapshot Body(int id) { return h.Body(id); }
};
