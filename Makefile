# The two commands of the README, and a few more for developers.
BUILD ?= build

.PHONY: run test check tidy bench soak build clean skin screenshot package

run: build
	cd $(BUILD)/run && ./velmo

test:
	scripts/test

# The fast layers for the inner loop: unit, forms and the 3D module, about a minute.
check: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(shell nproc) -L '^(unit|forms|hux)$$'

tidy: build
	scripts/tidy $(BUILD)

bench: build
	scripts/bench

soak: build
	scripts/soak

build:
	scripts/deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMO_WERROR=ON
	cmake --build $(BUILD)

package: build
	cmake --build $(BUILD) --target package

skin: build
	$(BUILD)/src/skin/draw_skin src/skin

screenshot: build
	scripts/screenshot

clean:
	rm -rf $(BUILD) build-*
