/*
 * Asks for the size through an error code, so a file whose size cannot be had gives the default
 * values without an exception.
 */
#include "web/inputs/FichierDocumentJoint.h"

#include <filesystem>
#include <system_error>

#include "foundation/system/EmpreinteMD5.h"

namespace korvale::web {

TInfosFichierDocument DonnerInfosFichierDocument(const std::string& chemin) {
  std::error_code erreur;
  const auto taille = std::filesystem::file_size(chemin, erreur);
  if (erreur) return {};
  return {static_cast<int64_t>(taille), CalculerMD5Fichier(chemin)};
}

}  // namespace korvale::web
