# The two commands of the README, and a few more for developers.
BUILD ?= build

.PHONY: run test bench soak build clean skin screenshot package

run: build
	cd $(BUILD)/run && ./velmo

test:
	scripts/test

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
