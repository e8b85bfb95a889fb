#include "hunt/game.h"
void hunt::Main(pc::Machine&) {}
