/*
 * Builds the rows behind a transcript's subject-order editor and writes their order and visibility
 * back to the services. A move changes the services first and then rebuilds the rows from them,
 * whereas the default order and the visibility switch change the rows in memory and pass the
 * values on. Moves and renumbering write their orders inside a TModificationBase. The class's
 * personalised mark is set after a move or a model copy and cleared by the default order.
 */
#include "screens/grades/KorOrdreMatieresReleve.h"

#include <algorithm>
#include <tuple>

#include "database/xi/Xi.h"
#include "domain/reference/KorService.h"
#include "domain/reference/KorServiceOperations.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "netbase/NetXiKor.h"
#include "screens/grades/KorAffichageServices.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

void TrierLignesOrdreMatieres(std::vector<TLigneOrdreMatiere>& lignes) {
  std::stable_sort(lignes.begin(), lignes.end(), [](const TLigneOrdreMatiere& a, const TLigneOrdreMatiere& b) {
    // The tuples compare field by field: (2, 5, 9) comes before (2, 7, 1), since the teacher
    // counts only when order and subject place are equal. Full ties keep their incoming sequence.
    return std::tie(a.Ordre, a.PositionMatiere, a.Professeur) < std::tie(b.Ordre, b.PositionMatiere, b.Professeur);
  });
}

std::vector<TLigneOrdreMatiere> ConstruireLignesOrdreMatieres(uint32_t classe) {
  std::vector<TLigneOrdreMatiere> lignes;
  if (classe == 0 || TableService().Xi() == nullptr) return lignes;
  TTableDomaine::TPosition ps(TableService()), pm(TableMatiere());
  RemplirServicesOrdonnes(GENRE_AFFICHAGE_CLASSES, {classe}, true, 0);
  // The list is copied, so the loop does not depend on the shared display object while it calls
  // other domain functions.
  const std::vector<TLigneAffichageServices> affichage = AffichageServices()->Lignes;
  for (const TLigneAffichageServices& l : affichage) {
    if (l.Genre != 0) continue;
    const TArticleService a = CopieArticle<TArticleService>(TableService(), l.Service);
    const uint32_t positionMatiere = DonnerPositionArticleXi(TableMatiere().Xi(), a.Matiere, 2);
    // A second service of the same subject and teacher joins the row of the first.
    auto existante = std::find_if(lignes.begin(), lignes.end(), [&](const TLigneOrdreMatiere& r) {
      return r.PositionMatiere == positionMatiere && r.Professeur == a.Professeur;
    });
    if (existante == lignes.end()) {
      TLigneOrdreMatiere r;
      // Order and visibility come from the first service met for the row. If two merged services
      // hold orders 3 and 5, the row shows 3 until a write gives both the same value.
      r.Ordre = DonnerOrdreReleveService(l.Service);
      r.Visible = a.IndicateurBulletin != 0;
      r.PositionMatiere = positionMatiere;
      r.Professeur = a.Professeur;
      lignes.push_back(r);
      // push_back may reallocate the vector, which would leave the iterator from find_if dangling,
      // so it is taken again.
      existante = lignes.end() - 1;
    }
    existante->Services.push_back(l.Service);
    // Services without a group add nothing here, so Groupes can be shorter than Services and the
    // two must not be indexed together.
    if (a.Groupe != 0) existante->Groupes.push_back(a.Groupe);
    existante->Professeurs.push_back(a.Professeur);
  }
  // Groups are compared by their place in key 2, not by record number.
  for (TLigneOrdreMatiere& r : lignes)
    std::stable_sort(r.Groupes.begin(), r.Groupes.end(), [](uint32_t x, uint32_t y) {
      return DonnerPositionArticleXi(TableGroupe().Xi(), x, 2) < DonnerPositionArticleXi(TableGroupe().Xi(), y, 2);
    });
  TrierLignesOrdreMatieres(lignes);
  return lignes;
}

// Sorting first makes the numbering follow the displayed order: orders 0, 0 and 4 become 1, 2 and
// 3. The personalised mark is left to the caller.
void RenumeroterOrdreMatieres(std::vector<TLigneOrdreMatiere>& lignes) {
  TrierLignesOrdreMatieres(lignes);
  TModificationBase modification;
  for (size_t i = 0; i < lignes.size(); ++i) {
    lignes[i].Ordre = int32_t(i + 1);
    ModifierOrdreServices(lignes[i].Services, lignes[i].Ordre);
  }
}

namespace {
// The row and its neighbour `autre` exchange their places: the row takes one step, the neighbour
// the opposite one (an order of 0 never goes below 0, one of -1 never above -1).
void Echanger(std::vector<TLigneOrdreMatiere>& lignes, size_t indice, size_t autre, uint32_t classe) {
  const int32_t pas = autre < indice ? -1 : 1;
  // With consecutive orders 4 and 5, moving the second row up gives it 4 and its neighbour 5. The
  // tests for 0 and -1 keep a step from crossing between these two values.
  auto deplace = [](int32_t ordre, int32_t d) {
    if (d < 0 && ordre == 0) return 0;
    if (d > 0 && ordre == -1) return -1;
    return ordre + d;
  };
  {
    // The inner block ends the modification before the rows are read again.
    TModificationBase modification;
    ModifierOrdreServices(lignes[indice].Services, deplace(lignes[indice].Ordre, pas));
    ModifierOrdreServices(lignes[autre].Services, deplace(lignes[autre].Ordre, -pas));
  }
  // The whole vector is replaced, so references to rows held by a caller become invalid and an
  // index may designate another row.
  lignes = ConstruireLignesOrdreMatieres(classe);
  MarquerRelevePersonnalise(classe, true);
}
}  // namespace

bool MonterLigneOrdreMatiere(std::vector<TLigneOrdreMatiere>& lignes, size_t indice, uint32_t classe) {
  if (indice == 0 || indice >= lignes.size()) return false;
  Echanger(lignes, indice, indice - 1, classe);
  return true;
}

bool DescendreLigneOrdreMatiere(std::vector<TLigneOrdreMatiere>& lignes, size_t indice, uint32_t classe) {
  // Adding to the index rather than subtracting from size() avoids an unsigned wrap when the
  // vector is empty.
  if (indice + 1 >= lignes.size()) return false;
  Echanger(lignes, indice, indice + 1, classe);
  return true;
}

void OrdreParDefautMatieres(std::vector<TLigneOrdreMatiere>& lignes, uint32_t classe) {
  // Subject places 12, 3 and 12 are used as temporary orders; renumbering then yields 1 for the
  // subject at 3, and 2 and 3 for the others, separated by teacher.
  for (TLigneOrdreMatiere& r : lignes) r.Ordre = int32_t(r.PositionMatiere);
  RenumeroterOrdreMatieres(lignes);
  MarquerRelevePersonnalise(classe, false);
}

void BasculerVisibiliteLigneOrdreMatiere(TLigneOrdreMatiere& ligne) {
  // The new value is computed once from the row and written to its services, so services that
  // differed end up alike.
  ligne.Visible = !ligne.Visible;
  ModifierVisibiliteServices(ligne.Services, ligne.Visible);
}

void CopierOrdreMatieresModele(uint32_t modele, const std::vector<uint32_t>& classes) {
  if (modele == 0) return;
  CopierOrdreMatieresDepuisModele(modele, classes);
  for (uint32_t classe : classes) MarquerRelevePersonnalise(classe, true);
}

bool MarquerRelevePersonnalise(uint32_t classe, bool valeur) {
  if (classe == 0 || !TableClasse().Existe(classe)) return false;
  // The setter takes no class number: it works on the record SurReference makes current.
  return TableClasse().SurReference(classe, [valeur] { return ModifierRelevePersonnaliseClasse(valeur ? 1 : 0); });
}

bool EstRelevePersonnalise(uint32_t classe) {
  if (classe == 0 || !TableClasse().Existe(classe)) return false;
  return CopieArticle<TArticleClasse>(TableClasse(), classe).RelevePersonnalise != 0;
}

std::string DonnerLibelleMatiereOrdre(const TLigneOrdreMatiere& ligne) {
  if (ligne.Services.empty()) return {};
  TTableDomaine::TPosition ps(TableService());
  // The first service is enough, because rows are merged by subject.
  const uint32_t matiere = CopieArticle<TArticleService>(TableService(), ligne.Services.front()).Matiere;
  if (matiere == 0 || !TableMatiere().Existe(matiere)) return {};
  return TexteBaseVersEcran(CopieArticle<TArticleMatiere>(TableMatiere(), matiere).Libelle.Lire());
}

std::string DonnerGroupesOrdre(const TLigneOrdreMatiere& ligne) {
  std::string texte;
  for (uint32_t g : ligne.Groupes) texte += (texte.empty() ? "" : " ") + TexteBaseVersEcran(DonnerNomGroupeDeReference(g));
  return texte;
}

std::string DonnerProfesseursOrdre(const TLigneOrdreMatiere& ligne) {
  std::vector<uint32_t> distincts;
  // The list holds one teacher per service, so repeats are normal; first appearance decides the
  // sequence and 0 is skipped.
  for (uint32_t p : ligne.Professeurs)
    if (p != 0 && std::find(distincts.begin(), distincts.end(), p) == distincts.end()) distincts.push_back(p);
  std::string texte;
  for (uint32_t p : distincts)
    texte += (texte.empty() ? "" : " ") + TexteBaseVersEcran(DonnerCiviliteNomProfesseurDeReference(p, true, false));
  return texte;
}

}  // namespace korvale
