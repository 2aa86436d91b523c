#pragma once
// The world's contact listener. It runs inside the step, where the world is
// locked, so it only marks the two bodies' tags as hit.
#include <box2d/box2d.h>

class b2ContListn : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
};
