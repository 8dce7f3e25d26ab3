/*
 * Keeps the sound, window and control settings in a TOML file. Loading parses the whole file into
 * a Read before it touches the caller's settings or control table, so a damaged file is never half
 * applied; it is set aside and the defaults are used. Saving builds the text in memory, writes it
 * to a temporary file and renames that over the real one. Both directions name a control by
 * controlLabel, which is how a saved line finds its control again.
 */
#include "app/controls_file.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <toml.hpp>
#include <vector>

#include "platform/app/log.h"
#include "platform/desktop/help_line.h"

namespace app {

namespace {

// Thrown by parse and its helpers for any content that cannot be used, and caught in
// loadControlsFile, where its text becomes part of the log warning.
struct Damaged : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A file's settings, checked whole before any is applied.
struct Read {
    // Starts with the defaults, so a section or key absent from the file keeps its default value.
    tl::DesktopSettings settings;
    struct Keys {
        std::size_t control;
        // The position in the list is the slot: the first key goes to slot 0, the second to slot
        // 1.
        std::vector<int> keys;
    };
    std::vector<Keys> keys;
    struct Pad {
        std::size_t control;
        // May be SDL_CONTROLLER_BUTTON_INVALID, for a line with an empty name; loading then sets
        // no button.
        SDL_GameControllerButton button;
    };
    std::vector<Pad> pads;
};

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

float volume(const toml::value& table, const char* key, float fallback) {
    if (!table.contains(key)) return fallback;
    const toml::value& v = table.at(key);
    double d = 0.0;
    // Integers must be accepted too: the save code streams a full volume of 1.0 as "1", which TOML
    // reads as an integer.
    if (v.is_floating())
        d = v.as_floating();
    else if (v.is_integer())
        d = static_cast<double>(v.as_integer());
    else
        throw Damaged(std::string("sound.") + key + " is not a number");
    // Written as a negated range so that nan, which TOML allows and which fails every comparison,
    // is refused as well.
    if (!(d >= 0.0 && d <= 1.0)) throw Damaged(std::string("sound.") + key + " is not 0 to 1");
    return static_cast<float>(d);
}

bool flag(const toml::value& table, const char* section, const char* key, bool fallback) {
    if (!table.contains(key)) return fallback;
    const toml::value& v = table.at(key);
    if (!v.is_boolean()) throw Damaged(std::string(section) + "." + key + " is not true or false");
    return v.as_boolean();
}

// Null means the section is absent, which is no error. The result points into root, so root must
// outlive it.
const toml::value* section(const toml::value& root, const char* name) {
    if (!root.contains(name)) return nullptr;
    const toml::value& v = root.at(name);
    if (!v.is_table()) throw Damaged(std::string("[") + name + "] is not a table");
    return &v;
}

std::size_t controlNamed(const tl::ControlTable& controls, const std::string& label, tl::Log& log,
                         bool& found) {
    // The first control with the label wins. Since 0 is a valid index, the result means nothing
    // unless found is true.
    for (std::size_t c = 0; c < controls.controls().size(); ++c)
        if (controlLabel(controls.controls()[c]) == label) {
            found = true;
            return c;
        }
    // A control this version does not have (an older or newer game): skipped, not damage.
    log.warn("controls: no control \"" + label + "\"; its line is skipped");
    found = false;
    return 0;
}

Read parse(const std::filesystem::path& file, const tl::ControlTable& controls, tl::Log& log) {
    toml::value root;
    try {
        root = toml::parse(file.string());
    } catch (const std::exception& e) {
        // toml11's message already names the file and line.
        throw Damaged(e.what());
    }
    Read read;
    if (const toml::value* sound = section(root, "sound")) {
        read.settings.musicVolume = volume(*sound, "music", read.settings.musicVolume);
        read.settings.effectsVolume = volume(*sound, "effects", read.settings.effectsVolume);
        read.settings.mute = flag(*sound, "sound", "mute", read.settings.mute);
    }
    if (const toml::value* window = section(root, "window"))
        read.settings.fullscreen = flag(*window, "window", "fullscreen", false);
    if (const toml::value* keys = section(root, "keys")) {
        for (const auto& [label, value] : keys->as_table()) {
            bool found = false;
            std::size_t c = controlNamed(controls, label, log, found);
            // Skipped before its value is looked at, so an unknown control's line cannot make the
            // file damaged, whatever it holds.
            if (!found) continue;
            if (!value.is_array()) throw Damaged("keys.\"" + label + "\" is not a list of keys");
            Read::Keys entry{c, {}};
            for (const toml::value& k : value.as_array()) {
                // An entry that is not a string takes the same -1 path as an unknown key name.
                int key = k.is_string() ? tl::keyFromName(k.as_string().str) : -1;
                if (key < 0) throw Damaged("keys.\"" + label + "\" holds a key with no name");
                entry.keys.push_back(key);
            }
            // The count must match exactly: a control with a second slot needs two keys, any other
            // needs one. A short list would otherwise leave a slot at its default unnoticed.
            const int slots = controls.hasSlot(c, 1) ? 2 : 1;
            if (static_cast<int>(entry.keys.size()) != slots)
                throw Damaged("keys.\"" + label + "\" needs " + std::to_string(slots) +
                              (slots == 1 ? " key" : " keys"));
            read.keys.push_back(std::move(entry));
        }
    }
    if (const toml::value* pad = section(root, "pad")) {
        for (const auto& [label, value] : pad->as_table()) {
            bool found = false;
            std::size_t c = controlNamed(controls, label, log, found);
            if (!found) continue;
            if (!value.is_string()) throw Damaged("pad.\"" + label + "\" is not a button name");
            std::string name = value.as_string().str;
            SDL_GameControllerButton b = tl::padButtonFromName(name);
            if (b == SDL_CONTROLLER_BUTTON_INVALID && !name.empty())
                throw Damaged("pad.\"" + label + "\": no pad button \"" + name + "\"");
            read.pads.push_back({c, b});
        }
    }
    return read;
}

}  // namespace

// This text is the key in the file: machine "Crane" with name "Lift" gives "Crane: Lift". Changing
// the format would make lines in existing files unknown, and loading would skip them.
std::string controlLabel(const tl::ControlTable::Control& control) {
    return control.machine.empty() ? control.name : control.machine + ": " + control.name;
}

std::filesystem::path controlsFilePath() {
    std::filesystem::path base;
    // A relative XDG_CONFIG_HOME is ignored, as the XDG specification asks, and HOME is tried
    // next: /home/me gives /home/me/.config/timberline/controls.toml. With neither, the empty path
    // tells loading and saving that there is no place for the file.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".config";
    else
        return {};
    return base / "timberline" / "controls.toml";
}

void loadControlsFile(const std::filesystem::path& file, tl::DesktopSettings& settings,
                      tl::ControlTable& controls, tl::Log& log) {
    std::error_code ec;
    // With no file, settings and controls stay as the caller passed them; they are not reset. An
    // error while looking counts as no file.
    if (file.empty() || !std::filesystem::exists(file, ec)) return;
    try {
        Read read = parse(file, controls, log);
        settings = read.settings;
        // Clears earlier bindings first, so a control the file does not mention ends at its
        // default and not at its previous key.
        controls.resetToDefaults();
        for (const Read::Keys& k : read.keys)
            for (std::size_t slot = 0; slot < k.keys.size(); ++slot)
                controls.setKey(k.control, static_cast<int>(slot), k.keys[slot]);
        // Buttons after keys: a pad button acts as the control's key as now bound.
        for (const Read::Pad& p : read.pads)
            if (p.button != SDL_CONTROLLER_BUTTON_INVALID)
                controls.setPadButton(p.control, p.button);
    } catch (const Damaged& e) {
        std::filesystem::path aside = file;
        aside += ".damaged";
        // Moving the file away keeps its text for the user, as the next save would overwrite it.
        // An earlier ".damaged" file is replaced. If the rename fails, ec selects the other
        // wording of the warning.
        std::filesystem::rename(file, aside, ec);
        log.warn("controls: " + file.string() + " cannot be used (" + e.what() + "); " +
                 (ec ? "it stays where it is" : "set aside as " + aside.string()) +
                 ", default settings and controls are used");
        // parse threw before anything was applied, so without this the caller's previous values
        // would remain, contrary to the warning.
        settings = tl::DesktopSettings{};
        controls.resetToDefaults();
    }
}

bool saveControlsFile(const std::filesystem::path& file, const tl::DesktopSettings& settings,
                      const tl::ControlTable& controls, std::string& error) {
    if (file.empty()) {
        error = "no configuration folder (neither XDG_CONFIG_HOME nor HOME is set)";
        return false;
    }
    std::ostringstream out;
    out << "# Timberline's sound, window and controls, as the settings screen left them.\n"
           "# Keys by name (\"R\", \"Space\", \"Up\"); pad buttons: A, B, X, Y, Back, Start,\n"
           "# \"Left shoulder\", \"Right shoulder\", \"D-pad up\" ... A file that cannot be\n"
           "# read is set aside and the defaults are used.\n\n";
    // The stream's default six significant digits turn the float 0.8f back into 0.8, without its
    // binary tail.
    out << "[sound]\nmusic = " << settings.musicVolume << "\neffects = " << settings.effectsVolume
        << "\nmute = " << (settings.mute ? "true" : "false") << "\n\n";
    out << "[window]\nfullscreen = " << (settings.fullscreen ? "true" : "false") << "\n\n";
    out << "[keys]\n";
    const auto& list = controls.controls();
    for (std::size_t c = 0; c < list.size(); ++c) {
        // Loading reads these names through keyFromName, and one it does not know makes the whole
        // file damaged, so the two functions must agree.
        out << quoted(controlLabel(list[c])) << " = [" << quoted(tl::keyName(controls.key(c, 0)));
        if (controls.hasSlot(c, 1)) out << ", " << quoted(tl::keyName(controls.key(c, 1)));
        out << "]\n";
    }
    out << "\n[pad]\n";
    for (std::size_t c = 0; c < list.size(); ++c) {
        SDL_GameControllerButton b = controls.padButton(c);
        if (b != SDL_CONTROLLER_BUTTON_INVALID)
            out << quoted(controlLabel(list[c])) << " = " << quoted(tl::padButtonName(b)) << "\n";
    }
    std::error_code ec;
    // A failure here is not checked: the temporary file then cannot be opened, and that is
    // reported below.
    std::filesystem::create_directories(file.parent_path(), ec);
    // In the same folder as the target, so the rename stays within one file system and can replace
    // the old file in one step.
    std::filesystem::path temporary = file;
    temporary += ".new";
    {
        std::ofstream f(temporary, std::ios::trunc);
        f << out.str();
        // Pushes the buffer out before the check, so that a full disk shows up here. The enclosing
        // block then closes the file before it is renamed. On failure the previous file is
        // untouched.
        f.flush();
        if (!f) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        error = "cannot replace " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace app
