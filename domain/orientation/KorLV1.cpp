/*
 * Keeps a small table of language labels, each unique whatever its case, on top of the generic
 * table layer. InitialiserLV1 registers the description, the deletion cascade and the import. The
 * creation request and the import both end in CreerLV1, where the unique key refuses a label
 * already held.
 */
#include "domain/orientation/KorLV1.h"

#include "domain/orientation/KorRelationEtablissementAccueilLV1.h"
#include "domain/orientation/TablesOrientation.h"

namespace korvale {

#define CHAMPS_LV1(X) X(Ident, champ::Valeur) X(Libelle, champ::Texte)
KORVALE_CHAMPS_TABLE(ChampLV1, TArticleLV1, CHAMPS_LV1)
#undef CHAMPS_LV1

namespace {
constexpr int32_t CLE_LIBELLE_LV1 = 2;
// Ident 4, label 13 (a length byte and 12 characters) and 3 filler bytes make the 20 bytes of the
// file record; in memory the filler gives way to the 4 bytes of Position, hence 21.
inline constexpr TPlaceFichier PLACES_LV1[] = {{ChampLV1::Ident}, {ChampLV1::Libelle}, Bourrage(3)};
inline constexpr TDispositionFichier DISPOSITIONS_LV1[] = {{.Taille = 20, .Places = PLACES_LV1}};
// The leading true makes the key unique: with "Anglais" stored, creating "ANGLAIS" fails.
inline constexpr TCleTable CLES_LV1[] = {{true, {KORVALE_SEGMENT(TArticleLV1, Libelle, ComparerChainesSansCasse)}}};
inline constexpr TChampRequete LU_CREATION_LV1[] = {lu::Texte(12)};
inline constexpr TRequeteTable REQUETES_LV1[] = {
    {OP_CREER, LU_CREATION_LV1, [](TContexteRequete& r) { return CreerLV1(r.Texte(0)); }},
    orientation::REFUS_SUPPRESSION_LISTE};

// Handed to ImporterParCle as its way to create a missing language; the label is all it takes from
// the source record.
bool CreerLV1DeModele(const uint8_t* source) { return CreerLV1(ArticleDeOctets<TArticleLV1>(source).Libelle.Lire()); }
void ImporterLV1(const uint8_t* source, uint32_t identifiant, TImportateurAutreBase& importateur) {
  orientation::ImporterParCle(TableLV1(), source, identifiant, importateur, CLE_LIBELLE_LV1, CreerLV1DeModele);
}
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_LV1 = {
    .Extension = ".LV1", .Code = 85, .Compteur = 86, .Famille = 0x56, .TailleMemoire = sizeof(TArticleLV1),
    .Champs = ChampLV1::CHAMPS, .Dispositions = DISPOSITIONS_LV1, .Cles = CLES_LV1, .CreerParDefaut = [] {},
    .Requetes = REQUETES_LV1,
    .FichierProfesseur = TFichierProfesseur::Correspondances, .CleFichierProfesseur = CLE_LIBELLE_LV1};
static_assert(EstDescriptionValide(DESCRIPTION_LV1));

void InitialiserLV1() {
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_LV1);
  // The cascade takes its language from the cursor, so it relies on the record being deleted still
  // being the current one.
  t.DefinirCascadeSuppression([] { SupprimerRelationsEtablissementAccueilLV1DeLaLV1(TableLV1().NumeroCourant()); });
  ImportsAutreBase().Installer(".LV1", "KorLV1", ImporterLV1);
}

KORVALE_DEFINIR_ALIAS(ALIAS_LV1, TableLV1, DESCRIPTION_LV1, ChampLV1)

bool CreerLV1(std::string_view libelle) {
  TArticleLV1 a{};
  a.Libelle.Ecrire(libelle);
  return TableLV1().Creer(OctetsArticle(a));
}
// Existence is tested before the copy, so an unknown number gives an empty text. Reading by number
// avoids going through the current language.
std::string DonnerLibelleLV1(uint32_t numero) {
  return TableLV1().Existe(numero) ? CopieArticle<TArticleLV1>(TableLV1(), numero).Libelle.Lire() : std::string();
}

}  // namespace korvale
