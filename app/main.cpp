/*
 * Runs the game with the help's warm-up armed.
 */
#include "app/program.h"

int main(int argc, char **argv)
{
    // Called after the application object exists, as widgets require.
    return nulajka::runProgram(argc, argv, [] {
        auto game = nulajka::createGameWindows();
        nulajka::warmUpHelp(*game);
        return game;
    });
}
