#pragma once
// Layout tables for tests: the bodies and joints a screen must build, written out by
// hand from the game's design, and a comparison with what the world holds that names
// the screen, the body and the field of every difference.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "kit/DrawLog.h"
#include "physics/LayoutReadout.h"
#include "tests/support/DrawnFrame.h"

enum class Made { StaticBox, StaticBall, DynamicBox, DynamicBall };

// A start angle drawn at random: any whole number of degrees from 0 to 360.
constexpr float kRandomAngle = -1000.0f;

struct TableBody {
    const char* name;
    Made kind;
    float x, y;          // centre, pixels
    float w, h;          // box width and height; ball: radius and 0
    float angle;         // degrees, clockwise, or kRandomAngle
    float density;       // 0 for static bodies
    float restitution, friction;
    const char* picture; // the path the game loads it by; nullptr: not drawn
    float torque = 0;    // starting torque, N m
    float forceX = 0, forceY = 0;  // starting force, N
};

struct TableJoint {
    const char* name;
    LayoutJointKind kind;
    int idA, idB;
    float anchorX, anchorY;  // pixels
};

namespace body_table {

inline const char* KindName(Made kind) {
    switch (kind) {
        case Made::StaticBox: return "static box";
        case Made::StaticBall: return "static ball";
        case Made::DynamicBox: return "dynamic box";
        case Made::DynamicBall: return "dynamic ball";
    }
    return "?";
}

inline const char* KindName(const LayoutBody& b) {
    if (b.shape == LayoutShape::Box) return b.isStatic ? "static box" : "dynamic box";
    if (b.shape == LayoutShape::Circle) return b.isStatic ? "static ball" : "dynamic ball";
    return "shapeless body";
}

class Differences {
public:
    Differences(std::string screen) : screen_(std::move(screen)) {}
    template <class A, class E>
    void Add(const std::string& where, const char* field, const A& actual, const E& expected) {
        std::ostringstream line;
        line << screen_ << ", " << where << ": " << field << " is " << actual << ", the table says " << expected;
        lines_.push_back(line.str());
    }
    void Near(const std::string& where, const char* field, float actual, float expected, float tolerance) {
        if (!(std::fabs(actual - expected) <= tolerance)) Add(where, field, actual, expected);
    }
    ::testing::AssertionResult Result() const {
        if (lines_.empty()) return ::testing::AssertionSuccess();
        auto failure = ::testing::AssertionFailure();
        for (const std::string& line : lines_) failure << "\n  " << line;
        return failure;
    }

private:
    std::string screen_;
    std::vector<std::string> lines_;
};

inline std::string Where(int id, const char* name) {
    return "body " + std::to_string(id) + " (" + name + ")";
}

// The path the body's picture was loaded by, "" for none.
inline std::string PicturePath(const LayoutBody& b) { return kit_internal::ImagePathOf(b.image); }

}  // namespace body_table

// The world's bodies, oldest first, against the table: ids from firstId in table order,
// kind, centre, size, angle, density, restitution, friction, picture. No sensors.
inline ::testing::AssertionResult BodiesMatchTable(const std::string& screen, const std::vector<LayoutBody>& built,
                                                   const std::vector<TableBody>& table, int firstId = 0) {
    using namespace body_table;
    Differences d(screen);
    if (built.size() != table.size()) d.Add("the world", "the number of bodies", built.size(), table.size());
    for (std::size_t i = 0; i < built.size() && i < table.size(); ++i) {
        const LayoutBody& b = built[i];
        const TableBody& t = table[i];
        const std::string where = Where(firstId + static_cast<int>(i), t.name);
        if (b.id != firstId + static_cast<int>(i)) d.Add(where, "id", b.id, firstId + static_cast<int>(i));
        if (std::string(KindName(b)) != KindName(t.kind)) d.Add(where, "kind", KindName(b), KindName(t.kind));
        if (b.isSensor) d.Add(where, "sensor", "yes", "no");
        d.Near(where, "centre x", b.xPx, t.x, 0.01f);
        d.Near(where, "centre y", b.yPx, t.y, 0.01f);
        const bool ball = t.kind == Made::StaticBall || t.kind == Made::DynamicBall;
        d.Near(where, ball ? "radius" : "width", b.widthPx, t.w, 0.01f);
        if (!ball) d.Near(where, "height", b.heightPx, t.h, 0.01f);
        if (t.angle == kRandomAngle) {
            const float whole = std::round(b.angleDeg);
            if (b.angleDeg < -0.01f || b.angleDeg > 360.01f || std::fabs(b.angleDeg - whole) > 0.01f)
                d.Add(where, "angle", b.angleDeg, "a whole number of degrees from 0 to 360");
        } else {
            d.Near(where, "angle", b.angleDeg, t.angle, 0.01f);
        }
        const bool dynamic = t.kind == Made::DynamicBox || t.kind == Made::DynamicBall;
        if (dynamic) d.Near(where, "density", b.density, t.density, t.density * 1e-4f);
        d.Near(where, "restitution", b.restitution, t.restitution, 1e-6f);
        d.Near(where, "friction", b.friction, t.friction, 1e-6f);
        const std::string path = PicturePath(b);
        const std::string want = t.picture ? t.picture : "";
        if (path != want) d.Add(where, "picture", "\"" + path + "\"", "\"" + want + "\"");
    }
    return d.Result();
}

// The world's joints, in creation order, against the table.
inline ::testing::AssertionResult JointsMatchTable(const std::string& screen, const std::vector<LayoutJoint>& built,
                                                   const std::vector<TableJoint>& table) {
    using namespace body_table;
    Differences d(screen);
    if (built.size() != table.size()) d.Add("the world", "the number of joints", built.size(), table.size());
    for (std::size_t i = 0; i < built.size() && i < table.size(); ++i) {
        const LayoutJoint& j = built[i];
        const TableJoint& t = table[i];
        const std::string where = "joint " + std::to_string(i) + " (" + t.name + ")";
        if (j.kind != t.kind) d.Add(where, "kind", static_cast<int>(j.kind), static_cast<int>(t.kind));
        if (j.idA != t.idA) d.Add(where, "first body", j.idA, t.idA);
        if (j.idB != t.idB) d.Add(where, "second body", j.idB, t.idB);
        d.Near(where, "anchor x", j.anchorXPx, t.anchorX, 0.01f);
        d.Near(where, "anchor y", j.anchorYPx, t.anchorY, 0.01f);
    }
    return d.Result();
}

// Bodies are drawn newest first (the oldest ends up on top), each picture turned about
// its body's centre by the body's angle. `frame` is the frame the layout was built in.
inline ::testing::AssertionResult BodiesDrawnNewestFirst(const std::string& screen, const DrawnFrame& frame,
                                                         const std::vector<LayoutBody>& built,
                                                         const std::vector<TableBody>& table, int firstId = 0) {
    using namespace body_table;
    Differences d(screen);
    std::vector<kit_test::DrawCall> turned;
    for (const auto& call : frame.Calls())
        if (call.kind == kit_test::DrawKind::Picture && call.mode == kit_test::PictureMode::Rotated)
            turned.push_back(call);
    if (turned.size() < built.size()) d.Add("the frame", "the number of turned pictures", turned.size(), built.size());
    const std::size_t n = std::min({turned.size(), built.size(), table.size()});
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = built.size() - 1 - k;
        if (i >= table.size()) continue;
        const kit_test::DrawCall& call = turned[k];
        const LayoutBody& b = built[i];
        const std::string where = "draw " + std::to_string(k) + ", " + Where(firstId + static_cast<int>(i), table[i].name);
        const std::string want = table[i].picture ? table[i].picture : "";
        if (call.what != want) d.Add(where, "picture drawn", "\"" + call.what + "\"", "\"" + want + "\"");
        if (call.x1 != static_cast<int>(b.xPx) || call.y1 != static_cast<int>(b.yPx))
            d.Add(where, "picture centre", std::to_string(call.x1) + ", " + std::to_string(call.y1),
                  std::to_string(static_cast<int>(b.xPx)) + ", " + std::to_string(static_cast<int>(b.yPx)));
        d.Near(where, "picture angle (degrees)", static_cast<float>(call.angle * 57.2957795), b.angleDeg, 0.01f);
        if (table[i].picture && (!call.transparent || call.scale != 1.0 || call.flip))
            d.Add(where, "picture drawing", "not plain transparent", "transparent, scale 1, unflipped");
    }
    return d.Result();
}

// After the first step: each body's starting torque and force show as its spin and speed
// (a box turns about its centre with inertia m (w^2 + h^2) / 12, a ball with m r^2 / 2 and
// its angular damping of 3 per second, and no body faster than a quarter turn a
// step). Bodies with no starting push are not looked at:
// their first step may be a contact or a pull.
inline ::testing::AssertionResult StartingPushesMatchTable(const std::string& screen, const PhysicsWorld& world,
                                                           const std::vector<TableBody>& table, int firstId = 0) {
    using namespace body_table;
    Differences d(screen);
    constexpr float kPxPerM = 300.0f, kStep = 1.0f / 60.0f;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const TableBody& t = table[i];
        const int id = firstId + static_cast<int>(i);
        BodySnapshot s;
        if (!world.GetBodySnapshot(id, &s)) {
            d.Add(Where(id, t.name), "presence", "missing", "there");
            continue;
        }
        const bool ball = t.kind == Made::DynamicBall;
        const float w = t.w / kPxPerM, h = t.h / kPxPerM;
        const float mass = ball ? t.density * 3.14159265f * w * w : t.density * w * h;
        if (t.torque != 0) {
            const float inertia = ball ? mass * w * w / 2 : mass * (w * w + h * h) / 12;
            float spin = t.torque / inertia * kStep;
            if (ball) spin /= 1.0f + kStep * 3.0f / (1.0f - 3.0f / 60.0f);
            // The engine turns nothing faster than a quarter turn a step.
            spin = std::copysign(std::min(std::fabs(spin), 1.5707963f / kStep), spin);
            d.Near(Where(id, t.name), "spin after the first step (rad/s)", s.angularVelocity, spin,
                   std::fabs(spin) * 0.01f);
        }
        if (t.forceX != 0 || t.forceY != 0) {
            d.Near(Where(id, t.name), "x speed after the first step (px/s)", s.vxPx, t.forceX / mass * kStep * kPxPerM,
                   std::fabs(t.forceX / mass * kStep * kPxPerM) * 0.01f + 0.01f);
            d.Near(Where(id, t.name), "y speed after the first step (px/s)", s.vyPx, t.forceY / mass * kStep * kPxPerM,
                   std::fabs(t.forceY / mass * kStep * kPxPerM) * 0.01f + 0.01f);
        }
    }
    return d.Result();
}
