# The two commands a level designer needs: `make run` and `make test`.
# Both install what is missing, configure and build first.

BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
BENCH_BUILD ?= build-bench
JOBS       ?= $(shell nproc)
# How long each fuzz target runs: 30 s in make test, 300 s in make fuzz unless set.
FUZZ_SECONDS ?=
# Where make fuzz keeps what each target learns, one folder per target, from run to run.
FUZZ_CORPUS ?= $(or $(XDG_CACHE_HOME),$(HOME)/.cache)/cave-editor-fuzz
CMAKE_GEN  := -G Ninja
# Where make install puts the editor, its launcher, cavetool and the desktop entry.
PREFIX     ?= $(HOME)/.local

.PHONY: all deps build run test test-main test-asan test-fuzz fuzz bench install uninstall deb format clean

all: build

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/cave-editor

test: test-main test-asan test-fuzz

test-main: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DCAVE_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

test-fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCAVE_FUZZ=ON -DCAVE_FUZZ_SECONDS=$(or $(FUZZ_SECONDS),30) -DCAVE_FUZZ_CORPUS=
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	ctest --test-dir $(FUZZ_BUILD) --output-on-failure -j $(JOBS)

# Every fuzz target for longer, each growing its own corpus under FUZZ_CORPUS, so that
# every run starts where the last one stopped.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCAVE_FUZZ=ON -DCAVE_FUZZ_SECONDS=$(or $(FUZZ_SECONDS),300) "-DCAVE_FUZZ_CORPUS=$(FUZZ_CORPUS)"
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	ctest --test-dir $(FUZZ_BUILD) --output-on-failure -j $(JOBS)
	@for d in "$(FUZZ_CORPUS)"/*/; do echo "$$d: $$(ls "$$d" | wc -l) inputs"; done

# The benchmarks get their own optimised build. -O2 rather than CMake's -O3: GCC 12 at -O3
# raises a false -Wrestrict inside std::string, which -Werror turns into a failure.
bench: deps
	@scripts/install-bench-deps
	cmake -S . -B $(BENCH_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG"
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	bench/run $(BENCH_BUILD)/bin/cave-bench

# The program folder goes to PREFIX/lib/cave-editor, the launcher and cavetool to PREFIX/bin,
# the desktop entry, icon and MIME type under PREFIX/share.
install: build
	cmake --install $(BUILD) --prefix "$(PREFIX)"

# A Debian package of the editor, made with CPack from the build folder, into dist/.
deb: build
	rm -rf $(BUILD)/package
	cd $(BUILD) && cpack --config CPackConfig.cmake -B package
	mkdir -p dist
	cp $(BUILD)/package/cave-editor_*.deb dist/

# Removes what make install put there; the working folders stay when they hold files.
uninstall:
	scripts/uninstall "$(PREFIX)"

format:
	find core exchange editor session window tools assets tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD)
