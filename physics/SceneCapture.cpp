// Taking the whole scene out of the world as plain values, and putting one back.
#include <box2d/box2d.h>

#include <algorithm>
#include <new>

#include "physics/PhysicsWorldImpl.h"

namespace {
const BodyTag* IdTagOf(const b2Body* body) { return TagOf(body); }
const b2Body* BodyOf(const b2Joint* joint, bool b) {
    return b ? const_cast<b2Joint*>(joint)->GetBodyB() : const_cast<b2Joint*>(joint)->GetBodyA();
}
}  // namespace

void PhysicsWorld::Impl::RenewWorld(const b2Vec2& newGravity) {
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        delete TagOf(b);
        b->GetUserData().pointer = 0;
    }
    dragJoint = nullptr;
    beforeStep.clear();
    gravity = newGravity;
    // The engine keeps history that bodies alone do not say: its tree of shapes (whose
    // order decides which of two bodies a contact starts from) and the order its
    // contacts were made in. A fresh world has none, so a scene put back always
    // steps on the same way.
    world.~b2World();
    new (&world) b2World(gravity);
    SetUpWorld();
    // The engine scales each step's warm start by the last step's length: one empty
    // step gives the fresh world the same as one that has been running.
    world.Step(1.0f / static_cast<float>(stepsPerSecond), 8, 8);
}

SceneState PhysicsWorld::TakeScene() const {
    const Impl& w = *impl_;
    SceneState scene;
    const b2Vec2 g = w.world.GetGravity();
    scene.gravityX = g.x;
    scene.gravityY = g.y;
    const double scale = w.scale;
    for (const b2Body* b = w.world.GetBodyList(); b; b = b->GetNext()) {
        const BodyTag* tag = IdTagOf(b);
        if (!tag || b == w.groundBody) continue;
        SceneBody body;
        body.id = tag->id;
        body.picture = tag->image;
        body.ball = tag->ball;
        body.isStatic = b->GetType() == b2_staticBody;
        body.widthPx = tag->widthPx;
        body.heightPx = tag->heightPx;
        body.radiusPx = tag->radiusPx;
        body.density = body.isStatic ? 0.0f : tag->density;
        if (const b2Fixture* f = b->GetFixtureList()) {
            body.friction = f->GetFriction();
            body.restitution = f->GetRestitution();
        }
        body.xPx = b->GetPosition().x * scale;
        body.yPx = b->GetPosition().y * scale;
        body.angleDeg = b->GetAngle() * kSceneDegreesPerRadian;
        body.vxPx = b->GetLinearVelocity().x * scale;
        body.vyPx = b->GetLinearVelocity().y * scale;
        body.spinDeg = b->GetAngularVelocity() * kSceneDegreesPerRadian;
        body.awake = b->IsAwake();
        body.enabled = b->IsEnabled();
        body.hit = tag->hit;
        scene.bodies.push_back(body);
    }
    std::reverse(scene.bodies.begin(), scene.bodies.end());  // the list is newest first

    for (const b2Joint* j = w.world.GetJointList(); j; j = j->GetNext()) {
        if (j->GetType() != e_revoluteJoint) continue;
        const auto* hinge = static_cast<const b2RevoluteJoint*>(j);
        const BodyTag* a = IdTagOf(BodyOf(j, false));
        const BodyTag* b = IdTagOf(BodyOf(j, true));
        if (!a || !b) continue;
        SceneHinge h;
        h.idA = a->id;
        h.idB = b->id;
        h.anchorAXPx = hinge->GetLocalAnchorA().x * scale;
        h.anchorAYPx = hinge->GetLocalAnchorA().y * scale;
        h.anchorBXPx = hinge->GetLocalAnchorB().x * scale;
        h.anchorBYPx = hinge->GetLocalAnchorB().y * scale;
        h.referenceDeg = hinge->GetReferenceAngle() * kSceneDegreesPerRadian;
        scene.hinges.push_back(h);
    }
    std::reverse(scene.hinges.begin(), scene.hinges.end());

    if (w.dragJoint) {
        if (const BodyTag* tag = IdTagOf(w.dragJoint->GetBodyB())) {
            scene.string.active = true;
            scene.string.id = tag->id;
            scene.string.targetXPx = w.dragJoint->GetTarget().x * scale;
            scene.string.targetYPx = w.dragJoint->GetTarget().y * scale;
            scene.string.maxForce = w.dragJoint->GetMaxForce();
        }
    }
    return scene;
}

void PhysicsWorld::LoadScene(const SceneState& scene) {
    Impl& w = *impl_;
    const double scale = w.scale;
    // Every value comes back as the float it was taken from: a double that is the
    // float times the scale, divided by the scale again, rounds to that float.
    auto metres = [scale](double px) { return static_cast<float>(px / scale); };
    auto radians = [](double deg) { return static_cast<float>(deg / kSceneDegreesPerRadian); };

    w.RenewWorld(b2Vec2(scene.gravityX, scene.gravityY));
    for (const SceneBody& body : scene.bodies) {
        const bool dynamic = !body.isStatic;
        b2BodyDef def;
        def.type = dynamic ? b2_dynamicBody : b2_staticBody;
        def.position.Set(metres(body.xPx), metres(body.yPx));
        def.angle = radians(body.angleDeg);
        def.linearVelocity.Set(metres(body.vxPx), metres(body.vyPx));
        def.angularVelocity = radians(body.spinDeg);
        def.angularDamping = body.ball && dynamic ? BallAngularDamping() : 0.0f;
        def.awake = body.awake;
        def.enabled = body.enabled;
        auto* tag = new BodyTag{body.picture, body.id, body.hit, w.nextSerial++};
        tag->alwaysBullet = dynamic && w.dynamicBodiesAreBullets;
        def.bullet = tag->alwaysBullet;
        tag->ball = body.ball;
        tag->widthPx = body.widthPx;
        tag->heightPx = body.heightPx;
        tag->radiusPx = body.radiusPx;
        tag->density = dynamic ? body.density : 0.0f;
        def.userData.pointer = reinterpret_cast<uintptr_t>(tag);
        b2Body* made = w.world.CreateBody(&def);
        if (body.ball)
            AddCircleFixture(made, w.ToMetres(body.radiusPx), tag->density, body.restitution, body.friction, false);
        else
            AddBoxFixture(made, w.ToMetres(body.widthPx / 2), w.ToMetres(body.heightPx / 2), tag->density,
                          body.restitution, body.friction);
    }
    for (const SceneHinge& h : scene.hinges) {
        b2Body* a = w.FindBody(h.idA);
        b2Body* b = w.FindBody(h.idB);
        if (!a || !b || a == b) continue;
        b2RevoluteJointDef def;
        def.bodyA = a;
        def.bodyB = b;
        def.localAnchorA.Set(metres(h.anchorAXPx), metres(h.anchorAYPx));
        def.localAnchorB.Set(metres(h.anchorBXPx), metres(h.anchorBYPx));
        def.referenceAngle = radians(h.referenceDeg);
        w.world.CreateJoint(&def);
    }
    if (scene.string.active) {
        b2Body* body = w.FindBody(scene.string.id);
        if (body && body->GetType() == b2_dynamicBody) {
            w.StartDrag(body, scene.string.maxForce);
            w.dragJoint->SetTarget(b2Vec2(metres(scene.string.targetXPx), metres(scene.string.targetYPx)));
        }
    }
}
