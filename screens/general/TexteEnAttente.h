// TexteEnAttente: the text typed in the first column of a list's creation row, held until the
// next column gives what completes the value, which is made only then. A value never completed is
// never made (leaving the creation between the two columns creates nothing). Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace korvale {

class TTexteEnAttente {
 public:
  bool EstEnAttente() const { return enAttente_; }
  const std::string& Texte() const { return texte_; }
  // Holds the text cut to `longueur`; refused (false, nothing held) when empty or when `existe`
  // says a value already has it.
  bool Saisir(std::string_view texte, size_t longueur, const std::function<bool(std::string_view)>& existe = {});
  // Makes the value through `creer` with the held text, which is forgotten; false with nothing
  // held or when `creer` refuses.
  bool Terminer(const std::function<bool(std::string_view)>& creer);
  void Abandonner();

 private:
  bool enAttente_ = false;
  std::string texte_;
};

}  // namespace korvale
