// Where the UI tests write the pictures and files they make: the temporary folder.
#pragma once

#include <filesystem>
#include <string>

namespace korvale::test {

// "korvale_ui_<nom>.png" in the temporary folder.
inline std::string CheminPng(const std::string& nom) {
  return (std::filesystem::temp_directory_path() / ("korvale_ui_" + nom + ".png")).string();
}

// `nom` in the temporary folder.
inline std::string CheminTemporaire(const std::string& nom) {
  return (std::filesystem::temp_directory_path() / nom).string();
}

}  // namespace korvale::test
