/*
 * Carries the students of a timetable source from the working tables into the open base. Three
 * kinds of number pass through it: a source ident is looked up in a working table, whose row gives
 * a base ident, which is turned into the record number the domain calls take. A 0 at any of these
 * steps means "no such record", and the row is passed over. The links of classes, groups and
 * subjects must therefore be made before the functions that create relations run.
 * `ImporterElevesEmploiDuTemps` drives that order; the other functions share no state but the
 * working tables and the current records of the domain tables.
 */
#include "exchange/bases/ImportElevesEmploiDuTemps.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "domain/reference/KorDiscipline.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorRelationMatiereEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorNiveau.h"
#include "exchange/bases/ChangementsClasse.h"
#include "exchange/bases/CorrespondanceEleves.h"
#include "exchange/bases/EntitesARapprocher.h"
#include "exchange/bases/FicheCorrespondanceLum.h"

namespace korvale {

namespace {
// The records of working table `numero` in the order of key `cle` from `depuis` (a record laid
// out like the table's), while `garder` holds.
template <class A, class F>
std::vector<A> LireElevesImportesDepuis(int32_t numero, int32_t cle, const A& depuis, F&& garder) {
  // Rows are copied out before the caller handles any of them, so its loop can change or
  // reposition tables without disturbing this walk. A missing working table reads as an empty one.
  std::vector<A> articles;
  PXi table = TableImportation(numero);
  if (table == nullptr) return articles;
  TParcoursXi parcours;
  CommencerParcoursDepuisXi(parcours, table, cle, &depuis);
  A a{};
  while (ParcoursSuivantXi(parcours, &a) && garder(a)) articles.push_back(a);
  return articles;
}
template <class A>
std::vector<A> LireElevesImportesTous(int32_t numero, int32_t cle) {
  // The walk starts at a zeroed record and its condition never stops it.
  return LireElevesImportesDepuis<A>(numero, cle, A{}, [](const A&) { return true; });
}
// Converts an ident to a record number, with 0 for no ident or no student table.
uint32_t EleveDeBase(uint32_t ident) { return ident != 0 && TableEleve().Xi() != nullptr ? TableEleve().DonnerReference(ident) : 0; }
}  // namespace

std::optional<TEleveImporte> LireEleveImporte(uint32_t source) {
  // The table's key 1 is the source ident, which is not its first field.
  TEleveImporte depuis{};
  depuis.Ident = source;
  // The start may fall on the next higher ident, so the row itself is compared too. With idents 5
  // and 9, asking for 7 starts at 9, which is refused, and the result is empty. `premier` ends the
  // walk after one accepted row.
  bool premier = true;
  const std::vector<TEleveImporte> trouves = LireElevesImportesDepuis<TEleveImporte>(
      TABLE_ELEVES_IMPORTES, 1, depuis, [&](const TEleveImporte& e) { return std::exchange(premier, false) && e.Ident == source; });
  if (source == 0 || trouves.empty()) return std::nullopt;
  return trouves.front();
}

uint32_t EleveImporteDansBase(uint32_t source) {
  const std::optional<TEleveImporte> e = LireEleveImporte(source);
  return e ? EleveDeBase(e->Eleve) : 0;
}

bool EstNommeParElevesImportes(bool classe, uint32_t source) {
  if (classe) {
    // Key 2 is class then student, so leaving `Ident` at 0 starts before the first student of the
    // class. For class 12 the walk starts at (12, 0), takes (12, 3) and stops at the first row of
    // class 13.
    TEleveImporte depuis{};
    depuis.Classe = source;
    return !LireElevesImportesDepuis<TEleveImporte>(TABLE_ELEVES_IMPORTES, 2, depuis, [source](const TEleveImporte& e) {
              return e.Classe == source;
            }).empty();
  }
  TGroupeEleveImporte depuis{};
  depuis.Groupe = source;
  return !LireElevesImportesDepuis<TGroupeEleveImporte>(TABLE_GROUPES_ELEVES_IMPORTES, 1, depuis,
                                                        [source](const TGroupeEleveImporte& g) { return g.Groupe == source; })
              .empty();
}

namespace {
// The working table current on the row of incoming record `entrant` (false: none).
bool PositionnerEleveImporteEntrant(PXi table, uint32_t entrant) {
  // An entry of 0 marks students matched exactly, so searching for it would stop on an unrelated
  // one.
  if (table == nullptr || entrant == 0) return false;
  // The rows are scanned one by one on `Correspondance`. On success the table stays on the row
  // found, which the callers read or change through the table pointer.
  for (bool ok = LirePremierXi(table, 0); ok; ok = LireSuivantXi(table, 0))
    if (reinterpret_cast<const TEleveImporte*>(table)->Correspondance == entrant) return true;
  return false;
}
}  // namespace

void LierEleveImporteEntrant(uint32_t entrant, uint32_t eleve) {
  PXi table = TableImportation(TABLE_ELEVES_IMPORTES);
  TGardePositionXi position(table);
  if (!PositionnerEleveImporteEntrant(table, entrant)) return;
  // Only the base student changes. `Correspondance` stays, so the same entry can be found again
  // and linked to another student, or unlinked with 0.
  reinterpret_cast<TEleveImporte*>(table)->Eleve = eleve;
  ModifierXi(table);
}

uint32_t ClasseEleveImporteEntrant(uint32_t entrant) {
  PXi table = TableImportation(TABLE_ELEVES_IMPORTES);
  TGardePositionXi position(table);
  if (!PositionnerEleveImporteEntrant(table, entrant)) return 0;
  const uint32_t source = reinterpret_cast<const TEleveImporte*>(table)->Classe;
  return ReferenceImportee<TDivisionARapprocher>(TABLE_DIVISIONS_A_RAPPROCHER, source, ".CLA");
}

std::vector<uint32_t> GroupesEleveImporteEntrant(uint32_t entrant) {
  std::vector<uint32_t> groupes;
  // Relations without a prepared record hold 0 here, and an entry of 0 would collect all of them.
  if (entrant == 0) return groupes;
  TGroupeEleveImporte depuis{};
  depuis.EleveAMettreAJour = entrant;
  for (const TGroupeEleveImporte& g : LireElevesImportesDepuis<TGroupeEleveImporte>(
           TABLE_GROUPES_ELEVES_IMPORTES, 3, depuis, [entrant](const TGroupeEleveImporte& x) { return x.EleveAMettreAJour == entrant; }))
    if (const uint32_t groupe = ReferenceImportee<TGroupeARapprocher>(TABLE_GROUPES_A_RAPPROCHER, g.Groupe, ".GRO"))
      groupes.push_back(groupe);
  // Unlinked groups are left out, but two source groups linked to one base group give it twice.
  return groupes;
}

void CreerRelationsMatiereEleveImportees() {
  if (TableRelationMatiereEleve().Xi() == nullptr) return;
  for (const TMatiereEleveImportee& m :
       LireElevesImportesTous<TMatiereEleveImportee>(TABLE_MATIERES_ELEVES_IMPORTEES, 2)) {
    // `Eleve` is a source ident in this table, unlike in the groups' table, so it goes through the
    // imported student's row first.
    const uint32_t eleve = EleveImporteDansBase(m.Eleve);
    const uint32_t matiere = ReferenceImportee<TMatiereARapprocher>(TABLE_MATIERES_A_RAPPROCHER, m.Matiere, ".MAT");
    // This year's subjects (the kind 1 of the relations).
    if (eleve != 0 && matiere != 0) CreerRelationMatiereEleve(matiere, eleve, m.Ordre, true, 1);
  }
}

void AffecterElevesClasseImportee(uint32_t source, uint32_t classe, double debut, const std::string& codeRNE) {
  if (TableRelationClasseEleve().Xi() == nullptr || !TableClasse().Existe(classe)) return;
  TEleveImporte depuis{};
  depuis.Classe = source;
  const double fin = DonnerFinAnneeScolaireClasses();
  for (const TEleveImporte& e : LireElevesImportesDepuis<TEleveImporte>(
           TABLE_ELEVES_IMPORTES, 2, depuis, [source](const TEleveImporte& x) { return x.Classe == source; })) {
    const uint32_t eleve = EleveDeBase(e.Eleve);
    // A student whose assignment fails keeps the national number already in its record.
    if (eleve == 0 || !AffecterEleveAClasse(eleve, classe, debut, fin)) continue;
    TTableDomaine::TPosition position(TableEleve());
    if (!LireArticleXi(TableEleve().Xi(), eleve)) continue;
    TArticleEleve article = EleveCourant();
    // The number is cut to 8 characters and written into a copy; the comparison then avoids saving
    // an unchanged record. An empty `codeRNE` replaces an existing number.
    article.CodeRNE.Ecrire(codeRNE.substr(0, 8));
    if (article.CodeRNE.Lire() != EleveCourant().CodeRNE.Lire()) ModifierArticleEleve(article, false);
  }
}

void AffecterElevesGroupeImporte(uint32_t source, uint32_t groupe, double debut) {
  if (!TableGroupe().Existe(groupe)) return;
  TGroupeEleveImporte depuis{};
  depuis.Groupe = source;
  const double fin = DonnerFinAnneeScolaireClasses();
  for (const TGroupeEleveImporte& g : LireElevesImportesDepuis<TGroupeEleveImporte>(
           TABLE_GROUPES_ELEVES_IMPORTES, 1, depuis, [source](const TGroupeEleveImporte& x) { return x.Groupe == source; }))
    if (const uint32_t eleve = EleveDeBase(g.Eleve)) AffecterEleveAGroupe(eleve, groupe, debut, fin);
}

void CompleterClasseConstruite(uint32_t niveauSource, uint32_t calendrier) {
  // Without a linked level the class keeps the one it has.
  if (const uint32_t niveau = ReferenceImportee<TNiveauImporte>(TABLE_NIVEAUX_IMPORTES, niveauSource, ".NIV"))
    ModifierNiveauClasse(niveau);
  // Another calendar gives 0, which is no kind of periods of a class (1 to 3): the class keeps
  // its own.
  const auto c = LireImporte<TCalendrierImporte>(TABLE_CALENDRIERS_IMPORTES, calendrier);
  const uint8_t notation = !c ? 0 : c->Genre == 'T' ? 1 : c->Genre == 'S' ? 2 : 0;
  if (notation != 0) ModifierNotationClasse(notation);
}

void AffecterDatesEntreeElevesImportes(double debut) {
  if (TableEleve().Xi() == nullptr) return;
  // Drops any time of day: 45000.75 becomes 45000.
  const double entree = std::floor(debut);
  for (const TEleveImporte& e : LireElevesImportesTous<TEleveImporte>(TABLE_ELEVES_IMPORTES, 1)) {
    const uint32_t eleve = EleveDeBase(e.Eleve);
    if (eleve == 0) continue;
    TTableDomaine::TPosition position(TableEleve());
    // An entry date already present is kept, so a second import does not move it.
    if (!LireArticleXi(TableEleve().Xi(), eleve) || EleveCourant().DateEntree > 0) continue;
    TArticleEleve article = EleveCourant();
    article.DateEntree = entree;
    ModifierArticleEleve(article, false);
  }
}

void ImporterElevesEmploiDuTemps() {
  // Leaving this window or a later correspondence window unvalidated ends the import before any
  // assignment, subject relation or entry date.
  if (DonnerNombreElevesARapprocher() > 0 && AfficherCorrespondanceEleves(false, false) != 1) return;
  for (uint8_t genre : {GFC_Classes, GFC_Groupes})
    if (ResteEntiteConcerneeSansLien(genre) && AfficherCorrespondances(genre, SC_EmploiDuTemps) != RESULTAT_VALIDE) return;
  if (EstOptionImportLum(OIL_MajEleves)) {
    CreerCivilitesImportees();
    if (TableChangementsClasseEleves() != nullptr && DonnerNombreArticlesXi(TableChangementsClasseEleves()) > 0)
      AfficherChangementsClasse(false, SCC_Autre, false, EtatImportEntites().TypeImportBase);
    CreerMatieresImporteesPourEleves();
  }
  if (EstOptionImportLum(OIL_NouveauxEleves)) {
    const double debut = DonnerDebutAnneeScolaireClasses();
    // `Lien` is a base ident while the assignment needs a record number; an unlinked class, or one
    // no longer in the base, gives 0 and is skipped.
    for (const TDivisionARapprocher& d : LireElevesImportesTous<TDivisionARapprocher>(TABLE_DIVISIONS_A_RAPPROCHER, 1))
      if (const uint32_t classe = d.Lien != 0 ? TableClasse().DonnerReference(d.Lien) : 0)
        AffecterElevesClasseImportee(d.Ident, classe, debut, d.CodeRNE.Lire());
    for (const TGroupeARapprocher& g : LireElevesImportesTous<TGroupeARapprocher>(TABLE_GROUPES_A_RAPPROCHER, 1))
      if (const uint32_t groupe = g.Lien != 0 ? TableGroupe().DonnerReference(g.Lien) : 0)
        AffecterElevesGroupeImporte(g.Ident, groupe, debut);
    CreerMatieresImporteesPourEleves();
  }
  // Runs whichever options are set, and after the assignments.
  AffecterDatesEntreeElevesImportes(DonnerDebutAnneeScolaireClasses());
}

}  // namespace korvale
