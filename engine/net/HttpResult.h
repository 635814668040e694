#pragma once
#include <string>

namespace eng {

// The outcome of one HTTP GET: the body of a 2xx answer, or why there is none.
struct HttpResult {
  bool ok = false;
  long status = 0;    // HTTP status; 0 when no answer came
  std::string body;   // empty unless ok
  std::string error;  // empty when ok
};

}  // namespace eng
