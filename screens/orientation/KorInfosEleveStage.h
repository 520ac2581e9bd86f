// KorInfosEleveStage: what the student internship panel and the internships tab view show,
// without a window.
// - `TInfosEleveStage`: one internship of a student as the panel reads it (the internship
//   window's read side, `TAffichageStage`), with its texts, its masters and their appreciations,
//   and its follow-ups (`Suivis`).
// - `TGestionAffichageSuiviStage`: the follow-up list's rows (follow-up record numbers, in date
//   order per internship), each row's cell texts, colour, height in lines and whether it can be
//   opened for modification. A follow-up that records a sent letter cannot: the letter is what
//   it records.
// - The panel's title and the tab labels are rules over plain facts (`DonnerTitreInfosEleveStage`,
//   `DonnerOngletsStages`, `DonnerTitreInfosEleveEntreprise`).
// Comments are wrapped by measuring them on the toolkit's screen device (a 1 x 1 bitmap's
// canvas), never a real display, so that headless and window runs wrap alike.
// Texts of the base are Windows-1252. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "screens/orientation/KorAffSaisieStage.h"
#include "toolkit/ui/Graphics.h"
#include "ui/lists/GestionAffichageListe.h"

namespace korvale {

// The follow-up list's rows. Column names: "Evenement", "DateEvenement", "LieuEvenement",
// "Commentaire", "Couleur".
class TGestionAffichageSuiviStage : public TGestionAffichageEnMemoire {
 public:
  TGestionAffichageSuiviStage();

  // Lines of a row: 2 without a font; with one, 1 for an empty comment, else 2 + the comment's
  // lines wrapped at spaces to `Largeur` in `Police`.
  int32_t DonnerNombreLignes(uint32_t suivi) const;
  // A cell's text by column name (Windows-1252); a sent letter without comment gives its text.
  std::string DonnerTexte(const std::string& colonne, uint32_t suivi) const;
  // The event's colour (white when none).
  TColor DonnerCouleur(uint32_t suivi) const;
  // False for a follow-up of the letter-sent subject that has a letter type.
  bool EstModifiable(uint32_t suivi) const;
  // The follow-ups of each internship, in date order, appended to the rows.
  void RemplirDepuisStages(const std::vector<uint32_t>& stages);
  void Vider() { IdentsLignes.clear(), NombreLignes = 0; }
  // The follow-up of a data row (from 1), 0 when none.
  uint32_t DonnerSuivi(uint32_t position) const;
  // The comment wrapped as a row shows it (lines of at most `Largeur` pixels in `Police`).
  std::vector<std::string> DecouperCommentaire(uint32_t suivi) const;

  void CompterLignes() override { NombreLignes = int32_t(IdentsLignes.size()); }
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override {
    texte = DonnerTexte(nom, DonnerSuivi(position));
  }

  std::optional<TFont> Police;
  int32_t Largeur = 0;
};

class TInfosEleveStage : public TAffichageStage {
 public:
  void Initialiser(uint32_t stage, uint32_t eleve, uint32_t classe);
  void ChargerSuivis();
  // Deletes the follow-up through its order; true on success.
  bool SupprimerSuivi(uint32_t suivi);
  bool EstProfesseurReferent(uint32_t professeur) const;

  // "du dd/mm/yy au dd/mm/yy".
  std::string DonnerTexteDates() const;
  std::string DonnerRaisonSociale() const;
  std::string DonnerActivite() const;
  std::string DonnerLibelleSujet() const;
  std::string DonnerNomProfesseurReferent() const;
  std::string DonnerLibelleEtat() const;
  // The detailed subject, or "KorGestionDeStagePasDeSujetDetaille"'s text when it is empty.
  std::string DonnerSujetDetaille() const;
  int32_t DonnerNombreMaitresDeStage() const { return int32_t(MaitresDeStage.size()); }
  // Name and first names of a master (from 0, in record order); empty beyond.
  std::string DonnerNomMaitreDeStage(int32_t indice) const;
  // A master's appreciation of this internship, line breaks turned into spaces when `SurUneLigne`.
  std::string DonnerAppreciation(int32_t indice, bool SurUneLigne) const;

  TGestionAffichageSuiviStage Suivis;
};

// The panel's title (UTF-8) and its colour.
struct TFaitsTitreInfosEleveStage {
  int32_t NombreEleves = 0;
  bool AvecStage = false, HorsOngletStages = true, ModificationAutorisee = false;
  std::string NomEleve, Dates;   // UTF-8
};
struct TTitreInfosEleveStage {
  std::string Texte;
  TColor Couleur = clWindowText;
  bool ImageEtat = false;        // the state picture shows
  bool BulleCreation = false;    // the button's hint is the creation's
};
TTitreInfosEleveStage DonnerTitreInfosEleveStage(const TFaitsTitreInfosEleveStage& f);

// The tabs of a student's internships from their sessions' labels (UTF-8): a label used before
// gets " (n)" for its n-th use; a label wider than the tab width less 5 (measured by `largeur`)
// is cut with "..." to the tab width less 35, its full text then kept as the tab's hint.
struct TOngletStage {
  std::string Libelle, Conseil;
};
std::vector<TOngletStage> DonnerOngletsStages(const std::vector<std::string>& sessions, int32_t largeurOnglet,
                                              const std::function<int32_t(const std::string&)>& largeur);

// The tab view's title (UTF-8, one space first) and its colour.
struct TTitreInfosEleveEntreprise {
  std::string Texte;
  TColor Couleur = clBlack;
};
TTitreInfosEleveEntreprise DonnerTitreInfosEleveEntreprise(int32_t nombreEleves, bool avecStages,
                                                           const std::string& nomEleve);

}  // namespace korvale
