# The README's two commands, plus the benchmarks. Both install what is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)

# Debian packages the build, the tests and a window need. The tests run the Tiled editor
# (`tiled`, with `tmxrasterizer`) on the shipped levels and on its own example maps.
PACKAGES := cmake ninja-build g++ pkg-config \
	libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core \
	libbox2d-dev nlohmann-json3-dev libsqlite3-dev zlib1g-dev libpugixml-dev libzstd-dev \
	libgtest-dev libgmock-dev libbenchmark-dev clang-format tiled

.PHONY: play test bench deps build build-asan check-content clean format format-check

deps:
	@missing=$$(for p in $(PACKAGES); do \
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

$(BUILD)/build.ninja: CMakeLists.txt | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDARTFALL_WERROR=ON

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDARTFALL_SANITIZE=ON -DDARTFALL_BENCH=OFF \
		-DDARTFALL_WERROR=ON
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
		./$(BUILD)/dartfall --headless --level 1 --frames 600 --input content/demo/level1.input \
			--screenshot $(BUILD)/demo.png --at 420 \
			--trace $(BUILD)/demo-trace.jsonl --data-dir $(BUILD)/demo-data; \
	else \
		./$(BUILD)/dartfall; \
	fi

bench: build
	./$(BUILD)/dartfall_bench

SOURCES = find src app tests bench tools \( -name '*.h' -o -name '*.cpp' \) -not -path '*/fixtures/*'

format:
	$(SOURCES) | xargs clang-format -i

# Every C++ file follows .clang-format; `make format` mends what this reports.
format-check: deps
	@$(SOURCES) | xargs clang-format --dry-run -Werror

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
