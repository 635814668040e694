# The two commands of the README: `make play` and `make test`. Both install what is missing first.
JOBS  ?= $(shell nproc)
CMAKE ?= cmake
GEN   := -G Ninja

.PHONY: play test build build-asan bench clean deps format check-format

deps:
	@scripts/install-deps

build: deps
	@$(CMAKE) -S . -B build $(GEN) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@$(CMAKE) --build build -j $(JOBS)

build-asan: deps
	@$(CMAKE) -S . -B build-asan $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOPLANDS_SANITIZE=ON -DHOPLANDS_BENCH=OFF >/dev/null
	@$(CMAKE) --build build-asan -j $(JOBS)

play: build
	./build/app/hoplands $(ARGS)

test: build build-asan check-format
	cd build && ctest --output-on-failure -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in build/bench/bench_*; do [ -x "$$b" ] && echo "== $$b" && "$$b"; done; true

check-format: deps
	@scripts/check-format

format:
	@git ls-files '*.cpp' '*.h' '*.hpp' | xargs clang-format -i

clean:
	rm -rf build build-asan
