# Entry points. Each target does its own set-up, so they work on a fresh Debian 12 machine.
PRESET ?= default
SECONDS ?= 20
JOBS ?= $(shell nproc)

.PHONY: setup build game play test asan bench fuzz format clean

setup:
	@./scripts/setup

build: setup
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

# Only the game, for play: the tests and benchmarks are built by test and bench.
game: setup
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS) --target timberline

# Runs the game from the first scene of the build order: in a window when there is a display
# (until it is closed), else headless for $(SECONDS) seconds.
play: game
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  ./build/$(PRESET)/timberline; \
	else \
	  echo "play: no display; running headless for $(SECONDS) s"; \
	  ./build/$(PRESET)/timberline --headless --seconds $(SECONDS); \
	fi

test: build
	@ctest --preset $(PRESET)

asan:
	@$(MAKE) --no-print-directory build PRESET=asan
	@ctest --preset asan

# Builds the fuzz targets once and runs each for $(FUZZ_SECONDS) seconds; fails on any finding.
FUZZ_SECONDS ?= 30
fuzz: setup
	@FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) ./scripts/fuzz

bench: build
	@./build/$(PRESET)/timberline_bench

format:
	@clang-format -i $$(git ls-files '*.h' '*.cpp')

clean:
	@rm -rf build
