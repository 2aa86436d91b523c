/*
 * Turns body records into bodies of a PhysicsWorld and takes them out again by id. The caller's
 * counter links the two: building raises it once per record and removal walks every id below it,
 * so both must share one counter.
 */
#include "physics/BodyBuilder.h"

int BuildBody(PhysicsWorld& world, const BodyRecord& r, std::span<const int> pictures,
              int& nextBodyId, CircleShape* circle) {
    // An index outside the span, kNoPicture included, becomes handle 0, which draws nothing: with
    // three pictures, 2 is looked up while 3 and -1 give 0.
    const int image = (r.picture >= 0 && r.picture < static_cast<int>(pictures.size()))
                          ? pictures[r.picture]
                          : 0;
    const int id = nextBodyId++;
    switch (r.kind) {
        case BodyKind::StaticBox:
            world.AddStaticBox(r.x, r.y, r.width, r.height, r.angleDeg, r.restitution,
                               r.friction, image, id);
            break;
        case BodyKind::StaticCircle: {
            CircleShape shape = world.AddStaticCircle(r.x, r.y, r.width, r.angleDeg,
                                                      r.restitution, r.friction, image, id, false);
            if (circle) *circle = shape;
            break;
        }
        case BodyKind::DynamicBox:
            world.AddDynamicBox(r.x, r.y, r.width, r.height, r.angleDeg, r.density,
                                r.restitution, r.friction, image, id, r.forceX, r.forceY,
                                r.torque);
            break;
        case BodyKind::DynamicCircle:
            world.AddDynamicCircle(r.x, r.y, r.width, r.angleDeg, r.density, r.restitution,
                                   r.friction, image, id, r.forceX, r.forceY, r.torque);
            break;
    }
    return id;
}

void BuildBodies(PhysicsWorld& world, std::span<const BodyRecord> records,
                 std::span<const int> pictures, int& nextBodyId,
                 std::vector<CircleShape>* circles) {
    for (const BodyRecord& r : records) {
        CircleShape shape;
        BuildBody(world, r, pictures, nextBodyId, &shape);
        // BuildBody fills the shape for static circles alone, so the kind test keeps blank ones
        // out; the list is appended to, not cleared.
        if (circles && r.kind == BodyKind::StaticCircle) circles->push_back(shape);
    }
}

void RemoveBodies(PhysicsWorld& world, int& nextBodyId) {
    // Ids already taken out are passed over, so gaps do no harm.
    for (int id = 0; id < nextBodyId; ++id) world.RemoveBody(id);
    nextBodyId = 0;
}
