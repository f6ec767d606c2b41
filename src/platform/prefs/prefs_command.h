// prefs_command.h -- `gemroll prefs ...`: read and change the saved preferences from
// a shell, for players and support.
//
// Exit codes: 0 done; 1 the key is absent (get) or the store could not be written;
// 2 bad usage or a value that doesn't parse as its type (message on stderr).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace gr {

// `args` are the words after "prefs": list | get KEY | set KEY int|float|string VALUE | clear.
// `list` prints "KEY<TAB>TYPE<TAB>VALUE" per key, sorted by key; `get` prints the bare
// value (floats in their shortest round-trip form).
int runPrefsCommand(const std::vector<std::string>& args, const std::string& dataDir);
// The same, printing to the given streams instead of stdout and stderr.
int runPrefsCommand(const std::vector<std::string>& args, const std::string& dataDir, std::ostream& out,
                    std::ostream& err);

}  // namespace gr
