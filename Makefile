# For developers, beside ./run (which needs only the shell): `make run` and
# `make test` are `./run` and `./run test`, `make build` builds every target,
# `make web` builds the browser edition (build-web/quorvel.html), `make deb` the
# Debian package of both programs (build-deb/package/).
BUILD := build
WEB_BUILD := build-web
DEB_BUILD := build-deb

.PHONY: all build run test web deb clean
all: build

build:
	cmake -S . -B $(BUILD)
	cmake --build $(BUILD) -j

run:
	./run

test:
	./run test

# Debian's emcc finds the Node modules it needs only on this path.
web: export NODE_PATH ?= /usr/share/nodejs
web: web/node_modules/.package-lock.json
	emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(WEB_BUILD) -j

web/node_modules/.package-lock.json: web/package.json web/package-lock.json
	npm ci --prefix web --no-audit --no-fund
	touch $@

# The Debian package of both programs: $(DEB_BUILD)/package/quorvel_VERSION_ARCH.deb.
deb:
	cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build $(DEB_BUILD) -j
	cd $(DEB_BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) build-program $(WEB_BUILD) $(DEB_BUILD)
