#pragma once
// The competence pillars (".PIL", class TNetPilierDeCompetence): the headings of the competence
// booklet, each a short name (10 characters, unique whatever its case) and a label (255). A class
// table that numbers its records itself, from base version 10.0.0.0 on; no default rows, no
// references. Pillars are created and changed through their generated orders (module 187,
// OrdresKor_Competences.h) and by the import of the referential (KorImportCompetence).
//
// Three pillars are special, recognised by name: the B2I of lower and of upper secondary school
// and the modern language at level A2; their names are the texts of three translation keys. The
// records beneath a special pillar (elements, competences) may not be changed nor deleted
// unless forced. `TParametragePilierDeCompetence` holds what the competence screens show for
// each pillar (evaluation values, columns, widths, texts).
//
// Pillars are named by record number in memory and by ident on file and on the wire. The
// routines work on the current base's table and keep its position unless said otherwise.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticlePilierDeCompetence {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<10> Nom;
  TTexteCourt<255> Libelle;
  uint8_t Inutilise;
};
#pragma pack(pop)
static_assert(sizeof(TArticlePilierDeCompetence) == 276 && offsetof(TArticlePilierDeCompetence, Libelle) == 19);

inline constexpr uint32_t MODULE_PILIER_DE_COMPETENCE = 187;
inline constexpr size_t LONGUEUR_NOM_PILIER = 10;

// The evaluation of a competence or of a pillar (one byte; the screens may set bit 7).
enum TypeEvaluationCompetence : uint8_t {
  TEC_NonRempli = 0,
  TEC_Acquis = 1,
  TEC_NonAcquis = 2,
  TEC_Absent = 3,
  TEC_NonEvalue = 4,
};

// Registers the three tables of the referential (pillars, elements, competences) and their
// orders (start-up).
void InitialiserReferentielCompetences();
TTableDomaine& TablePilierDeCompetence();

// Key 1 exact: the pillar becomes current (the position moves).
bool RechercherPilierDeCompetence(uint32_t ident);
uint32_t DonnerReferencePilierDeCompetence(uint32_t ident);   // 0 when none
uint32_t DonnerNumeroPilierDeCompetence(uint32_t reference);  // ident, 0 when none
// Key 3 exact on the name cut to 10 characters, without case; the pillar becomes current.
bool RechercherPilierDeCompetenceParNom(std::string_view nom);
bool EstPilierDeCompetence(uint32_t reference);
bool EstPilierCourantParticulier();

// Reading pillars (record numbers).
struct TPilierDeCompetence {
  static bool EstValide(uint32_t pilier) { return EstPilierDeCompetence(pilier); }
  // The pillar whose stored name equals `nom` byte for byte (the name cut to 10 characters
  // first); 0 when none, also for a name that differs only by case.
  static uint32_t RechercherParNom(std::string_view nom);
  static bool Lire(uint32_t pilier, TArticlePilierDeCompetence& article);
  static bool EstPilierParticulier(uint32_t pilier);
  static void InitialiserArticle(TArticlePilierDeCompetence& article);
  // Every pillar, in name order.
  static std::vector<uint32_t> DonnerListePiliers();
  static std::string DonnerNom(uint32_t pilier);
  static std::string DonnerLibelle(uint32_t pilier);
  // The labels of the listed pillars joined with ", ".
  static std::string DonnerTexteListePiliers(const std::vector<uint32_t>& piliers);
};

// The special pillars and what the screens show for a pillar (record numbers; 0 for a special
// pillar that does not exist, so `EstPilierB2ICollege(0)` holds when there is none).
struct TParametragePilierDeCompetence {
  static std::string NomPilierB2ICollege();
  static std::string NomPilierB2ILycee();
  static std::string NomPilierLVEA2();
  static uint32_t DonnerPilierB2ICollege();
  static uint32_t DonnerPilierB2ILycee();
  static uint32_t DonnerPilierLVEA2();
  static bool EstPilierB2ICollege(uint32_t pilier) { return pilier == DonnerPilierB2ICollege(); }
  static bool EstPilierB2ILycee(uint32_t pilier) { return pilier == DonnerPilierB2ILycee(); }
  static bool EstPilierLVEA2(uint32_t pilier) { return pilier == DonnerPilierLVEA2(); }
  static bool EstPilierB2I(uint32_t pilier) { return EstPilierB2ICollege(pilier) || EstPilierB2ILycee(pilier); }
  // The special pillars of a level: college (B2I college, A2), lycée (B2I lycée); those that exist.
  static std::vector<uint32_t> DonnerPiliersParticuliersCollege();
  static std::vector<uint32_t> DonnerPiliersParticuliersLycee();
  static std::vector<uint32_t> DonnerPiliersParticuliersNiveau6() { return DonnerPiliersParticuliersLycee(); }
  static std::vector<uint32_t> DonnerPiliersParticuliersNiveau7() { return DonnerPiliersParticuliersLycee(); }
  static bool AvecDateValidation(uint32_t pilier) { return EstPilierB2I(pilier); }
  static bool AvecValiderPar(uint32_t pilier) { return EstPilierB2I(pilier); }
  // Sets of evaluation values as bits (bit n: value n).
  static uint8_t DonnerTailleMaxPilier(uint32_t pilier) { return EstPilierB2I(pilier) ? 0x1E : 0x0E; }
  static uint8_t DonnerMasqueEvaluationsPermises(uint32_t pilier) { return EstPilierB2I(pilier) ? 0x02 : 0x0F; }
  static int32_t DonnerNombreEvaluationsPermises(uint32_t pilier);
  // `decoupage`: the class's period division (1 trimesters, 2 semesters), 0 without class.
  static int32_t DonnerNombreColonnesEvaluation(uint32_t pilier, uint8_t decoupage);
  static int32_t DonnerLargeurPilier(uint32_t pilier) { return EstPilierB2I(pilier) ? 80 : 50; }
  // Display rank of a value (low 7 bits): acquired, not acquired, not filled, absent, not evaluated.
  static int32_t DonnerOrdreEvaluation(uint8_t valeur);
  static std::string DonnerLibelleEvaluation(uint8_t valeur, bool avecNonRempli);
};

}  // namespace korvale
