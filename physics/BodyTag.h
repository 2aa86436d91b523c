#pragma once
// What every body in the world carries as its user data: the picture it is
// drawn with, the id screens find it by, and whether it has touched anything.
#include <cstdint>

struct BodyTag {
    int image = 0;             // kit image handle; 0 draws nothing
    int id = 0;
    bool hit = false;          // set on the first contact, never cleared
    std::uint64_t serial = 0;  // unique for the whole run, so a stale reference finds nothing
    bool alwaysBullet = false; // continuous collision whatever its speed
    // Forces applied through the world since the last step, newtons: with them the
    // step can tell in advance whether the body will be fast.
    float pendingForceX = 0;
    float pendingForceY = 0;
    // How the body was made, as its maker gave it, so that a kept scene can make it again.
    bool ball = false;
    int widthPx = 0, heightPx = 0;  // a box
    int radiusPx = 0;               // a ball
    float density = 0;
};
