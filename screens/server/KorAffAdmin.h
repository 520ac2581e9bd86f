// KorAffAdmin: what the user administration window shows, computed without controls.
//
// - Lines: each of the three lists (modification, consultation, absence entry) holds, for each
//   of its groups, the group's line followed by the lines of its users. Lines come in display
//   order: groups by their place in the groups' name key, then within a group its own line first
//   and its users by their place in the code key (an empty code comes first). The supervisor sits
//   under the administration group; the guest and the school's account are never listed.
// - Categories: which of the 26 rights categories a list offers for a group.
// - The rights table: every right button of the rights panel as one row (its box, its right, the
//   condition that enables it, the rights switched off with it, its caption), and the panel's
//   state machine over a `TDroitsAdministration` record: which buttons are enabled, pressed, or
//   shown as a granted right that cannot be changed, and what a click changes (cascades and the
//   few rights with rules of their own).
// - Entries: the checks of a typed code, password or group name.
// Reads the users base (main thread only) and never changes it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "users/DroitsSession.h"
#include "users/FicheMotDePasse.h"

namespace korvale {

// --- Lines of the three lists -----------------------------------------------------------------

// The lists by their Tag.
enum TListeAdministration : int32_t { ListeAdminModif = 1, ListeAdminConsult = 2, ListeAdminAutreAcces = 3 };

// The list type the rights panel reads: the kind of the groups a list holds (1 modification,
// 3 consultation, 2 absence entry; the administration group counts as 1). 0 for another Tag.
uint8_t DonnerTypeListeAdministration(int32_t tag);
// The Tag of the list that shows groups of `genre`.
int32_t DonnerListeDuGenre(uint8_t genre);

struct TLigneAdministration {
  uint8_t ClasseTri = 1;
  uint32_t Groupe = 0;           // record number of the group (a user's: its group's)
  uint32_t RangGroupe = 0;       // position of the group in the name key
  uint32_t Element = 0;          // record number of the group or of the user
  uint32_t RangElement = 0;      // the group's rank, or the user's position in the code key
  uint8_t EstUtilisateur = 0;
  bool operator==(const TLigneAdministration&) const = default;
};

// The lines of one list, in display order (row N is `Lignes[N - 1]`).
struct TLignesListe {
  std::vector<TLigneAdministration> Lignes;
  // The row (from 1) of the group's or the user's line; 0 when absent.
  uint32_t DonnerRang(bool utilisateur, uint32_t element) const;
  const TLigneAdministration* DonnerLigne(uint32_t rang) const;
};

struct TLignesAdministration {
  TLignesListe Listes[3];   // by Tag - 1
  TLignesListe& DeListe(int32_t tag) { return Listes[tag - 1]; }
  const TLignesListe& DeListe(int32_t tag) const { return Listes[tag - 1]; }
};

// Every group and every listed user of the users base; the tables' positions are kept.
TLignesAdministration CalculerLignesAdministration();

// --- Categories -------------------------------------------------------------------------------

inline constexpr int32_t NombreCategoriesDroits = 26;
// The category's name, as the category list shows it (Windows-1252).
std::string DonnerNomCategorieDroits(uint8_t categorie);
// The categories a list type offers; for the modification list, by the group of record number
// `numeroGroupe` (0: no group).
std::vector<uint8_t> DonnerCategoriesOffertes(uint8_t typeListe, uint32_t numeroGroupe);

// --- The rights table -------------------------------------------------------------------------

using TChampDroit = uint8_t TDroitsAdministration::*;

// A rights box: the group box of a category.
struct TBoiteDroits {
  const char* Nom;          // "GBEleves" ...
  uint8_t GenresAffiches;   // bit n: shown for groups of kind n
  const char* CleLibelle;   // translation key ("" = the design caption)
  const char* Libelle;      // design caption (UTF-8)
  const char* Cadre;        // "  " both sides, "<" one space before, "" the text alone
};
// The 26 boxes, by category number.
const std::vector<TBoiteDroits>& DonnerBoitesDroits();
// The boxes in the order the panel places them.
const std::vector<uint8_t>& DonnerOrdreBoitesDroits();

// Rules of a button besides its enabling rights.
enum class TRegleBouton : uint8_t {
  Aucune,
  PasInfirmier,         // not editable for the group named "Infirmier(e)"
  JamaisAffiche,        // never shown
  GroupeNumeroUn,       // shown only for the group of record number 1
  FicheEleveConsult,    // AccesDossierEleve follows AccesFicheEleve or AccesSuiviAdministratif
  SuiviAdminConsult,
  AbsencesConsult,      // AccesAbsences and AccesAbsenceSemaine exclude each other
  AbsenceSemaineConsult,
};

struct TBoutonDroit {
  uint8_t Boite;                       // category number of its box
  std::string Nom;                     // the main button ("SB..."); the second adds "2"
  TChampDroit Droit;
  std::vector<TChampDroit> Requis;     // enabling rights: all of them (or one, with `RequisUnSeul`)
  bool RequisUnSeul = false;
  TRegleBouton Regle = TRegleBouton::Aucune;
  std::vector<TChampDroit> Cascade;    // switched off with it, in order
  std::string CleLibelle;              // translation key ("" = the design caption)
  std::string Libelle;                 // design caption / French text (UTF-8)
  uint8_t Niveau = 0;                  // indentation level in its box (0, 1, 2)
};
// Every button, box by box, in the boxes' order of buttons.
const std::vector<TBoutonDroit>& DonnerBoutonsDroits();
// The name of a flag of the record ("" when the pointer is no flag).
std::string DonnerNomDroit(TChampDroit droit);
// The first row of a right in `boite`, else its first row anywhere; -1 when it has none.
int32_t DonnerBoutonDuDroit(TChampDroit droit, uint8_t boite);

inline constexpr int32_t NombreSemainesMaximum = 52;

struct TEtatBoutonDroit {
  bool Visible = true;
  bool Actif = false;          // the main button is enabled
  bool Enfonce = false;        // the main button is down
  bool SecondVisible = false;  // the granted right that cannot be changed
};

// The panel's rights and what frames them. A click acts as the right's handler: nothing when the
// main button is disabled, else the flag takes the button's state and a flag switched off
// switches off the rights that depend on it, through their own rules.
class TPanneauDroits {
 public:
  TDroitsAdministration Droits;
  bool LectureSeule = false;   // the administration group, or a user line
  bool Infirmier = false;      // the group named "Infirmier(e)"
  bool GroupeNumeroUn = false; // the group of record number 1

  TEtatBoutonDroit DonnerEtat(size_t bouton) const;
  bool EstEditable(size_t bouton) const;
  // A click on the main button of row `bouton` leaving it `enfonce`; True when it was enabled.
  bool Cliquer(size_t bouton, bool enfonce);
  bool SemainesEditables() const;
  // Sets a week count (clamped to 0 .. 52); False when the counts cannot be changed.
  bool ModifierSemaines(bool avant, int32_t valeur);

 private:
  void Executer(size_t bouton, bool valeur);
  void Eteindre(TChampDroit droit, uint8_t boite);
  bool cascade_ = false;
};

// --- Entries ----------------------------------------------------------------------------------

inline constexpr int32_t LongueurSaisieCode = 2;
// The password lengths are the users unit's (users/FicheMotDePasse.h).

// A typed code: upper-cased, its first 3 characters; none when fewer than 2 are not spaces.
std::optional<std::string> ValiderCodeSaisi(const std::string& texte);
// A typed password: the refusal message's keys ("" when accepted).
std::string DonnerRefusMotDePasse(const std::string& texte);
// Spaces trimmed at both ends, cut to 32 characters.
std::string NettoyerNomSaisi(const std::string& texte);

}  // namespace korvale
