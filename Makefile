# Kiv: make run | make test | make bench
# Each target installs what it needs first (scripts/bootstrap is quick when all is there).

JOBS ?= $(shell nproc)
RELEASE := build/release
SANITIZE := build/sanitize

.PHONY: all bootstrap build run test test-sanitize bench clean

all: build

bootstrap:
	@scripts/bootstrap

build: bootstrap
	@cmake --preset release > /dev/null
	@cmake --build $(RELEASE) -j $(JOBS)

# The desktop program (no display under CI: not part of test).
run: build
	$(RELEASE)/src/app/kiv $(ARGS)

test: build
	ctest --test-dir $(RELEASE) -j $(JOBS) --output-on-failure
	@$(MAKE) --no-print-directory test-sanitize

# The core tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: bootstrap
	@cmake --preset sanitize > /dev/null
	@cmake --build $(SANITIZE) -j $(JOBS)
	ctest --test-dir $(SANITIZE) -j $(JOBS) --output-on-failure -L unit

bench: build
	$(RELEASE)/bench/kiv_bench

clean:
	rm -rf build
