#pragma once

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace df::test {

// Debian's Tiled editor and its rasterizer, run headless as a designer's machine would run
// them (`make test` installs the `tiled` package). Qt needs its offscreen platform and a
// private runtime folder; the config folder keeps the editor's settings out of the real home.
class TiledTools {
  public:
    struct Result {
        int exitCode;
        std::string output;
    };

    // `args` already quoted for the shell; `workDir` holds the tools' settings.
    static Result Run(const std::string& tool, const std::string& args,
                      const std::filesystem::path& workDir) {
        const std::filesystem::path runtime = workDir / "qt-runtime";
        std::filesystem::create_directories(runtime);
        ::chmod(runtime.c_str(), 0700);
        const std::string cmd = "QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=\"" + runtime.string() +
                                "\" XDG_CONFIG_HOME=\"" + (workDir / "qt-config").string() + "\" " +
                                tool + " " + args + " 2>&1";
        FILE* pipe = popen(cmd.c_str(), "r");
        std::string out;
        char buf[4096];
        while (pipe && fgets(buf, sizeof buf, pipe)) {
            out += buf;
        }
        const int status = pipe ? pclose(pipe) : -1;
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
    }

    static std::string Quote(const std::string& path) { return "\"" + path + "\""; }
};

}  // namespace df::test
