/*
 * Keeps the table of option combinations: its record layout, its key, the requests it answers, its
 * import from another base and the cascade run when an option is deleted. Creation from a request,
 * from an import or from a direct call ends in the same function, so the three codes are written
 * in one way. The deletions and the usage test work on the current record, which the list
 * functions set for each number in turn. Whether an option is used is asked through a hook that
 * the students' orientation table installs.
 */
#include "domain/orientation/KorOption.h"

#include "domain/orientation/KorOrientation.h"
#include "domain/orientation/KorRelationSpecialiteOption.h"
#include "domain/orientation/TablesOrientation.h"
#include "netbase/NetXiKor.h"
#include "network/orders/NetTraitement.h"

namespace korvale {

#define CHAMPS_OPTION_ORIENTATION(X) \
  X(Ident, champ::Valeur) X(Option1, champ::Texte) X(Option2, champ::Texte) X(Option3, champ::Texte)
KORVALE_CHAMPS_TABLE(ChampOptionOrientation, TArticleOptionOrientation, CHAMPS_OPTION_ORIENTATION)
#undef CHAMPS_OPTION_ORIENTATION

namespace {
namespace COO = ChampOptionOrientation;
using TArticleOPT = TArticleOptionOrientation;
constexpr int32_t CLE_CODES_OPTION = 2;

// Bytes in the file: ident 4, three codes of 13 (a length byte and 12 characters), 1 of padding,
// so 4 + 39 + 1 = 44. The record in memory has 47, as it holds Position and no padding.
inline constexpr TPlaceFichier PLACES_OPTION[] = {{COO::Ident}, {COO::Option1}, {COO::Option2}, {COO::Option3},
                                                  Bourrage(1)};
inline constexpr TDispositionFichier DISPOSITIONS_OPTION[] = {{.Taille = 44, .Places = PLACES_OPTION}};
// One unique key made of three segments: two options clash only when all three codes match, case
// aside. ("ANG", "ESP", "") clashes with ("ang", "esp", "") but not with ("ESP", "ANG", ""), since
// each code is compared at its own place.
inline constexpr TCleTable CLES_OPTION[] = {{true,
                                             {KORVALE_SEGMENT(TArticleOPT, Option1, ComparerChainesSansCasse),
                                              KORVALE_SEGMENT(TArticleOPT, Option2, ComparerChainesSansCasse),
                                              KORVALE_SEGMENT(TArticleOPT, Option3, ComparerChainesSansCasse)}}};
inline constexpr TChampRequete LU_CREATION_OPTION[] = {lu::Texte(12), lu::Texte(12), lu::Texte(12)};
inline constexpr TRequeteTable REQUETES_OPTION[] = {
    {OP_CREER, LU_CREATION_OPTION,
     [](TContexteRequete& r) { return CreerOptionOrientation(r.Texte(0), r.Texte(1), r.Texte(2)); }},
    {OP_SUPPRIMER_LISTE, {}, SupprimerIdentsRequete<SupprimerOptionOrientationCourante>}};
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_OPTION_ORIENTATION = {
    .Extension = ".OPT", .Code = 81, .Compteur = 82, .Famille = 0x52, .TailleMemoire = sizeof(TArticleOPT),
    .Champs = COO::CHAMPS, .Dispositions = DISPOSITIONS_OPTION, .Cles = CLES_OPTION, .CreerParDefaut = [] {},
    .Requetes = REQUETES_OPTION,
    .FichierProfesseur = TFichierProfesseur::Correspondances, .CleFichierProfesseur = CLE_CODES_OPTION};
static_assert(EstDescriptionValide(DESCRIPTION_OPTION_ORIENTATION));

namespace {
// Its speciality links go with it (the students' orientation records lose it by their field's
// rule).
void SupprimerDependantsOption() {
  // The number is read before the links are deleted and passed by value, so that work does not
  // depend on the option cursor.
  const uint32_t option = TableOptionOrientation().NumeroCourant();
  SupprimerRelationsSpecialiteOptionDeLOption(option);
}
bool CreerOptionDeModele(const uint8_t* source) {
  // Only the three codes are taken from the source record; its ident belongs to the other base and
  // is not passed to the creation.
  const TArticleOPT a = ArticleDeOctets<TArticleOPT>(source);
  return CreerOptionOrientation(a.Option1.Lire(), a.Option2.Lire(), a.Option3.Lire());
}
void ImporterOption(const uint8_t* source, uint32_t identifiant, TImportateurAutreBase& importateur) {
  orientation::ImporterParCle(TableOptionOrientation(), source, identifiant, importateur, CLE_CODES_OPTION, CreerOptionDeModele);
}
}  // namespace

void InitialiserOptionOrientation() {
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_OPTION_ORIENTATION);
  t.DefinirCascadeSuppression(SupprimerDependantsOption);
  ImportsAutreBase().Installer(".OPT", "KorOption", ImporterOption);
}

KORVALE_DEFINIR_ALIAS(ALIAS_OPTION, TableOptionOrientation, DESCRIPTION_OPTION_ORIENTATION, COO)

bool CreerOptionOrientation(std::string_view option1, std::string_view option2, std::string_view option3) {
  TArticleOPT a{};
  a.Option1.Ecrire(option1);
  a.Option2.Ecrire(option2);
  a.Option3.Ecrire(option3);
  return TableOptionOrientation().Creer(OctetsArticle(a));
}

std::vector<uint32_t> SupprimerOptionsOrientationDeLaListe(const std::vector<uint32_t>& options) {
  std::vector<uint32_t> absentes;
  if (options.empty() || TableOptionOrientation().Xi() == nullptr) return absentes;
  // Both objects live until the function returns, so all the deletions of the list fall inside the
  // same bracket.
  TTraitementEnCours traitement(TableOptionOrientation().CodeRequete(OP_SUPPRIMER_LISTE));
  TModificationBase modification;
  for (uint32_t option : options)
    if (!TableOptionOrientation().SurReference(option, [] {
          // The deletion answers false even when it succeeds, so the step answers true itself; a
          // false from SurReference then means that the number named no option.
          SupprimerOptionOrientationCourante();
          return true;
        }))
      absentes.push_back(option);
  return absentes;
}

void SupprimerOptionsOrientationNonUtilisees() {
  // The unused options are listed in full before the first one is deleted, so the walk never runs
  // over a table that is changing.
  SupprimerOptionsOrientationDeLaListe(TableOptionOrientation().Numeros(0, [] { return !EstOptionOrientationUtilisee(); }));
}

bool EstOptionOrientationUtilisee() {
  const TCrochetsOrientation& c = CrochetsOrientation();
  const uint32_t option = TableOptionOrientation().NumeroCourant();
  // With no hook installed the answer is false, which the purge above reads as unused: the
  // students' orientation table must be initialised before that purge is called.
  return option != 0 && c.NommeParOrientationEleve && c.NommeParOrientationEleve(".OPT", option);
}

std::string DonnerLibelleOptionOrientationCourante() {
  const TArticleOPT& a = OptionOrientationCourante();
  std::string libelle = a.Option1.Lire();
  const std::string deuxieme = a.Option2.Lire(), troisieme = a.Option3.Lire();
  // The third code is looked at only when the second is present: "ANG", "ESP", "" gives "ANG -
  // ESP", and "ANG", "", "" gives "ANG".
  if (!deuxieme.empty()) {
    libelle += " - " + deuxieme;
    if (!troisieme.empty()) libelle += " - " + troisieme;
  }
  return libelle;
}
std::string DonnerLibelleOptionOrientation(uint32_t option) {
  std::string libelle;
  TableOptionOrientation().SurReference(option, [&libelle] {
    libelle = DonnerLibelleOptionOrientationCourante();
    return true;
  });
  return libelle;
}
bool ParcourirOptionsOrientation(const std::function<bool()>& traitement, int32_t cle) {
  return TableOptionOrientation().Parcourir(traitement, cle);
}

}  // namespace korvale
