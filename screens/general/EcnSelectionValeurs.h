// EcnSelectionValeurs: the entry routines through which screens choose school-life values
// (letter and SMS types, absence and lateness reasons, regimes, punishment kinds, dossier
// subjects), orientation values (orientations, specialities, options, host establishments,
// class-council answers) and
// report-card and fixed values (mentions, exam series, competence evaluations, establishment
// types, ASSR and B2I levels, appreciation categories, evolution marks) in the shared selection
// window.
// - Each routine is one row of data (`TChoixSelection`) run by `ExecuterChoix`; the fixed-value
//   choices (kind 0) are rows with a number of values, row R carrying value R - 1.
// - The texts that are rules (a reason's code and label, a regime's parts, an evolution's mark)
//   are plain functions, tested without a window.
// - The creation panels open the general parameters window (or the options' list editor)
//   through the screens' hooks, then refill the window.
// Texts are Windows-1252. Main thread only.
#pragma once

#include <cstdint>
#include <string>

namespace korvale {

class TControl;

// A reason's cell: the code and two spaces (4 characters at most together), then the label;
// 32 characters at most in all.
std::string TexteMotif(const std::string& code, const std::string& libelle);
// A regime's parts: "repas de midi", "repas du soir", "internat" as they apply, joined by ", ",
// the first with its first letter in upper case; empty when none applies.
std::string TextePrestationsRegime(uint8_t prestations, bool internat);
// A regime's main text: "code - label", or the label with its first letter in upper case.
std::string TexteRegime(const std::string& code, const std::string& libelle);
// The mark of an evolution value: 1 "+", 2 "=", 3 "-", otherwise empty.
std::string DonnerLibelleEvolution(uint8_t valeur);

// The choices that lower libraries ask the screens for: the SMS type of the SMS launch form
// (messaging/sms/FicheLancementSMS.h), its record number or 0.
void InitialiserSelectionValeurs();

bool ChoisirLettreType(TControl* controle, uint32_t categories);
bool ChoisirSMSType(TControl* controle);
bool ChoisirMotifAbsence(TControl* controle);
bool ChoisirMotifRetard(TControl* controle);
bool ChoisirRegime();
// The regimes' creation action: the general parameters on the regimes' value list.
void OuvrirParametresRegimeEleve();
// The caller reads the selected row: the kind is the row minus 1.
bool ChoisirGenrePunition(TControl* controle);
// Row 1 is none; row R > 1 is the behaviour subject of rank R - 1.
bool ChoisirObjetDossier(TControl* controle);
bool ChoisirOrientation(TControl* controle);
bool ChoisirSpecialite();
bool ChoisirOption(TControl* controle);
// A host establishment of the current orientation (and speciality, option); option 1 keeps
// those that teach the student's first language. The caller reads the item's `Numero`.
bool ChoisirEtablissement(TControl* controle);
// A host establishment's first cell: "(code) label", the code cut to two characters, the whole
// to 35.
std::string TexteEtablissementAccueil(const std::string& code, const std::string& libelle);
bool ChoisirReponseConseil();
bool ChoisirMention(TControl* controle);
bool ChoisirSerieBrevet();
// `valeur` is 0, or the chosen value of pillar `pilier`'s allowed evaluations; True only then.
bool ChoisirEvaluationCompetence(uint32_t pilier, uint8_t& valeur);
bool ChoisirGenreFiliere();
bool ChoisirNiveauASSR();
bool ChoisirNiveauB2I();
bool ChoisirCategorieAppreciation(TControl* controle);
// `texte` receives the chosen mark on a validation with a row chosen (True); unchanged otherwise.
bool ChoisirEvolution(TControl* controle, std::string& texte);

}  // namespace korvale
