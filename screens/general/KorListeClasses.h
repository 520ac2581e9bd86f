// KorListeClasses: the rules of the classes side list (side-list kind 3), computed without
// controls, so that the window (EcnListeClasses) only applies them.
// - Which walk fills the list in a display context (`ChoisirParcoursClasses`), and whether the
//   rows get sort texts (`AvecClesDeTriClasses`).
// - The sort text of a class for a column position (`TexteCleDeTriClasse`) from the class's
//   facts: counts sort as 99999 - n so that an ascending sort lists the largest first, and
//   "zzzz" stands for a missing principal teacher, council date or sub-family so that those
//   classes sort last.
// - The order in which the classes were selected (`MettreAJourOrdreSelection`): a class newly
//   selected is appended; a class deselected leaves 0 in its place.
// - The title texts (`TitresListeClasses`), the fonts, row heights and the fixed column widths by
//   window width class and context (`LargeurFixeColonneClasse`).
// Main thread only for the callers; the functions themselves hold no state.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/system/ListeNumeros.h"

namespace korvale {

// What the display around the list is: the current tab and its value, the session, and the
// pages and docked displays the host reports.
struct TContexteListeClasses {
  uint8_t Onglet = 0;
  int32_t Valeur = 0;
  bool ModeProfesseur = false;
  bool AvecFicheProfesseur = true;        // a teacher mode with the teacher's record
  bool ProfesseurVoitReleveClasse = false;  // the teacher's profile, first block
  bool DroitParametresOrientation = false;
  // Pages of the tab displays (host).
  bool Onglet3PageReleve = false;
  bool Onglet5PageProfPrincipal = false, Onglet5PageServices = false, Onglet5PageBrevet = false,
       Onglet5PageDroits = false;
  bool Onglet11PageDroits = false;
  uint8_t ModeOnglet11 = 0;
  // Docked displays.
  bool BulletinAccroche = false, ReleveAccroche = false, CompetenceAccroche = false, OrdreMatiereAccroche = false,
       NoteHistoriqueAccroche = false, OrientationAccroche = false;
};

enum class TParcoursClasses : uint8_t {
  ServicesDuProfesseur,     // the classes of the connected teacher's services
  AfficheesProfesseur,      // every displayed class (a teacher who sees class transcripts)
  DuProfesseurPrincipal,    // the classes of which the teacher is a principal teacher
  DeTroisieme,              // every class of the level "3EME"
  AfficheesAvecDroits,      // displayed classes, rights filter
  AfficheesAvecPilier,      // displayed classes, pillar filter
  Affichees,                // displayed classes, all added
};
TParcoursClasses ChoisirParcoursClasses(const TContexteListeClasses& c);
// False on tab 6 or 7 outside teacher mode with the tab's value 2 or less: rows without sort texts.
bool AvecClesDeTriClasses(const TContexteListeClasses& c);
// Whether the title's total counts the classes of the level "3EME" (when one exists).
bool TotalDeClassesDeTroisieme(const TContexteListeClasses& c);

// What the sort texts of a class are made of (texts in Windows-1252).
struct TFaitsClasseTri {
  std::string Nom;
  int32_t TauxAbsence = 0, NombreRetards = 0, Effectif = 0;
  std::string Niveau, Filiere, Decoupage, ProfPrincipal, Bulletin, DateConseil, SousFamille;
};
// The sort text for column position `colonne` (0 to 16, the classes' column names); false, and
// `texte` unchanged, for a position without a sort text.
bool TexteCleDeTriClasse(uint8_t colonne, const TFaitsClasseTri& faits, std::string& texte);

// `ordre` (unsorted) brought up to date with the selection `selection` (sorted).
void MettreAJourOrdreSelection(const TListeNumeros& selection, TListeNumeros& ordre);

struct TTitresListeClasses {
  std::string Libelle;    // `LabelClasses`
  std::string Selection;  // `TitreSelectionListeClasses`
};
// `prefixe` the text of the title key; `lignes` the rows shown, `total` the classes counted,
// `selection` the selected rows; `largeur` measures a text in the label's font and
// `disponible` is the room left for it (the counts alone when the whole title is wider);
// `separateur` stands between the two counts.
TTitresListeClasses TitresListeClasses(const std::string& prefixe, bool modeProfesseur, int32_t lignes, int32_t total,
                                       int32_t selection, const std::function<int32_t(const std::string&)>& largeur,
                                       int32_t disponible, const std::string& separateur = " / ");

// Fonts and rows by window width / height class (1 to 10).
int32_t TailleFonteListeClasses(uint8_t classeLargeur);
// The screens' list font by width class, from the large-font table when the screens' large-font
// setting is on (`grandePolice`), else the table above.
int32_t TailleFonteListeClasses(uint8_t classeLargeur, bool grandePolice);
int32_t HauteurLigneListeClasses(uint8_t classeHauteur);
// The fixed width of a column outside tab 1, or -1 when the column keeps its width.
// `largeurBulletin` is the width of `ColClasseBulletin`, added to the name column on tab 4 when
// that column is not shown.
int32_t LargeurFixeColonneClasse(const std::string& colonne, uint8_t classeLargeur, const TContexteListeClasses& c,
                                 bool bulletinAffiche, int32_t largeurBulletin);

// The place of `PanelFenetreClasses` in the host: W the allowed width, H the host's available height.
struct TPlaceListeClasses {
  int32_t Gauche = 0, Haut = 0, Largeur = 0, Hauteur = 0;
};
TPlaceListeClasses PlacerListeClasses(int32_t W, int32_t H, bool ordreMatiereAccroche);

}  // namespace korvale
