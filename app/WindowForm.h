#pragma once
// Base of every screen. GameApp calls Update, then Draw, once per frame on the
// current form; Update reads the pass's keys and clicks from its record.
#include <string>
#include <vector>

#include "app/FormId.h"
#include "app/Sound.h"
#include "kit/InputRecord.h"

class PhysicsWorld;
class PlayerProgress;
class SceneSlots;
class Wiper;
struct OwnLevel;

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

    int formId = 0;
    int frameCount = 0;
    bool built = false;
    int captureImage = -1;    // 900 x 600 image that receives the screen before a transition
    int textColor = 0;
    bool switchesLanguage = false;  // the language key (L) works on this screen
    MusicTrack music;
    // The player's clears and best scores, which levels add to and level-selects
    // show; none for a screen run on its own.
    PlayerProgress* progress = nullptr;
    // Where scenes are saved and loaded, and a scene handed in from outside.
    SceneSlots* scenes = nullptr;
    // The player's own levels, which a level-select offers on a page of their own; none
    // while a game is recorded or replayed (a recording holds the player's input alone).
    const std::vector<OwnLevel>* ownLevels = nullptr;
    // A level that is no row of the screen table keeps its clears and scores under this
    // name ("own/<file>"); "" for a screen that keeps them under its own.
    std::string keptAs;

protected:
    // Captures what this frame has drawn so far and plays the blind onto the picture.
    void PlayBlindTo(Wiper& transition, const char* picturePath);
};
