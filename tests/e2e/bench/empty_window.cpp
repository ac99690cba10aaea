// The floor for the start-up figures: the least an SDL program can do to show a window the
// size of the game's smallest one, drawn once.
#include <SDL.h>

#include <cstdio>

int main(int, char**) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
    return 1;
  }
  // 468 x 300: the game's fitted window for one player on a 4 x 4 board.
  SDL_Window* window = SDL_CreateWindow("Empty SDL window", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 468,
                                        300, 0);
  SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
  if (surface == nullptr) {
    std::fprintf(stderr, "no window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0xC0, 0xC0, 0xC0));
  SDL_UpdateWindowSurface(window);
  for (SDL_Event event; SDL_WaitEvent(&event);) {
    if (event.type == SDL_QUIT) break;
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
