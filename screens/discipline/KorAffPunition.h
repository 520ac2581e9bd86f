// The punishment display rows: one in-memory work table of rows built from the punishments, their
// sessions and what those refer to, which the punishment lists draw and the punishment entry
// panel reads, so that neither reads the punishment table while it paints.
//
// - A row is a punishment (its own row: session 0) or one session of it. A class list has one row
//   per session, plus the own row of a multiple detention; a student's list one row per
//   punishment.
// - The rows are kept in the order of their two sort values (unsigned, ties in the order the rows
//   were added); `LignesDePunition` and `LigneDeSeance` find the rows of one punishment.
// - The sort values are those of the columns under the list's two sort cursors
//   (`TrierLignesPunitions`), column names compared on their first 30 characters.
// - The common-value mask of a selection (`CalculerMasqueCommunPunitions`) tells which values the
//   selected punishments share (bits below).
// Main thread only; one work table for the punishment screen shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "domain/schoollife/KorFiltrePunitions.h"

namespace korvale {

struct TLignePunitionAffichee {
  uint8_t Genre = 0;  // the nature's kind (0 exclusion from class ... 4 other)
  uint32_t Punition = 0, Eleve = 0, Classe = 0;
  double DateDemande = 0;
  int32_t RangMotif = 0, RangFonctionDemandeur = 0, RangPersonneDemandeur = 0;
  uint32_t AgentDemandeur = 0, ProfesseurDemandeur = 0;
  int32_t Duree = 0;  // minutes; time slots for an exclusion from class
  bool RetenueMultiple = false;
  uint32_t Seance = 0;               // 0 on the own row of a multiple detention
  std::vector<uint32_t> Seances;     // every session on the own or only row, else empty
  double DateExecution = 0;
  int32_t RangLieu = 0, RangFonctionSurveillant = 0, RangPersonneSurveillant = 0;
  uint32_t AgentSurveillant = 0, ProfesseurSurveillant = 0;
  int32_t PlaceExecution = 0;
  double DateReport = 0, DateRealisation = 0;
  uint8_t Etat = 0;  // 0 to realise, 1 done, 2 not done
  uint8_t DossierPublie = 0;
  int32_t RangLettreType = 0, RangSMSType = 0;
  uint32_t LettreType = 0, SMSType = 0;
  uint8_t CourrierEnvoye = 0, SMSEnvoye = 0;
  int32_t PlaceDansJour = 0, PlaceExclusion = 0, PlaceOuvree = 0;
  uint32_t CoursExclu = 0;
  uint32_t ObjetDossier = 0, FonctionDemandeur = 0, FonctionSurveillant = 0;
  std::string NomClasse, NomEleve, LibelleNature, LibelleMotif, LibelleMatiere, LibelleLieu, TexteDemandeur,
      TexteSurveillant, NomLettreType, NomSMSType, CirconstanceUneLigne, Circonstance, Tache, CommentaireSeance;
  uint32_t Tri1 = 0, Tri2 = 0;
};

// Bits of the common-value mask.
enum TBitMasquePunitions : uint32_t {
  MPU_Modifiables = 1u << 0,
  MPU_DateDemande = 1u << 1,
  MPU_Motif = 1u << 2,
  MPU_FonctionDemandeur = 1u << 3,
  MPU_Demandeur = 1u << 4,
  MPU_Duree = 1u << 5,
  MPU_Tache = 1u << 6,
  MPU_Circonstance = 1u << 7,
  MPU_PlaceExclusion = 1u << 8,
  MPU_Publication = 1u << 9,
  MPU_DateExecution = 1u << 10,
  MPU_Lieu = 1u << 11,
  MPU_FonctionSurveillant = 1u << 12,
  MPU_Surveillant = 1u << 13,
  MPU_Heure = 1u << 14,
  MPU_Commentaire = 1u << 15,
  MPU_DateRealisation = 1u << 16,
  MPU_Etat = 1u << 17,
  MPU_AvecDossier = 1u << 18,
};
inline constexpr uint32_t MASQUE_PUNITIONS_COMMUNES = 0x3FFFF;

// The work table, rows in their sort order.
std::vector<TLignePunitionAffichee>& LignesPunitionsAffichees();
void CreerTablePunitionsAffichees();
void ViderTablePunitionsAffichees();
// Indices of the rows of a punishment (in order), and of its row of a session (0: its own row; -1
// when none).
std::vector<size_t> LignesDePunition(uint32_t punition);
int32_t LigneDeSeance(uint32_t punition, uint32_t seance);

// Fills a row from the current punishment and a session (0: none).
void RemplirLignePunition(uint32_t seance, TLignePunitionAffichee& ligne);
void RemplirSeanceLignePunition(uint32_t seance, TLignePunitionAffichee& ligne);
// Adds the current punishment's rows under `classe` (skipped when `criteres` are given and the
// punishment does not pass them); false, so that a walk goes on.
bool AjouterLignesPunitionCourante(bool uneParPunition, const TFiltrePunitions* criteres, uint32_t classe);
// Fills every row of a punishment again, in place; true when it had rows.
bool RemplirLignesPunition(uint32_t punition);
// The rows of students, one per punishment, each under the class given beside it.
struct TEleveEtClasse {
  uint32_t Eleve = 0, Classe = 0;
};
void ConstruireLignesEleves(const std::vector<TEleveEtClasse>& eleves);
// The rows of the criteria's classes (students over the criteria's dates), one per session.
void ConstruireLignesClasses(const TFiltrePunitions& criteres, double debut, double fin);

bool NaturesDifferentes(const std::vector<uint32_t>& selection);
uint32_t CalculerMasqueCommunPunitions(const std::vector<uint32_t>& selection);

bool EstColonneSeance(const std::string& colonne);
uint32_t ValeurColonnePunition(const std::string& colonne, const TLignePunitionAffichee& ligne);
uint32_t ValeurColonneSeances(const std::string& colonne, const TLignePunitionAffichee& ligne);
// Both sort values of every row, then the rows in their new order.
void TrierLignesPunitions(const std::string& colonne1, const std::string& colonne2);

}  // namespace korvale
