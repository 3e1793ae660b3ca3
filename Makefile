# The two commands: `make run` runs the game headless, `make test` builds and runs the tests.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
# The project's own builds treat warnings as errors (a plain cmake build does not).
WERROR ?= ON
JOBS ?= $(shell nproc)
RUN_SECONDS ?= 6

.PHONY: all setup configure build run test bench clean

all: build

setup:
	@bash scripts/setup.sh

$(BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DZK_WERROR=$(WERROR)

# A build folder configured earlier (or by hand) gets the warning switch set too.
configure: setup $(BUILD)/CMakeCache.txt
	@grep -qx 'ZK_WERROR:BOOL=$(WERROR)' $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DZK_WERROR=$(WERROR)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/app/zkgame --headless --scene UI2 --seconds $(RUN_SECONDS)

test: build
	$(BUILD)/app/zkgame --check-assets
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/*_bench; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD)
