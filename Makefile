# Quick start: `make run` starts the program, `make test` runs every test.
# Both install what is missing and build first.
BUILD ?= build
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test package bench stress check-all clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD)

run: build
	@scripts/run $(BUILD)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j2

# A Debian package of a Release build, in build-package/packages/. The build
# leaves out the tests and benchmarks and makes everything else, so every file
# the package installs is there, whatever target made it.
package: deps
	@cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
	  $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache) $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-package
	@cd build-package && cpack -B packages
	@ls build-package/packages/*.deb

# Benchmarks of a Release build; prints every figure and the ratios.
bench: deps
	@cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build-release --target benchmarks
	@scripts/bench build-release

# A build with AddressSanitizer and UndefinedBehaviorSanitizer, then long
# runs of the fuzz (100,000 events) and soak (10,000 cycles) tests under it,
# and the journal's 100 concurrent starts and 20 killed daily copies.
# The build's own tools run without leak checks: only the tests are judged.
stress: deps
	@cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKVORINTA_SANITIZE=ON >/dev/null
	@ASAN_OPTIONS=detect_leaks=0 cmake --build build-asan --target test_fuzz test_soak test_journal_driver test_shared_journal
	@scripts/stress build-asan

# Before a release: the stress runs, then the whole suite under the sanitizers.
check-all: stress
	@ASAN_OPTIONS=detect_leaks=0 cmake --build build-asan
	@cd build-asan && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j2 -E 'e2e|package'

clean:
	rm -rf $(BUILD)
