// The program block of "Les tours de Kavro".

#include "shell/program.h"

int main(int argc, char** argv) {
    return kavro::RunProgram(argc, argv);
}
