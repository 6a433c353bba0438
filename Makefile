# Two entry points for a fresh Debian 12 machine, run as the desktop user:
#   make run    installs what building and running needs, builds the program,
#               starts the globe
#   make test   installs the developer tools too, builds, runs every test headless
# and, for developers and CI:
#   make bench, make deb, make check-reproducible, make pictures, make format
#   make test-sanitize   every test again, built with the sanitizers
#   make test-under-load every test again while both cores are kept busy
#   make fuzz-smoke      each fuzz target over its seeds, then 60 s of fuzzing
BUILD ?= build
DEB_BUILD ?= build-deb
# Only apt-get needs root: a desktop user gets it through sudo, a root shell
# (as in CI) runs it directly. Nothing else runs as root.
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# The Debian packages the project needs, in two lists, each package in one
# of them only, one a line, in alphabetical order.
#
# RUN_PACKAGES: what building and running the program needs, and nothing
# more: `make run` installs these alone on the user's desktop. A sound server
# never belongs here (the desktop has its own; the program finds PulseAudio
# or PipeWire through libpulse, or plays through SDL), nor does any tool for
# tests, benchmarks, sanitizers or packaging. A library the program comes to
# build against goes here, and into debian/control's Build-Depends too.
RUN_PACKAGES := \
	cmake \
	fonts-ipafont-gothic \
	g++ \
	libfluidsynth-dev \
	libgl-dev \
	libpulse-dev \
	libsdl2-dev \
	libwayland-dev \
	libxcb1-dev \
	make \
	musescore-general-soundfont-small \
	ninja-build \
	pkgconf \
	qt6-base-dev \
	qt6-wayland \
	# end of RUN_PACKAGES

# TEST_PACKAGES: everything else the developer targets use (tests,
# benchmarks, sanitizers, fuzzing, packaging, pictures). `make test`,
# `make deb`, `make bench` and the sanitizer targets install both lists. A
# new test tool is one more line here; tests/install/package_lists_test.sh
# checks that the two lists stay apart and that no sound server or test tool
# slips into RUN_PACKAGES.
TEST_PACKAGES := \
	appstream \
	clang \
	clang-format \
	dbus-daemon \
	debhelper \
	desktop-file-utils \
	dpkg-dev \
	grim \
	imagemagick \
	iproute2 \
	kwin-style-breeze \
	kwin-wayland \
	libbenchmark-dev \
	libclang-rt-14-dev \
	libglib2.0-bin \
	lintian \
	man-db \
	mutter \
	openbox \
	pipewire \
	pipewire-bin \
	pipewire-pulse \
	playerctl \
	procps \
	pulseaudio \
	pulseaudio-utils \
	sox \
	strace \
	stress-ng \
	sway \
	weston \
	wireplumber \
	wmctrl \
	x11-apps \
	x11-utils \
	xauth \
	xdotool \
	xfwm4 \
	xvfb \
	# end of TEST_PACKAGES

.PHONY: setup setup-run print-run-packages print-test-packages configure build run test test-under-load bench \
        deb check-reproducible pictures format sanitize-build test-sanitize fuzz-smoke

# $(call install_missing,<packages>): apt-get installs those of the packages
# that are not installed yet, without their recommendations.
install_missing = \
	missing=$$(for p in $(1); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null \
	    | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "installing:" $$missing; \
	  if [ -n "$(SUDO)" ] && ! command -v sudo >/dev/null; then \
	    echo "apt-get needs root and sudo is not installed: see the README's first steps"; \
	    exit 1; \
	  fi; \
	  $(SUDO) apt-get update -qq && \
	  $(SUDO) DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $$missing; \
	fi

setup-run:
	@$(call install_missing,$(RUN_PACKAGES))
setup:
	@$(call install_missing,$(RUN_PACKAGES) $(TEST_PACKAGES))

print-run-packages:
	@printf '%s\n' $(RUN_PACKAGES)
print-test-packages:
	@printf '%s\n' $(TEST_PACKAGES)

CONFIGURE = cmake -S . -B $(BUILD) -G Ninja $(CMAKE_OPTIONS)
configure: setup
	$(CONFIGURE)

build: configure
	cmake --build $(BUILD)

# Only the program and the files it reads beside itself, with only the
# packages that needs.
run: setup-run
	$(CONFIGURE)
	cmake --build $(BUILD) --target yukipom-runtime
	$(BUILD)/bin/yukipom

test: build
	ctest --test-dir $(BUILD) --output-on-failure

# Every test again while stress-ng keeps both cores busy, as when builds run
# beside the tests: a test that assumes a timing instead of waiting for the
# event it means fails here. stress-ng is stopped by its PID at the end, and
# stops itself after two hours should make be killed.
test-under-load: build
	stress-ng --cpu 2 --timeout 2h --quiet & load=$$!; \
	trap 'kill $$load 2>/dev/null; wait $$load' EXIT; \
	ctest --test-dir $(BUILD) --output-on-failure

bench: CMAKE_OPTIONS += -DYUKIPOM_BUILD_BENCHMARKS=ON
# The benchmarks run the program away from the user's session bus, where it
# would put its media player.
bench: build
	for b in $(BUILD)/bin/bench_*; do DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent $$b; done

# The Debian source package (debian/) made from the working tree's tracked
# files, and the packages dpkg-buildpackage builds from it, all in
# $(DEB_BUILD)/: yukipom_<version>.dsc with its tarballs,
# yukipom_<version>_<arch>.deb and its -dbgsym; then lintian checks them.
deb: setup
	packaging/build-deb.sh $(DEB_BUILD)

# The package built twice, from two clones of this repository's HEAD in two
# different folders at least a minute apart; the .debs must be the same
# bytes.
REPRODUCIBLE_WORK ?= build-reproducible
check-reproducible: setup
	packaging/check-reproducible.sh $(REPRODUCIBLE_WORK)

# The README's screenshot and animated picture, drawn by the preview tool.
pictures: CMAKE_OPTIONS += -DYUKIPOM_BUILD_TOOLS=ON
pictures: configure
	cmake --build $(BUILD) --target readme-pictures

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

# A second tree, built by clang with AddressSanitizer (LeakSanitizer
# included) and UndefinedBehaviorSanitizer, holds the fuzz targets too.
# Leaks that libraries make and cannot be fixed here are suppressed, each
# with its reason, in cmake/lsan-suppressions.txt.
SANITIZE_BUILD ?= build-sanitize
SANITIZER_REPORTS = $(abspath $(SANITIZE_BUILD))/sanitizer-reports
SANITIZER_ENV = LSAN_OPTIONS=suppressions=$(CURDIR)/cmake/lsan-suppressions.txt:print_suppressions=0 \
                UBSAN_OPTIONS=print_stacktrace=1

sanitize-build: setup
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DYUKIPOM_SANITIZE=ON
	$(SANITIZER_ENV) cmake --build $(SANITIZE_BUILD)

# Reports go to files, so that one from a program a test starts is caught
# even when the test itself passes; any report fails the run. Allocations
# are traced through libraries built without frame pointers too, so that a
# leak is matched to the library that made it.
test-sanitize: sanitize-build
	rm -rf $(SANITIZER_REPORTS) && mkdir -p $(SANITIZER_REPORTS)
	$(SANITIZER_ENV) ASAN_OPTIONS=fast_unwind_on_malloc=0:log_path=$(SANITIZER_REPORTS)/report \
	  ctest --test-dir $(SANITIZE_BUILD) --output-on-failure; status=$$?; \
	if [ -n "$$(ls -A $(SANITIZER_REPORTS))" ]; then \
	  cat $(SANITIZER_REPORTS)/*; echo "sanitizer reports: see above"; exit 1; fi; \
	exit $$status

fuzz-smoke: sanitize-build
	$(SANITIZER_ENV) fuzz/smoke.sh $(SANITIZE_BUILD) 60
