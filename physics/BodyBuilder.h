#pragma once
// Level layouts as data: a screen keeps a constexpr table of body records and
// builds it in table order, so the ids bodies receive are the table's order.
#include <span>
#include <vector>

#include "physics/PhysicsWorld.h"

enum class BodyKind { StaticBox, StaticCircle, DynamicBox, DynamicCircle };

// No picture: the body is not drawn (walls, floors).
constexpr int kNoPicture = -1;

struct BodyRecord {
    BodyKind kind;
    int x, y;          // centre, pixels
    int width;         // box width, or circle radius
    int height;        // box height (unused for circles)
    float angleDeg;    // clockwise
    float density;     // dynamic bodies only
    float restitution;
    float friction;
    int picture;       // index into the screen's picture handles, or kNoPicture
    float forceX = 0;  // starting push, for the first step only
    float forceY = 0;
    float torque = 0;
};

// Creates one body with id nextBodyId (which then goes up by one) and returns the id.
// A static circle's shape is written to *circle when asked for.
int BuildBody(PhysicsWorld& world, const BodyRecord& record, std::span<const int> pictures,
              int& nextBodyId, CircleShape* circle = nullptr);

// Creates every record in order. The shapes of static circles, in order, go to *circles.
void BuildBodies(PhysicsWorld& world, std::span<const BodyRecord> records,
                 std::span<const int> pictures, int& nextBodyId,
                 std::vector<CircleShape>* circles = nullptr);

// Removes ids 0 .. nextBodyId - 1 and sets the counter back to 0.
void RemoveBodies(PhysicsWorld& world, int& nextBodyId);
