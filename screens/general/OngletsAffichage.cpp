/*
 * Routes the switching, refreshing and resizing of displays through tables of callbacks, where
 * slot 0 of the tabs and of the side lists means none is current. Changing tab closes the others
 * and leaves it to the new tab's Activer to write OngletCourant, whereas changing side list writes
 * GenreListeAnnexe here. The routines that prepare a list choose its fixed rows from these current
 * numbers, so they have to run after the switch.
 */
#include "screens/general/OngletsAffichage.h"

#include "screens/general/HoteEcrans.h"
#include "ui/entry/ChampsSaisie.h"

namespace korvale {

TOngletAffichage OngletsAffichage[NombreOngletsAffichage];
uint8_t OngletCourant = 0;
TListeAnnexe ListesAnnexes[NombreListesAnnexes];

std::vector<uint32_t> DonnerSelectionListeAnnexe(uint8_t genre) {
  std::vector<uint32_t> v;
  if (genre >= NombreListesAnnexes) return v;
  const TListeNumeros& n = ListesAnnexes[genre].Selection;
  for (uint32_t i = 1; i <= n.nombre; ++i) v.push_back(DonnerElementListeNumeros(n, i));
  return v;
}
uint8_t GenreListeAnnexe = 0;
TOngletAffichage SousOngletsAffichage[NombreSousOnglets];
bool SousOngletActif = false;
uint8_t SousOngletCourant = 0;

namespace {
// Calling an empty std::function throws, so an operation left unset is skipped here.
template <class F, class... A>
void Appeler(const F& f, A&&... a) {
  if (f) f(std::forward<A>(a)...);
}
bool OngletValide(uint8_t o) { return o > 0 && o < NombreOngletsAffichage; }
bool GenreValide(uint8_t g) { return g > 0 && g < NombreListesAnnexes; }
}  // namespace

int32_t ActualiserOngletCourant(bool AvecListeAnnexe, uint8_t Parametre) {
  const int32_t saisie = TerminerSaisieEnCours(false) ? 1 : 0;
  if (AvecListeAnnexe && GenreValide(GenreListeAnnexe)) {
    const TListeAnnexe& l = ListesAnnexes[GenreListeAnnexe];
    // A current side list takes the whole refresh: the tab is not refreshed and the result of
    // ending the entry is dropped.
    return l.Actualiser ? l.Actualiser() : 0;
  }
  if (OngletValide(OngletCourant)) {
    Appeler(OngletsAffichage[OngletCourant].Actualiser, Parametre);
  }
  return saisie;
}

void RetaillerOngletCourant() {
  TerminerSaisieEnCours(false);
  if (OngletValide(OngletCourant)) Appeler(OngletsAffichage[OngletCourant].Retailler);
}

void ActiverOnglet(uint8_t Onglet, int32_t Valeur, bool Forcer) {
  if (Onglet >= NombreOngletsAffichage) return;
  if (Onglet != 0 && !OngletsAffichage[Onglet].Activer) return;   // never made current
  // Reopening the current tab with the same Valeur does nothing unless forced; another Valeur goes
  // on and calls Activer again without Desactiver.
  if (Onglet == OngletCourant && Onglet != 0 && Valeur == OngletsAffichage[Onglet].Valeur && !Forcer) return;
  for (uint8_t i = 1; i < NombreOngletsAffichage; ++i)
    if (i != Onglet) Appeler(OngletsAffichage[i].Desactiver);
  if (Onglet != 0) OngletsAffichage[Onglet].Activer(HoteEcrans() ? HoteEcrans()->FenetrePrincipale() : nullptr, Valeur);
}

int32_t AfficherListeAnnexe(uint8_t Genre, TWinControl* Parent, uint8_t Parametre) {
  if (Genre >= NombreListesAnnexes) return 0;
  if (Genre != 0 && !ListesAnnexes[Genre].Activer) return 0;   // never made current
  if (Genre != GenreListeAnnexe) {
    for (uint8_t i = 1; i < NombreListesAnnexes; ++i) Appeler(ListesAnnexes[i].Desactiver);
    // The Desactiver callbacks still see the old kind, and Activer already sees the new one.
    GenreListeAnnexe = Genre;
    if (Genre != 0) ListesAnnexes[Genre].Activer(Parent, Parametre);
  }
  if (GenreValide(GenreListeAnnexe) && ListesAnnexes[GenreListeAnnexe].Actualiser)
    return ListesAnnexes[GenreListeAnnexe].Actualiser();
  return 0;
}

void ActualiserSousOngletCourant() {
  // Sub-display 0 is a real entry, so SousOngletActif, not the number, tells whether one is shown.
  if (SousOngletActif && SousOngletCourant < NombreSousOnglets) Appeler(SousOngletsAffichage[SousOngletCourant].Actualiser, 0);
}

namespace {
// Row count and fixed rows are both n, which leaves the list with its fixed rows only until others
// are added.
void FixerLignes(TLumSortedStringList& Liste, int32_t n) {
  Liste.Liste()->SetRowCount(n);
  Liste.Liste()->SetFixedRows(n);
}
}  // namespace

void PreparerListeSelonAffichage(TLumSortedStringList& Liste) {
  TLumStringList& l = *Liste.Liste();
  if (OngletCourant == 1) {
    int32_t n = 2;
    switch (GenreListeAnnexe) {
      case 1: n = 3; break;
      case 6: case 7: n = 1; break;
      case 2: n = HoteEcrans() && HoteEcrans()->ProfesseursDetailles() ? 3 : 2; break;
      default: break;
    }
    FixerLignes(Liste, n);
    // Kinds 6 and 7 replace the whole option set, dropping whatever else was set; the other kinds
    // only add to it.
    if (GenreListeAnnexe == 6 || GenreListeAnnexe == 7)
      l.SetLumOptions(AvecMultiSelec | AvecSuppression | AvecModification);
    else
      l.SetLumOptions(l.LumOptions() | AvecCreation | AvecSuppression | AvecModification);
  } else if (OngletCourant == 12 && GenreListeAnnexe == 5) {
    FixerLignes(Liste, 2);
  } else {
    FixerLignes(Liste, OngletCourant == 3 && GenreListeAnnexe == 1 ? 2 : 1);
    l.SetLumOptions(static_cast<TLumOptions>((l.LumOptions() & ~(AvecCreation | AvecSuppression)) | AvecModification));
  }
}

void PreparerListeSansEdition(TLumSortedStringList& Liste) {
  FixerLignes(Liste, GenreListeAnnexe == 1 ? 2 : 1);
  TLumStringList& l = *Liste.Liste();
  l.SetLumOptions(static_cast<TLumOptions>(l.LumOptions() & ~(AvecCreation | AvecSuppression | AvecModification)));
}

void ReinitialiserOngletsAffichage() {
  for (auto& o : OngletsAffichage) o = {};
  for (auto& o : SousOngletsAffichage) o = {};
  for (auto& l : ListesAnnexes) {
    // The selection is released while the entry still holds it; no Desactiver is called, so open
    // displays are not closed here.
    LibererListeNumeros(l.Selection);
    l = {};
  }
  OngletCourant = GenreListeAnnexe = SousOngletCourant = 0;
  SousOngletActif = false;
}

}  // namespace korvale
