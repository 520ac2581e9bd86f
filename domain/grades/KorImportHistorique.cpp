#include "domain/grades/KorImportHistorique.h"

#include <algorithm>

#include "domain/grades/KorInfosBase.h"
#include "domain/grades/KorListeNotesMoyenne.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "netbase/NetXiKor.h"

namespace korvale {

namespace {
using AH = TArticleHistorique;
// Key 3 of the history: year, level, student, meta-subject, subject, teacher, class (unique).
constexpr int32_t CLE_GROUPE_HISTORIQUE = 3;

// Whether `f` stands for the same (year, level, student, meta-subject) as `s`.
bool MemeGroupe(const AH& f, const AH& s) {
  return f.Annee == s.Annee && f.NumeroNiveau == s.NumeroNiveau && f.NumeroEleve == s.NumeroEleve &&
         f.NumeroMetaMatiere == s.NumeroMetaMatiere;
}
bool MemeCombinaison(const AH& f, const AH& s) {
  return f.NumeroMatiere == s.NumeroMatiere && f.NumeroProfesseur == s.NumeroProfesseur &&
         f.NumeroClasse == s.NumeroClasse;
}
// Clears in `a` each of subject, teacher and class that differs from `b`'s.
void GarderCommun(AH& a, const AH& b) {
  if (a.NumeroMatiere != b.NumeroMatiere) a.NumeroMatiere = 0;
  if (a.NumeroProfesseur != b.NumeroProfesseur) a.NumeroProfesseur = 0;
  if (a.NumeroClasse != b.NumeroClasse) a.NumeroClasse = 0;
}
// The count of a record as a whole-number weight (n.00).
TNote Poids(int32_t occurrence) {
  return ComposerNote(static_cast<uint32_t>(std::clamp<int32_t>(occurrence, 0, 127)), 0);
}
// `cible`'s averages become the running mean of its `Occurrence` results and `s`'s.
void Replier(AH& cible, const AH& s) {
  const TNote w = Poids(cible.Occurrence);
  cible.MoyenneEleve = CalculerMoyenneDeuxNotes(cible.MoyenneEleve, s.MoyenneEleve, w, NOTE_UN);
  cible.MoyenneClasse = CalculerMoyenneDeuxNotes(cible.MoyenneClasse, s.MoyenneClasse, w, NOTE_UN);
}

// Creates `a` as a father of itself; its record current.
bool CreerPere(AH a) {
  a.EstPere = 1;
  return CreerHistorique(a) && ModifierPereHistorique(TableHistorique().IdentCourant());
}
bool CreerFils(AH a, uint32_t pere) {
  a.Occurrence = 1;
  a.EstPere = 0;
  a.IdentHistoriquePere = pere;
  return CreerHistorique(a);
}

bool Fusionner(AH s) {
  TTableDomaine& t = TableHistorique();
  if (t.Xi() == nullptr) return false;
  AH modele = s;
  modele.NumeroMatiere = modele.NumeroProfesseur = modele.NumeroClasse = 0;
  if (!t.RechercherDepuis(CLE_GROUPE_HISTORIQUE, OctetsArticle(modele)) || !MemeGroupe(HistoriqueCourant(), s)) {
    s.Occurrence = 1;
    return CreerPere(s);
  }
  if (!EstNoteReelle(s.MoyenneEleve)) return true;
  AH f = HistoriqueCourant();
  const uint32_t numeroF = t.NumeroCourant();
  if (f.NumeroMatiere != 0 && f.NumeroProfesseur != 0 && f.NumeroClasse != 0) {
    // A plain record: the same combination grows, another one splits it under a new father.
    AH c = s;
    GarderCommun(c, f);
    c.MoyenneEleve = CalculerMoyenneDeuxNotes(f.MoyenneEleve, s.MoyenneEleve, Poids(f.Occurrence), NOTE_UN);
    c.MoyenneClasse = CalculerMoyenneDeuxNotes(f.MoyenneClasse, s.MoyenneClasse, Poids(f.Occurrence), NOTE_UN);
    if (MemeCombinaison(f, s)) {
      f.Occurrence += 1;
      f.MoyenneEleve = c.MoyenneEleve;
      f.MoyenneClasse = c.MoyenneClasse;
      return ModifierHistorique(f);
    }
    c.Occurrence = EstNoteReelle(f.MoyenneEleve) ? f.Occurrence + 1 : 1;
    if (!CreerPere(c)) return false;
    const uint32_t pere = t.IdentCourant();
    if (!LireArticleXi(t.Xi(), numeroF)) return false;
    f.IdentHistoriquePere = pere;
    f.EstPere = 0;
    return ModifierHistorique(f) && CreerFils(s, pere);
  }
  // A father: it keeps what all its results share and their running mean.
  GarderCommun(f, s);
  const bool reelle = EstNoteReelle(f.MoyenneEleve);
  Replier(f, s);
  if (reelle) f.Occurrence += 1;
  if (!ModifierHistorique(f)) return false;
  const uint32_t pere = f.Ident;
  s.Occurrence = 1;
  if (!t.Rechercher(CLE_GROUPE_HISTORIQUE, OctetsArticle(s))) return CreerFils(s, pere);
  AH fils = HistoriqueCourant();
  const bool filsReel = EstNoteReelle(fils.MoyenneEleve);
  Replier(fils, s);
  if (filsReel) fils.Occurrence += 1;
  return ModifierHistorique(fils);
}
}  // namespace

TNote CalculerMoyenneDeuxNotes(TNote a, TNote b, TNote coefficientA, TNote coefficientB) {
  TListeNotesMoyenne liste;
  InitialiserListeNotesMoyenne(liste);
  AjouterNoteListeNotesMoyenne(a, coefficientA, false, false, false, NOTE_VINGT, false, liste);
  AjouterNoteListeNotesMoyenne(b, coefficientB, false, false, false, NOTE_VINGT, false, liste);
  const TNote moyenne = CalculerMoyenne(liste, true, NOTE_UN, NOTE_UN, 0);
  LibererListeNotesMoyenne(liste);
  return EstNoteReelle(moyenne) ? moyenne : NOTE_AUCUNE;
}

bool AjouterHistorique(const TArticleHistorique& resultat, bool basePrincipale) {
  TBaseEmpilee base(basePrincipale ? 0 : IndiceBaseCourante());
  return Fusionner(resultat);
}

}  // namespace korvale
