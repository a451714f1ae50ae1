# Tintovar: `make run` opens the window, `make test` runs every test, `make bench` runs the
# benchmarks. All install what is missing first and build into build/.

BUILD_DIR := build
JOBS      ?= $(shell nproc)

BUILD_PACKAGES := cmake make g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev \
                  qt6-base-dev qt6-svg-dev libxkbcommon-dev libxcb1-dev libx11-dev \
                  libfontconfig-dev fonts-dejavu-core \
                  python3-dev pybind11-dev python3-numpy libsqlite3-dev help2man dpkg-dev file \
                  libhwy-dev
TEST_PACKAGES  := locales xvfb xauth xdotool xclip imagemagick openbox python3 python3-pytest python3-pandas python3-dask \
                  python3-distributed sqlite3 lintian poppler-utils
TOOL_PACKAGES  := clang-format
# The C library's locales that test suites run under (generated where missing; a suite whose
# locale cannot be set fails).
TEST_LOCALES   := de_DE.UTF-8 en_US.UTF-8 de_CH.UTF-8 es_ES.UTF-8 hi_IN.UTF-8

SANITIZE_DIR   := build-sanitize
SANITIZE_FLAGS := -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer

FUZZ_DIR      := build-fuzz
FUZZ_SECONDS  ?= 60
FUZZ_PACKAGES := clang-14 libclang-rt-14-dev
FUZZ_FLAGS    := -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all

.PHONY: all deps build run test package sanitize fuzz bench check-format clean

all: build

deps:
	@scripts/install-deps $(BUILD_PACKAGES) $(TEST_PACKAGES) $(TOOL_PACKAGES)
	@scripts/generate-locales $(TEST_LOCALES)

$(BUILD_DIR)/CMakeCache.txt: | deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null

build: deps $(BUILD_DIR)/CMakeCache.txt
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/tintovar

test: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# The Debian package build/tintovar_<version>_<arch>.deb of both programs, the Python module and
# the SQLite extension.
package: build
	@cd $(BUILD_DIR) && cpack > /dev/null && ls tintovar_*.deb

# The benchmarks of the calculator, of whole conversions and of the batch, of the result box, of
# the diagram, of a million-sample spectrum file in the window and of the window's start-up in
# process, then the batch against the parse-and-print floor with ΔE00 beside "L* a* b*", and on
# every CPU against side-by-side runs (both skipped when
# ../shared/bench is absent), the window's start against a bare Qt window under Xvfb, the quick
# cubes against the general power on every a* and b* (and the quick sR G B powers, L* and hue
# arctangent on every single of theirs), the vectorised kernels against the
# calculator on 2^30 cube roots and 10^8 rows each, then Python, Dask and SQLite beside their
# peers, and the printed report of 1,000 and 10,000 samples beside the batch alone.
bench: build
	@$(BUILD_DIR)/bench/calculator_bench
	@$(BUILD_DIR)/bench/conversion_bench
	@$(BUILD_DIR)/bench/batch_bench
	@$(BUILD_DIR)/bench/result_box_bench
	@$(BUILD_DIR)/bench/spectral_bench
	@$(BUILD_DIR)/bench/spectrum_picker_bench
	@$(BUILD_DIR)/bench/plot_bench
	@$(BUILD_DIR)/bench/window_start_bench
	@bench/compare_floor.sh $(BUILD_DIR)
	@bench/compare_parallel.sh $(BUILD_DIR)
	@bench/compare_startup.sh $(BUILD_DIR)
	@bench/compare_cct.sh $(BUILD_DIR)
	@$(BUILD_DIR)/bench/power_sweep
	@$(BUILD_DIR)/bench/cct_sweep
	@$(BUILD_DIR)/bench/cct_end_sweep
	@$(BUILD_DIR)/bench/kernel_sweep
	@cmake --build $(BUILD_DIR) --target embed_bench
	@bench/compare_report.py $(BUILD_DIR)

# Every test again, built with AddressSanitizer and UndefinedBehaviorSanitizer; any report fails.
sanitize: deps
	@cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug \
		-DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE_FLAGS)" > /dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS)

# libFuzzer over one whole conversion, the value texts, the batch's chunks, the diagram's restore
# from the settings, the reading of a spectrum file and the CGATS reader, FUZZ_SECONDS each.
fuzz: deps
	@scripts/install-deps $(FUZZ_PACKAGES)
	@CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_DIR) -DTINTOVAR_FUZZ=ON -DBUILD_TESTING=OFF \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS="$(FUZZ_FLAGS)" > /dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target conversion_fuzzer value_text_fuzzer \
		batch_chunk_fuzzer diagram_settings_fuzzer spectrum_file_fuzzer cgats_fuzzer
	@scripts/run-fuzzers $(FUZZ_DIR) $(FUZZ_SECONDS)

# Every C++ file against .clang-format; names what differs and changes nothing.
check-format: deps
	@scripts/check-format

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
