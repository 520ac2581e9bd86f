#pragma once
// The process-wide report-card parameters: four styled text entries with their sizes and fonts,
// a row of switches, and the default bodies of the e-mails sent with report cards (a general one
// and one for companies). The record lives in memory only; it is zero-filled at start-up and set
// to its defaults each time the main base (index 0) is initialised, so that the e-mail texts take
// that base's school identity. The report-card content builder reads switch 5.
#include "foundation/values/TexteCourt.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace korvale {

inline constexpr int32_t NOMBRE_ENTREES_BULLETIN = 4;
// Characters an e-mail text holds before its terminator.
inline constexpr size_t LONGUEUR_MAX_TEXTE_EMAIL_BULLETIN = 1024;

#pragma pack(push, 1)
struct TEnregistrementParametresBulletins {
  bool PremierInterrupteur[NOMBRE_ENTREES_BULLETIN];
  bool SecondInterrupteur[NOMBRE_ENTREES_BULLETIN];
  // Values 1 to 8 of each entry.
  int32_t Valeurs[8][NOMBRE_ENTREES_BULLETIN];
  TTexteCourt<255> PremierTexte[NOMBRE_ENTREES_BULLETIN];
  TTexteCourt<255> SecondTexte[NOMBRE_ENTREES_BULLETIN];
  TTexteCourt<255> Police[NOMBRE_ENTREES_BULLETIN];
  // Switches 1 to 11 at index 0 to 10.
  bool Interrupteurs[11];
  char TexteEmail[LONGUEUR_MAX_TEXTE_EMAIL_BULLETIN + 1];
  char TexteEmailEntreprise[LONGUEUR_MAX_TEXTE_EMAIL_BULLETIN + 1];
  uint8_t Reglage1;
  uint8_t Reglage2;
  uint8_t Reglage3;
  TTexteCourt<255> TexteReglage;
  uint8_t Reglage4;
  uint8_t Reglage5;
};
#pragma pack(pop)
static_assert(offsetof(TEnregistrementParametresBulletins, PremierTexte) == 8 + 8 * 4 * 4 &&
              offsetof(TEnregistrementParametresBulletins, Interrupteurs) == 136 + 12 * 256 &&
              offsetof(TEnregistrementParametresBulletins, TexteEmail) == 3208 + 11 &&
              sizeof(TEnregistrementParametresBulletins) == 3219 + 2 * 1025 + 3 + 256 + 2);

class TParametresBulletins {
 public:
  // The record; zero-filled until the first initialisation.
  static TEnregistrementParametresBulletins& Parametres();
  // Writes the defaults into every field but switches 4 to 6, and builds the two e-mail texts from
  // the school identity of base `indice` (another index: the current base).
  static void InitialiserParametresBulletins(int32_t indice = -1);
  // Switch `numero` (1 to 11).
  static bool Interrupteur(int32_t numero);
  static std::string TexteEmail();
  static std::string TexteEmailEntreprise();
  // Back to zero, as at start-up.
  static void Vider();
};

// Runs the initialisation whenever the data of base 0 are made anew (after its parameters'
// defaults); `Liberer...` takes the hook back.
void InstallerParametresBulletins();
void LibererParametresBulletins();

}  // namespace korvale
