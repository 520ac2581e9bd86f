/*
 * Holds one typed text between two steps: Saisir replaces any earlier one, and Terminer hands it
 * over at most once.
 */
#include "screens/general/TexteEnAttente.h"

namespace korvale {

bool TTexteEnAttente::Saisir(std::string_view texte, size_t longueur, const std::function<bool(std::string_view)>& existe) {
  Abandonner();
  texte = texte.substr(0, longueur);
  if (texte.empty() || (existe && existe(texte))) return false;
  texte_ = std::string(texte);
  enAttente_ = true;
  return true;
}

bool TTexteEnAttente::Terminer(const std::function<bool(std::string_view)>& creer) {
  if (!enAttente_) return false;
  // Copied first, because Abandonner clears texte_ before creer runs.
  const std::string texte = texte_;
  Abandonner();
  return creer(texte);
}

void TTexteEnAttente::Abandonner() {
  enAttente_ = false;
  texte_.clear();
}

}  // namespace korvale
