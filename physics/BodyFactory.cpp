// Putting bodies into the world, joining them, pushing them and taking them out.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "kit/Kit.h"
#include "physics/PhysicsWorldImpl.h"

namespace {
// The engine damps spin by w / (1 + h c) per step; this c gives a ball the decay
// w (1 - 3.0 h) it was tuned with, h being the game's step.
constexpr float kBallAngularDamping = 3.0f / (1.0f - 3.0f / kFramesPerSecond);

// The smallest half-size a box's core polygon may have after the skin is taken off;
// only boxes under about 8 pixels ever come near it.
constexpr float kMinCoreHalfSize = 0.5f * b2_linearSlop;

// The starting push of a new dynamic body, for its first step only.
void ApplyStartingPush(b2Body* body, float forceX, float forceY, float torque) {
    body->ApplyTorque(torque, true);
    ApplyGameForce(body, b2Vec2(forceX, forceY), body->GetPosition());
}
}  // namespace

float BallAngularDamping() { return kBallAngularDamping; }

// The engine wraps every polygon in a skin of b2_polygonRadius. The core is shrunk by
// that much on each side, so the box collides at exactly its pixel size, and the
// density grows by the area lost, so the mass stays density x width x height.
void AddBoxFixture(b2Body* body, float halfWidth, float halfHeight, float density,
                   float restitution, float friction) {
    const float coreX = std::max(halfWidth - b2_polygonRadius, kMinCoreHalfSize);
    const float coreY = std::max(halfHeight - b2_polygonRadius, kMinCoreHalfSize);
    b2PolygonShape box;
    box.SetAsBox(coreX, coreY);
    b2FixtureDef def;
    def.shape = &box;
    def.density = density * (halfWidth * halfHeight) / (coreX * coreY);
    def.restitution = restitution;
    def.friction = friction;
    body->CreateFixture(&def);
    if (body->GetType() != b2_dynamicBody) return;
    // The shrunk core would also make the box easier to turn than its size says:
    // give it the inertia of the full box.
    b2MassData mass;
    body->GetMassData(&mass);
    mass.I = mass.mass * (halfWidth * halfWidth + halfHeight * halfHeight) / 3.0f;
    body->SetMassData(&mass);
}

void AddCircleFixture(b2Body* body, float radius, float density, float restitution,
                      float friction, bool isSensor) {
    b2CircleShape circle;
    circle.m_radius = radius;
    b2FixtureDef def;
    def.shape = &circle;
    def.density = density;
    def.restitution = restitution;
    def.friction = friction;
    def.isSensor = isSensor;
    body->CreateFixture(&def);
}

b2Body* PhysicsWorld::Impl::CreateTaggedBody(b2BodyType type, int x, int y, float angleDeg,
                                             int image, int id, float angularDamping) {
    b2BodyDef def;
    def.type = type;
    def.position.Set(ToMetres(x), ToMetres(y));
    def.angle = ToRadians(angleDeg);
    def.angularDamping = angularDamping;
    auto* tag = new BodyTag{image, id, false, nextSerial++};
    tag->alwaysBullet = type == b2_dynamicBody && dynamicBodiesAreBullets;
    def.bullet = tag->alwaysBullet;
    def.userData.pointer = reinterpret_cast<uintptr_t>(tag);
    return world.CreateBody(&def);
}

void PhysicsWorld::AddStaticBox(int x, int y, int width, int height, float angleDeg,
                                float restitution, float friction, int image, int id) {
    Impl& w = *impl_;
    b2Body* body = w.CreateTaggedBody(b2_staticBody, x, y, angleDeg, image, id, 0.0f);
    AddBoxFixture(body, w.ToMetres(width / 2), w.ToMetres(height / 2), 0.0f, restitution,
                  friction);
    TagOf(body)->widthPx = width;
    TagOf(body)->heightPx = height;
}

CircleShape PhysicsWorld::AddStaticCircle(int x, int y, int radius, float angleDeg,
                                          float restitution, float friction, int image, int id,
                                          bool isSensor) {
    Impl& w = *impl_;
    b2Body* body = w.CreateTaggedBody(b2_staticBody, x, y, angleDeg, image, id, 0.0f);
    AddCircleFixture(body, w.ToMetres(radius), 0.0f, restitution, friction, isSensor);
    TagOf(body)->ball = true;
    TagOf(body)->radiusPx = radius;
    return CircleShape{TagOf(body)->serial};
}

void PhysicsWorld::AddDynamicBox(int x, int y, int width, int height, float angleDeg,
                                 float density, float restitution, float friction, int image,
                                 int id, float forceX, float forceY, float torque) {
    Impl& w = *impl_;
    // A massless body cannot move: density 0 is how a layout asks for a fixed one.
    const b2BodyType type = density == 0.0f ? b2_staticBody : b2_dynamicBody;
    b2Body* body = w.CreateTaggedBody(type, x, y, angleDeg, image, id, 0.0f);
    AddBoxFixture(body, w.ToMetres(width / 2), w.ToMetres(height / 2), density, restitution,
                  friction);
    TagOf(body)->widthPx = width;
    TagOf(body)->heightPx = height;
    TagOf(body)->density = density;
    if (type == b2_dynamicBody) ApplyStartingPush(body, forceX, forceY, torque);
}

void PhysicsWorld::AddDynamicCircle(int x, int y, int radius, float angleDeg, float density,
                                    float restitution, float friction, int image, int id,
                                    float forceX, float forceY, float torque) {
    Impl& w = *impl_;
    const b2BodyType type = density == 0.0f ? b2_staticBody : b2_dynamicBody;
    b2Body* body =
        w.CreateTaggedBody(type, x, y, angleDeg, image, id, kBallAngularDamping);
    AddCircleFixture(body, w.ToMetres(radius), density, restitution, friction, false);
    TagOf(body)->ball = true;
    TagOf(body)->radiusPx = radius;
    TagOf(body)->density = density;
    if (type == b2_dynamicBody) ApplyStartingPush(body, forceX, forceY, torque);
}

void PhysicsWorld::AddDistanceJoint(int idA, int idB, int lengthPx) {
    Impl& w = *impl_;
    b2Body* a = w.FindBody(idA);
    b2Body* b = w.FindBody(idB);
    if (!a || !b || a == b) return;
    b2DistanceJointDef def;
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA.SetZero();
    def.localAnchorB.SetZero();
    // Equal length limits make a rigid rod; the length alone constrains nothing.
    def.length = def.minLength = def.maxLength = w.ToMetres(lengthPx);
    def.stiffness = 0.0f;
    def.damping = 0.0f;
    def.collideConnected = false;
    w.world.CreateJoint(&def);
}

bool PhysicsWorld::AddRevoluteJoint(int idA, int idB) {
    Impl& w = *impl_;
    b2Body* a = w.FindBody(idA);
    b2Body* b = w.FindBody(idB);
    if (!a || !b || a == b) return false;
    b2RevoluteJointDef def;
    def.Initialize(a, b, b->GetWorldCenter());
    return w.world.CreateJoint(&def) != nullptr;
}

void PhysicsWorld::RemoveBody(int id) {
    Impl& w = *impl_;
    b2Body* body = w.FindBody(id);
    // The ground body holds the drag joint's anchor and must outlive every screen.
    if (!body || body == w.groundBody) return;
    BodyTag* tag = TagOf(body);
    w.world.DestroyBody(body);  // its joints go with it; a drag joint is cleared on the way
    delete tag;
}

void PhysicsWorld::PushBody(int id, float forceX, float forceY, float torque) {
    b2Body* body = impl_->FindBody(id);
    if (!body) return;
    body->ApplyTorque(torque, true);
    ApplyGameForce(body, b2Vec2(forceX, forceY), body->GetPosition());
}

void PhysicsWorld::PullBodyToward(CircleShape shape, int id, float strength) {
    Impl& w = *impl_;
    b2Body* body = w.FindBody(id);
    if (!body) return;
    const b2Body* circleBody = w.FindBodyBySerial(shape.bodySerial);
    if (!circleBody) return;  // the circle has been removed
    b2Vec2 localCentre = b2Vec2_zero;
    const b2Fixture* fixture = circleBody->GetFixtureList();
    if (fixture && fixture->GetType() == b2Shape::e_circle)
        localCentre = static_cast<const b2CircleShape*>(fixture->GetShape())->m_p;
    const b2Vec2 p = body->GetPosition();
    b2Vec2 d = circleBody->GetWorldPoint(localCentre) - p;
    d.Normalize();  // a vector too short to normalise stays as it is
    ApplyGameForce(body, (strength / w.scale) * d, p);
}

void PhysicsWorld::PushFromPoint(int id, int x, int y, float strength, int reach) {
    Impl& w = *impl_;
    b2Body* body = w.FindBody(id);
    if (!body) return;
    const b2Vec2 p(w.ToMetres(x), w.ToMetres(y));
    const b2Vec2 b = body->GetPosition();
    const float dx = b.x - p.x;
    const float dy = b.y - p.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    if (!(distance < w.ToMetres(reach))) return;
    // Level with the point, the push goes sideways and up (straight up on the point).
    const float theta = dy == 0.0f ? std::atan2(dx, -1.0f) : std::atan2(dx, dy);
    ApplyGameForce(body, b2Vec2(strength * std::sin(theta), strength * std::cos(theta)), b);
}

void PhysicsWorld::Impl::StartDrag(b2Body* body, float maxForce) {
    b2MouseJointDef& def = dragJointDef;
    def.bodyA = groundBody;
    def.bodyB = body;
    def.target = body->GetPosition();
    def.maxForce = maxForce;
    // A 5 Hz spring, damping ratio 0.7, with the step folded into both
    // figures the way the drag was tuned.
    b2LinearStiffness(def.stiffness, def.damping, 5.0f, 0.7f, def.bodyA, def.bodyB);
    def.stiffness /= 1.0f / kFramesPerSecond;
    def.damping /= 1.0f / kFramesPerSecond;
    dragJoint = static_cast<b2MouseJoint*>(world.CreateJoint(&def));
}

void PhysicsWorld::DragWithMouse(int id, float maxForce, bool dragging, int cursorX, int cursorY) {
    Impl& w = *impl_;
    if (!dragging) {
        if (w.dragJoint) {
            w.world.DestroyJoint(w.dragJoint);
            w.dragJoint = nullptr;
        }
        return;
    }
    if (!w.dragJoint) {
        if (b2Body* body = w.FindBody(id)) w.StartDrag(body, maxForce);
    }
    if (w.dragJoint) {
        // Wake it even when the cursor has not moved: a sleeping body ignores the spring.
        w.dragJoint->GetBodyB()->SetAwake(true);
        w.dragJoint->SetTarget(b2Vec2(w.ToMetres(cursorX), w.ToMetres(cursorY)));
    }
}

bool PhysicsWorld::IsDragActive() const { return impl_->dragJoint != nullptr; }
