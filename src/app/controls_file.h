#pragma once
// The player's desktop settings and controls in a file they can read and edit:
// $XDG_CONFIG_HOME/timberline/controls.toml (~/.config when XDG_CONFIG_HOME is unset).
// Progress is not kept here: it stays in the settings store.
#include <filesystem>
#include <string>

#include "platform/desktop/control_table.h"
#include "platform/desktop/desktop_settings.h"

namespace tl {
class Log;
}

namespace app {

// Empty when neither XDG_CONFIG_HOME nor HOME is set.
std::filesystem::path controlsFilePath();

// Reads the file into `settings` and `controls`. No file leaves the defaults. A file that
// cannot be read or holds what no setting takes is renamed to controls.toml.damaged, with a
// warning, and the defaults stay: nothing of it is half applied.
void loadControlsFile(const std::filesystem::path& file, tl::DesktopSettings& settings,
                      tl::ControlTable& controls, tl::Log& log);

// Writes every setting and control (through a temporary file, so a crash leaves the old
// one whole). False and `error` when it cannot.
bool saveControlsFile(const std::filesystem::path& file, const tl::DesktopSettings& settings,
                      const tl::ControlTable& controls, std::string& error);

// "Excavator: Boom up / down": a control's name on the settings screen and in the file.
std::string controlLabel(const tl::ControlTable::Control& control);

}  // namespace app
