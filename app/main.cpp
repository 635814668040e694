#include "engine/core/Log.h"

int main() {
  eng::logLine("hoplands");
  return 0;
}
