#pragma once
// The averages of an earlier school year taken from that year's base file into the history of
// the open base.
//
// The file is loaded beside the open base under a free base index (TBaseAutreImport: a file the
// base reader refuses imports nothing); only a base whose school year starts before the open
// base's is accepted. The window `TFicheTransfertHistorique` (FicheTransfertHistorique.h)
// describes the file's base and asks for confirmation; then the year is archived into the open base's history (ImporterHistorique,
// which first deletes that year's records, so a year imported twice is held once), the history
// display settings show every year held, the journal records code "4" and the open base is saved.
// Whatever happens, the auxiliary base is released and the caller's base index is current again.
// Main thread only.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/objects/Crochets.h"
#include "foundation/system/DateHeure.h"

namespace korvale {

// What the analysis found in the base being imported.
struct TypeRubriquesInfos {
  uint32_t NombreEvaluations = 0;          // student grades (".NOE")
  uint32_t NombreNiveaux = 0;
  uint32_t NombreAppreciationsBrevet = 0;  // of the level "4EME"
  std::string AutresAnnees;                // "2006 - 2007, 2007 - 2008"
};
TypeRubriquesInfos& RubriquesInfos();
// Fills RubriquesInfos from the current base.
void AnalyserBase();

// "2008-2009": the year of `debut` and the year of `debut` + 364 days.
std::string TexteAnneeScolaire(TDateTime debut);
// The refusal of a base of school year `annee` in a base of school year `anneeBase`.
std::string TexteRefusAnneeHistorique(int32_t annee, int32_t anneeBase);

// What the confirmation window shows: its texts and its list of 7 rows (label, value), read from the current
// base's parameters and the last analysis: build it while the base being imported is current.
struct TContenuTransfertHistorique {
  static TContenuTransfertHistorique Decrire();
  std::string Caption, LabelPrincipal, LabelAnnee, PanelSeparateur, BtnValider, BtnAnnuler;
  std::vector<std::pair<std::string, std::string>> ListeInfos;
};

// The window that shows the description and answers true when closed with "Valider" (installed
// by the screens). Absent: the description is put to the user as a yes/no question, so a
// headless run (no answer) imports nothing.
TCrochetUnique<bool(const TContenuTransfertHistorique& fiche)>& ConfirmationTransfertHistorique();
bool ConfirmerImportHistorique(const TContenuTransfertHistorique& fiche);

enum class TResultatImportMoyennes : uint8_t {
  Importe,        // archived, settings set, journal written, base saved
  FichierIllisible,
  AnneeRefusee,   // same or later school year
  Annule,         // not confirmed
  Echec,          // the archiving stopped on a failed write: the open base is not saved
};
// The entry of the main window's import menu, once the file is chosen.
TResultatImportMoyennes ImporterMoyennesAnneePrecedente(const std::string& nomFichier);

}  // namespace korvale
