# Thin wrapper over CMake: `make play` builds the game alone (build-play/, no
# tests) and starts it, `make test` builds everything twice (plain, and with
# sanitizers) and runs every test; each first installs what it needs, as
# setup/install and its list setup/packages tell (KITSORA_NO_INSTALL=1 prints
# the command instead).
# `make install` puts the programs under PREFIX (DESTDIR is honoured), `make
# uninstall` takes them away again, and `make package` writes this machine's
# Debian package and tarball, made as `make release` makes them, into
# build/packages/.
# `make web` builds every program for the web and the page that plays every
# release, as text and in DOSBox, into build-web/site/; `make windows`,
# `make dos` and `make webzip` pack each of those builds into its zip.
# `make bootdisk` writes the floppy image that boots a PC into the game,
# and `make bootplay` boots it in QEMU.
# `make bench` times long plays of the game against cat, and `make bench-web`
# measures the page's first visit on a slow mobile link, and Lighthouse's
# scores: benchmarks, which `make test` does not run; both write their figures
# to bench/results.md.
# `make release` writes every download of the commit, and SHA256SUMS, into dist/
# (signed with MINISIGN_KEY=FILE, a minisign secret key, where one is given);
# `make check-reproducible` builds it twice in two scratch clones and compares.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
# The node that the page's build (Emscripten's linker too), its benchmark and
# the tests run: the one that web/package.json pins, where npm has it for
# this machine (x86_64 and aarch64), and the system's elsewhere. Taken from
# its package's folder (npm 9 links no .bin/node), when a recipe runs, after
# npm ci has put it in place.
NODE = $(or $(firstword $(wildcard $(CURDIR)/web/node_modules/node-linux-*/bin/node)),$(shell command -v node))
# The zips of the Windows, DOS and web builds (cmake/platforms.cmake names them),
# each packed by the one step, cmake/scripts/zip.cmake, from the files its
# build has staged, and set beside the packages where they exist.
ZIPS = $(shell cmake -P cmake/scripts/list.cmake zips | awk '{print $$2}')
WEBZIP = $(shell cmake -P cmake/scripts/list.cmake zips | awk '$$1 == "web" {print $$2}')

# Seconds of fuzzing per program (make fuzz FUZZ_SECONDS=600).
FUZZ_SECONDS ?= 20

.PHONY: all game play test tools node install uninstall package release check-reproducible check-newcomer clean platforms \
  windows dos bootdisk bootplay linux debs dosplay web webpackages webprograms webzip bench bench-web fuzz coverage format

# Every program and every test program, in build/.
all:
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "-DKITSORA_NODE=$(NODE)"
	cmake --build build -j $(JOBS)

# The programs alone, without the tests or their framework, in build-play/.
game:
	setup/install play
	cmake -S . -B build-play -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build build-play -j $(JOBS)

play: game
	./build-play/bin/kitsora-simulator

# The tests' tools first, then the page's npm packages (which bring the
# node that the tests run), then the builds.
test: tools webpackages
	$(MAKE) all platforms
	cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKITSORA_SANITIZE=ON "-DKITSORA_NODE=$(NODE)"
	cmake --build build-sanitize -j $(JOBS)
	ctest --test-dir build --output-on-failure -j $(JOBS)
	ctest --test-dir build-sanitize --output-on-failure -j $(JOBS)

tools:
	setup/install test

# The page's npm packages, for the page's build and the browser tests; without
# them those tests are skipped.
webpackages:
	@if command -v npm >/dev/null; then $(MAKE) web/node_modules/.package-lock.json || \
	  echo "the page's npm packages could not be installed: the browser test will be skipped"; \
	else echo "npm is not installed: the browser test will be skipped"; fi

# The other platforms' programs, for their tests, where their compilers are
# installed (setup/install test installs them); without them those tests are
# skipped.
platforms:
	@if command -v emcc >/dev/null && [ -n "$(NODE)" ]; then $(MAKE) webprograms; \
	else echo "Emscripten or node is not installed: the web tests will be skipped"; fi
	@if command -v x86_64-w64-mingw32-g++-posix >/dev/null; then $(MAKE) windows; \
	else echo "MinGW-w64 is not installed: the Windows tests will be skipped"; fi
	@if [ -e /usr/include/x86_64-linux-gnu/gnu/stubs-32.h ] || [ -e /usr/include/i386-linux-gnu/gnu/stubs-32.h ]; \
	then $(MAKE) dos; else echo "the 32-bit C headers are not installed: the DOS tests will be skipped"; fi
	@if [ -f build-dos/bin/programs.txt ] && command -v mformat >/dev/null; then $(MAKE) bootdisk; \
	else echo "the DOS programs or mtools are missing: the bootdisk tests will be skipped"; fi
	@$(MAKE) linux debs

# Every machine's static Linux programs and tarball, in build-linux-MACHINE/,
# and every Debian architecture's package, in build-deb-ARCH/, for each
# machine of cmake/machines.cmake whose cross compiler is installed
# (g++-TRIPLET; setup/install test installs them); the others are named and skipped.
linux:
	platforms/linux/build static $(JOBS)

debs:
	platforms/linux/build debian $(JOBS)

# The Windows console programs, cross-built with MinGW-w64, and their zip.
# Each cross build is configured afresh (--fresh), as platforms/linux/build
# configures the Linux ones: a toolchain file's flags are read at a tree's
# first configure alone, and a change of them is to reach the programs.
windows:
	cmake --fresh -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/windows.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build build-windows -j $(JOBS) --target platform
	cmake -P cmake/scripts/zip.cmake windows

# The MS-DOS programs as .COM files in build-dos/bin, and their zip.
dos:
	cmake --fresh -S . -B build-dos -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/dos.cmake \
	  -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=OFF
	cmake --build build-dos -j $(JOBS) --target platform
	cmake -P cmake/scripts/zip.cmake dos

# The bootdisk: a 1.44 MB floppy image that boots a PC into the game and
# then farewell, written into the DOS build's tree by its target bootdisk
# (cmake/bootdisk.cmake, with mtools); cmake/platforms.cmake names it.
BOOTDISK = $(shell cmake -P cmake/scripts/list.cmake bootdisk)
bootdisk: dos
	cmake --build build-dos --target bootdisk

# Boots the bootdisk in QEMU, in the terminal where there is no display
# (-display curses; Esc then 2 is QEMU's monitor, where quit ends it), or in
# a window.
bootplay: bootdisk
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then display=gtk; else display=curses; fi; \
	  qemu-system-i386 -drive file=$(BOOTDISK),format=raw,if=floppy,readonly=on -display $$display

# Plays a release in DOSBox as the bootdisk did, the game and then farewell:
# make dosplay, or make dosplay RELEASE=b12 (b14, b11, pa32, pa31, pa25, pa21).
# The .COM of each program is listed in build-dos/bin/programs.txt, which the
# DOS build writes from cmake/programs.cmake.
RELEASE ?=
DOSPROGRAM = kitsora-simulator$(if $(RELEASE),-$(RELEASE))
dosplay: dos
	@game=$$(awk '$$1 == "$(DOSPROGRAM)" {print $$2}' build-dos/bin/programs.txt); \
	bye=$$(awk '$$1 == "farewell" {print $$2}' build-dos/bin/programs.txt); \
	test -n "$$game" || { echo "no DOS program of release $(RELEASE)"; exit 1; }; \
	printf '[autoexec]\r\nmount c "%s"\r\nc:\r\n%s\r\n%s\r\n' "$(CURDIR)/build-dos/bin" "$$game" "$$bye" | \
	  cat platforms/dos/dosbox.conf - > build-dos/dosplay.conf
	dosbox -conf build-dos/dosplay.conf

# make install keeps a record of what it put where (build-play/installs/), by
# which make uninstall, given the same PREFIX and DESTDIR, takes exactly that
# away, and the folders that it made.
install: game
	package/installs install build-play "$(DESTDIR)" "$(PREFIX)"

uninstall:
	package/installs uninstall build-play "$(DESTDIR)" "$(PREFIX)"

# This machine's Debian package and static tarball, by the one recipe of
# each, platforms/linux/build, as make debs, make linux and make release
# build them, and the zips that have been built.
package:
	rm -rf build/packages
	platforms/linux/build debian --host --packages build/packages $(JOBS)
	platforms/linux/build static --host --packages build/packages $(JOBS)
	for zip in $(ZIPS); do if [ -f "$$zip" ]; then cp -v "$$zip" build/packages/; fi; done

# The page in build-web/site: the DOS programs of build-dos/bin and the web
# programs of build-web/bin.
web: web/node_modules/.package-lock.json dos webprograms
	"$(NODE)" web/tools/build.mjs build-dos/bin build-web/bin build-web/site

# The web zip: the site built for a folder of its own, named as the zip is
# less its .zip, which plays as text opened from disk too, staged in
# build-web/package/ and packed as the other zips are.
webzip: web/node_modules/.package-lock.json dos webprograms
	rm -rf build-web/package
	"$(NODE)" web/tools/build.mjs --web-zip build-dos/bin build-web/bin \
	  build-web/package/$(basename $(notdir $(WEBZIP)))
	cmake -P cmake/scripts/zip.cmake web

# Long plays of the game against cat, each beside its goal; bench/run builds
# the game first (make all).
bench:
	NODE="$(NODE)" bench/run

# The page's first visits on a throttled link, and Lighthouse's four scores,
# each beside its goal; the medians of RUNS runs (make bench-web RUNS=5).
RUNS ?= 3
bench-web: web
	"$(NODE)" bench/web.mjs --runs $(RUNS) build-web/site

# Every program as a WebAssembly module alone, build-web/bin/PROGRAM.wasm,
# built with Emscripten (cmake/toolchains/web.cmake).
webprograms:
	cmake --fresh -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/web.cmake \
	  -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=OFF "-DKITSORA_NODE=$(NODE)"
	cmake --build build-web -j $(JOBS) --target platform
# Every download of the checked-out commit into dist/, each named with the
# version, and SHA256SUMS, signed where MINISIGN_KEY names a minisign secret
# key; it fails at once, naming it, when a tool is missing.
release:
	MINISIGN_KEY="$(MINISIGN_KEY)" package/release dist

# The node of NODE above, for the scripts that make runs.
node:
	@echo "$(NODE)"

# Two releases of the commit, in two scratch clones in different folders, one
# with SOURCE_DATE_EPOCH unset and one with it set: their SHA256SUMS must be
# the same, or it names each file that differs and where.
check-reproducible:
	tests/reproducible

# A newcomer's two commands, make play and make test, as a user with sudo in
# a fresh Debian 12 (a minimal root, made once with debootstrap and cached),
# from a clone of this tree: needs root, for the chroot, and says it is
# skipped (77) without it, or where debootstrap or the archive cannot be had.
check-newcomer:
	tests/newcomer build/newcomer test || [ $$? = 77 ]

# npm leaves out a package's optional part whose engines the node that runs
# it does not meet (knip's parser's native binding needs node 20.19, and
# Debian 12's is 18): where the pinned node is another than the system's,
# npm runs again on the pinned one, first on PATH, for npm's own #! finds
# node there.
web/node_modules/.package-lock.json: web/package.json web/package-lock.json
	cd web && npm ci
	@pinned=$$(ls -d "$(CURDIR)"/web/node_modules/node-linux-*/bin 2>/dev/null | head -n 1); \
	if [ -n "$$pinned" ] && [ "$$("$$pinned/node" --version)" != "$$(node --version 2>/dev/null)" ]; then \
	  echo "npm ci again on the pinned node, $$("$$pinned/node" --version)"; \
	  cd web && PATH="$$pinned:$$PATH" npm ci; \
	fi

# Formats the C++ sources with clang-format (the style is in .clang-format),
# and the page's and the node tests' JavaScript, HTML and CSS with prettier
# (pinned in web/package.json; the style is in .prettierrc.json, the files
# in .prettierfiles).
# `make test` checks the JavaScript, HTML and CSS (test format.prettier).
CXX_SOURCES = $(shell find console game releases farewell tests bench \( -name '*.cpp' -o -name '*.hpp' \))
PRETTIER_FILES = $(shell sed -e '/^\#/d' -e "s/.*/'&'/" .prettierfiles)
format: web/node_modules/.package-lock.json
	@echo "clang-format -i: the C++ sources"
	@clang-format -i $(CXX_SOURCES)
	web/node_modules/.bin/prettier --write --log-level warn $(PRETTIER_FILES)

# AFL++ on every program; reports executions, paths and findings.
fuzz: all
	tests/fuzz/run $(FUZZ_SECONDS)

# The tests on a build instrumented with gcov; a summary of lines and
# branches per source file, and an HTML report, under build-coverage/.
COVERED = --filter console/ --filter game/ --filter releases/ --filter farewell/
coverage:
	@command -v gcovr >/dev/null || { echo "coverage needs gcovr (Debian package gcovr)"; exit 1; }
	cmake -S . -B build-coverage -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=--coverage "-DKITSORA_NODE=$(NODE)" \
	  -DCMAKE_EXE_LINKER_FLAGS=--coverage
	cmake --build build-coverage -j $(JOBS)
	find build-coverage -name '*.gcda' -delete
	ctest --test-dir build-coverage --output-on-failure -j $(JOBS)
	mkdir -p build-coverage/html
	gcovr -r . build-coverage $(COVERED) --exclude-unreachable-branches --exclude-throw-branches \
	  --json build-coverage/coverage.json
	gcovr -r . -a build-coverage/coverage.json --txt build-coverage/lines.txt
	gcovr -r . -a build-coverage/coverage.json --branches --txt build-coverage/branches.txt
	gcovr -r . -a build-coverage/coverage.json --html-details build-coverage/html/index.html
	@cat build-coverage/lines.txt build-coverage/branches.txt
	@echo "coverage: build-coverage/html/index.html"

# Every folder that a target makes, as .gitignore lists them.
clean:
	rm -rf $(shell sed -n 's|^/\(.*\)/$$|\1|p' .gitignore)
