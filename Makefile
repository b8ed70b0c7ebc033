# The two commands of the README: `make run` and `make test`.
BUILD ?= build
# -noreset: the server would reset whenever its last client leaves, refusing the next test.
XVFB := xvfb-run -a -s "-screen 0 1366x768x24 -noreset"

.PHONY: deps configure build run test bench clean

deps:
	@tools/install-deps.sh

configure: deps
	@test -f $(BUILD)/build.ninja || cmake -S . -B $(BUILD) -G Ninja

build: configure
	cmake --build $(BUILD)

run: build
	$(BUILD)/bin/vivovovorove $(ARGS)

# Headless tests without a display; the window tests under Xvfb.
test: build
	cd $(BUILD) && env -u DISPLAY ctest --output-on-failure -j2 -LE gui
	cd $(BUILD) && WEBKIT_DISABLE_COMPOSITING_MODE=1 $(XVFB) ctest --output-on-failure --timeout 600 -j2 -L gui

bench: build
	$(BUILD)/bench/velBench
	$(XVFB) $(BUILD)/bench/velGuiBench

clean:
	rm -rf $(BUILD)
