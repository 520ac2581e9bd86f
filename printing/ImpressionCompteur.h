// The application's named print actions and the report of the base counters.
//
// TDefinitionImpression runs an action by its name: "ImpressionCompteur"
// prints the counters report on the current printer; "ImportNouveauxElevesGEP"
// the students a GEP import brought and those it no longer knows
// (ImpressionNouveauxElevesGEP.h); "MailAssistance" opens the mail to the
// support service (messaging's, through a hook that answers false until
// messaging installs it) and needs no printer. Any other name answers false. Without any printer, the printing actions show "Aucune
// imprimante n'est disponible" and answer false.
//
// TImpressionCompteur prints, for each of the 110 counters of the open base,
// its label, its value, the ident found and the count found, as a printable
// list on the printer target. The rows and the base's name come from a source
// that the application installs (the server's counters rows); without one the
// rows are empty and the base has no name.
// Main thread only.
#pragma once

#include "foundation/objects/Crochets.h"

#include <cstdint>
#include <functional>
#include <string>

namespace korvale {

constexpr int32_t kNombreCompteursImpression = 110;

// What the counters report prints of counter i.
struct TLigneCompteurImpression {
  std::string libelle, valeur, ident, nombre;
};

struct TSourceCompteursImpression {
  TCrochetUnique<TLigneCompteurImpression(int32_t)> ligne{"TSourceCompteursImpression::ligne"};
  // The open base's file name.
  TCrochetUnique<std::string()> nomBase{"TSourceCompteursImpression::nomBase"};
};

// The source, each member installed by the unit that gives it.
TSourceCompteursImpression& DonnerSourceCompteursImpression();

// The support mail of messaging: answers whether its window was validated.
TCrochetUnique<bool()>& CrochetMailAssistance();

class TRapport;
// Prints a report on the current printer: `preparer` makes its printable (which the report
// owns) and sets its options. False when a printing exception was reported to the user (or was
// an interruption); other exceptions are raised. The application's reports all print so.
bool ImprimerRapportSurImprimante(const std::function<void(TRapport&)>& preparer);

class TImpressionCompteur {
 public:
  TImpressionCompteur() = delete;
  // The report's printable list (defined with the report, so that this header does not bring the
  // printable lists' names to every unit that runs a print definition).
  class TImprimable;
  // Prints the report; false when a printing exception was reported to the
  // user (or was an interruption); other exceptions are raised.
  static bool Imprimer();
};

class TDefinitionImpression {
 public:
  virtual ~TDefinitionImpression() = default;
  virtual bool Executer(const std::string& nom);
  // True when the printer knows a printer; else the message and false.
  static bool VerifierImprimante();
};

}  // namespace korvale
