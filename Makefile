# Quick start: `make run` starts the program, `make test` runs every test.
# Both install what is missing and build first.
BUILD ?= build
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test package bench clean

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

# A Debian package of a Release build, in build-release/packages/.
package: deps
	@cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build-release --target kvorinta
	@cd build-release && cpack -B packages
	@ls build-release/packages/*.deb

# Benchmarks of a Release build; prints every figure and the ratios.
bench: deps
	@cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build-release --target benchmarks
	@scripts/bench build-release

clean:
	rm -rf $(BUILD)
