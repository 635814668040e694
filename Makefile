# The two commands of the README: `make play` and `make test`. Both install what is missing first.
JOBS  ?= $(shell nproc)
CMAKE ?= cmake
GEN   := -G Ninja

.PHONY: play test build build-asan bench bench-whole clean deps format check-format fuzz runs install uninstall deb web test-web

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
	@python3 bench/whole/run.py

# Only the whole-game benchmark (Xvfb, the real binary, the performance peer when installed).
bench-whole: build
	@python3 bench/whole/run.py $(ARGS)

# The map reader and builder, and the enemy template reader, under libFuzzer, for FUZZ_SECONDS each;
# findings land in build-fuzz/.
FUZZ_SECONDS ?= 60
fuzz: deps
	@$(CMAKE) -S . -B build-fuzz $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 \
	  -DCMAKE_CXX_COMPILER=clang++-14 -DHOPLANDS_FUZZ=ON -DHOPLANDS_BENCH=OFF -DHOPLANDS_WERROR=OFF >/dev/null
	@$(CMAKE) --build build-fuzz -j $(JOBS) --target fuzz_map_build fuzz_enemy_templates
	@mkdir -p build-fuzz/corpus build-fuzz/corpus-enemies
	build-fuzz/tests/fuzz/fuzz_map_build -max_total_time=$(FUZZ_SECONDS) -dict=tests/fuzz/map.dict \
	  -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=build-fuzz/ build-fuzz/corpus assets/maps
	build-fuzz/tests/fuzz/fuzz_enemy_templates -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	  -print_final_stats=1 -artifact_prefix=build-fuzz/enemies- build-fuzz/corpus-enemies game/templates/enemies

# The autoplay bot's run of every bundled level, found again: assets/maps/runs/levelN.txt.
runs: build
	@scripts/record-runs build/app/hoplands assets/maps

# The game, its content, desktop entry, icons and AppStream metadata under PREFIX; the installed
# game saves under the XDG data folder. `make uninstall` removes what the last install wrote.
PREFIX ?= /usr/local
install: build
	$(CMAKE) --install build --prefix $(PREFIX)

uninstall:
	$(CMAKE) --build build --target uninstall

# A Debian package of the same install (prefix /usr): build/hoplands_<version>_<arch>.deb.
deb: build
	cd build && cpack -G DEB

# The web build (build-web/web: index.html, hoplands.js, .wasm, .data) with Debian's emscripten; the
# libraries are built once from Debian's sources into WEB_DEPS by scripts/build-web-deps. The content
# is the desktop build's install, packaged as the page's /content. Serve build-web/web over http.
WEB_DEPS ?= $(HOME)/.cache/hoplands/web-deps
web: build
	@scripts/build-web-deps $(WEB_DEPS)
	@scripts/stage-content build build-web/stage --web
	@NODE_PATH=/usr/share/nodejs emcmake $(CMAKE) -S . -B build-web $(GEN) -DCMAKE_BUILD_TYPE=MinSizeRel \
	  -DHOPLANDS_WEB_DEPS=$(WEB_DEPS) -DHOPLANDS_WEB_CONTENT=$(CURDIR)/build-web/stage/share/hoplands >/dev/null
	@NODE_PATH=/usr/share/nodejs $(CMAKE) --build build-web -j $(JOBS) --target hoplands
	@ls -l build-web/web

# The web build in headless chromium (touch, the menu's buttons, saves kept over a reload). Not part
# of `make test`: it needs emscripten, chromium and npm.
test-web: web
	@scripts/test-web

check-format: deps
	@scripts/check-format

format:
	@git ls-files '*.cpp' '*.h' '*.hpp' | xargs clang-format -i

clean:
	rm -rf build build-asan build-fuzz
