# Front door. Each target installs what it needs, configures and builds as needed.
#   make play       run the game
#   make test       build and run every test (debug build)
#   make test-release  the same tests on the release build (optimised, debug diagnostics off)
#   make test-asan  tests under AddressSanitizer + UndefinedBehaviorSanitizer
#   make test-tsan  tests under ThreadSanitizer
#   make bench      build (release) and run the benchmarks
#   make reliability  1,000 kill -9 trials each of settings writes and saves, and more
#   make soak       the whole game headless for 1,000 levels and 1,000 more, memory sampled
#   make fuzz       libFuzzer on every reader of outside data (FUZZ_SECONDS each)
#   make format     clang-format every source file
#   make format-check  fail when a tracked source is not as clang-format writes it
#   make web        the game for a browser (emscripten) into build/web/
#   make serve      serve build/web/ on 127.0.0.1 (WEB_PORT, 8080)
#   make test-web   the browser build played in headless Chromium (Playwright)

JOBS ?= $(shell nproc)
WERROR := $(if $(CI),-DBREAKROOM_WERROR=ON,)
CTEST_FLAGS ?= --output-on-failure -j $(JOBS)

.PRECIOUS: build/%/build.ninja
.PHONY: web serve test-web format-check deps play test test-release test-asan test-tsan bench fuzz format clean build-% tests-% reliability soak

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

# Every test passes in both builds: none may depend on the build type.
test-release: tests-release
	cd build/release && ctest $(CTEST_FLAGS)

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

# libFuzzer on every reader of outside data (fuzz/FuzzChecks.h), FUZZ_SECONDS (60) each, from
# the kept corpus in fuzz/corpus/<target> (which `make test` replays). New finds go to
# build/fuzz/corpus/<target>; a finding's input belongs in fuzz/corpus/<target> with its fix.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := player_record:PlayerRecord settings_file:SettingsFile content_file:ContentFile \
	localization_json:LocalizationJson localization_csv:LocalizationCsv
fuzz:
	@tools/install-deps fuzz
	cmake --preset fuzz $(WERROR) > /dev/null
	cmake --build build/fuzz -j $(JOBS) --target $(foreach t,$(FUZZ_TARGETS),fuzz_$(word 2,$(subst :, ,$(t))))
	@set -e; for t in $(FUZZ_TARGETS); do \
		name=$${t%%:*}; prog=$${t##*:}; mkdir -p build/fuzz/corpus/$$name; \
		echo "== fuzz $$name ($(FUZZ_SECONDS) s)"; \
		build/fuzz/fuzz/fuzz_$$prog -max_total_time=$(FUZZ_SECONDS) -max_len=65536 -timeout=10 \
			-rss_limit_mb=2048 build/fuzz/corpus/$$name fuzz/corpus/$$name; \
	done

# Fault trials beyond `make test`: 1,000 kill -9 trials of settings writes and 1,000 of saves,
# two processes saving one file at once, and every fuzz corpus replayed; each prints its trials,
# lost and unreadable.
RELIABILITY_TRIALS ?= 1000
reliability: build-debug
	BREAKROOM_KILL_TRIALS=$(RELIABILITY_TRIALS) build/debug/tests/platform/store/test_platform_store \
		--gtest_filter='SettingsKill.*'
	BREAKROOM_KILL_TRIALS=$(RELIABILITY_TRIALS) build/debug/tests/platform/serial/test_platform_serial \
		--gtest_filter='SaveKill.*'
	build/debug/tests/fuzz/test_fuzz

# The whole game headless for SOAK_LEVELS levels (1000) from a fresh data folder, then as many
# again continuing it: memory stays flat, nothing is logged as a warning or an error, and the
# stored level and cash match the summary (tools/soak).
SOAK_LEVELS ?= 1000
soak: build-release
	tools/soak $(SOAK_LEVELS) build/release/app/breakroom

# The browser build: Debian's emscripten, with Bullet, Box2D and SQLite compiled from Debian's
# source packages (tools/web-sources). build/web/ holds index.html, breakroom.js, breakroom.wasm
# and breakroom.data (the content).
WEB_ENV := NODE_PATH=/usr/share/nodejs
web:
	@tools/install-deps web
	@test -f build/web/build.ninja || $(WEB_ENV) cmake --preset web > /dev/null
	$(WEB_ENV) cmake --build build/web -j $(JOBS) --target breakroom
	@ls -l build/web/index.html build/web/breakroom.js build/web/breakroom.wasm build/web/breakroom.data

WEB_PORT ?= 8080
serve:
	@test -f build/web/breakroom.wasm || $(MAKE) web
	@echo "breakroom: serving build/web at http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C stops)"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory build/web

# Playwright (npm's playwright-core) drives Debian's Chromium, headless with software WebGL,
# through the game in build/web; screenshots and the log go to build/web-test/.
test-web: web
	@cd tests/web && { test -d node_modules/playwright-core || npm ci --no-audit --no-fund --silent; }
	node tests/web/play.mjs build/web build/web-test

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

format-check:
	git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run -Werror

clean:
	rm -rf build
