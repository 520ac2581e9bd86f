#include "domain/reference/KorLibellesHeures.h"

#include <charconv>
#include <cstdio>

#include "domain/reference/KorParametresBase.h"

namespace korvale {
namespace {

std::string_view RognerLibelleHeure(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

bool EntierLibelleHeure(std::string_view t, int32_t& valeur) {
  t = RognerLibelleHeure(t);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  const auto [fin, erreur] = std::from_chars(t.data(), t.data() + t.size(), valeur);
  return !t.empty() && erreur == std::errc() && fin == t.data() + t.size();
}

std::string LibelleEntreeHeure(int32_t i, bool fin) {
  const TEntreeHeurePlace* e = EntreeHeurePlace(i, fin);
  return e != nullptr ? e->Libelle.Lire() : std::string();
}

std::string_view SansZeroInitialHeure(std::string_view t) {
  if (!t.empty() && t.front() == '0') t.remove_prefix(1);
  return t;
}

bool LibellesHeuresEgaux(std::string_view libelle, std::string_view texte, bool sansZero) {
  return sansZero ? SansZeroInitialHeure(libelle) == SansZeroInitialHeure(texte) : libelle == texte;
}

int32_t PlacesParJourLibelles() { return ParametresBase().GrilleHoraire.PlacesParJour; }

}  // namespace

std::string FormaterHeure(TDateTime heure) {
  const THeureDecodee h = DecoderHeure(heure);
  char texte[8];
  std::snprintf(texte, sizeof texte, "%02dh%02d", int(h.Heure % 100), int(h.Minute));
  return texte;
}

std::string NormaliserTexteHeure(std::string_view texte) {
  std::string t(texte);
  if (t.size() == 4) t.insert(t.begin(), '0');
  if (t.size() == 5 && t[2] != 'h') t[2] = 'h';
  return t;
}

bool DecomposerTexteHeure(std::string_view texte, int32_t& heures, int32_t& minutes) {
  texte = texte.substr(0, 5);
  const size_t h = texte.find_first_of("hH");
  std::string_view partieHeures = texte, partieMinutes = "0";
  if (h != std::string_view::npos) {
    partieHeures = texte.substr(0, h);
    partieMinutes = texte.substr(h + 1);
    if (RognerLibelleHeure(partieMinutes).empty()) partieMinutes = "0";
  }
  if (!EntierLibelleHeure(partieHeures, heures) || !EntierLibelleHeure(partieMinutes, minutes)) {
    heures = minutes = 0;
    return false;
  }
  return true;
}

TDateTime HeureTexteVersDateTime(std::string_view texte) {
  if (texte.empty()) return 0;
  int32_t heures = 0, minutes = 0;
  DecomposerTexteHeure(texte, heures, minutes);
  TDateTime heure = 0;
  return EssayerEncoderHeure(heures, minutes, 0, 0, heure) ? heure : 0;
}

std::string DonnerLibelleHeurePlace(int32_t place) {
  const int32_t p = PlacesParJourLibelles();
  return place == p ? LibelleEntreeHeure(p - 1, true) : LibelleEntreeHeure(place, false);
}

std::string DonnerLibelleFinPlace(int32_t place) {
  const int32_t p = PlacesParJourLibelles();
  return place >= p - 1 && place <= p ? LibelleEntreeHeure(p - 1, true) : LibelleEntreeHeure(place + 1, false);
}

int32_t RechercherPlaceDeLibelleHoraire(std::string_view texte) {
  if (texte.empty()) return -1;
  texte = texte.substr(0, 5);
  const int32_t p = PlacesParJourLibelles();
  for (int32_t i = 0; i <= p; ++i) {
    const std::string libelle = i == p ? LibelleEntreeHeure(p - 1, true) : LibelleEntreeHeure(i, false);
    if (libelle.empty()) continue;
    if (LibellesHeuresEgaux(libelle, texte, false) || LibellesHeuresEgaux(libelle, texte, true)) return i;
  }
  return -1;
}

}  // namespace korvale
