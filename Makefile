# Thin wrapper over the CMake presets.
PRESET ?= release
BUILD := build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: play test sim bench asan format configure build

configure:
	cmake --preset $(PRESET) >/dev/null

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

# The main job: the game table in a window.
play: build
	$(BUILD)/src/shell/bingo-cascade $(ARGS)

sim: build
	$(BUILD)/tools/bingo-sim/bingo-sim $(ARGS)

test: build
	ctest --preset $(PRESET) -j $(JOBS)

bench: build
	$(BUILD)/bench/bench-engine

asan:
	$(MAKE) test PRESET=asan

format: configure
	cmake --build --preset $(PRESET) --target format
