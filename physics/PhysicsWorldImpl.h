#pragma once
// The inside of PhysicsWorld, shared by its source files and nothing else.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "physics/BodyTag.h"
#include "physics/PhysicsWorld.h"
#include "physics/b2ContListn.h"

inline BodyTag* TagOf(const b2Body* body) {
    return reinterpret_cast<BodyTag*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}

// Degrees to radians with the game's own value of pi.
inline float ToRadians(float angleDeg) { return static_cast<float>(angleDeg * 3.14159263 / 180.0); }
constexpr double kSceneDegreesPerRadian = 180.0 / 3.14159263;

// The shapes every body is made of (BodyFactory.cpp): a box that collides at exactly
// its size, with the mass and turning of its full size, and a ball.
void AddBoxFixture(b2Body* body, float halfWidth, float halfHeight, float density, float restitution,
                   float friction);
void AddCircleFixture(b2Body* body, float radius, float density, float restitution, float friction,
                      bool isSensor);
// A ball's spin damping, for the engine, from the decay it was tuned with.
float BallAngularDamping();

// Every force the game applies goes through here: it wakes the body, acts for the
// next step only, and is noted in the tag so the step knows of it in advance.
inline void ApplyGameForce(b2Body* body, const b2Vec2& force, const b2Vec2& point) {
    body->ApplyForce(force, point, true);
    if (BodyTag* tag = TagOf(body); tag && body->GetType() == b2_dynamicBody) {
        tag->pendingForceX += force.x;
        tag->pendingForceY += force.y;
    }
}

// A drag joint dies with its body. The world tells us here, so the pointer we keep
// is cleared and the joint is never destroyed a second time.
class DragJointWatcher : public b2DestructionListener {
public:
    explicit DragJointWatcher(b2MouseJoint** dragJoint) : dragJoint(dragJoint) {}
    void SayGoodbye(b2Joint* joint) override {
        if (joint == *dragJoint) *dragJoint = nullptr;
    }
    void SayGoodbye(b2Fixture*) override {}

private:
    b2MouseJoint** dragJoint;
};

struct PhysicsWorld::Impl {
    Impl(float gravityX, float gravityY, int width, int height);
    ~Impl();

    // The newest body whose tag has this id, walking from the list head; null if none.
    b2Body* FindBody(int id) const;
    b2Body* FindBodyBySerial(std::uint64_t serial) const;
    float ToMetres(int pixels) const { return static_cast<float>(pixels) / scale; }
    int ToPixels(float metres) const { return static_cast<int>(metres * scale); }
    PixelPoint PixelPositionOf(const b2Body* body) const {
        const b2Vec2 p = body->GetPosition();
        return {ToPixels(p.x), ToPixels(p.y)};
    }
    // Creates a body with its tag; the caller adds the fixture.
    b2Body* CreateTaggedBody(b2BodyType type, int x, int y, float angleDeg, int image, int id,
                             float angularDamping);
    BodySnapshot SnapshotOf(const b2Body* body) const;
    // Before a step: continuous collision for the bodies that will be fast in it.
    void MarkFastBodiesAsBullets(float timeStep);
    // Stops every body that left the world's bounds during the last step.
    void StopBodiesOutOfBounds();
    // The engine world's settings, its ground body and listeners, on a fresh world.
    void SetUpWorld();
    // Replaces the engine world with a fresh one holding only the ground body, as if
    // it had been stepping all along at the game's rate.
    void RenewWorld(const b2Vec2& newGravity);
    // Holds the body on the cursor's spring (the yo-yo's string), anchored at its centre.
    void StartDrag(b2Body* body, float maxForce);

    float scale = 1.0f;
    int screenWidth;
    int screenHeight;
    b2Vec2 gravity;
    b2ContListn contactListener;
    b2MouseJoint* dragJoint = nullptr;
    DragJointWatcher dragJointWatcher{&dragJoint};
    b2MouseJointDef dragJointDef;
    bool dynamicBodiesAreBullets = false;
    std::uint64_t nextSerial = 1;
    int stepsPerSecond = 60;  // the rate of the last step
    // Scratch for the bounds test: each moving body's transform before the step.
    struct BodyBefore {
        b2Body* body;
        b2Transform transform;
    };
    std::vector<BodyBefore> beforeStep;
    b2World world;  // after the listeners, so that it is destroyed before them
    b2Body* groundBody = nullptr;
};
