#pragma once
// For tests: every body and joint of the world as the screens asked for them, oldest
// first, in the screens' own terms (pixels, degrees, material values), so that a built
// layout can be compared with the table it was written from. The game never calls it.
#include <vector>

#include "physics/PhysicsWorld.h"

enum class LayoutShape { None, Box, Circle };

struct LayoutBody {
    int id = 0;
    int image = 0;            // kit image handle
    bool isStatic = false;
    LayoutShape shape = LayoutShape::None;
    bool isSensor = false;
    float xPx = 0, yPx = 0;   // centre
    float widthPx = 0;        // box: outer width; circle: radius
    float heightPx = 0;       // box: outer height; circle: 0
    float angleDeg = 0;       // clockwise
    float density = 0;        // as asked at creation (the skin's compensation taken out)
    float friction = 0;
    float restitution = 0;
    float angularDamping = 0; // as the engine holds it
};

enum class LayoutJointKind { Other, Revolute, Distance, Mouse };

struct LayoutJoint {
    LayoutJointKind kind = LayoutJointKind::Other;
    int idA = 0, idB = 0;           // the bodies' ids (kGroundBodyId for the ground)
    float anchorXPx = 0, anchorYPx = 0;  // where body A holds it, in screen pixels
    float lengthPx = 0;             // distance joints: rest length
    float maxForce = 0;             // mouse joints
    float stiffness = 0;            // mouse joints: N/m as the engine uses it
    float targetXPx = 0, targetYPx = 0;  // mouse joints
};

struct LayoutReadout {
    // Every body but the world's ground body, in creation order.
    static std::vector<LayoutBody> Bodies(const PhysicsWorld& world);
    // Every joint, in creation order.
    static std::vector<LayoutJoint> Joints(const PhysicsWorld& world);
};
