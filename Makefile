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
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

clean:
	rm -rf $(BUILD)
