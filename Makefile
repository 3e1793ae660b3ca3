# The two commands: `make run` runs the game headless, `make test` builds and runs the tests.
BUILD ?= build
JOBS ?= $(shell nproc)
RUN_SECONDS ?= 6

.PHONY: all setup configure build run test bench clean

all: build

setup:
	@bash scripts/setup.sh

$(BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: setup $(BUILD)/CMakeCache.txt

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
