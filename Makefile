# The two commands: `make run` runs the game headless, `make test` builds and runs the tests.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
# The project's own builds treat warnings as errors (a plain cmake build does not).
WERROR ?= ON
JOBS ?= $(shell nproc)
# ccache, where the machine has it, keeps rebuilds short; paths are taken
# relative to the checkout so that every clone shares the cache.
CCACHE := $(shell command -v ccache 2>/dev/null)
ifneq ($(CCACHE),)
LAUNCHER := -DCMAKE_C_COMPILER_LAUNCHER=$(CCACHE) -DCMAKE_CXX_COMPILER_LAUNCHER=$(CCACHE)
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
endif

# make's "Entering directory" lines, in every make below this one too, say nothing to a reader.
MAKEFLAGS += --no-print-directory

REACH_BUILD ?= build-reach

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
# A sanitizer build (address,undefined or thread); empty for none.
SANITIZE ?=

.PHONY: all setup configure build run test bench reach fuzz sanitize clean

all: build

setup:
	@bash scripts/setup.sh

$(BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DZK_WERROR=$(WERROR) -DZK_SANITIZE=$(SANITIZE) $(LAUNCHER)

# A build folder configured earlier (or by hand) gets the warning switch set too.
configure: setup $(BUILD)/CMakeCache.txt
	@grep -qx 'ZK_WERROR:BOOL=$(WERROR)' $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DZK_WERROR=$(WERROR)
	@grep -qx 'ZK_SANITIZE:STRING=$(SANITIZE)' $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DZK_SANITIZE=$(SANITIZE)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The game's main job: a level played to its end by the scripted player, on
# the player's own data folder (progress carries over from run to run). Only
# the program is built (not the tests or the benchmarks); the setup's,
# configure's and build's own lines go to $(BUILD)/build.log, shown only when
# one fails, so the result stands alone.
run:
	@mkdir -p $(BUILD)
	@{ $(MAKE) configure && cmake --build $(BUILD) -j $(JOBS) --target zkgame; } > $(BUILD)/build.log 2>&1 || \
		{ tail -n 30 $(BUILD)/build.log; echo "make run: the build failed (all of it in $(BUILD)/build.log)"; exit 1; }
	@$(BUILD)/app/zkgame play --mode competitive --map 1

test: build
	$(BUILD)/app/zkgame --check-assets
	cd $(BUILD) && ctest --output-on-failure --timeout 600 -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b; done

# What the game as played reaches: a coverage build of its own runs only the
# end-to-end tests (the scripted player on the maps, the UI scripts on the menu
# scenes) and prints, per folder and file, the share of functions that ran and
# the functions that never did (scripts/reach.py; exceptions in
# scripts/reach-exceptions.txt).
reach:
	@bash scripts/setup.sh reach
	@test -f $(REACH_BUILD)/CMakeCache.txt || cmake -S . -B $(REACH_BUILD) -DCMAKE_BUILD_TYPE=Debug -DZK_COVERAGE=ON $(LAUNCHER)
	cmake --build $(REACH_BUILD) -j $(JOBS) --target zkgame
	find $(REACH_BUILD) -name '*.gcda' -delete
	cd $(REACH_BUILD) && ctest -L 'play|script' -LE readme -j $(JOBS) --timeout 900 --output-on-failure
	python3 scripts/reach.py --build $(REACH_BUILD)

# A separate clang build with libFuzzer and the address and undefined-behaviour
# sanitizers; every harness in fuzz/ runs FUZZ_SECONDS (FUZZ_JOBS at a time).
fuzz:
	@bash scripts/setup.sh fuzz
	@test -f $(FUZZ_BUILD)/CMakeCache.txt || CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DZK_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target zk_fuzzers
	BUILD_FUZZ=$(FUZZ_BUILD) FUZZ_SECONDS=$(FUZZ_SECONDS) bash fuzz/run.sh

# The whole suite and a few plays under the sanitizers, each build in a
# folder of its own: address and undefined behaviour first, then threads.
# A report fails the test that made it (see scripts/sanitize.sh).
sanitize:
	@bash scripts/sanitize.sh address,undefined build-asan $(JOBS)
	@bash scripts/sanitize.sh thread build-tsan $(JOBS)

clean:
	rm -rf $(BUILD)
