# Everyday commands. `make run` and `make test` install what is missing first.
BUILD ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
FUZZ_BUILD ?= build-fuzz
PACKAGE_BUILD ?= build-package
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# Every build treats a warning as an error.
STRICT = -DDIDOVAVUZ_WERROR=ON
# -noreset: Xvfb resets itself whenever its last client leaves, and a test
# connecting at that moment is refused ("Can't open display"); tests that
# come and go in parallel hit that now and then.
XVFB = xvfb-run -a -s "-screen 0 1280x1024x24 -noreset"
# Sanitizer findings fail the run; the suppressions hold third-party leaks only.
# The sanitizers read a value in single quotes whole, so the suppressions'
# path may hold a blank; the double quotes keep it one word for the shell.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS="suppressions='$(CURDIR)/tests/lsan.supp'"

.PHONY: deps configure build build-asan build-fuzz run package test test-plain test-asan \
	test-fuzz test-tsan fuzz bench clean

deps:
	@bash scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(STRICT) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	@cmake -S . -B $(ASAN_BUILD) $(STRICT) -DDIDOVAVUZ_SANITIZE=ON -DDIDOVAVUZ_BENCHMARKS=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)

# The program alone: no test or benchmark is built for it.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target didovavuz
	./$(BUILD)/didovavuz

# The Debian package, $(PACKAGE_BUILD)/didovavuz_VERSION_ARCH.deb, from a
# configuration of its own (scripts/build-package); it installs only what
# building needs. `make test` checks the same package, made by the same
# script inside the test build.
package:
	@bash scripts/install-deps package
	@JOBS=$(JOBS) bash scripts/build-package $(PACKAGE_BUILD)

# Every test, once in the normal build and once under the sanitizers, and a
# short fixed run of each fuzzer.
test: test-plain test-asan test-tsan test-fuzz

test-plain: build
	cd $(BUILD) && $(XVFB) ctest -j $(JOBS) --output-on-failure

test-asan: build-asan
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) $(XVFB) ctest -j $(JOBS) --output-on-failure

# The requests that run side by side, under ThreadSanitizer in a build of
# their own. Part of `make test`: it builds and runs one test program.
test-tsan: deps
	@cmake -S . -B $(TSAN_BUILD) $(STRICT) -DDIDOVAVUZ_TSAN=ON -DDIDOVAVUZ_BENCHMARKS=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(TSAN_BUILD) -j $(JOBS) --target test_concurrent_files
	cd $(TSAN_BUILD) && TSAN_OPTIONS=halt_on_error=1 ctest -R '^ConcurrentFiles' --output-on-failure

# Fuzzing with libFuzzer, in a clang build of its own. `make test` gives each
# fuzzer a fixed number of runs from a fixed seed; `make fuzz FUZZ_SECONDS=600`
# runs them all at once for that long, growing $(FUZZ_BUILD)/corpus/NAME from
# run to run (the seeds in tests/fuzz/corpus/NAME stay as committed). A
# finding is saved as $(FUZZ_BUILD)/findings/NAME-... and fails the run.
FUZZERS = csv_reader request cli_options
FUZZ_SECONDS ?= 600
FUZZ_RUNS_csv_reader = 20000
FUZZ_RUNS_request = 3000
FUZZ_RUNS_cli_options = 2000
# Bounds per input: the reader's files hold a few thousand lines at most; a
# request input sets a dozen fields and a title, and even the largest legal
# curve is written in well under the timeout.
FUZZ_FLAGS_csv_reader = -max_len=8192 -timeout=10 -rss_limit_mb=2048
FUZZ_FLAGS_request = -max_len=400 -timeout=60 -rss_limit_mb=2048
# A command line, a batch file and a preferences file of a few lines each.
FUZZ_FLAGS_cli_options = -max_len=2048 -timeout=60 -rss_limit_mb=2048 -dict=tests/fuzz/cli_options.dict
FUZZ_ENV = ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

build-fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
		$(STRICT) -DDIDOVAVUZ_FUZZ=ON -DDIDOVAVUZ_TESTS=OFF -DDIDOVAVUZ_BENCHMARKS=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(addsuffix _fuzz,$(FUZZERS))

# run-fuzzer NAME, FLAGS, CORPUS: one fuzzer, new inputs into CORPUS, its log
# kept, its finding shown.
define run-fuzzer
mkdir -p $(3) $(FUZZ_BUILD)/findings && \
if $(FUZZ_ENV) ./$(FUZZ_BUILD)/$(1)_fuzz $(FUZZ_FLAGS_$(1)) $(2) \
	-artifact_prefix=$(FUZZ_BUILD)/findings/$(1)- $(3) tests/fuzz/corpus/$(1) \
	>$(FUZZ_BUILD)/$(1).log 2>&1; then \
	echo "fuzz $(1): $$(grep -o 'Done [0-9]* runs in [0-9]* second(s)' $(FUZZ_BUILD)/$(1).log), no finding"; \
else \
	grep -E -A3 'property failed|ERROR:|runtime error|SUMMARY' $(FUZZ_BUILD)/$(1).log | head -n 30; \
	echo "fuzz $(1): FINDING, see $(FUZZ_BUILD)/$(1).log"; exit 1; \
fi
endef

# The short runs start from the committed seeds alone, so each repeats.
test-fuzz: build-fuzz
	@rm -rf $(FUZZ_BUILD)/test-corpus
	@$(call run-fuzzer,csv_reader,-seed=1 -runs=$(FUZZ_RUNS_csv_reader),$(FUZZ_BUILD)/test-corpus/csv_reader)
	@$(call run-fuzzer,request,-seed=1 -runs=$(FUZZ_RUNS_request),$(FUZZ_BUILD)/test-corpus/request)
	@$(call run-fuzzer,cli_options,-seed=1 -runs=$(FUZZ_RUNS_cli_options),$(FUZZ_BUILD)/test-corpus/cli_options)
	@echo "fuzz: $(words $(FUZZERS)) passed, 0 failed"

fuzz: build-fuzz
	@pids=""; $(foreach f,$(FUZZERS),($(call run-fuzzer,$(f),-max_total_time=$(FUZZ_SECONDS),$(FUZZ_BUILD)/corpus/$(f))) & pids="$$pids $$!";) \
	status=0; for pid in $$pids; do wait $$pid || status=1; done; exit $$status

# Output and start-up figures; not part of `make test`.
bench: build
	@bash scripts/bench $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD) $(PACKAGE_BUILD)
