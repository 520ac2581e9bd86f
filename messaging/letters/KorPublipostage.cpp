/*
 * Holds the mail merge's record-number lists, one per base slot, and two flags in a single static
 * state shared by the functions here; InitialiserPublipostage prepares the lists before use and
 * FinaliserPublipostage releases them.
 */
#include "messaging/letters/KorPublipostage.h"

namespace korvale {

namespace {

struct TEtatPublipostage {
  std::array<TListeNumeros, NOMBRE_BASES_PUBLIPOSTAGE> Listes{};
  bool ExtractionSelonCriteres = false;
  bool FenetreCriteresFixee = false;
};

TEtatPublipostage& Etat() {
  static TEtatPublipostage etat;
  return etat;
}

}  // namespace

void InitialiserPublipostage() {
  TEtatPublipostage& e = Etat();
  for (int32_t base = 0; base < NOMBRE_BASES_PUBLIPOSTAGE; ++base) {
    ReinitialiserListeNumeros(e.Listes[size_t(base)]);
    if (CrochetsPublipostage().DefinirModeAffichage)
      CrochetsPublipostage().DefinirModeAffichage(base, PublipostageSelonCriteres);
  }
  e.ExtractionSelonCriteres = false;
  e.FenetreCriteresFixee = false;
}

void FinaliserPublipostage() {
  for (TListeNumeros& liste : Etat().Listes) LibererListeNumeros(liste);
}

bool EstExtractionSelonCriteres() { return Etat().ExtractionSelonCriteres; }
bool EstFenetreCriteresFixee() { return Etat().FenetreCriteresFixee; }

// An index out of range is clamped, not refused: -1 gives the list of slot 0 and 7 that of slot 3.
TListeNumeros& ListePublipostage(int32_t base) {
  return Etat().Listes[size_t(base < 0 ? 0 : base >= NOMBRE_BASES_PUBLIPOSTAGE ? NOMBRE_BASES_PUBLIPOSTAGE - 1 : base)];
}

void RafraichirPublipostage() {}

}  // namespace korvale
