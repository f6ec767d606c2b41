// template_library.h -- template files of content/templates/, parsed once and kept.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/json_document.h"
#include "platform/core/result.h"

namespace gr {

class TemplateLibrary {
 public:
  explicit TemplateLibrary(std::string contentDir) : contentDir_(std::move(contentDir)) {}
  // The parsed definition, or null with `error` set.
  std::shared_ptr<const nlohmann::json> get(const std::string& name, std::string* error);
  bool exists(const std::string& name) const;
  std::string fileOf(const std::string& name) const;
  void add(const std::string& name, nlohmann::json def);  // templates made in code (tests)

 private:
  std::string contentDir_;
  std::map<std::string, std::shared_ptr<const nlohmann::json>> cache_;
};

}  // namespace gr
