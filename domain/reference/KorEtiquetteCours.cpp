/*
 * Declares the table of course labels and offers lookups and changes on it. Lookups read the table
 * directly, whereas creations and renamings build an order and hand it to a common execution
 * routine, which also fills the optional result. Start-up must register both the table and its
 * orders before either path is used.
 */
#include "domain/reference/KorEtiquetteCours.h"

#include "domain/orders/OrdresKor_EtiquetteCours.h"

namespace korvale {

KORVALE_INSTANCIER_ORDRES(ORDRES_ETIQUETTE_COURS)

namespace {
namespace ChpECO = ChampEtiquetteCours;
using TArticleECO = TArticleEtiquetteCours;
constexpr int32_t CLE_LIBELLE_ETIQUETTE = 2;

// One layout for every file version: the memory record without its position.
inline constexpr TDispositionFichier DISPOSITIONS_ETIQUETTE_COURS[] = {{.Taille = 48}};
// The first entry is key 2, the one CLE_LIBELLE_ETIQUETTE names. The code key is not unique, since
// labels created from a text alone all have an empty code; the label then orders them.
inline constexpr TCleTable CLES_ETIQUETTE_COURS[] = {
    {true, {KORVALE_SEGMENT(TArticleECO, Libelle, ComparerChainesSansCasse)}},
    {false, {KORVALE_SEGMENT(TArticleECO, Code, ComparerChainesSansCasse),
             KORVALE_SEGMENT(TArticleECO, Libelle, ComparerChainesSansCasse)}}};
}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_ETIQUETTE_COURS = {
    .Extension = ".ECO",
    .Nom = "ETIQUETTECOURS",
    .TailleMemoire = sizeof(TArticleECO),
    .Champs = ChpECO::CHAMPS,
    .Dispositions = DISPOSITIONS_ETIQUETTE_COURS,
    .Cles = CLES_ETIQUETTE_COURS,
    .Depuis = {10, 0, 0, 0},
    .Forme = TFormeDeclaration::Classe,
    .Classe = "TNetEtiquetteCours",
    .NumerotationAutomatique = true};
static_assert(EstDescriptionValide(DESCRIPTION_ETIQUETTE_COURS));

void InitialiserEtiquetteCours() {
  EnregistrerTableDomaine(DESCRIPTION_ETIQUETTE_COURS);
  KORVALE_ENREGISTRER_ORDRES(ORDRES_ETIQUETTE_COURS)
}

KORVALE_DEFINIR_ALIAS(ALIAS_ETIQUETTE_COURS, TableEtiquetteCours, DESCRIPTION_ETIQUETTE_COURS, ChpECO)

uint32_t DonnerIdentEtiquetteCoursDeLibelle(std::string_view libelle) {
  TTableDomaine& t = TableEtiquetteCours();
  if (t.Xi() == nullptr) return 0;
  // Puts the cursor back when the function ends; the ident is read before that, while the label
  // found is still current.
  TTableDomaine::TPosition position(t);
  return RechercherEtiquetteCoursParLibelle(libelle) ? t.IdentCourant() : 0;
}

// ---------------------------------------------------------------- through the orders

bool CreerEtiquetteCours(const TArticleECO& modele, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return ExecuterCreationEntite(
      Creer<TOrdreCreerEtiquetteCoursSurModele>(reinterpret_cast<const uint8_t*>(&modele), genre), resultat);
}

bool CreerEtiquetteCoursDeLibelle(std::string_view libelle, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  auto* ordre = Creer<TOrdreCreerEtiquetteCours>(genre);
  // 40 is the capacity of Libelle. A shorter text passes whole, as substr from 0 accepts a length
  // beyond the end.
  ordre->EcrireParametreString(2, std::string(libelle.substr(0, 40)));
  return ExecuterCreationEntite(ordre, resultat);
}

bool ModifierLibelleEtiquetteCours(std::string_view libelle, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  auto* ordre = Creer<TOrdreModifierLibelleEtiquetteCours>(genre);
  // The cut matches the one made at creation. No ident is passed here: the caller must already be
  // positioned on the label to rename.
  ordre->EcrireParametreString(2, std::string(libelle.substr(0, 40)));
  return ExecuterOrdreEntite(ordre, resultat);
}

}  // namespace korvale
