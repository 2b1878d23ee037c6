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

.PHONY: all deps configure build build-game run test test-fast bench playtest playtest-docs test-sanitize fuzz check-data clean web test-web web-budget serve-web serve-web-https

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) > /dev/null

# Everything in build/; the compiler's lines go to a log, shown only when the build fails.
build: configure
	@echo "make: building everything in $(BUILD_DIR)/ (log: $(BUILD_DIR)/build.log)"
	@cmake --build $(BUILD_DIR) -j $(JOBS) > $(BUILD_DIR)/build.log 2>&1 || \
	  { tail -n 60 $(BUILD_DIR)/build.log; echo "make: the build failed (the lines above say why)"; exit 1; }

# The game alone: no test or benchmark program is built for it. Quiet: the
# compiler's lines go to a log, shown only when the build fails.
build-game: configure
	@echo "make: building the game, $(BUILD_DIR)/pellora (log: $(BUILD_DIR)/build-game.log)"
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target pellora > $(BUILD_DIR)/build-game.log 2>&1 || \
	  { tail -n 60 $(BUILD_DIR)/build-game.log; echo "make: the game did not build (the lines above say why)"; exit 1; }

run: build-game
	@bash scripts/run.sh $(ARGS)

# The regular suite alone (CTest, gcc build): what to run while working.
test-fast: build
	@cd $(BUILD_DIR) && ctest --output-on-failure --progress -j $(JOBS)

# The whole suite, the shipped data checked, then the same suite under the
# sanitizers and a short run of every fuzz target.
test: test-fast
	@$(BUILD_DIR)/pellora --check-data
	@$(MAKE) --no-print-directory test-sanitize
	@SANITIZE_DIR=$(SANITIZE_DIR) FUZZ_JOBS=$(JOBS) bash scripts/fuzz.sh -t $(FUZZ_SHORT_SECONDS)
	@if bash scripts/web-deps.sh --can-get $(WEB_OBJ_DIR)/deps; then \
	  echo "test-web: building the browser version (log: $(WEB_OBJ_DIR)/web-build.log)"; \
	  mkdir -p $(WEB_OBJ_DIR); \
	  $(MAKE) --no-print-directory web > $(WEB_OBJ_DIR)/web-build.log 2>&1 || \
	    { tail -n 60 $(WEB_OBJ_DIR)/web-build.log; echo "test-web: FAILED: the browser build failed (the lines above say why)"; exit 1; }; \
	  $(WEB_ROUND_TEST); \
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
WEB_ROUND_TEST = python3 tests/web/web_round_test.py $(WEB_DIR) --desktop $(BUILD_DIR)/pellora
test-web: web build
	@$(WEB_ROUND_TEST)

# Sizes, first frame and frame time of the page, measured against the budgets.
web-budget: web build
	@python3 tests/web/web_budget.py $(WEB_DIR) $(BUILD_DIR)/pellora

# Serves the page to this machine and the local network (a phone on the same Wi-Fi,
# or one whose localhost reaches this port over USB: see the README).
serve-web: web
	@python3 scripts/serve-web.py $(WEB_DIR) --port 8000

# The same over HTTPS, which a phone on the Wi-Fi needs to install the game and play it
# offline; the certificates come from scripts/web-cert.sh.
WEB_CERT_DIR ?= $(or $(PELLORA_WEB_CERT_DIR),$(or $(XDG_DATA_HOME),$(HOME)/.local/share)/pellora/web-cert)
serve-web-https: web
	@bash scripts/web-cert.sh $(WEB_CERT_DIR)
	@python3 scripts/serve-web.py $(WEB_DIR) --port 8443 --https $(WEB_CERT_DIR)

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
