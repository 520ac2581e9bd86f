/*
 * Supplies what the internship types add to the shared label table: three default records, the
 * test that protects them, and lookups by exact label.
 */
#include "domain/orientation/internships/KorTypeDeStage.h"

#include "domain/orders/OrdresKor_TypeDeStage.h"

namespace korvale {

template class TOrdreCreerParDefautEntite<TEntiteTypeDeStage>;
KORVALE_DEFINIR_ROUTINES_LIBELLE(TypeDeStage)

namespace {
// The default types in their order of creation: translation key, French text. The last is the
// type of a new session.
constexpr const char* TYPES_PAR_DEFAUT[][2] = {{"KorTypeDeStageDomaineProfessionnel", "Domaine professionnel"},
                                               {"KorTypeDeStageOuvrier", "Ouvrier"},
                                               {"KorTypeDeStageEnEntreprise", "En entreprise"}};
}  // namespace

TResultat* TEntiteTypeDeStage::CreerParDefaut(uint8_t genre) {
  return TTableTypeDeStage::CreerLibellesParDefaut(TYPES_PAR_DEFAUT, genre);
}

bool TEntiteTypeDeStage::EstProtege(const uint8_t* article) {
  // Protection follows the label's current text, not a record number, so a type made by hand under
  // a default label is protected too.
  return TTableTypeDeStage::EstLibelleParDefaut(TYPES_PAR_DEFAUT, article);
}

bool CreerTypesDeStageParDefaut(uint8_t genre, IPtr<IResultatParCode>* resultat) {
  return ExecuterOrdreEntite(Creer<TOrdreCreerTypeDeStageParDefaut>(genre), resultat);
}

uint32_t DonnerTypeDeStageParDefaut() {
  // Index 2 is the last default type; reordering the array would change the type new sessions
  // take.
  const auto& cle = TYPES_PAR_DEFAUT[2];
  return TTableTypeDeStage::TrouverParLibelleExact(TraduireCleOuDefaut(cle[0], cle[1]));
}

uint32_t TTypeDeStage::RechercherParLibelle(std::string_view libelle) {
  return TTableTypeDeStage::TrouverParLibelleExact(libelle);
}

}  // namespace korvale
