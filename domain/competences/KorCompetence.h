#pragma once
// The competences (".COP", class TNetCompetence): the parts of a pillar element, each with its
// rank in the element (unique there), a code and a label. The shape, keys and class functions
// are those of TableReferentielCompetence.h; the orders (module 189) are in
// OrdresKor_Competences.h. A competence of a particular element is particular. Once the table
// was read from a base file, the default-creation order imports "competences.xml" when it lies
// next to the program (KorImportCompetence). Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "domain/competences/TableReferentielCompetence.h"

namespace korvale {

using TArticleCompetence = TArticleReferentielCompetence;
inline constexpr uint32_t MODULE_COMPETENCE = 189;

// Runs the default-creation order (the import of the referential); its result is ignored.
void ApresLectureCompetences();

struct TTableCompetence {
  static constexpr const char* Extension = ".COP";
  static constexpr const char* Nom = "COMPETENCE";
  static constexpr const char* Classe = "TNetCompetence";
  static constexpr const char* ExtensionParent = ".EPL";
  static constexpr const char* MessageParent = "V\xE9rification Competence : Perte r\xE9" "f\xE9rence ElementPilier ";
  static constexpr const char* MessageLibelle = "V\xE9rification Competence : Perte r\xE9" "f\xE9rence Libelle ";
  static constexpr const char* MessageParentPerdu = "Element Pilier Inexistant";
  static constexpr TCreationParDefaut ApresLecture = &ApresLectureCompetences;
  static bool EstParentParticulier(uint32_t element);
};

struct TCompetence : TReferentielCompetence<TTableCompetence> {
  static bool EstCompetenceParticuliere(uint32_t competence) { return EstParticulier(competence); }
  static std::vector<uint32_t> DonnerCompetencesElement(uint32_t element) { return DonnerEnfants(element); }
  // Every competence of the pillar: element after element, each in rank order.
  static std::vector<uint32_t> DonnerCompetencesPilier(uint32_t pilier);
};

TTableDomaine& TableCompetence();
inline uint32_t DonnerNumeroCompetence(uint32_t reference) { return TCompetence::DonnerNumero(reference); }
inline uint32_t DonnerReferenceCompetence(uint32_t ident) { return TCompetence::DonnerReference(ident); }
inline bool PositionnerCompetenceSurNumero(uint32_t ident) { return TCompetence::PositionnerSurNumero(ident); }
inline bool PositionnerCompetenceSurElementEtOrdre(uint32_t element, int32_t ordre) {
  return TCompetence::PositionnerSurParentEtOrdre(element, ordre);
}
inline bool ExisteCompetence(uint32_t reference) { return TCompetence::EstValide(reference); }
inline bool EstCompetenceCouranteParticuliere() { return TCompetence::EstCourantParticulier(); }

}  // namespace korvale
