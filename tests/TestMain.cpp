// The tests' main: the game's component types are registered once, before any test loads content,
// as the app does when it starts.

#include "Structure/GameTypes.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    Structure::registerGameTypes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
