# The README's two commands, plus the benchmarks and the fuzz targets. All install what is
# missing first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)

# Debian packages the build, the tests and a window need. The tests run the Tiled editor
# (`tiled`, with `tmxrasterizer`) on the shipped levels and on its own example maps.
PACKAGES := cmake ninja-build g++ pkg-config \
	libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core \
	libbox2d-dev nlohmann-json3-dev libsqlite3-dev zlib1g-dev libpugixml-dev libzstd-dev \
	libgtest-dev libgmock-dev libbenchmark-dev clang-format tiled

# Only `make fuzz` needs these: clang and its libFuzzer runtime.
FUZZ_PACKAGES := clang libclang-rt-14-dev
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: play test bench golden deps fuzz-deps fuzz build build-asan check-content clean format \
	format-check

# $(call install,PACKAGES): installs the missing ones when run as root, else prints the
# apt-get line and stops.
define install
	@missing=$$(for p in $(1); do \
		dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
		if [ "$$(id -u)" = 0 ]; then \
			echo "Installing:" $$missing; \
			DEBIAN_FRONTEND=noninteractive apt-get update -qq && \
			DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
		else \
			echo "Dartfall needs these Debian packages. Install them with:"; \
			echo "  sudo apt-get install -y" $$missing; \
			exit 1; \
		fi; \
	fi
endef

deps:
	$(call install,$(PACKAGES))

fuzz-deps:
	$(call install,$(FUZZ_PACKAGES))

$(BUILD)/build.ninja: CMakeLists.txt | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDARTFALL_WERROR=ON \
		-DDARTFALL_STRICT_WARNINGS=ON

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# It draws no art and synthesises no sound of its own: it uses what the release build made,
# whose run also builds and tests the generators.
build-asan: deps build
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDARTFALL_SANITIZE=ON -DDARTFALL_BENCH=OFF \
		-DDARTFALL_WERROR=ON -DDARTFALL_STRICT_WARNINGS=ON \
		-DDARTFALL_GENERATE_CONTENT=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)

check-content: build
	./$(BUILD)/dartfall --check-content

test: format-check build build-asan
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)
	./$(BUILD)/dartfall --check-content
	@echo "make test: all suites passed"

play: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
		echo "No display found: running a short headless demo instead (screenshot: $(BUILD)/demo.png)."; \
		./$(BUILD)/dartfall --headless --level 1 --frames 600 --input content/demo/level1-finish.input \
			--screenshot $(BUILD)/demo.png --at 420 \
			--trace $(BUILD)/demo-trace.jsonl --data-dir $(BUILD)/demo-data; \
	else \
		./$(BUILD)/dartfall; \
	fi

bench: build
	./$(BUILD)/dartfall_bench

# Rewrites the expected trace of every shipped level's replay (content/demo/*.trace.jsonl).
# Only after a change meant to alter play; the commit says why.
golden: build
	DARTFALL_GOLDEN=update ./$(BUILD)/tests_runtime --gtest_filter='ShippedLevels/LevelReplayTest.*'

SOURCES = find src app tests bench tools \( -name '*.h' -o -name '*.cpp' \) -not -path '*/fixtures/*'

# Every reader's fuzz target, built with clang and run for FUZZ_SECONDS each from seeds of the
# shipped files (the release build makes the generated ones). Not part of `make test`.
fuzz: build fuzz-deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DDARTFALL_FUZZ=ON -DDARTFALL_TESTS=OFF -DDARTFALL_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	sh tests/fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

format:
	$(SOURCES) | xargs clang-format -i

# Every C++ file follows .clang-format; `make format` mends what this reports.
format-check: deps
	@$(SOURCES) | xargs clang-format --dry-run -Werror

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
