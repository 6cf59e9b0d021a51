# Entry points for people and CI. See README.md.
JOBS ?= $(shell nproc)
BUILD_DIR ?= build
ASAN_DIR ?= build-asan

.PHONY: deps configure build run install test test-core-asan bench fuzz clean format

deps:
	bash scripts/install-deps.sh

configure:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: deps build
	$(BUILD_DIR)/bin/tessarin-zudi

# Into /usr/local by default; PREFIX=DIR for another place (the programs find their files there).
install: build
	cmake --install $(BUILD_DIR) $(if $(PREFIX),--prefix $(PREFIX))

test: deps build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	$(MAKE) test-core-asan

# Second run of the core tests and the fuzz corpora with address and undefined-behaviour sanitizers.
test-core-asan:
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTZ_SANITIZE=ON -DTZ_BUILD_GUI=OFF
	cmake --build $(ASAN_DIR) -j $(JOBS) --target tzcore_tests fuzz_targets
	cd $(ASAN_DIR) && ctest --output-on-failure -j $(JOBS) -L 'core|fuzz'

# libFuzzer runs of every fuzz target, FUZZ_SECONDS each (default 60), in build-fuzz/.
fuzz: deps
	bash fuzz/run_fuzzers.sh

bench: deps build
	bash scripts/bench.sh

format:
	find src tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) build-fuzz
