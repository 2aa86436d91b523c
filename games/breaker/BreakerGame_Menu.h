#pragma once
#include "games/breaker/BreakerGame.h"
#include "games/shared/LevelSelect.h"

// The demolition game's level-select: the title board drops into a walled box
// while the key choices are listed.
class BreakerGame_Menu : public LevelSelectScreen<BreakerGame> {
public:
    BreakerGame_Menu();

    // The four bodies always take ids 0 to 3.
    static constexpr int kBodyCount = 4;
};
