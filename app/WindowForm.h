#pragma once
// Base of every screen. GameApp calls Update, then Draw, once per frame on the
// current form, and samples the mouse into it at the end of the frame.
#include "app/FormId.h"
#include "app/Sound.h"
#include "kit/InputRecord.h"

class PhysicsWorld;
class PlayerProgress;
class SceneSlots;
class Wiper;

class WindowForm {
public:
    virtual ~WindowForm() = default;

    // The screen's logic, with this pass's input; returns 0 to stay or the FormId
    // of the next screen.
    virtual int Update(PhysicsWorld& world, const InputRecord& input) = 0;
    // Draws the frame from what Update left; reads no input. A form that leaves
    // with the transition plays it here.
    virtual void Draw(PhysicsWorld& world, Wiper& transition) = 0;
    // Loads pictures (and, for the game families, sounds) once at start-up.
    virtual void LoadResources() = 0;

    // Samples the mouse from a pass's record: a click is true for one sample, and
    // only for exactly one button. The next Update reads the sample.
    void UpdateMouse(const InputRecord& input);

    int formId = 0;
    int frameCount = 0;
    bool built = false;
    int mouseX = 0;
    int mouseY = 0;
    bool leftClicked = false;
    bool rightClicked = false;
    bool leftDown = true;     // true: a button already held on entry gives no click
    bool rightDown = true;
    // A finger is on the game (the cursor follows it), and it went down in this sample.
    bool fingerOn = false;
    bool fingerLanded = false;
    int captureImage = -1;    // 900 x 600 image that receives the screen before a transition
    int textColor = 0;
    bool switchesLanguage = false;  // the language key (L) works on this screen
    MusicTrack music;
    // The player's clears and best scores, which levels add to and level-selects
    // show; none for a screen run on its own.
    PlayerProgress* progress = nullptr;
    // Where scenes are saved and loaded, and a scene handed in from outside.
    SceneSlots* scenes = nullptr;

protected:
    // Captures what this frame has drawn so far and plays the blind onto the picture.
    void PlayBlindTo(Wiper& transition, const char* picturePath);
};
