// Scenes shared by link: a link made in one game opens the same scene in another,
// a scene too big for a chat is refused with its length, and a damaged link says
// what is wrong in one line and leaves the scene as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "app/SceneLink.h"
#include "games/freespace/SceneFile.h"
#include "tests/support/DrawnFrame.h"
#include "tests/support/SandboxFixture.h"

#ifndef GAME_SOURCE_DIR
#define GAME_SOURCE_DIR "."
#endif

namespace {

constexpr const char* kPage = "https://example.org/game/index.html?renderer=software";

std::string Fixture() {
    std::ifstream in(std::string(GAME_SOURCE_DIR) + "/tests/scenes/v1-car-and-yoyo.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string LinkOf(const std::string& text) {
    std::string error;
    const auto link = scene_link::Make(text, kPage, &error);
    EXPECT_TRUE(link) << error;
    return link.value_or("");
}

// The pictures a frame shows, each with its place: what a player sees of the bodies.
std::vector<std::string> Pictures(const DrawnFrame& frame) {
    std::vector<std::string> seen;
    for (const auto& call : frame.ShownPictures()) {
        if (call.what == "picture\\game4\\行動板.bmp") break;  // the board and the cursor follow the bodies
        seen.push_back(kit_test::Describe(call));
    }
    return seen;
}

// A sandbox that has built something and shares it, with a page to link to.
struct Sharer : SandboxFixture {
    Sharer() {
        h.App().Scenes().SharedFrom(kPage);
        Select(Sandbox::CAR);
        h.Press(KEY_RIGHT);
        LeftClick(300, 450);
        h.Release(KEY_RIGHT);
        Select(Sandbox::MEDIUM_BALL);
        LeftClick(600, 200);
        Select(Sandbox::GRAVITY);
        LeftClick(450, 100);
        h.Frames(40);
    }
};

}  // namespace

// C makes the link, the page gets it, and a second game opened with it shows the
// same bodies in the same places as the first, frame after frame.
TEST(SceneLink, ASharedLinkOpensTheSameScene) {
    Sharer a;
    // The link is made in the pass that takes the key; the friend's game opens it
    // in its next pass: from there both step the very same world.
    a.h.Press(KEY_C);
    a.h.Frames(1);
    a.h.Release(KEY_C);
    const std::string link = a.h.App().Scenes().LastShared();
    ASSERT_EQ(link.rfind(std::string("https://example.org/game/index.html?renderer=software#scene=1."), 0), 0u) << link;
    EXPECT_LE(link.size(), scene_link::kMaxLinkLength);
    EXPECT_EQ(a.sandbox.notice, "共有リンクを作りました(" + std::to_string(link.size()) + "文字)");
    std::printf("a car, a ball and gravity off: a link of %zu characters\n", link.size());

    SandboxFixture b(/*closePanel=*/false);
    b.h.App().Scenes().OfferLink(link, "リンクのシーン");
    b.h.Frames(1);
    b.h.MoveMouse(450, 100);  // where the sharer's cursor is, so the whole screen can match
    const DrawnFrame seenByB = DrawFrames(b.h);
    const DrawnFrame seenByA = DrawFrames(a.h);
    EXPECT_TRUE(seenByB.HasText("リンクのシーンを読み込みました")) << seenByB.Dump();
    EXPECT_GE(Pictures(seenByB).size(), 6u) << "the background, the floor, the ball and the car's three parts";
    EXPECT_EQ(Pictures(seenByB), Pictures(seenByA));
    // Two games in one process give their pictures different handles, so the
    // worlds are compared as their scene files hold them (pictures by name).
    for (int i = 1; i <= 120; ++i) {
        a.h.Frames(1);
        b.h.Frames(1);
        if (i % 10 == 0) ASSERT_EQ(b.sandbox.SceneText(b.h.World()), a.sandbox.SceneText(a.h.World())) << "pass " << i;
    }
}

// The link is the scene file's text exactly, whatever the page's address.
TEST(SceneLink, ALinkCarriesTheFileExactly) {
    const std::string text = Fixture();
    for (const char* page : {"http://127.0.0.1:8018/", "https://example.org/a/b.html?x=1#old-fragment", ""}) {
        SCOPED_TRACE(page);
        std::string error;
        const auto link = scene_link::Make(text, page, &error);
        ASSERT_TRUE(link) << error;
        EXPECT_EQ(link->find("old-fragment"), std::string::npos) << "the page's own fragment is replaced";
        EXPECT_EQ(link->find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_",
                                          link->find("#scene=1.") + 9),
                  std::string::npos)
            << "only characters no chat tool or address bar changes";
        EXPECT_EQ(scene_link::Read(*link, scene_file::kMaxBytes, &error).value_or(error), text);
        // The fragment alone reads the same, as the page may hand in either.
        EXPECT_EQ(scene_link::Read(link->substr(link->find('#')), scene_file::kMaxBytes, &error).value_or(error), text);
    }
}

// A scene whose link would pass 2,000 characters is refused with its length, and
// nothing reaches the page.
TEST(SceneLink, ALinkPastTwoThousandCharactersIsRefused) {
    SandboxFixture f;
    f.h.App().Scenes().SharedFrom(kPage);
    f.Select(Sandbox::SMALL_BALL);
    // A heap of sixty balls at rest packs into about 1,500 characters: these are
    // still falling, every place and speed its own figures.
    for (int i = 0; i < 120; ++i) f.LeftClick(40 + (i % 20) * 41, 60 + (i / 20) * 45);
    f.h.Tap(KEY_C);
    const DrawnFrame frame = DrawFrames(f.h);
    bool said = false;
    for (const auto& text : frame.Texts())
        said = said || text.what.rfind("共有できません: too long to share as a link (", 0) == 0;
    EXPECT_TRUE(said) << frame.Dump();
    EXPECT_EQ(f.h.App().Scenes().LastShared(), "");
    EXPECT_EQ(f.h.BodiesBesidesGround(), 121) << "the scene stays";
}

// Without a page to link to (the desktop), C says where sharing works.
TEST(SceneLink, WithoutAPageTheKeySaysWhereSharingWorks) {
    SandboxFixture f;
    EXPECT_FALSE(DrawFrames(f.h).HasText("C:リンクで共有"));
    f.h.Tap(KEY_C);
    EXPECT_TRUE(DrawFrames(f.h).HasText("リンクで共有できるのはブラウザ版です"));
    EXPECT_EQ(f.h.App().Scenes().LastShared(), "");
}

namespace {
struct BadLink {
    const char* name;
    std::function<std::string()> link;
    const char* says;
};

std::string Good() { return LinkOf(Fixture()); }
std::string Payload() { return Good().substr(Good().find("1.") + 2); }

const BadLink kLinks[] = {
    {"no scene in it", [] { return std::string(kPage); }, "not a scene link"},
    {"no version", [] { return std::string("#scene=") + Payload(); }, "damaged: no link version"},
    {"version 0", [] { return "#scene=0." + Payload(); }, "damaged: no link version"},
    {"a newer version", [] { return "#scene=2." + Payload(); },
     "made by a newer version of the game (link version 2; this one reads up to 1)"},
    {"a character no link has", [] { return "#scene=1." + Payload().substr(0, 40) + "%20" + Payload().substr(40); },
     "damaged: it holds characters"},
    {"cut short", [] { return "#scene=1." + Payload().substr(0, Payload().size() / 2); }, "damaged"},
    {"cut by one character", [] { return "#scene=1." + Payload().substr(0, Payload().size() - 1); }, "damaged"},
    {"one character changed", [] {
         std::string p = Payload();
         p[p.size() / 3] = p[p.size() / 3] == 'A' ? 'B' : 'A';
         return "#scene=1." + p;
     }, nullptr /* damaged somewhere: the unpacking or the scene reader says where */},
    {"more after the scene", [] { return Good() + "AAAA"; }, "damaged: its scene does not unpack"},
    {"a small link that unpacks huge", [] { return LinkOf(std::string((1 << 20) + (64 << 10), ' ')); },
     "unpacks to more than a scene holds (over 1024 KB)"},
    {"a whole link of a bad scene", [] {
         std::string text = Fixture();
         text.replace(text.find("\"version\": 1"), 12, "\"version\": 9");
         return LinkOf(text);
     }, "made by a newer version of the game (scene version 9"},
    {"a link of no scene at all", [] { return LinkOf("hello"); }, "damaged: not readable as JSON"},
    {"far too long", [] { return "#scene=1." + std::string(9000, 'A'); }, "too long to be a scene link"},
};
}  // namespace

// Each damaged link is one line, on the screen after the link's name, and the
// scene the player had (a car and a ball) stays, bodies, places and counter.
TEST(SceneLink, ADamagedLinkSaysSoInOneLineAndLeavesTheScene) {
    Sharer f;
    for (const BadLink& bad : kLinks) {
        SCOPED_TRACE(bad.name);
        f.h.App().Scenes().OfferLink(bad.link(), "リンクのシーン");
        const DrawnFrame frame = DrawFrames(f.h);
        std::string line;
        for (const auto& text : frame.Texts())
            if (text.what.rfind("リンクのシーンは読み込めません: ", 0) == 0) line = text.what;
        ASSERT_FALSE(line.empty()) << frame.Dump();
        if (bad.says) EXPECT_NE(line.find(bad.says), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_EQ(f.h.BodiesBesidesGround(), 5) << "the car and the ball are still there";
    }
    EXPECT_EQ(f.sandbox.nextBodyId, 5);
}
