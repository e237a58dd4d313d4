# Kiv: make run | make test | make lint | make format | make bench | make fuzz | make world | make deb
# Each target installs what it needs first (scripts/bootstrap is quick when all is there).

JOBS ?= $(shell nproc)
RELEASE := build/release
SANITIZE := build/sanitize
FUZZ := build/fuzz
FUZZ_SECONDS ?= 60

.PHONY: all bootstrap build run test lint format test-sanitize fuzz fuzz-build bench world deb clean

all: build

bootstrap:
	@scripts/bootstrap

build: bootstrap
	@cmake --preset release > /dev/null
	@cmake --build $(RELEASE) -j $(JOBS)

# The desktop program (no display under CI: not part of test).
run: build
	$(RELEASE)/src/app/kiv $(ARGS)

# The package's test (tests/package) installs the package that make deb made.
test: lint
	@$(MAKE) --no-print-directory deb
	ctest --test-dir $(RELEASE) -j $(JOBS) --output-on-failure
	@$(MAKE) --no-print-directory test-sanitize
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=10

# The format of every C++ file, clang-tidy's checks and the layer graph
# (scripts/lint; CONTRIBUTING.md).
lint: build
	@scripts/lint

# Puts every tracked C++ file into the project's format.
format: bootstrap
	@git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i

# The core tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: bootstrap
	@cmake --preset sanitize > /dev/null
	@cmake --build $(SANITIZE) -j $(JOBS)
	ctest --test-dir $(SANITIZE) -j $(JOBS) --output-on-failure -L unit

# Every reader under libFuzzer (clang, ASan, UBSan), all targets at once, each
# for FUZZ_SECONDS; prints the executions and findings of each (docs/fuzzing.md).
fuzz: fuzz-build
	@scripts/run-fuzz $(FUZZ) $(FUZZ_SECONDS)

fuzz-build: bootstrap
	@cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DKIV_FUZZ=ON -DKIV_CORE_ONLY=ON > /dev/null
	@cmake --build $(FUZZ) -j $(JOBS)

bench: build
	$(RELEASE)/bench/kiv_bench $(BENCH_ARGS)

# The navigation data of the whole world (Debian's flightgear-data-base) as
# the scenery list World.lst, compiled; README "The whole world".
world: build
	@scripts/make-world $(ARGS)

# The Debian package $(RELEASE)/kiv_VERSION_ARCH.deb of the programs, the
# manual and the shipped data (CPack; README "The Debian package").
deb: build
	@cd $(RELEASE) && cpack -G DEB

clean:
	rm -rf build
