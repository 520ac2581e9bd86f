/*
 * Cleans, pads and pairs telephone numbers, and compares or builds label texts. Nothing is kept
 * between calls. EpurerNumero yields the bare digits that FormaterNumero later splits into pairs,
 * while SontLibellesDifferents compares two labels through NormaliserLibelle, so case, accents and
 * outer spaces do not count.
 */
#include "domain/reference/UtilitaireTelephone.h"

#include <algorithm>

#include "foundation/system/MethodesChaine.h"
#include "foundation/text/ChaineUnicode.h"

namespace korvale {

namespace {
constexpr size_t kLongueurNumeroTelephone = 20;
constexpr size_t kPositionsMasqueTelephone = 12;
}  // namespace

std::string TUtilitaireTelephone::CompleterNumeroPourMasque(std::string_view numero) {
  if (numero.empty()) return {};
  return TMethodesChaine::CompleterADroite(std::string(numero), kPositionsMasqueTelephone);
}

std::string TUtilitaireTelephone::FormaterNumero(std::string_view numero) {
  // Measured before trimming: ten digits followed by one space count 11, so the number comes back
  // trimmed but without pairs.
  const size_t avant = std::min(numero.size(), kLongueurNumeroTelephone);
  const std::string r = TMethodesChaine::Rogner(numero).substr(0, kLongueurNumeroTelephone);
  if (r.empty() || avant > 10) return r;
  std::string texte;
  for (size_t g = 0; g < 5; ++g) {
    if (g > 0) texte += ' ';
    // The guard keeps substr from throwing past the end. "0612" gives "06 12" followed by three
    // spaces, while ten digits fill the five pairs, 14 characters.
    if (2 * g < r.size()) texte += r.substr(2 * g, 2);
  }
  return texte.substr(0, kLongueurNumeroTelephone);
}

std::string TUtilitaireTelephone::EpurerNumero(std::string_view texte) {
  std::string r = TMethodesChaine::Rogner(texte);
  std::erase_if(r, [](char c) { return c == ' ' || c == '-' || c == '.' || c == '/'; });
  return r.substr(0, kLongueurNumeroTelephone);
}

std::string NormaliserLibelle(std::string_view texte) {
  TChaineUnicode unicode;
  unicode.AffecterEnPageDeCode(kPageDeCodeAnsi, TMethodesChaine::Rogner(texte));
  std::string ascii;
  unicode.DonnerEnPageDeCode(kPageDeCodeUSASCII, ascii);
  return TMethodesChaine::EnMajuscules(ascii);
}

bool SontLibellesDifferents(std::string_view a, std::string_view b) {
  return NormaliserLibelle(a) != NormaliserLibelle(b);
}

void AjouterTexteSepare(std::string& texte, std::string_view ajout, std::string_view separateur) {
  if (!texte.empty()) {
    texte.append(separateur).append(ajout);
    return;
  }
  texte = ajout;
  if (!texte.empty() && texte[0] >= 'a' && texte[0] <= 'z') texte[0] = static_cast<char>(texte[0] - 'a' + 'A');
}

void AjouterNombreSepare(std::string& texte, int32_t nombre, std::string_view singulier, std::string_view pluriel,
                         std::string_view separateur) {
  std::string element = std::to_string(nombre) + ' ';
  // A negative count takes the plural, -1 included.
  element.append(nombre == 0 || nombre == 1 ? singulier : pluriel);
  if (!texte.empty()) texte.append(separateur);
  texte += element;
}

}  // namespace korvale
