#include "program.h"

int main(int argc, char **argv)
{
    return nulajka::runProgram(argc, argv, nulajka::createGameWindows);
}
