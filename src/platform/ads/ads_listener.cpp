// ads_listener.cpp -- names of the show results (for logs and test output).
#include "platform/ads/ads_listener.h"

namespace gr {

const char* showResultName(ShowResult result) {
  switch (result) {
    case ShowResult::Failed:
      return "failed";
    case ShowResult::Skipped:
      return "skipped";
    case ShowResult::Finished:
      return "finished";
  }
  return "?";
}

}  // namespace gr
