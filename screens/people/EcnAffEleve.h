// EcnAffEleve: the students of the classes or groups selected in the side list, or of the course
// selected in the week grid, with the dates on which each entered and left, in the list
// `ListeEleve` of the class window `TFicheAffichageEleve`.
// - The rows are the member table (KorEleveListe.h) in its key-2 order; a row outside the
//   displayed period is drawn in italic.
// - What the title says is a plain function of facts (`TitreListeElevesClasse`); the facts come
//   from the selection, the displayed period and the member counts.
// - Adding students goes through the class change or group change windows, or assigns the
//   students without any window (`AjouterElevesListeClasse`); the chooser of the students to add
//   is `ChoisirElevesAAjouter`, which tests replace.
// - The module state (`EtatAffEleve()`): the shown flag, the two course flags, the copy of the last
//   selected student and the students to select again after a rebuild. The sort column and the
//   whole-year option are the member table's (`EtatListeEleves()`).
// Texts of the base are Windows-1252. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "domain/structure/KorEleve.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/lists/ColonnesTexte.h"
#include "ui/lists/GestionAffichageListe.h"
#include "ui/lists/LumSortedStringList.h"

namespace korvale {

// Modes of the list: the selected classes, the selected groups, the selected course.
enum : uint8_t { ModeAffEleveClasses = 3, ModeAffEleveGroupes = 4, ModeAffEleveCours = 6 };

struct TFaitsTitreAffEleve {
  uint8_t Mode = ModeAffEleveClasses;
  uint32_t NombreSelectionnes = 0;   // classes or groups; for a course, 1 when one is selected
  std::string Nom;                   // the one class or group, the course's class or group
  bool Historique = false;           // that class is a history class
  bool CoursAvecGroupe = false;
  bool TouteLAnnee = true;           // the whole-year option
  uint8_t GenrePeriode = 1;          // 0 or 1 the year, 2 a grading period, 3 (or 4) two dates
  uint32_t NumeroPeriode = 0;        // 1-3 trimesters, 4-5 semesters, 6 the year
  double Debut = 0, Fin = 0;
  uint32_t EffectifPeriode = 0, EffectifAnnee = 0;
};

struct TTitreAffEleve {
  std::string Texte;          // Windows-1252
  bool BoutonOption = false;  // `CmdOptionEleves` shown
};
TTitreAffEleve TitreListeElevesClasse(const TFaitsTitreAffEleve& faits);

struct TEtatAffEleve {
  bool Affichee = false;
  bool CoursAvecGroupe = false, CoursSansGroupe = false;
  uint8_t Mode = 0;   // the mode of the last refresh (0: the list is empty)
  TArticleEleve EleveCopie{};
  std::vector<uint32_t> ElevesARetrouver;   // student records selected again after a rebuild
  std::vector<bool> Options = std::vector<bool>(13, false);   // option ranks 1 to 12 shown
};
TEtatAffEleve& EtatAffEleve();

// The chooser of the students to add (the multi-selection student window by default).
extern std::function<bool(TControl* controle, std::vector<uint32_t>& eleves)> ChoisirElevesAAjouter;

class TFicheAffichageEleve : public TForm {
 public:
  explicit TFicheAffichageEleve(TComponent* AOwner);
  ~TFicheAffichageEleve() override;

  void CBOptionsAffichageClick(TComponent* Sender);
  void CmdOptionElevesClick(TComponent* Sender);
  void ListeEleveSurSelection(TComponent* Sender);
  void ListeEleveSurTrierColonnes(TLumSortedStringList* Sender, TypeTrisChanges Tris);

  TPanel* PanelEleve;
  TPanel* PanelTitreEleve;
  TButton* CmdOptionEleves;
  TCheckBox* CBOptionsAffichage;
  TLumSortedStringList* ListeEleve;
  TGestionAffichageListe& Gestion() const { return *gestion_; }
  // The painters and the editor of the columns.
  const TOptionsColonnesTexte& OptionsColonnes() const { return options_; }

 private:
  std::unique_ptr<TGestionAffichageListe> gestion_;
  TOptionsColonnesTexte options_;
};
extern TFicheAffichageEleve* FicheAffichageEleve;

// The list's window: created (an earlier one freed) and shown; freed.
TFicheAffichageEleve* AfficherFicheAffichageEleve();
void MasquerFicheAffichageEleve();
void EnregistrerFicheAffichageEleve();

void ActualiserListeElevesClasse();
void ActualiserElevesDuCours();
void DimensionnerListeElevesClasse();
// Students chosen to join a class (`modeClasse`) or a group from the first day of the school
// year: one with a class and grades this year goes through the class change window, the other
// ones join the class directly; in a group, the group change window. Their records, in order.
std::vector<uint32_t> AjouterElevesAClasseOuGroupe(const std::vector<uint32_t>& eleves, bool modeClasse, uint32_t classe,
                                                   uint32_t groupe);
// Adds the students chosen in `ChoisirElevesAAjouter` to the class, group or course of the list.
void AjouterElevesListeClasse();
// The date window for the student of data row `ligne` (from 1): entry (`sortie` false) or exit.
void ModifierDateListeClasse(int32_t ligne, bool sortie);
// The names of the student's classes over [debut, fin], joined by ", "; a former student's text
// for a former student.
std::string DonnerNomsClassesEleve(uint32_t eleve, double debut, double fin);
// The student record of data row `ligne` (0 when none).
uint32_t EleveLigneListeClasse(int32_t ligne);

}  // namespace korvale
