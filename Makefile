# For developers, beside ./run (which needs only the shell): `make run` and
# `make test` are `./run` and `./run test`, `make build` builds every target,
# `make web` builds the browser edition (build-web/quorvel.html), `make deb` the
# Debian package of both programs with the page (build-deb/package/),
# `make deb-arm64` the same for 64-bit ARM (build-deb-arm64/package/),
# `make windows` the Windows programs, stripped (build-windows-release/),
# `make release` every edition into dist/ with their SHA256SUMS, and
# `make program` then `make install` both programs and their manual pages
# into PREFIX (/usr/local unless told).
BUILD := build
PROGRAM_BUILD := build-program
WEB_BUILD := build-web
DEB_BUILD := build-deb
DEB_OPTIONS :=
PREFIX := /usr/local
JOBS := $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build run test program install web deb deb-arm64 windows release clean
all: build

build:
	cmake -S . -B $(BUILD)
	cmake --build $(BUILD) -j$(JOBS)

run:
	./run

test:
	./run test

# The folder ./run builds the program in, made complete for installing.
program:
	cmake -S . -B $(PROGRAM_BUILD) -DBUILD_TESTING=OFF
	cmake --build $(PROGRAM_BUILD) -j$(JOBS)

install: program
	cmake --install $(PROGRAM_BUILD) --prefix $(PREFIX)

# Debian's emcc finds the Node modules it needs only on this path.
web: export NODE_PATH ?= /usr/share/nodejs
web: web/node_modules/.package-lock.json
	emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(WEB_BUILD) -j$(JOBS)

web/node_modules/.package-lock.json: web/package.json web/package-lock.json
	npm ci --prefix web --no-audit --no-fund
	touch $@

# The packages are hardened as Debian's own are: the flags dpkg-buildflags
# gives with every hardening feature on, for the package's processor
# (_FORTIFY_SOURCE, the stack protector, read-only relocations bound at
# start). Those alone: the build type sets the optimisation (-O2 and -g are
# left out), the build maps its own path away already, and none of them
# changes the arithmetic (-ffp-contract=off stays).
DEB_ARCH := $(shell dpkg --print-architecture 2>/dev/null)
hardened = $(shell DEB_HOST_ARCH=$(DEB_ARCH) DEB_CXXFLAGS_MAINT_STRIP='-g -O2' \
  DEB_BUILD_MAINT_OPTIONS='hardening=+all reproducible=-fixfilepath,-fixdebugpath' \
  dpkg-buildflags --get $(1))

# The Debian package of both programs and the page: $(DEB_BUILD)/package/quorvel_VERSION_ARCH.deb.
deb: web
	cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
	  -DQUORVEL_PAGE=$(CURDIR)/$(WEB_BUILD)/quorvel.html \
	  -DQUORVEL_ICON=$(CURDIR)/$(WEB_BUILD)/site/icon-512.png \
	  "-DCMAKE_CXX_FLAGS=$(call hardened,CPPFLAGS) $(call hardened,CXXFLAGS)" \
	  "-DCMAKE_EXE_LINKER_FLAGS=$(call hardened,LDFLAGS)" $(DEB_OPTIONS)
	cmake --build $(DEB_BUILD) -j$(JOBS)
	rm -rf $(DEB_BUILD)/package
	cd $(DEB_BUILD) && cpack -G DEB

deb-arm64:
	$(MAKE) deb DEB_BUILD=build-deb-arm64 DEB_ARCH=arm64 \
	  DEB_OPTIONS=-DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/aarch64-linux-gnu.cmake

# The two Windows programs, cross-built with mingw-w64 and stripped.
WINDOWS_BUILD := build-windows-release
windows:
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/x86_64-w64-mingw32.cmake \
	  -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=Release
	cmake --build $(WINDOWS_BUILD) -j$(JOBS) --target quorvel quorvel-table
	x86_64-w64-mingw32-strip $(WINDOWS_BUILD)/quorvel.exe $(WINDOWS_BUILD)/quorvel-table.exe

release:
	packaging/release/release.sh

clean:
	rm -rf $(BUILD) $(PROGRAM_BUILD) $(WEB_BUILD) $(DEB_BUILD) build-deb-arm64 $(WINDOWS_BUILD) dist
