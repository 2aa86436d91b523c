/*
 * Turns a sandbox scene into JSON text and back, refusing a faulty text whole with one message
 * saying what is wrong. On the way out numbers are rounded to figures that still give back the
 * engine's floats, and picture and action indices become names from the Vocabulary; on the way in
 * names become indices again and values are held to their ranges. Bodies have to be read before
 * hinges and the string, since both refer to bodies by id. The scene being read is a local one,
 * handed over only after the last check, so a refusal leaves the caller with nothing half loaded.
 */
#include "games/freespace/SceneFile.h"

#include "games/shared/JsonFields.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace scene_file {
namespace {

using json_fields::Json;
using Fields = json_fields::JsonFields;

using namespace json_fields::limits;

// Bounds of a scene's own, beyond the bodies' shared ones.
constexpr double kMaxSpeed = 36000;          // pixels per second: the engine's cap per step
constexpr double kMaxSpin = 5400;            // degrees per second: the engine's cap per step
constexpr double kMaxGravity = 100;          // metres per second squared
constexpr double kMaxStringForce = 1000;     // newtons

// A place or speed to the ten figures that give the engine's float back exactly
// (the float is within a part in 3e7 of any figure near it; ten figures are within
// a part in 2e9), so the file reads back to the very same scene.
double Figures(double value) {
    // For example, 0.1f widened to double is 0.10000000149..., which prints as 0.1000000015 and
    // still casts back to 0.1f.
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return std::strtod(text, nullptr);
}

// A material value as the fewest figures that read back as the same float.
double Figures(float value) {
    // Tries one figure, then two, and so on: 0.3f widens to 0.3000000119..., but "0.3" already
    // casts back to the same float, so 0.3 is written.
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        const double read = std::strtod(text, nullptr);
        if (static_cast<float>(read) == value) return read;
    }
    // Nine figures tell any two floats apart, so only a NaN, which equals nothing, gets this far.
    return value;
}

// The double parameters pick the ten-figure Figures even when a caller passes floats.
Json Pair(double x, double y) { return Json::array({Figures(x), Figures(y)}); }

// Expects b.picture to be an index into names.pictures, not a picture handle; Sandbox::SceneText
// converts it first. "static" is written only when true and "density" only for moving bodies,
// matching what ReadBody takes as default or does not ask for.
Json BodyJson(const SceneBody& b, const Vocabulary& names) {
    Json j;
    j["id"] = b.id;
    j["kind"] = b.ball ? "ball" : "box";
    if (b.isStatic) j["static"] = true;
    if (b.ball)
        j["radius"] = b.radiusPx;
    else
        j["size"] = Json::array({b.widthPx, b.heightPx});
    j["place"] = Pair(b.xPx, b.yPx);
    j["angle"] = Figures(b.angleDeg);
    j["velocity"] = Pair(b.vxPx, b.vyPx);
    j["spin"] = Figures(b.spinDeg);
    if (!b.isStatic) j["density"] = Figures(b.density);
    j["friction"] = Figures(b.friction);
    j["restitution"] = Figures(b.restitution);
    // Keeps an index outside the list from reading past its end; such a body gets an empty name.
    const bool named = b.picture >= 0 && b.picture < static_cast<int>(names.pictures.size());
    j["picture"] = named ? names.pictures[b.picture] : "";
    j["awake"] = b.awake;
    j["enabled"] = b.enabled;
    j["touched"] = b.hit;
    return j;
}

Json HingeJson(const SceneHinge& h) {
    Json j;
    j["a"] = h.idA;
    j["b"] = h.idB;
    j["anchorA"] = Pair(h.anchorAXPx, h.anchorAYPx);
    j["anchorB"] = Pair(h.anchorBXPx, h.anchorBYPx);
    j["angle"] = Figures(h.referenceDeg);
    return j;
}

// One line per body and per hinge, the rest one field a line.
void PutList(std::string& out, const char* key, const Json& items, bool last) {
    // Puts the brackets and commas in by hand, because dump() on the whole list would run it into
    // one line. An empty list comes out as [], and the last list takes no comma after it, which
    // JSON would not allow. The key is not escaped, so it must be plain text.
    out += std::string("  \"") + key + "\": [";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ",\n    " : "\n    ") + items[i].dump();
    out += items.empty() ? "]" : "\n  ]";
    out += last ? "\n" : ",\n";
}

// Fills *b as it goes and stops at the first bad field, so after a false return *b is half filled
// and must be dropped, as Read does.
bool ReadBody(const Json& j, const std::string& where, const Vocabulary& names, SceneBody* b, std::string* error) {
    Fields f(j, where, error);
    if (!j.is_object()) return f.Fail("must be an object, {...}");
    std::string kind;
    // Has to come before j["kind"]: looking up an absent key in a const Json object is undefined.
    if (!f.Has("kind")) return f.Fail("\"kind\" is missing");
    if (!j["kind"].is_string()) return f.Fail("\"kind\" must be \"box\" or \"ball\"");
    kind = j["kind"].get<std::string>();
    if (kind != "box" && kind != "ball")
        return f.Fail("its kind \"" + Fields::Shown(kind) + "\" is not one this game has (\"box\" or \"ball\")");
    b->ball = kind == "ball";
    float density = 0, friction = 0, restitution = 0;
    double d = 0;
    if (!f.Whole("id", 0, names.idCeiling - 1, &b->id)) return false;
    if (!f.Flag("static", &b->isStatic, false)) return false;
    if (b->ball) {
        if (!f.Whole("radius", 1, kMaxRadius, &b->radiusPx)) return false;
    } else if (!f.WholePair("size", 2, kMaxBoxSide, &b->widthPx, &b->heightPx)) {
        return false;
    }
    if (!f.Pair("place", -kMaxCoordinate, kMaxCoordinate, &b->xPx, &b->yPx)) return false;
    if (!f.Number("angle", -kMaxAngle, kMaxAngle, &b->angleDeg, 0.0)) return false;
    // Set beforehand because the velocity may be absent; a body without one starts at rest.
    b->vxPx = b->vyPx = 0;
    if (!f.Pair("velocity", -kMaxSpeed, kMaxSpeed, &b->vxPx, &b->vyPx, /*optional=*/true)) return false;
    if (!f.Number("spin", -kMaxSpin, kMaxSpin, &b->spinDeg, 0.0)) return false;
    if (!b->isStatic) {
        if (!f.Number("density", 0, kMaxDensity, &d)) return false;
        // The range check lets 0 through, so it is ruled out here. A fixed body skips this block
        // and keeps density 0.
        if (d <= 0) return f.Fail("a moving body's \"density\" must be above 0");
        density = static_cast<float>(d);
    }
    if (!f.Number("friction", 0, kMaxFriction, &d)) return false;
    friction = static_cast<float>(d);
    if (!f.Number("restitution", 0, 1, &d)) return false;
    restitution = static_cast<float>(d);
    if (!f.Name("picture", names.pictures, &b->picture)) return false;
    if (!f.Flag("awake", &b->awake, true)) return false;
    if (!f.Flag("enabled", &b->enabled, true)) return false;
    if (!f.Flag("touched", &b->hit, false)) return false;
    b->density = density;
    b->friction = friction;
    b->restitution = restitution;
    if (b->isStatic) b->awake = false;  // a fixed body never moves, so it is never awake
    return true;
}

// ids must already hold the id of every body in the scene.
bool ReadHinge(const Json& j, const std::string& where, const std::set<int>& ids, SceneHinge* h,
               std::string* error) {
    Fields f(j, where, error);
    if (!j.is_object()) return f.Fail("must be an object, {...}");
    // The upper bound is only a coarse one; the lookup in ids decides whether the body exists.
    if (!f.Whole("a", 0, 1 << 30, &h->idA) || !f.Whole("b", 0, 1 << 30, &h->idB)) return false;
    if (!ids.count(h->idA) || !ids.count(h->idB)) return f.Fail("joins a body that the scene does not have");
    if (h->idA == h->idB) return f.Fail("joins a body to itself");
    return f.Pair("anchorA", -kMaxCoordinate, kMaxCoordinate, &h->anchorAXPx, &h->anchorAYPx) &&
           f.Pair("anchorB", -kMaxCoordinate, kMaxCoordinate, &h->anchorBXPx, &h->anchorBYPx) &&
           f.Number("angle", -kMaxAngle, kMaxAngle, &h->referenceDeg, 0.0);
}

}  // namespace

std::string Write(const SandboxScene& scene, const Vocabulary& names) {
    const SceneState& w = scene.world;
    // Ends every line with a comma, which is right only because the two lists always follow.
    auto line = [](const char* key, const Json& value) { return std::string("  \"") + key + "\": " + value.dump() + ",\n"; };
    std::string out = "{\n";
    out += line("format", kFormat);
    out += line("version", kVersion);
    out += line("gravity", Json::array({Figures(w.gravityX), Figures(w.gravityY)}));
    out += line("gravityOff", scene.gravityOff);
    out += line("nextId", scene.nextBodyId);
    const bool known = scene.action >= 0 && scene.action < static_cast<int>(names.actions.size());
    out += line("action", known ? names.actions[scene.action] : "");
    out += line("yoyo", scene.yoyoId);
    out += line("held", scene.yoyoHeld);
    // Stays a JSON null when no string is active, so the key is always written; Read treats null
    // and an absent key alike.
    Json string = nullptr;
    if (w.string.active) {
        string = Json::object();
        string["body"] = w.string.id;
        string["target"] = Pair(w.string.targetXPx, w.string.targetYPx);
        string["maxForce"] = Figures(w.string.maxForce);
    }
    out += line("string", string);
    Json bodies = Json::array(), hinges = Json::array();
    for (const SceneBody& b : w.bodies) bodies.push_back(BodyJson(b, names));
    for (const SceneHinge& h : w.hinges) hinges.push_back(HingeJson(h));
    PutList(out, "bodies", bodies, false);
    PutList(out, "hinges", hinges, true);
    out += "}\n";
    return out;
}

std::optional<SandboxScene> Read(std::string_view text, const Vocabulary& names, std::string* error) {
    std::string why;
    // Later code writes through error without testing it, so a caller's null is pointed at a local
    // string.
    if (!error) error = &why;
    Json doc;
    int version = 0;
    if (!json_fields::OpenDocument(text, kMaxBytes, kFormat, "scene", kVersion, &doc, &version, error))
        return std::nullopt;
    Fields top(doc, "", error);

    SandboxScene scene;
    SceneState& w = scene.world;
    double gx = 0, gy = 0;
    if (!top.Pair("gravity", -kMaxGravity, kMaxGravity, &gx, &gy)) return std::nullopt;
    w.gravityX = static_cast<float>(gx);
    w.gravityY = static_cast<float>(gy);
    if (!top.Flag("gravityOff", &scene.gravityOff, false)) return std::nullopt;
    // May equal idCeiling, one more than the highest id a body may have: that is a scene whose ids
    // are used up.
    if (!top.Whole("nextId", 0, names.idCeiling, &scene.nextBodyId)) return std::nullopt;
    if (!top.Name("action", names.actions, &scene.action)) return std::nullopt;
    if (!top.Whole("yoyo", -1, names.idCeiling - 1, &scene.yoyoId, -1)) return std::nullopt;
    if (!top.Flag("held", &scene.yoyoHeld, false)) return std::nullopt;

    if (!doc.contains("bodies") || !doc["bodies"].is_array()) {
        *error = "\"bodies\" is missing or not a list, [...]";
        return std::nullopt;
    }
    const Json& bodies = doc["bodies"];
    // Unique ids below the ceiling would stop an overlong list anyway, but this refuses it before
    // any body is read and with a clearer message.
    if (bodies.size() > static_cast<std::size_t>(names.idCeiling)) {
        *error = "more bodies than the sandbox holds (" + std::to_string(bodies.size()) + "; at most " +
                 std::to_string(names.idCeiling) + ")";
        return std::nullopt;
    }
    std::set<int> ids;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SceneBody b;
        // Messages count from 1, so bodies[0] is "body 1".
        const std::string where = "body " + std::to_string(i + 1);
        if (!ReadBody(bodies[i], where, names, &b, error)) return std::nullopt;
        // Keeps loaded ids apart from those still to be given out: with "nextId" 5, ids 0 to 4
        // pass and 5 is refused.
        if (b.id >= scene.nextBodyId) {
            *error = where + ": its id " + std::to_string(b.id) + " is not below \"nextId\"";
            return std::nullopt;
        }
        // insert reports false in second when the id is already in the set.
        if (!ids.insert(b.id).second) {
            *error = where + ": another body has the id " + std::to_string(b.id);
            return std::nullopt;
        }
        w.bodies.push_back(b);
    }

    // Unlike "bodies", this list may be left out, which gives a scene without hinges.
    if (doc.contains("hinges")) {
        const Json& hinges = doc["hinges"];
        if (!hinges.is_array()) {
            *error = "\"hinges\" must be a list, [...]";
            return std::nullopt;
        }
        // Hinges have no ids and may repeat a pair of bodies, so nothing further down limits their
        // number.
        if (hinges.size() > static_cast<std::size_t>(names.idCeiling)) {
            *error = "more hinges than the sandbox holds (at most " + std::to_string(names.idCeiling) + ")";
            return std::nullopt;
        }
        for (std::size_t i = 0; i < hinges.size(); ++i) {
            SceneHinge h;
            if (!ReadHinge(hinges[i], "hinge " + std::to_string(i + 1), ids, &h, error)) return std::nullopt;
            w.hinges.push_back(h);
        }
    }

    if (doc.contains("string") && !doc["string"].is_null()) {
        const Json& s = doc["string"];
        Fields f(s, "the string", error);
        if (!s.is_object()) {
            f.Fail("must be an object, {...}, or null");
            return std::nullopt;
        }
        SceneString& str = w.string;
        double force = 0;
        if (!f.Whole("body", 0, names.idCeiling - 1, &str.id) ||
            !f.Pair("target", -kMaxCoordinate, kMaxCoordinate, &str.targetXPx, &str.targetYPx) ||
            !f.Number("maxForce", 0, kMaxStringForce, &force))
            return std::nullopt;
        // Searches the bodies rather than ids because it also needs to know whether the body is
        // fixed.
        const auto body = std::find_if(w.bodies.begin(), w.bodies.end(), [&](const SceneBody& b) { return b.id == str.id; });
        if (body == w.bodies.end() || body->isStatic) {
            f.Fail("holds a body that the scene does not have, or a fixed one");
            return std::nullopt;
        }
        // Marked active only once its body is known to exist and to be able to move.
        str.active = true;
        str.maxForce = static_cast<float>(force);
    }
    return scene;
}

}  // namespace scene_file
