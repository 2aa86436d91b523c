// Entry point: one GameApp, run until Esc or the window closes.
#include <cstdio>

#include "app/GameApp.h"
#include "kit/Kit.h"

int main() {
    int result = 0;
    {
        GameApp app;
        result = app.Run();
    }
    if (result == -1) {
        std::fprintf(stderr, "game: cannot open the game window: %s\n", KitError());
        return 1;
    }
    return 0;
}
