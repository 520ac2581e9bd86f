#pragma once
// The main window's command bar, teacher-family menu entries and caption, computed without
// controls and then applied: which command-bar buttons the session's rights show and enable,
// the grade-file menu's family entries, and the caption telling the product, the user, the
// access mode and the open base. Main thread only.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/ui/Controls.h"

namespace korvale {

class TBoutonsGeneraux;
class TMenuItem;
struct TBoutonGeneral;

// ---- Command bar ----
// The design state of the fourteen buttons (text, colour, tag, visibility, enabled flag).
const std::array<TBoutonGeneral, 14>& BoutonsGenerauxConception();
void AppliquerBoutonsGenerauxConception(TBoutonsGeneraux& barre);

// The session's answer for each of `Bouton01` .. `Bouton13`, in that order: resources,
// follow-ups, grades, report cards, results, absences, punishments or sanctions, internships,
// internet, letters and SMS, statistics, infirmary account, class council.
using TDroitsBoutonsGeneraux = std::array<bool, 13>;
TDroitsBoutonsGeneraux DroitsBoutonsGenerauxSession();

// What `ActualiserMenus` shows: each of the thirteen buttons visible and enabled alike, the bar
// enabled with a loaded base, the bar shown unless the infirmary or council button is, the
// special-mode label shown in its place with its text key and colour.
struct TEtatBoutonsGeneraux {
  bool BarreActive = false;
  bool BarreVisible = true;
  std::array<bool, 13> Boutons{};
  // Shown but disabled: the button's display tab has no screen in the host.
  std::array<bool, 13> SansEcran{};
  bool PanelSpecialVisible = false;
  std::string CleTexteSpecial;  // "" keeps the label's text
  const char* DefautTexteSpecial = "";  // its French text (when the dictionary lacks the key)
  TColor CouleurSpecial = clNone;
  bool ModeConseilDeClasse = false;
};
TEtatBoutonsGeneraux CalculerBoutonsGeneraux(bool baseChargee, const TDroitsBoutonsGeneraux& droits);
// Applies the state to the bar and the special-mode label (either may be null); the bar stands
// where its window's description places it.
void AppliquerBoutonsGeneraux(const TEtatBoutonsGeneraux& etat, TBoutonsGeneraux* barre, TControl* panelSpecial);

// ---- Family entries of the grade-file menu ----
inline constexpr std::string_view TEXTE_ENTREE_FAMILLE = "G\xE9n\xE9rer les fichiers de notes des professeurs de la famille ";
// The entry's caption: the text and the family's name, cut to 76 characters (Windows-1252
// bytes: the text is 60 of them, so at most 16 of the name remain).
std::string LibelleEntreeFamille(std::string_view nomFamille);
struct TEntreeMenu {
  std::string Libelle;  // Windows-1252
  intptr_t Tag = 0;     // family or sub-family record number
  std::vector<TEntreeMenu> SousEntrees;
};
// The teacher families that have sub-families, in name order, each with its sub-families.
std::vector<TEntreeMenu> EntreesFamillesProfesseurs();
// Replaces the entries between the markers `debut` and `fin` of `menu` by `entrees` (owned by
// `proprietaire`); a sub-entry's click is `clic`. Nothing when a marker is missing.
void RemplacerEntreesFamilles(TMenuItem& menu, const TMenuItem* debut, const TMenuItem* fin,
                              const std::vector<TEntreeMenu>& entrees, TComponent* proprietaire, const TNotifyEvent& clic);

// ---- Caption ----
struct TFaitsTitre {
  std::string TitreProduit;
  bool UtilisateurConnecte = false;
  std::string CodeUtilisateur, NomUtilisateur;
  bool ModeProfesseur = false;
  std::string NomProfesseur;  // civility and name of the connected teacher, "" for none
  bool AvecTableProfesseurs = true;
  bool EnModification = false;
  bool BaseChargee = false;  // the current file is the current base and it is loaded
  std::string NomFichier;
  bool Modifie = false;  // the file list's flag or the unit's own
};
// Texts in Windows-1252, built from the translation keys "EcnPrincipalEnModification",
// "EcnPrincipalEnConsultation", "EcnPrincipalModifie" and "KorConstProfesseur".
std::string TitreFenetrePrincipale(const TFaitsTitre& f);

}  // namespace korvale

namespace korvale {

// ---- On the host window (HoteEcrans.h); each does nothing without a host or its controls ----
// The command bar and the special-mode label after the session's rights and the current base.
void ActualiserMenus();
// The grade-file menu's teacher-family entries, rebuilt whole; a sub-entry sends the teachers'
// files of its sub-family.
void ConstruireMenusFamillesProfesseurs();
// The caption of the main window, from the session and the file list.
void ActualiserTitreFenetrePrincipale();
// Hides the host's secondary form and repaints the main window at once; nothing without it.
void RevenirFenetrePrincipale();
// Set by what leaves the open base with changes its file does not hold yet; saving clears it.
extern bool BaseModifieeHorsFichier;

}  // namespace korvale
