/*
 * Only checks that the game's header compiles and links into a test binary.
 */
#include <gtest/gtest.h>

#include "puzzle/game.h"

TEST(Smoke, Builds) { SUCCEED(); }
