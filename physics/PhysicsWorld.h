#pragma once
// The one physics scene shared by every screen. Screens speak pixels, degrees
// and body ids; the metres, radians and the physics engine stay in here.
#include <cstdint>
#include <memory>
#include <vector>

#include "physics/SceneState.h"

// A body's centre in whole screen pixels (metres x scale, truncated toward zero).
struct PixelPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PixelPoint&) const = default;
};

// Names an attracting circle made by AddStaticCircle. It stays usable until that
// circle's body is removed; after that, pulls toward it do nothing.
struct CircleShape {
    std::uint64_t bodySerial = 0;
    bool IsValid() const { return bodySerial != 0; }
};

// Read-only view of one body, for tests, tools and the benchmark.
struct BodySnapshot {
    int id = 0;
    int image = 0;
    bool isStatic = false;
    bool isAwake = false;
    bool isEnabled = true;   // false once it has left the world's bounds
    bool hit = false;
    float xPx = 0, yPx = 0;  // centre, unrounded pixels
    float angleRad = 0;
    float vxPx = 0, vyPx = 0;  // pixels per second
    float angularVelocity = 0; // radians per second
    float mass = 0;            // kg
};

// For tests: a body as its screen's layout made it, in the layout's own terms
// (pixels, degrees, the material values it was given), read back from the engine.
// Shape and material are those of the body's first shape.
struct BodyLayoutReadout {
    enum class Shape { None, Box, Ball };
    int id = 0;
    int image = 0;              // kit image handle
    Shape shape = Shape::None;
    bool isStatic = false;
    bool isSensor = false;
    float xPx = 0, yPx = 0;     // centre
    float angleDeg = 0;         // clockwise
    float widthPx = 0, heightPx = 0;  // a box's outer size, skin included
    float radiusPx = 0;         // a ball's radius
    float density = 0;          // mass per square metre of the outer size; 0 for static bodies
    float friction = 0;
    float restitution = 0;
    float angularDamping = 0;   // per second
    int fixtureCount = 0;
};

// For tests: one joint between two bodies named by their ids (kGroundBodyId for the ground).
struct JointLayoutReadout {
    enum class Kind { Distance, Revolute, Mouse, Other };
    Kind kind = Kind::Other;
    int idA = 0, idB = 0;
    float anchorXPx = 0, anchorYPx = 0;    // on body A, in the world
    float anchorBXPx = 0, anchorBYPx = 0;  // on body B, in the world
    float lengthPx = 0, minLengthPx = 0, maxLengthPx = 0;  // distance joints
    float stiffness = 0;      // distance joints: 0 is rigid; mouse joints: N/m
    bool limitEnabled = false, motorEnabled = false;       // revolute joints
    bool collideConnected = false;
    float maxForce = 0;                    // mouse joints, newtons
    float targetXPx = 0, targetYPx = 0;    // mouse joints: where the cursor holds it
};

constexpr int kGroundBodyId = 99999999;
constexpr int kNotFound = -9999;

class PhysicsWorld {
public:
    PhysicsWorld(float gravityX, float gravityY, int screenWidth, int screenHeight);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // pixels / metres; metres of 0 count as 1.
    void SetScale(float metres, int pixels);
    float Scale() const;
    // One step of 1/stepsPerSecond s; bodies that left the +-6 m bounds stop there.
    void StepWorld(int stepsPerSecond);
    void ChangeGravity(int gx, int gy);
    void GetGravity(float* gx, float* gy) const;

    // Creation. Positions are centres in pixels, sizes in pixels, angles in degrees clockwise.
    void AddStaticBox(int x, int y, int width, int height, float angleDeg, float restitution,
                      float friction, int image, int id);
    CircleShape AddStaticCircle(int x, int y, int radius, float angleDeg, float restitution,
                                float friction, int image, int id, bool isSensor);
    // Density 0 makes a static body. The force and torque act during the next step only.
    void AddDynamicBox(int x, int y, int width, int height, float angleDeg, float density,
                       float restitution, float friction, int image, int id, float forceX,
                       float forceY, float torque);
    void AddDynamicCircle(int x, int y, int radius, float angleDeg, float density,
                          float restitution, float friction, int image, int id, float forceX,
                          float forceY, float torque);

    // A rigid rod between the two bodies' centres; nothing if either is missing.
    void AddDistanceJoint(int idA, int idB, int lengthPx);
    // A free hinge at B's centre; false (no joint) if either body is missing.
    bool AddRevoluteJoint(int idA, int idB);
    // Removes the newest body with this id (and its joints); nothing if there is none.
    void RemoveBody(int id);
    // Force (newtons) at the centre and torque (newton-metres) for the next step; wakes the body.
    void PushBody(int id, float forceX, float forceY, float torque);
    // A force of strength / scale newtons toward the circle's centre, whatever the distance.
    void PullBodyToward(CircleShape shape, int id, float strength);
    // Pushes the body away from the screen point (x, y) if its centre is within reach pixels;
    // a negative strength pulls it toward the point.
    void PushFromPoint(int id, int x, int y, float strength, int reach);
    // While dragging, holds the body on a spring whose target follows the cursor
    // (screen pixels); releases otherwise.
    void DragWithMouse(int id, float maxForce, bool dragging, int cursorX, int cursorY);
    bool IsDragActive() const;

    // Draws every body with its picture, newest first, centred and turned with the body.
    void DrawBodies() const;
    bool HasBody(int id) const;
    // (kNotFound, kNotFound) when no body has the id.
    PixelPoint GetBodyPosition(int id) const;
    bool IsBodyOffScreen(int id) const;
    int CountBodiesOutside() const;
    // Every dynamic body whose centre is on the screen is asleep.
    bool AreBodiesSettled() const;
    // The body has touched another body since it was created.
    bool WasBodyHit(int id) const;

    // Fast bodies never pass through others: each step gives continuous collision to
    // every body that will move faster than 3 m/s in it. With this on, dynamic bodies
    // created from now on get it at every speed (off at start).
    void SetDynamicBodiesAreBullets(bool on);

    // A hash of every body's id, place, turn, speeds and state, and of every joint's
    // kind, bodies and anchors, in list order: two runs that played the same give
    // the same value, and any drift shows. What the bodies look like is left out.
    std::uint32_t Fingerprint() const;

    // The whole scene as plain values: every body but the ground, the hinges and the
    // cursor's spring (other joints are not kept).
    SceneState TakeScene() const;
    // Replaces everything in the world with the scene, in a fresh engine world (see
    // physics/SceneState.h). The caller checks the scene first: hinges and a string
    // naming bodies that are not there are left out.
    void LoadScene(const SceneState& scene);

    // For tests and tools: every body, newest first (the ground body last).
    std::vector<BodySnapshot> Snapshot() const;
    // The newest body with this id; false if none.
    bool GetBodySnapshot(int id, BodySnapshot* out) const;
    // For tests: every body but the ground body, oldest first (creation order).
    std::vector<BodyLayoutReadout> ReadBodyLayout() const;
    // For tests: every joint, oldest first.
    std::vector<JointLayoutReadout> ReadJointLayout() const;
    int BodyCount() const;   // the ground body included
    int JointCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
