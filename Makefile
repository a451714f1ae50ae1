# Tintovar: `make run` opens the window, `make test` runs every test. Both install what is
# missing first and build into build/.

BUILD_DIR := build
JOBS      ?= $(shell nproc)

BUILD_PACKAGES := cmake make g++ libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev
TEST_PACKAGES  :=

.PHONY: all deps build run test bench clean

all: build

deps:
	@scripts/install-deps $(BUILD_PACKAGES) $(TEST_PACKAGES)

$(BUILD_DIR)/CMakeCache.txt: | deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null

build: deps $(BUILD_DIR)/CMakeCache.txt
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/tintovar-convert --help

test: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR)
