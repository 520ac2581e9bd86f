/*
 * Describes the table of schools to the engine, then searches, labels, creates and purges its
 * records. InitialiserEtablissement must register the description before the table is used. Most
 * routines work on the table's current record, so callers position first, while
 * DonnerLibelleEtablissement takes a record number and does it for them. The purge runs after a
 * load only if its flag was set beforehand, and it relies on the usage test, which asks the
 * students' table and then an optional history hook.
 */
#include "domain/reference/KorEtablissement.h"

#include <vector>

#include "domain/structure/ContexteRequete.h"
#include "foundation/values/Octets.h"
#include "netbase/NetXiKor.h"

namespace korvale {

#define CHAMPS_ETABLISSEMENT(X)                                                                             \
  X(Ident, champ::Valeur) X(Code, champ::Texte) X(Sigle, champ::Texte) X(Nom, champ::Texte)                \
  X(Ville, champ::Texte) X(Inutilise, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampEtablissement, TArticleEtablissement, CHAMPS_ETABLISSEMENT)
#undef CHAMPS_ETABLISSEMENT

namespace {

// The entries of CLES_ETABLISSEMENT are numbered from 2, so this is its first one; moving that
// entry would change the order used by the search and the walk.
constexpr int32_t CLE_CODE_ETABLISSEMENT = 2;
// Read when a load ends, so it must be set before the load; it keeps its value until the next call
// of the setter.
bool g_purgeEtablissements = false;

void VerifierEtablissementsApresChargement() {
  if (g_purgeEtablissements) SupprimerEtablissementsInutilises();
}

}  // namespace

// 84 is the 88-byte memory record without its 4-byte Position.
inline constexpr TDispositionFichier DISPOSITIONS_ETABLISSEMENT[] = {{{}, 84}};
#define SEGMENT_ETABLISSEMENT(champ, comparer) KORVALE_SEGMENT(TArticleEtablissement, champ, comparer)
// Only the second key is unique. Code and name may repeat, so a search on them can meet several
// schools.
inline constexpr TCleTable CLES_ETABLISSEMENT[] = {
    {false, {SEGMENT_ETABLISSEMENT(Code, ComparerChainesSansCasse)}},
    {true, {SEGMENT_ETABLISSEMENT(Sigle, ComparerChainesSansCasse), SEGMENT_ETABLISSEMENT(Nom, ComparerChainesSansCasse),
            SEGMENT_ETABLISSEMENT(Ville, ComparerChainesSansCasse)}},
    {false, {SEGMENT_ETABLISSEMENT(Nom, ComparerChainesSansCasse)}}};
#undef SEGMENT_ETABLISSEMENT
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_ETABLISSEMENT[] = {{0x0201, ChampEtablissement::Code},
                                                               {0x0202, ChampEtablissement::Sigle},
                                                               {0x0203, ChampEtablissement::Nom},
                                                               {0x0204, ChampEtablissement::Ville}};
// The creation: code (9), abbreviation (7), name (31), town (31), as short strings.
inline constexpr TChampRequete LU_CREATION_ETABLISSEMENT[] = {lu::Texte(8), lu::Texte(6), lu::Texte(30), lu::Texte(30)};
// The indexes given to r.Texte follow the order of LU_CREATION_ETABLISSEMENT; changing one list
// means changing the other.
inline constexpr TRequeteTable REQUETES_ETABLISSEMENT[] = {
    {OP_CREER, LU_CREATION_ETABLISSEMENT,
     [](TContexteRequete& r) { return CreerEtablissement(r.Texte(0), r.Texte(1), r.Texte(2), r.Texte(3)); }}};
inline constexpr TDescriptionTable DESCRIPTION_ETABLISSEMENT = {
    .Extension = ".ETA", .Code = 26, .Compteur = 23, .Famille = 0x1F, .RequetesChamps = CHAMPS_MODIFIES_ETABLISSEMENT,
    .TailleMemoire = sizeof(TArticleEtablissement), .Champs = ChampEtablissement::CHAMPS,
    .Dispositions = DISPOSITIONS_ETABLISSEMENT, .Cles = CLES_ETABLISSEMENT,
    .CreerParDefaut = CreerEtablissementsParDefaut, .ApresChargement = VerifierEtablissementsApresChargement,
    .Requetes = REQUETES_ETABLISSEMENT};
static_assert(EstDescriptionValide(DESCRIPTION_ETABLISSEMENT));

// The local static is built on the first call, so another module can attach its hook whatever the
// order of start-up.
TCrochetUnique<bool(uint32_t)>& EtablissementDansHistorique() {
  static TCrochetUnique<bool(uint32_t)> crochet{"EtablissementDansHistorique"};
  return crochet;
}

void InitialiserEtablissement() {
  EnregistrerTableDomaine(DESCRIPTION_ETABLISSEMENT);
}

KORVALE_DEFINIR_ALIAS(ALIAS_ETABLISSEMENT, TableEtablissement, DESCRIPTION_ETABLISSEMENT, ChampEtablissement)

bool PositionnerEtablissementSurCode(std::string_view code) {
  TArticleEtablissement modele{};
  modele.Code.Ecrire(code);
  TTableDomaine& t = TableEtablissement();
  // The search stops at the first key not below the one asked, which may belong to another code,
  // so the record found is compared again. The 9 bytes are the length byte and the 8 characters.
  return t.RechercherDepuis(CLE_CODE_ETABLISSEMENT, reinterpret_cast<const uint8_t*>(&modele)) &&
         ComparerChainesSansCasse(EtablissementCourant().Code.Octets, modele.Code.Octets, 9) == 0;
}

bool EstEtablissementCourantUtilise() {
  TTableDomaine& t = TableEtablissement();
  const uint32_t etablissement = t.NumeroCourant();
  if (!t.Existe(etablissement)) return false;
  if (EstReferenceVers(".ETA", etablissement, ".ELE")) return true;
  // The hook is tested before it is called; with none attached, only the students' references
  // count.
  return EtablissementDansHistorique() && EtablissementDansHistorique()(etablissement);
}

std::string DonnerLibelleEtablissementCourant(bool avecCode, bool avecVille) {
  TTableDomaine& t = TableEtablissement();
  if (t.Xi() == nullptr || !t.Existe(t.NumeroCourant())) return std::string();
  const TArticleEtablissement& a = EtablissementCourant();
  std::string texte;
  // With every part present the text reads like "0123456A - LYC Hugo - Lyon"; an empty part takes
  // its separator away with it.
  if (avecCode && !a.Code.Lire().empty()) texte = a.Code.Lire() + " - ";
  if (!a.Sigle.Lire().empty()) texte += a.Sigle.Lire() + " ";
  texte += a.Nom.Lire();
  if (avecVille && !a.Ville.Lire().empty()) texte += " - " + a.Ville.Lire();
  return texte;
}

std::string DonnerLibelleEtablissement(uint32_t etablissement) {
  std::string texte;
  if (TableEtablissement().Xi() != nullptr)
    TableEtablissement().SurReference(etablissement, [&] {
      // The label is built from the current record, so it has to be read inside the callback,
      // while the school is positioned. If the callback is not run, the text stays empty.
      texte = DonnerLibelleEtablissementCourant(false, true);
      return true;
    });
  return texte;
}

bool CreerEtablissement(std::string_view code, std::string_view sigle, std::string_view nom, std::string_view ville) {
  // The zeroed record leaves Position and Ident at 0; only the four texts come from the caller.
  TArticleEtablissement a{};
  a.Code.Ecrire(code);
  a.Sigle.Ecrire(sigle);
  a.Nom.Ecrire(nom);
  a.Ville.Ecrire(ville);
  return TableEtablissement().Creer(reinterpret_cast<const uint8_t*>(&a));
}


void DefinirPurgeEtablissementsApresChargement(bool purger) { g_purgeEtablissements = purger; }

void SupprimerEtablissementsInutilises() {
  TTableDomaine& t = TableEtablissement();
  if (t.Xi() == nullptr) return;
  // Declared before the walk so that one modification scope covers all the deletions.
  TModificationBase modification;
  ParcourirEtablissements([] {
    if (!EstEtablissementCourantUtilise()) SupprimerEtablissementCourant();
    // False lets the walk go on to the next school; true would end it after the first.
    return false;
  });
}

KORVALE_ATTEINDRE_CROCHETS(KorEtablissement_EtablissementDansHistorique, EtablissementDansHistorique())

}  // namespace korvale
