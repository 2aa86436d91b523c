#pragma once
// Shared by the weightlessness tests: a pilot that flies the block through the
// real input path (arrow keys held and released frame by frame, as a player
// would), and a fixture that reaches the family's screens the way a player does.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/GameHarness.h"

struct ArrowKeys {
    bool left = false, right = false, up = false, down = false;
};

class BlockPilot {
public:
    BlockPilot(GameHarness& harness, int blockId) : h(harness), id(blockId) {}
    ~BlockPilot() { Hold({}); }

    // Holds exactly these arrows from the next frame on.
    void Hold(ArrowKeys keys) {
        Set(KEY_LEFT, held.left, keys.left);
        Set(KEY_RIGHT, held.right, keys.right);
        Set(KEY_UP, held.up, keys.up);
        Set(KEY_DOWN, held.down, keys.down);
    }
    // Holds the keys for n frames, then lets go of them.
    void HoldFor(ArrowKeys keys, int frames) {
        Hold(keys);
        h.Frames(frames);
        Hold({});
    }

    // Steers toward (x, y) at up to maxSpeed pixels per second; true once the block's
    // centre is within `within` pixels of it, with the keys let go. Stops after
    // maxFrames with the keys as they were, so that a caller can steer on frame by
    // frame without letting go in between.
    bool FlyTo(float x, float y, float maxSpeed, float within, int maxFrames) {
        for (int f = 0; f < maxFrames; ++f) {
            BodySnapshot s;
            if (!h.World().GetBodySnapshot(id, &s)) return false;
            if (std::hypot(x - s.xPx, y - s.yPx) <= within) {
                Hold({});
                return true;
            }
            ArrowKeys keys;
            Axis(x - s.xPx, s.vxPx, maxSpeed, &keys.left, &keys.right);
            Axis(y - s.yPx, s.vyPx, maxSpeed, &keys.up, &keys.down);
            Hold(keys);
            h.Frames(1);
        }
        return false;
    }

private:
    // Wants a speed toward the target that shrinks near it, and thrusts to reach it.
    static void Axis(float offset, float velocity, float maxSpeed, bool* minus, bool* plus) {
        float wanted = 3.0f * offset;
        if (wanted > maxSpeed) wanted = maxSpeed;
        if (wanted < -maxSpeed) wanted = -maxSpeed;
        *minus = velocity > wanted + 8.0f;
        *plus = velocity < wanted - 8.0f;
    }
    void Set(int key, bool& now, bool wanted) {
        if (wanted && !now) h.Press(key);
        if (!wanted && now) h.Release(key);
        now = wanted;
    }

    GameHarness& h;
    int id;
    ArrowKeys held;
};

#include "games/weightlessness/WeightlessnessGame_Level2.h"
#include "games/weightlessness/WeightlessnessGame_Level3.h"
#include "games/weightlessness/WeightlessnessGame_Level4.h"
#include "games/weightlessness/WeightlessnessGame_Menu.h"
#include "games/weightlessness/WeightlessnessGame_Tutorial.h"

inline const char* const kClearSound = "sound\\b_029.mp3";
inline const char* const kOutSound = "sound\\b_074.mp3";
inline const char* const kWeightlessMusic = "sound\\game3\\lo_044.mp3";

// A fresh game per test. The tutorial's flag lives as long as the program does,
// so a new game starts it over as a new program would.
class WeightlessTest : public ::testing::Test {
protected:

    // The level-select as the main menu hands over to it, with its scene built.
    void OpenLevelSelect() {
        h.GoTo(FORM_WEIGHTLESS_MENU);
        h.Frames(1);
    }
    // Holds the level-select's key until the screen has been entered and built.
    void Choose(int key, int formId) {
        ASSERT_TRUE(h.HoldUntilScreen(key, formId, 5));
    }
    template <class Level>
    Level& EnterLevel(int key, int formId) {
        OpenLevelSelect();
        Choose(key, formId);
        return h.FormAs<Level>(formId);
    }
    BodySnapshot Body(int id) { return h.Body(id); }

    GameHarness h;
};
