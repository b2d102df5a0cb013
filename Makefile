# Wordwell: `make run` starts the application, `make test` runs every test headless, `make server`
# starts the lesson server on 127.0.0.1:8080. All install what is missing (scripts/install-deps)
# and build first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps configure build run server test bench clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/src/runner/quillpad

# Data in the user's data directory ($XDG_DATA_HOME or ~/.local/share)/wordwell-server.
server: build
	$(BUILD_DIR)/src/server/wordwell-server --listen 127.0.0.1:8080

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 300

# Installs into PREFIX (DESTDIR is honoured) and, for a live install, refreshes the desktop's
# caches there so that the menu entry, the icon and the archive type are known at once.
PREFIX ?= /usr/local
.PHONY: install package
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)
	@if [ -z "$(DESTDIR)" ]; then \
	  ! command -v update-mime-database >/dev/null || update-mime-database $(PREFIX)/share/mime; \
	  ! command -v update-desktop-database >/dev/null || update-desktop-database -q $(PREFIX)/share/applications; \
	  ! command -v gtk-update-icon-cache >/dev/null || gtk-update-icon-cache -q -t -f $(PREFIX)/share/icons/hicolor; \
	fi

# The Debian package, written to $(BUILD_DIR)/wordwell_<version>_<arch>.deb.
package: build
	cd $(BUILD_DIR) && cpack -G DEB

bench: build
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks
	$(BUILD_DIR)/bench/wordwell_bench
	$(BUILD_DIR)/bench/wordwell_server_bench
	$(BUILD_DIR)/bench/wordwell_editor_bench
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/bench/wordwell_screen_bench

clean:
	rm -rf $(BUILD_DIR)
