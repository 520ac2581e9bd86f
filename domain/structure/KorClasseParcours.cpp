/*
 * Builds class walks, counts and list collectors on top of the class table's own walks. Callbacks
 * work on the current class and return true to stop the walk, false to go on. Group queries go
 * from group to pupils to classes over a date range, while the collectors at the end each handle
 * the current class of a walk run by the caller.
 */
#include "domain/structure/KorClasseParcours.h"

#include <algorithm>

#include "database/xi/TableauIndices.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorNiveau.h"
#include "users/DroitsSession.h"

namespace korvale {

namespace {
uint32_t NiveauTroisieme() { return DonnerReferenceNiveauDeNom(NOMS_NIVEAUX_STANDARD[4]); }
}  // namespace

// Group 0 or a missing relation table gives an empty list. The result is in ascending reference
// order, not name order.
std::vector<uint32_t> ListerClassesDesElevesDuGroupe(uint32_t groupe, double debut, double fin) {
  std::vector<uint32_t> classes;
  if (groupe == 0 || DonnerTableDomaine(".RGE") == nullptr || DonnerTableDomaine(".RCE") == nullptr) return classes;
  std::vector<uint32_t> eleves;
  TRelationGroupeEleve::DonnerElevesDeGroupe(groupe, eleves, debut, fin);
  for (uint32_t eleve : eleves)
    for (uint32_t classe : ListerClassesDeEleve(eleve, debut, fin)) classes.push_back(classe);
  // Pupils often share a class, and unique() drops only adjacent duplicates, so the sort must come
  // first: 7, 3, 7 becomes 3, 7.
  std::sort(classes.begin(), classes.end());
  classes.erase(std::unique(classes.begin(), classes.end()), classes.end());
  return classes;
}
bool ParcourirClassesDesElevesDuGroupe(uint32_t groupe, double debut, double fin,
                                       const std::function<bool()>& traitement) {
  // The list is complete before the first callback, so changes the callback makes to pupil
  // relations do not alter which classes are walked.
  return TableClasse().ParcourirNumeros(ListerClassesDesElevesDuGroupe(groupe, debut, fin), traitement);
}
uint32_t DonnerNombreClassesDesElevesDuGroupe(uint32_t groupe, double debut, double fin) {
  return uint32_t(ListerClassesDesElevesDuGroupe(groupe, debut, fin).size());
}

bool ParcourirClassesDuProfesseurPrincipalDeTroisieme(uint32_t professeur, const std::function<bool()>& traitement) {
  const uint32_t troisieme = NiveauTroisieme();
  // Without this exit, a level of 0 would match the classes that have no level.
  if (troisieme == 0) return false;
  return ParcourirClassesDuProfesseurPrincipal(
      professeur, [&] { return ClasseCourante().Niveau == troisieme ? traitement() : false; });
}

uint32_t DonnerNombreClassesDeTroisieme(bool pourProfesseur) {
  const uint32_t professeur = pourProfesseur ? DonnerProfesseurConnecte() : 0;
  uint32_t nombre = 0;
  ParcourirClassesDeTroisieme([&] {
    const TArticleClasse& c = ClasseCourante();
    // A zero professeur lifts the filter; a teacher holding both posts still counts the class
    // once.
    if (professeur == 0 || c.Professeur1 == professeur || c.Professeur2 == professeur) ++nombre;
    return false;
  });
  return nombre;
}

bool EstSelectionAvecClasseDeTroisieme(const std::vector<uint32_t>& selection) {
  const uint32_t troisieme = NiveauTroisieme();
  return troisieme != 0 && TableClasse().ParcourirNumeros(selection, [troisieme] {
    return ClasseCourante().Niveau == troisieme;
  });
}

uint32_t DonnerNiveauCommunSelection(const std::vector<uint32_t>& selection) {
  uint32_t niveau = 0;
  const bool differents = TableClasse().ParcourirNumeros(selection, [&niveau] { return DonnerNiveauCommunClasses(niveau); });
  // 1 stands for "several levels": levels 5, 5 give 5, levels 5, 8 give 1, and an empty selection
  // gives 0.
  return differents ? 1 : niveau;
}

bool AjouterClasseCouranteAListe(TListeNumeros& liste) {
  AjouterDansListeNumeros(TableClasse().NumeroCourant(), liste);
  return false;
}
bool AjouterClasseCouranteAuTableau(TTableauIndices& tableau) {
  tableau.AjouterTrie(TableClasse().NumeroCourant());
  return false;
}
bool AjouterClasseNommeeAListe(TListeNumeros& liste) {
  const TArticleClasse& c = ClasseCourante();
  if (!c.Nom.EstVide() && c.Historique == 0) AjouterDansListeNumeros(TableClasse().NumeroCourant(), liste);
  return false;
}
bool AjouterPositionClasseAListe(TListeNumeros& liste) {
  // Adds the rank in key 2, the name order, instead of the reference; rank 0 is left out.
  if (const uint32_t rang = DonnerPositionXi(TableClasse().Xi(), 2)) AjouterDansListeNumeros(rang, liste);
  return false;
}
// Start with niveau at 0, which the first class fills. A differing class resets it to 0 and
// returns true, ending the walk, so the caller needs the return value to tell this from no level
// found.
bool DonnerNiveauCommunClasses(uint32_t& niveau) {
  const uint32_t sien = ClasseCourante().Niveau;
  if (niveau == 0) {
    niveau = sien;
    return false;
  }
  if (sien == niveau) return false;
  niveau = 0;
  return true;
}

}  // namespace korvale
