// The game binary.
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSession.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = CommandLine::Parse(args, error);
    // A rejected command line ends here with status 2, before a session starts; the reason and the
    // usage text go to stderr.
    if (!options) {
        std::cerr << "idiom: " << error << "\n" << CommandLine::Usage();
        return 2;
    }
    return app::RunGame(*options, argc > 0 ? argv[0] : "", std::cout, std::cerr);
}
