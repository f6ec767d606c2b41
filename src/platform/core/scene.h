// scene.h -- one open scene: its name, its place in the scene list and the root
// objects it owns.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace gr {

class GameObject;

class Scene {
 public:
  Scene(std::string name, std::string path, int index)
      : name_(std::move(name)), path_(std::move(path)), index_(index) {}

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  int index() const { return index_; }  // position in the scene list; -1 for a scene opened by path
  bool persistent() const { return persistent_; }
  bool unloading() const { return unloading_; }

  const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }

 private:
  friend class Engine;
  friend class SceneManager;
  friend class SceneBuilder;
  friend class Transform;
  friend class GameObject;
  std::string name_;
  std::string path_;
  int index_;
  bool persistent_ = false;
  bool unloading_ = false;
  std::vector<std::shared_ptr<GameObject>> roots_;
};

}  // namespace gr
