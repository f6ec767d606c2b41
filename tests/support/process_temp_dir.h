// process_temp_dir.h -- a temporary folder of this test process's own, and writing
// and reading text files in it.
//
// The folder is emptied when made (one left by an earlier process that had the same
// id may hold another build's files) and removed when the process exits. Removing
// never follows links: content linked in from the repository stays untouched.
#pragma once

#include <filesystem>
#include <string>

namespace gr::test {

// <temp>/<prefix><process id>, empty.
std::filesystem::path freshProcessTempDir(const std::string& prefix);

// Writes the file, making its folders first.
void writeTextFile(const std::filesystem::path& file, const std::string& text);
// The whole file, or "" when it cannot be read.
std::string readTextFile(const std::filesystem::path& file);

}  // namespace gr::test
