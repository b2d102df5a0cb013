# Wordwell: `make run` starts the application, `make test` runs every test headless, `make server`
# starts the lesson server on 127.0.0.1:8080. All install what is missing (scripts/install-deps)
# and build first.
# `make test-asan` builds with AddressSanitizer and UndefinedBehaviorSanitizer in a folder of its
# own and runs every test there; any finding fails the test that made it. It builds without
# optimisation, which keeps the sanitizers' reports exact and the build shorter.
BUILD_DIR ?= build
ASAN_BUILD_DIR ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# The real speech engine lists its voices with strstr, which ASan's interceptor makes take
# minutes; leaks are reported only for our own code (tests/sanitizers/lsan.supp). A leak report
# whose stack stops inside Qt shows its caller with ASAN_OPTIONS=...:fast_unwind_on_malloc=0
# (several times slower).
ASAN_OPTIONS ?= intercept_strstr=0:detect_leaks=1:abort_on_error=1:strict_string_checks=0
UBSAN_OPTIONS ?= print_stacktrace=1:halt_on_error=1
LSAN_OPTIONS ?= suppressions=$(CURDIR)/tests/sanitizers/lsan.supp:print_suppressions=0

.PHONY: deps configure build run server test test-asan bench clean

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

test-asan: deps
	@cmake -S . -B $(ASAN_BUILD_DIR) -DCMAKE_BUILD_TYPE=Debug -DWORDWELL_SANITIZE=ON \
		-DWORDWELL_BUILD_BENCHMARKS=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD_DIR) -j $(JOBS)
	cd $(ASAN_BUILD_DIR) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=$(ASAN_OPTIONS) UBSAN_OPTIONS=$(UBSAN_OPTIONS) \
		LSAN_OPTIONS=$(LSAN_OPTIONS) ctest --output-on-failure -j $(JOBS) --timeout 600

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
	rm -rf $(BUILD_DIR) $(ASAN_BUILD_DIR)
