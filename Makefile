# Entry points. Each target does its own set-up, so they work on a fresh Debian 12 machine.
PRESET ?= default
SECONDS ?= 20
JOBS ?= $(shell nproc)

.PHONY: setup build play test asan bench format clean

setup:
	@./scripts/setup

build: setup
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

# Runs the game from the first scene of the build order.
play: build
	@./build/$(PRESET)/timberline --seconds $(SECONDS)

test: build
	@ctest --preset $(PRESET)

asan:
	@$(MAKE) --no-print-directory build PRESET=asan
	@ctest --preset asan

bench: build
	@./build/$(PRESET)/timberline_bench

format:
	@clang-format -i $$(git ls-files '*.h' '*.cpp')

clean:
	@rm -rf build
