# Wordwell: `make run` starts the application, `make test` runs every test headless.
# Both install what is missing (scripts/install-deps) and build first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps configure build run test bench clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/src/runner/quillpad

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 300

bench: build
	$(BUILD_DIR)/bench/wordwell_bench
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/bench/wordwell_screen_bench

clean:
	rm -rf $(BUILD_DIR)
