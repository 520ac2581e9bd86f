/*
 * Builds and serves the table of weekly meals for a selection of students.
 * RemplirTableRepasHebdomadaires makes the table again, adds the day rows, then folds each student
 * it can read into the states of the rows. Readers then position the table with
 * RechercherLigneRepas and use the current row, which lives in the record buffer of the one global
 * table. Whatever moves the table therefore changes what LigneRepasHebdomadaire refers to.
 */
#include "screens/people/KorAffRepasHebdomadaires.h"

#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRegimeEleve.h"
#include "domain/structure/KorEleve.h"
#include "foundation/system/ComparateursCles.h"

namespace korvale {

PXi XiRepasHebdomadaires = nullptr;

namespace {

void AjouterJourRepas(int32_t jour, int32_t position) {
  TLigneRepasHebdomadaire l{};
  l.Jour = jour;
  l.Position = position;
  AjouterDepuisXi(XiRepasHebdomadaires, &l);
}

// The base's first weekday, then the worked days that follow it in the week.
void AjouterJoursOuvres() {
  const TParametresBase& p = ParametresBase();
  // A first day outside 1..7 falls back to 2, Monday.
  const int32_t premier = p.PremierJourSemaine >= 1 && p.PremierJourSemaine <= 7 ? p.PremierJourSemaine : 2;
  int32_t position = 1;
  AjouterJourRepas(premier, position);
  // Days run 1..7 and 7 wraps to 1: from 2 the loop visits 3, 4, 5, 6, 7, 1 and stops on reaching
  // 2 again.
  for (int32_t jour = premier % 7 + 1; jour != premier; jour = jour % 7 + 1) {
    const int32_t indiceLundi = (jour + 5) % 7;  // 2 Monday -> 0 ... 1 Sunday -> 6
    if (p.JoursOuvres[indiceLundi] != 0) AjouterJourRepas(jour, ++position);
  }
}

}  // namespace

// Students who eat, eat, then do not eat take a state through 0, 2, 2, 3. Once at 3 it stays
// there.
uint8_t CombinerEtatRepas(uint8_t etat, bool mange) {
  switch (etat) {
    case REPAS_NON_CALCULE: return mange ? REPAS_TOUS : REPAS_PERSONNE;
    case REPAS_PERSONNE: return mange ? REPAS_CERTAINS : REPAS_PERSONNE;
    case REPAS_TOUS: return mange ? REPAS_TOUS : REPAS_CERTAINS;
    default: return REPAS_CERTAINS;
  }
}

void CreerTableRepasHebdomadaires() {
  LibererTableRepasHebdomadaires();
  CreerXi(XiRepasHebdomadaires, 0, sizeof(TLigneRepasHebdomadaire), 1);
  DefinirCleXi(XiRepasHebdomadaires, 1, 1, true);
  // The key segment is given as an address inside the record buffer, so the table must be created
  // before this line.
  DefinirSegmentCleXi(XiRepasHebdomadaires, 1, 1, &LigneRepasHebdomadaire().Position, 4, ComparerEntiers);
}

void LibererTableRepasHebdomadaires() {
  if (XiRepasHebdomadaires) DetruireXi(XiRepasHebdomadaires);
  XiRepasHebdomadaires = nullptr;
}

void RemplirTableRepasHebdomadaires(std::span<const uint32_t> Eleves) {
  if (Eleves.empty()) return;
  CreerTableRepasHebdomadaires();
  AjouterJoursOuvres();
  TTableDomaine& eleves = TableEleve();
  if (!eleves.Xi()) return;
  TTableDomaine::TPosition position(eleves);
  for (const uint32_t numero : Eleves) {
    if (!eleves.Existe(numero) || !LireArticleXi(eleves.Xi(), numero)) continue;
    const TArticleEleve& e = EleveCourant();
    const uint32_t regime = e.RegimeCourant;
    const uint8_t midiPermis = regime != 0 && EstRegimeAvecDemiPension(regime) ? 1 : 0;
    const uint8_t soirPermis = regime != 0 && EstRegimeAvecHebergement(regime) ? 1 : 0;
    if (!LirePremierXi(XiRepasHebdomadaires, 1)) continue;
    do {
      TLigneRepasHebdomadaire& l = LigneRepasHebdomadaire();
      const uint8_t repas = e.Cantine[(l.Jour + 5) % 7];
      l.EtatMidi = CombinerEtatRepas(l.EtatMidi, (repas & 1) != 0);
      l.EtatSoir = CombinerEtatRepas(l.EtatSoir, (repas & 2) != 0);
      l.MidiPermis = midiPermis;
      l.SoirPermis = soirPermis;
      // The row is written before moving on, since the next read replaces the buffer. Position,
      // the key being walked, is left unchanged.
      ModifierXi(XiRepasHebdomadaires);
    } while (LireSuivantXi(XiRepasHebdomadaires, 1));
  }
}

bool RegimePermetRepas(uint8_t Genre) {
  // The row is the table pointer seen as a record, so it must not be read without a table.
  if (!XiRepasHebdomadaires) return false;
  return Genre == 1 ? LigneRepasHebdomadaire().MidiPermis != 0
         : Genre == 2 ? LigneRepasHebdomadaire().SoirPermis != 0
                      : false;
}

bool RechercherLigneRepas(int32_t Ligne) {
  if (!XiRepasHebdomadaires) return false;
  // The search takes its key from the record buffer, which overwrites the Position held there. The
  // row found is accepted only if its own Position is the one asked for.
  LigneRepasHebdomadaire().Position = Ligne;
  const uint32_t position = RechercherXi(XiRepasHebdomadaires, 1);
  return position >= 1 && position <= DonnerNombreArticlesXi(XiRepasHebdomadaires) &&
         PositionnerXi(XiRepasHebdomadaires, 1, position) && LigneRepasHebdomadaire().Position == Ligne;
}

void ModifierEtatRepas(uint8_t& Etat, uint8_t Valeur) {
  // `Etat` must refer to a byte of the current row; otherwise the write below stores the row
  // without the change.
  Etat = Valeur;
  if (XiRepasHebdomadaires) ModifierXi(XiRepasHebdomadaires);
}

}  // namespace korvale
