# Gemroll — the two set-up commands are `make play` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 2
JOBS       ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX     ?= /usr/local

.PHONY: play test test-asan lint fuzz bench deps build build-asan package install clean

deps:
	@tools/install-deps

$(BUILD)/build.ninja $(BUILD)/Makefile: | deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: deps $(BUILD)/Makefile
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/gemroll $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

build-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DGEMROLL_SANITIZE=ON -DGEMROLL_BENCH=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)

test-asan: build-asan
	@cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:suppressions=$(CURDIR)/tools/asan.supp \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

# The format of every tracked C++ file, and clang-tidy on what changed since HEAD~1
# (or GEMROLL_TIDY_BASE).
lint: build
	@tools/check-format
	@tools/tidy-changed $(BUILD)

# Every loader under libFuzzer for FUZZ_SECONDS each, FUZZ_JOBS at a time (clang).
fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
	  -DCMAKE_CXX_COMPILER=clang++ -DGEMROLL_FUZZ=ON -DGEMROLL_FUZZ_SECONDS=$(FUZZ_SECONDS) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@cd $(FUZZ_BUILD) && ctest -L fuzz --output-on-failure -j $(FUZZ_JOBS) --timeout $$(( $(FUZZ_SECONDS) + 120 ))

bench: build
	@for b in $(BUILD)/bench/*/bench_*; do [ -x "$$b" ] && "$$b"; done

# The Debian package ($(BUILD)/gemroll_VERSION_ARCH.deb), stripped.
package: build
	@cd $(BUILD) && cpack -G DEB

# Straight into a prefix (DESTDIR= for a staging root), stripped.
install: build
	@cmake --install $(BUILD) --strip --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
