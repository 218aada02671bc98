# Coinwick: `make run` builds and starts the program, `make test` builds and runs every test.
BUILD   ?= build
PREFIX  ?= /usr/local
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
ASAN_CHECK = detect_leaks=1:abort_on_error=0:strict_string_checks=1
RUN_PKGS  = g++ cmake make libncurses-dev libcli11-dev libcsv-dev libofx-dev
TEST_PKGS = $(RUN_PKGS) libgtest-dev tmux cups-daemon cups-client libxml2-dev librsvg2-bin x11-utils \
            cups-filters poppler-utils ledger hledger faketime
CHECK_PKGS = $(TEST_PKGS) clang libclang-rt-14-dev
PACKAGE_PKGS = $(RUN_PKGS) build-essential dpkg-dev debhelper lintian bash-completion git perl
DIST ?= dist
CHECK_BUILD ?= build-check
FUZZ_SECONDS ?= 30
FUZZERS = accounts_file_fuzz setup_file_fuzz ledger_open_fuzz key_decoder_fuzz printer_reason_fuzz \
          csv_statement_fuzz qif_statement_fuzz import_file_fuzz ofx_hand_back_fuzz ofx_prepare_fuzz ofx_parts_fuzz \
          export_fuzz intent_note_fuzz

# The plain build's suite again under a fake clock, each date a few seconds before midnight so
# that the run crosses into the next day (libfaketime hangs sanitized programs; the monotonic
# clock stays real for the tests' waits).
FAKE_DATES = 2028-02-29 2031-12-31
# Left out of that run: libfaketime opens its shared memory at start, so the descriptor that
# each of these closes on purpose is no longer closed.
FAKETIME_EXCLUDED = EndToEnd.AClosedStandardErrorIsNeverADataFile \
                    CommandLineBinary.HelpAndVersionThatCannotBeWrittenFail \
                    ReportModeTest.ClosedStandardDescriptorsLeaveTheFilesAlone
space := $(subst ,, )

.PHONY: run test check fake-clock build install uninstall bench package clean

run:
	@./scripts/need.sh $(RUN_PKGS)
	@cmake -S . -B $(BUILD) -DCOINWICK_TESTS=OFF >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target coinwick
	@mkdir -p data
	@cd data && env -u COINWICK_DATA ../$(BUILD)/coinwick

test:
	@./scripts/need.sh $(TEST_PKGS)
	@cmake -S . -B $(BUILD) -DCOINWICK_TESTS=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer (built with
# clang), the plain suite under a fake clock, then each fuzz target for FUZZ_SECONDS on a
# scratch copy of its seed corpus.
check:
	@./scripts/need.sh $(CHECK_PKGS)
	@CXX=clang++ cmake -S . -B $(CHECK_BUILD) -DCOINWICK_TESTS=ON -DCOINWICK_SANITIZE=ON \
	  -DCOINWICK_FUZZ=ON -DCOINWICK_BENCH=OFF >/dev/null
	@cmake --build $(CHECK_BUILD) -j $(JOBS)
	@cd $(CHECK_BUILD) && ASAN_OPTIONS=$(ASAN_CHECK) UBSAN_OPTIONS=print_stacktrace=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/fuzz/lsan.supp ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory fake-clock
	@for f in $(FUZZERS); do \
	  rm -rf $(CHECK_BUILD)/corpus-$$f && cp -r fuzz/corpus/$$f $(CHECK_BUILD)/corpus-$$f && \
	  echo "fuzzing $$f for $(FUZZ_SECONDS) s" && \
	  ASAN_OPTIONS=$(ASAN_CHECK) $(CHECK_BUILD)/$$f -max_total_time=$(FUZZ_SECONDS) \
	    -print_final_stats=0 $(CHECK_BUILD)/corpus-$$f 2>$(CHECK_BUILD)/$$f.log || \
	  { tail -40 $(CHECK_BUILD)/$$f.log; exit 1; }; \
	done
	@echo "make check: tests and fuzzers clean"

fake-clock:
	@./scripts/need.sh $(TEST_PKGS)
	@cmake -S . -B $(BUILD) -DCOINWICK_TESTS=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	@for day in $(FAKE_DATES); do \
	  echo "tests under a fake clock from $$day 23:59:50" && \
	  (cd $(BUILD) && faketime --exclude-monotonic "$$day 23:59:50" ctest -j $(JOBS) \
	    --output-on-failure -E '^($(subst $(space),|,$(strip $(FAKETIME_EXCLUDED))))$$') || exit 1; \
	done

build:
	@./scripts/need.sh $(RUN_PKGS)
	@cmake -S . -B $(BUILD) -DCOINWICK_TESTS=OFF >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target coinwick

install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

# What the last `make install` from $(BUILD) put in place, as its list says.
uninstall:
	@[ -f $(BUILD)/install_manifest.txt ] || \
	  { echo "make uninstall: no $(BUILD)/install_manifest.txt (make install writes it)" >&2; exit 1; }
	@xargs -d '\n' rm -fv -- <$(BUILD)/install_manifest.txt
	@rm -f $(BUILD)/install_manifest.txt

bench:
	@./scripts/need.sh $(RUN_PKGS) libbenchmark-dev
	@cmake -S . -B $(BUILD) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target coinwick_bench
	@env -u COINWICK_DATA $(BUILD)/coinwick_bench

# The Debian package, built from a copy of the checkout's files into $(DIST), then its own
# checks: unpacked into a temporary root, run there, lintian, the bash completion.
package:
	@./scripts/need.sh $(PACKAGE_PKGS)
	@./scripts/build_package.sh $(DIST)
	@./scripts/check_package.sh $$(ls $(DIST)/coinwick_*.deb | head -1)
	@echo "make package: $$(ls $(DIST)/coinwick_*.deb | head -1) built and checked"

clean:
	rm -rf $(BUILD) $(CHECK_BUILD) $(DIST)
