// The sandbox's slot strip: where the player picks a slot (Tab), each slot shows
// a small picture of the scene it keeps, drawn from the file itself, so a slot
// shows what L would load. Shown for a few seconds after Tab, S or L.
#include <cmath>

#include "games/freespace/Sandbox.h"
#include "games/freespace/SceneTexts.h"
#include "kit/Kit.h"

namespace {
// Four pictures of the screen at a sixth of its size, side by side above the floor.
constexpr int kScale = 6;
constexpr int kWidth = 900 / kScale, kHeight = 600 / kScale;
constexpr int kGap = 10;
constexpr int kTop = 420;
constexpr int kLeft = (900 - SceneSlots::kCount * kWidth - (SceneSlots::kCount - 1) * kGap) / 2;
constexpr double kPi = 3.14159265358979323846;

void Frame(int x, int y, int colour, int thickness) {
    DrawSegment(x, y, x + kWidth, y, colour, thickness);
    DrawSegment(x + kWidth, y, x + kWidth, y + kHeight, colour, thickness);
    DrawSegment(x + kWidth, y + kHeight, x, y + kHeight, colour, thickness);
    DrawSegment(x, y + kHeight, x, y, colour, thickness);
}
}  // namespace

void Sandbox::ShowSlots() {
    for (int slot = 1; slot <= SceneSlots::kCount; ++slot) {
        std::string error;
        const auto text = Slots().Read(slot, scene_file::kMaxBytes, &error);
        slotPreviews[slot - 1] = text ? scene_file::Read(*text, SceneNames(), &error) : std::nullopt;
    }
    slotStripFrames = kNoticeFrames;
}

void Sandbox::DrawSlots() {
    const int white = MakeColor(255, 255, 255);
    const int chosen = MakeColor(255, 220, 60);
    for (int i = 0; i < SceneSlots::kCount; ++i) {
        const int x = kLeft + i * (kWidth + kGap);
        DrawImageStretched(x, kTop, x + kWidth, kTop + kHeight, backgroundPicture, false);
        SetClipRect(x, kTop, x + kWidth, kTop + kHeight);
        const auto& scene = slotPreviews[i];
        if (scene) {
            for (const SceneBody& body : scene->world.bodies) {
                const int cx = x + static_cast<int>(std::lround(body.xPx / kScale));
                const int cy = kTop + static_cast<int>(std::lround(body.yPx / kScale));
                DrawImageRotated(cx, cy, 1.0 / kScale, body.angleDeg * kPi / 180, PictureHandle(body.picture), true,
                                 false);
            }
        }
        SetClipRect(0, 0, 900, 600);
        SetTextSize(20);
        DrawTextFormatted(x + 5, kTop + 3, white, "%d", i + 1);
        if (!scene) DrawTextFormatted(x + 30, kTop + 40, white, "%s", Tr(scene_texts::kSlotFree));
        Frame(x, kTop, i + 1 == slot ? chosen : white, i + 1 == slot ? 3 : 1);
    }
}
