// The settings screen rebinds what drives the machines, the controls file keeps it across
// runs, and a damaged file gives the defaults back without touching the player's progress.
#include "app/controls_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <optional>

#include "app/game_controls.h"
#include "platform/app/log.h"
#include "platform/desktop/device_input.h"
#include "platform/desktop/help_line.h"
#include "platform/desktop/settings_overlay.h"
#include "platform/engine.h"
#include "platform/input/input.h"
#include "platform/store/settings_store.h"

namespace fs = std::filesystem;

namespace {

SDL_Event keyEvent(SDL_Keycode key, bool down) {
    SDL_Event e{};
    // The type and the key code are the only fields set, as the tests need nothing else from a key
    // event.
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event padButtonEvent(SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// The axis a key drives while held, through devices reading `table`.
float heldAxis(const tl::ControlTable& table, SDL_Keycode key, const char* axis) {
    // Input and devices are new on each call, so a key held in one check cannot leak into the
    // next. The bindings are taken from the table at this moment, which makes earlier rebinds
    // count.
    tl::Input input;
    tl::DeviceInput devices(table.bindings());
    devices.handle(keyEvent(key, true), input);
    // The event is handled first and the frame sampled after it, so that the axis read below
    // belongs to a frame in which the key is down.
    input.sampleFrame();
    return input.axis(axis);
}

class ControlsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "controls-XXXXXX").string();
        // mkdtemp writes the generated name over the X characters in place, so it needs the
        // string's own writable buffer. A failure ends the test before any path is built on it.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // The timberline directory is not created here: write() makes it for itself, and the tests
        // that save first rely on saveControlsFile to make it.
        file = dir / "timberline" / "controls.toml";
        log.setEcho(false);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload reports a failed removal through ec instead of throwing out of
        // the teardown.
        fs::remove_all(dir, ec);
    }
    void write(const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Looks a row up by machine and control name; an empty machine name finds the controls shared
    // by all machines. A negative index means there is no such row and fails the test with the
    // control's name.
    int control(const tl::ControlTable& table, const char* machine, const char* name) {
        int c = table.find(machine, name);
        EXPECT_GE(c, 0) << name;
        return c;
    }
    // Keys into the settings screen, as the front end hands them on.
    void keys(tl::SettingsOverlay& screen, std::initializer_list<int> pressed) {
        for (int k : pressed) screen.pressKey(k);
    }
    // Presses Down until the focus arrives, so a test names the row it wants and does not depend
    // on how many rows lie between.
    void walkTo(tl::SettingsOverlay& screen, int row) {
        while (screen.focusedRow() != row) screen.pressKey(tl::keys::kDown);
    }

    fs::path dir, file;
    tl::Log log;
};

TEST_F(ControlsFileTest, ARebindOnTheScreenDrivesTheMachineAndSurvivesARestart) {
    tl::DesktopSettings settings;
    tl::ControlTable table(app::gameControls());
    int saves = 0;
    // Writing the file inside the callback means that the disk holds the latest state after each
    // change, as the second half of this test needs. The counter shows how often the screen asked
    // for a save.
    tl::SettingsOverlay screen(settings, table, [&] {
        std::string why;
        EXPECT_TRUE(app::saveControlsFile(file, settings, table, why)) << why;
        ++saves;
    });
    screen.open();
    const int boom = control(table, "Excavator", "Boom up / down");
    walkTo(screen, screen.controlRow(static_cast<std::size_t>(boom)));
    // Return on a control's cell starts the wait for a key, and the next key pressed becomes the
    // binding instead of moving the focus.
    keys(screen, {tl::keys::kReturn});
    ASSERT_TRUE(screen.waitingForKey());
    keys(screen, {'u'});
    EXPECT_FALSE(screen.waitingForKey());
    // Music down two steps, mute on.
    walkTo(screen, tl::SettingsOverlay::kMusic);
    keys(screen,
         {tl::keys::kLeft, tl::keys::kLeft, tl::keys::kDown, tl::keys::kDown, tl::keys::kReturn});
    // One save for the rebind, two for the volume steps and one for mute make 4; walking between
    // rows saves nothing.
    EXPECT_EQ(saves, 4);

    // U takes the place of R as the boom's first key and gives +1, while R must do nothing for
    // this axis any more. F, the second key, keeps giving -1.
    EXPECT_EQ(heldAxis(table, SDLK_u, "ExcvatorArm"), 1.f);
    EXPECT_EQ(heldAxis(table, SDLK_r, "ExcvatorArm"), 0.f);
    // Other machines keep their own binding of R.
    EXPECT_EQ(heldAxis(table, SDLK_r, "MoveMainArm"), 1.f);
    EXPECT_EQ(heldAxis(table, SDLK_f, "ExcvatorArm"), -1.f);
    // The help line names the new key.
    tl::Input input;
    // The axis rests at 0, so the help line has to name the control without any key being held.
    input.setAxis("ExcvatorArm", 0.f);
    tl::HelpLine help(table.bindings());
    input.sampleFrame();
    input.axis("ExcvatorArm");
    help.update(input, 0.0);
    EXPECT_NE(help.text().find("Boom up / down: U / F"), std::string::npos) << help.text();

    // The next run.
    tl::DesktopSettings again;
    // A new table starts from the defaults, so U can drive the boom here only if it came from the
    // file.
    tl::ControlTable restarted(app::gameControls());
    app::loadControlsFile(file, again, restarted, log);
    EXPECT_EQ(heldAxis(restarted, SDLK_u, "ExcvatorArm"), 1.f);
    EXPECT_EQ(heldAxis(restarted, SDLK_r, "ExcvatorArm"), 0.f);
    EXPECT_FLOAT_EQ(again.musicVolume, 0.8f);
    EXPECT_TRUE(again.mute);
    EXPECT_FALSE(again.fullscreen);
    // No .damaged copy means the loader accepted what the saver wrote. The += works on a temporary
    // copy of the path and leaves `file` unchanged.
    EXPECT_FALSE(fs::exists(fs::path(file) += ".damaged"));
}

TEST_F(ControlsFileTest, APadButtonRebindActsAsTheControlAndIsKept) {
    tl::DesktopSettings settings;
    tl::ControlTable table(app::gameControls());
    // The callback does nothing because this test saves by hand further down.
    tl::SettingsOverlay screen(settings, table, [] {});
    screen.open();
    const int handbrake = control(table, "", "Handbrake");
    walkTo(screen, screen.controlRow(static_cast<std::size_t>(handbrake)));
    keys(screen, {tl::keys::kRight, tl::keys::kReturn});  // the second key is none: pad cell
    ASSERT_EQ(screen.focusedColumn(), tl::SettingsOverlay::kPadColumn);
    screen.pressKey('x');  // a key does not bind a pad cell
    // The wait has to survive the wrong kind of input, or the pad button that follows would not be
    // taken as the binding.
    EXPECT_TRUE(screen.waitingForKey());
    screen.pressPadButton(SDL_CONTROLLER_BUTTON_X);
    EXPECT_EQ(table.padButton(static_cast<std::size_t>(handbrake)), SDL_CONTROLLER_BUTTON_X);

    tl::Input input;
    tl::DeviceInput devices(table.bindings());
    devices.handle(padButtonEvent(SDL_CONTROLLER_BUTTON_X, true), input);
    input.sampleFrame();
    EXPECT_EQ(input.axis("Handbrake"), 1.f);
    // X is released before A is pressed; were it still held, the axis would stay at 1 and say
    // nothing about A.
    devices.handle(padButtonEvent(SDL_CONTROLLER_BUTTON_X, false), input);
    devices.handle(padButtonEvent(SDL_CONTROLLER_BUTTON_A, true), input);  // the old button
    input.sampleFrame();
    EXPECT_EQ(input.axis("Handbrake"), 0.f);

    std::string why;
    ASSERT_TRUE(app::saveControlsFile(file, settings, table, why)) << why;
    tl::ControlTable restarted(app::gameControls());
    // The old settings object is passed again, as only the new table is under test: it starts with
    // the default button and must end with X.
    app::loadControlsFile(file, settings, restarted, log);
    EXPECT_EQ(restarted.padButton(static_cast<std::size_t>(handbrake)), SDL_CONTROLLER_BUTTON_X);
}

TEST_F(ControlsFileTest, ConflictsAreWithinAMachineAndResetClearsThem) {
    tl::ControlTable table(app::gameControls());
    EXPECT_FALSE(table.anyConflict());  // R on three machines is not a conflict
    const auto boom = static_cast<std::size_t>(control(table, "Excavator", "Boom up / down"));
    const auto slew = static_cast<std::size_t>(control(table, "Excavator", "Slew left / right"));
    const auto forks = static_cast<std::size_t>(control(table, "Forklift", "Forks up / down"));
    // The excavator's slew already uses Q, but the forks belong to another machine, so sharing the
    // key is allowed.
    table.setKey(forks, 0, 'q');
    EXPECT_TRUE(table.conflicts(forks, 0).empty());
    table.setKey(boom, 0, 'q');
    // The boom is on the same machine as the slew, so the two clash. The list names the other row
    // and leaves out the one asked about.
    EXPECT_EQ(table.conflicts(boom, 0), std::vector<std::size_t>{slew});
    table.setKey(boom, 1, 'w');  // W walks and drives every machine
    EXPECT_EQ(table.conflicts(boom, 1).size(), 1u);
    // One call has to undo the rebinds on both machines, which removes the clashes along with
    // them.
    table.resetToDefaults();
    EXPECT_FALSE(table.anyConflict());
    EXPECT_EQ(table.key(boom, 0), 'r');
}

TEST_F(ControlsFileTest, ADamagedFileIsSetAsideForTheDefaultsAndProgressStays) {
    const char* damaged[] = {
        "[sound\nmusic = 0.5\n",                                        // not TOML
        "[sound]\nmusic = \"loud\"\n",                                  // not a number
        "[sound]\nmusic = 3\n",                                         // out of range
        "[keys]\n\"Excavator: Boom up / down\" = [\"U\", \"Nope\"]\n",  // no such key
        "[keys]\n\"Handbrake\" = [\"B\", \"N\"]\n",                     // one key too many
        "[pad]\n\"Handbrake\" = \"Z button\"\n",                        // no such button
        "[sound]\nmute = 1\n",                                          // not true or false
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        {
            // The first engine stores progress and is shut down and destroyed before the damaged
            // file is written. The second engine below therefore finds the value only if it
            // reached the disk and outlived the failed load.
            tl::EngineOptions eo;
            eo.dataDir = dir;
            eo.echoLog = false;
            tl::Engine engine(eo);
            engine.store().setInt("levelUnlock", 4);
            engine.shutdown();
        }
        // Valid lines before the damage are not half applied.
        write(std::string("[window]\nfullscreen = true\n") + text);
        tl::DesktopSettings settings;
        tl::ControlTable table(app::gameControls());
        // The log is shared by all rounds of the loop; the mark separates this load's lines from
        // those of earlier rounds.
        log.mark();
        app::loadControlsFile(file, settings, table, log);
        // Fullscreen is off by default, so true here would reveal a partly applied file.
        EXPECT_FALSE(settings.fullscreen);
        EXPECT_FALSE(table.anyConflict());
        EXPECT_EQ(heldAxis(table, SDLK_r, "ExcvatorArm"), 1.f);
        // The directory is shared by the rounds too, so from the second one on the file has to be
        // moved away although an older .damaged copy is already there.
        EXPECT_FALSE(fs::exists(file));
        EXPECT_TRUE(fs::exists(fs::path(file) += ".damaged"));
        // A size above the mark proves that this load logged something, so back() below cannot be
        // a line from an earlier round.
        ASSERT_GT(log.lines().size(), log.markIndex());
        EXPECT_NE(log.lines().back().find("set aside"), std::string::npos) << log.lines().back();

        tl::EngineOptions eo;
        eo.dataDir = dir;
        eo.echoLog = false;
        tl::Engine engine(eo);
        // The fallback of 1 differs from the stored 4, so lost progress cannot look like kept
        // progress.
        EXPECT_EQ(engine.store().getInt("levelUnlock", 1), 4);
    }
}

TEST_F(ControlsFileTest, PanelSliderAndButtonKeysAreReboundAndKept) {
    tl::DesktopSettings settings;
    tl::ControlTable table(app::gameControls());
    const auto trolley =
        static_cast<std::size_t>(control(table, "Tower crane", "Trolley in / out"));
    const auto release = static_cast<std::size_t>(control(table, "Tower crane", "Release load"));
    // Releasing the load is a single press with one key, whereas the trolley has a key for each
    // direction, in slots 0 and 1.
    EXPECT_FALSE(table.hasSlot(release, 1));
    table.setKey(trolley, 1, 'v');
    table.setKey(release, 0, 'z');
    // What the panel keys read: the table's slider and button rows.
    const tl::ControlBindings b = table.bindings();
    // The size is asserted before sliders[1] is read, since an index past the end of a vector is
    // undefined.
    ASSERT_EQ(b.sliders.size(), 2u);
    // Slot 1 of the trolley row comes out as the second key of the second slider, so 'v' belongs
    // there.
    EXPECT_EQ(b.sliders[1].second.key, 'v');
    EXPECT_EQ(b.buttons[0].key, 'z');
    EXPECT_EQ(table.padButton(release), SDL_CONTROLLER_BUTTON_X);  // the pad button followed
    std::string why;
    ASSERT_TRUE(app::saveControlsFile(file, settings, table, why)) << why;
    tl::ControlTable restarted(app::gameControls());
    app::loadControlsFile(file, settings, restarted, log);
    EXPECT_EQ(restarted.bindings().sliders[1].second.key, 'v');
    EXPECT_EQ(restarted.bindings().buttons[0].key, 'z');
    EXPECT_FALSE(fs::exists(fs::path(file) += ".damaged"));
}

TEST_F(ControlsFileTest, UnknownControlsAreSkippedAndTheFileIsWhereXdgSays) {
    // An unknown control is passed over and the valid line after it still counts, unlike an
    // unknown key name, which condemns the whole file.
    write("[keys]\n\"Hovercraft: Lift\" = [\"J\"]\n\"Steer\" = [\"J\", \"L\"]\n");
    tl::DesktopSettings settings;
    tl::ControlTable table(app::gameControls());
    app::loadControlsFile(file, settings, table, log);
    // The first key of Steer is its negative side, so J gives -1, whereas the first key of the
    // boom gives +1.
    EXPECT_EQ(heldAxis(table, SDLK_j, "Horizontal"), -1.f);
    // The file is still in its place, so skipping a control did not count as damage.
    EXPECT_TRUE(fs::exists(file));

    // `file` is dir/timberline/controls.toml, so equality shows that the part below the configured
    // directory is added by controlsFilePath.
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    EXPECT_EQ(app::controlsFilePath(), file);
    // The environment belongs to the whole process, so the variable must not stay set for later
    // tests. Without it the directory depends on the user's account, and only the file name can be
    // checked.
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(app::controlsFilePath().filename(), "controls.toml");
}

}  // namespace
