// Read-back of the bodies and joints a screen built, for the tests that hold the
// layouts to their tables. The game never calls it.
#include <box2d/box2d.h>

#include <algorithm>

#include "physics/PhysicsWorldImpl.h"

namespace {
// Turns the engine's live bodies and joints back into layout terms by walking its two lists, which
// run newest first, and returning plain copies oldest first. Bodies are put in order by the serial
// in their tags, joints by inserting each one at the front. Lengths and positions are multiplied
// by the world's current scale, so a readout matches its layout only while the scale is the one
// used to build it. Nothing in the world is changed.
constexpr float kDegreesPerRadian = 180.0f / 3.14159265f;

int IdOf(const b2Body* body) {
    const BodyTag* tag = TagOf(body);
    // A body without a tag reads as id 0, which looks the same as a body really given id 0.
    return tag ? tag->id : 0;
}

// The body's first shape: the engine lists them newest first.
const b2Fixture* FirstMadeFixture(const b2Body* body, int* count) {
    const b2Fixture* first = nullptr;
    *count = 0;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        ++*count;
        // Each pass overwrites the last, so what remains is the end of the list, the oldest
        // fixture. With no fixtures the result is null and the count 0.
        first = f;
    }
    return first;
}
}  // namespace

std::vector<BodyLayoutReadout> PhysicsWorld::ReadBodyLayout() const {
    const Impl& w = *impl_;
    // The serial is not part of the readout, so it travels beside it until the sort is done.
    struct Entry {
        std::uint64_t serial;
        BodyLayoutReadout readout;
    };
    std::vector<Entry> entries;
    for (const b2Body* b = w.world.GetBodyList(); b; b = b->GetNext()) {
        if (b == w.groundBody) continue;
        const BodyTag* tag = TagOf(b);
        BodyLayoutReadout r;
        r.id = tag ? tag->id : 0;
        r.image = tag ? tag->image : 0;
        r.isStatic = b->GetType() == b2_staticBody;
        r.xPx = b->GetPosition().x * w.scale;
        r.yPx = b->GetPosition().y * w.scale;
        // The engine does not wrap angles, so a body that has turned more than once reads beyond
        // 360.
        r.angleDeg = b->GetAngle() * kDegreesPerRadian;
        r.angularDamping = b->GetAngularDamping();
        if (const b2Fixture* f = FirstMadeFixture(b, &r.fixtureCount)) {
            r.isSensor = f->IsSensor();
            r.friction = f->GetFriction();
            r.restitution = f->GetRestitution();
            if (f->GetType() == b2Shape::e_circle) {
                r.shape = BodyLayoutReadout::Shape::Ball;
                r.radiusPx = f->GetShape()->m_radius * w.scale;
                r.density = r.isStatic ? 0.0f : f->GetDensity();
            } else if (f->GetType() == b2Shape::e_polygon) {
                r.shape = BodyLayoutReadout::Shape::Box;
                // The polygon is the core; the skin around it makes up the outer size.
                const auto& polygon = *static_cast<const b2PolygonShape*>(f->GetShape());
                // Vertices are in the body's own frame, so a turned box still measures its true
                // width and height. The first vertex replaces these zeros, which would otherwise
                // count as a point of the shape.
                float minX = 0, maxX = 0, minY = 0, maxY = 0;
                for (int i = 0; i < polygon.m_count; ++i) {
                    const b2Vec2& v = polygon.m_vertices[i];
                    if (i == 0 || v.x < minX) minX = v.x;
                    if (i == 0 || v.x > maxX) maxX = v.x;
                    if (i == 0 || v.y < minY) minY = v.y;
                    if (i == 0 || v.y > maxY) maxY = v.y;
                }
                const float coreW = maxX - minX, coreH = maxY - minY;
                // The skin lies on both sides, hence twice the radius: a core 0.98 m wide with a
                // 0.01 m skin is 1.00 m outside, or 100 pixels at a scale of 100.
                const float outerW = coreW + 2 * polygon.m_radius;
                const float outerH = coreH + 2 * polygon.m_radius;
                r.widthPx = outerW * w.scale;
                r.heightPx = outerH * w.scale;
                // The core's density was raised to keep the mass; per area of the
                // outer size it is the density the layout asked for.
                r.density = r.isStatic ? 0.0f : f->GetDensity() * (coreW * coreH) / (outerW * outerH);
            }
        }
        // Tag serials start at 1, so a body without a tag sorts ahead of the tagged ones.
        entries.push_back({tag ? tag->serial : 0, r});
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.serial < b.serial; });
    std::vector<BodyLayoutReadout> out;
    for (const Entry& e : entries) out.push_back(e.readout);
    return out;
}

std::vector<JointLayoutReadout> PhysicsWorld::ReadJointLayout() const {
    const Impl& w = *impl_;
    std::vector<JointLayoutReadout> out;
    // The engine keeps the newest joint first.
    for (b2Joint* j = const_cast<b2World&>(w.world).GetJointList(); j; j = j->GetNext()) {
        JointLayoutReadout r;
        // The ground is tested first, so its id here does not depend on a tag.
        r.idA = j->GetBodyA() == w.groundBody ? kGroundBodyId : IdOf(j->GetBodyA());
        r.idB = j->GetBodyB() == w.groundBody ? kGroundBodyId : IdOf(j->GetBodyB());
        const b2Vec2 anchorA = j->GetAnchorA();
        const b2Vec2 anchorB = j->GetAnchorB();
        // For a mouse joint the engine gives the target as anchor A, so these two equal targetXPx
        // and targetYPx.
        r.anchorXPx = anchorA.x * w.scale;
        r.anchorYPx = anchorA.y * w.scale;
        r.anchorBXPx = anchorB.x * w.scale;
        r.anchorBYPx = anchorB.y * w.scale;
        r.collideConnected = j->GetCollideConnected();
        switch (j->GetType()) {
            case e_distanceJoint: {
                const auto* d = static_cast<const b2DistanceJoint*>(j);
                r.kind = JointLayoutReadout::Kind::Distance;
                r.lengthPx = d->GetLength() * w.scale;
                r.minLengthPx = d->GetMinLength() * w.scale;
                r.maxLengthPx = d->GetMaxLength() * w.scale;
                r.stiffness = d->GetStiffness();
                break;
            }
            case e_revoluteJoint: {
                const auto* rj = static_cast<const b2RevoluteJoint*>(j);
                r.kind = JointLayoutReadout::Kind::Revolute;
                r.limitEnabled = rj->IsLimitEnabled();
                r.motorEnabled = rj->IsMotorEnabled();
                break;
            }
            case e_mouseJoint: {
                const auto* mouse = static_cast<const b2MouseJoint*>(j);
                r.kind = JointLayoutReadout::Kind::Mouse;
                r.maxForce = mouse->GetMaxForce();
                r.stiffness = mouse->GetStiffness();
                r.targetXPx = mouse->GetTarget().x * w.scale;
                r.targetYPx = mouse->GetTarget().y * w.scale;
                break;
            }
            // Other joint types stay Kind::Other, with just the ids, anchors and collide flag
            // filled in.
            default:
                break;
        }
        out.insert(out.begin(), r);
    }
    return out;
}
