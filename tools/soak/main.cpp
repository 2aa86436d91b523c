// Plays the whole game headless for a long time with seeded random input, the
// way a restless player would: every screen is reached through its real
// controls. Fails (exit 1) when bodies pile up between screens or memory grows.
//
//   soak [--frames N] [--seed S] [--rss-slack-mib M] [--fingerprints FILE]
//   soak --replay FILE
//
// --fingerprints writes one line per frame: the frame, the screen's name and a
// hash of everything drawn in it, so that two builds can be shown to play the
// same game. Every run is recorded; when it finds a fault it keeps the recording
// and names it, and --replay plays such a file (or one the game kept with
// --record) as fast as it can and names the first step that played differently.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <map>
#include <set>
#include <string>
#include <unistd.h>

#include "app/LevelKeys.h"
#include "app/ProgressFile.h"
#include "app/ReplayFile.h"
#include "kit/DrawLog.h"
#include "screens/ScreenTable.h"
#include "tools/driver/PlayDriver.h"
#include "tools/driver/ScratchSaveFolder.h"

namespace {

long ResidentKiB() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The main menu's buttons, and the screen each leads to.
struct MenuButton {
    int x, y;
    Family family;
    ScreenKind leadsTo;
};
constexpr MenuButton kMenuButtons[] = {
    {200, 200, Family::Demolition, ScreenKind::LevelSelect},
    {700, 200, Family::Rolling, ScreenKind::LevelSelect},
    {200, 470, Family::Weightlessness, ScreenKind::LevelSelect},
    {700, 470, Family::Sandbox, ScreenKind::FreePlay},
};
constexpr int kPlayKeys[] = {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_SPACE};

bool IsKind(int form, ScreenKind kind) { return ScreenRowOf(form).kind == kind; }

std::vector<int> MenuTargets() {
    std::vector<int> targets;
    for (const MenuButton& button : kMenuButtons) targets.push_back(ScreensOf(button.family, button.leadsTo).front());
    return targets;
}
// What a level-select leads to: its levels in order, then its tutorial; and the
// keys that lead there.
std::vector<int> LevelSelectTargets(int form) {
    const Family family = ScreenRowOf(form).family;
    std::vector<int> targets = ScreensOf(family, ScreenKind::Level);
    targets.resize(LevelKeysFor(targets.size()).size());
    targets.push_back(ScreensOf(family, ScreenKind::Tutorial).front());
    return targets;
}
int LevelSelectKey(int form, std::size_t target) {
    const std::span<const int> keys = LevelKeysFor(ScreensOf(ScreenRowOf(form).family, ScreenKind::Level).size());
    return target < keys.size() ? keys[target] : KEY_T;
}

class RestlessPlayer {
public:
    RestlessPlayer(PlayDriver& driver, std::uint32_t seed) : d(driver), rng(seed) {}

    // Chooses this frame's input from where the game is.
    void Act() {
        const int form = d.Current();
        if (form != lastForm) {
            lastForm = form;
            framesHere = 0;
            stayFor = Between(100, 900);
            ++visits[form];
            ReleaseAll();
        }
        ++framesHere;
        releasedNow.clear();
        // Let go of what was held long enough first, so that a tap chosen now
        // is still down when the frame samples it.
        ReleaseExpired();
        if (form == FORM_OPENING_DEMO) {
            if (framesHere > stayFor / 3) TapKey(KEY_RETURN);
        } else if (form == FORM_MAIN_MENU) {
            if (framesHere % 40 == 10) {
                const MenuButton& b = kMenuButtons[LeastVisited(MenuTargets())];
                ClickAt(b.x + Between(-40, 40), b.y + Between(-40, 40), MOUSE_LEFT);
            }
        } else if (IsKind(form, ScreenKind::LevelSelect)) {
            if (framesHere > 30) {
                if (Chance(0.2)) TapKey(KEY_BACK);
                else HoldKey(LevelSelectKey(form, LeastVisited(LevelSelectTargets(form))));
            }
        } else {
            PlayRandomly(form);
            if (framesHere > stayFor && !IsKind(form, ScreenKind::Tutorial)) TapKey(Chance(0.2) ? KEY_RETURN : KEY_BACK);
        }
    }

private:
    void PlayRandomly(int form) {
        if (Chance(0.05)) HoldKey(kPlayKeys[Between(0, 4)]);
        if (Chance(0.02)) TapKey(KEY_RETURN);
        if (IsKind(form, ScreenKind::Tutorial) && Chance(0.03)) TapKey(KEY_SPACE);
        if (Chance(0.05)) d.MoveMouse(Between(0, 899), Between(0, 599));
        if (form == FORM_BREAKER_TUTORIAL && Chance(0.05)) {
            // The practice throw wants the cursor near the ball in the lower right.
            ClickAt(720 + Between(-120, 60), 470 + Between(-80, 60), MOUSE_LEFT);
        }
        if (Chance(0.04)) ClickAt(Between(0, 899), Between(0, 599), Chance(0.25) ? MOUSE_RIGHT : MOUSE_LEFT);
        if (Chance(0.005)) {  // chords too, held until a tap of either key lets go
            for (int key : {KEY_LEFT, KEY_RIGHT}) {
                if (!releasedNow.count(key)) d.Press(key);
            }
        }
    }

    void ReleaseExpired() {
        for (auto it = held.begin(); it != held.end();) {
            if (--it->second <= 0) {
                if (it->first < 0) d.ReleaseMouse(-it->first);
                else d.Release(it->first);
                releasedNow.insert(it->first);
                it = held.erase(it);
            } else {
                ++it;
            }
        }
    }
    // A key let go this frame stays up for the frame: a press and a release
    // between the same two frames is a quick tap of its own, which this player
    // does not make.
    void HoldKey(int key) {
        const int frames = Between(1, 90);
        if (releasedNow.count(key)) return;
        d.Press(key);
        held.push_back({key, frames});
    }
    void TapKey(int key) {
        if (releasedNow.count(key)) return;
        d.Press(key);
        held.push_back({key, 1});
    }
    void ClickAt(int x, int y, int button) {
        d.MoveMouse(x, y);
        const int frames = Between(1, 40);
        if (releasedNow.count(-button)) return;
        d.PressMouse(button);
        held.push_back({-button, frames});
    }
    void ReleaseAll() {
        for (auto& [code, frames] : held) {
            if (code < 0) d.ReleaseMouse(-code);
            else d.Release(code);
            releasedNow.insert(code);
        }
        held.clear();
    }
    // Of these screens, the index of one visited least so far (ties broken at random),
    // so that a run of any length spreads over every screen.
    int LeastVisited(const std::vector<int>& forms) {
        int best = -1, bestVisits = 0, index = 0, ties = 0;
        for (int f : forms) {
            const int v = visits[f];
            if (best < 0 || v < bestVisits) {
                best = index, bestVisits = v, ties = 1;
            } else if (v == bestVisits && Between(0, ties++) == 0) {
                best = index;
            }
            ++index;
        }
        return best;
    }
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng); }

    PlayDriver& d;
    std::mt19937 rng;
    int lastForm = -1;
    int framesHere = 0;
    int stayFor = 0;
    std::vector<std::pair<int, int>> held;  // key (or -button) and frames left
    std::set<int> releasedNow;              // let go in this frame's Act
    std::map<int, int> visits;
};

}  // namespace

// Keep libraries that SDL loads at run time mapped until exit, so that the leak
// checker can name them (and the suppressions can match them) instead of
// reporting "unknown module".
extern "C" int dlclose(void*) { return 0; }

namespace {
int Replay(const char* path) {
    std::string why;
    auto replay = ReplayReader::Load(path, &why);
    if (!replay) {
        std::fprintf(stderr, "soak: replay %s: %s\n", path, why.c_str());
        return 1;
    }
    const long passes = replay->Passes();
    PlayDriver driver(replay->Header().seed);
    if (!driver.Started()) {
        std::fprintf(stderr, "soak: the game did not start: %s\n", KitError());
        return 1;
    }
    driver.App().ReplayFrom(std::move(*replay));
    while (driver.Frames(1)) {
    }
    const long different = driver.App().FirstDifferentStep();
    if (different) {
        std::fprintf(stderr, "soak: replay %s: step %ld played differently from the recording\n", path, different);
        return 1;
    }
    std::printf("soak: replay %s: %ld steps played as recorded, on screen %d at the end\n", path, passes,
                driver.Current());
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    long frames = 300000;
    long rssSlackMiB = 32;  // growth allowed after the first quarter
    std::uint32_t seed = std::random_device{}();
    const char* fingerprintPath = nullptr;
    const char* replayPath = nullptr;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--frames")) frames = std::atol(argv[i + 1]);
        if (!std::strcmp(argv[i], "--rss-slack-mib")) rssSlackMiB = std::atol(argv[i + 1]);
        if (!std::strcmp(argv[i], "--fingerprints")) fingerprintPath = argv[i + 1];
        if (!std::strcmp(argv[i], "--replay")) replayPath = argv[i + 1];
        if (!std::strcmp(argv[i], "--seed")) seed = static_cast<std::uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    UseScratchSaveFolder();
    if (replayPath) return Replay(replayPath);
    std::printf("soak: %ld frames, seed %u (repeat with --seed %u)\n", frames, seed, seed);
    std::fflush(stdout);

    int failures = 0;
    std::set<int> visited;
    long baselineKiB = 0, peakBodies = 0;
    {
        PlayDriver driver(seed);
        if (!driver.Started()) {
            std::fprintf(stderr, "soak: the game did not start: %s\n", KitError());
            return 1;
        }
        // Its clears and scores are saved as a player's are, into the scratch folder.
        driver.App().KeepProgressIn(std::make_unique<ProgressFile>(ProgressFolder()), false);
        RestlessPlayer player(driver, seed);
        // The whole run is recorded, so that a fault it finds can be played again.
        const std::string replayName = "soak-" + std::to_string(seed) + ".replay";
        std::string why;
        if (!driver.App().RecordTo(replayName, &why)) {
            std::fprintf(stderr, "soak: %s\n", why.c_str());
            return 1;
        }
        std::FILE* fingerprints = nullptr;
        if (fingerprintPath) {
            fingerprints = std::fopen(fingerprintPath, "w");
            if (!fingerprints) {
                std::fprintf(stderr, "soak: cannot write %s\n", fingerprintPath);
                return 1;
            }
            kit_test::StartDrawLog();
        }
        int menuFrames = 0;
        for (long f = 0; f < frames; ++f) {
            player.Act();
            if (!driver.Frames(1)) {
                std::fprintf(stderr, "soak: the loop ended at frame %ld\n", f);
                return 1;
            }
            const int form = driver.Current();
            visited.insert(form);
            if (fingerprints) {
                std::fprintf(fingerprints, "%ld %s %016llx\n", f, ScreenRowOf(form).name.c_str(),
                             static_cast<unsigned long long>(kit_test::Fingerprint(kit_test::TakeDrawLog())));
            }
            const int bodies = driver.BodiesBesidesGround();
            peakBodies = std::max<long>(peakBodies, bodies);
            // On the main menu the world holds exactly its twenty bodies: anything
            // more was left behind by the screen before.
            menuFrames = form == FORM_MAIN_MENU ? menuFrames + 1 : 0;
            if (menuFrames >= 3 && bodies != 20 && failures++ < 10) {
                std::fprintf(stderr, "soak: frame %ld: %d bodies on the main menu\n", f, bodies);
            }
            if (bodies > 200 && failures++ < 10) {
                std::fprintf(stderr, "soak: frame %ld: %d bodies on %s\n", f, bodies, ScreenRowOf(form).name.c_str());
            }
            if (f == frames / 4) baselineKiB = ResidentKiB();
            if (f % 20000 == 0) {
                std::printf("soak: frame %ld screen %s bodies %d rss %ld KiB\n", f, ScreenRowOf(form).name.c_str(), bodies,
                            ResidentKiB());
                std::fflush(stdout);
            }
        }
        if (fingerprints) std::fclose(fingerprints);
        if (!driver.App().FinishRecording(&why)) std::fprintf(stderr, "soak: %s\n", why.c_str());
        const long endKiB = ResidentKiB();
        std::printf("soak: rss after a quarter %ld KiB, at the end %ld KiB; peak bodies %ld\n",
                    baselineKiB, endKiB, peakBodies);
        // After the first quarter every screen has loaded what it keeps; the rest must be flat.
        if (frames >= 20000 && endKiB - baselineKiB > rssSlackMiB * 1024) {
            std::fprintf(stderr, "soak: memory grew by %ld KiB\n", endKiB - baselineKiB);
            ++failures;
        }
    }
    std::printf("soak: screens visited:");
    for (const ScreenRow& row : ScreenTable()) {
        if (visited.count(row.id)) std::printf(" %s", row.name.c_str());
    }
    std::printf(" (%zu of %d)\n", visited.size(), ScreenCount());
    // A long enough run reaches every screen through its real controls.
    if (frames >= 20000 && static_cast<int>(visited.size()) < ScreenCount()) {
        std::fprintf(stderr, "soak: only %zu of %d screens reached\n", visited.size(), ScreenCount());
        ++failures;
    }
    const std::string replayName = "soak-" + std::to_string(seed) + ".replay";
    if (failures) {
        std::fprintf(stderr, "soak: %d failures (seed %u); play them again with: soak --replay %s\n", failures, seed,
                     replayName.c_str());
        return 1;
    }
    std::remove(replayName.c_str());
    std::printf("soak: passed\n");
    return 0;
}
