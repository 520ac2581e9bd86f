#pragma once
// The homework book's contents after a timetable import: the contents whose course went away
// are listed by the old course they belonged to (read in a copy of the base's courses taken
// before the import), the user gives each old course a new course of the imported timetable,
// and each content then moves to its new course, merges into the content that course already
// has for the same weeks, or is deleted when no new course was given.
//
// The window is the headless controller `TFicheCorrespondanceCahierTexte`: its lines, what its
// cells say, the clicks on an old course's description (fold, unfold) and the choice of a new
// course, and the closing rule. A screen runs it through
// `ServicesFicheCorrespondanceCahierTexte().Executer` and answers its modal result; without a
// screen the answer is 2 (cancel), which cancels the import. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/structure/KorCours.h"
#include "foundation/objects/Crochets.h"

namespace korvale {

// One course of the copy: its record number in the base when the copy was taken, and its record.
struct TCoursCopie {
  uint32_t Numero;
  TArticleCours Article;
};
// The base's courses and their teachers (record numbers) as they were before the import.
struct TCopieCoursImport {
  std::vector<TCoursCopie> Cours;
  std::vector<std::pair<uint32_t, uint32_t>> Professeurs;  // (course, teacher)

  const TCoursCopie* Chercher(uint32_t numero) const;
  std::vector<uint32_t> ProfesseursDe(uint32_t cours) const;  // sorted
};
TCopieCoursImport CopierCoursDeLaBase();

// Every course of the copy rescaled from grid `ancienne` to `nouvelle` (as the base's courses
// are, `ConvertirPlaceCours`); one that no longer fits its day leaves the copy. False, the copy
// untouched, when a grid has no place length or no places per day.
bool ConvertirCoursCopieNouvelleGrille(std::vector<TCoursCopie>& copie, const TGrilleHoraire& ancienne,
                                       const TGrilleHoraire& nouvelle);

// A line of the re-linking list: a (teachers, subject) header, an old course, or one of its
// contents (folded under it until it is opened).
struct TLigneReassociation {
  uint32_t Contenu = 0;       // record number of the content (0 on header lines)
  uint32_t AncienCours = 0;   // record number of the old course in the copy (0 on header lines)
  uint32_t NouveauCours = 0;  // the chosen base course, 0: none
  std::string NomsProfesseurs;  // the old course's teachers joined with "/"
  std::vector<uint32_t> Professeurs;
  uint32_t Matiere = 0;
  bool Entete = false;
  bool LigneAncienCours = false;
  bool Affichee = false;
  bool Ouverte = false;  // an old-course line whose contents are shown
};

class TFicheCorrespondanceCahierTexte {
 public:
  // The lines of the orphaned contents `contenus` (record numbers), read with their old course
  // in `copie`; a content whose old course is not in the copy is left out.
  TFicheCorrespondanceCahierTexte(const TCopieCoursImport& copie, const std::vector<uint32_t>& contenus);

  static std::string Titre();  // the window's caption
  bool EstVide() const { return lignes_.empty(); }
  const std::vector<TLigneReassociation>& Lignes() const { return lignes_; }
  // The courses as they were before the import (the old courses of the lines).
  const TCopieCoursImport& Copie() const { return copie_; }
  // The shown lines, in display order: per (teachers, subject), its header, then each old
  // course followed by its contents when it is open.
  int32_t NombreLignes() const { return int32_t(affichees_.size()); }
  const TLigneReassociation& Ligne(int32_t rang) const { return lignes_[affichees_.at(size_t(rang))]; }
  // The description cell: a header's names and subject, an old course's count of contents
  // ("2 cahiers de textes liés à"), a content's title.
  std::string TexteDescription(int32_t rang) const;
  // A click on the description of an old course opens or folds its contents.
  void CliquerDescription(int32_t rang);
  // The text of the line's cell in the list's column of that name (Windows-1252): the
  // description's ("TitreCDT", "CategorieCDT", "ContenuCDT": a mark when the content has a text,
  // "TravailCDT": its homework count), the old course's ("ClasseAncienCours", "PlaceAncienCours",
  // "DureeAncienCours", "StatutAncienCours", "SalleAncienCours") and the new course's
  // ("ClasseNouveauCours", "MatiereNouveauCours", "PlaceNouveauCours", "DureeNouveauCours").
  // Header lines have only their description; an old-course line without new course invites a
  // choice in "ClasseNouveauCours".
  std::string TexteCellule(int32_t rang, std::string_view colonne) const;
  // The columns of the new course, where a click on an old-course line chooses it.
  static bool EstColonneNouveauCours(std::string_view colonne);
  // The base course proposed for the old course of that line: the first course of the same
  // subject, class, group, place, duration and status that has weeks; 0 when none.
  uint32_t DonnerNouveauCoursPropose(int32_t rang) const;
  // Every line of that line's old course takes `cours`; when `cours` already holds another
  // content for the weeks of one of them, the user is asked first (no: nothing changes).
  bool ChoisirNouveauCours(int32_t rang, uint32_t cours);
  // The window closes with `resultat`: with 1, a line left without new course asks whether its
  // contents may go (no: the window stays open, false); any other result tells that the import
  // is cancelled. True when the window closes.
  bool Fermer(int32_t resultat);
  int32_t Resultat() const { return resultat_; }

 private:
  void Ordonner();
  std::vector<TLigneReassociation> lignes_;
  std::vector<size_t> affichees_;
  const TCopieCoursImport& copie_;
  int32_t resultat_ = 2;
};

// The long name of a weekday (0 Monday to 6 Sunday), translated.
std::string NomJourSemaine(int32_t jour);

struct TServicesFicheCorrespondanceCahierTexte {
  TCrochetUnique<int32_t(TFicheCorrespondanceCahierTexte& fiche)> Executer{
      "TServicesFicheCorrespondanceCahierTexte::Executer"};
};
TServicesFicheCorrespondanceCahierTexte& ServicesFicheCorrespondanceCahierTexte();

// The re-linking of the orphaned contents: nothing to do without any; otherwise the window, then,
// validated, every line applied. False when the user cancelled (the import then fails).
bool ReassocierCahiersDeTextes(const TCopieCoursImport& copie, const std::vector<uint32_t>& contenus);
// Each content line in (content, old course, new course) order: deleted without new course,
// merged into the new course's content of the same weeks, else moved to the new course.
void AppliquerReassociation(const std::vector<TLigneReassociation>& lignes);
// `contenu` merged into `autre`: its text appended after one blank, its category when `autre`
// has none, its homework and attached documents moved; then it is deleted.
void FusionnerContenuDeCours(uint32_t contenu, uint32_t autre);

}  // namespace korvale
