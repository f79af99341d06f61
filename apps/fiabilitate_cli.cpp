// The command-line companion. Its commands are being built; until then it
// answers only --version.
#include <cstring>
#include <iostream>

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::cout << "fiabilitate-cli 1.0.0\n";
    return 0;
  }
  std::cerr << "fiabilitate-cli: comanda necunoscuta\n";
  return 2;
}
