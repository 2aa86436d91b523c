#include "screens/MenuShowForm.h"

#include <string>

#include "app/Texts.h"
#include "kit/Kit.h"
#include "physics/BodyBuilder.h"

namespace {

constexpr const char* kBackgroundPath = "picture\\menu\\menu_back.bmp";
constexpr const char* kPiecePaths[16] = {
    "picture\\menu\\BB1.bmp", "picture\\menu\\BB2.bmp", "picture\\menu\\BB3.bmp",
    "picture\\menu\\BB4.bmp", "picture\\menu\\BR1.bmp", "picture\\menu\\BR2.bmp",
    "picture\\menu\\BR3.bmp", "picture\\menu\\BR4.bmp", "picture\\menu\\BW1.bmp",
    "picture\\menu\\BW2.bmp", "picture\\menu\\BW3.bmp", "picture\\menu\\BW4.bmp",
    "picture\\menu\\BF1.bmp", "picture\\menu\\BF2.bmp", "picture\\menu\\BF3.bmp",
    "picture\\menu\\BF4.bmp",
};

// Centre of each button's square of pieces; everything else is placed from it.
struct ButtonPlace {
    int x, y;
};
constexpr ButtonPlace kButtonCentres[MenuShowForm::kButtonCount] = {
    {200, 200}, {700, 200}, {200, 470}, {700, 470}};

constexpr int kPieceSize = 50;
constexpr int kPieceOffset = 25;     // piece centres sit 25 px from the button's centre
constexpr int kShelfBelow = 60;      // shelf centre below the button's centre
constexpr int kHitHalfSize = 50;     // the hit rectangle's edges, which themselves miss
constexpr int kBodiesPerButton = 5;  // the shelf, then four pieces
// Below the right shelf, clear of the quit line at any size the menu inherits.
constexpr int kLanguageKeyX = 700, kLanguageKeyY = 552, kLanguageKeySize = 20;

constexpr std::array<BodyRecord, MenuShowForm::kButtonCount * kBodiesPerButton> MakeButtons() {
    std::array<BodyRecord, MenuShowForm::kButtonCount * kBodiesPerButton> records{};
    for (int k = 0; k < MenuShowForm::kButtonCount; ++k) {
        const ButtonPlace c = kButtonCentres[k];
        BodyRecord* r = &records[k * kBodiesPerButton];
        // The shelf's top is 5 px above the lower pieces' bottom: the first steps lift them onto it.
        r[0] = {BodyKind::StaticBox, c.x, c.y + kShelfBelow, 100, 30, 0, 0, 0.3f, 0.3f, kNoPicture};
        // Pieces top-left, top-right, bottom-left, bottom-right.
        for (int p = 0; p < 4; ++p) {
            const int dx = (p % 2 == 0) ? -kPieceOffset : kPieceOffset;
            const int dy = (p < 2) ? -kPieceOffset : kPieceOffset;
            r[1 + p] = {BodyKind::DynamicBox, c.x + dx, c.y + dy, kPieceSize, kPieceSize, 0,
                        0.3f, 0.3f, 0.3f, k * 4 + p};
        }
    }
    return records;
}
constexpr auto kButtons = MakeButtons();

// Left pieces go right, right pieces go left; the upper pair turns one way, the lower the other.
struct PiecePush {
    float forceX, forceY, torque;
};
constexpr PiecePush kPiecePushes[4] = {
    {3.0f, 0, 2.0f}, {-3.0f, 0, 2.0f}, {3.0f, 0, -2.0f}, {-3.0f, 0, -2.0f}};

// The language key, with every language named in its own tongue: a player who
// reads none of the one in use still finds theirs.
void DrawLanguageKey() {
    std::string line = "L:";
    for (const std::string& code : AvailableLanguages()) {
        line += (line.size() > 2 ? " / " : " ") + LanguageName(code);
    }
    const int keptSize = TextSize();
    SetTextSize(kLanguageKeySize);
    DrawTextFormatted(kLanguageKeyX, kLanguageKeyY, MakeColor(0, 0, 0), "%s", line.c_str());
    SetTextSize(keptSize);
}

int TopLeftPieceId(int button) {
    return MenuShowForm::kFirstBodyId + button * kBodiesPerButton + 1;
}

}  // namespace

MenuShowForm::MenuShowForm() {
    formId = FORM_MAIN_MENU;
    switchesLanguage = true;
    menuMusic.Open("sound\\Mmeny\\loop1.mp3");
    breakSound.Open("sound\\Mmeny\\bom13.wav");
    buttonImages.fill(-1);
}

void MenuShowForm::LoadResources() {
    backgroundImage = LoadImageFile(kBackgroundPath);
    for (size_t i = 0; i < buttonImages.size(); ++i) buttonImages[i] = LoadImageFile(kPiecePaths[i]);
}

int MenuShowForm::ButtonAt(int x, int y) {
    for (int k = 0; k < kButtonCount; ++k) {
        const ButtonPlace c = kButtonCentres[k];
        if (x > c.x - kHitHalfSize && x < c.x + kHitHalfSize && y > c.y - kHitHalfSize &&
            y < c.y + kHitHalfSize) {
            return k;
        }
    }
    return -1;
}

void MenuShowForm::KnockApart(PhysicsWorld& world, int button) {
    const int first = TopLeftPieceId(button);
    for (int p = 0; p < 4; ++p) {
        world.PushBody(first + p, kPiecePushes[p].forceX, kPiecePushes[p].forceY,
                       kPiecePushes[p].torque);
    }
    chosen[button] = true;
    breakSound.Play();
}

int MenuShowForm::Update(PhysicsWorld& world, const InputRecord& input) {
    menuMusic.KeepPlaying();
    if (!built) {
        int nextId = kFirstBodyId;
        BuildBodies(world, kButtons, buttonImages, nextId);
    }
    if (input.Clicked(MOUSE_LEFT)) {
        // The rectangles stay where the buttons were built, wherever the pieces went.
        const int button = ButtonAt(input.Clicks().x, input.Clicks().y);
        if (button >= 0) KnockApart(world, button);
    }
    built = true;

    int result = FORM_STAY;
    for (int k = 0; k < kButtonCount; ++k) {
        if (chosen[k]) ++chosenFrames[k];
        if (chosenFrames[k] > kChosenDelay) result = kButtonTargets[k];
    }
    if (result == FORM_STAY) return FORM_STAY;

    chosenFrames.fill(0);
    frameCount = 0;
    built = false;
    chosen.fill(false);
    for (int id = kFirstBodyId; id <= kLastBodyId; ++id) world.RemoveBody(id);
    menuMusic.Stop();
    breakSound.Stop();
    return result;
}

void MenuShowForm::Draw(PhysicsWorld& world, Wiper&) {
    DrawImage(0, 0, backgroundImage, false);
    // The menu keeps the text size the screen before it left in force.
    DrawTextFormatted(5, 550, MakeColor(0, 0, 0), "%s", Tr("Eceキーで終了"));
    DrawTextFormatted(5, 5, MakeColor(130, 130, 0), "%s", Tr("どれかクリックしてください。"));
    DrawLanguageKey();
    world.DrawBodies();
    ++frameCount;
}
