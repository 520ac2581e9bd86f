#pragma once
// The report-card page's lists under its grid (the council, comments, orientation and school-life
// lists, in tabs or not), their sizes and their contents; the page's form (EcnAffBulletin) paints
// and fills them through these rules and its own methods defined with them.
#include <array>
#include <cstdint>

namespace korvale {

struct TContenuBulletin;
struct TOptionsPresentationBulletin;

// ---------------------------------------------------------------- the lists under the grid

// Widths of the lists under the grid for a size class (1 to 9; outside: the nearest): the title
// column of the council, comments and school-life lists, the council list's text column, the
// comments' and school-life text column, the orientation columns (family title, orientation,
// speciality, option, comment, opinion), and the school-life summary's labels, absences count,
// precisions and other counts.
struct TLargeursPanneauxBulletin {
  int32_t Titre, TexteConseil, TexteCommentaires;
  std::array<int32_t, 6> Orientation;
  int32_t Libelle, Absences, Precision, Compte;
};
TLargeursPanneauxBulletin LargeursPanneauxBulletin(int32_t classeTaille);

// The width of the text column of the council, comments and school-life lists: the size class's,
// cut to what a page `page` pixels wide leaves beside the title column (30 pixels kept), grown to
// it in full screen; the size class's alone while the page has no width.
int32_t LargeurTexteBlocs(int32_t largeurClasse, int32_t titre, int32_t page, bool pleinEcran);

// Which pages stand under the grid: with orientation items, comments or a shown school-life
// appreciation, the tabs (each present part's page on a student card, the council's always), the
// council list in its page without its label; otherwise no tabs and the council list under the
// grid with its label. Pages: 0 orientation, 1 school life, 2 council, 3 comments.
struct TOngletsAppreciations {
  bool Onglets = false, Orientation = false, VieScolaire = false, Commentaires = false;
  bool LibelleConseil = true;
  int32_t PageActive = 2;
};
TOngletsAppreciations DeciderOngletsAppreciations(int32_t carte, bool orientation, bool commentaires, bool cpe,
                                                  uint8_t pageMemorisee);

// Rows of the family list: the highest rank of a family request (either phase) holding a wish,
// at least 1. The height of the orientation block of a kind and rank, 0 when absent.
int32_t DonnerNombreLignesDemandesFamille(const TContenuBulletin& c);
int32_t DonnerHauteurBlocOrientation(const TContenuBulletin& c, uint8_t genre, int32_t rang);

// The school-life summary's ten columns (absences label and count, unjustified precision, missed
// time, lateness, punishments, sanctions: label and count each) and whether the list shows.
struct TColonnesVieScolaire {
  std::array<bool, 10> Colonnes{};
  bool Visible = false;
};
TColonnesVieScolaire DeciderColonnesVieScolaire(const TOptionsPresentationBulletin& o, bool avecInjustifiees,
                                                bool avecHeures, bool restreint);

}  // namespace korvale
