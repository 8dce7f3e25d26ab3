#pragma once
namespace app {

// timberline [--headless] [--scenario FILE] [--data-dir DIR] [--seconds N] [--scenes DIR]
int runCommandLine(int argc, char** argv);

}  // namespace app
