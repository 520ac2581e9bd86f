#pragma once
// The pillar elements (".EPL", class TNetElementPilierDeCompetence): the parts of a competence
// pillar, each with its rank in the pillar (unique there), a code and a label. The shape, keys
// and class functions are those of TableReferentielCompetence.h; the orders (module 188) are in
// OrdresKor_Competences.h. An element of a special pillar is particular: its orders refuse to
// change it, and to delete it unless forced. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "domain/competences/TableReferentielCompetence.h"

namespace korvale {

using TArticleElementPilierDeCompetence = TArticleReferentielCompetence;
inline constexpr uint32_t MODULE_ELEMENT_PILIER_DE_COMPETENCE = 188;

struct TTableElementPilierDeCompetence {
  static constexpr const char* Extension = ".EPL";
  static constexpr const char* Nom = "ELEMENTPILIERDECOMPETENCE";
  static constexpr const char* Classe = "TNetElementPilierDeCompetence";
  static constexpr const char* ExtensionParent = ".PIL";
  static constexpr const char* MessageParent = "V\xE9rification ElementPilierDeCompetence : Perte r\xE9" "f\xE9rence Pilier ";
  static constexpr const char* MessageLibelle = "V\xE9rification ElementPilierDeCompetence : Perte r\xE9" "f\xE9rence Libelle ";
  static constexpr const char* MessageParentPerdu = "Pilier Inexistant";
  static constexpr TCreationParDefaut ApresLecture = nullptr;
  static bool EstParentParticulier(uint32_t pilier);
};

struct TElementPilierDeCompetence : TReferentielCompetence<TTableElementPilierDeCompetence> {
  static bool EstElementParticulier(uint32_t element) { return EstParticulier(element); }
  static std::vector<uint32_t> DonnerElementsPilier(uint32_t pilier) { return DonnerEnfants(pilier); }
};

TTableDomaine& TableElementPilierDeCompetence();
inline uint32_t DonnerNumeroElementPilier(uint32_t reference) { return TElementPilierDeCompetence::DonnerNumero(reference); }
inline uint32_t DonnerReferenceElementPilier(uint32_t ident) { return TElementPilierDeCompetence::DonnerReference(ident); }
inline bool PositionnerElementPilierSurNumero(uint32_t ident) { return TElementPilierDeCompetence::PositionnerSurNumero(ident); }
inline bool PositionnerElementPilierSurPilierEtOrdre(uint32_t pilier, int32_t ordre) {
  return TElementPilierDeCompetence::PositionnerSurParentEtOrdre(pilier, ordre);
}
inline bool ExisteElementPilier(uint32_t reference) { return TElementPilierDeCompetence::EstValide(reference); }
inline bool EstElementPilierCourantParticulier() { return TElementPilierDeCompetence::EstCourantParticulier(); }

}  // namespace korvale
