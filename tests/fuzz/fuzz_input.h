// fuzz_input.h -- what the fuzz targets share: the input as a file for loaders that
// read files, and the entry point every target defines.
//
// Invariant: one file per process (the fuzzer runs inputs one at a time), rewritten
// for every input, so a target never leaves files behind between inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace gr::fuzz {

// Writes the input to "<process temp folder>/<name>" and returns the path.
std::string writeInput(const std::uint8_t* data, std::size_t size, const std::string& name);
// A folder of this process for files a target needs besides the input.
const std::string& processFolder();
inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace gr::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
