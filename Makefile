# Thin wrapper over CMake: `make play` builds and starts the game, `make test`
# builds everything twice (plain, and with sanitizers) and runs every test.
JOBS ?= $(shell nproc)

.PHONY: all play test clean

all:
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
	cmake --build build -j $(JOBS)

play: all
	./build/bin/kitsora-simulator

test: all
	cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKITSORA_SANITIZE=ON
	cmake --build build-sanitize -j $(JOBS)
	ctest --test-dir build --output-on-failure -j $(JOBS)
	ctest --test-dir build-sanitize --output-on-failure -j $(JOBS)

clean:
	rm -rf build build-sanitize
