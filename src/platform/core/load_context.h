// load_context.h -- what a field reader needs while a scene or template file is
// turned into objects: where it is in the file (for messages), how to resolve
// references by path, and where to queue work that must wait until every object of
// the file exists.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace gr {

class Engine;
class GameObject;

// Thrown only inside the loader and caught at its boundary; never crosses a frame.
struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// References by path are resolved within the file they are written in: in a scene
// file from its root objects, in a template file from the template's root ("." is the
// root itself).
struct ReferenceScope {
  std::vector<GameObject*> roots;  // scene roots, or the single template root
  bool isTemplate = false;
};

class LoadContext {
 public:
  LoadContext(Engine& engine, std::string file) : engine_(engine), file_(std::move(file)) {}

  Engine& engine() const { return engine_; }
  const std::string& file() const { return file_; }
  // The file as messages name it: relative to the content folder when it lies in it.
  std::string shownFile() const;

  // The JSON path of what is being read now, as "objects[2].components[0].jumpPower".
  void push(const std::string& part) { path_.push_back(part); }
  void pop() { path_.pop_back(); }
  std::string path() const;

  // Throws "<shown file>: <JSON path>: <what>".
  [[noreturn]] void fail(const std::string& what) const;

  // Deferred reference resolution in the current scope.
  void defer(std::function<void()> fixup) { fixups_.push_back(std::move(fixup)); }
  ReferenceScope* scope() const { return scope_; }
  void setScope(ReferenceScope* s) { scope_ = s; }
  GameObject* resolve(const std::string& path, ReferenceScope* scope) const;
  void runFixups();

 private:
  Engine& engine_;
  std::string file_;
  std::vector<std::string> path_;
  std::vector<std::function<void()>> fixups_;
  ReferenceScope* scope_ = nullptr;
};

// Pushes a part of the JSON path for the lifetime of a block.
struct PathPart {
  PathPart(LoadContext& c, const std::string& part) : ctx(c) { ctx.push(part); }
  ~PathPart() { ctx.pop(); }
  PathPart(const PathPart&) = delete;
  PathPart& operator=(const PathPart&) = delete;
  LoadContext& ctx;
};

}  // namespace gr
