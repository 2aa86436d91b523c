// The world back in screen terms: drawing every body, positions in whole pixels,
// the off-screen and outside tests, the settle test and the hit flags.
#include <box2d/box2d.h>

#include "kit/Kit.h"
#include "physics/PhysicsWorldImpl.h"

void PhysicsWorld::DrawBodies() const {
    const Impl& w = *impl_;
    // Newest first: where bodies overlap, the older one ends up on top.
    for (const b2Body* b = w.world.GetBodyList(); b; b = b->GetNext()) {
        const BodyTag* tag = TagOf(b);
        if (!tag) continue;
        const PixelPoint at = w.PixelPositionOf(b);
        DrawImageRotated(at.x, at.y, 1.0, static_cast<double>(b->GetAngle()), tag->image, true,
                         false);
    }
}

PixelPoint PhysicsWorld::GetBodyPosition(int id) const {
    const b2Body* body = impl_->FindBody(id);
    if (!body) return {kNotFound, kNotFound};
    return impl_->PixelPositionOf(body);
}

bool PhysicsWorld::IsBodyOffScreen(int id) const {
    const PixelPoint p = GetBodyPosition(id);
    if (p.x == kNotFound || p.y == kNotFound) return false;
    // A body may go a little past the sides, well above the top, but not below the bottom.
    const Impl& w = *impl_;
    return p.x < -30 || p.x > w.screenWidth + 30 || p.y > w.screenHeight || p.y < -600;
}

int PhysicsWorld::CountBodiesOutside() const {
    const Impl& w = *impl_;
    int outside = 0;
    for (const b2Body* b = w.world.GetBodyList(); b; b = b->GetNext()) {
        const PixelPoint p = w.PixelPositionOf(b);
        if (p.x < -50 || p.x + 50 > w.screenWidth || p.y < 0 || p.y > w.screenHeight + 100)
            ++outside;
    }
    return outside;
}

bool PhysicsWorld::AreBodiesSettled() const {
    const Impl& w = *impl_;
    int visible = 0;
    int asleep = 0;
    for (const b2Body* b = w.world.GetBodyList(); b; b = b->GetNext()) {
        if (b->GetMass() == 0.0f) continue;  // static bodies never hold it up
        const PixelPoint p = w.PixelPositionOf(b);
        if (p.x <= 0 || p.x >= w.screenWidth || p.y <= 0 || p.y >= w.screenHeight) continue;
        ++visible;
        if (!b->IsAwake()) ++asleep;
    }
    return visible == asleep;
}

bool PhysicsWorld::WasBodyHit(int id) const {
    const b2Body* body = impl_->FindBody(id);
    if (!body) return false;
    const BodyTag* tag = TagOf(body);
    return tag && tag->hit;
}
