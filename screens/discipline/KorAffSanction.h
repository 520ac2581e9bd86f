// The sanction display rows: one in-memory work table of rows built from the sanctions and what
// they refer to (nature, decider, dossier, templates), which the sanction lists draw and the
// sanction entry panel reads, so that neither reads the sanction table while it paints.
//
// - One row per sanction, in the order the rows were added (the sort values stay 0 here);
//   `LigneDeSanction` finds a sanction's row.
// - The period text of a row depends on the nature's kind (`DonnerTextePeriodeLigneSanction`).
// - The common-value mask of a selection (`CalculerMasqueCommunSanctions`) tells which values the
//   selected sanctions share (bits below).
// - The proposed durations are counted in half units: half a unit, then 1 to 15 units; a
//   sanction's duration that is not among them is inserted at its place when shown.
// Main thread only; one work table for the sanction screen shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "domain/schoollife/KorFiltrePunitions.h"
#include "screens/discipline/KorAffPunition.h"

namespace korvale {

struct TLigneSanctionAffichee {
  uint32_t Eleve = 0, Sanction = 0, Classe = 0;
  uint8_t Genre = 0;  // the nature's kind (0 warning ... 4 and above other natures)
  double DateDecision = 0;
  int32_t RangNature = 0, RangDecideur = 0;  // 0: none
  uint32_t Dossier = 0;
  int32_t RangMotif = 0;
  double DateDebut = 0, DateFin = 0;
  uint8_t DossierPublie = 0;
  int32_t RangSMSType = 0;
  uint8_t CourrierEnvoye = 0, SMSEnvoye = 0;
  std::string NomClasse, NomEleve, TextePeriode, LibelleMotif, LibelleNature, NomDecideur, NomLettreType, NomSMSType;
  float Duree = 0;
  double DureeEnJours = 0;
  std::string TexteDuree;
  uint8_t GenreDuree = 0, DemiJournee = 0;
  std::string Commentaire;
  uint32_t Nature = 0, Decideur = 0, ObjetDossier = 0, LettreType = 0, SMSType = 0;
  uint32_t Tri1 = 0, Tri2 = 0;
};

// Bits of the common-value mask.
enum TBitMasqueSanctions : uint32_t {
  MSA_DateDecision = 1u << 0,
  MSA_Nature = 1u << 1,
  MSA_Motif = 1u << 2,
  MSA_Decideur = 1u << 3,
  MSA_Publication = 1u << 4,
  MSA_Duree = 1u << 5,
  MSA_DemiJournee = 1u << 6,
  MSA_DateDebut = 1u << 7,
  MSA_DateFin = 1u << 8,
  MSA_LettreType = 1u << 9,
  MSA_Envois = 1u << 10,
  MSA_Commentaire = 1u << 11,
};
inline constexpr uint32_t MASQUE_SANCTIONS_COMMUNES = 0x0FFF;

std::vector<TLigneSanctionAffichee>& LignesSanctionsAffichees();
void CreerTableSanctionsAffichees();
void DetruireTableSanctionsAffichees();
// The row of a sanction, -1 when none.
int32_t LigneDeSanction(uint32_t sanction);

// "dd/mm" of a date.
std::string TexteJourMoisSanction(double date);
// The period text of a row (Windows-1252) by the nature's kind: a temporary exclusion "du" ... "au"
// (the afternoon's text after a start on an afternoon) or, on one day, "le" and the day with the
// half-day's text under a day; a definitive exclusion "A partir du" and its start; other kinds
// "du" ... "au"; empty without dates.
std::string DonnerTextePeriodeLigneSanction(uint8_t genre, double debut, double fin, float duree, uint8_t demiJournee);

// Fills a row from the current sanction (student, sanction, class, kind and names are the
// caller's).
void RemplirLigneSanction(TLigneSanctionAffichee& ligne);
// Adds the current sanction's row under `classe` (skipped when `criteres` are given and the
// sanction does not pass them); false, so that a walk goes on.
bool AjouterLigneSanctionCourante(const TFiltreSanctions* criteres, uint32_t classe);
// Fills again, in place, the row of the current sanction; false when it has none.
bool RemplirLigneSanctionCourante();
// The same for a sanction given by its record number.
bool RemplirLigneDeSanction(uint32_t sanction);
// The rows of the students, each under the class given beside it, no criteria.
void ConstruireLignesSanctionsEleves(const std::vector<TEleveEtClasse>& eleves);
// The rows of the criteria's classes: the students whose membership overlaps the criteria's
// dates, each student's sanctions that pass the criteria.
void ConstruireLignesSanctionsClasses(const TFiltreSanctions& criteres);

uint32_t CalculerMasqueCommunSanctions(const std::vector<uint32_t>& selection);

// The proposed durations in half units (built once, grown by `InsererDureeProposee`).
std::vector<int32_t>& DureesProposees();
void InitialiserDureesProposees();
// The place of a duration among the proposed ones, inserted at its sorted place when missing;
// -1 for 0. `insere` tells whether the list grew.
int32_t InsererDureeProposee(float duree, bool* insere = nullptr);

// The worked days from `debut` to `fin` inclusive, holidays excluded, as "(n jour(s))"; empty
// without both dates.
std::string DonnerTexteJoursOuvresSanction(double debut, double fin);

}  // namespace korvale
