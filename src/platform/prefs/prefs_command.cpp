// prefs_command.cpp -- the `prefs` subcommand: one small function per verb.
#include "platform/prefs/prefs_command.h"

#include <cmath>
#include <iostream>
#include <memory>

#include "platform/prefs/prefs_store.h"

namespace gr {

namespace {

// Matches a `prefs` verb and its exact argument count, then hands over to the function for that
// verb, which can therefore index its arguments without checking the size again. The verb
// functions open the store themselves and return the exit code. Values and listings go to the
// output stream, warnings and errors to the error stream. The verbs that change something ask the
// store afterwards whether the change was saved, and that answer decides their exit code.
constexpr const char* kUsage =
    "usage: gemroll prefs list\n"
    "       gemroll prefs get KEY\n"
    "       gemroll prefs set KEY int|float|string VALUE\n"
    "       gemroll prefs clear\n";

int usage(std::ostream& err, const std::string& problem) {
  err << "prefs: " << problem << '\n' << kUsage;
  return 2;
}

// A warning does not stop the command. It goes to the error stream, so a script that captures the
// output of `get` still receives the value alone.
std::unique_ptr<PrefsStore> openStore(const std::string& dataDir, std::ostream& err) {
  std::string warning;
  auto store = PrefsStore::open(dataDir, &warning);
  if (!warning.empty()) err << warning << '\n';
  return store;
}

// A change that didn't reach the file is a failure of the command, not a silent loss.
int changeResult(const PrefsStore& store, std::ostream& err) {
  // Tested first because this message has no store file to name, while the next one prints the
  // store's path.
  if (!store.persistent()) {
    err << "prefs: the change was not saved: no store file could be used\n";
    return 1;
  }
  if (!store.writeError().empty()) {
    err << "prefs: the change was not saved to " << store.path() << ": " << store.writeError() << '\n';
    return 1;
  }
  return 0;
}

int listKeys(const std::string& dataDir, std::ostream& out, std::ostream& err) {
  auto store = openStore(dataDir, err);
  for (const PrefEntry& entry : store->list())
    out << entry.key << '\t' << prefTypeName(typeOf(entry.value)) << '\t' << formatPrefValue(entry.value) << '\n';
  return 0;
}

int getKey(const std::string& key, const std::string& dataDir, std::ostream& out, std::ostream& err) {
  auto store = openStore(dataDir, err);
  const std::optional<PrefValue> value = store->lookup(key);
  if (!value) {
    err << "prefs: no key \"" << key << "\"\n";
    return 1;
  }
  out << formatPrefValue(*value) << '\n';
  return 0;
}

int setKey(const std::vector<std::string>& args, const std::string& dataDir, std::ostream& err,
           const KnownKeyType& knownType) {
  const std::string& key = args[1];
  if (key.empty()) return usage(err, "the key is empty");
  const std::optional<PrefType> type = prefTypeFromName(args[2]);
  if (!type) return usage(err, "unknown type \"" + args[2] + "\" (int, float or string)");
  // An empty `knownType` function, or nullopt from it, lets any of the three types through. If the
  // key is known as int, `set KEY float 1.5` stops here with code 2.
  if (const auto known = knownType ? knownType(key) : std::nullopt; known && *known != *type)
    return usage(err, "the game reads \"" + key + "\" as " + std::string(prefTypeName(*known)) + ", not " + args[2]);
  const std::optional<PrefValue> value = parsePrefValue(*type, args[3]);
  if (!value) return usage(err, "\"" + args[3] + "\" is not a 32-bit " + args[2]);
  // The type test must come first: std::get<float> throws when the value holds another type.
  if (*type == PrefType::Float && !std::isfinite(std::get<float>(*value)))
    return usage(err, "\"" + args[3] + "\" is not a finite number");
  // Opened only after every argument has passed, so a refused command does not touch the store.
  auto store = openStore(dataDir, err);
  switch (*type) {
    case PrefType::Int:
      store->setInt(key, std::get<std::int32_t>(*value));
      break;
    case PrefType::Float:
      store->setFloat(key, std::get<float>(*value));
      break;
    case PrefType::String:
      store->setString(key, std::get<std::string>(*value));
      break;
  }
  return changeResult(*store, err);
}

int clearKeys(const std::string& dataDir, std::ostream& err) {
  auto store = openStore(dataDir, err);
  store->deleteAll();
  return changeResult(*store, err);
}

}  // namespace

int runPrefsCommand(const std::vector<std::string>& args, const std::string& dataDir, std::ostream& out,
                    std::ostream& err, const KnownKeyType& knownType) {
  const std::string verb = args.empty() ? "" : args[0];
  if (verb == "list" && args.size() == 1) return listKeys(dataDir, out, err);
  if (verb == "get" && args.size() == 2) return getKey(args[1], dataDir, out, err);
  if (verb == "set" && args.size() == 4) return setKey(args, dataDir, err, knownType);
  if (verb == "clear" && args.size() == 1) return clearKeys(dataDir, err);
  // A known verb gets this far only when its count did not match: `get` without a key has size 1,
  // not 2, and is told so instead of being called unknown.
  if (verb == "list" || verb == "get" || verb == "set" || verb == "clear")
    return usage(err, "wrong number of arguments for \"" + verb + "\"");
  return usage(err, verb.empty() ? "missing command" : "unknown command \"" + verb + "\"");
}

int runPrefsCommand(const std::vector<std::string>& args, const std::string& dataDir, const KnownKeyType& knownType) {
  return runPrefsCommand(args, dataDir, std::cout, std::cerr, knownType);
}

}  // namespace gr
