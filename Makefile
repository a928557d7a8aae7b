# Two entry points: `make run` builds and starts the program, `make test` builds and runs every test.
BUILD := build

.PHONY: all build run test clean
all: build

build:
	cmake -S . -B $(BUILD)
	cmake --build $(BUILD) -j

run: build
	./$(BUILD)/quorvel

test: build
	ctest --test-dir $(BUILD) --output-on-failure

clean:
	rm -rf $(BUILD)
