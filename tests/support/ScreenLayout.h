#pragma once
// What a screen must show, written out by hand from the game's design: the bodies and
// joints it builds and the texts it draws, with comparisons against what the world
// holds and the frame drew. Every failure names the screen, the body, joint or text,
// and the field that differs, with both values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "kit/DrawLog.h"
#include "physics/PhysicsWorld.h"
#include "tests/support/BodyProbe.h"
#include "tests/support/DrawnFrame.h"

// ---- Bodies and joints ----

enum class Made { StaticBox, StaticBall, DynamicBox, DynamicBall };

// A start angle drawn at random: any whole number of degrees from 0 to 360.
constexpr float kRandomAngle = -1000.0f;

// One body of a layout. Ids are the bodies' places in creation order (from a first id).
struct TableBody {
    std::string name;
    Made kind;
    float x, y;          // centre, pixels
    float w, h;          // box width and height; ball: radius and 0
    float angle;         // degrees, clockwise, or kRandomAngle
    float density;       // 0 for static bodies
    float restitution, friction;
    std::string picture; // the path the game loads it by; "": not drawn
    float torque = 0;    // starting torque, N m
    float forceX = 0, forceY = 0;  // starting force, N
};

// One joint of a layout. Joined bodies never collide with each other, and hinges
// turn freely: no limit, no motor.
struct TableJoint {
    std::string name;
    JointLayoutReadout::Kind kind;
    int idA, idB;
    float anchorX, anchorY;      // pixels, where body A holds it
    float lengthPx = 0;          // rods: their one length, neither pushed nor pulled shorter or longer
    float anchorBX = 0, anchorBY = 0;  // rods: where body B holds it
};

namespace screen_layout {

inline const char* KindName(Made kind) {
    switch (kind) {
        case Made::StaticBox: return "static box";
        case Made::StaticBall: return "static ball";
        case Made::DynamicBox: return "dynamic box";
        case Made::DynamicBall: return "dynamic ball";
    }
    return "?";
}

inline std::string KindName(const BodyLayoutReadout& b) {
    std::string kind;
    if (b.shape == BodyLayoutReadout::Shape::Box) kind = b.isStatic ? "static box" : "dynamic box";
    else if (b.shape == BodyLayoutReadout::Shape::Ball) kind = b.isStatic ? "static ball" : "dynamic ball";
    else kind = "shapeless body";
    if (b.isSensor) kind += " (sensor)";
    if (b.fixtureCount != 1) kind += " with " + std::to_string(b.fixtureCount) + " shapes";
    return kind;
}

inline const char* JointKindName(JointLayoutReadout::Kind kind) {
    switch (kind) {
        case JointLayoutReadout::Kind::Distance: return "rod";
        case JointLayoutReadout::Kind::Revolute: return "hinge";
        case JointLayoutReadout::Kind::Mouse: return "cursor spring";
        case JointLayoutReadout::Kind::Other: return "other joint";
    }
    return "?";
}

class Differences {
public:
    explicit Differences(std::string screen) : screen_(std::move(screen)) {}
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
        auto failure = ::testing::AssertionFailure() << lines_.size() << " difference(s):";
        for (std::size_t i = 0; i < lines_.size() && i < 40; ++i) failure << "\n  " << lines_[i];
        if (lines_.size() > 40) failure << "\n  ... " << lines_.size() - 40 << " more";
        return failure;
    }

private:
    std::string screen_;
    std::vector<std::string> lines_;
};

inline std::string Where(int id, const std::string& name) {
    return "body " + std::to_string(id) + (name.empty() ? "" : " (" + name + ")");
}

inline bool IsBall(Made kind) { return kind == Made::StaticBall || kind == Made::DynamicBall; }

// Compares what the world built with the table row by row, after their counts;
// compare(d, i, built, row) notes each row's differences.
template <typename Built, typename Row, typename CompareRow>
::testing::AssertionResult CompareInOrder(const std::string& screen, const char* count,
                                          const std::vector<Built>& built, const std::vector<Row>& table,
                                          CompareRow compare) {
    Differences d(screen);
    if (built.size() != table.size()) d.Add("the world", count, built.size(), table.size());
    for (std::size_t i = 0; i < built.size() && i < table.size(); ++i) compare(d, i, built[i], table[i]);
    return d.Result();
}
}  // namespace screen_layout

// The world's bodies, oldest first, against the table: ids from firstId in table order,
// kind (one shape, no sensor), centre, size, angle, density, restitution, friction,
// picture. Bodies before checkFrom (made in earlier frames and moved since) are held
// to their id and place in the order only.
inline ::testing::AssertionResult BodiesMatchTable(const std::string& screen,
                                                   const std::vector<BodyLayoutReadout>& built,
                                                   const std::vector<TableBody>& table, int firstId = 0,
                                                   std::size_t checkFrom = 0) {
    using namespace screen_layout;
    return CompareInOrder(screen, "the number of bodies", built, table, [&](Differences& d, std::size_t i,
                                                                            const BodyLayoutReadout& b,
                                                                            const TableBody& t) {
        const int id = firstId + static_cast<int>(i);
        const std::string where = Where(id, t.name);
        if (b.id != id) d.Add(where, "id in creation order", b.id, id);
        if (i < checkFrom) return;
        if (KindName(b) != KindName(t.kind)) d.Add(where, "kind", KindName(b), KindName(t.kind));
        d.Near(where, "centre x", b.xPx, t.x, 0.01f);
        d.Near(where, "centre y", b.yPx, t.y, 0.01f);
        if (IsBall(t.kind)) {
            d.Near(where, "radius", b.radiusPx, t.w, 0.01f);
        } else {
            d.Near(where, "width", b.widthPx, t.w, 0.01f);
            d.Near(where, "height", b.heightPx, t.h, 0.01f);
        }
        if (t.angle == kRandomAngle) {
            const float whole = std::round(b.angleDeg);
            if (b.angleDeg < -0.01f || b.angleDeg > 360.01f || std::fabs(b.angleDeg - whole) > 0.01f)
                d.Add(where, "angle", b.angleDeg, "a whole number of degrees from 0 to 360");
        } else {
            d.Near(where, "angle (degrees)", b.angleDeg, t.angle, 0.002f);
        }
        d.Near(where, "density", b.density, t.density, t.density * 1e-4f);
        d.Near(where, "restitution", b.restitution, t.restitution, 1e-6f);
        d.Near(where, "friction", b.friction, t.friction, 1e-6f);
        const std::string path = kit_internal::ImagePathOf(b.image);
        if (path != t.picture) d.Add(where, "picture", "\"" + path + "\"", "\"" + t.picture + "\"");
    });
}

inline ::testing::AssertionResult BodiesMatchTable(const std::string& screen, const PhysicsWorld& world,
                                                   const std::vector<TableBody>& table, int firstId = 0,
                                                   std::size_t checkFrom = 0) {
    return BodiesMatchTable(screen, world.ReadBodyLayout(), table, firstId, checkFrom);
}

// The world's joints, in creation order, against the table.
inline ::testing::AssertionResult JointsMatchTable(const std::string& screen,
                                                   const std::vector<JointLayoutReadout>& built,
                                                   const std::vector<TableJoint>& table) {
    using namespace screen_layout;
    return CompareInOrder(screen, "the number of joints", built, table, [](Differences& d, std::size_t i,
                                                                           const JointLayoutReadout& j,
                                                                           const TableJoint& t) {
        const std::string where = "joint " + std::to_string(i) + " (" + t.name + ")";
        if (j.kind != t.kind) d.Add(where, "kind", JointKindName(j.kind), JointKindName(t.kind));
        if (j.idA != t.idA) d.Add(where, "first body", j.idA, t.idA);
        if (j.idB != t.idB) d.Add(where, "second body", j.idB, t.idB);
        d.Near(where, "anchor x", j.anchorXPx, t.anchorX, 0.01f);
        d.Near(where, "anchor y", j.anchorYPx, t.anchorY, 0.01f);
        if (j.collideConnected) d.Add(where, "joined bodies collide", "yes", "no");
        if (t.kind == JointLayoutReadout::Kind::Revolute && (j.limitEnabled || j.motorEnabled))
            d.Add(where, "hinge", j.limitEnabled ? "limited" : "driven", "free");
        if (t.kind == JointLayoutReadout::Kind::Distance) {
            d.Near(where, "rod length", j.lengthPx, t.lengthPx, 0.01f);
            d.Near(where, "rod's shortest", j.minLengthPx, t.lengthPx, 0.01f);
            d.Near(where, "rod's longest", j.maxLengthPx, t.lengthPx, 0.01f);
            d.Near(where, "rod stiffness (0: rigid)", j.stiffness, 0, 0);
            d.Near(where, "anchor on the second body x", j.anchorBXPx, t.anchorBX, 0.01f);
            d.Near(where, "anchor on the second body y", j.anchorBYPx, t.anchorBY, 0.01f);
        }
    });
}

inline ::testing::AssertionResult JointsMatchTable(const std::string& screen, const PhysicsWorld& world,
                                                   const std::vector<TableJoint>& table) {
    return JointsMatchTable(screen, world.ReadJointLayout(), table);
}

// Bodies are drawn newest first (the oldest ends up on top), each picture turned about
// its body's centre by the body's angle, in one run of draws that ends with the ground
// body (no picture): no body is left out or drawn twice. `frame` is the frame the layout
// was built in.
inline ::testing::AssertionResult BodiesDrawnNewestFirst(const std::string& screen, const DrawnFrame& frame,
                                                         const std::vector<BodyLayoutReadout>& built,
                                                         const std::vector<TableBody>& table, int firstId = 0) {
    using namespace screen_layout;
    Differences d(screen);
    auto turnedPicture = [](const kit_test::DrawCall& call) {
        return call.kind == kit_test::DrawKind::Picture && call.mode == kit_test::PictureMode::Rotated;
    };
    const auto& calls = frame.Calls();
    std::size_t first = 0;
    while (first < calls.size() && !turnedPicture(calls[first])) ++first;
    std::vector<kit_test::DrawCall> turned;
    for (std::size_t i = first; i < calls.size() && turnedPicture(calls[i]); ++i) turned.push_back(calls[i]);
    if (turned.size() != built.size() + 1)
        d.Add("the frame", "the run of turned pictures", turned.size(), std::to_string(built.size() + 1) +
                                                                            ", every body and the ground body");
    else if (!turned.back().what.empty())
        d.Add("the frame", "the last turned picture", "\"" + turned.back().what + "\"", "the ground body's none");
    const std::size_t n = std::min({turned.size(), built.size(), table.size()});
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = built.size() - 1 - k;
        if (i >= table.size()) continue;
        const kit_test::DrawCall& call = turned[k];
        const BodyLayoutReadout& b = built[i];
        const std::string where = "draw " + std::to_string(k) + ", " + Where(firstId + static_cast<int>(i), table[i].name);
        if (call.what != table[i].picture)
            d.Add(where, "picture drawn", "\"" + call.what + "\"", "\"" + table[i].picture + "\"");
        if (call.x1 != static_cast<int>(b.xPx) || call.y1 != static_cast<int>(b.yPx))
            d.Add(where, "picture centre", std::to_string(call.x1) + ", " + std::to_string(call.y1),
                  std::to_string(static_cast<int>(b.xPx)) + ", " + std::to_string(static_cast<int>(b.yPx)));
        d.Near(where, "picture angle (degrees)", static_cast<float>(call.angle * 57.2957795), b.angleDeg, 0.01f);
        if (!call.transparent || call.scale != 1.0 || call.flip)
            d.Add(where, "picture drawing", "not plain transparent", "transparent, scale 1, unflipped");
    }
    return d.Result();
}

// After the first step: each body's starting torque and force show as its spin and speed,
// with gravityY (m/s^2, downward) adding its share to the y speed
// (a box turns about its centre with inertia m (w^2 + h^2) / 12, a ball with m r^2 / 2 and
// its angular damping of 3 per second, and no body faster than a quarter turn a
// step). Bodies with no starting push are not looked at:
// their first step may be a contact or a pull.
inline ::testing::AssertionResult StartingPushesMatchTable(const std::string& screen, const PhysicsWorld& world,
                                                           const std::vector<TableBody>& table, int firstId = 0,
                                                           float gravityY = 0) {
    using namespace screen_layout;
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
        const float mass = ball ? BallMass(t.w, t.density) : BoxMass(t.w, t.h, t.density);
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
            // A hundredth of the speed, and never more than half a pixel a second.
            auto tolerance = [](float v) { return std::min(std::fabs(v) * 0.01f, 0.5f) + 0.01f; };
            const float vx = t.forceX / mass * kStep * kPxPerM;
            const float vy = (t.forceY / mass + gravityY) * kStep * kPxPerM;
            d.Near(Where(id, t.name), "x speed after the first step (px/s)", s.vxPx, vx, tolerance(vx));
            d.Near(Where(id, t.name), "y speed after the first step (px/s)", s.vyPx, vy, tolerance(vy));
        }
    }
    return d.Result();
}

// ---- Texts ----

// One text as the player sees it: string, top-left, colour 0xRRGGBB, pixel size.
struct SeenText {
    std::string text;
    int x, y;
    int colour;
    int size;
};

// Every text of the frame, in drawing order, is exactly this list; the failure shows
// the first difference, then both lists.
inline ::testing::AssertionResult DrewExactlyTexts(const DrawnFrame& frame, const std::vector<SeenText>& expected) {
    const auto texts = frame.Texts();
    bool same = texts.size() == expected.size();
    for (std::size_t i = 0; same && i < texts.size(); ++i) {
        const SeenText& e = expected[i];
        same = texts[i].what == e.text && texts[i].x1 == e.x && texts[i].y1 == e.y &&
               (texts[i].colour & 0xFFFFFF) == e.colour && texts[i].size == e.size;
    }
    if (same) return ::testing::AssertionSuccess();
    auto describe = [](const SeenText& e) {
        char line[512];
        std::snprintf(line, sizeof line, "text \"%s\" at (%d, %d), colour #%06X, size %d", e.text.c_str(), e.x, e.y,
                      e.colour, e.size);
        return std::string(line);
    };
    auto failure = ::testing::AssertionFailure();
    for (std::size_t i = 0; i < std::max(texts.size(), expected.size()); ++i) {
        const std::string drawn = i < texts.size() ? kit_test::Describe(texts[i]) : "nothing";
        const std::string wanted = i < expected.size() ? describe(expected[i]) : "nothing";
        if (drawn != wanted) {
            failure << "text " << i << " drawn: " << drawn << "\n  expected: " << wanted << "\n";
            break;
        }
    }
    failure << "texts drawn:\n";
    for (const auto& call : texts) failure << "  " << kit_test::Describe(call) << "\n";
    failure << "texts expected:\n";
    for (const SeenText& e : expected) failure << "  " << describe(e) << "\n";
    return failure;
}

// The same, with the screen named in the failure.
inline ::testing::AssertionResult DrewExactlyTexts(const DrawnFrame& frame, const std::string& screen,
                                                   const std::vector<SeenText>& expected) {
    ::testing::AssertionResult result = DrewExactlyTexts(frame, expected);
    if (result) return result;
    return ::testing::AssertionFailure() << screen << ":\n" << result.message();
}
