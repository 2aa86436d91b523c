/*
 * Turns the JSON text of a level into a Level, or refuses it with one line of explanation, and
 * later turns that Level into body records and a screen. Load reads a bounded number of bytes and
 * passes them to Read, which checks the document's head, then each body through ReadBody, and last
 * the roles across the whole list. The first failure ends the reading, so a caller gets a complete
 * Level or none. A Level points into the family tables it was read against, so those must outlive
 * it. MakeScreen also records a title per screen id in one process-wide map, which ShownTitleOf
 * reads.
 */
#include "games/shared/LevelFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>

#include "games/freespace/Sandbox.h"
#include "games/shared/JsonFields.h"
#include "kit/Kit.h"

namespace level_file {
namespace {

using json_fields::Json;
using Fields = json_fields::JsonFields;
using namespace json_fields::limits;

// A level holds no more bodies than a sandbox scene.
constexpr int kMaxBodies = Sandbox::kIdCeiling;
constexpr double kMaxPush = 1000;    // the starting push, the engine's units
constexpr double kMaxTorque = 1000;
constexpr double kMaxPull = 1000;
constexpr int kMaxTurn = 360;
constexpr int kMaxSpread = 2000;
constexpr const char* kNoPictureName = "none";

// The names of a list, for an error that says what would have been right.
template <class Item>
std::string Listed(std::span<const Item> items, const char* (*nameOf)(const Item&)) {
    std::string out;
    for (const Item& item : items) {
        const char* name = nameOf(item);
        // The plain level's behaviour has the name "", which a file cannot usefully be told to
        // write, so it is passed over. Names "", "a" and "b" come out as "a", "b" in quotes, and a
        // list with nothing to show as the bare word none.
        if (*name == '\0') continue;
        out += (out.empty() ? "\"" : ", \"") + std::string(name) + "\"";
    }
    return out.empty() ? "none" : out;
}

bool ReadPicture(Fields& f, const Json& j, const FamilyNames& family, int* slot) {
    // Presence is tested before the lookup because indexing a const nlohmann object with a key it
    // lacks is undefined behaviour, not an error that could be caught here.
    if (!f.Has("picture")) return f.Fail("\"picture\" is missing");
    const Json& name = j["picture"];
    if (!name.is_string()) return f.Fail("\"picture\" must be a name in quotes");
    const std::string& text = name.get_ref<const std::string&>();
    // Tested before the family's list, so this word means no picture whatever the family calls its
    // own.
    if (text == kNoPictureName) {
        *slot = kNoPicture;
        return true;
    }
    for (const PictureFile& picture : family.pictures) {
        if (text == picture.name) {
            *slot = picture.slot;
            return true;
        }
    }
    return f.Fail("\"picture\" names a picture the " + std::string(family.name) + " levels do not have: \"" +
                  Fields::Shown(text) + "\"");
}

// A missing role is fine and leaves *role as it was, "" for a fresh LevelBody. Only this body is
// judged here; how many bodies share a role is left to CheckRoles, which needs the whole list.
bool ReadRole(Fields& f, const Json& j, const FamilyNames& family, bool isStatic, std::string* role) {
    if (!f.Has("role")) return true;
    if (!j["role"].is_string()) return f.Fail("\"role\" must be a name in quotes");
    const std::string& text = j["role"].get_ref<const std::string&>();
    for (const Role& known : family.roles) {
        if (text != known.name) continue;
        if (known.moving && isStatic) return f.Fail("a static body cannot be the \"" + text + "\"");
        *role = text;
        return true;
    }
    return f.Fail("\"role\" is not one the " + std::string(family.name) + " levels have (\"" + Fields::Shown(text) +
                  "\"; they have " + Listed<Role>(family.roles, [](const Role& r) { return r.name; }) + ")");
}

// Fills *body field by field and stops at the first wrong one, so after false it may be half
// written and must be dropped, as Read does. The kind and "static" are read first because they
// decide which of the later fields are required, optional or forbidden.
bool ReadBody(const Json& j, const std::string& where, const FamilyNames& family, LevelBody* body,
              std::string* error) {
    Fields f(j, where, error);
    // Has answers false for anything but an object, so without this test a body written as a
    // number would be reported as lacking its "kind".
    if (!j.is_object()) return f.Fail("must be an object, {...}");
    if (!f.Has("kind")) return f.Fail("\"kind\" is missing");
    if (!j["kind"].is_string()) return f.Fail("\"kind\" must be \"box\" or \"ball\"");
    const std::string kind = j["kind"].get<std::string>();
    if (kind != "box" && kind != "ball")
        return f.Fail("its kind \"" + Fields::Shown(kind) + "\" is not one this game has (\"box\" or \"ball\")");
    const bool ball = kind == "ball";
    bool isStatic = false;
    if (!f.Flag("static", &isStatic, false)) return false;
    BodyRecord& r = body->record;
    r.kind = ball ? (isStatic ? BodyKind::StaticCircle : BodyKind::DynamicCircle)
                  : (isStatic ? BodyKind::StaticBox : BodyKind::DynamicBox);
    // A ball keeps its radius in width and has no height; only a box overwrites this 0.
    r.height = 0;
    if (ball) {
        // The other shape's field is refused even when the right one is there too, so that a file
        // cannot describe a body two ways.
        if (f.Has("size")) return f.Fail("a ball has a \"radius\", not a \"size\"");
        if (!f.Whole("radius", 1, kMaxRadius, &r.width)) return false;
    } else {
        if (f.Has("radius")) return f.Fail("a box has a \"size\", not a \"radius\"");
        if (!f.WholePair("size", 2, kMaxBoxSide, &r.width, &r.height)) return false;
    }
    const int reach = static_cast<int>(kMaxCoordinate);
    if (!f.WholePair("place", -reach, reach, &r.x, &r.y)) return false;
    double d = 0;
    // d is reused for the number fields below. Each call either writes it, with the fallback when
    // the field is absent, or returns false, so no value leaks from one field into the next.
    if (!f.Number("angle", -kMaxAngle, kMaxAngle, &d, 0.0)) return false;
    r.angleDeg = static_cast<float>(d);
    r.density = 0;
    if (!isStatic) {
        if (!f.Number("density", 0, kMaxDensity, &d)) return false;
        // Number's bounds are inclusive, so a density of exactly 0 passes the range check and has
        // to be turned down here.
        if (d <= 0) return f.Fail("a moving body's \"density\" must be above 0");
        r.density = static_cast<float>(d);
    } else if (f.Has("density")) {
        return f.Fail("a static body has no \"density\"");
    }
    if (!f.Number("friction", 0, kMaxFriction, &d)) return false;
    r.friction = static_cast<float>(d);
    if (!f.Number("restitution", 0, 1, &d)) return false;
    r.restitution = static_cast<float>(d);
    if (!ReadPicture(f, j, family, &r.picture)) return false;
    double px = 0, py = 0;
    // When "push" is absent, Pair succeeds without touching px and py, so their starting zeros
    // stand.
    if (!f.Pair("push", -kMaxPush, kMaxPush, &px, &py, /*optional=*/true)) return false;
    if (!f.Number("torque", -kMaxTorque, kMaxTorque, &d, 0.0)) return false;
    // d still holds the torque here, so this test must stay ahead of the next read into d. Zeros
    // written out on a static body are accepted, since only the values count.
    if (isStatic && (px != 0 || py != 0 || d != 0)) return f.Fail("a static body cannot be pushed or turned");
    r.forceX = static_cast<float>(px);
    r.forceY = static_cast<float>(py);
    r.torque = static_cast<float>(d);
    if (!ReadRole(f, j, family, isStatic, &body->role)) return false;
    if (f.Has("pull")) {
        if (!family.pulls) return f.Fail("\"pull\": the " + std::string(family.name) + " levels have no pulls");
        if (!isStatic || !ball) return f.Fail("only a static ball can pull (\"pull\")");
        if (!f.Number("pull", 0, kMaxPull, &d)) return false;
        body->pull = static_cast<float>(d);
    }
    if (!f.Whole("turn", 0, kMaxTurn, &body->turn, 0)) return false;
    // WholePair treats a missing field as an error, so it is asked only when "spread" is there;
    // otherwise both spreads keep their 0.
    if (f.Has("spread") && !f.WholePair("spread", 0, kMaxSpread, &body->spreadX, &body->spreadY)) return false;
    return true;
}

const FamilyNames* FindFamily(const std::string& name, std::span<const FamilyNames* const> families) {
    for (const FamilyNames* family : families) {
        if (name == family->name) return family;
    }
    return nullptr;
}

// Every role a level must have is there once; a role that is not "many" is there at most once.
bool CheckRoles(const Level& level, std::string* error) {
    const FamilyNames& family = *level.family;
    for (const Role& role : family.roles) {
        int count = 0;
        for (const LevelBody& body : level.bodies) count += body.role == role.name ? 1 : 0;
        if (count > 1 && !role.many) {
            *error = "more than one body is the \"" + std::string(role.name) + "\"";
            return false;
        }
    }
    // Stops at the first role no body has. who opens the message, so the player learns whether the
    // family or the chosen behaviour asks for it.
    auto need = [&](std::span<const char* const> roles, const std::string& who) {
        for (const char* role : roles) {
            if (level.IndexOf(role) < 0) {
                *error = who + " needs a body with \"role\": \"" + role + "\"";
                return false;
            }
        }
        return true;
    };
    return need(family.needs, std::string("a ") + family.name + " level") &&
           need(level.behaviour->needs, "the behaviour \"" + std::string(level.behaviour->name) + "\"");
}

// Characters, not bytes: a title in Japanese takes three bytes a character.
std::size_t CharacterCount(const std::string& text) {
    std::size_t count = 0;
    // In UTF-8 the bytes after a character's first have the form 10xxxxxx; leaving them out counts
    // characters. "くりあ" is 9 bytes and counts as 3.
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

// Fields::Text would not do for a title: its limit of 64 is in bytes, while 24 Japanese characters
// take 72. Bytes below 0x20, such as a newline or a tab, are refused to keep the title on one
// line.
bool ReadTitle(const Json& j, std::string* title, std::string* error) {
    const bool text = j.is_string();
    const std::string shown = text ? j.get<std::string>() : std::string();
    const bool controls =
        std::any_of(shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    if (!text || shown.empty() || CharacterCount(shown) > kMaxTitleCharacters || controls) {
        *error = "\"title\" must be text in quotes, 1 to " + std::to_string(kMaxTitleCharacters) +
                 " characters on one line";
        return false;
    }
    *title = shown;
    return true;
}

// Entries are added but never changed or erased, and a std::map does not move its elements, so the
// pointers ShownTitleOf hands out stay good.
std::map<int, std::string>& TitlesByScreen() {
    static std::map<int, std::string> titles;
    return titles;
}
}  // namespace

int Level::IndexOf(std::string_view role) const {
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        if (bodies[i].role == role) return static_cast<int>(i);
    }
    return -1;
}

std::vector<BodyRecord> Level::ThisBuild() const {
    std::vector<BodyRecord> records;
    records.reserve(bodies.size());
    for (const LevelBody& body : bodies) {
        BodyRecord r = body.record;
        // The drawn angle replaces the one in the file. A body without "turn" makes no draw at
        // all, so giving it one shifts the draws of whatever comes after it.
        if (body.turn > 0) r.angleDeg = static_cast<float>(RandomUpTo(body.turn));
        // One spread above 0 is enough for both draws: [50, 0] still draws for y, then for x.
        // Changing the condition or the order would change which draw goes to which value.
        if (body.spreadX > 0 || body.spreadY > 0) {
            r.y += RandomUpTo(body.spreadY);
            r.x += RandomUpTo(body.spreadX);
        }
        records.push_back(r);
    }
    return records;
}

std::unique_ptr<WindowForm> Level::MakeScreen(int formId) const {
    // The first made keeps its title: a level from outside stands in for a shipped one's screen.
    TitlesByScreen().try_emplace(formId, Shown());
    return behaviour->make(formId, *this);
}

const std::string* ShownTitleOf(int formId) {
    const auto found = TitlesByScreen().find(formId);
    return found == TitlesByScreen().end() ? nullptr : &found->second;
}

std::optional<Level> Read(std::string_view text, std::span<const FamilyNames* const> families, std::string* error) {
    std::string why;
    // Lets a caller pass nullptr; the helpers below write through error without testing it.
    if (!error) error = &why;
    Json doc;
    int version = 0;
    if (!json_fields::OpenDocument(text, kMaxBytes, kFormat, "level", kVersion, &doc, &version, error))
        return std::nullopt;
    Fields top(doc, "", error);
    Level level;
    std::string familyName;
    if (!top.Text("family", &familyName)) return std::nullopt;
    level.family = FindFamily(familyName, families);
    if (!level.family) {
        *error = "\"family\" is not one of this game's (\"" + Fields::Shown(familyName) + "\"; it has " +
                 Listed<const FamilyNames*>(families, [](const FamilyNames* const& f) { return f->name; }) + ")";
        return std::nullopt;
    }
    const FamilyNames& family = *level.family;
    if (!top.Text("name", &level.name)) return std::nullopt;
    if (doc.contains("title") && !ReadTitle(doc["title"], &level.title, error)) return std::nullopt;
    // Notes are checked for their form only; nothing of them is kept in the Level.
    if (doc.contains("notes")) {
        const Json& notes = doc["notes"];
        const bool allText = notes.is_array() && std::all_of(notes.begin(), notes.end(), [](const Json& n) { return n.is_string(); });
        if (!allText) {
            *error = "\"notes\" must be a list of texts in quotes, [\"...\"]";
            return std::nullopt;
        }
    }
    std::string behaviour;
    // The fallback skips Text's length check, which is how the plain level's name "" gets through.
    // A file that writes "behaviour": "" is refused, so it asks for the plain level by leaving the
    // field out. The family must list at least one behaviour, as front() needs one.
    if (!top.Text("behaviour", &behaviour, std::string(family.behaviours.front().name))) return std::nullopt;
    for (const Behaviour& known : family.behaviours) {
        if (behaviour == known.name) level.behaviour = &known;
    }
    if (!level.behaviour) {
        *error = "\"behaviour\" is not one the " + std::string(family.name) + " levels have (\"" +
                 Fields::Shown(behaviour) + "\"; they have " +
                 Listed<Behaviour>(family.behaviours, [](const Behaviour& b) { return b.name; }) + ")";
        return std::nullopt;
    }
    // The field's presence is what counts: in a family without scores even "scoreFrozen": false is
    // refused.
    if (top.Has("scoreFrozen") && !family.scored) {
        *error = "\"scoreFrozen\": the " + std::string(family.name) + " levels have no score";
        return std::nullopt;
    }
    if (!top.Flag("scoreFrozen", &level.scoreFrozen, false)) return std::nullopt;

    if (!doc.contains("bodies") || !doc["bodies"].is_array()) {
        *error = "\"bodies\" is missing or not a list, [...]";
        return std::nullopt;
    }
    const Json& bodies = doc["bodies"];
    if (bodies.size() > static_cast<std::size_t>(kMaxBodies)) {
        *error = "more bodies than a level holds (" + std::to_string(bodies.size()) + "; at most " +
                 std::to_string(kMaxBodies) + ")";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        LevelBody body;
        // Bodies are numbered from 1 in the errors, so the entry at index 0 is reported as "body
        // 1: ...".
        if (!ReadBody(bodies[i], "body " + std::to_string(i + 1), family, &body, error)) return std::nullopt;
        level.bodies.push_back(body);
    }
    // Has to come after the loop and after the behaviour is chosen, since it counts over all
    // bodies and reads the behaviour's needs. An empty list gets this far and fails only if some
    // role is needed.
    if (!CheckRoles(level, error)) return std::nullopt;
    return level;
}

// Unlike Read, this writes to *error on failure without a test, so error must not be nullptr.
std::optional<Level> Load(const std::string& path, std::span<const FamilyNames* const> families, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "level " + path + ": cannot open it: " + std::strerror(errno);
        return std::nullopt;
    }
    // One byte past the largest level, so that the reader turns a huge file down.
    std::string text(kMaxBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer ends the read early, which is normal; gcount tells how much
    // arrived. Without the cut the leftover zero bytes would reach the JSON parser and make the
    // file count as damaged.
    text.resize(static_cast<std::size_t>(in.gcount()));
    std::optional<Level> level = Read(text, families, error);
    if (!level) *error = "level " + path + ": " + *error;
    return level;
}

}  // namespace level_file
