// Read-back of the bodies and joints a screen built, for the tests that hold the
// layouts to their tables.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "physics/PhysicsWorldImpl.h"

namespace {
constexpr float kDegreesPerRadian = 180.0f / 3.14159265f;

// Half-extents of a box's core along the body's own axes.
void CoreExtent(const b2PolygonShape& polygon, float* halfWidth, float* halfHeight) {
    float maxX = 0, maxY = 0;
    for (int i = 0; i < polygon.m_count; ++i) {
        maxX = std::max(maxX, std::abs(polygon.m_vertices[i].x));
        maxY = std::max(maxY, std::abs(polygon.m_vertices[i].y));
    }
    *halfWidth = maxX;
    *halfHeight = maxY;
}
}  // namespace

std::vector<BodyLayoutReadout> PhysicsWorld::ReadBodyLayout() const {
    const Impl& w = *impl_;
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
        r.angleDeg = b->GetAngle() * kDegreesPerRadian;
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++r.fixtureCount;
        if (const b2Fixture* f = b->GetFixtureList()) {
            r.isSensor = f->IsSensor();
            r.friction = f->GetFriction();
            r.restitution = f->GetRestitution();
            if (f->GetType() == b2Shape::e_circle) {
                r.shape = BodyLayoutReadout::Shape::Ball;
                r.radiusPx = f->GetShape()->m_radius * w.scale;
                r.density = r.isStatic ? 0.0f : f->GetDensity();
            } else if (f->GetType() == b2Shape::e_polygon) {
                r.shape = BodyLayoutReadout::Shape::Box;
                const auto& polygon = *static_cast<const b2PolygonShape*>(f->GetShape());
                float coreX = 0, coreY = 0;
                CoreExtent(polygon, &coreX, &coreY);
                const float halfW = coreX + polygon.m_radius;
                const float halfH = coreY + polygon.m_radius;
                r.widthPx = 2 * halfW * w.scale;
                r.heightPx = 2 * halfH * w.scale;
                // The core was shrunk by the skin and its density raised to keep the
                // mass; per area of the outer size it is the density the layout asked for.
                r.density = r.isStatic ? 0.0f : f->GetDensity() * (coreX * coreY) / (halfW * halfH);
            }
        }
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
        const BodyTag* a = TagOf(j->GetBodyA());
        const BodyTag* b = TagOf(j->GetBodyB());
        r.idA = a ? a->id : 0;
        r.idB = b ? b->id : 0;
        const b2Vec2 anchorA = j->GetAnchorA();
        const b2Vec2 anchorB = j->GetAnchorB();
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
            case e_mouseJoint:
                r.kind = JointLayoutReadout::Kind::Mouse;
                break;
            default:
                break;
        }
        out.insert(out.begin(), r);
    }
    return out;
}
