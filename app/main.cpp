// Entry point: one GameApp, run until Esc or the window closes.
#include <cstdio>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/GameApp.h"
#include "kit/Kit.h"

int main() {
    int result = 0;
    {
        GameApp app;
        result = app.Run();
    }
#ifdef __EMSCRIPTEN__
    // A page cannot close itself: it shows that the game has ended instead of a still canvas.
    EM_ASM({ if (Module.onGameEnded) Module.onGameEnded($0); }, result);
#endif
    if (result == -1) {
        std::fprintf(stderr, "game: cannot open the game window: %s\n", KitError());
        return 1;
    }
    return 0;
}
