#pragma once
#include "games/rolling/RollingGame.h"
#include "games/shared/LevelSelect.h"

// The rolling game's level-select: the big title ball drops in, bounces and rolls
// between invisible walls while the player picks a stage, the tutorial or the way back.
class RollingGame_Menu : public LevelSelectScreen<RollingGame> {
public:
    RollingGame_Menu();

    // The scene's fixed ids: three walls (0 to 2) and the title ball (3).
    static constexpr int kSceneBodyCount = 4;
};
