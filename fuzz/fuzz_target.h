#pragma once
// The entry point every fuzz target defines: libFuzzer calls it with each
// input it makes, the replay driver of the ordinary build with each kept one.

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
