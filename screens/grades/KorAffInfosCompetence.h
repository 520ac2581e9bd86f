#pragma once
// What the competence validation page shows for one special pillar (B2I college, B2I lycée or
// the modern-language A2), without a window: one row per element of the pillar followed by one
// row per competence of that element, with
// - for the selected student, the evaluation of each period and the final acquisition (an
//   acquisition shows in every later column too);
// - for a B2I pillar and its selected students (all of one class), who validated each
//   competence and when ("multiple" when they differ);
// - for a class without selected student, how many of its students acquired each competence.
// It also gives the column titles, the cell texts and hints, which cells the connected user may
// change, the page's titles, the evaluation menu, and counts the students of the class who
// reach a percentage of acquired items.
//
// Rows are kept in memory in (element order, competence order), positions from 1. Texts are
// Windows-1252. Main thread only.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/lists/GestionAffichageListe.h"

namespace korvale {

// The display modes of the page.
enum : uint8_t { MODE_COMPETENCE_B2I = 1, MODE_COMPETENCE_CLASSE = 2, MODE_COMPETENCE_SEMESTRES = 3,
                 MODE_COMPETENCE_TRIMESTRES = 4 };

// The four evaluation columns: period 1, period 2, period 3, final acquisition.
inline constexpr int NOMBRE_COLONNES_EVALUATION_COMPETENCE = 4;

struct TLigneInfosCompetence {
  int32_t OrdreElement = 0;
  int32_t OrdreCompetence = 0;  // 0: an element row
  int32_t NumeroElement = 0;    // from 1
  uint32_t Element = 0;
  uint32_t Competence = 0;      // 0: an element row
  std::string Texte;
  int64_t Professeur = 0;       // validating teacher; -1: the selected students' differ
  double DateValidation = 0;    // 0: none; 1.0: the selected students' differ
  std::array<uint8_t, NOMBRE_COLONNES_EVALUATION_COMPETENCE> Evaluations{};
  // Class counts per evaluation column: acquired, not acquired, any other value.
  std::array<std::array<int32_t, 3>, NOMBRE_COLONNES_EVALUATION_COMPETENCE> Comptes{};
};

// One item of the evaluation menu.
struct TElementMenuEvaluation {
  uint8_t Valeur = 0;
  std::string Libelle;
  int32_t Image = -1;  // -1: none
};

class TGestionAffichageInfosCompetence : public TGestionAffichageEnMemoire {
 public:
  TGestionAffichageInfosCompetence();

  // The pillar shown: B2I college, else B2I lycée, else A2; the threshold becomes the pillar's.
  void ChoisirPilierManager(bool college, bool lycee);
  // The selection of the student list (record numbers): the students kept are those of a B2I
  // pillar when they share their class of the year, the one selected student of another pillar.
  void DefinirClasseEtElevesCompetence(const std::vector<uint32_t>& classes, const std::vector<uint32_t>& eleves);
  // One class and no student, or students all in one class of the school year.
  static bool EstSelectionCompetenceValide(const std::vector<uint32_t>& classes, const std::vector<uint32_t>& eleves);

  void CompterLignes() override { NombreLignes = int32_t(lignes_.size()); }
  void RemplirTable() override;
  void DonnerTitreColonne(const std::string& nom, std::string& texte) override;
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override;
  // The hint of a cell: its text, or the long text of a "multiple" teacher or date.
  std::string DonnerIndicationCellule(const std::string& nom, uint32_t position);

  bool EstModeClasse() const { return Classe != 0 && Eleves.empty(); }
  bool EstColonneCompetenceVisible(const std::string& colonne) const;
  bool EstCelluleCompetenceModifiable(const std::string& colonne, uint32_t position) const;
  // One selected student's final validation of the competence has no teacher or this one.
  bool PeutValiderCompetence(uint32_t professeur, uint32_t competence) const;
  // The period number an evaluation column stands for in the class; 0 for any other column.
  uint32_t DonnerPeriodeColonneCompetence(const std::string& colonne) const;
  std::string DonnerTitreInfosCompetence(int32_t nombreEleves, bool listeVisible) const;
  std::string DonnerTitreTotauxCompetence() const;
  // Counts the class's students at or above, and below, the threshold percentage.
  void CompterElevesSeuilCompetence(int32_t seuil);
  std::string DonnerTexteTauxItems() const;
  // The menu's items: the values the pillar allows, in the evaluations' display order.
  std::vector<TElementMenuEvaluation> DonnerMenuEvaluations() const;
  // The competences of the given rows that are editable in the column.
  std::vector<uint32_t> ListerCompetencesModifiables(const std::string& colonne,
                                                     const std::vector<uint32_t>& positions) const;

  bool EstPilierB2IAffiche() const;
  bool EstPilierB2ICollegeAffiche() const;
  bool EstPilierLVEA2Affiche() const;
  // A2 in student mode without language service: nothing may be entered.
  bool EstSaisieA2Impossible() const { return EstPilierLVEA2Affiche() && !Eleves.empty() && ServiceA2 == 0; }
  // The evaluation popup applies: a pillar that is not B2I, with a student.
  bool EstMenuEvaluationPermis() const { return !EstPilierB2IAffiche() && !Eleves.empty(); }
  bool EstLigneElement(uint32_t position) const;
  uint32_t DonnerCompetenceLigne(uint32_t position) const;
  const TLigneInfosCompetence* Ligne(uint32_t position) const;

  uint32_t Pilier = 0;
  uint32_t Classe = 0;
  std::vector<uint32_t> Eleves;
  uint32_t ServiceA2 = 0;
  int64_t Observation = 0;          // long text; -1: the students' texts differ
  std::string TexteObservation;     // the students' common observation
  int32_t NombreCompetences = 0;
  int32_t NombreColonnesEvaluation = 0;
  uint8_t Mode = MODE_COMPETENCE_CLASSE;
  std::array<int32_t, NOMBRE_COLONNES_EVALUATION_COMPETENCE> Acquisitions{};
  int32_t Seuil = 50;
  int32_t NombreAuSeuil = 0, NombreSousSeuil = 0;
  std::vector<uint8_t> EvaluationsPilier;  // per kept student
  // Read at creation: the text shown where values differ.
  std::string TexteMultiple;

 private:
  std::string TexteCellule(const std::string& nom, const TLigneInfosCompetence& l) const;
  void RemplirEleve(TLigneInfosCompetence& l);
  void RemplirClasse(TLigneInfosCompetence& l, const std::vector<uint32_t>& elevesClasse);
  void RemplirValidations(TLigneInfosCompetence& l);
  std::vector<TLigneInfosCompetence> lignes_;
};

// The student's last class of the school year (0: none).
uint32_t ClasseAnnuelleEleveCompetence(uint32_t eleve);

// The column of a relation's period: 1 and 4 the first, 2 and 5 the second, 3 the third, 0 the
// final acquisition.
int ColonneDePeriodeCompetence(uint32_t periode);

}  // namespace korvale
