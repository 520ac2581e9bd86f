#pragma once
// The competences (".COP", class TNetCompetence): the parts of a pillar element, each with its
// rank in the element (unique there), a code and a label. The shape, keys and class functions
// are those of TableReferentielCompetence.h; the orders (module 189) are in
// OrdresKor_Competences.h. A competence of a particular element is particular. Once the table
// was read from a base file, the default-creation order imports "competences.xml" when it lies
// next to the program (KorImportCompetence). Main thread only.
//
// ---- The competence referential and evaluations ----
// - Pillars (KorPilierDeCompetence), their elements and competences (one shape,
//   TableReferentielCompetence.h, named by KorElementPilierDeCompetence / KorCompetence), the students'
//   evaluations (KorRelationEleveCompetence); their generated orders are OrdresKor_Competences.h and
//   OrdresKor_RelationEleveCompetence.h. Lists of records are `std::vector<uint32_t>` of record numbers.
// - Entity descriptions may add `VerifierReferences` (the entity's own codes for an absent reference,
//   checked before the conversion error 11) and `ApresCreation` (what a creation from fields does once
//   the record exists: the referential's label); a long-text field is changed by
//   `TOrdreModifierTexteLongEntite<C>` (domain/orders/OrdreTexteLongEntite.h), which always works on
//   the record's own chain and refuses (11) a text ident that is not the record's.
// - Deleting a record deletes its children through their own deletion orders, forced: the parent's
//   protection already decided. Links into tables of other units (the class-pillar relations of a
//   pillar) are hooks their owner fills (`DefinirSuppressionRelationsClassesPilier`).
// - The special pillars are the texts of their translation keys, with built-in defaults
//   ("B2ICollege", "B2ILycee", "LVEA2") while the dictionary has none.
// - The pillar relations (KorRelationClassePilierDeCompetence ".RCI", KorRelationElevePilierDeCompetence
//   ".REI") and the brevet records (KorInfosBrevetEleve ".IBE") follow the same pattern; their rules
//   (TraitementsKor_RelationsPiliers) are wired at start-up into the classes' level-change and
//   deletion hooks, the students' deletion step, the base control and, for a base older than
//   10.0.0.0, the after-load step. What they need of the services and memberships is
//   `CrochetsPiliers()`; "the students whose last class of the year is C" walks the students through
//   `ServicesEleve().DerniereClasseSurAnnee`. A field change may add `ApresModification(numero)`
//   to its description (the B2I level written into the student record).
// - Walks over the records sharing a key's first segments: the engine's `NumerosPrefixeCle`.
// - The import (KorImportCompetence) reads "competences.xml" of `DonnerRepertoireProgramme()` with
//   libxml2 (no DTD, no entity, no network), parses the whole file before creating anything, and
//   skips a node whose creation is refused with everything beneath it.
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
