// The product's settings: the settings class `TRegistre` and the product's tree
// under HKEY_CURRENT_USER "Software\Belcroft\<product> <major>.<minor>\":
//   Session\"Base 1".."Base 20"       recent bases, most recent first
//   Session\"NombreBasesMemorisees"    number of bases offered (10 at the first start)
//   Session\"BaseProfesseurSurDisquette", other session values
//   Radirir\...                        server values
//   Windows[\sub-keys]\<class><suffix> saved window placements "m;top;left;bottom;right"
// All values are texts.
//
// Failures: nothing throws. The class sets its error flag and text; the unit's
// operations give empty results on failed reads and ignore failed writes.
//
// Lifecycle and threads: `InitialiserRegistreProduit` (start-up) creates the
// process-wide settings object; `LibererRegistreProduit` (shutdown) frees it.
// Before, or after, the unit's operations read nothing and write nothing.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/system/VCLRegis.h"
#include "platform/BaseRegistre.h"

namespace korvale {

class TRegistre : public TAccesRegistre {
public:
  // `base`: the store (not owned); none means the process-wide store.
  explicit TRegistre(TBaseRegistre* base = nullptr) : TAccesRegistre(base) {}

  // Reads a text value (up to its first zero byte; a value longer than 16383
  // bytes fails). `valeur` is emptied first.
  void LireValeur(TRuche ruche, const std::string& nom, const std::string& chemin, std::string& valeur);
  void LireValeurUtilisateur(const std::string& chemin, const std::string& nom, std::string& valeur);
  // Creates the key when missing and writes a text value.
  void EcrireValeur(TRuche ruche, const std::string& nom, const std::string& chemin, const std::string& valeur);
  void EcrireValeurUtilisateur(const std::string& chemin, const std::string& nom, const std::string& valeur);
};

// What the application tells of itself (filled by the server application).
struct TInfosProduit {
  std::string nom;  // at most 255 characters, such as "KORVALE Radirir"
  int32_t majeur = 0;
  int32_t mineur = 0;
  int32_t version = 0;
  int32_t edition = 0;
};
using TFonctionInfosProduit = void (*)(TInfosProduit& infos);

// Creates the settings object (on `base`, or the process-wide store), builds the
// product root from the product information, then `LireNombreBasesMemorisees`.
void InitialiserRegistreProduit(TFonctionInfosProduit infos, int32_t nombreParDefaut, TBaseRegistre* base = nullptr);
void LibererRegistreProduit();
// "Software\Belcroft\KORVALE Radirir\10.0\" for this server; empty before start-up.
std::string DonnerRacineProduit();
// The settings object, or none outside start-up and shutdown; its error flag
// tells how the last operation went.
TRegistre* DonnerRegistreProduit();

void EcrireValeurSession(const std::string& nom, const std::string& valeur);
std::string LireValeurSession(const std::string& nom);
std::string LireValeurRadirir(const std::string& nom);
std::string LireBaseRecente(int32_t numero);
// Puts the file at the top of the recent bases (at most 20, no duplicate ignoring case).
void MemoriserBaseRecente(const std::string& nomFichier);
void MemoriserBaseProfesseur(const std::string& nomFichier);
// The stored number when present and a number; else defaut div 2, which is stored.
void LireNombreBasesMemorisees(int32_t defaut);
void EcrireNombreBasesMemorisees();
int32_t NombreBasesMemorisees();
// A file filter for the open dialog: the last base, or its folder + "*" + extension,
// or the program's folder + sous-dossier + "*" + extension; "*" + extension when the
// folder does not exist.
std::string DonnerFiltreDerniereBase(std::string extension, const std::string& sousDossier);

// --- Window placements ---
struct TRectangle {
  int32_t gauche = 0, haut = 0, droite = 0, bas = 0;
  int32_t Largeur() const { return droite - gauche; }
  int32_t Hauteur() const { return bas - haut; }
  bool operator==(const TRectangle&) const = default;
};
struct TPlacementFenetre {
  bool maximise = false;
  TRectangle normal;  // the restored rectangle, in screen pixels
};
// What the window system tells for placing a window.
struct TEnvironnementFenetre {
  TRectangle bureau;        // the whole desktop
  TRectangle ecran;         // the work area of the screen
  bool avecFichePrincipale = false;
  TRectangle fichePrincipale;
  bool avecProprietaire = false;  // the owner is a form
  TRectangle proprietaire;
};
// Form position modes of the window system.
enum TModePositionFenetre : uint8_t {
  mpConcue = 0, mpDefaut = 1, mpDefautPositionSeule = 2, mpDefautTailleSeule = 3,
  mpCentreEcran = 4, mpCentreBureau = 5, mpCentreFichePrincipale = 6, mpCentreProprietaire = 7,
};

// Writes "m;top;left;bottom;right" under root + "Windows" + each sub-key.
void EnregistrerPositionFenetre(const std::string& nomClasse, const TPlacementFenetre& placement,
                                const std::vector<std::string>& sousCles, const std::string& suffixe);
// Step 1: the saved placement, when it exists, splits into exactly five numbers and
// either is maximised or lies entirely within the desktop. Step 2, when nothing
// was restored and the mode is not 0: the window keeps its size (that of
// `placement.normal` on entry) and is moved by the mode. Answers whether the saved
// placement was restored; `placement` receives the placement to apply.
bool RestaurerPositionFenetre(const std::string& nomClasse, uint8_t mode, const std::vector<std::string>& sousCles,
                              const std::string& suffixe, const TEnvironnementFenetre& environnement,
                              TPlacementFenetre& placement);

}  // namespace korvale
