#include <iostream>

#include "driver/command/run.h"

int main(int argc, char** argv) {
  const int status = tralumex::run(argc, argv, std::cout, std::cerr);
  std::cout.flush();
  return status;
}
