# Kavro: the everyday commands. Each one first installs what is missing
# (scripts/install-deps.sh), then configures and builds in build/: `make run`
# only the game, its solution program and its help file, with no test
# framework; `make build` and `make test` everything.
BUILD   ?= build
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
# Folders of the other builds, and how long `make fuzz` runs, in seconds.
ASAN_BUILD  ?= build-asan
FUZZ_BUILD  ?= build-fuzz
BENCH_BUILD ?= build-bench
FUZZ_TIME   ?= 60
# How many runs each benchmark figure is the median of.
BENCH_RUNS  ?= 7

.PHONY: all deps build test run clean bench fuzz test-sanitize

all: build

deps:
	@./scripts/install-deps.sh test

# A build folder that `make run` configured without the tests gets them here.
build: deps
	@grep -qx 'KAVRO_TESTS:BOOL=ON' $(BUILD)/CMakeCache.txt 2>/dev/null \
	  || cmake -S . -B $(BUILD) -DKAVRO_TESTS=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# A build folder configured before keeps its settings, tests or none: only
# the game's three files are built either way.
run:
	@./scripts/install-deps.sh run
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -DKAVRO_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target kavro99 solkavro kavro_help
	./$(BUILD)/kavro99

# The whole test suite again, built with AddressSanitizer and
# UndefinedBehaviorSanitizer; fails on any sanitizer report.
test-sanitize: deps
	JOBS=$(JOBS) CMAKE_FLAGS="$(CMAKE_FLAGS)" ./scripts/test-sanitize.sh $(ASAN_BUILD)

# The benchmarks, built in release mode and run on a virtual X server; prints
# one table of medians and their ratios to baselines measured in the same run.
bench:
	@./scripts/install-deps.sh test bench
	JOBS=$(JOBS) BENCH_BUILD=$(BENCH_BUILD) BENCH_RUNS=$(BENCH_RUNS) ./scripts/bench.sh

# The fuzz target of the solution program's argument check, for FUZZ_TIME
# seconds (clang and libFuzzer). Not part of CI.
fuzz:
	@./scripts/install-deps.sh test fuzz
	JOBS=$(JOBS) FUZZ_BUILD=$(FUZZ_BUILD) ./scripts/fuzz.sh $(FUZZ_TIME)

clean:
	rm -rf $(BUILD) build-*

# The Debian package, from a release build of the game alone in build-release/,
# compiled and linked with the distribution's hardening flags, all of them:
# position-independent, stack protector, fortified functions, read-only
# relocations bound at start.
PACKAGE_BUILD ?= build-release
DEB_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
.PHONY: package
package:
	@./scripts/install-deps.sh package
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DKAVRO_TESTS=OFF \
	  -DCMAKE_CXX_FLAGS="$$($(DEB_FLAGS) CPPFLAGS) $$($(DEB_FLAGS) CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(DEB_FLAGS) LDFLAGS)" $(CMAKE_FLAGS)
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack -G DEB
	@echo "Package: $$(ls -1t $(CURDIR)/$(PACKAGE_BUILD)/kavro_*.deb | head -n 1)"
	@echo "Install it with: sudo apt install $$(ls -1t $(CURDIR)/$(PACKAGE_BUILD)/kavro_*.deb | head -n 1)"
