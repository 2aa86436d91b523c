// The world itself: construction, the per-frame step with its bounds, gravity,
// scale, lookup by id and the read-only views for tests.
#include "physics/PhysicsWorld.h"

#include "physics/PhysicsWorldImpl.h"

namespace {
// Bodies that leave this box (metres) stop where they are and stay in the list.
constexpr float kWorldBound = 6.0f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 8;
// Above this speed (10 pixels a frame, a third of the thinnest body in any layout) a
// body could pass through another dynamic body within one step, so it gets
// continuous collision. Slower bodies do without: it is costly, and it makes
// resting stacks jitter.
constexpr float kFastSpeed = 3.0f;  // metres per second

// Strict overlap: a box that only touches the bounds' edge is out.
bool InsideWorldBounds(const b2AABB& box) {
    return box.lowerBound.x < kWorldBound && box.upperBound.x > -kWorldBound &&
           box.lowerBound.y < kWorldBound && box.upperBound.y > -kWorldBound;
}

// The body's shapes over the whole step, from the transform before it to the one after.
b2AABB SweptBox(const b2Body* body, const b2Transform& before) {
    b2AABB swept;
    bool first = true;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        const b2Shape* shape = f->GetShape();
        for (int child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB a, b;
            shape->ComputeAABB(&a, before, child);
            shape->ComputeAABB(&b, body->GetTransform(), child);
            a.Combine(b);
            if (first) {
                swept = a;
                first = false;
            } else {
                swept.Combine(a);
            }
        }
    }
    if (first) swept.lowerBound = swept.upperBound = body->GetPosition();
    return swept;
}
}  // namespace

PhysicsWorld::Impl::Impl(float gravityX, float gravityY, int width, int height)
    : screenWidth(width), screenHeight(height), gravity(gravityX, gravityY), world(gravity) {
    SetUpWorld();
}

void PhysicsWorld::Impl::SetUpWorld() {
    world.SetAllowSleeping(true);
    // The ground body anchors the mouse drag; created first, it stays last in the list.
    b2BodyDef groundDef;
    groundDef.type = b2_staticBody;
    auto* tag = new BodyTag{0, kGroundBodyId, false, nextSerial++};
    groundDef.userData.pointer = reinterpret_cast<uintptr_t>(tag);
    groundBody = world.CreateBody(&groundDef);
    world.SetContactListener(&contactListener);
    world.SetDestructionListener(&dragJointWatcher);
}

PhysicsWorld::Impl::~Impl() {
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        delete TagOf(b);
        b->GetUserData().pointer = 0;
    }
}

b2Body* PhysicsWorld::Impl::FindBody(int id) const {
    for (b2Body* b = const_cast<b2World&>(world).GetBodyList(); b; b = b->GetNext()) {
        const BodyTag* tag = TagOf(b);
        if (tag && tag->id == id) return b;
    }
    return nullptr;
}

b2Body* PhysicsWorld::Impl::FindBodyBySerial(std::uint64_t serial) const {
    if (serial == 0) return nullptr;
    for (b2Body* b = const_cast<b2World&>(world).GetBodyList(); b; b = b->GetNext()) {
        const BodyTag* tag = TagOf(b);
        if (tag && tag->serial == serial) return b;
    }
    return nullptr;
}

void PhysicsWorld::Impl::MarkFastBodiesAsBullets(float timeStep) {
    const b2Vec2 g = world.GetGravity();
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
        BodyTag* tag = TagOf(b);
        if (!tag) continue;
        if (b->GetType() == b2_dynamicBody && b->IsAwake() && b->IsEnabled()) {
            // The velocity this step will reach: gravity and the forces applied since
            // the last step are integrated before the bodies move.
            const float invMass = b->GetMass() > 0.0f ? 1.0f / b->GetMass() : 0.0f;
            const b2Vec2 pushed(tag->pendingForceX * invMass, tag->pendingForceY * invMass);
            const b2Vec2 v = b->GetLinearVelocity() + timeStep * (b->GetGravityScale() * g + pushed);
            b->SetBullet(tag->alwaysBullet || v.LengthSquared() > kFastSpeed * kFastSpeed);
        }
        tag->pendingForceX = tag->pendingForceY = 0.0f;  // the step consumes them
    }
}

void PhysicsWorld::Impl::StopBodiesOutOfBounds() {
    for (const BodyBefore& entry : beforeStep) {
        b2Body* body = entry.body;
        if (!body->IsAwake() || !body->IsEnabled()) continue;
        if (InsideWorldBounds(SweptBox(body, entry.transform))) continue;
        body->SetLinearVelocity(b2Vec2_zero);
        body->SetAngularVelocity(0.0f);
        body->SetEnabled(false);
    }
    beforeStep.clear();
}

PhysicsWorld::PhysicsWorld(float gravityX, float gravityY, int screenWidth, int screenHeight)
    : impl_(std::make_unique<Impl>(gravityX, gravityY, screenWidth, screenHeight)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetScale(float metres, int pixels) {
    if (metres == 0.0f) metres = 1.0f;
    impl_->scale = static_cast<float>(pixels) / metres;
}

float PhysicsWorld::Scale() const { return impl_->scale; }

void PhysicsWorld::StepWorld(int stepsPerSecond) {
    if (stepsPerSecond <= 0) return;  // no time passes
    Impl& w = *impl_;
    const float timeStep = 1.0f / static_cast<float>(stepsPerSecond);
    w.stepsPerSecond = stepsPerSecond;
    w.MarkFastBodiesAsBullets(timeStep);
    // Every body that may move this step, asleep or not: a sleeping one can be woken
    // and moved inside the step.
    w.beforeStep.clear();
    for (b2Body* b = w.world.GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() != b2_staticBody && b->IsEnabled())
            w.beforeStep.push_back({b, b->GetTransform()});
    }
    w.world.Step(timeStep, kVelocityIterations, kPositionIterations);
    w.StopBodiesOutOfBounds();
}

void PhysicsWorld::ChangeGravity(int gx, int gy) {
    impl_->gravity.Set(static_cast<float>(gx), static_cast<float>(gy));
    impl_->world.SetGravity(impl_->gravity);
    // A body that fell asleep under the old gravity would ignore the new one (a box
    // placed in weightlessness would hang in mid-air once gravity is back): wake them
    // all and let each settle again under the new pull.
    for (b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() == b2_dynamicBody && b->IsEnabled()) b->SetAwake(true);
    }
}

void PhysicsWorld::GetGravity(float* gx, float* gy) const {
    const b2Vec2 g = impl_->world.GetGravity();
    if (gx) *gx = g.x;
    if (gy) *gy = g.y;
}

void PhysicsWorld::SetDynamicBodiesAreBullets(bool on) { impl_->dynamicBodiesAreBullets = on; }

bool PhysicsWorld::HasBody(int id) const { return impl_->FindBody(id) != nullptr; }

BodySnapshot PhysicsWorld::Impl::SnapshotOf(const b2Body* b) const {
    BodySnapshot s;
    if (const BodyTag* tag = TagOf(b)) {
        s.id = tag->id;
        s.image = tag->image;
        s.hit = tag->hit;
    }
    s.isStatic = b->GetType() == b2_staticBody;
    s.isAwake = b->IsAwake();
    s.isEnabled = b->IsEnabled();
    s.xPx = b->GetPosition().x * scale;
    s.yPx = b->GetPosition().y * scale;
    s.angleRad = b->GetAngle();
    s.vxPx = b->GetLinearVelocity().x * scale;
    s.vyPx = b->GetLinearVelocity().y * scale;
    s.angularVelocity = b->GetAngularVelocity();
    s.mass = b->GetMass();
    return s;
}

std::vector<BodySnapshot> PhysicsWorld::Snapshot() const {
    std::vector<BodySnapshot> all;
    for (const b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext())
        all.push_back(impl_->SnapshotOf(b));
    return all;
}

// The simulation alone: every body's id, state and motion, and what every joint
// holds together. What a body looks like (its picture's handle, which depends on
// the order pictures were loaded in) is not the simulation's, so adding a picture
// leaves recorded games as they were.
std::uint32_t PhysicsWorld::Fingerprint() const {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a over the raw values
    auto mix = [&hash](const void* bytes, std::size_t count) {
        const auto* p = static_cast<const unsigned char*>(bytes);
        for (std::size_t i = 0; i < count; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
    };
    for (const b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext()) {
        const BodySnapshot body = impl_->SnapshotOf(b);
        const int flags[] = {body.id, body.isStatic, body.isAwake, body.isEnabled, body.hit};
        const float motion[] = {body.xPx, body.yPx, body.angleRad, body.vxPx, body.vyPx, body.angularVelocity};
        mix(flags, sizeof flags);
        mix(motion, sizeof motion);
    }
    auto idOf = [this](const b2Body* b) {
        const BodyTag* tag = TagOf(b);
        return b == impl_->groundBody ? kGroundBodyId : tag ? tag->id : 0;
    };
    // The engine asks for a joint it may change to read its anchors; nothing is changed.
    for (b2Joint* j = const_cast<b2World&>(impl_->world).GetJointList(); j; j = j->GetNext()) {
        const int ends[] = {static_cast<int>(j->GetType()), idOf(j->GetBodyA()), idOf(j->GetBodyB())};
        const b2Vec2 anchorA = j->GetAnchorA(), anchorB = j->GetAnchorB();
        const float anchors[] = {anchorA.x, anchorA.y, anchorB.x, anchorB.y};
        mix(ends, sizeof ends);
        mix(anchors, sizeof anchors);
    }
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

bool PhysicsWorld::GetBodySnapshot(int id, BodySnapshot* out) const {
    const b2Body* b = impl_->FindBody(id);
    if (!b) return false;
    if (out) *out = impl_->SnapshotOf(b);
    return true;
}

int PhysicsWorld::BodyCount() const { return impl_->world.GetBodyCount(); }

int PhysicsWorld::JointCount() const { return impl_->world.GetJointCount(); }
