# Everything from a fresh Debian machine: `make play` and `make test`.

BUILD      ?= build
SANITIZE   ?= build-sanitize
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps build play test test-fast test-sanitize bench check-assets goldens clean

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

# Writes the golden images of the drawing tests anew; look at them before committing.
goldens: build
	RAGDUEL_UPDATE_GOLDENS=1 $(BUILD)/tests/ragduel_video_tests --gtest_filter='*Golden*'

bench: build
	$(BUILD)/bench/ragduel_bench

clean:
	rm -rf $(BUILD) $(SANITIZE)
