#pragma once
#include "games/weightlessness/WeightlessnessGame.h"
#include "games/shared/LevelSelect.h"

// The level-select: switches gravity off for the whole family on entry and back
// on toward the main menu; the title box floats and bounces about behind the key help.
class WeightlessnessGame_Menu : public LevelSelectScreen<WeightlessnessGame> {
public:
    WeightlessnessGame_Menu();
};
