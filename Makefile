# make run      builds larder and starts it on a working copy of the sample disk (run/B)
# make test     builds everything and runs every test, then again under the sanitizers
# make sample   puts a fresh copy of the sample disk in run/B (your edits there are lost)
# make install PREFIX=DIR   installs the programs, help texts, sample and man pages
# make package  builds the Debian package (build-package/larder_*.deb)
# make fuzz     builds the fuzz targets with clang and runs each for FUZZ_SECONDS
# make bench    measures Larder against its peers and checks every budget
BUILD ?= build
ASAN_BUILD ?= build-asan
PACKAGE_BUILD ?= build-package
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
BENCH_BUILD ?= build-bench
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
RUN_DISK ?= run/B

.PHONY: all run sample copy-sample test build configure install package fuzz bench clean

all: build

configure:
	@bash scripts/deps.sh build
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only what the program needs: no test is built for a run.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target larder larder_staged_data
	@test -d $(RUN_DISK) || $(MAKE) --no-print-directory copy-sample
	$(abspath $(BUILD))/apps/larder --drive B=$(RUN_DISK)

sample: configure
	cmake --build $(BUILD) -j $(JOBS) --target larder_sample_disk larder_sample_texts
	@$(MAKE) --no-print-directory copy-sample

copy-sample:
	rm -rf $(RUN_DISK)
	mkdir -p $(RUN_DISK)
	cp $(BUILD)/data/disk/* $(RUN_DISK)/

# The benchmarks are built (and so kept compiling) in the first build only.
# Line tables (-g1) are all a failure's backtrace needs, at a third less
# compile time than full debug information.
test:
	@bash scripts/deps.sh test
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLARDER_WERROR=ON -DLARDER_TESTS=ON \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLARDER_WERROR=ON -DLARDER_SANITIZE=ON -DLARDER_TESTS=ON \
	  -DCMAKE_CXX_FLAGS_DEBUG="-g1" -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# Built apart with Debian's hardening flags, stripped, for /usr.
package:
	@bash scripts/deps.sh package
	export DEB_BUILD_MAINT_OPTIONS=hardening=+all; \
	CXXFLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	LDFLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
	cmake -S . -B $(PACKAGE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DLARDER_TESTS=OFF \
	  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack -G DEB
	lintian --fail-on error,warning $(PACKAGE_BUILD)/larder_*.deb
	@ls -l $(PACKAGE_BUILD)/*.deb

fuzz:
	@bash scripts/deps.sh fuzz
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLARDER_FUZZ=ON $(CMAKE_FLAGS) >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	bash fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench:
	@bash scripts/bench.sh $(BENCH_BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(PACKAGE_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD)
