#pragma once
// The screens that are always there, by number. Update returns a screen's number to
// switch to it (0: stay). Levels have no constant: the screen table numbers them
// after these, in its own order, and code finds one by name (ScreenNamed) or by its
// family and place among the family's levels (ScreensOf).
enum FormId : int {
    FORM_STAY = 0,
    FORM_OPENING_DEMO,
    FORM_MAIN_MENU,
    FORM_BREAKER_MENU,
    FORM_BREAKER_TUTORIAL,
    FORM_ROLLING_MENU,
    FORM_ROLLING_TUTORIAL,
    FORM_WEIGHTLESS_MENU,
    FORM_WEIGHTLESS_TUTORIAL,
    FORM_FREE_SPACE,
    kFirstLevelScreen,  // the screen table numbers its levels from here
};
