/* Rasterises one square SVG into a PNG of SIZE pixels a side with the game's own SVG reader, so
   the page's icons come out as the game draws its pictures. Built and run by scripts/web:
     node make-icon.js IN.svg OUT.png SIZE */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    if (argc != 4 || atoi(argv[3]) <= 0) {
        fprintf(stderr, "usage: make-icon IN.svg OUT.png SIZE\n");
        return 2;
    }
    const int size = atoi(argv[3]);
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* picture = in ? IMG_LoadSizedSVG_RW(in, size, size) : NULL;
    if (in) SDL_RWclose(in);
    if (!picture) {
        fprintf(stderr, "make-icon: cannot read %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    const int saved = IMG_SavePNG(picture, argv[2]);
    SDL_FreeSurface(picture);
    if (saved != 0) {
        fprintf(stderr, "make-icon: cannot write %s: %s\n", argv[2], SDL_GetError());
        return 1;
    }
    return 0;
}
