#pragma once
// Runs a scenario text through the real binary (headless, its own data folder) and keeps its
// exit status and standard output.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace testing_support {

struct RunResult {
    int status;
    std::string output;
};

// `tag` names the temporary folder, so that test files run side by side do not share one.
inline RunResult runScenario(const std::string& text, const std::string& tag) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("tl-" + tag + "-" + std::to_string(::getpid()));
    fs::create_directories(dir / "data");
    fs::path file = dir / "case.scenario";
    std::ofstream(file) << text;
    std::string cmd = std::string(TIMBERLINE_BINARY) + " --headless --scenario " + file.string() +
                      " --data-dir " + (dir / "data").string() + " 2>/dev/null";
    RunResult r{-1, ""};
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf{};
        while (std::fgets(buf.data(), buf.size(), p)) r.output += buf.data();
        int raw = ::pclose(p);
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    fs::remove_all(dir);
    return r;
}

}  // namespace testing_support
