# The two commands a developer needs: `make run` and `make test`.
# `make run ARGS="--new-game"` passes options to the game (see `build/pellora --help`).
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# The sanitizer build (clang, ASan + UBSan, with the fuzz targets).
SANITIZE_DIR ?= build-asan
# Seconds per fuzz target: the short runs of `make test`, and `make fuzz`.
FUZZ_SHORT_SECONDS ?= 60
FUZZ_SECONDS ?= 600

# The browser build: the finished page, and the emscripten build folder.
WEB_DIR ?= build-web
WEB_OBJ_DIR ?= build-web-obj

.PHONY: all deps configure build build-game run test test-fast bench playtest playtest-docs test-sanitize fuzz check-data clean web test-web web-budget serve-web

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The game alone: no test or benchmark program is built for it.
build-game: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target pellora

run: build-game
	@bash scripts/run.sh $(ARGS)

# The regular suite alone (CTest, gcc build): what to run while working.
test-fast: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The whole suite, the shipped data checked, then the same suite under the
# sanitizers and a short run of every fuzz target.
test: test-fast
	@$(BUILD_DIR)/pellora --check-data
	@$(MAKE) --no-print-directory test-sanitize
	@SANITIZE_DIR=$(SANITIZE_DIR) FUZZ_JOBS=$(JOBS) bash scripts/fuzz.sh -t $(FUZZ_SHORT_SECONDS)
	@if bash scripts/web-deps.sh --can-get $(WEB_OBJ_DIR)/deps; then \
	  $(MAKE) --no-print-directory test-web; \
	elif [ "$${PELLORA_REQUIRE_WEB:-0}" = 1 ]; then \
	  echo "test-web: FAILED: the browser build's library sources cannot be had (see the line above)"; exit 1; \
	else \
	  echo "test-web: SKIPPED: the browser build's library sources cannot be had (see the line above);"; \
	  echo "test-web: point PELLORA_WEB_DEPS at a folder of them (PELLORA_REQUIRE_WEB=1 makes this a failure)"; \
	fi

# The browser build in build-web/ (index.html, pellora.js, .wasm, .data).
web:
	@WEB_DIR=$(WEB_DIR) WEB_OBJ_DIR=$(WEB_OBJ_DIR) JOBS=$(JOBS) bash scripts/web-build.sh

# One autopilot round of the page in headless Chromium, and the save across a reload.
test-web: web build
	@python3 tests/web/web_round_test.py $(WEB_DIR) --desktop $(BUILD_DIR)/pellora

# Sizes, first frame and frame time of the page, measured against the budgets.
web-budget: web build
	@python3 tests/web/web_budget.py $(WEB_DIR) $(BUILD_DIR)/pellora

# Serves the page to this machine and the local network (a phone on the same Wi-Fi).
serve-web: web
	@echo "Open http://<this machine's address>:8000/ on the phone (Ctrl-C stops)"
	@python3 -m http.server --bind 0.0.0.0 --directory $(WEB_DIR) 8000

test-sanitize: deps
	@SANITIZE_DIR=$(SANITIZE_DIR) JOBS=$(JOBS) bash scripts/test-sanitize.sh

fuzz: deps
	@SANITIZE_DIR=$(SANITIZE_DIR) JOBS=$(JOBS) bash scripts/test-sanitize.sh --build-only
	@SANITIZE_DIR=$(SANITIZE_DIR) FUZZ_JOBS=$(JOBS) bash scripts/fuzz.sh -t $(FUZZ_SECONDS)

bench: build
	@for b in $(BUILD_DIR)/pellora_*_bench; do echo "== $$b"; $$b; done

# Headless rounds over seeds, levels and the game scenes, judged as a player would; see bench/README.md.
# The playtest's table goes to build/playtest.md; `make playtest DOCS=1` (or
# `make playtest-docs`) writes docs/playtest.md, the table the docs show, instead.
PLAYTEST_TABLE = $(if $(filter 1,$(DOCS)),docs/playtest.md,$(BUILD_DIR)/playtest.md)
playtest: build
	@$(BUILD_DIR)/pellora_playtest --jobs $(JOBS) --markdown $(PLAYTEST_TABLE)
	@echo "playtest: the table is in $(PLAYTEST_TABLE)"

playtest-docs:
	@$(MAKE) --no-print-directory playtest DOCS=1

check-data: build
	@$(BUILD_DIR)/pellora --check-data

clean:
	@rm -rf $(BUILD_DIR) build-*
