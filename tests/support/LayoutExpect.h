#pragma once
// A screen's bodies compared with a written-out layout: every body's kind, centre,
// size, angle, material, picture and id, in creation order. Failures name the
// screen, the body and the field that differs, with both values.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "kit/DrawLog.h"
#include "physics/PhysicsWorld.h"

enum class Shape { StaticBox, DynamicBox, StaticBall, DynamicBall, Sensor };

inline const char* ShapeName(Shape s) {
    switch (s) {
        case Shape::StaticBox: return "static box";
        case Shape::DynamicBox: return "dynamic box";
        case Shape::StaticBall: return "static ball";
        case Shape::DynamicBall: return "dynamic ball";
        case Shape::Sensor: return "sensor";
    }
    return "?";
}

struct ExpectedBody {
    int id;
    Shape shape;
    float x, y;          // centre, pixels
    float width;         // box width, or ball radius
    float height;        // box height (0 for balls)
    float angleDeg;      // clockwise
    float density;       // 0 for fixed bodies
    float restitution;
    float friction;
    std::string picture;  // the path the game loads it by; "" draws nothing
};

// Compares what the world holds now (before any step has moved the bodies) with
// the layout. Every body but the ground must be in the layout, in its order; the
// bodies before checkFrom (made in earlier frames, since moved) are checked for
// their place in that order only.
inline ::testing::AssertionResult WorldMatchesLayout(const PhysicsWorld& world,
                                                     const std::string& screen,
                                                     const std::vector<ExpectedBody>& layout,
                                                     std::size_t checkFrom = 0) {
    std::ostringstream errors;
    int faults = 0;
    auto differs = [&](const ExpectedBody& e, const char* field, auto actual, auto expected) {
        if (faults++ < 40) {
            errors << "  " << screen << ", body id " << e.id << ": " << field << " is " << actual
                   << ", expected " << expected << "\n";
        }
    };
    auto near = [](float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; };

    // Creation order: the world lists the newest first, the ground body last.
    std::vector<BodySnapshot> made = world.Snapshot();
    made.pop_back();
    std::vector<int> order;
    for (auto it = made.rbegin(); it != made.rend(); ++it) order.push_back(it->id);
    std::vector<int> expectedOrder;
    for (const ExpectedBody& e : layout) expectedOrder.push_back(e.id);
    if (order != expectedOrder) {
        ++faults;
        errors << "  " << screen << ": bodies made in the order";
        for (int id : order) errors << " " << id;
        errors << "\n  expected";
        for (int id : expectedOrder) errors << " " << id;
        errors << "\n";
    }

    for (std::size_t i = checkFrom; i < layout.size(); ++i) {
        const ExpectedBody& e = layout[i];
        BodySnapshot body;
        BodyShapeSnapshot shape;
        if (!world.GetBodySnapshot(e.id, &body) || !world.GetBodyShape(e.id, &shape)) {
            differs(e, "presence", "missing", "a body");
            continue;
        }
        const bool wantStatic = e.shape == Shape::StaticBox || e.shape == Shape::StaticBall ||
                                e.shape == Shape::Sensor;
        const bool wantBall = e.shape != Shape::StaticBox && e.shape != Shape::DynamicBox;
        if (body.isStatic != wantStatic || shape.isCircle != wantBall ||
            shape.isSensor != (e.shape == Shape::Sensor) || shape.fixtureCount != 1) {
            std::string actual = std::string(body.isStatic ? "static " : "dynamic ") +
                                 (shape.isCircle ? "ball" : "box") +
                                 (shape.isSensor ? " (sensor)" : "") + " with " +
                                 std::to_string(shape.fixtureCount) + " shape(s)";
            differs(e, "kind", actual, ShapeName(e.shape));
        }
        if (!near(body.xPx, e.x, 0.05f)) differs(e, "centre x", body.xPx, e.x);
        if (!near(body.yPx, e.y, 0.05f)) differs(e, "centre y", body.yPx, e.y);
        if (wantBall) {
            if (!near(shape.radiusPx, e.width, 0.05f)) differs(e, "radius", shape.radiusPx, e.width);
        } else {
            if (!near(shape.widthPx, e.width, 0.05f)) differs(e, "width", shape.widthPx, e.width);
            if (!near(shape.heightPx, e.height, 0.05f)) differs(e, "height", shape.heightPx, e.height);
        }
        const float angleDeg = body.angleRad * 180.0f / 3.14159265f;
        if (!near(angleDeg, e.angleDeg, 0.002f)) differs(e, "angle (degrees)", angleDeg, e.angleDeg);
        if (!near(shape.density, e.density, 1e-4f * (1 + e.density)))
            differs(e, "density", shape.density, e.density);
        if (!near(shape.restitution, e.restitution, 1e-5f))
            differs(e, "restitution", shape.restitution, e.restitution);
        if (!near(shape.friction, e.friction, 1e-5f)) differs(e, "friction", shape.friction, e.friction);
        const std::string picture = kit_internal::ImagePathOf(body.image);
        if (picture != e.picture) {
            differs(e, "picture", "\"" + picture + "\"", "\"" + e.picture + "\"");
        }
    }
    if (faults == 0) return ::testing::AssertionSuccess();
    if (faults > 40) errors << "  ... " << faults - 40 << " more\n";
    return ::testing::AssertionFailure() << faults << " difference(s):\n" << errors.str();
}
