# Front door. Each target installs what it needs, configures and builds as needed.
#   make play       run the game
#   make test       build and run every test (debug build)
#   make test-asan  tests under AddressSanitizer + UndefinedBehaviorSanitizer
#   make test-tsan  tests under ThreadSanitizer
#   make bench      build (release) and run the benchmarks
#   make fuzz       libFuzzer on the binary object reader (60 s)
#   make format     clang-format every source file

JOBS ?= $(shell nproc)
WERROR := $(if $(CI),-DBREAKROOM_WERROR=ON,)
CTEST_FLAGS ?= --output-on-failure -j $(JOBS)

.PRECIOUS: build/%/build.ninja
.PHONY: deps play test test-asan test-tsan bench fuzz format clean build-% tests-%

deps:
	@tools/install-deps

build/%/build.ninja: | deps
	cmake --preset $* $(WERROR) > /dev/null

build-%: deps build/%/build.ninja
	cmake --build build/$* -j $(JOBS)

# Only what each front-door target runs: the game for `play`, the test programs and the game
# for the test targets.
play: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target breakroom
	build/release/app/breakroom play $(ARGS)

tests-%: deps build/%/build.ninja
	cmake --build build/$* -j $(JOBS) --target breakroom_tests

test: tests-debug
	cd build/debug && ctest $(CTEST_FLAGS)

test-asan: tests-asan
	cd build/asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 ctest $(CTEST_FLAGS)

# The software GL driver's own worker threads are not instrumented, so the sanitizer reports
# races inside it; LP_NUM_THREADS=0 makes it rasterise on the calling thread.
test-tsan: tests-tsan
	cd build/tsan && TSAN_OPTIONS=halt_on_error=1 LP_NUM_THREADS=0 ctest $(CTEST_FLAGS)

bench: build-release
	@set -e; for b in build/release/bench/bench_*; do \
		if [ -f "$$b" ] && [ -x "$$b" ]; then echo "== $$b"; "$$b" $(BENCH_ARGS); fi; \
	done

# libFuzzer on the binary object reader for FUZZ_SECONDS (60), starting from fuzz/corpus/nrbf.
FUZZ_SECONDS ?= 60
fuzz:
	@tools/install-deps fuzz
	mkdir -p build/fuzz/corpus
	clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -I. $$(pkg-config --cflags fmt) \
		fuzz/NrbfReaderFuzz.cpp platform/serial/*.cpp -o build/fuzz/nrbf_reader $$(pkg-config --libs fmt)
	build/fuzz/nrbf_reader -max_total_time=$(FUZZ_SECONDS) -max_len=4096 build/fuzz/corpus fuzz/corpus/nrbf

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
