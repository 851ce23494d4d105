# Kavro: the everyday commands. Each one first installs what is missing
# (scripts/install-deps.sh), then configures and builds in build/.
BUILD   ?= build
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all deps build test run clean

all: build

deps:
	@./scripts/install-deps.sh build

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

run: build
	./$(BUILD)/kavro99

clean:
	rm -rf $(BUILD) build-*

# The Debian package, from a release build of the game alone in build-release/.
PACKAGE_BUILD ?= build-release
.PHONY: package
package:
	@./scripts/install-deps.sh build package
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DKAVRO_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack -G DEB
	@echo "Package: $$(ls -1t $(CURDIR)/$(PACKAGE_BUILD)/kavro_*.deb | head -n 1)"
	@echo "Install it with: sudo apt install $$(ls -1t $(CURDIR)/$(PACKAGE_BUILD)/kavro_*.deb | head -n 1)"
