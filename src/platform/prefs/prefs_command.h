// prefs_command.h -- `gemroll prefs ...`: read and change the saved preferences from
// a shell, for players and support.
//
// Exit codes: 0 done; 1 the key is absent (get) or the store could not be written;
// 2 bad usage or a value that doesn't parse as its type (message on stderr).
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/prefs/prefs_value.h"

namespace gr {

// The type a game reads a key as; nullopt for keys it does not know.
using KnownKeyType = std::function<std::optional<PrefType>(const std::string& key)>;

// `args` are the words after "prefs": list | get KEY | set KEY int|float|string VALUE | clear.
// `list` prints "KEY<TAB>TYPE<TAB>VALUE" per key, sorted by key; `get` prints the bare
// value (floats in their shortest round-trip form). `set` refuses an empty key, a float
// that is not finite, and a type other than `knownType` gives for the key.
int runPrefsCommand(const std::vector<std::string>& args, const std::string& dataDir,
                    const KnownKeyType& knownType = {});
// The same, printing to the given streams instead of stdout and stderr.
int runPrefsCommand(const std::vector<std::string>& args, const std::string& dataDir, std::ostream& out,
                    std::ostream& err, const KnownKeyType& knownType = {});

}  // namespace gr
