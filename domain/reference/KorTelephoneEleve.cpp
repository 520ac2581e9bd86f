#include "domain/reference/KorTelephoneEleve.h"

#include <algorithm>

#include "foundation/system/MethodesChaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

namespace {
constexpr size_t kLongueurNumeroEleve = 20;
}  // namespace

std::string SupprimerSousChaine(std::string_view sousChaine, std::string_view texte) {
  std::string r(texte);
  if (sousChaine.empty()) return r;
  for (size_t p = r.find(sousChaine); p != std::string::npos; p = r.find(sousChaine)) r.erase(p, 1);
  return r;
}

std::string SupprimerEspacesNumero(std::string_view texte) {
  return SupprimerSousChaine(" ", texte).substr(0, kLongueurNumeroEleve);
}

std::string PreparerNumeroPourMasque(std::string_view numero) {
  const std::string r = TMethodesChaine::CompleterADroite(std::string(numero), 12);
  return r == std::string(12, ' ') ? std::string() : r;
}

std::string FormaterNumeroTelephone(std::string_view numero) {
  std::string n(numero.substr(0, std::min(numero.size(), kLongueurNumeroEleve)));
  for (const char* separateur : {".", "-", "/", "\\", " "})
    n = SupprimerSousChaine(separateur, n).substr(0, kLongueurNumeroEleve);
  std::string texte;
  for (size_t i = 0; i < n.size(); i += 2) {
    if (!texte.empty()) texte += ' ';
    texte += n.substr(i, 2);
  }
  return texte;
}

std::string FormaterNumeroTelephoneAvecIndicatif(const uint8_t* bloc, bool avecIndicatif) {
  std::string texte = FormaterNumeroTelephone(LireTexteCourt(bloc + 21, kLongueurNumeroEleve));
  const std::string indicatif = LireTexteCourt(bloc, kLongueurNumeroEleve);
  if (!texte.empty() && avecIndicatif && !indicatif.empty()) texte = "(" + indicatif + ") " + texte;
  return texte;
}

}  // namespace korvale
