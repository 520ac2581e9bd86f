// The product's option sets on the options mechanism: "Options KORVALE" (debug),
// "Options KORVALE Impression" (print switches) and "Test" (one option of each kind,
// for the options editor's example). Each set's live values are process-wide
// variables, set to their defaults by `InitialiserOptionsKORVALE` at start-up and
// changed only by the options editor (main thread, no locking).
// The options editor's window comes with the UI toolkit; the sets are usable without it.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/system/OptionsWrapper.h"

namespace korvale {

// "Options KORVALE"
extern bool OptionKORVALEDebug;                   // "debug"
extern bool VerificationSynchroRequeteActif;     // "VerificationSynchroRequete.actif"
// "Options KORVALE Impression"
extern bool OptionImpressionTraceCadre;          // "TraceCadre"
extern bool OptionImpressionAvecLoginMDP;        // "AvecLoginMDP"
extern bool OptionImpressionParametresInfosLecture;      // "Parametres.InfosLecture"
extern bool OptionImpressionParametresReinitialisation;  // "Parametres.Reinitialisation"

enum TypeEnumPourTest : uint8_t { Un, Deux, Trois, Quatre, Cinq, Six, Sept };

// The live values of the "Test" set (a record whose defaults are a second record).
struct TOptionsTest {
  bool NotreBool = false;
  int32_t NotreInt = 3;
  std::string MaChaine = "Yep";
  uint8_t MonEnum = Deux;
  uint8_t MonDomaine[7] = {};      // untyped set of 7 bytes
  uint32_t UnCardinal = 1500;
  int64_t UnInt64 = 99999999999;
  long double UnExtended = 3.141592653589793L;
  uint8_t TonSetOfType[1] = {};    // set of TypeEnumPourTest
  uint8_t TonSetOfNonType[4] = {}; // untyped set of 4 bytes
  double UneDate = 0;              // TDateTime
};
TOptionsTest DonnerOptionsTestParDefaut();
extern TOptionsTest OptionsTest;

class TOptionsWrapperKORVALE : public TOptionsWrapper {
public:
  TOptionsWrapperKORVALE();
  void DeclarerOptions(int32_t mode) override;
};

class TOptionsWrapperImpressionKORVALE : public TOptionsWrapper {
public:
  TOptionsWrapperImpressionKORVALE();
  void DeclarerOptions(int32_t mode) override;
};

class TOptionsWrapperTest : public TOptionsWrapper {
public:
  TOptionsWrapperTest();
  void DeclarerOptions(int32_t mode) override;
};

// Start-up: every live value takes its default.
void InitialiserOptionsKORVALE();

}  // namespace korvale
