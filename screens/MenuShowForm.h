#pragma once
// The main menu: four buttons, each four picture pieces on an invisible shelf.
// A click knocks a button apart; 80 updates later the chosen game starts.
#include <array>

#include "app/WindowForm.h"

class MenuShowForm : public WindowForm {
public:
    MenuShowForm();
    int Update(PhysicsWorld& world, const InputRecord& input) override;
    void Draw(PhysicsWorld& world, Wiper& transition) override;
    void LoadResources() override;

    static constexpr int kButtonCount = 4;
    // Updates counted from a button's click; the game starts once the count passes this.
    static constexpr int kChosenDelay = 80;
    // The menu's bodies are ids 1 to 20: a shelf then its four pieces, per button.
    static constexpr int kFirstBodyId = 1;
    static constexpr int kLastBodyId = 20;

    // Which game each button leads to, in button order.
    static constexpr int kButtonTargets[kButtonCount] = {FORM_BREAKER_MENU, FORM_ROLLING_MENU,
                                                         FORM_WEIGHTLESS_MENU, FORM_FREE_SPACE};

    // The pieces' pictures, four per button in button order.
    std::array<int, 16> buttonImages{};
    int backgroundImage = -1;
    MusicTrack menuMusic;
    SoundClip breakSound;

    std::array<bool, kButtonCount> chosen{};
    std::array<int, kButtonCount> chosenFrames{};

    // The button whose rectangle holds (x, y), or -1. The edges themselves miss.
    static int ButtonAt(int x, int y);

private:
    void KnockApart(PhysicsWorld& world, int button);
};
