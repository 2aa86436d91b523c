/*
 * Follows each beginning contact from its fixtures to their bodies' user data, skipping a body
 * whose pointer is zero.
 */
#include "physics/b2ContListn.h"

#include "physics/BodyTag.h"

namespace {
void MarkHit(b2Fixture* fixture) {
    auto* tag = reinterpret_cast<BodyTag*>(fixture->GetBody()->GetUserData().pointer);
    if (tag) tag->hit = true;
}
}  // namespace

void b2ContListn::BeginContact(b2Contact* contact) {
    MarkHit(contact->GetFixtureA());
    MarkHit(contact->GetFixtureB());
}
