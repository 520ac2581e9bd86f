/*
 * Keeps the elements and relations of one plan in the variables below and runs them. Elements are
 * declared first, then the relations, which refer to them by index. The selection set at
 * declaration can still be changed through ElementsPlanImport, and EstElementIncomplet works out
 * from it which groups can run. ExecuterPlanImport then walks the relations from each element and
 * reads the files it meets as children, a shared set of indexes preventing a second reading.
 */
#include "exchange/bases/PlanImport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "exchange/bases/EntitesARapprocher.h"
#include "foundation/objects/ExceptionsExecution.h"
#include "foundation/text/ComparaisonChaines.h"
#include "netbase/NetXiKor.h"

namespace korvale {
namespace {

std::vector<TElementPlanImport> elements;
std::vector<TRelationPlanImport> relations;
int32_t compteur = 1;
std::string dossierPlan;

// A function-local static, so that the map exists as soon as the first run is installed, whatever
// the order in which other statics are built.
std::map<uint8_t, std::function<void()>>& ImportsAbsences() {
  static std::map<uint8_t, std::function<void()>> imports;
  return imports;
}

// The file of the folder named `nom` ignoring case (exports written on other systems change the
// case of their names); the exact name when none matches.
std::filesystem::path TrouverFichierPlanImport(const std::string& nom) {
  const std::filesystem::path exact = std::filesystem::path(dossierPlan) / nom;
  std::error_code erreur;
  if (std::filesystem::is_regular_file(exact, erreur)) return exact;
  for (std::filesystem::directory_iterator it(dossierPlan, erreur), fin; !erreur && it != fin; it.increment(erreur))
    if (ComparerTextesSansCasse(it->path().filename().string(), nom) == 0 && it->is_regular_file(erreur))
      return it->path();
  // This path names no regular file, so DeclarerElementPlanImport leaves the element deselected.
  return exact;
}

// Reads one selected file; a file that does not read whole refuses the whole run, as the records
// it lacks would otherwise go missing from the base without a word.
void LireFichierPlanImport(const TElementPlanImport& e) {
  bool entier = false;
  std::string detail;
  try {
    // Two failures end in the same refusal: a false return, and a conversion error, whose text is
    // added in brackets. Other exceptions go through unchanged.
    entier = LireFichierDBase(e.Chemin, e.RoutineLecture);
  } catch (const EConvertError& x) {
    detail = std::string(" (") + x.what() + ")";
  }
  if (!entier)
    throw EPlanImportRefuse("Le fichier " + e.Nom + " est illisible ou endommagé : l'importation est refusée." +
                            detail);
}

void TraiterEnfants(size_t parent, std::set<size_t>& traites) {
  for (const TRelationPlanImport& r : relations) {
    // Relations are taken in the order they were declared, so that order decides which file is
    // read first. A child already in the set is passed over, even when another parent names it
    // again.
    if (r.Parent != parent || traites.count(r.Enfant)) continue;
    TElementPlanImport& e = elements[r.Enfant];
    if (e.EstFichier && e.Selectionne) {
      if (e.RoutineLecture) LireFichierPlanImport(e);
      // Called for a selected file even when it has no reading routine.
      if (e.ApresLecture) e.ApresLecture();
    } else if (!e.EstFichier && !EstElementIncomplet(r.Enfant)) {
      // Marked before going down, so that groups linked in a loop do not call each other without
      // end.
      traites.insert(r.Enfant);
      TraiterEnfants(r.Enfant, traites);
    }
    // A child that was skipped, a deselected file or an incomplete group, is marked as well.
    traites.insert(r.Enfant);
  }
}

}  // namespace

void DefinirDossierPlanImport(const std::string& dossier) { dossierPlan = dossier; }
const std::string& DonnerDossierPlanImport() { return dossierPlan; }

void CreerPlanImport() {
  // Relations hold indexes into this vector, so those of the former plan mean nothing once it is
  // emptied. CreerRelationsPlanImport has to be called too.
  elements.clear();
  compteur = 1;
}
void CreerRelationsPlanImport() { relations.clear(); }

std::vector<TElementPlanImport>& ElementsPlanImport() { return elements; }
const std::vector<TRelationPlanImport>& RelationsPlanImport() { return relations; }

int32_t ChercherElementPlanImport(uint8_t categorie, const std::string& nom) {
  for (size_t i = 0; i < elements.size(); ++i)
    if (elements[i].Categorie == categorie && elements[i].Nom == nom) return int32_t(i);
  return -1;
}

bool DeclarerElementPlanImport(bool estFichier, const std::string& nom, const std::string& libelle,
                               TRoutineLecturePlan routineLecture, uint8_t categorie,
                               std::function<void()> apresLecture) {
  // The pair of category and name is the key, compared with case. A refused duplicate leaves the
  // counter as it was.
  if (ChercherElementPlanImport(categorie, nom) >= 0) return false;
  TElementPlanImport e;
  e.EstFichier = estFichier;
  e.Nom = nom;
  e.Libelle = libelle;
  if (routineLecture)
    e.RoutineLecture = [routine = std::move(routineLecture)](TFichierDBase& contexte) {
      routine(contexte);
      return false;
    };
  e.Categorie = categorie;
  e.ApresLecture = std::move(apresLecture);
  // Groups and files share one counter. Declared third, a group gets 3 and a file 2003, which
  // sorts files after groups as long as the counter stays low.
  e.Ordre = estFichier ? compteur + 2000 : compteur;
  if (estFichier) {
    e.Chemin = TrouverFichierPlanImport(nom).string();
    std::error_code erreur;
    e.Selectionne = std::filesystem::is_regular_file(e.Chemin, erreur);
  } else {
    e.Selectionne = true;
  }
  elements.push_back(std::move(e));
  ++compteur;
  return true;
}

void DeclarerRelationPlanImport(bool composition, const std::string& parent, const std::string& enfant,
                                uint8_t categorie) {
  const int32_t p = ChercherElementPlanImport(categorie, parent), e = ChercherElementPlanImport(categorie, enfant);
  // Both ends must be declared before the link, in the same category. Otherwise the link is
  // dropped silently.
  if (p >= 0 && e >= 0) relations.push_back({composition, size_t(p), size_t(e), categorie});
}

bool EstElementIncomplet(size_t element) {
  const TElementPlanImport& e = elements.at(element);
  if (e.EstFichier || !e.Selectionne) return !e.Selectionne;
  return std::any_of(relations.begin(), relations.end(), [&](const TRelationPlanImport& r) {
    // Only composition counts: a missing prerequisite does not make a group incomplete. A link to
    // itself is skipped, but composition links must not form a longer loop, as the recursion keeps
    // no trace of its path.
    return r.Parent == element && r.Composition && r.Enfant != element && EstElementIncomplet(r.Enfant);
  });
}

bool ListerEnfantsElement(size_t element, std::vector<uint32_t>& composition, std::vector<uint32_t>& prerequis) {
  const TElementPlanImport& e = elements.at(element);
  if (e.EstFichier) return !e.Selectionne;
  for (const TRelationPlanImport& r : relations)
    if (r.Parent == element) (r.Composition ? composition : prerequis).push_back(uint32_t(r.Enfant));
  return false;
}

bool EstElementComplet(size_t element) {
  const TElementPlanImport& e = elements.at(element);
  if (e.EstFichier || !e.Selectionne) return e.Selectionne;
  bool complet = true;
  for (const TRelationPlanImport& r : relations) {
    if (r.Parent != element || r.Enfant == element) continue;
    // The order of the links matters. An incomplete prerequisite group followed by a selected file
    // member gives false, while the same file placed first gives true at once.
    if (r.Composition && elements[r.Enfant].EstFichier) return complet && elements[r.Enfant].Selectionne;
    complet = EstElementComplet(r.Enfant);
    if (complet) break;
  }
  return complet;
}

bool EstElementObligatoire(size_t element) {
  return std::any_of(relations.begin(), relations.end(), [&](const TRelationPlanImport& r) {
    // Either end of a composition link qualifies, so a file member and the group that holds it are
    // both obligatory. Prerequisite links do not count.
    return r.Composition && r.Categorie == elements.at(element).Categorie && (r.Parent == element || r.Enfant == element);
  });
}

uint32_t CompterGroupes() {
  return uint32_t(std::count_if(elements.begin(), elements.end(), [](const TElementPlanImport& e) { return !e.EstFichier; }));
}

int32_t DonnerHauteurElement(size_t position) {
  std::vector<size_t> parOrdre(elements.size());
  for (size_t i = 0; i < parOrdre.size(); ++i) parOrdre[i] = i;
  std::stable_sort(parOrdre.begin(), parOrdre.end(),
                   [](size_t a, size_t b) { return elements[a].Ordre < elements[b].Ordre; });
  // `at` throws when the position is past the last element.
  const size_t element = parOrdre.at(position);
  if (!elements[element].Deplie) return 20;
  int32_t composition = 0, prerequis = 0;
  for (const TRelationPlanImport& r : relations)
    if (r.Parent == element && r.Categorie == elements[element].Categorie) ++(r.Composition ? composition : prerequis);
  // The two lists are shown side by side, so the longer one sets the height: 3 members and 1
  // prerequisite give 20 * 3 = 60.
  return 20 * std::max(composition, prerequis);
}

bool VerifierFichiersPlanImport() {
  for (size_t i = 0; i < elements.size(); ++i) {
    const TElementPlanImport& e = elements[i];
    // Opening the file also catches one that exists but cannot be read. Groups are declared
    // without a path and skip this test.
    if (e.Selectionne && !e.Chemin.empty() && !std::ifstream(e.Chemin, std::ios::binary)) return false;
    if (e.EstFichier && !e.Selectionne && EstElementObligatoire(i)) return false;
  }
  return true;
}

void ExecuterPlanImport() {
  std::set<size_t> traites;
  for (size_t i = 0; i < elements.size(); ++i) {
    const TElementPlanImport& e = elements[i];
    if (traites.count(i) || !((e.EstFichier && e.Selectionne) || (!e.EstFichier && !EstElementIncomplet(i)))) continue;
    // A group already reached as the child of an earlier element is in the set and does not get
    // here, so the order of declaration decides whether its AvantLecture is called.
    if (!e.EstFichier && e.AvantLecture) e.AvantLecture();
    TraiterEnfants(i, traites);
    if (!e.EstFichier) traites.insert(i);
  }
}

void InstallerImportAbsences(uint8_t genre, std::function<void()> executer) {
  ImportsAbsences()[genre] = std::move(executer);
}

void ExecuterImportAbsences() {
  // The kind of the import under way is the key, so it must be set before this call. Leaving early
  // here means that no base modification is opened when there is nothing to run.
  const auto it = ImportsAbsences().find(EtatImportEntites().TypeImportBase);
  if (it == ImportsAbsences().end() || !it->second) return;
  TModificationBase modification(1, 0, 2);
  it->second();
}

}  // namespace korvale
