// The draw record for tests: kept only while a test has asked for it.
#include "kit/DrawLog.h"

#include <cstdio>
#include <utility>

namespace {
struct Recorder {
    bool on = false;
    std::vector<kit_test::DrawCall> calls;
};

// The static is made on the first call, so the recorder is ready however early a draw is logged.
// Both namespaces below reach the same one through here.
Recorder& R() {
    static Recorder recorder;
    return recorder;
}

const char* KindName(kit_test::DrawKind kind) {
    switch (kind) {
        case kit_test::DrawKind::Clear: return "clear";
        case kit_test::DrawKind::Picture: return "picture";
        case kit_test::DrawKind::Text: return "text";
        case kit_test::DrawKind::Segment: return "segment";
        case kit_test::DrawKind::Clip: return "clip";
        case kit_test::DrawKind::Capture: return "capture";
        case kit_test::DrawKind::Present: return "present";
        case kit_test::DrawKind::Dim: return "dim";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new kind lacks a name.
    return "?";
}
}  // namespace

namespace kit_internal {
bool DrawLogOn() { return R().on; }

// Checks the flag itself, so a caller may log without asking first; with recording off the call is
// simply dropped. The call is taken by value and moved in, which spares a second copy of its text.
void LogDraw(kit_test::DrawCall call) {
    if (R().on) R().calls.push_back(std::move(call));
}

void LogPresent() {
    // Only the kind is set; the other fields keep their defaults, so every present adds the same
    // bytes to a fingerprint.
    kit_test::DrawCall call;
    call.kind = kit_test::DrawKind::Present;
    LogDraw(std::move(call));
}
}  // namespace kit_internal

namespace kit_test {
void StartDrawLog() {
    R().calls.clear();
    R().on = true;
}

void StopDrawLog() { R().on = false; }

std::vector<DrawCall> TakeDrawLog() {
    std::vector<DrawCall> taken;
    // The swap hands over the calls without copying them and leaves an empty list behind. The flag
    // is untouched, so a running recording carries on into the empty list.
    taken.swap(R().calls);
    return taken;
}

std::uint64_t Fingerprint(const std::vector<DrawCall>& calls) {
    // This starting value is also the result for an empty list.
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    auto mix = [&hash](const void* bytes, std::size_t count) {
        const auto* p = static_cast<const unsigned char*>(bytes);
        // Xor comes before the multiply, so the same bytes in another order give another hash. The
        // product wraps modulo 2^64, which is well defined for an unsigned type.
        for (std::size_t i = 0; i < count; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
    };
    for (const DrawCall& call : calls) {
        // Gathered into an int array because hashing the struct itself would take in its padding
        // and the string's pointer. A field added to DrawCall must be added here too, or a change
        // in it goes unseen.
        const int fields[] = {static_cast<int>(call.kind), call.x1, call.y1, call.x2, call.y2,
                              static_cast<int>(call.mode), call.flip, call.transparent, call.colour,
                              call.size, call.drawn};
        mix(fields, sizeof fields);
        // The doubles are hashed by their bits, without rounding, so even 0.0 and -0.0 count as
        // different.
        mix(&call.angle, sizeof call.angle);
        mix(&call.scale, sizeof call.scale);
        mix(call.what.data(), call.what.size());
        // One closing byte marks the end of the text, whose length varies, before the next call's
        // fields follow.
        mix("", 1);
    }
    return hash;
}

std::string Describe(const DrawCall& call) {
    // snprintf cuts the line to 511 characters and a terminator, so a very long text loses its
    // tail instead of overrunning the buffer.
    char line[512];
    switch (call.kind) {
        case DrawKind::Picture:
            switch (call.mode) {
                case PictureMode::Rotated:
                    // Angle and scale are rounded here, so two calls with different fingerprints
                    // can read alike.
                    std::snprintf(line, sizeof line,
                                  "picture \"%s\" turned about (%d, %d) by %.4f rad, scale %.3f%s%s%s",
                                  call.what.c_str(), call.x1, call.y1, call.angle, call.scale,
                                  call.flip ? ", flipped" : "", call.transparent ? ", transparent" : "",
                                  call.drawn ? "" : " (drew nothing)");
                    break;
                case PictureMode::Plain:
                case PictureMode::Stretched:
                    std::snprintf(line, sizeof line, "picture \"%s\" %s (%d, %d)-(%d, %d)%s%s", call.what.c_str(),
                                  call.mode == PictureMode::Plain ? "at" : "stretched over", call.x1, call.y1,
                                  call.x2, call.y2, call.transparent ? ", transparent" : "",
                                  call.drawn ? "" : " (drew nothing)");
                    break;
            }
            break;
        case DrawKind::Text:
            // The mask keeps the colour to six digits: -1 prints as #FFFFFF, not #FFFFFFFF.
            std::snprintf(line, sizeof line, "text \"%s\" at (%d, %d), colour #%06X, size %d", call.what.c_str(),
                          call.x1, call.y1, call.colour & 0xFFFFFF, call.size);
            break;
        case DrawKind::Segment:
            std::snprintf(line, sizeof line, "segment (%d, %d)-(%d, %d), colour #%06X, thickness %d", call.x1, call.y1,
                          call.x2, call.y2, call.colour & 0xFFFFFF, call.size);
            break;
        case DrawKind::Clip:
        case DrawKind::Capture:
            std::snprintf(line, sizeof line, "%s (%d, %d)-(%d, %d)", KindName(call.kind), call.x1, call.y1, call.x2,
                          call.y2);
            break;
        case DrawKind::Clear:
            std::snprintf(line, sizeof line, "clear, colour #%06X", call.colour & 0xFFFFFF);
            break;
        case DrawKind::Present:
            std::snprintf(line, sizeof line, "present");
            break;
        case DrawKind::Dim:
            std::snprintf(line, sizeof line, "dim, opacity %d of 255", call.size);
            break;
    }
    return line;
}
}  // namespace kit_test
