#pragma once
// What each placing action of the sandbox puts at the cursor, as body records
// relative to the cursor. The launch force of the frame is scaled per part.
#include <array>
#include <span>

#include "physics/BodyBuilder.h"

namespace sandbox {

// Picture slots: the eleven action pictures by action index, then the wheel.
constexpr int kWheelPicture = 11;
constexpr int kPictureSlots = 12;

struct PlacedPart {
    BodyKind kind;
    int dx;           // centre offset from the cursor, pixels
    int width;        // box width, or ball radius
    int height;       // box height
    float density;
    float restitution;
    float friction;
    int picture;      // picture slot
    float forceScale; // times the frame's launch force; bigger objects get a harder push
    bool spins;       // takes the frame's spin torque
};

// One placing action's parts, created in this order.
struct Placement {
    int partCount = 0;
    std::array<PlacedPart, 3> parts{};
};

constexpr std::array<Placement, 11> kPlacements = {{
    {1, {{{BodyKind::DynamicBox, 0, 40, 40, 0.8f, 0.3f, 0.6f, 0, 1, true}}}},
    {1, {{{BodyKind::DynamicBox, 0, 70, 70, 1.0f, 0.3f, 0.6f, 1, 4, true}}}},
    {1, {{{BodyKind::DynamicBox, 0, 100, 100, 1.2f, 0.3f, 0.6f, 2, 9, true}}}},
    {1, {{{BodyKind::DynamicCircle, 0, 20, 0, 0.8f, 0.3f, 0.6f, 3, 1, true}}}},
    {1, {{{BodyKind::DynamicCircle, 0, 35, 0, 1.0f, 0.3f, 0.6f, 4, 4, true}}}},
    {1, {{{BodyKind::DynamicCircle, 0, 50, 0, 1.2f, 0.3f, 0.6f, 5, 9, true}}}},
    // The car: left wheel, right wheel, then the body; the wheels are hinged on afterwards
    // and turn freely, so they take no spin of their own.
    {3,
     {{{BodyKind::DynamicCircle, -70, 30, 0, 1.0f, 0.3f, 0.8f, kWheelPicture, 3, false},
       {BodyKind::DynamicCircle, 70, 30, 0, 1.0f, 0.3f, 0.8f, kWheelPicture, 3, false},
       {BodyKind::DynamicBox, 0, 200, 40, 1.0f, 0.3f, 0.6f, 6, 3, true}}}},
    {},  // explosion
    {},  // pull
    // The yo-yo hangs on the string at once, so it gets no launch push.
    {1, {{{BodyKind::DynamicCircle, 0, 40, 0, 2.0f, 0.4f, 0.5f, 9, 0, true}}}},
    {},  // gravity switch
}};

}  // namespace sandbox
