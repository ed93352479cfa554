# Thin wrapper over CMake: `make play` builds and starts the game, `make test`
# builds everything twice (plain, and with sanitizers) and runs every test.
# `make install` puts the programs under PREFIX (DESTDIR is honoured), and
# `make package` writes the packages into build/packages/.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
# The Windows and DOS builds' zips, set beside the packages where they exist.
ZIPS = build-windows/kitsora-simulator-pa32-win.zip build-dos/kitsora-dos.zip

.PHONY: all play test install package clean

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

install: all
	DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"

package: all
	cpack --config build/CPackConfig.cmake
	for zip in $(ZIPS); do if [ -f "$$zip" ]; then cp -v "$$zip" build/packages/; fi; done

clean:
	rm -rf build build-sanitize
