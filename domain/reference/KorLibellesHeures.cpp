/*
 * Converts between times of day and their short texts, and keeps the start and end labels of the
 * day's slots, plus the print header and logo. Slot lookups go through EntreeHeurePlace, where a
 * missing entry reads as an empty label or time 0. A time of 0 also marks an entry still to be
 * filled, which CompleterLibellesHeures does from its neighbours. The header and logo change
 * inside a modification bracket, and the bytes are then sent back to the current client.
 */
#include "domain/reference/KorLibellesHeures.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "domain/reference/KorParametresBase.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/Octets.h"
#include "netbase/NetXiKor.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"

namespace korvale {
namespace {

std::string_view RognerLibelleHeure(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

// from_chars accepts neither leading blanks nor a plus sign, hence the trimming. The whole text
// must be consumed, so "8x" fails although `valeur` then already holds 8.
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
  // Runs after the insertion, so "8:30" first becomes "08:30", then "08h30".
  if (t.size() == 5 && t[2] != 'h') t[2] = 'h';
  return t;
}

bool DecomposerTexteHeure(std::string_view texte, int32_t& heures, int32_t& minutes) {
  texte = texte.substr(0, 5);
  // A colon does not separate here: "08:30" is read whole as hours and fails, unless
  // NormaliserTexteHeure has first made it "08h30".
  const size_t h = texte.find_first_of("hH");
  std::string_view partieHeures = texte, partieMinutes = "0";
  if (h != std::string_view::npos) {
    partieHeures = texte.substr(0, h);
    partieMinutes = texte.substr(h + 1);
    if (RognerLibelleHeure(partieMinutes).empty()) partieMinutes = "0";
  }
  if (!EntierLibelleHeure(partieHeures, heures) || !EntierLibelleHeure(partieMinutes, minutes)) {
    // The hours may already be set when the minutes fail, as in "8hxx", so both are cleared.
    heures = minutes = 0;
    return false;
  }
  return true;
}

TDateTime HeureTexteVersDateTime(std::string_view texte) {
  if (texte.empty()) return 0;
  int32_t heures = 0, minutes = 0;
  // The answer is ignored because a failure leaves 0 and 0, which encodes as 0. Callers cannot
  // tell a bad text from midnight.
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
    // An empty label would otherwise match the text "0", which is empty once its zero is dropped.
    if (libelle.empty()) continue;
    if (LibellesHeuresEgaux(libelle, texte, false) || LibellesHeuresEgaux(libelle, texte, true)) return i;
  }
  return -1;
}

std::string DonnerLibelleHeureLimitePlace(int32_t place) {
  const int32_t p = PlacesParJourLibelles();
  if (p <= 0) return std::string();
  // With P = 10, place 13 gives the start of slot 3, while 0, 10 and 20 give the end of slot 9.
  // The guard above keeps the modulo from dividing by zero.
  return place % p == 0 ? LibelleEntreeHeure(p - 1, true) : LibelleEntreeHeure(place % p, false);
}

namespace {
// Times of day compared to the millisecond.
constexpr double kToleranceHeure = 1.16e-8;
// Times closer than the tolerance count as equal, so rounding in the stored fractions does not
// push a time at a slot's start into the slot before.
bool HeureAvant(double a, double b) { return b - a >= kToleranceHeure; }
double HeureEntree(int32_t i, bool fin) {
  const TEntreeHeurePlace* e = EntreeHeurePlace(i, fin);
  return e != nullptr ? e->Heure : 0;
}
void AffecterEntreeHeure(TEntreeHeurePlace* e, TDateTime heure) {
  if (e == nullptr) return;
  e->Heure = heure;
  e->Libelle.Ecrire(FormaterHeure(heure));
}
// The step of the labels: MinutesParHeure div PlacesParHeure minutes, as a fraction of a day.
double PasLibellesHeures() {
  const TParametresBase& p = ParametresBase();
  const int32_t parHeure = p.GrilleHoraire.PlacesParHeure > 0 ? p.GrilleHoraire.PlacesParHeure : 1;
  // The minutes are divided as integers: 60 minutes in 4 places gives 15, in 7 places 8.
  return double(p.MinutesParHeure / parHeure) / (24 * 60);
}
}  // namespace

int32_t DonnerPlaceDeHeure(TDateTime heure) {
  const int32_t p = PlacesParJourLibelles();
  if (p <= 0) return -1;
  // Only the clock time, to the second.
  const double t = std::round((heure - std::floor(heure)) * 86400.0) / 86400.0;
  if (HeureAvant(t, HeureEntree(0, false))) return 0;
  if (!HeureAvant(t, HeureEntree(p - 1, true))) return p - 1;
  for (int32_t i = 0; i < p; ++i) {
    double suivante = i + 1 < p ? HeureEntree(i + 1, false) : 0;
    // A next start of 0 is unset, and the last slot has none, so the slot's own end bounds it.
    // Otherwise a break belongs to the slot before it: if slot 3 ends at 11:50 and slot 4 starts
    // at 12:00, 11:55 gives 3.
    if (suivante == 0) suivante = HeureEntree(i, true);
    if (!HeureAvant(t, HeureEntree(i, false)) && HeureAvant(t, suivante)) return i;
  }
  return -1;
}

void CreerLibellesHeures(int32_t indice) {
  LibererLibellesHeures(indice);
  InitialiserLibellesHeures(indice, 1.0 / 3);
}

void LibererLibellesHeures(int32_t indice) { LibererTableauxParametres(indice); }

void RedimensionnerLibellesHeures(int32_t ancienneTaille, int32_t nouvelleTaille) {
  (void)ancienneTaille;  // the arrays know their size
  // Rounded down to whole entries: at 24 bytes each, 100 bytes keep 4 entries, or 96 bytes. Added
  // bytes are zero, so new entries read as unset.
  const size_t taille = nouvelleTaille > 0 ? size_t(nouvelleTaille) / sizeof(TEntreeHeurePlace) * sizeof(TEntreeHeurePlace) : 0;
  TypeInfosBase& infos = DonnerInfosBase(-1);
  infos.Tableau1.resize(taille, 0);
  infos.Tableau2.resize(taille, 0);
}

void ReinitialiserLibellesHeures(int32_t ancienneTaille, TDateTime premiere) {
  const int32_t p = std::max(PlacesParJourLibelles(), 0);
  RedimensionnerLibellesHeures(ancienneTaille, (p + 1) * int32_t(sizeof(TEntreeHeurePlace)));
  InitialiserLibellesHeures(-1, premiere);
}

void CompleterLibellesHeures() {
  const int32_t p = PlacesParJourLibelles();
  const int32_t parHeure = ParametresBase().GrilleHoraire.PlacesParHeure;
  const double pas = PasLibellesHeures();
  // Ascending order matters: a missing start builds on the previous start, and a missing end on
  // its own start, both already filled.
  for (int32_t i = 0; i <= p; ++i) {
    TEntreeHeurePlace* debut = EntreeHeurePlace(i, false);
    TEntreeHeurePlace* fin = EntreeHeurePlace(i, true);
    if (debut == nullptr || fin == nullptr) break;
    // Entry P only repeats the end of slot P - 1, completed on the turn before, and is overwritten
    // even when set.
    if (i == p && p > 0) {
      *debut = *fin = *EntreeHeurePlace(p - 1, true);
      break;
    }
    // The first start has no predecessor, so it is counted back from entry `parHeure`: with 4
    // places of 15 minutes and entry 4 at 09:00, it becomes 08:00.
    if (debut->Heure == 0)
      AffecterEntreeHeure(debut, i > 0 ? EntreeHeurePlace(i - 1, false)->Heure + pas
                                       : HeureEntree(parHeure, false) - parHeure * pas);
    if (fin->Heure == 0) AffecterEntreeHeure(fin, debut->Heure + pas);
  }
}

void RecalculerReperesHeures() {
  const TGrilleHoraire& g = ParametresBase().GrilleHoraire;
  const int32_t parHeure = g.PlacesParHeure > 0 ? g.PlacesParHeure : 1;
  for (int32_t i = 0; i <= g.PlacesParJour; ++i) {
    TEntreeHeurePlace* debut = EntreeHeurePlace(i, false);
    if (debut == nullptr) break;
    // With 4 places per hour and an afternoon starting at place 18, the option puts marks at 18,
    // 22 and so on; without it they stay at 16, 20, 24.
    const int32_t h = i >= g.PremierePlaceApresMidi && g.OptionVersion10 != 0 ? i - g.PremierePlaceApresMidi : i;
    debut->AfficherEcran = debut->Imprimer = h % parHeure == 0;
  }
}

bool ModifierHeurePlace(int32_t place, TDateTime heure) {
  AffecterEntreeHeure(EntreeHeurePlace(place, false), heure);
  // Keeps the slots contiguous; with place = P it moves the end of the last slot.
  if (place > 0) AffecterEntreeHeure(EntreeHeurePlace(place - 1, true), heure);
  return true;
}

// ---- Print header and logo ----

namespace {
constexpr uint32_t kCodeEnteteEtablissement = 0x80030000, kCodeLogo = 0x80030001;

// A whole bitmap file: its head, its declared size and its pixels' offset within the bytes.
bool EstBitmapComplet(std::string_view octets) {
  // 26 bytes are the 14-byte file header plus the smallest, 12-byte information header, and they
  // cover the fields read below.
  if (octets.size() < 26 || octets[0] != 'B' || octets[1] != 'M') return false;
  // Within the 26 bytes just checked.
  const auto* o = reinterpret_cast<const uint8_t*>(octets.data());
  const uint32_t taille = octets_le::LireU32(o + 2), pixels = octets_le::LireU32(o + 10);
  return taille >= 26 && taille <= octets.size() && pixels >= 26 && pixels <= taille;
}
}  // namespace

void ModifierEnteteEtablissement(const uint8_t (&bloc)[TAILLE_ENTETE_ETABLISSEMENT]) {
  TTraitementEnCours traitement(kCodeEnteteEtablissement);
  {
    // The inner block closes the modification before the bytes are sent.
    TModificationBase modification;
    std::memcpy(ParametresBase().EnteteEtablissement, bloc, TAILLE_ENTETE_ETABLISSEMENT);
    SignalerBaseModifiee();
  }
  EnvoyerOrdreAuClientCourant(kCodeEnteteEtablissement, 0, TAILLE_ENTETE_ETABLISSEMENT, bloc, false);
}

bool ModifierLogo(std::string_view bitmap) {
  // Checked before either bracket opens, so a refused file changes and sends nothing; empty bytes
  // pass and clear the logo.
  if (!bitmap.empty() && !EstBitmapComplet(bitmap)) return false;
  TTraitementEnCours traitement(kCodeLogo);
  {
    TModificationBase modification;
    DonnerInfosBase(-1).Image.assign(bitmap.begin(), bitmap.end());
    SignalerBaseModifiee();
  }
  EnvoyerOrdreAuClientCourant(kCodeLogo, 0, uint32_t(bitmap.size()), bitmap.data(), false);
  return true;
}

int32_t DonnerTailleLogo() {
  return EstModeFichierProfesseur() ? 0 : int32_t(DonnerInfosBase(-1).Image.size());
}

void EcrireLogo(int32_t indice, TFlux& flux) {
  const std::vector<uint8_t>& image = DonnerInfosBase(indice).Image;
  TEcrivainOctets ecrivain(flux);
  // A zero size still goes out, so the stream keeps its form and LireLogo can read it.
  if (EstModeFichierProfesseur())
    ecrivain.I32(0);
  else
    ecrivain.Bloc32(image.data(), image.size());
}

void LireLogo(int32_t indice, TFlux& flux) {
  TLecteurOctets lecteur(flux);
  std::string octets;
  // The block is read before the mode is tested, so the stream moves past the logo even when it is
  // discarded.
  if (!lecteur.Bloc32(octets) || EstModeFichierProfesseur()) return;
  if (octets.empty() || EstBitmapComplet(octets)) DonnerInfosBase(indice).Image.assign(octets.begin(), octets.end());
}

void CreerLogo(int32_t indice) { DonnerInfosBase(indice).Image.clear(); }
void LibererLogo(int32_t indice) {
  DonnerInfosBase(indice).Image.clear();
  DonnerInfosBase(indice).Image.shrink_to_fit();
}

namespace {
constexpr TChampRequete LU_ENTETE[] = {lu::Octets(TAILLE_ENTETE_ETABLISSEMENT)};
// The header: its block whole (what follows it is not read); the logo: the whole bitmap file.
constexpr TRequeteFamille REQUETES_INFOS_BASE[] = {
    {.Ligne = {.Operation = uint16_t(kCodeEnteteEtablissement),
               .Disposition = LU_ENTETE,
               .Routine = [](TContexteRequete& r) {
                 // The cast relies on LU_ENTETE declaring the full 624 bytes, which are then
                 // copied whole.
                 ModifierEnteteEtablissement(*reinterpret_cast<const uint8_t(*)[TAILLE_ENTETE_ETABLISSEMENT]>(r.Octets(0)));
                 return true;
               }}},
    {.Ligne = {.Operation = uint16_t(kCodeLogo), .Routine = [](TContexteRequete& r) { return ModifierLogo(r.Suite()); }}},
};
}  // namespace

void InitialiserLibellesHeuresEtLogo() { EnregistrerFamilleLignes(0x00030000, RequeteOrdinaire, REQUETES_INFOS_BASE); }

}  // namespace korvale
