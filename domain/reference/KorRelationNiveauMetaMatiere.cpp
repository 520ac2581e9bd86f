/*
 * Records which subject families are taught at which level, with an order and a shown flag for
 * each pair, and keeps those pairs in step with the services. Hooks set at initialisation create a
 * pair when a service or a family appears and remove a family's pairs when it is deleted. The
 * deletion of a service goes through its own function, which first looks for another service that
 * needs the same pair. Walks and counts of a level use the key sorted by flag and order, so they
 * leave out hidden pairs, while walks of a family include them.
 */
#include "domain/reference/KorRelationNiveauMetaMatiere.h"

#include <algorithm>
#include <vector>

#include "domain/reference/KorService.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorMetaMatiere.h"
#include "domain/structure/KorNiveau.h"
#include "foundation/values/Octets.h"
#include "netbase/files/MonoFichier.h"
#include "netbase/NotificationsModification.h"
#include "network/orders/NetTraitement.h"

namespace korvale {

// Deleting a level deletes its relations through the cascade; the family reference has no cascade,
// so the FamilleSupprimee hook does that work.
#define CHAMPS_RELATION_NIVEAU_META_MATIERE(X)                                                            \
  X(Ident, champ::Valeur) X(Niveau, champ::Reference(".NIV").Cascade()) X(MetaMatiere, champ::Reference(".MTM").Effacer())    \
      X(Ordre, champ::Valeur) X(Affichage, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampRelationNiveauMetaMatiere, TArticleRelationNiveauMetaMatiere,
                     CHAMPS_RELATION_NIVEAU_META_MATIERE)
#undef CHAMPS_RELATION_NIVEAU_META_MATIERE

namespace {
namespace CRNM = ChampRelationNiveauMetaMatiere;
using TArticleRNM = TArticleRelationNiveauMetaMatiere;

// The table file carries no order nor flag; a whole-record request keeps the stored ones.
inline constexpr TPlaceFichier PLACES_RELATION_NIVEAU_META_MATIERE[] = {{CRNM::Ident}, {CRNM::Niveau},
                                                                        {CRNM::MetaMatiere}};
inline constexpr TDispositionFichier DISPOSITIONS_RELATION_NIVEAU_META_MATIERE[] = {
    {.Taille = 12, .Places = PLACES_RELATION_NIVEAU_META_MATIERE}};
inline constexpr TPlaceFichier PLACES_SECTION_RELATION_NIVEAU_META_MATIERE[] = {
    {CRNM::Ident}, {CRNM::Niveau}, {CRNM::MetaMatiere}, {CRNM::Ordre}, {CRNM::Affichage}, Bourrage(3)};
inline constexpr TDispositionFichier DISPOSITIONS_SECTION_RELATION_NIVEAU_META_MATIERE[] = {
    {.Taille = 20, .Places = PLACES_SECTION_RELATION_NIVEAU_META_MATIERE}};
// Key 2 is the unique one and starts with the family. Key 3 puts hidden relations before shown
// ones within a level. Keys 3 and 4 accept duplicates, so two relations of a level may share an
// order; key 4 then separates them by ident.
inline constexpr TCleTable CLES_RELATION_NIVEAU_META_MATIERE[] = {
    {true,
     {KORVALE_SEGMENT(TArticleRNM, MetaMatiere, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleRNM, Niveau, ComparerCardinaux)}},
    {false,
     {KORVALE_SEGMENT(TArticleRNM, Niveau, ComparerCardinaux), KORVALE_SEGMENT(TArticleRNM, Affichage, ComparerOctets),
      KORVALE_SEGMENT(TArticleRNM, Ordre, ComparerCardinaux)}},
    {false,
     {KORVALE_SEGMENT(TArticleRNM, Niveau, ComparerCardinaux), KORVALE_SEGMENT(TArticleRNM, Ordre, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleRNM, Ident, ComparerCardinaux)}}};

void InitialiserOctetsRelationNiveauMetaMatiere(uint8_t* article) {
  InitialiserArticleRelationNiveauMetaMatiere(*reinterpret_cast<TArticleRNM*>(article));
}
// Creation: [level ident][subject family ident], both naming a record; the order and the display
// flag of one relation.
inline constexpr TChampRequete LU_CREATION_RNM[] = {lu::Reference(".NIV"), lu::Reference(".MTM")};
inline constexpr TRequeteTable REQUETES_RELATION_NIVEAU_META_MATIERE[] = {
    {0x0100, LU_CREATION_RNM,
     [](TContexteRequete& r) {
       return r.Reference(0) != 0 && r.Reference(1) != 0 && CreerRelationNiveauMetaMatiere(r.Reference(0), r.Reference(1));
     }},
    {0x0201, lu::UN_ENTIER, [](TContexteRequete& r) { return ModifierOrdreRelationNiveauMetaMatiere(r.U32(0)); },
     TFormeRequete::Parametre},
    {0x0202, lu::UN_OCTET, [](TContexteRequete& r) { return ModifierAffichageRelationNiveauMetaMatiere(r.U8(0)); },
     TFormeRequete::Parametre},
};
// A teacher's file's relations are the base's of the same ident or pair; another one whose
// level and family the base holds is created.
uint32_t CreerRelationNiveauMetaMatiereFichierProfesseur(const uint8_t* article) {
  const TArticleRNM a = ArticleDeOctets<TArticleRNM>(article);
  if (a.Niveau == 0 || a.MetaMatiere == 0) return 0u;
  // Relies on the creation leaving the new relation current, so that its ident can be returned; 0
  // means nothing was created.
  return CreerRelationNiveauMetaMatiere(a.Niveau, a.MetaMatiere) ? TableRelationNiveauMetaMatiere().IdentCourant() : 0u;
}
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_RELATION_NIVEAU_META_MATIERE = {
    .Extension = ".RNM",
    .Code = 20,
    .Compteur = 17,
    .Famille = 0x19,
    .TailleMemoire = sizeof(TArticleRNM),
    .Champs = CRNM::CHAMPS,
    .Dispositions = DISPOSITIONS_RELATION_NIVEAU_META_MATIERE,
    .Cles = CLES_RELATION_NIVEAU_META_MATIERE,
    .Initialiser = InitialiserOctetsRelationNiveauMetaMatiere,
    .DispositionsMonoFichier = DISPOSITIONS_SECTION_RELATION_NIVEAU_META_MATIERE,
    .Requetes = REQUETES_RELATION_NIVEAU_META_MATIERE,
    .FichierProfesseur = TFichierProfesseur::Correspondances, .CleFichierProfesseur = 2,
    .CreerAbsentFichierProfesseur = CreerRelationNiveauMetaMatiereFichierProfesseur};
static_assert(EstDescriptionValide(DESCRIPTION_RELATION_NIVEAU_META_MATIERE));

namespace {
TArticleRNM LireRNM(uint32_t relation) {
  return CopieArticle<TArticleRNM>(TableRelationNiveauMetaMatiere(), relation);
}
// The shown relations of a level in order (key 3 from flag 1, order 0).
std::vector<uint32_t> RelationsDeNiveau(uint32_t niveau) {
  if (niveau == 0) return {};
  TArticleRNM m{};
  // Flag 0 sorts before 1 in key 3, so starting at flag 1 and order 0 passes over every hidden
  // relation.
  m.Affichage = 1;
  return NumerosParChamp(TableRelationNiveauMetaMatiere(), 3, &TArticleRNM::Niveau, niveau, m);
}
// There is no flag filter: hidden relations are returned too, as the deletion of a family needs,
// and key 2 gives them by ascending level number.
std::vector<uint32_t> RelationsDeMetaMatiere(uint32_t metaMatiere) {
  if (metaMatiere == 0) return {};
  return NumerosParChamp(TableRelationNiveauMetaMatiere(), 2, &TArticleRNM::MetaMatiere, metaMatiere);
}
// The level of a service's class and the family of its subject (0s when the service has no class).
std::pair<uint32_t, uint32_t> NiveauEtFamilleDuService(uint32_t service) {
  TArticleService s{};
  if (!LireService(service, s) || s.Classe == 0) return {0, 0};
  TArticleClasse c{};
  // The record starts zeroed, and callers take a level of 0 as no pair to handle.
  CopierArticleXi(TableClasse().Xi(), s.Classe, &c);
  return {c.Niveau, DonnerMatiereDeReferenceService(service)};
}
// Whether a live service other than `sauf` has a class of that level and a subject of that family.
bool AutreServiceDeNiveauEtFamille(uint32_t niveau, uint32_t metaMatiere, uint32_t sauf) {
  // The walk ends at the first match and returns true. The service sauf is left out because one
  // being deleted may still be in the table and would count as its own reason to keep the
  // relation.
  return ParcourirTousLesServices([&] {
    const uint32_t s = TableService().NumeroCourant();
    return s != sauf && NiveauEtFamilleDuService(s) == std::pair{niveau, metaMatiere};
  });
}
}  // namespace

// A zeroed record alone would be hidden, so the flag is set to 1. Both the creation and the
// table's Initialiser go through here.
void InitialiserArticleRelationNiveauMetaMatiere(TArticleRelationNiveauMetaMatiere& article) {
  article = TArticleRNM{};
  article.Affichage = 1;
}

void InitialiserRelationNiveauMetaMatiere() {
  InitialiserNiveau();
  InitialiserMetaMatiere();
  EnregistrerTableDomaine(DESCRIPTION_RELATION_NIVEAU_META_MATIERE);
  const char* unite = "KorRelationNiveauMetaMatiere";
  // A service with a class relates its level to its subject's family.
  CrochetsService().ServiceCree.Enregistrer(unite, [](uint32_t service) {
    const auto [niveau, famille] = NiveauEtFamilleDuService(service);
    if (niveau == 0 || famille == 0) return;
    TTableDomaine::TPosition position(TableRelationNiveauMetaMatiere());
    // Several services can share a level and family; the search keeps the second one from
    // attempting a creation that key 2 would refuse and that would be answered as a failure.
    if (!RechercherRelationNiveauMetaMatiere(niveau, famille)) CreerRelationNiveauMetaMatiere(niveau, famille);
  });
  // A new family is taught at the first level, when there is one.
  CrochetsMetaMatiere().FamilleCreee.Enregistrer(unite, [](uint32_t famille) {
    TTableDomaine::TPosition position(TableRelationNiveauMetaMatiere());
    if (TableNiveau().Existe(1)) CreerRelationNiveauMetaMatiere(1, famille);
  });
  // A deleted family takes its relations (a deleted level, by its field's rule).
  CrochetsMetaMatiere().FamilleSupprimee.Enregistrer(unite, [](uint32_t famille) {
    // The relation numbers are collected before the loop starts, so deleting one does not affect
    // the rest.
    for (uint32_t r : RelationsDeMetaMatiere(famille))
      TableRelationNiveauMetaMatiere().SurReference(r, SupprimerRelationNiveauMetaMatiere);
  });
}

KORVALE_DEFINIR_ALIAS(ALIAS_RELATION_NIVEAU_META_MATIERE, TableRelationNiveauMetaMatiere,
                      DESCRIPTION_RELATION_NIVEAU_META_MATIERE, CRNM)

void SupprimerRelationNiveauMetaMatiereDuService(uint32_t service) {
  // Level and family are read from the service, so its record must still be there when this is
  // called. With services A and B both of level 3 and family 5, removing A finds B and keeps the
  // relation; removing B afterwards finds none and deletes it.
  const auto [niveau, famille] = NiveauEtFamilleDuService(service);
  if (niveau == 0 || famille == 0 || AutreServiceDeNiveauEtFamille(niveau, famille, service)) return;
  TTableDomaine::TPosition position(TableRelationNiveauMetaMatiere());
  if (RechercherRelationNiveauMetaMatiere(niveau, famille)) SupprimerRelationNiveauMetaMatiere();
}

// Nothing here looks for an existing pair: key 2 is unique, so t.Creer refuses it. Success and
// failure are both answered, except when the table has no Xi, where the function returns before
// any answer.
bool CreerRelationNiveauMetaMatiere(uint32_t niveau, uint32_t metaMatiere) {
  TTableDomaine& t = TableRelationNiveauMetaMatiere();
  if (t.Xi() == nullptr) return false;
  TTraitementEnCours traitement(t.CodeRequete(OP_CREER));
  bool cree = false;
  if (niveau != 0 && metaMatiere != 0 && TableNiveau().Existe(niveau) && TableMetaMatiere().Existe(metaMatiere)) {
    TArticleRNM a;
    InitialiserArticleRelationNiveauMetaMatiere(a);
    a.Niveau = niveau;
    a.MetaMatiere = metaMatiere;
    // Counts shown relations only. A level with orders 0, 1, 2 gives 3 to the next one; if the
    // middle one is hidden the count is 2, and the new relation shares order 2 with the last.
    a.Ordre = CompterMetaMatieresDeNiveau(niveau);
    cree = t.Creer(reinterpret_cast<const uint8_t*>(&a));
  }
  t.RepondreCreation(cree);
  return cree;
}

bool RechercherRelationNiveauMetaMatiere(uint32_t niveau, uint32_t metaMatiere) {
  TTableDomaine& t = TableRelationNiveauMetaMatiere();
  if (t.Xi() == nullptr) return false;
  TArticleRNM m{};
  m.Niveau = niveau;
  m.MetaMatiere = metaMatiere;
  return t.Rechercher(2, reinterpret_cast<const uint8_t*>(&m));
}

// Leaves the relation table on the relation found, for the caller to use, which is why no
// TPosition is taken here.
bool PositionnerRelationDuService(uint32_t service) {
  const auto [niveau, famille] = NiveauEtFamilleDuService(service);
  return niveau != 0 && RechercherRelationNiveauMetaMatiere(niveau, famille);
}

bool ParcourirMetaMatieresDeNiveau(uint32_t niveau, const std::function<bool()>& traitement) {
  return ParcourirLies(TableRelationNiveauMetaMatiere(), RelationsDeNiveau(niveau), TableMetaMatiere(),
                       &TArticleRNM::MetaMatiere, traitement);
}
bool ParcourirNiveauxDeMetaMatiere(uint32_t metaMatiere, const std::function<bool()>& traitement) {
  return ParcourirLies(TableRelationNiveauMetaMatiere(), RelationsDeMetaMatiere(metaMatiere), TableNiveau(),
                       &TArticleRNM::Niveau, traitement);
}
uint32_t CompterMetaMatieresDeNiveau(uint32_t niveau) { return uint32_t(RelationsDeNiveau(niveau).size()); }
// Sorted by record number, not by the level's order: families ordered 7, 2, 5 come back as 2, 5,
// 7. Hidden ones are absent.
std::vector<uint32_t> DonnerMetaMatieresDeNiveau(uint32_t niveau) {
  std::vector<uint32_t> familles;
  for (uint32_t r : RelationsDeNiveau(niveau)) familles.push_back(LireRNM(r).MetaMatiere);
  std::sort(familles.begin(), familles.end());
  return familles;
}

// Changes this relation alone; the others of the level keep their order, and a value already in
// use is possible because keys 3 and 4 allow duplicates.
bool ModifierOrdreRelationNiveauMetaMatiere(uint32_t ordre) {
  return TableRelationNiveauMetaMatiere().ModifierChamp(CRNM::Ordre, &ordre, 0x0201);
}
// Hiding a relation keeps its order but lowers the count that CreerRelationNiveauMetaMatiere gives
// to the next one.
bool ModifierAffichageRelationNiveauMetaMatiere(uint8_t affichage) {
  return TableRelationNiveauMetaMatiere().ModifierChamp(CRNM::Affichage, &affichage, 0x0202);
}

}  // namespace korvale
