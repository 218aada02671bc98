# Coinwick: `make run` builds and starts the program, `make test` builds and runs every test.
BUILD   ?= build
PREFIX  ?= /usr/local
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
RUN_PKGS  = g++ cmake make libncurses-dev libcli11-dev
TEST_PKGS = $(RUN_PKGS) libgtest-dev tmux

.PHONY: run test build install bench clean

run:
	@./scripts/need.sh $(RUN_PKGS)
	@cmake -S . -B $(BUILD) -DCOINWICK_TESTS=OFF >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target coinwick
	@mkdir -p data
	@cd data && ../$(BUILD)/coinwick

test:
	@./scripts/need.sh $(TEST_PKGS)
	@cmake -S . -B $(BUILD) -DCOINWICK_TESTS=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

build:
	@./scripts/need.sh $(RUN_PKGS)
	@cmake -S . -B $(BUILD) -DCOINWICK_TESTS=OFF >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target coinwick

install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

bench:
	@./scripts/need.sh $(RUN_PKGS) libbenchmark-dev
	@cmake -S . -B $(BUILD) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target coinwick_bench
	@$(BUILD)/coinwick_bench

clean:
	rm -rf $(BUILD)
