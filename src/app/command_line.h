#pragma once
namespace app {

// timberline [--headless] [--scenario FILE] [--data-dir DIR] [--seconds N] [--scenes DIR]
//            [--frame-stats]
// timberline --screenshot FILE.png --frames N [--scene NAME | --scenario FILE]
int runCommandLine(int argc, char** argv);

}  // namespace app
