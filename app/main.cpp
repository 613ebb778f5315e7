/*
 * Hands the command line to the game and returns its exit code.
 */
#include "platform/runtime/GameApp.h"

int main(int argc, char** argv) {
    return df::GameApp::Main(argc, argv);
}
