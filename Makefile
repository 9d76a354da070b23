# SPDX-License-Identifier: GPL-3.0-or-later
# JOR Life: set-up, build, test and run on Debian 12.
BUILD      ?= build
SAN_BUILD  ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -G Ninja

.PHONY: all deps configure build test test-long test-sanitize configure-sanitize soak run package bench fuzz clean

all: build

deps:
	@bash scripts/install-deps.sh

# Everything on, whatever an earlier plain cmake chose: the benchmarks are
# off by default.
FULL_OPTIONS := -DJORLIFE_BENCH=ON -DBUILD_TESTING=ON -DJORLIFE_CORE_ONLY=OFF -DJORLIFE_SANITIZE=OFF

configure: deps
	@test -f $(BUILD)/build.ninja && grep -qx 'JORLIFE_BENCH:BOOL=ON' $(BUILD)/CMakeCache.txt \
	  && grep -qx 'BUILD_TESTING:BOOL=ON' $(BUILD)/CMakeCache.txt \
	  || cmake -S . -B $(BUILD) $(CMAKE_GEN) $(FULL_OPTIONS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && env -u QT_QPA_PLATFORM ctest --output-on-failure -j $(JOBS) -LE long

# Tests of minutes (Golly's HashLife folder at generation 2^16 against bgolly).
test-long: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -L long

# The engine and window tests under AddressSanitizer and UndefinedBehaviorSanitizer
# (the end-to-end checks run the plain build only).
test-sanitize: configure-sanitize
	cmake --build $(SAN_BUILD) -j $(JOBS)
	cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS) -E "^(layers|e2e)_"

configure-sanitize: deps
	@test -f $(SAN_BUILD)/build.ninja || cmake -S . -B $(SAN_BUILD) $(CMAKE_GEN) \
	  -DJORLIFE_SANITIZE=ON -DJORLIFE_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug

# The monkey test: the sanitizer build's program under Xvfb with random
# input for SECONDS (make soak SECONDS=600); not part of make test.
SECONDS ?= 60
soak: configure-sanitize
	cmake --build $(SAN_BUILD) -j $(JOBS) --target jorlife
	@bash scripts/soak.sh $(SAN_BUILD)/jorlife $(SECONDS)

run: build
	./$(BUILD)/jorlife

# A Debian package of the build, in $(BUILD)/.
package: build
	cd $(BUILD) && cpack -G DEB

bench: build
	@bash scripts/run-bench.sh $(BUILD)

fuzz: deps
	@bash scripts/run-fuzz.sh $(FUZZ_BUILD) $${FUZZ_SECONDS:-20}

clean:
	rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD)
