// The command line and the files it names, run as the real binary: bad values and unreadable
// files end with a message and exit status 2, never an abort or a run that passes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int status;
    std::string output;  // stdout and stderr
};

RunResult run(const std::string& args) {
    // popen reads stdout alone, so 2>&1 folds the error messages into the same pipe. The line goes
    // through the shell, which is why '' in a case reaches the binary as an empty argument.
    std::string cmd = std::string(TIMBERLINE_BINARY) + " " + args + " 2>&1";
    // The status stays -1 when popen fails, a value that no case expects.
    RunResult r{-1, ""};
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf{};
        while (std::fgets(buf.data(), buf.size(), p)) r.output += buf.data();
        int raw = ::pclose(p);
        // pclose returns a wait status, not an exit code. Death by a signal becomes 128 plus its
        // number, as shells report it: an abort (signal 6) gives 134 and cannot pass for the
        // expected 2.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    }
    return r;
}

class CommandLineTest : public ::testing::Test {
protected:
    // The process id in the name keeps test processes running at the same time out of each other's
    // directories.
    CommandLineTest() : dir(fs::temp_directory_path() / ("tl-cli-" + std::to_string(::getpid()))) {
        fs::create_directories(dir / "data");
    }
    ~CommandLineTest() override { fs::remove_all(dir); }

    // A copy of the game's scenes where `broken` (a file of it) is a directory instead.
    std::string scenesWithDirectory(const std::string& broken) {
        const fs::path scenes = dir / ("scenes-" + broken);
        // The whole tree is copied so that the one replaced entry is the only thing wrong with it.
        fs::copy(fs::path(TIMBERLINE_SOURCE_DIR).parent_path() / "scenes", scenes,
                 fs::copy_options::recursive);
        // The file has to go first, since create_directory does not replace an existing file. A
        // directory in its place cannot be read even when the tests run as root, which removing
        // read permission would not ensure.
        fs::remove(scenes / broken);
        fs::create_directory(scenes / broken);
        return scenes.string();
    }
    // The leading space lets a case append this straight to its other arguments.
    std::string data() const { return " --data-dir " + (dir / "data").string(); }

    fs::path dir;
};

TEST_F(CommandLineTest, BadValuesAreRefused) {
    const std::pair<std::string, std::string> cases[] = {
        {"--headless --seconds nan", "--seconds needs a finite number of 0 or more, not \"nan\""},
        {"--headless --seconds inf", "not \"inf\""},
        {"--headless --seconds -1", "not \"-1\""},
        {"--headless --seconds 1e999", "not \"1e999\""},
        {"--headless --seconds 2x", "not \"2x\""},
        {"--headless --seconds ''", "not \"\""},
        {"--headless --data-dir ''", "--data-dir needs a path, not an empty value"},
        {"--scenario ''", "--scenario needs a path, not an empty value"},
        {"--headless --scenes ''", "--scenes needs a path, not an empty value"},
    };
    for (const auto& [args, message] : cases) {
        RunResult r = run(args);
        EXPECT_EQ(r.status, 2) << args << "\n" << r.output;
        // The message is searched for anywhere in the output, so log lines around it do no harm.
        EXPECT_NE(r.output.find(message), std::string::npos) << args << "\n" << r.output;
    }
    // The same options with a good value must succeed, which shows that the refusals above come
    // from the values and not from the options.
    RunResult ok = run("--headless --seconds 0.05" + data());
    EXPECT_EQ(ok.status, 0) << ok.output;
}

TEST_F(CommandLineTest, UnreadableSceneAndScenarioFilesEndWithExitStatus2) {
    const std::string order = scenesWithDirectory("build_order.yaml");
    const std::string scene = scenesWithDirectory("Consent.yaml");
    // This file opens and reads normally but holds only a comment and a blank line, so it must
    // fail for having no commands rather than as unreadable.
    std::ofstream(dir / "empty.scenario") << "# nothing but a comment\n\n";
    fs::create_directory(dir / "folder.scenario");
    // The expected messages carry the full path of the broken file, so an error blaming another
    // file fails the case.
    const std::pair<std::string, std::string> cases[] = {
        {"--headless --seconds 0.05 --scenes " + order + data(),
         order + "/build_order.yaml: cannot read (Is a directory)"},
        {"--headless --seconds 0.05 --scenes " + scene + data(),
         scene + "/Consent.yaml: cannot read (Is a directory)"},
        {"--scenario " + (dir / "folder.scenario").string() + data(),
         (dir / "folder.scenario").string() + ": cannot read (Is a directory)"},
        {"--scenario " + (dir / "missing.scenario").string() + data(),
         (dir / "missing.scenario").string() + ": cannot read (No such file or directory)"},
        {"--scenario " + (dir / "empty.scenario").string() + data(),
         (dir / "empty.scenario").string() + ": the scenario has no commands"},
    };
    for (const auto& [args, message] : cases) {
        RunResult r = run(args);
        EXPECT_EQ(r.status, 2) << args << "\n" << r.output;
        EXPECT_NE(r.output.find(message), std::string::npos) << args << "\n" << r.output;
    }
}

}  // namespace
