/*
 * Defines the entry point with an empty body, so calling it returns at once.
 */
#include "aim/aim.h"
void aim::Main(pc::Machine&) {}
