# Quick start:  make demo   (installs what is missing, builds, creates and exports the demo workspace)
#               make test   (installs what is missing, builds, runs every test)
BUILD ?= build
DEMO_DIR ?= $(BUILD)/demo
JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

DEB_PACKAGES := build-essential cmake ninja-build pkg-config qt6-base-dev libgl1-mesa-dev \
	firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-server firebird3.0-utils \
	libsimpleini-dev googletest libgtest-dev poppler-utils xvfb xauth \
	fontconfig fonts-dejavu-core qt6-translations-l10n python3

.PHONY: deps build test demo bench clean

deps:
	@missing=$$(for p in $(DEB_PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
		echo "Installing:" $$missing; \
		$(SUDO) apt-get update && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

demo: build
	rm -rf $(DEMO_DIR)
	$(BUILD)/sagres-export demo $(DEMO_DIR)
	@for month in 01 03 12; do \
		echo; echo "== sagres-export run --month $$month --entity 1 --out $(DEMO_DIR)/export/$${month}2016"; \
		$(BUILD)/sagres-export --ini $(DEMO_DIR) run --month $$month --entity 1 \
			--out $(DEMO_DIR)/export/$${month}2016 || exit $$?; \
	done

# The export at --scale 100 against the cost of reading its data; see docs/performance.md.
# The demo is built once into $(BUILD)/bench/demo100. RUNS: measurements per month.
RUNS ?= 3
bench: build
	python3 docs/bench.py --build $(BUILD) --runs $(RUNS)

clean:
	rm -rf $(BUILD)
