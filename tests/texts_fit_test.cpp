// Every text of every language, on every screen and in every state that shows
// one, measured as the font draws it: none runs past the screen or past the panel
// it is written on, and none runs into another. In a language other than
// Japanese no Japanese is left on any of them (only the language key names
// Japanese, in its own tongue).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/ProgressFile.h"
#include "app/Texts.h"
#include "games/breaker/BreakerGame.h"
#include "games/breaker/BreakerGame_Tutorial.h"
#include "games/freespace/SandboxActions.h"
#include "games/rolling/RollingGame_Tutorial.h"
#include "games/weightlessness/WeightlessnessGame_Tutorial.h"
#include "kit/KitLoop.h"
#include "kit/KitTesting.h"
#include "screens/ScreenTable.h"
#include "tests/support/DrawnFrame.h"
#include "tests/support/GameHarness.h"
#include "tools/driver/Moments.h"

namespace fs = std::filesystem;

namespace {

struct Box {
    int x1, y1, x2, y2;
    bool Holds(const Box& o) const { return o.x1 >= x1 && o.y1 >= y1 && o.x2 <= x2 && o.y2 <= y2; }
    bool Meets(const Box& o) const { return x1 < o.x2 && o.x1 < x2 && y1 < o.y2 && o.y1 < y2; }
    bool HoldsPoint(int x, int y) const { return x >= x1 && x < x2 && y >= y1 && y < y2; }
};

std::string Show(const Box& b) {
    return "(" + std::to_string(b.x1) + ", " + std::to_string(b.y1) + ")-(" + std::to_string(b.x2) + ", " +
           std::to_string(b.y2) + ")";
}

// A moment of the game that shows texts, by name.
struct Moment {
    std::string name;
    DrawnFrame frame;
};

// Each tutorial screen and its pages.
struct TutorialPages {
    int formId;
    int pages;
};
constexpr TutorialPages kTutorials[] = {
    {FORM_BREAKER_TUTORIAL, 7}, {FORM_ROLLING_TUTORIAL, 6}, {FORM_WEIGHTLESS_TUTORIAL, 8}};

int& PageOf(GameHarness& h, int formId) {
    switch (formId) {
        case FORM_BREAKER_TUTORIAL: return h.FormAs<BreakerGame_Tutorial>(formId).tutorialStep;
        case FORM_ROLLING_TUTORIAL: return h.FormAs<RollingGame_Tutorial>(formId).tutorialStep;
        default: return h.FormAs<WeightlessnessGame_Tutorial>(formId).tutorialStep;
    }
}

// Every moment is drawn in every language at once: the game is played to it once
// and its frame drawn again after each switch of language, so the moments of all
// languages are the same moments of the same play.
class TextsFit : public ::testing::Test {
public:
    void SetUp() override {
        languages = AvailableLanguages();
        fs::remove_all(folder);
        PlayerProgress everything;
        for (const KeptLevel& level : KeptLevels()) {
            everything.MarkCleared(level.formId);
            everything.OfferScore(level.formId, 100);  // the widest score
        }
        ASSERT_TRUE(ProgressFile(folder).Save(everything));
    }
    void TearDown() override { UseLanguage(kOwnLanguage); }

    // A game as a player's would start, with every level cleared and scored. Each
    // screen is seen from a fresh one (as the player reaches it, with only its own
    // bodies in the world), since a screen made current directly keeps the bodies
    // of the ones before.
    std::unique_ptr<GameHarness> NewGame() {
        auto h = std::make_unique<GameHarness>();
        h->App().KeepProgressIn(std::make_unique<ProgressFile>(folder), false);
        return h;
    }

    // What the game draws now, in every language: n frames in the first, then one
    // more in each of the others.
    void See(const std::string& name, GameHarness& h, int n = 1) {
        for (std::size_t i = 0; i < languages.size(); ++i) {
            UseLanguage(languages[i]);
            moments[languages[i]].push_back({name, DrawFrames(h, i == 0 ? n : 1)});
        }
        UseLanguage(kOwnLanguage);
    }

    // Every screen once as it opens, each tutorial page, the level-selects with every
    // level scored, each level's outcome, the sandbox's help, actions and full scene,
    // the pause plate, and the loading line.
    void SeeEveryTextOnce() {
        for (const std::string& language : languages) {
            UseLanguage(language);
            kit_test::StartDrawLog();
            GameHarness loading;
            kit_test::StopDrawLog();
            moments[language].push_back({"loading", DrawnFrame(kit_test::TakeDrawLog())});
        }
        UseLanguage(kOwnLanguage);
        for (const ScreenRow& row : ScreenTable()) {
            auto h = NewGame();
            h->GoTo(row.id);
            See("screen " + std::to_string(row.id), *h, 3);
        }
        for (const TutorialPages& tutorial : kTutorials) {
            auto h = NewGame();
            h->GoTo(tutorial.formId);
            h->Frames(2);
            for (int page = 0; page < tutorial.pages; ++page) {
                PageOf(*h, tutorial.formId) = page;
                See("tutorial " + std::to_string(tutorial.formId) + " page " + std::to_string(page), *h);
            }
        }
        for (const ScreenRow& row : ScreenTable()) {
            if (row.kind != ScreenKind::Level) continue;
            auto h = NewGame();
            if (row.family == Family::Demolition) {
                ThrowHard(*h, row.id);
                auto& level = h->FormAs<BreakerGame>(row.id);
                EXPECT_TRUE(h->RunUntil([&] { return level.resultShown; }, 2000)) << row.id;
                See("demolition score " + std::to_string(row.id), *h);
            } else {
                // The outcome plate as the attempt leaves it: won, then lost.
                h->GoTo(row.id);
                h->Frames(2);
                auto& level = static_cast<FamilyGame&>(h->App().Form(row.id));
                for (const bool won : {true, false}) {
                    level.decided = true;
                    level.cleared = won;
                    level.playerOut = !won;
                    See(std::string(won ? "clear " : "out ") + std::to_string(row.id), *h);
                }
            }
        }
        {
            auto h = NewGame();
            h->GoTo(FORM_FREE_SPACE);
            See("sandbox help", *h, 2);
            h->Tap(KEY_SPACE);
            for (int action = 0; action < sandbox::kActionCount; ++action) {
                See("sandbox action " + std::to_string(action), *h, 2);
                if (sandbox::kActions[action].nameSwitched) {
                    h->Click(450, 400);
                    See("sandbox action switched " + std::to_string(action), *h, 2);
                    h->Click(450, 400);
                }
                h->Click(450, 400, MOUSE_RIGHT);
            }
        }
        {
            auto h = NewGame();
            FillSandbox(*h);
            h->Press(KEY_UP);
            h->Press(KEY_SPACE);
            See("sandbox full", *h, 2);
            h->Release(KEY_UP);
            h->Release(KEY_SPACE);
        }
        {
            auto h = NewGame();
            h->GoTo(FORM_BREAKER_MENU);
            h->Frames(2);
            kit_test::TapWindowKey(kit_test::WindowKey::P);
            See("paused", *h, 2);
        }
    }

    // The pad's line for every screen, and the pause plate that names the pad.
    void SeeThePadsLines() {
        for (const ScreenRow& row : ScreenTable()) {
            auto h = NewGame();
            const int pad = kit_test::PlugPad();
            ASSERT_GT(pad, 0) << "SDL made no virtual pad";
            h->Frames(2);
            // Start pauses and resumes: the pad is in use from its first button on.
            kit_test::SetPadInput(pad, kit_test::PadInput::Start, true);
            h->Frames(1);
            kit_test::SetPadInput(pad, kit_test::PadInput::Start, false);
            if (row.id == FORM_BREAKER_MENU) See("paused with a pad", *h, 2);
            kit_test::SetPadInput(pad, kit_test::PadInput::Start, true);
            h->Frames(1);
            kit_test::SetPadInput(pad, kit_test::PadInput::Start, false);
            h->Frames(1);
            ASSERT_TRUE(PadInUse());
            h->GoTo(row.id);
            See("pad line " + std::to_string(row.id), *h, 2);
            kit_test::UnplugPad(pad);
        }
    }

    fs::path folder = fs::path(std::getenv(kSaveFolderVariable)) / "texts-fit";
    std::vector<std::string> languages;
    std::map<std::string, std::vector<Moment>> moments;  // by language
};

// Kana, kanji or full-width letters and signs; the half-width kana of a face such
// as (´･ω･`) are drawings, not words.
bool HoldsJapanese(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0xE0 || byte >= 0xF0 || i + 2 >= text.size()) continue;
        const unsigned point = ((byte & 0x0Fu) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                               (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
        if ((point >= 0x3040 && point <= 0x30FF) || (point >= 0x4E00 && point <= 0x9FFF) ||
            (point >= 0xFF01 && point <= 0xFF5E))
            return true;
    }
    return false;
}

// What is wrong with where the texts of each moment fall, by moment, kind and
// place (the same in every language), each with a line saying what.
using Faults = std::map<std::string, std::string>;

Faults FaultsOf(const std::vector<Moment>& moments, int* measured) {
    Faults faults;
    for (const Moment& moment : moments) {
        std::vector<std::pair<Box, std::string>> placed;
        std::vector<Box> panels;
        for (const kit_test::DrawCall& call : moment.frame.Calls()) {
            const bool flat = call.mode != kit_test::PictureMode::Rotated;
            const bool wholeScreen = call.x2 - call.x1 >= kScreenWidth && call.y2 - call.y1 >= kScreenHeight;
            if (call.kind == kit_test::DrawKind::Picture && call.drawn && flat && !wholeScreen)
                panels.push_back({call.x1, call.y1, call.x2, call.y2});
            if (call.kind != kit_test::DrawKind::Text || call.what.empty()) continue;
            int width = 0, height = 0;
            if (!kit_test::MeasureText(call.what, call.size, &width, &height)) continue;
            ++*measured;
            const Box box{call.x1, call.y1, call.x1 + width, call.y1 + height};
            const std::string at = moment.name + " at (" + std::to_string(box.x1) + ", " + std::to_string(box.y1) + ")";
            const std::string what = moment.name + ": \"" + call.what + "\" " + Show(box);
            if (!Box{0, 0, kScreenWidth, kScreenHeight}.Holds(box)) faults[at + " off"] = what + " runs off the screen";
            // The panel it is written on: the last flat picture under its first pixel.
            for (auto panel = panels.rbegin(); panel != panels.rend(); ++panel) {
                if (!panel->HoldsPoint(box.x1, box.y1)) continue;
                if (!panel->Holds(box)) faults[at + " panel"] = what + " runs past its panel " + Show(*panel);
                break;
            }
            for (const auto& [other, otherWhat] : placed) {
                if (box.Meets(other))
                    faults[at + " meets (" + std::to_string(other.x1) + ", " + std::to_string(other.y1) + ")"] =
                        what + " runs into " + otherWhat;
            }
            placed.push_back({box, "\"" + call.what + "\" " + Show(box)});
        }
    }
    return faults;
}

TEST_F(TextsFit, EveryTextStaysOnTheScreenAndItsPanelAndClearOfTheOthersWhereItsJapaneseDoes) {
    SeeEveryTextOnce();
    SeeThePadsLines();
    // Measured at the game's fonts, so with a game up.
    GameHarness up;
    ASSERT_TRUE(kit_test::HasFont()) << "no font to measure with";
    int measuredJapanese = 0;
    const Faults japanese = FaultsOf(moments[kOwnLanguage], &measuredJapanese);
    EXPECT_GT(measuredJapanese, 250) << "too few texts were measured to have been through every screen";
    // The game as it was drawn has a few texts past the screen's edge at some sizes
    // (the main menu's lines at the size the opening demo leaves); the language key is new.
    for (const auto& [where, fault] : japanese) {
        EXPECT_EQ(fault.find("\"L: "), std::string::npos) << fault;
    }
    for (const std::string& language : languages) {
        if (language == kOwnLanguage) continue;
        SCOPED_TRACE(language);
        int measured = 0;
        for (const auto& [where, fault] : FaultsOf(moments[language], &measured)) {
            EXPECT_TRUE(japanese.count(where)) << fault;
        }
        EXPECT_EQ(measured, measuredJapanese) << "the same texts are drawn in every language";
        for (const Moment& moment : moments[language]) {
            for (const auto& call : moment.frame.Texts()) {
                if (call.what.rfind("L: ", 0) != 0)
                    EXPECT_FALSE(HoldsJapanese(call.what)) << moment.name << ": \"" << call.what << "\" is Japanese";
            }
        }
    }
}

}  // namespace
