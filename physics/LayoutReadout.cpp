/*
 * Walks the engine's body and joint lists and undoes what building did to the figures: metres go
 * back to pixels, the skin's effect comes out of the density, and the newest-first order is
 * reversed. Values are live and use the world's current scale, so they match a layout table only
 * if read before the first step and before the scale changes.
 */
#include "physics/LayoutReadout.h"

#include <algorithm>
#include <cmath>

#include "physics/PhysicsWorldImpl.h"

namespace {
constexpr float kDegreesPerRadian = 57.2957795f;

int IdOf(const b2Body* body) {
    const BodyTag* tag = TagOf(body);
    return tag ? tag->id : 0;
}

// The box's outer half sizes: its core polygon plus the skin around it.
void BoxHalfSizes(const b2PolygonShape& box, float* halfWidth, float* halfHeight) {
    // The largest absolute coordinate is a half size only because SetAsBox centres the core on the
    // body's origin, unrotated.
    float maxX = 0, maxY = 0;
    for (int i = 0; i < box.m_count; ++i) {
        maxX = std::max(maxX, std::fabs(box.m_vertices[i].x));
        maxY = std::max(maxY, std::fabs(box.m_vertices[i].y));
    }
    *halfWidth = maxX + box.m_radius;
    *halfHeight = maxY + box.m_radius;
}
}  // namespace

std::vector<LayoutBody> LayoutReadout::Bodies(const PhysicsWorld& world) {
    const PhysicsWorld::Impl& w = *world.impl_;
    std::vector<LayoutBody> bodies;
    for (const b2Body* b = w.world.GetBodyList(); b; b = b->GetNext()) {
        if (b == w.groundBody) continue;
        LayoutBody out;
        if (const BodyTag* tag = TagOf(b)) {
            out.id = tag->id;
            out.image = tag->image;
        }
        out.isStatic = b->GetType() == b2_staticBody;
        out.xPx = b->GetPosition().x * w.scale;
        out.yPx = b->GetPosition().y * w.scale;
        out.angleDeg = b->GetAngle() * kDegreesPerRadian;
        out.angularDamping = b->GetAngularDamping();
        // Only the first fixture is read, as the box and circle builders add just one; with no
        // fixture the shape stays None.
        if (const b2Fixture* f = b->GetFixtureList()) {
            out.isSensor = f->IsSensor();
            out.friction = f->GetFriction();
            out.restitution = f->GetRestitution();
            out.density = f->GetDensity();
            if (f->GetType() == b2Shape::e_polygon) {
                const auto& box = *static_cast<const b2PolygonShape*>(f->GetShape());
                float hw = 0, hh = 0;
                BoxHalfSizes(box, &hw, &hh);
                out.shape = LayoutShape::Box;
                out.widthPx = 2 * hw * w.scale;
                out.heightPx = 2 * hh * w.scale;
                // The core was shrunk by the skin and its density raised to keep the mass.
                const float coreX = hw - box.m_radius, coreY = hh - box.m_radius;
                // For half sizes of 0.10 m and a skin of 0.01 m, density 1 was stored as 0.01 /
                // 0.0081, about 1.235; multiplying by 0.0081 / 0.01 gives 1 back.
                out.density = f->GetDensity() * (coreX * coreY) / (hw * hh);
            } else if (f->GetType() == b2Shape::e_circle) {
                out.shape = LayoutShape::Circle;
                // A circle has no skin to add, and its radius is not doubled the way a box's half
                // width is.
                out.widthPx = f->GetShape()->m_radius * w.scale;
            }
        }
        bodies.push_back(out);
    }
    std::reverse(bodies.begin(), bodies.end());
    return bodies;
}

std::vector<LayoutJoint> LayoutReadout::Joints(const PhysicsWorld& world) {
    const PhysicsWorld::Impl& w = *world.impl_;
    std::vector<LayoutJoint> joints;
    // The cast is needed because the engine's GetAnchorA is not const; the loop changes nothing.
    for (b2Joint* j = const_cast<b2World&>(w.world).GetJointList(); j; j = j->GetNext()) {
        LayoutJoint out;
        out.idA = IdOf(j->GetBodyA());
        out.idB = IdOf(j->GetBodyB());
        const b2Vec2 anchor = j->GetAnchorA();
        out.anchorXPx = anchor.x * w.scale;
        out.anchorYPx = anchor.y * w.scale;
        switch (j->GetType()) {
            case e_revoluteJoint:
                out.kind = LayoutJointKind::Revolute;
                break;
            case e_distanceJoint:
                out.kind = LayoutJointKind::Distance;
                out.lengthPx = static_cast<const b2DistanceJoint*>(j)->GetLength() * w.scale;
                break;
            case e_mouseJoint: {
                const auto* mouse = static_cast<const b2MouseJoint*>(j);
                out.kind = LayoutJointKind::Mouse;
                out.maxForce = mouse->GetMaxForce();
                // StartDrag has already multiplied the spring's stiffness by kFramesPerSecond, and
                // that product is what comes back here.
                out.stiffness = mouse->GetStiffness();
                out.targetXPx = mouse->GetTarget().x * w.scale;
                out.targetYPx = mouse->GetTarget().y * w.scale;
                break;
            }
            // Other joint types keep kind Other, with just their ids and anchor filled in.
            default:
                break;
        }
        joints.push_back(out);
    }
    std::reverse(joints.begin(), joints.end());
    return joints;
}
