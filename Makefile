# Entry points for people and CI. See README.md.
JOBS ?= $(shell nproc)
BUILD_DIR ?= build
ASAN_DIR ?= build-asan

.PHONY: deps configure build run install package test test-core-asan bench fuzz screenshots clean format

deps:
	bash scripts/install-deps.sh

configure:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: deps build
	$(BUILD_DIR)/bin/tessarin-zudi

# Into /usr/local by default; PREFIX=DIR for another place (the programs find their files there).
# A package's install updates the desktop's menu and icon caches through Debian's triggers; after
# `make install` the user runs those updates, which it prints.
INSTALLED_PREFIX = $(or $(PREFIX),$(shell sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' $(BUILD_DIR)/CMakeCache.txt))
install: build
	cmake --install $(BUILD_DIR) $(if $(PREFIX),--prefix $(PREFIX))
	@echo
	@echo "To show the menu entry and icon at once, update the desktop's caches (with sudo for a"
	@echo "system folder):"
	@echo "  update-desktop-database '$(INSTALLED_PREFIX)/share/applications'"
	@echo "  gtk-update-icon-cache -f -t '$(INSTALLED_PREFIX)/share/icons/hicolor'"

# The Debian package build/tessarin-zudi_VERSION_ARCH.deb (CPack); install it with
# `sudo apt install ./build/tessarin-zudi_*.deb`.
package: build
	cmake --build $(BUILD_DIR) --target package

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

# The README's screenshots, retaken under Xvfb (see README.md, Code map).
screenshots: deps
	bash scripts/screenshots.sh $(BUILD_DIR)

format:
	find src tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) build-fuzz
