#pragma once
// The application: owns the physics world, the transition and the screens, and
// runs the frame loop. Each pass takes one input record (from the window, or from a
// recording being replayed), steps the world once and hands the record to the
// current screen; a recording keeps every pass's record.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "app/OwnLevel.h"
#include "app/Progress.h"
#include "app/ProgressFile.h"
#include "app/ReplayFile.h"
#include "app/SceneSlots.h"
#include "app/ScreenRow.h"
#include "app/Transition.h"
#include "app/WindowForm.h"
#include "kit/InputRecord.h"
#include "physics/PhysicsWorld.h"

class GameApp {
public:
    // Takes every screen, made (see screens/ScreenTable.h).
    explicit GameApp(Screens screens);
    ~GameApp();

    // Start-up, frame loop, shut-down. 0 after a normal end, -1 if the kit failed to start.
    int Run();

    // The pieces of Run, so that a test can drive the loop frame by frame.
    int Start();       // OpenWindow, then LoadScreens; -1 if the kit failed to start
    int OpenWindow();  // the kit up and the loading line shown in the window; -1 on failure
    void LoadScreens();  // every form loads its pictures and sounds; the opening demo is current
    bool RunFrame();   // one pass of the loop; false when it should end (nothing was run)
    void Finish();     // ends a recording, shuts the kit down

    // The seed of the game's random numbers; a recording keeps it.
    void SetSeed(std::uint32_t seed);
    // Before the first pass: keep every pass's input in a file (see ReplayFile.h),
    // starting from the screen that is current now (the opening demo unless a test
    // chose another). false with *error set if the
    // file cannot be made.
    bool RecordTo(const std::string& path, std::string* error);
    // Ends the recording; false with *error set if it could not be written whole.
    bool FinishRecording(std::string* error);
    // Before the first pass: play a recording instead of the player's input. The
    // loop ends after its last pass; the player's Esc, pause and window keys still work.
    void ReplayFrom(ReplayReader replay);
    // Replaying is watching: the screens see a copy of the player's progress, and
    // nothing the replay clears or scores is kept.
    bool Replaying() const { return replay.has_value(); }
    // 1-based step of the first fingerprint that differed from the recording's, 0 if none.
    long FirstDifferentStep() const { return firstDifferentStep; }
    // The fingerprint of the game as it stands: the world's bodies and joints.
    std::uint32_t Fingerprint() const;

    bool Paused() const { return paused; }

    // Before Start: settings and progress come from this file, and go back to it
    // at the end of any pass that changed them. With forgetLevels the clears and
    // scores are cleared (in the file too) and the settings kept.
    void KeepProgressIn(std::unique_ptr<ProgressFile> file, bool forgetLevels);
    // Before Start: the language the game's texts are drawn in. `asked` (from the
    // command line) when it is one the game has, else the one the player chose
    // last, else the system's preferred one (app/Texts.h PickLanguage).
    void ChooseLanguage(const std::string& asked);
    // The player's own record (a replay's clears and scores never reach it).
    const PlayerProgress& Progress() const { return kept; }

    // The sandbox's scene slots (kept beside the progress file) and a scene handed in.
    SceneSlots& Scenes() { return sceneSlots; }

    PhysicsWorld& Physics() { return *physics; }
    LateralBlind& Transition() { return transition; }
    WindowForm& Form(int formId) { return *forms.at(formId - 1); }
    WindowForm& CurrentForm() { return *currentForm; }
    int CurrentFormId() const { return currentForm->formId; }
    // The record the last pass ran with.
    const InputRecord& Input() const { return input; }
    long FrameNumber() const { return frames; }

    // After Start, before the first pass: plays this level screen (a level file from
    // outside the game) instead of the opening demo. It keeps no clears or scores and
    // shows none of the shipped levels' hints; leaving it goes to its family's
    // level-select as from any level, and nothing leads back to it.
    // The world's gravity becomes the family's (downward, metres per second squared).
    void PlayOutsideLevel(std::unique_ptr<WindowForm> level, int gravity);

    // After Start, before the first pass: the player's own levels (read from the folder
    // beside the save file), offered on their families' level-selects. Not while a game
    // is recorded or replayed: a recording holds the player's input alone. Each keeps
    // its clears and scores under its own name.
    void OfferOwnLevels(std::vector<OwnLevel> levels);

    // Test seam: makes this form current as a switch at the end of a frame would.
    void SwitchTo(int formId) {
        currentForm = forms.at(formId - 1).get();
        if (clicksLate) SampleClicksLate();
    }

private:
    // The input this pass runs with, from the player or the recording.
    InputState NextState(const InputState& live);
    // Pausing: the world, the sounds and the screen's logic stop; the screen dims.
    void Pause();
    void Resume(const InputState& live);
    void ShowPaused();
    void CheckFingerprint();
    // Recordings made before clicks acted in the pass they arrived in (format 3
    // and older) were played with each screen sampling the pointer into its own
    // state at the end of a pass and reading it in the next; this does that sample.
    void SampleClicksLate();
    ClickState& LateClicksOf(const WindowForm* form);
    // A file dropped on the window: offered to the sandbox as a scene.
    void OfferDroppedScene(const std::string& path);
    // How many levels of the player's own the screen's family has on offer.
    std::size_t OwnLevelsOf(int formId) const;
    // Mute and fullscreen as the record has them (once the window is open).
    void ApplySettings();
    // The next language, at once, kept as the player's choice.
    void SwitchLanguage();
    // Takes in the window's settings and saves the record if anything changed.
    void KeepProgress();
    // What the screens read and add to: the player's own, or a replay's copy.
    const PlayerProgress& ShownProgress() const { return replay ? watched : kept; }

    InputRecord input;
    std::unique_ptr<PhysicsWorld> physics;
    LateralBlind transition;
    WindowForm* currentForm = nullptr;
    Screens forms;
    std::unique_ptr<WindowForm> outsideLevel;  // a level file's screen (--level), if any
    std::vector<OwnLevel> ownLevels;           // the player's own levels, in the folder's order
    int sharedCaptureImage = -1;
    long frames = 0;
    std::uint32_t seed = 0;

    std::unique_ptr<ReplayWriter> recording;
    std::optional<ReplayReader> replay;
    long firstDifferentStep = 0;
    bool clicksLate = false;  // replaying such a recording
    std::unordered_map<const WindowForm*, ClickState> lateClicks;  // each screen's last sample

    PlayerProgress kept;      // the player's settings and progress
    PlayerProgress watched;   // what the screens add to while a replay plays
    PlayerProgress lastSaved; // kept as it was at the last save (or load)
    std::unique_ptr<ProgressFile> progressFile;
    SceneSlots sceneSlots;

    int controlsForm = 0;               // the screen whose touch and pad controls are set
    bool paused = false;
    InputRecord pausedInput;            // the player's input while paused, to see a click
    std::uint8_t swallowedButtons = 0;  // the click that resumed: kept from the game until let go
};
