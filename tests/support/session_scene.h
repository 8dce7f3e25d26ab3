#pragma once
// What scene tests with a level session share: the session with its panels, and stepping until
// a log line.
#include <cstddef>
#include <string>
#include <vector>

#include "support/scene_fixture.h"

namespace testing_support {

// A level session (GameManager) with its panels, to be followed by the test's objects.
inline const std::string kSessionObjects = R"(
objects:
  - name: Session
    components:
      - type: GameManager
        pnLevelComplete: /Panels/Complete
        pnGamePlay: /Panels/Play
        pnGameOver: /Panels/Over
        pnPause: /Panels/Pause
        nextButton: /Panels/Complete
  - name: Panels
    children:
      - {name: Play}
      - {name: Complete, active: false}
      - {name: Over, active: false}
      - {name: Pause, active: false}
)";

class SessionSceneTest : public GameSceneTest {
protected:
    // Runs frames until `line` has been logged since the mark (at most `limit` frames); false
    // when it never was.
    bool framesUntilLog(const std::string& line, int limit = 20) {
        for (int i = 0; i < limit; ++i) {
            if (engine.log().containsSinceMark(line)) return true;
            frames(1);
        }
        return engine.log().containsSinceMark(line);
    }
    std::size_t completions() { return engine.log().countSinceMark("Level Complete Fun"); }
    // The log lines since the mark.
    std::vector<std::string> linesSinceMark() {
        const auto& all = engine.log().lines();
        return {all.begin() + static_cast<std::ptrdiff_t>(engine.log().markIndex()), all.end()};
    }
};

}  // namespace testing_support
