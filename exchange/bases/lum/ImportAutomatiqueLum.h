#pragma once
// The scheduled automatic import of the timetable (LUM) or planning (Quorvantis) export: its
// settings (the 360-byte block of the base parameters), the detection of a new export by the
// dates of a few watched files, and the update run (kinds 11 and 12) without any user. The
// main window's periodic refresh calls `VerifierImportAutomatique`.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/objects/Crochets.h"
#include "foundation/system/DateHeure.h"

namespace korvale {

// Modes of the scheduled import.
enum : uint8_t {
  kModeImportAutoArret = 0,
  kModeImportAutoHeureFixe = 1,
  kModeImportAutoFrequence = 2,
  kModeImportAutoPermanent = 3,
};
// Sources: what `Source` holds.
enum : uint8_t { kSourceImportAutoLum = 0, kSourceImportAutoQuorvantis = 1 };
// The status bit of a missing or unreadable export.
inline constexpr uint16_t kStatutImportAutoFichiersAbsents = 256;
// The content flags chosen on activation.
inline constexpr uint8_t kContenuImportAutoLum = 33;
inline constexpr uint8_t kContenuImportAutoQuorvantis = 1;
inline constexpr size_t kNombreFichiersImportAuto = 7;

// The settings as values; read from and written to the 360-byte block at their places, the
// bytes between them left as they are. Reading checks what a base file brings: a mode outside
// 0..3 reads as 0 (off), a number of hours outside 1..12 as 2.
struct TParametresImportAutomatique {
  uint8_t Mode = kModeImportAutoArret;
  TDateTime HeureFixe = 0;  // fraction of a day
  int32_t NombreHeures = 2;
  std::string Repertoire;   // at most 255 bytes (Windows-1252)
  std::array<TDateTime, kNombreFichiersImportAuto> DatesFichiers{};
  uint16_t Statut = 0;
  uint8_t Contenu = 0;
  TDateTime ProchaineVerification = 0;
  uint8_t Source = kSourceImportAutoLum;

  static TParametresImportAutomatique Lire(const uint8_t (&bloc)[360]);
  void Ecrire(uint8_t (&bloc)[360]) const;
  bool EstQuorvantis() const { return Source == kSourceImportAutoQuorvantis; }
};

// The settings of the current base.
TParametresImportAutomatique LireParametresImportAutomatique();
// Stores them in the current base through the block's setter (clients hear of it); written
// in place when the setter refuses (no base served).
void ModifierParametresImportAutomatique(const TParametresImportAutomatique& parametres);

// The watched files, positions 0 to 6; a Quorvantis source watches 0 and 6 only.
const std::array<const char*, kNombreFichiersImportAuto>& FichiersSurveillesImportAuto();

// The unit's state.
struct TEtatImportAutomatique {
  bool EnCours = false;         // a check or a run is going on (re-entry guard)
  bool ExportTrouve = false;    // a watched file changed and is old enough
  bool ExportEnAttente = false; // a watched file changed too recently (still being written)
  std::array<TDateTime, kNombreFichiersImportAuto> DatesNotees{};
};
TEtatImportAutomatique& EtatImportAutomatique();

// What the check asks of the screens: whether the import wizard or the settings window is open
// (absent: not open).
struct TServicesImportAutomatique {
  TCrochetUnique<bool()> EstAssistantOuvert{"TServicesImportAutomatique::EstAssistantOuvert"};
  TCrochetUnique<bool()> EstFenetreOuverte{"TServicesImportAutomatique::EstFenetreOuverte"};
};
TServicesImportAutomatique& ServicesImportAutomatique();

// The detection over the settings' folder: true when a watched file changed and is older than
// 0.0025 day (then `ExportTrouve`); a file changed more recently sets `ExportEnAttente` only.
bool DetecterExportModifie(const TParametresImportAutomatique& parametres);
// The periodic check: detection when due, the import at the next check after a detection.
void VerifierImportAutomatique();

// The next check moved on by a due check: one day (mode 1), N hours (mode 2); mode 3 never moves.
TDateTime AvancerProchaineVerification(const TParametresImportAutomatique& parametres);

// What the settings window does to the settings of the current base, apart from its controls:
// it works on the base's block in place and keeps a copy to put back on cancel. `estLum` false
// is the planning product (Quorvantis).
class TEditionImportAutoLum {
 public:
  explicit TEditionImportAutoLum(bool estLum);
  const TParametresImportAutomatique& Parametres() const { return p_; }
  bool EstLum() const { return estLum_; }
  // The check box: the import is on for this window's product (as opened, then as ticked).
  bool EstActive() const { return active_; }
  // The folder shown and validated: the block's, or the session's last folder of the product
  // when the block has none or belongs to the other product.
  const std::string& DossierAffiche() const { return p_.Repertoire; }
  // The check box ticked: the product's content and the fixed hour; unticked: off, no content.
  void Activer(bool coche);
  // The radio buttons by tag: 1 a fixed hour (one hour from now), 2 every hour, 3 at every check.
  void ChoisirFrequence(int32_t tag);
  // The frequency list's item (from 0): every item + 1 hours, checked now.
  void ChangerNombreHeures(int32_t item);
  // A typed time "hh:nn" or "hhhnn"; false (nothing changed) when it is no valid time. A new
  // time is next checked today when still to come, else tomorrow.
  bool SaisirHeure(const std::string& texte);
  // The fixed hour shown: the block's, or the time of now while it has none.
  TDateTime HeureAffichee() const;
  // The export folder; false (nothing changed) for a path longer than the block's 255 bytes,
  // which a cut would make another folder.
  bool DefinirRepertoire(const std::string& dossier);
  // Valider: the product becomes the source (off when the box is unticked), the block is stored
  // through its setter (the clients hear of it) and saved, and the folder kept as the product's
  // last one.
  void Valider();
  // Annuler: the block as it was when the window opened, byte for byte.
  void Annuler();

 private:
  void Appliquer();
  bool estLum_;
  bool active_ = false;
  uint8_t copie_[360];
  TParametresImportAutomatique p_;
};

// Where browsing for the export folder starts: the nearest existing folder of `repertoire`,
// else the base file's folder, else the program's; no folder is ever created for it.
std::string DossierDepartImportAuto(const std::string& repertoire, const std::string& dossierBase,
                                    const std::string& dossierProgramme);

// The start-up values of the import units, run once the domain's start-up list is done.
void InitialiserImportAutomatiqueLum();

}  // namespace korvale
