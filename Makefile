# make run: install what is missing, build, and start the program on an empty
# SQLite database beside it. make test: install, build and run every test.
# KIND=server builds the MariaDB server kind instead, in a folder of its own, so
# that each folder always holds the kind it was made for.
KIND ?= file
JOBS ?= $(shell nproc)
CMAKE_ARGS ?=

ifeq ($(KIND),file)
DATABASE_KIND := access
BUILD ?= build
else ifeq ($(KIND),server)
DATABASE_KIND := mysql
BUILD ?= build-server
else
$(error KIND is file or server, not "$(KIND)")
endif

# SANITIZE=1: AddressSanitizer and UndefinedBehaviorSanitizer, in a folder of their own.
# Qt and the database drivers keep memory to the end on purpose, so leaks are not counted.
SANITIZE ?=
ifeq ($(SANITIZE),1)
BUILD := $(BUILD)-sanitize
CMAKE_ARGS += -DTIRVALO_SANITIZE=ON
TEST_ENV := ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
endif

ifneq ($(findstring DATABASE_KIND,$(CMAKE_ARGS)),)
$(error Choose the database kind with KIND=file or KIND=server, not in CMAKE_ARGS)
endif

.PHONY: deps build run test clean

deps:
	bash scripts/install-deps.sh

# Ninja for a new build folder; one made before keeps the generator it was made with.
GENERATOR := $(if $(wildcard $(BUILD)/CMakeCache.txt),,-G Ninja)

build: deps
	cmake -S . -B $(BUILD) $(GENERATOR) $(CMAKE_ARGS) -DDATABASE_KIND=$(DATABASE_KIND)
	cmake --build $(BUILD) -j$(JOBS)

run: build
	bash scripts/prepare-run.sh $(BUILD) $(KIND)
	cd $(BUILD) && ./tirvalo

test: build
	cd $(BUILD) && $(TEST_ENV) QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

clean:
	rm -rf $(BUILD)
