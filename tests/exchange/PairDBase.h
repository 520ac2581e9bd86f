#pragma once
// The independent dBase reader of the tests: tests/peers/dbf_dump.py (dbfread) run on a file,
// its JSON answered, its exit status checked.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/SourcesEssai.h"

extern char** environ;

namespace korvale::test {

inline std::string LirePairDBase(const std::string& chemin) {
  const std::string script = essai::CheminSourcesEssai("tests/peers/dbf_dump.py");
  // The distribution's interpreter, where the distribution's dbfread lives.
  const std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  const std::string sortie = chemin + ".json";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> arguments = {const_cast<char*>(python.c_str()), const_cast<char*>(script.c_str()),
                                  const_cast<char*>(chemin.c_str()), nullptr};
  pid_t pid = 0;
  const int lance = posix_spawnp(&pid, python.c_str(), &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(lance, 0);
  if (lance != 0) return {};
  int etat = 0;
  waitpid(pid, &etat, 0);
  EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0) << "dbf_dump.py failed on " << chemin;
  std::ifstream f(sortie, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

}  // namespace korvale::test
