/*
 * Keeps the declared links between groups and classes, one record per pair, and answers in both
 * directions: the classes of a group and the groups of a class. The description table hands the
 * record layout, the keys, the load filter and the creation request to the generic table code; the
 * functions after it work through that table. Deletions collect the link numbers first, then bring
 * each link to the current position and delete it there. A group that has students over the school
 * year loses its links, which is found out through a hook filled by the group-student relation.
 */
#include "domain/reference/KorRelationGroupeClasse.h"

#include <algorithm>
#include <vector>

#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorGroupe.h"
#include "netbase/NotificationsModification.h"
#include "netbase/files/MonoFichier.h"
#include "foundation/values/Octets.h"
#include "network/orders/NetTraitement.h"

namespace korvale {

#define CHAMPS_RELATION_GROUPE_CLASSE(X) \
  X(Ident, champ::Valeur) X(Groupe, champ::Reference(".GRO").Cascade()) X(Classe, champ::Reference(".CLA").Effacer())
KORVALE_CHAMPS_TABLE(ChampRelationGroupeClasse, TArticleRelationGroupeClasse, CHAMPS_RELATION_GROUPE_CLASSE)
#undef CHAMPS_RELATION_GROUPE_CLASSE

namespace {
using TArticleRGC = TArticleRelationGroupeClasse;

// Ident, Groupe and Classe take 3 x 4 = 12 bytes; the record in memory has the 4 bytes of Position
// in front, which makes 16.
inline constexpr TDispositionFichier DISPOSITIONS_RELATION_GROUPE_CLASSE[] = {{.Taille = 12}};
// These two entries are keys 2 and 3 of the calls below. Each starts with the field it is searched
// by, Groupe in the first and Classe in the second, so swapping segments would break
// `LiensDuGroupe` or `LiensDeLaClasse`.
inline constexpr TCleTable CLES_RELATION_GROUPE_CLASSE[] = {
    {true, {KORVALE_SEGMENT(TArticleRGC, Groupe, ComparerCardinaux), KORVALE_SEGMENT(TArticleRGC, Classe, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(TArticleRGC, Classe, ComparerCardinaux), KORVALE_SEGMENT(TArticleRGC, Groupe, ComparerCardinaux)}}};

// 0x0100: group ident and class ident (an ident that names nothing: none).
inline constexpr TChampRequete LU_CREATION_RELATION_GROUPE_CLASSE[] = {lu::Reference(".GRO"), lu::Reference(".CLA")};
// The request carries the group first and the class second, while the function takes the class
// first, hence Reference(1) before Reference(0). Both are plain 32-bit numbers, so the compiler
// would not notice a swap.
inline constexpr TRequeteTable REQUETES_RELATION_GROUPE_CLASSE[] = {
    {OP_CREER, LU_CREATION_RELATION_GROUPE_CLASSE,
     [](TContexteRequete& r) { return CreerRelationGroupeClasse(r.Reference(1), r.Reference(0)); }}};
// A mono-file's link to a group the base does not hold is not kept.
bool GarderRelationGroupeClasse(const uint8_t* article) {
  // Only the group is tested: a link whose Classe is 0 passes this filter.
  return ArticleDeOctets<TArticleRGC>(article).Groupe != 0;
}
// Gives the ident of the link just created, read from the current record, or 0 when either side is
// 0 or the creation is refused, as for a pair already linked.
uint32_t CreerRelationGroupeClasseFichierProfesseur(const uint8_t* article) {
  const TArticleRGC a = ArticleDeOctets<TArticleRGC>(article);
  return a.Groupe != 0 && a.Classe != 0 && CreerRelationGroupeClasse(a.Classe, a.Groupe)
             ? TableRelationGroupeClasse().IdentCourant()
             : 0;
}
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_RELATION_GROUPE_CLASSE = {
    .Extension = ".RGC",
    .Code = 49,
    .Compteur = 45,
    .Famille = 0x36,
    .TailleMemoire = sizeof(TArticleRGC),
    .Champs = ChampRelationGroupeClasse::CHAMPS,
    .Dispositions = DISPOSITIONS_RELATION_GROUPE_CLASSE,
    .Cles = CLES_RELATION_GROUPE_CLASSE,
    .GarderMonoFichier = GarderRelationGroupeClasse,
    .Requetes = REQUETES_RELATION_GROUPE_CLASSE,
    .FichierProfesseur = TFichierProfesseur::Correspondances, .CleFichierProfesseur = 2,
    .CreerAbsentFichierProfesseur = CreerRelationGroupeClasseFichierProfesseur};
static_assert(EstDescriptionValide(DESCRIPTION_RELATION_GROUPE_CLASSE));

namespace {
// The links of a group (key 2) and of a class (key 3).
std::vector<uint32_t> LiensDuGroupe(uint32_t groupe) {
  return NumerosParChamp(TableRelationGroupeClasse(), 2, &TArticleRGC::Groupe, groupe);
}
std::vector<uint32_t> LiensDeLaClasse(uint32_t classe) {
  return NumerosParChamp(TableRelationGroupeClasse(), 3, &TArticleRGC::Classe, classe);
}
// The numbers were copied into a list beforehand, so deleting does not disturb a walk in progress.
// The deletion acts on the current link, which is why each one goes through SurReference.
void SupprimerLiens(const std::vector<uint32_t>& liens) {
  for (uint32_t lien : liens) TableRelationGroupeClasse().SurReference(lien, SupprimerRelationGroupeClasse);
}

}  // namespace

// Groups are registered before the table that refers to them. The class hook then deletes the
// links of the class it is given.
void InitialiserRelationGroupeClasse() {
  InitialiserGroupe();
  EnregistrerTableDomaine(DESCRIPTION_RELATION_GROUPE_CLASSE);
  CrochetsClasse().QuitterClasse.Enregistrer(
      "KorRelationGroupeClasse", [](uint32_t classe) { SupprimerLiens(LiensDeLaClasse(classe)); });
}

KORVALE_DEFINIR_ALIAS(ALIAS_RELATION_GROUPE_CLASSE, TableRelationGroupeClasse,
                      DESCRIPTION_RELATION_GROUPE_CLASSE, ChampRelationGroupeClasse)

bool CreerRelationGroupeClasse(uint32_t classe, uint32_t groupe) {
  TTableDomaine& t = TableRelationGroupeClasse();
  if (t.Xi() == nullptr) return false;
  TTraitementEnCours traitement(t.CodeRequete(OP_CREER));
  bool cree = false;
  if (ExisteClasse(classe) && classe != 0 && groupe != 0 && TableGroupe().Existe(groupe)) {
    TArticleRGC a{};
    a.Groupe = groupe;
    a.Classe = classe;
    cree = t.Creer(reinterpret_cast<const uint8_t*>(&a));
  }
  // A refused creation is answered too; only a table without Xi leaves before any answer.
  t.RepondreCreation(cree);
  return cree;
}

void SupprimerRelationGroupeClasseDe(uint32_t classe, uint32_t groupe) {
  TTableDomaine& t = TableRelationGroupeClasse();
  if (t.Xi() == nullptr) return;
  TTableDomaine::TPosition position(t);
  TArticleRGC m{};
  m.Groupe = groupe;
  m.Classe = classe;
  // Key 2 holds a pair at most once, so a single search is enough; a pair that is not linked
  // changes nothing.
  if (t.Rechercher(2, reinterpret_cast<const uint8_t*>(&m))) t.Supprimer();
}

bool ParcourirClassesDeGroupe(uint32_t groupe, const std::function<bool()>& traitement) {
  return ParcourirLies(TableRelationGroupeClasse(), LiensDuGroupe(groupe), TableClasse(), &TArticleRGC::Classe, traitement);
}
bool ParcourirGroupesDeClasse(uint32_t classe, const std::function<bool()>& traitement) {
  return ParcourirLies(TableRelationGroupeClasse(), LiensDeLaClasse(classe), TableGroupe(), &TArticleRGC::Groupe,
                       traitement);
}

// `classes` must already be sorted on entry, because the binary search relies on it. With {3, 8},
// class 5 is inserted before 8 and class 8 is left alone.
void AjouterClassesDeGroupe(uint32_t groupe, std::vector<uint32_t>& classes) {
  ParcourirClassesDeGroupe(groupe, [&classes] {
    const uint32_t classe = TableClasse().NumeroCourant();
    const auto place = std::lower_bound(classes.begin(), classes.end(), classe);
    if (place == classes.end() || *place != classe) classes.insert(place, classe);
    return false;
  });
}

// Without the hook that lists a group's students, no group can be tested and the links stay. The
// window is closed at both ends: a year starting on day 100 runs to day 464, which is 365 days.
void SupprimerRelationsGroupeClasseDesGroupesPeuples() {
  const auto& eleves = CrochetsGroupe().ElevesDeGroupe;
  if (!eleves || TableRelationGroupeClasse().Xi() == nullptr) return;
  const double debut = DonnerParametresPeriodesClasse().Debut;
  scolarite::ParcourirGroupes([&] {
    const uint32_t groupe = TableGroupe().NumeroCourant();
    if (!eleves(groupe, debut, debut + 364).empty()) SupprimerLiens(LiensDuGroupe(groupe));
    return false;
  });
}

}  // namespace korvale
