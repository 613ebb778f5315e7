/*
 * Runs sprite generation for one output folder and turns the outcome into an exit status: 0 when
 * it finishes, 1 when a standard exception or an art error stops it, 2 for wrong arguments.
 */
#include <filesystem>
#include <iostream>

#include "ArtError.h"
#include "ArtGenerator.h"

// artgen <output-dir>: draws every sprite sheet of the game into that folder.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: artgen <output-dir>\n";
        return 2;
    }
    try {
        std::filesystem::create_directories(argv[1]);
        df::artgen::ArtGenerator(argv[1]).Run();
    } catch (const df::artgen::ArtError& e) {
        std::cerr << "artgen: " << e.what() << '\n';
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "artgen: " << argv[1] << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}
