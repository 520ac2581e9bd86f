/*
 * Fills `ProfilCourant`, the class-by-category table of a level, and holds the row position used
 * to walk it. `ActualiserProfilClasses` is the entry point: it empties the profile, settles the
 * level and the family selection, then runs `CalculerProfilClasses` inside the wait window. That
 * computation first gathers the columns and their counted students, prunes columns without
 * averages, and then derives the rows from those students, so a column's index is the same in the
 * per-class lists. The band bounds, the saved families, the current row and its stack are function
 * statics shared by the callers.
 */
#include "screens/grades/KorAffProfilClasse.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "domain/grades/KorMoyennes.h"
#include "domain/grades/KorMoyennesMetaMatiere.h"
#include "domain/reference/KorEtablissement.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationNiveauMetaMatiere.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorMetaMatiere.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/ComparaisonChaines.h"
#include "foundation/text/Traduction.h"
#include "ui/wait/Patience.h"

namespace korvale {

TProfilClasses ProfilCourant;

TBornesProfil& BornesProfil() {
  static TBornesProfil bornes;
  return bornes;
}

std::vector<uint32_t>& FamillesProfilMemorisees() {
  static std::vector<uint32_t> familles;
  return familles;
}

// The selection is moved out before the reset wipes the profile, and put back when it must
// survive. The row position is reset for `ProfilCourant` alone, because
// `PositionnerRubriqueProfil` checks it against that profile's rows; another profile leaves a walk
// in progress untouched.
void InitialiserProfilClasses(TProfilClasses& Profil, bool AvecSelection) {
  std::vector<uint32_t> familles = std::move(Profil.FamillesSelectionnees);
  Profil = TProfilClasses{};
  if (!AvecSelection) Profil.FamillesSelectionnees = std::move(familles);
  if (&Profil == &ProfilCourant) RubriqueCourante() = 0;
}

void LibererProfilClasses(TProfilClasses& Profil, bool AvecSelection) { InitialiserProfilClasses(Profil, AvecSelection); }

namespace {
std::vector<uint32_t>& PileRubriques() {
  static std::vector<uint32_t> pile;
  return pile;
}
}  // namespace

uint32_t& RubriqueCourante() {
  static uint32_t courante = 0;
  return courante;
}

// Positions count from 1, so 0 is refused as well as anything past the last row. A refused
// position leaves the current one as it was.
bool PositionnerRubriqueProfil(uint32_t position) {
  if (position < 1 || position > ProfilCourant.Rubriques.size()) return false;
  RubriqueCourante() = position;
  return true;
}

// From 0 this reaches row 1, so a loop on its result visits the rows in order. At the last row it
// returns false and stays there.
bool AvancerRubriqueProfil() { return PositionnerRubriqueProfil(RubriqueCourante() + 1); }

// Saves and restores pair up like brackets: a nested walk pushes on entry and pops on exit, and
// the outer walk resumes on its own row.
void SauverPositionRubrique() { PileRubriques().push_back(RubriqueCourante()); }

void RestaurerPositionRubrique() {
  if (PileRubriques().empty()) return;
  RubriqueCourante() = PileRubriques().back();
  PileRubriques().pop_back();
}

// The band number is checked before it becomes an array index. With the default bounds an average
// of 9 lies in band 2 (5 to 10) and in band 3 (8 to 12), so one student can be counted in two band
// rows.
bool EstDansBandeProfil(const TBornesProfil& bornes, int32_t bande, TNote moyenne) {
  if (bande < 1 || bande > 5 || !EstNoteReelle(moyenne)) return false;
  const size_t b = size_t(bande - 1);
  return moyenne >= ComposerNote(uint32_t(bornes.Inf[b]), 0) && moyenne < ComposerNote(uint32_t(bornes.Sup[b]), 0);
}

// Keeps lower < upper within the band: for band 3 (8 to 12) an upper bound of 8 is refused and 9
// is accepted. Neighbouring bands are not compared, so a change may open a gap or an overlap
// between them.
bool ModifierBorneProfil(TBornesProfil& bornes, int32_t bande, bool superieure, int32_t valeur) {
  if (bande < 1 || bande > 5 || valeur < 0 || valeur > 20) return false;
  const size_t b = size_t(bande - 1);
  if (superieure ? valeur <= bornes.Inf[b] : valeur >= bornes.Sup[b]) return false;
  (superieure ? bornes.Sup[b] : bornes.Inf[b]) = valeur;
  return true;
}

std::string TexteNombreProfil(int32_t nombre, int32_t total, bool totalNiveau) {
  if (nombre == 0) return "0";
  std::string texte = std::to_string(nombre);
  if (total == 0) return texte;
  // One decimal, dropped when it is 0; a class's percentage writes no leading 0 ("##.#"), the
  // level's does ("#0.#").
  const int32_t dixiemes = int32_t(std::lround(double(nombre) * 1000.0 / double(total)));
  // `dixiemes` is the percentage in tenths: 1 out of 8 gives 125, written "12", the separator and
  // "5"; 1 out of 4 gives 250, written "25". Below 10 the whole part is 0, and here it is written
  // for the level alone.
  std::string p = dixiemes >= 10 || totalNiveau ? std::to_string(dixiemes / 10) : std::string();
  if (dixiemes % 10 != 0) p += std::string(1, SeparateurDecimalParDefaut()) + std::to_string(dixiemes % 10);
  return texte + " (" + p + ")";
}

namespace {

// What the computation keeps of a counted student.
struct TEleveProfil {
  uint8_t Sexe = 0;
  int32_t Annee = 0;
  bool Redoublant = false;
  uint32_t Etablissement = 0;
  TNote Moyenne = NOTE_NON_DEFINIE;
};

bool SelectionSurAnnee() {
  // The year's standard period is number 6.
  return GenreSelectionPeriode() <= 1 || PeriodeSelectionnee() == 6;
}

// Compares counts, not contents, so `FamillesDuNiveau` must be set before the computation; left at
// 0, any selection passes for the full one.
bool ToutesFamilles(const TProfilClasses& p) {
  return p.FamillesSelectionnees.size() >= p.FamillesDuNiveau;
}

// No student is passed to these calculations: the caller must have made the student current in his
// table, as `CalculerProfilClasses` does with `SurReference`.
TNote MoyenneEleve(const TProfilClasses& p, uint32_t classe) {
  if (!SelectionSurAnnee()) return DonnerMoyenneGeneraleEleveSelection(p.FamillesSelectionnees, classe);
  if (!ToutesFamilles(p)) return DonnerMoyenneGeneraleEleveSelectionAnnee(p.FamillesSelectionnees, classe);
  return CalculerMoyennesGeneralesAnnuellesEleve(0, classe).Ponderee;
}

// Values that are not real grades are skipped in both the sum and the divisor: 10, a code and 14
// give 24 / 2 = 12.
TNote MoyenneDe(const std::vector<TNote>& notes) {
  double somme = 0;
  int32_t n = 0;
  for (TNote note : notes)
    if (EstNoteReelle(note)) somme += NoteVersReel(note), ++n;
  return n == 0 ? NOTE_AUCUNE : ReelVersNote(somme / n);
}

// A row over every class column: the students of each class that `garder` takes.
template <class Garder>
TRubriqueProfil Rubrique(const std::vector<std::vector<TEleveProfil>>& eleves, uint8_t categorie, int32_t element,
                         int32_t valeur, Garder garder) {
  // `Nombres` and `Moyennes` get one entry per class, even for a class where nobody matches (0 and
  // `NOTE_AUCUNE`), which keeps them aligned with the columns. A student without a real average is
  // still counted in `n`.
  TRubriqueProfil r;
  r.Categorie = categorie, r.Element = element, r.Valeur = valeur;
  for (const std::vector<TEleveProfil>& classe : eleves) {
    int32_t n = 0;
    std::vector<TNote> moyennes;
    for (const TEleveProfil& e : classe)
      if (garder(e)) {
        ++n;
        if (EstNoteReelle(e.Moyenne)) moyennes.push_back(e.Moyenne);
      }
    r.Nombres.push_back(n);
    r.Moyennes.push_back(MoyenneDe(moyennes));
    r.Total += n;
  }
  // Classes weigh the same whatever their size: one student at 16 in a class and three averaging
  // 12 in another give 14, not the 13 of a mean over students.
  r.Moyenne = MoyenneDe(r.Moyennes);
  return r;
}

// The classes of the level, in name order, whose division the selected period follows.
std::vector<uint32_t> ClassesDuNiveau(uint32_t niveau) {
  // With any other kind of selection or division, the classes are not filtered at all.
  const bool filtre = GenreSelectionPeriode() == 2 && (DecoupageSelection() == 1 || DecoupageSelection() == 2);
  std::vector<uint32_t> classes;
  ParcourirClassesDuNiveau(niveau, [&] {
    if (!filtre || ClasseCourante().Notation == DecoupageSelection()) classes.push_back(TableClasse().NumeroCourant());
    // False keeps the walk going to the next class.
    return false;
  });
  std::stable_sort(classes.begin(), classes.end(), [](uint32_t a, uint32_t b) {
    return ComparerTextesSansCasse(DonnerNomClasseDeReference(a), DonnerNomClasseDeReference(b)) < 0;
  });
  return classes;
}

std::string NomEtablissement(uint32_t etablissement) {
  std::string nom;
  TableEtablissement().SurReference(etablissement, [&] { return nom = EtablissementCourant().Nom.Lire(), true; });
  return nom;
}

}  // namespace

// Appends to the profile's lists without clearing them, so the profile must have just been
// initialised, with its selected families and `FamillesDuNiveau` filled in.
void CalculerProfilClasses(TProfilClasses& Profil, uint32_t Niveau) {
  const double debutAnnee = DonnerDebutAnneeScolaireClasses();
  TDescriptionPeriode periode;
  DonnerDatesPeriodeSelectionnee(periode);
  const std::vector<uint32_t> matieres = DonnerMatieresDeMetaMatieres(Profil.FamillesSelectionnees);
  const std::set<uint32_t> matieresRetenues(matieres.begin(), matieres.end());

  // 1. The class columns and their counted students.
  std::vector<std::vector<TEleveProfil>> eleves;
  for (uint32_t classe : ClassesDuNiveau(Niveau)) {
    std::vector<uint32_t> gardes;
    std::vector<TEleveProfil> faits;
    // The class members are those of the selected period, whereas their services are looked up
    // over the whole school year.
    for (uint32_t eleve : ListerElevesDeClasse(classe, periode.Debut, periode.Fin)) {
      bool suit = false;
      for (uint32_t s : ListerServicesDeEleve(eleve, debutAnnee, debutAnnee + 364)) {
        TArticleService a{};
        if (LireService(s, a) && a.ServiceMatiere == 1 && matieresRetenues.count(a.Matiere) > 0 &&
            EstServicePrincipalSansLien(s)) {
          suit = true;
          break;
        }
      }
      if (!suit) continue;
      TEleveProfil f;
      TableEleve().SurReference(eleve, [&] {
        TArticleEleve& e = EleveCourant();
        f.Sexe = e.Sexe;
        // A missing birth date gives year 0, which forms a birth-year row of its own.
        f.Annee = e.DateNaissance > 0 ? DecoderDate(e.DateNaissance).Annee : 0;
        f.Redoublant = ScolariteEleve(e, 1).Redoublement != 0;
        const uint32_t etablissement = ScolariteEleve(e, 0).Etablissement;
        // A previous school without a readable name is folded into 0, so it shares the row of the
        // students with none recorded.
        f.Etablissement = etablissement != 0 && !NomEtablissement(etablissement).empty() ? etablissement : 0;
        f.Moyenne = MoyenneEleve(Profil, classe);
        return true;
      });
      gardes.push_back(eleve);
      faits.push_back(f);
    }
    if (gardes.empty()) continue;
    // The limit is tested after the students are examined, so a class with no counted student is
    // not reported as left out.
    if (Profil.Classes.size() == kMaxClassesProfil) {
      ++Profil.ClassesNonAffichees;
      continue;
    }
    Profil.Classes.push_back(classe);
    Profil.ElevesClasses.push_back(std::move(gardes));
    eleves.push_back(std::move(faits));
  }

  // 2. The sex rows; a class whose students have no average in either goes.
  const auto fille = [](const TEleveProfil& e) { return e.Sexe != 0; };
  const auto garcon = [](const TEleveProfil& e) { return e.Sexe == 0; };
  TRubriqueProfil filles = Rubrique(eleves, cpSexe, 1, 1, fille);
  TRubriqueProfil garcons = Rubrique(eleves, cpSexe, 2, 2, garcon);
  // Walks backwards so that an erase does not shift the indexes still to be visited. The three
  // lists are erased together because they share the column index.
  for (size_t i = Profil.Classes.size(); i-- > 0;)
    if (filles.Moyennes[i] == NOTE_AUCUNE && garcons.Moyennes[i] == NOTE_AUCUNE) {
      Profil.Classes.erase(Profil.Classes.begin() + ptrdiff_t(i));
      Profil.ElevesClasses.erase(Profil.ElevesClasses.begin() + ptrdiff_t(i));
      eleves.erase(eleves.begin() + ptrdiff_t(i));
    }
  // Without columns the rows stay empty too, which keeps the `Rubriques[0]` and `Rubriques[1]`
  // read further down from running on an empty list.
  if (Profil.Classes.empty()) return;
  // The first two rows still had entries for the removed columns, so they are counted again over
  // the remaining ones.
  filles = Rubrique(eleves, cpSexe, 1, 1, fille);
  garcons = Rubrique(eleves, cpSexe, 2, 2, garcon);
  for (size_t i = 0; i < Profil.Classes.size(); ++i) Profil.TotauxClasses.push_back(filles.Nombres[i] + garcons.Nombres[i]);
  std::set<int32_t> annees;
  std::set<uint32_t> etablissements;
  for (const auto& classe : eleves)
    for (const TEleveProfil& e : classe) annees.insert(e.Annee), etablissements.insert(e.Etablissement);
  Profil.AnneesNaissance.assign(annees.begin(), annees.end());
  Profil.EtablissementsPrecedents.assign(etablissements.begin(), etablissements.end());
  std::stable_sort(Profil.EtablissementsPrecedents.begin(), Profil.EtablissementsPrecedents.end(),
                   [](uint32_t a, uint32_t b) {
                     // Record 0 is placed first without a name comparison. Equal names keep the
                     // record order given by the set.
                     if (a == 0 || b == 0) return a == 0 && b != 0;
                     return ComparerTextesSansCasse(NomEtablissement(a), NomEtablissement(b)) < 0;
                   });

  // 3. The rows, category by category.
  Profil.Rubriques.push_back(std::move(filles));
  Profil.Rubriques.push_back(std::move(garcons));
  int32_t k = 0;
  for (int32_t annee : Profil.AnneesNaissance)
    Profil.Rubriques.push_back(
        Rubrique(eleves, cpAnneeNaissance, ++k, annee, [annee](const TEleveProfil& e) { return e.Annee == annee; }));
  Profil.Rubriques.push_back(Rubrique(eleves, cpRedoublement, 1, 1, [](const TEleveProfil& e) { return e.Redoublant; }));
  Profil.Rubriques.push_back(Rubrique(eleves, cpRedoublement, 2, 0, [](const TEleveProfil& e) { return !e.Redoublant; }));
  const TBornesProfil& bornes = BornesProfil();
  for (int32_t b = 1; b <= 5; ++b)
    Profil.Rubriques.push_back(Rubrique(eleves, cpBandeMoyenne, b, b, [&bornes, b](const TEleveProfil& e) {
      return EstDansBandeProfil(bornes, b, e.Moyenne);
    }));
  k = 0;
  for (uint32_t etablissement : Profil.EtablissementsPrecedents)
    Profil.Rubriques.push_back(Rubrique(eleves, cpEtablissement, ++k, int32_t(etablissement),
                                        [etablissement](const TEleveProfil& e) { return e.Etablissement == etablissement; }));

  // 4. and 5. The level total, the class sizes and the class general averages.
  Profil.TotalNiveau = Profil.Rubriques[0].Total + Profil.Rubriques[1].Total;
  const bool toutes = ToutesFamilles(Profil);
  for (uint32_t classe : Profil.Classes) {
    // The whole class over the school year, counted students or not, so it can exceed
    // `TotauxClasses`.
    Profil.EffectifsClasses.push_back(int32_t(CompterElevesDeClasse(classe, debutAnnee, debutAnnee + 364)));
    TNote moyenne = NOTE_AUCUNE;
    // Neither average call names the class; they work on the one made current here.
    TableClasse().SurReference(classe, [&] {
      moyenne = toutes ? CalculerMoyennesGeneralesClasse(0, 0).Ponderee
                       : DonnerMoyenneGeneraleClasseSelection(Profil.FamillesSelectionnees);
      return true;
    });
    Profil.MoyennesClasses.push_back(moyenne);
  }
}

void ActualiserProfilClasses(bool AvecSelection, bool SurClasse, uint32_t Classe, uint32_t Niveau) {
  InitialiserProfilClasses(ProfilCourant, AvecSelection);
  if (SurClasse) {
    if (Classe == 0) return;
    // Cleared first so that a class that cannot be found leaves level 0, and nothing is computed.
    Niveau = 0;
    TableClasse().SurReference(Classe, [&] { return Niveau = ClasseCourante().Niveau, true; });
  }
  const std::vector<uint32_t> duNiveau = DonnerMetaMatieresDeNiveau(Niveau);
  // Must precede the computation, which compares the selection with this number to choose the kind
  // of average.
  ProfilCourant.FamillesDuNiveau = uint32_t(duNiveau.size());
  if (AvecSelection) {
    if (SurClasse || FamillesProfilMemorisees().empty()) {
      ProfilCourant.FamillesSelectionnees.clear();
      ParcourirMetaMatieresDeNiveau(Niveau, [] {
        ProfilCourant.FamillesSelectionnees.push_back(TableMetaMatiere().NumeroCourant());
        return false;
      });
    } else {
      ProfilCourant.FamillesSelectionnees = FamillesProfilMemorisees();
    }
  }
  if (Niveau == 0) return;
  ExecuterAvecPatience(TraduireCleOuDefaut("KorConstTraitementEnCours", "Traitement en cours..."),
                       [&] { CalculerProfilClasses(ProfilCourant, Niveau); });
}

}  // namespace korvale
