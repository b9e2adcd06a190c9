# Thin wrapper over the CMake presets.
PRESET ?= release
BUILD := build/$(PRESET)
JOBS ?= $(shell nproc)

.PHONY: play test sim bench asan format configure build web web-serve web-test

configure:
	cmake --preset $(PRESET) >/dev/null

build: configure
	cmake --build --preset $(PRESET) -j $(JOBS)

# The main job: the game table in a window.
play: build
	$(BUILD)/src/app/bingo-cascade $(ARGS)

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

# The game in a phone's browser (Debian's emscripten): build/web/ holds the page, its program and
# the packed assets; web-serve serves them on this machine only; web-test runs the engine and
# platform tests under node and the page in chromium.
WEB_PORT ?= 8080
web web-test: export NODE_PATH := /usr/share/nodejs

web:
	./scripts/install-deps --web
	cmake --preset web >/dev/null
	cmake --build --preset web -j $(JOBS) --target bingo-cascade

web-serve: web
	@echo "web-serve: http://127.0.0.1:$(WEB_PORT)/"
	python3 web/serve.py --port $(WEB_PORT) build/web

web-test: web
	cmake --build --preset web -j $(JOBS)
	ctest --preset web -j $(JOBS)
	cd web && npm ci --no-audit --no-fund --loglevel=error && node --test tests/
