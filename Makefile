# Everything from a fresh Debian machine: `make play` and `make test`.

BUILD      ?= build
SANITIZE   ?= build-sanitize
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60

WEB_BUILD  ?= build-web
WEB_PORT   ?= 8080
# emcc finds its JavaScript modules (acorn, terser...) in Debian's node tree.
EMSCRIPTEN_ENV = NODE_PATH=/usr/share/nodejs

.PHONY: deps build play test test-fast test-sanitize fuzz bench check-assets goldens clean web web-serve web-test

deps:
	tools/install-deps

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) $(CMAKE_ARGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/app/ragduel

check-assets: build
	$(BUILD)/app/ragduel check-assets

# Every test, then every test again under AddressSanitizer and UndefinedBehaviorSanitizer.
test: test-fast test-sanitize

test-fast: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-sanitize: deps
	cmake -S . -B $(SANITIZE) -DCMAKE_BUILD_TYPE=Debug -DRAGDUEL_SANITIZE=ON -DRAGDUEL_BENCH=OFF
	cmake --build $(SANITIZE) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(SANITIZE) --output-on-failure -j $(JOBS)

# Each fuzz target of tests/fuzz for FUZZ_SECONDS, in a clang build of its
# own; what breaks a loader lands in the committed corpus (tools/fuzz).
fuzz: deps
	tools/install-fuzz-deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRAGDUEL_FUZZ=ON -DRAGDUEL_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	tools/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Writes the golden images of the drawing tests anew; look at them before committing.
goldens: build
	RAGDUEL_UPDATE_GOLDENS=1 $(BUILD)/tests/ragduel_video_tests --gtest_filter='*Golden*'

bench: build
	$(BUILD)/bench/ragduel_bench

# The game as a web page in $(WEB_BUILD)/site, which any static server can
# serve: the WebAssembly libraries from Debian's sources (built once, then
# cached by tools/install-web-deps), then the engine, the game and the page.
web: deps
	prefix=$$(tools/install-web-deps) && prefix=$$(echo "$$prefix" | tail -1) && \
	  $(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DRAGDUEL_WEB_PREFIX="$$prefix"
	$(EMSCRIPTEN_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

web-serve: web
	node tests/web/serve.mjs $(WEB_BUILD)/site $(WEB_PORT)

# The page in Debian's chromium, played by touch (tests/web).
web-test: web
	tools/install-web-test-deps
	cd tests/web && npm ci --no-audit --no-fund
	node tests/web/page_test.mjs $(WEB_BUILD)/site

clean:
	rm -rf $(BUILD) $(SANITIZE) $(FUZZ_BUILD) $(WEB_BUILD)
