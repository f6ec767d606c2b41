// gl_work_clock.cpp -- the per-thread total behind WorkScope.
#include "platform/render/gl_work_clock.h"

namespace gr::gl {

namespace {
thread_local double total = 0.0;
}

double workMs() {
  return total;
}

WorkScope::~WorkScope() {
  total += threadCpuMs() - started_;
}

}  // namespace gr::gl
