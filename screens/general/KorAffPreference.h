// KorAffPreference: what the preferences screen decides, free of controls.
// - The run-time settings (`ReglagesPreferences`): held by the running program for every screen,
//   never saved, set back to their defaults when the main base is initialised
//   (`ReinitialiserReglagesPreferences`); the flag that hides the Zelmark tab starts off with the
//   program and is not reset.
// - The delay of the automatic save: combo item i (0 to 11) means (i + 1) x 5 minutes.
// - The check boxes bound to a byte of the base parameters, as one table (`ReglagesCasesPreference`):
//   the control, the field, whether the box shows the opposite of the byte, the setter's code
//   (0: the byte is written directly, without order) and what follows a change (the report cards
//   follow the general average, the ENT login columns the ENT option, the menus and the current
//   display tab the company record).
// - Which groups and tabs the session sees (`VisibilitePreferences`), from the session's facts.
// - The NOTANET export byte driven by `CBOption1` / `CBOption2`, and the print-alarm threshold
//   read from its edit.
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "foundation/objects/Crochets.h"

namespace korvale {

struct TReglagesPreferences {
  bool SauvegardeActive = true;
  int32_t DelaiSauvegarde = 2;  // combo item: (item + 1) x 5 minutes
  bool MasquerDonneesAutresProfesseurs = false;
  bool MasquerZelmark = false;  // starts off with the program, not reset with the base
  bool AfficherConfirmations = true;
  bool CorrectionAutomatique = true;
  uint32_t CouleurAlternance = 0xBBFFFF;  // red 255, green 255, blue 187; white: no alternation
  uint32_t PaysParDefaut = 0;             // ident of the letters' default country, 0 none
};

constexpr uint32_t kCouleurBlanche = 0xFFFFFF;
constexpr int32_t kNombreDelaisSauvegarde = 12;

TReglagesPreferences& ReglagesPreferences();
// The defaults of every run-time setting but the Zelmark flag.
void ReinitialiserReglagesPreferences();
inline bool AvecAlternanceCouleur() { return ReglagesPreferences().CouleurAlternance != kCouleurBlanche; }

// The save timer's interval of combo item `item`: (item + 1) x 300,000 ms; an item outside 0..11
// gives the default item's.
int32_t IntervalleSauvegarde(int32_t item);

// A check box bound to a byte of the base parameters.
struct TCasePreference {
  const char* Controle;
  size_t Champ;     // offset of the byte in the base parameters
  bool Inverse;     // checked = the byte is 0
  uint32_t Code;    // the setter's request code, 0: written directly without order
  void (*Effet)();  // run after the byte changed; null: nothing more
};
std::span<const TCasePreference> ReglagesCasesPreference();
const TCasePreference* CasePreference(std::string_view controle);
// The state the box shows for the stored byte.
bool EtatCasePreference(const TCasePreference& c);
// Stores the box's state (through the setter, or directly) and, when the byte changed, runs the
// box's effect; true when the byte changed.
bool EcrireCasePreference(const TCasePreference& c, bool coche);

// What the groups and tabs shown depend on.
struct TFaitsVisibilitePreferences {
  bool DroitCorrecteur = false;   // the spell-check right
  bool AvecFicheProfesseur = false;  // a teacher record is connected
  bool ModeProfesseur = false;       // teacher mode, with or without a record
  bool BaseRestreinte = false;       // the base was read in a teacher's restricted form
  bool SansRestriction = false;      // the connected teacher has no restriction
  bool VoitAutresProfesseurs = false;  // the teacher's profile shows the other teachers' data
  bool DroitCourrierEtSMS = false;
};
// The session's facts now.
TFaitsVisibilitePreferences FaitsVisibilitePreferences();
struct TVisibilitePreferences {
  bool Correcteur = false;  // the spell-check group
  bool Masquage = false;    // the group that hides the other teachers' data
  bool Courrier = false;    // the letters/SMS tab
  bool General = true;      // the general tab: saving, teachers' files or masking shown
};
// Every other group, and the displays and brevet tabs, are always shown. The masking group is a
// teacher's (with a record, or in teacher mode on a base not read in restricted form), and then
// only for a teacher without restriction or whose profile shows the other teachers' data.
TVisibilitePreferences VisibilitePreferences(const TFaitsVisibilitePreferences& f);

// Heights of the preferences' layout: the teachers' files group holds its visible panels and 20
// pixels of frame; the page control is 30 pixels higher than the tallest tab's visible groups
// with twice the border.
constexpr int32_t kBordPreferences = 4;
int32_t HauteurGroupePanneaux(std::span<const int32_t> panneauxVisibles);
int32_t HauteurOngletsPreference(std::span<const int32_t> contenusOnglets);

// The NOTANET export byte: 0 no, 1 yes, 2 yes and records without those averages allowed.
struct TOptionsNotanet {
  bool Option1 = false, Option2 = false, Option2Active = false;
};
TOptionsNotanet OptionsNotanetDeOctet(uint8_t octet);
// The byte after box `tag` (1 or 2) became `coche`; the boxes follow (unticking 1 unticks and
// disables 2).
uint8_t OctetNotanetApres(int32_t tag, bool coche, TOptionsNotanet& options);

// The print-alarm threshold typed in its edit: the value, or the warning that refuses it.
struct TLectureSeuil {
  std::optional<int32_t> Valeur;
  std::string Message;  // empty when accepted
};
TLectureSeuil LireSeuilAlarme(std::string_view texte);

// The ENT login columns of the three lists (0 students, 1 teachers, 2 guardians): what the lists'
// screens answer.
struct TCrochetsPreference {
  // The list's working table exists (the preferences screen answers from the lists' tables).
  TCrochetUnique<bool(int32_t liste)> ListeConstruite{"TCrochetsPreference::ListeConstruite"};
  TCrochetUnique<void()> ActualiserColonnesListeResponsables{
      "TCrochetsPreference::ActualiserColonnesListeResponsables",
      TRempliParRien{"absent, no guardians list is shown whose columns would change"}};
};
KORVALE_DECLARER_CROCHETS(TCrochetsPreference, CrochetsPreference)
// The ENT login column of every built list made available and shown (or neither) by `avecENT`,
// then that list's columns applied again; a list not built keeps its column settings.
void AppliquerGestionENTColonnes(bool avecENT);

}  // namespace korvale
