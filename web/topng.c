/* Rewrites BMP pictures as PNG data under the same file names: the browser build
 * loads pictures by their content, and PNG is a fraction of the download.
 * Usage: topng FILE...   (each FILE is replaced in place) */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>

int main(int argc, char** argv) {
    int failed = 0;
    for (int i = 1; i < argc; ++i) {
        SDL_Surface* picture = SDL_LoadBMP(argv[i]);
        if (!picture || IMG_SavePNG(picture, argv[i]) != 0) {
            fprintf(stderr, "topng: %s: %s\n", argv[i], SDL_GetError());
            failed = 1;
        }
        SDL_FreeSurface(picture);
    }
    return failed;
}
