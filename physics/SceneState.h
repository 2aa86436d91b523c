#pragma once
// A whole scene as plain values, to be kept (a file, an undo step) and put back.
//
// Places, sizes and speeds are in screen pixels and degrees (clockwise), held as
// doubles: each is the engine's own value times the scale, which a double holds
// exactly, so that a scene taken and put back gives the engine the very same
// numbers. Putting a scene back always starts from a fresh engine world and
// creates the bodies and joints in the scene's order, so the same scene put back
// twice steps on identically, whatever was in the world before.
#include <vector>

struct SceneBody {
    int id = 0;
    int picture = 0;         // kit image handle in the world; a file names it instead
    bool ball = false;       // else a box
    bool isStatic = false;
    int widthPx = 0;         // a box's size, as it was made
    int heightPx = 0;
    int radiusPx = 0;        // a ball's radius
    float density = 0;       // dynamic bodies; kg per square metre of the outer size
    float friction = 0;
    float restitution = 0;
    double xPx = 0, yPx = 0;      // the body's centre
    double angleDeg = 0;          // clockwise
    double vxPx = 0, vyPx = 0;    // pixels per second
    double spinDeg = 0;           // degrees per second, clockwise
    bool awake = true;
    bool enabled = true;     // false once it has left the world's bounds
    bool hit = false;        // has touched another body

    bool operator==(const SceneBody&) const = default;
};

// A free hinge between two bodies: each body's anchor in its own frame (pixels from
// its centre, unturned), and B's angle relative to A when it was made.
struct SceneHinge {
    int idA = 0, idB = 0;
    double anchorAXPx = 0, anchorAYPx = 0;
    double anchorBXPx = 0, anchorBYPx = 0;
    double referenceDeg = 0;

    bool operator==(const SceneHinge&) const = default;
};

// The cursor's spring on one body (the yo-yo's string), if there is one.
struct SceneString {
    bool active = false;
    int id = 0;
    double targetXPx = 0, targetYPx = 0;
    float maxForce = 0;  // newtons

    bool operator==(const SceneString&) const = default;
};

struct SceneState {
    float gravityX = 0, gravityY = 0;  // metres per second squared
    std::vector<SceneBody> bodies;     // oldest first, the order they are put back in
    std::vector<SceneHinge> hinges;    // oldest first
    SceneString string;

    bool operator==(const SceneState&) const = default;
};
