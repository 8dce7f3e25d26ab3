// Pictures of the desktop front end: `timberline --screenshot` renders a scene offscreen and
// these look for what must be in the picture. They need a display (see
// on_display_front_end.h).
#include <gtest/gtest.h>
#include <spawn.h>
#include <stb_image.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <yaml-cpp/yaml.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "desktop/on_display_front_end.h"
#include "platform/desktop/camera_view.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/math/space.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(TIMBERLINE_SCENES_DIR).parent_path();

struct Rgb {
    int r, g, b;
};

int distance(Rgb a, Rgb b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

Rgb fromColor(float r, float g, float b) {
    return {static_cast<int>(std::lround(r * 255)), static_cast<int>(std::lround(g * 255)),
            static_cast<int>(std::lround(b * 255))};
}

std::string show(Rgb c) {
    // Appended piece by piece: `"(" + std::string&&` makes GCC 12 at -O3 report a false
    // overlapping copy (-Wrestrict).
    std::string out = "(";
    for (int v : {c.r, c.g, c.b}) {
        if (out.size() > 1) out += ", ";
        out += std::to_string(v);
    }
    out += ')';
    return out;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    Rgb at(float x, float y) const {
        int ix = std::clamp(static_cast<int>(x), 0, width - 1);
        int iy = std::clamp(static_cast<int>(y), 0, height - 1);
        const unsigned char* p = &rgba[(static_cast<std::size_t>(iy) * width + ix) * 4];
        return {p[0], p[1], p[2]};
    }
};

// What a scene file says about one UI element.
struct Element {
    std::string name;
    float x, y, width, height;
    std::optional<Rgb> imageColor;
    float imageAlpha = 1.f;
    bool button = false;
    bool visible = true;  // active, as are its parents, under no see-through canvas group
    bool contains(tl::Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

bool activeIn(const YAML::Node& o) {
    return !o["active"] || o["active"].as<bool>();
}

// In drawing order: a file's objects, each followed by its children.
void collect(const YAML::Node& objects, bool visible, std::vector<Element>& out) {
    if (!objects || !objects.IsSequence()) return;
    for (const YAML::Node& o : objects) {
        bool shown = visible && activeIn(o);
        for (const YAML::Node& c : o["components"])
            if (c["type"].as<std::string>() == "CanvasGroup" && c["alpha"] &&
                c["alpha"].as<float>() < 1.f)
                shown = false;
        if (o["rect"]) {
            std::vector<float> r = o["rect"].as<std::vector<float>>();
            Element e{o["name"].as<std::string>(),
                      r[0],
                      r[1],
                      r[2],
                      r[3],
                      std::nullopt,
                      1.f,
                      false,
                      shown};
            for (const YAML::Node& c : o["components"]) {
                std::string type = c["type"].as<std::string>();
                if (type == "Button") e.button = true;
                if (type == "Image") {
                    std::vector<float> color = c["color"] ? c["color"].as<std::vector<float>>()
                                                          : std::vector<float>{1, 1, 1, 1};
                    e.imageColor = fromColor(color[0], color[1], color[2]);
                    e.imageAlpha = color.size() > 3 ? color[3] : 1.f;
                }
            }
            out.push_back(e);
        }
        collect(o["children"], shown, out);
    }
}

std::vector<Element> elementsOf(const fs::path& sceneFile) {
    std::vector<Element> out;
    collect(YAML::LoadFile(sceneFile.string())["objects"], true, out);
    return out;
}

const Element& named(const std::vector<Element>& elements, const std::string& name) {
    for (const Element& e : elements)
        if (e.name == name) return e;
    throw std::runtime_error("no element " + name);
}

class OnDisplayPictures : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testing_support::displayTestsEnabled()) GTEST_SKIP() << testing_support::kNeedsDisplay;
        std::string pattern = (fs::temp_directory_path() / "timberline-pictures-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }

    // Runs `timberline --screenshot FILE ARGS...` and reads the picture.
    Picture shoot(std::vector<std::string> args) {
        fs::path file = dir_ / ("shot" + std::to_string(++shots_) + ".png");
        std::vector<std::string> words{TIMBERLINE_BINARY, "--screenshot", file.string()};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        int status = -1;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0 ||
            waitpid(pid, &status, 0) != pid) {
            ADD_FAILURE() << "cannot run " << TIMBERLINE_BINARY;
            return {};
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "timberline failed: " << status;
        Picture p;
        int channels = 0;
        unsigned char* pixels = stbi_load(file.string().c_str(), &p.width, &p.height, &channels, 4);
        if (!pixels) {
            ADD_FAILURE() << "no picture at " << file;
            return {};
        }
        p.rgba.assign(pixels, pixels + static_cast<std::size_t>(p.width) * p.height * 4);
        stbi_image_free(pixels);
        return p;
    }

    fs::path dir_;
    int shots_ = 0;
};

// A picture with few colours is blank, black or a single panel.
void expectNotBlank(const Picture& p) {
    std::set<int> colors;
    for (std::size_t i = 0; i < p.rgba.size(); i += 4 * 7)
        colors.insert((p.rgba[i] >> 3) << 10 | (p.rgba[i + 1] >> 3) << 5 | (p.rgba[i + 2] >> 3));
    EXPECT_GT(colors.size(), 40u) << "the picture looks blank";
}

// Where `view` shows a world point in a 1280x720 picture.
tl::Vec2 pixelOf(const tl::CameraView& view, tl::Vec3 point) {
    tl::Vec4 clip =
        tl::projectionMatrix(view, 1280.f / 720.f) * tl::viewMatrix(view) * tl::Vec4(point, 1.f);
    return {(clip.x / clip.w * 0.5f + 0.5f) * 1280.f, (0.5f - clip.y / clip.w * 0.5f) * 720.f};
}

// Inside the element, clear of its centred label and its rounded corners.
tl::Vec2 insideNearLeft(const Element& e) {
    return {e.x + 10.f, e.y + e.height * 0.5f};
}

// The test's own level-like scene: shapes on the ground under the sky, and one widget of
// each kind and look.
TEST_F(OnDisplayPictures, ProbeSceneShowsEachWidgetWhereItsFileSaysOverTheGroundAndSky) {
    const fs::path scene = kSource / "tests/desktop/ui_probe.yaml";
    Picture p = shoot({"--frames", "3", "--scene", scene.string()});
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);
    expectNotBlank(p);
    std::vector<Element> ui = elementsOf(scene);

    // A button in its normal look shows its image's colour, and only inside its rect.
    const Element& start = named(ui, "Start");
    tl::Vec2 in = insideNearLeft(start);
    EXPECT_LE(distance(p.at(in.x, in.y), *start.imageColor), 6) << show(p.at(in.x, in.y));
    EXPECT_GT(distance(p.at(start.x - 8, in.y), *start.imageColor), 40);
    EXPECT_GT(distance(p.at(start.x + start.width + 8, in.y), *start.imageColor), 40);

    // The same colour on a button that takes no presses is dimmed and see-through.
    const Element& locked = named(ui, "Locked");
    Rgb lockedPixel = p.at(insideNearLeft(locked).x, insideNearLeft(locked).y);
    EXPECT_GT(distance(lockedPixel, *locked.imageColor), 30) << show(lockedPixel);
    EXPECT_LT(lockedPixel.g, locked.imageColor->g);

    // Half opacity from a canvas group: halfway between what is behind and white.
    const Element& faded = named(ui, "Faded");
    tl::Vec2 f = insideNearLeft(faded);
    Rgb behind = p.at(faded.x - 6, f.y), shown = p.at(f.x, f.y);
    Rgb half{(behind.r + 255) / 2, (behind.g + 255) / 2, (behind.b + 255) / 2};
    EXPECT_LE(distance(shown, half), 12) << show(shown) << " over " << show(behind);

    // A quarter-filled image: its colour in the first quarter, what is behind past it.
    const Element& bar = named(ui, "Progress");
    float barY = bar.y + bar.height * 0.5f;
    EXPECT_LE(distance(p.at(bar.x + bar.width * 0.1f, barY), *bar.imageColor), 6);
    EXPECT_LE(distance(p.at(bar.x + bar.width * 0.6f, barY), p.at(bar.x - 6, barY)), 12);

    // The 3D view: sky along the top, ground (not sky) along the bottom.
    Rgb sky = p.at(640, 2);
    EXPECT_GT(sky.b, sky.r + 20) << show(sky);
    tl::Vec3 h = tl::SceneRenderer::horizonColor();
    Rgb horizon = fromColor(h.x, h.y, h.z);
    for (float x : {100.f, 640.f, 1180.f}) {
        Rgb ground = p.at(x, 700);
        EXPECT_GT(distance(ground, horizon), 60) << "x " << x << ": " << show(ground);
        EXPECT_GT(ground.g, ground.b) << "x " << x << ": " << show(ground);
    }

    // Each shape where the default view (the scene has no camera) sees its centre, in its hue.
    struct ShapeCase {
        const char* name;
        tl::Vec3 center;
        bool (*hue)(Rgb);
    } shapes[] = {
        {"red box", {0, 1, 0}, [](Rgb c) { return c.r > c.g + 60 && c.r > c.b + 60; }},
        {"blue cylinder", {-5, 1.5f, 3}, [](Rgb c) { return c.b > c.r + 60 && c.b > c.g + 40; }},
        {"yellow sphere", {5, 1.25f, 3}, [](Rgb c) { return c.r > c.b + 80 && c.g > c.b + 60; }},
    };
    tl::CameraView view = tl::defaultCameraView();
    for (const ShapeCase& s : shapes) {
        tl::Vec2 at = pixelOf(view, s.center);
        Rgb c = p.at(at.x, at.y);
        EXPECT_TRUE(s.hue(c)) << s.name << " at (" << at.x << ", " << at.y << "): " << show(c);
    }
}

// Every button with a picture that is on screen when the scene starts shows that picture's
// colour inside its rect, unless something drawn later covers the spot.
void expectButtonsWhereTheFilePutsThem(const Picture& p, const fs::path& scene) {
    std::vector<Element> elements = elementsOf(scene);
    int checked = 0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const Element& e = elements[i];
        if (!e.visible || !e.button || !e.imageColor) continue;
        tl::Vec2 in = insideNearLeft(e);
        bool covered = false;
        for (std::size_t j = i + 1; j < elements.size(); ++j)
            covered = covered ||
                      (elements[j].visible && elements[j].imageColor && elements[j].contains(in));
        if (covered) continue;
        ++checked;
        // A see-through picture blends with what is behind it, seen just beside the button.
        Rgb expected = *e.imageColor;
        if (e.imageAlpha < 1.f) {
            Rgb behind = e.x >= 8.f ? p.at(e.x - 6.f, in.y) : p.at(e.x + e.width + 6.f, in.y);
            auto blend = [&](int c, int b) {
                return static_cast<int>(std::lround(c * e.imageAlpha + b * (1.f - e.imageAlpha)));
            };
            expected = {blend(expected.r, behind.r), blend(expected.g, behind.g),
                        blend(expected.b, behind.b)};
        }
        EXPECT_LE(distance(p.at(in.x, in.y), expected), 8)
            << e.name << ": " << show(p.at(in.x, in.y)) << " for " << show(expected);
    }
    EXPECT_GT(checked, 0) << scene << " shows no button with a picture";
}

// A scene with a camera is drawn from it: the truck's red cab appears where that camera sees
// it, and the hold buttons of the on-screen controls where the file puts them.
TEST_F(OnDisplayPictures, TimberYardIsDrawnFromItsCamera) {
    const fs::path scene = kSource / "tests/desktop/timber_yard.yaml";
    Picture p = shoot({"--frames", "3", "--scene", scene.string()});
    ASSERT_EQ(p.width, 1280);
    expectNotBlank(p);
    YAML::Node objects = YAML::LoadFile(scene.string())["objects"];
    auto find = [](const YAML::Node& list, const std::string& name) {
        for (const YAML::Node& o : list)
            if (o["name"].as<std::string>() == name) return o;
        throw std::runtime_error("no object " + name);
    };
    auto vec = [](const YAML::Node& n) {
        std::vector<float> v = n.as<std::vector<float>>();
        return tl::Vec3(v[0], v[1], v[2]);
    };
    YAML::Node cameraNode = find(objects, "Camera");
    tl::CameraView view;
    view.position = vec(cameraNode["position"]);
    view.rotation = tl::fromEuler(vec(cameraNode["rotation"]));
    view.verticalFov = cameraNode["components"][0]["fieldOfView"].as<float>();
    YAML::Node truck = find(objects, "Truck");
    tl::Vec3 cab = vec(truck["position"]) + tl::fromEuler(vec(truck["rotation"])) *
                                                vec(find(truck["children"], "Cab")["position"]);
    tl::Vec2 at = pixelOf(view, cab);
    Rgb c = p.at(at.x, at.y);
    EXPECT_TRUE(c.r > c.g + 60 && c.r > c.b + 60)
        << "cab at (" << at.x << ", " << at.y << "): " << show(c);
    expectButtonsWhereTheFilePutsThem(p, scene);
}

struct GameSceneCase {
    const char* name;
    int frames;
};

// Test names and failures name the scene, not the case's bytes.
void PrintTo(const GameSceneCase& c, std::ostream* os) {
    *os << c.name;
}

class OnDisplayScenePictures : public OnDisplayPictures,
                               public ::testing::WithParamInterface<GameSceneCase> {};

TEST_P(OnDisplayScenePictures, ShowTheirButtonsWhereTheSceneFilePutsThem) {
    const fs::path scene =
        fs::path(TIMBERLINE_SCENES_DIR) / (std::string(GetParam().name) + ".yaml");
    if (!fs::exists(scene)) GTEST_SKIP() << "no " << GetParam().name << " scene yet";
    Picture p = shoot({"--frames", std::to_string(GetParam().frames), "--scene", GetParam().name});
    ASSERT_EQ(p.width, 1280);
    expectNotBlank(p);
    expectButtonsWhereTheFilePutsThem(p, scene);
}

// The game's own level, played into level 2 (no intro, so the HUD is up; its briefing closed)
// and seen through
// the follow camera: its buttons where the file puts them, ground under the sky, and the
// worker in front of the camera.
TEST_F(OnDisplayPictures, GameplayShowsItsHudGroundAndPlayer) {
    const fs::path scene = fs::path(TIMBERLINE_SCENES_DIR) / "GamePlay.yaml";
    const fs::path scenario = fs::temp_directory_path() / "tl-gameplay-shot.scenario";
    {
        std::ofstream out(scenario);
        out << "prefs set level 2\nload GamePlay\nwait 1\n"
               "click /Canvas/GamePlayPanel/MissionInfo/Briefing/Close\nwait 0.2\n";
    }
    Picture p = shoot({"--frames", "2", "--scenario", scenario.string()});
    fs::remove(scenario);
    ASSERT_EQ(p.width, 1280);
    expectNotBlank(p);
    expectButtonsWhereTheFilePutsThem(p, scene);
    Rgb sky = p.at(1010.f, 10.f);  // above the trees, left of the buttons
    EXPECT_GT(sky.b, sky.g) << "sky " << show(sky);
    Rgb ground = p.at(200.f, 420.f);
    EXPECT_TRUE(ground.g > ground.r && ground.g > ground.b) << "ground " << show(ground);
    EXPECT_GT(distance(ground, sky), 40);
    Rgb vest = p.at(628.f, 402.f);  // the worker's orange vest, straight ahead
    EXPECT_TRUE(vest.r > 150 && vest.r > vest.g + 50 && vest.b < 80) << "vest " << show(vest);
}

INSTANTIATE_TEST_SUITE_P(Scenes, OnDisplayScenePictures,
                         ::testing::Values(GameSceneCase{"MainMenu", 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
