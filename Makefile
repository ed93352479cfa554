# Thin wrapper over CMake: `make play` builds and starts the game, `make test`
# builds everything twice (plain, and with sanitizers) and runs every test.
# `make install` puts the programs under PREFIX (DESTDIR is honoured), and
# `make package` writes the packages into build/packages/.
# `make web` builds the page that plays every release in DOSBox into build-web/.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
# The Windows and DOS builds' zips, set beside the packages where they exist.
ZIPS = build-windows/kitsora-simulator-pa32-win.zip build-dos/kitsora-dos.zip

# The DOS programs that the page plays: stand-ins that only say which program
# they stand for, until the DOS builds exist (then build-dos/bin).
WEB_DOS_BIN := build-web-standin

.PHONY: all play test install package web web-standin clean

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

web: web/node_modules/.package-lock.json $(if $(filter build-web-standin,$(WEB_DOS_BIN)),web-standin,dos)
	node web/build.mjs $(WEB_DOS_BIN) build-web

web/node_modules/.package-lock.json: web/package.json web/package-lock.json
	cd web && npm ci

web-standin:
	web/standin/make-standins.sh build-web-standin \
	  $$(node -p 'const c = require("./web/releases.json"); [...c.releases.map((r) => r.program), c.farewell].join(" ")')

clean:
	rm -rf build build-sanitize build-web build-web-standin
