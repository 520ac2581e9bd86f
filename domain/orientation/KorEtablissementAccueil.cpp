/*
 * Describes the host establishments to the generic table layer (fields, keys, requests) and adds
 * what is particular to them: creation, import from another base, the deletion cascade and the
 * in-use test. InitialiserEtablissementAccueil registers the description, then hooks in the
 * cascade and the import. The creation request and the import both go through
 * CreerEtablissementDAccueil. The functions work on the table's current record, so a search or a
 * creation has to come just before the code that reads or changes it.
 */
#include "domain/orientation/KorEtablissementAccueil.h"

#include "domain/orientation/KorOrientation.h"
#include "domain/orientation/KorRelationEtablissementAccueilLV1.h"
#include "domain/orientation/KorRelationOptionEtablissementAccueil.h"
#include "domain/orientation/KorRelationOrientationEtablissementAccueil.h"
#include "domain/orientation/KorRelationSpecialiteEtablissementAccueil.h"
#include "domain/orientation/KorZone.h"
#include "domain/orientation/TablesOrientation.h"

namespace korvale {

// One list feeds the generated field descriptors. Position is left out: it is held in memory and
// has no place in the file record.
#define CHAMPS_ETABLISSEMENT_ACCUEIL(X)                                                                    \
  X(Ident, champ::Valeur) X(Code, champ::Texte) X(Nom, champ::Texte) X(Departement, champ::Texte)        \
      X(Ville, champ::Texte) X(Zone, champ::Reference(".ZON").Effacer())
KORVALE_CHAMPS_TABLE(ChampEtablissementDAccueil, TArticleEtablissementDAccueil, CHAMPS_ETABLISSEMENT_ACCUEIL)
#undef CHAMPS_ETABLISSEMENT_ACCUEIL

namespace {
using TArticleETC = TArticleEtablissementDAccueil;
// Key numbers start at 2 for the first entry of CLES_ETABLISSEMENT, key 1 being the ident.
// Reordering that array changes what this number designates.
constexpr int32_t CLE_CODE_NOM_ETABLISSEMENT = 2;

// No places are listed because the file record is the memory record without Position: 76 - 4 = 72
// bytes.
inline constexpr TDispositionFichier DISPOSITIONS_ETABLISSEMENT[] = {{.Taille = 72}};
// The leading false lets several records share a key value, so creating a second establishment
// with the same code and name is not refused here.
inline constexpr TCleTable CLES_ETABLISSEMENT[] = {
    {false,
     {KORVALE_SEGMENT(TArticleETC, Code, ComparerChainesSansCasse), KORVALE_SEGMENT(TArticleETC, Nom, ComparerChainesSansCasse)}},
    {false,
     {KORVALE_SEGMENT(TArticleETC, Departement, ComparerChainesSansCasse),
      KORVALE_SEGMENT(TArticleETC, Nom, ComparerChainesSansCasse)}},
    {false,
     {KORVALE_SEGMENT(TArticleETC, Nom, ComparerChainesSansCasse),
      KORVALE_SEGMENT(TArticleETC, Departement, ComparerChainesSansCasse)}}};
inline constexpr TChampRequete LU_CREATION_ETABLISSEMENT[] = {lu::Texte(8), lu::Texte(30), lu::Texte(2), lu::Texte(20)};
// The indexes given to r.Texte follow the order of LU_CREATION_ETABLISSEMENT, so the two must be
// changed together.
inline constexpr TRequeteTable REQUETES_ETABLISSEMENT[] = {
    {OP_CREER, LU_CREATION_ETABLISSEMENT,
     [](TContexteRequete& r) { return CreerEtablissementDAccueil(r.Texte(0), r.Texte(1), r.Texte(2), r.Texte(3)); }},
    orientation::REFUS_SUPPRESSION_LISTE};

// Its links go first, each with what hangs on it (the students' orientation records lose it by
// their field's rule).
void SupprimerDependantsEtablissement() {
  // The number is read once, before any link is deleted, so the four calls work on the same
  // establishment whatever they do to the cursors.
  const uint32_t etablissement = TableEtablissementDAccueil().NumeroCourant();
  SupprimerRelationsOrientationEtablissementAccueilDeLEtablissement(etablissement);
  SupprimerRelationsSpecialiteEtablissementAccueilDeLEtablissement(etablissement);
  SupprimerRelationsOptionEtablissementAccueilDeLEtablissement(etablissement);
  SupprimerRelationsEtablissementAccueilLV1DeLEtablissement(etablissement);
}

// The establishment of exactly that code and name (key 2 finds them whatever their case).
bool EstMemeCodeEtNom(const TArticleETC& a, const TArticleETC& b) {
  return a.Code.Lire() == b.Code.Lire() && a.Nom.Lire() == b.Nom.Lire();
}
// Reuses the establishment with the same code and name or creates one, then writes the whole
// source record over it. The last step records which local number the foreign ident became, so
// that references to it can be translated later.
void ImporterEtablissement(const uint8_t* source, uint32_t identifiant, TImportateurAutreBase& importateur) {
  TTableDomaine& t = TableEtablissementDAccueil();
  if (t.Xi() == nullptr) return;
  TArticleETC a = ArticleDeOctets<TArticleETC>(source);
  // The zone number belongs to the other base and means nothing here until translated, so this
  // comes before the record is written.
  a.Zone = TraduireReferenceImport(importateur.Translateur, ".ZON", a.Zone);
  // The comparison reads the current record, hence its place after a successful search. A record
  // found as "abc" for an imported "ABC" fails it and leads to a creation; if that is refused, no
  // translation is added.
  if (!(t.Rechercher(CLE_CODE_NOM_ETABLISSEMENT, OctetsArticle(a)) && EstMemeCodeEtNom(EtablissementDAccueilCourant(), a)) &&
      !CreerEtablissementDAccueil(a.Code.Lire(), a.Nom.Lire(), a.Departement.Lire(), a.Ville.Lire()))
    return;
  // Needed after a creation too, since CreerEtablissementDAccueil takes the four texts and leaves
  // the zone at 0.
  t.ModifierArticle(OctetsArticle(a));
  importateur.Translateur.AjouterTraduction(".ETC", identifiant, t.NumeroCourant());
}
}  // namespace

// The empty CreerParDefaut means a new base starts with no establishment.
inline constexpr TDescriptionTable DESCRIPTION_ETABLISSEMENT_ACCUEIL = {
    .Extension = ".ETC", .Code = 83, .Compteur = 84, .Famille = 0x54, .TailleMemoire = sizeof(TArticleETC),
    .Champs = ChampEtablissementDAccueil::CHAMPS, .Dispositions = DISPOSITIONS_ETABLISSEMENT,
    .Cles = CLES_ETABLISSEMENT, .CreerParDefaut = [] {}, .Requetes = REQUETES_ETABLISSEMENT,
    .FichierProfesseur = TFichierProfesseur::Correspondances, .CleFichierProfesseur = CLE_CODE_NOM_ETABLISSEMENT};
static_assert(EstDescriptionValide(DESCRIPTION_ETABLISSEMENT_ACCUEIL));

// The zone table is set up first because the records here refer to it.
void InitialiserEtablissementAccueil() {
  InitialiserZone();
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_ETABLISSEMENT_ACCUEIL);
  t.DefinirCascadeSuppression(SupprimerDependantsEtablissement);
  ImportsAutreBase().Installer(".ETC", "KorEtablissementAccueil", ImporterEtablissement);
}

KORVALE_DEFINIR_ALIAS(ALIAS_ETABLISSEMENT_ACCUEIL, TableEtablissementDAccueil,
                      DESCRIPTION_ETABLISSEMENT_ACCUEIL, ChampEtablissementDAccueil)

bool CreerEtablissementDAccueil(std::string_view code, std::string_view nom, std::string_view departement,
                                std::string_view ville) {
  // Zeroing the record gives it zone 0, which stands for none.
  TArticleETC a{};
  a.Code.Ecrire(code);
  a.Nom.Ecrire(nom);
  a.Departement.Ecrire(departement);
  a.Ville.Ecrire(ville);
  return TableEtablissementDAccueil().Creer(OctetsArticle(a));
}
// The answer comes from a hook supplied by the students' orientation records. Without a current
// establishment, or while the hook is not installed, it is false.
bool EstEtablissementDAccueilUtilise() {
  const TCrochetsOrientation& c = CrochetsOrientation();
  const uint32_t etablissement = TableEtablissementDAccueil().NumeroCourant();
  return etablissement != 0 && c.NommeParOrientationEleve && c.NommeParOrientationEleve(".ETC", etablissement);
}

}  // namespace korvale
