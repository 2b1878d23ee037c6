# The two commands a developer needs: `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# The sanitizer build (clang, ASan + UBSan, with the fuzz targets).
SANITIZE_DIR ?= build-asan
# Seconds per fuzz target: the short runs of `make test`, and `make fuzz`.
FUZZ_SHORT_SECONDS ?= 60
FUZZ_SECONDS ?= 600

.PHONY: all deps configure build run test bench playtest test-sanitize fuzz check-data clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@bash scripts/run.sh

# The whole suite, the shipped data checked, then the same suite under the
# sanitizers and a short run of every fuzz target.
test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	@$(BUILD_DIR)/pellora --check-data
	@$(MAKE) --no-print-directory test-sanitize
	@SANITIZE_DIR=$(SANITIZE_DIR) FUZZ_JOBS=$(JOBS) bash scripts/fuzz.sh -t $(FUZZ_SHORT_SECONDS)

test-sanitize: deps
	@SANITIZE_DIR=$(SANITIZE_DIR) JOBS=$(JOBS) bash scripts/test-sanitize.sh

fuzz: deps
	@SANITIZE_DIR=$(SANITIZE_DIR) JOBS=$(JOBS) bash scripts/test-sanitize.sh --build-only
	@SANITIZE_DIR=$(SANITIZE_DIR) FUZZ_JOBS=$(JOBS) bash scripts/fuzz.sh -t $(FUZZ_SECONDS)

bench: build
	@for b in $(BUILD_DIR)/pellora_*_bench; do echo "== $$b"; $$b; done

# Headless rounds over seeds, levels and the game scenes, judged as a player would; see bench/README.md.
playtest: build
	@$(BUILD_DIR)/pellora_playtest --jobs $(JOBS) --markdown docs/playtest.md

check-data: build
	@$(BUILD_DIR)/pellora --check-data

clean:
	@rm -rf $(BUILD_DIR) build-*
