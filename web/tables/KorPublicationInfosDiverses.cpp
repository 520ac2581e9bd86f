/*
 * Registers two link tables, item to class and item to group, and supplies the request handlers
 * and functions that create, list and delete their links. One template describes both, and
 * `TTableLien` builds the table operations from that description. The two tables store their sides
 * in opposite orders, so the small functions around them put the arguments in the right order.
 * `Cascade` ties a link to the questionnaire answers: it reads the table's current link and
 * removes the matching students' answers.
 */
#include "web/tables/KorPublicationInfosDiverses.h"

#include <vector>

#include "domain/orientation/TablesOrientation.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorGroupe.h"
#include "web/tables/KorInfosDiverses.h"

namespace korvale {
namespace {

// The students who belonged to the class (group) during the school year and were in it on the
// date of their answer to the item lose that answer.
template <bool (*PARCOURIR_ELEVES)(uint32_t, bool, double, double, const std::function<bool()>&),
          bool (*EST_DEDANS)(uint32_t, uint32_t, double, double)>
void SupprimerReponsesDesEleves(uint32_t cible, uint32_t information) {
  // A link with one side at 0 designates no class, group or item, so no answer can be matched to
  // it.
  if (cible == 0 || information == 0) return;
  // The range runs from the first day of the school year to 364 days later: a start of 1000 gives
  // 1000 to 1364. Student numbers are copied out first, so the walk is over before any answer is
  // deleted.
  const double debut = DonnerDebutAnneeScolaireClasses();
  std::vector<uint32_t> eleves;
  PARCOURIR_ELEVES(cible, false, debut, debut + 364, [&eleves] {
    eleves.push_back(TableEleve().NumeroCourant());
    return false;
  });
  TTableDomaine& reponses = TableReponseQuestionnaire();
  TTableDomaine::TPosition position(reponses);
  for (uint32_t eleve : eleves) {
    // A successful search leaves the answer as the table's current record, which the date read and
    // the deletion below both rely on. A student without an answer is skipped.
    if (!RechercherReponseQuestionnaire(information, eleve)) continue;
    const double date = ArticleDe<TArticleReponseQuestionnaire>(reponses).Date;
    // The answer's date serves as both ends of the period, which tests membership on that day
    // alone. A student in the class from day 1000 to 1100 loses an answer dated 1050 but keeps one
    // dated 1200.
    if (EST_DEDANS(eleve, cible, date, date)) SupprimerReponseQuestionnaireCourante();
  }
}

template <class A, TTableDomaine& (*TABLE)(), const char* EXTENSION, int16_t CODE, uint16_t FAMILLE,
          const char* NOM_PREMIER, const char* TABLE_PREMIER, const char* NOM_SECOND, const char* TABLE_SECOND>
struct TEntitePublication {
  using TArticle = A;
  static constexpr const char* Extension = EXTENSION;
  static constexpr int16_t Code = CODE, Compteur = CODE;
  static constexpr uint16_t Famille = FAMILLE;
  static constexpr const char *NomPremier = NOM_PREMIER, *TablePremier = TABLE_PREMIER;
  static constexpr const char *NomSecond = NOM_SECOND, *TableSecond = TABLE_SECOND;
  static constexpr bool AVEC_LISTES = true, CREER_EN_FUSION = true, SANS_IMPORT = true;
  static TTableDomaine& Table() { return TABLE(); }
  static void Cascade() {
    // The link must still be the current record here, since its two sides are read from it.
    const TArticle& a = ArticleDe<TArticle>(TABLE());
    // The presence of a `Classe` field picks the class or group functions at compile time. The
    // other branch is discarded, so it may name a field this record lacks.
    if constexpr (requires(const A& x) { x.Classe; })
      SupprimerReponsesDesEleves<ParcourirElevesDeClasse, EstEleveDansClasse>(a.Classe, a.Information);
    else
      SupprimerReponsesDesEleves<ParcourirElevesDeGroupe, EstEleveDansGroupe>(a.Groupe, a.Information);
  }
  // A link read without its item is dropped.
  static bool GarderMonoFichier(const uint8_t* article) {
    return ArticleDeOctets<TArticle>(article).Information != 0;
  }
  // A link of a base file whose item is unknown goes after the load.
  static void ApresChargement() {
    orientation::TTableLien<TEntitePublication>::SupprimerNumeros(
        TABLE().Numeros(0, [] { return ArticleDe<TArticle>(TABLE()).Information == 0; }));
  }
};

// Named arrays are needed because a string literal cannot be a template argument.
inline constexpr char IRC[] = ".IRC", IRG[] = ".IRG", IID[] = ".IID", PUB_CLA[] = ".CLA", PUB_GRO[] = ".GRO";
// The order of the name and table pairs below fixes which side is first: the item for classes, the
// group for groups. `Creer`, `DuPremier` and `DuSecond` follow that order.
inline constexpr char INFORMATION[] = "Information", PUB_CLASSE[] = "Classe", PUB_GROUPE[] = "Groupe";
using TClasses = orientation::TTableLien<TEntitePublication<TArticleRelationClasseInfosDiverses,
                                                            TableRelationClasseInfosDiverses, IRC, 115, 0x78,
                                                            INFORMATION, IID, PUB_CLASSE, PUB_CLA>>;
using TGroupes = orientation::TTableLien<TEntitePublication<TArticleRelationGroupeInfosDiverses,
                                                            TableRelationGroupeInfosDiverses, IRG, 116, 0x79, PUB_GROUPE,
                                                            PUB_GRO, INFORMATION, IID>>;
static_assert(EstDescriptionValide(TClasses::DESCRIPTION) && EstDescriptionValide(TGroupes::DESCRIPTION));

// 0x0101: the parameter's item published to each listed class (group) it lacks; the answer the
// classes (groups) newly linked. An unknown item or an empty list does nothing.
template <const char* CIBLES, bool (*CREER)(uint32_t cible, uint32_t information)>
bool PublierRecu(TContexteRequete& r) {
  TTableDomaine* cibles = DonnerTableDomaine(CIBLES);
  const uint32_t information = TContexteRequete::ReferenceDe(".IID", r.Parametre());
  TListeNumerosLocale liste;
  // The list is read before the item is tested, so an unreadable list fails even when the item is
  // unknown.
  if (cibles == nullptr || !r.LireListe(*cibles, liste.liste)) return false;
  if (information == 0) return true;
  // Each creation works on the target table's current record, and its result tells whether a link
  // was added. With classes 4 and 7 listed and 4 already linked, only 7 is answered.
  cibles->TraiterListeSousCode(liste.liste, r.Code(),
                               [cibles, information] { return CREER(cibles->NumeroCourant(), information); });
  return true;
}
// `PublierRecu` passes the target first, so the class version swaps: `CreerClasse(7, 3)` calls
// `TClasses::Creer(3, 7)`. The group version keeps the order.
bool CreerClasse(uint32_t classe, uint32_t information) { return TClasses::Creer(information, classe); }
bool CreerGroupe(uint32_t groupe, uint32_t information) { return TGroupes::Creer(groupe, information); }
// 0x0100: both records by ident; a missing one answers the failed creation with its ident.
template <class L>
bool CreerLienRecu(TContexteRequete& r) {
  if (r.Reference(0) != 0 && r.Reference(1) != 0) return L::Creer(r.Reference(0), r.Reference(1));
  r.Table().RefuserCreation();
  return false;
}
// 0x0101 declares no fields to read because `PublierRecu` reads the parameter and the list itself.
inline constexpr TRequeteTable PUBLIER_CLASSES[] = {{OP_CREER, TClasses::LU_CREATION, CreerLienRecu<TClasses>},
                                                    {0x0101, {}, PublierRecu<PUB_CLA, CreerClasse>}};
inline constexpr TRequeteTable PUBLIER_GROUPES[] = {{OP_CREER, TGroupes::LU_CREATION, CreerLienRecu<TGroupes>},
                                                    {0x0101, {}, PublierRecu<PUB_GRO, CreerGroupe>}};
}  // namespace

void InitialiserPublicationsInfosDiverses() {
  EnregistrerFamilleLignes(TClasses::Initialiser("KorPublicationInfosDiverses"), PUBLIER_CLASSES);
  EnregistrerFamilleLignes(TGroupes::Initialiser("KorPublicationInfosDiverses"), PUBLIER_GROUPES);
}

// Both getters hand over the same initialiser, since it registers the two tables together.
TTableDomaine& TableRelationClasseInfosDiverses() {
  return TableDomaineEnregistree(TClasses::DESCRIPTION, InitialiserPublicationsInfosDiverses);
}
TTableDomaine& TableRelationGroupeInfosDiverses() {
  return TableDomaineEnregistree(TGroupes::DESCRIPTION, InitialiserPublicationsInfosDiverses);
}

// The class function takes the item last and the group function takes it first. All are plain
// `uint32_t`, so the compiler does not catch swapped arguments.
bool CreerRelationClasseInfosDiverses(uint32_t classe, uint32_t information) { return TClasses::Creer(information, classe); }
bool CreerRelationGroupeInfosDiverses(uint32_t information, uint32_t groupe) { return TGroupes::Creer(groupe, information); }
std::vector<uint32_t> RelationsClasseDeInfosDiverses(uint32_t information) { return TClasses::DuPremier(information); }
std::vector<uint32_t> RelationsGroupeDeInfosDiverses(uint32_t information) { return TGroupes::DuSecond(information); }
std::vector<uint32_t> RelationsInfosDiversesDeClasse(uint32_t classe) { return TClasses::DuSecond(classe); }
std::vector<uint32_t> RelationsInfosDiversesDeGroupe(uint32_t groupe) { return TGroupes::DuPremier(groupe); }
void SupprimerRelationsClasseInfosDiverses(const std::vector<uint32_t>& relations) { TClasses::SupprimerNumeros(relations); }
void SupprimerRelationsGroupeInfosDiverses(const std::vector<uint32_t>& relations) { TGroupes::SupprimerNumeros(relations); }

}  // namespace korvale
