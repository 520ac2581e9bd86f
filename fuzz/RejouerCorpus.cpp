// Replays a fuzz target's seeds, then every file of the folders (or the files) named on the
// command line, once each, in name order. A crash, a sanitizer report or a hang is the failure;
// the program answers 0 when every input went through. The regression inputs of a target live
// in fuzz/corpus/<target>/.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/CibleFuzz.h"

namespace {

void Rejouer(const std::string& octets) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(octets.data()), octets.size());
}

}  // namespace

int main(int argc, char** argv) {
  LLVMFuzzerInitialize(&argc, &argv);
  size_t nombre = 0;
  for (const std::string& s : korvale::fuzz::Semences()) {
    Rejouer(s);
    ++nombre;
  }
  std::vector<std::filesystem::path> fichiers;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path p(argv[i]);
    if (std::filesystem::is_directory(p)) {
      for (const auto& e : std::filesystem::directory_iterator(p))
        if (e.is_regular_file()) fichiers.push_back(e.path());
    } else if (std::filesystem::is_regular_file(p)) {
      fichiers.push_back(p);
    }
  }
  std::sort(fichiers.begin(), fichiers.end());
  for (const auto& f : fichiers) {
    std::ifstream in(f, std::ios::binary);
    Rejouer(std::string(std::istreambuf_iterator<char>(in), {}));
    ++nombre;
  }
  std::printf("%zu entr\xC3\xA9" "es rejou\xC3\xA9" "es\n", nombre);
  return 0;
}
