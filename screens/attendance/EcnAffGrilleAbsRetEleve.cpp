/*
 * Runs the page where the absences, lateness, exclusions and infirmary visits of one or several
 * students are shown and edited on a week grid, with a detailed list and, for one student, a
 * summary. The controls come from a description table whose event and placing names are matched to
 * methods by the handler table. Opening docks the main panel in the host, then DefinirEleves and
 * Actualiser fill it; Actualiser rebuilds cache, rows, columns, grid and layout in that order.
 * Painters and editors share the displayed weeks and default reasons of EtatAbsRet() and the
 * current row of LignesAbsRet, so a row must be made current before it is read. Edits write within
 * a TModificationBase scope, then refresh through ApresModification or Actualiser.
 */
#include "screens/attendance/EcnAffGrilleAbsRetEleve.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "domain/reference/KorParametresBase.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorRegimeEleve.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorMotifAbsence.h"
#include "domain/schoollife/KorMotifRetard.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "foundation/system/MethodesChaine.h"
#include "domain/structure/KorMatiere.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "screens/attendance/EcnSaisiePassageInfirmerie.h"
#include "domain/schoollife/KorPassageInfirmerie.h"
#include "domain/reference/KorService.h"
#include "domain/schoollife/KorAbsenceCalculs.h"
#include "domain/schoollife/KorAbsenceInternat.h"
#include "domain/schoollife/KorAbsenceRepas.h"
#include "domain/schoollife/KorExclusionGrille.h"
#include "domain/schoollife/KorRetard.h"
#include "foundation/system/ReglagesRegionaux.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "netbase/NetXiKor.h"
#include "platform/AffichageMessage.h"
#include "screens/grades/EcnAffPhoto.h"
#include "screens/attendance/EcnAffRecapAbsRet.h"
#include "screens/attendance/EcnEtatAbsRet.h"
#include "screens/attendance/KorCourriersAbsRet.h"
#include "screens/attendance/KorGrilleAbsRetEleve.h"
#include "screens/attendance/KorGrilleAbsence.h"
#include "screens/general/EcnChoixDate.h"
#include "screens/general/EcnParametreEtablissement.h"
#include "screens/general/KorListeClasses.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/ImagesFenetrePrincipale.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/EcnSelectionValeurs.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/Combos.h"
#include "messaging/letters/KorLettreType.h"
#include "messaging/sms/KorLancementSMS.h"
#include "messaging/sms/KorSMS.h"
#include "messaging/sms/KorSMSType.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/wait/PatienceInterruption.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/lists/ColonnesTexte.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/grids/DonneesGrilleZoom.h"
#include "ui/grids/GrilleZoom.h"
#include "users/DroitsSession.h"

namespace korvale {

// Closing queues the form for a later freeing, so the instance can outlive the page it showed;
// OuvrirGrilleAbsRetEleve deletes a queued one before making another.
TFicheGrilleAbsRetEleve* FicheGrilleAbsRetEleve = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheGrilleAbsRetEleve);

namespace {

// The screen hooks test this flag as well as the form pointer, because a closed page may still
// have a form waiting to be freed.
bool GrilleAbsRetAffichee = false;  // between the opening and the closing of the page

constexpr const char* UNITE_GRILLE_ABS_RET = "EcnAffGrilleAbsRetEleve";
constexpr int32_t HAUTEUR_LISTE_SOUS_GRILLE = 170;
constexpr int32_t HAUTEUR_LISTE_FENETRE_BASSE = 64;   // its two title rows and a row
constexpr int32_t LARGEUR_RESUME = 190;   // the summary's width when its columns fit in it
// 14803425 is 0xE1E1E1, that is 225 in each of the three channels, so it reads as the same light
// grey whatever the order of the channels.
const TColor kGrisSansObjet = TColor(14803425);

// The tag is the mode itself: RBModeClick copies it into Mode. The order 0 to 3 must stay that of
// the RBMode array filled in the constructor and of the title tables indexed by Mode.
TLigneFiche GaMode(const char* nom, const char* cle, const char* texte, int32_t tag) {
  return {nom, "TRadioButton", "PanelRadiosAbsRet", EmpilerLigne(0, 1).Taille(110, 17).ALaLigneSiEtroit(), {cle, texte}, {},
          clNone, tag, {},
          {{"OnClick", "RBModeClick"}}};
}

// The placing name is "Placer" followed by the button's name and must exist in the handler table.
// The tag given here does not last: MettreAJourBoutonsJours overwrites it with 1 for a full day
// and 0 otherwise, which is why BtnJourClick finds the day by the button's rank in BtnJour.
TLigneFiche GaJour(int32_t jour) {
  static const char* const noms[7] = {"BtnJour0", "BtnJour1", "BtnJour2", "BtnJour3", "BtnJour4", "BtnJour5", "BtnJour6"};
  // Over its day's column of the grid; until the grid is made, at its designed spot.
  return {noms[jour], "TLumSpeedButton", "PanelJoursAbsRet", Calculer(std::string("Placer") + noms[jour], 40 + 60 * jour, 1, 22, 20),
          {}, {}, clNone, jour,
          {{"Hint", "Mettre ou enlever la journ\xC3\xA9" "e d'absence"}, {"ShowHint", "True"}},
          {{"OnClick", "BtnJourClick"}}};
}

// Indexed by day, then by meal (0 noon, 1 evening). The same names serve the description, the
// placing handlers and the constructor's lookups, so a renaming here reaches all three.
const char* const kNomsBoutonsRepas[7][2] = {{"BtnRepas0M", "BtnRepas0S"}, {"BtnRepas1M", "BtnRepas1S"},
                                             {"BtnRepas2M", "BtnRepas2S"}, {"BtnRepas3M", "BtnRepas3S"},
                                             {"BtnRepas4M", "BtnRepas4S"}, {"BtnRepas5M", "BtnRepas5S"},
                                             {"BtnRepas6M", "BtnRepas6S"}};
constexpr int32_t LARGEUR_BOUTON_REPAS = 34;

// Each button has a group of its own, from 20 for day 0 at noon to 20 + 6 * 2 + 1 = 33 for day 6
// in the evening, clear of the groups 7, 8 and 9 of the photo, summary and layout buttons. Sharing
// a group would make one meal release another.
TLigneFiche GaRepas(int32_t jour, int32_t repas) {
  const char* nom = kNomsBoutonsRepas[jour][repas];
  // Over its day's column of the grid; until the grid is made, at its designed spot. Each
  // button stays down on its own while the student misses the meal.
  return {nom, "TLumSpeedButton", "PanelRepasAbsRet",
          Calculer(std::string("Placer") + nom, 40 + 60 * jour + LARGEUR_BOUTON_REPAS * repas, 1, LARGEUR_BOUTON_REPAS, 18),
          repas == 0 ? TLibelleFiche{"EcnAffGrilleAbsRetEleveRepasMidi", "Midi"}
                     : TLibelleFiche{"EcnAffGrilleAbsRetEleveRepasSoir", "Soir"},
          TPoliceFiche(7, 0, "Arial"), clNone, jour * 2 + repas,
          {{"GroupIndex", std::to_string(20 + jour * 2 + repas)}, {"AllowAllUp", "True"},
           {"Hint", repas == 0 ? "Absent au repas de midi" : "Absent au repas du soir"}, {"ShowHint", "True"}},
          {{"OnClick", "BtnRepasClick"}}};
}

// The third field of a line names its parent, and the event names must be keys of the handler
// table. The week buttons carry their step in the tag, -1 or 1, which BtnSemaineClick passes on.
// Accented texts are written here in UTF-8, unlike the one-byte defaults given to GaTexte. A
// literal is cut in two after an escape when the next letter is a hexadecimal digit, as in "\xA9"
// "e", since the escape would otherwise swallow it.
const TDescriptionFiche DescriptionGrilleAbsRetEleve = {
    {"FicheGrilleAbsRetEleve", "TForm", "", Bornes(0, 0, 820, 580),
     {"EcnAffGrilleAbsRetEleveTitreFenetre", "Absences et retards de l'\xC3\xA9l\xC3\xA8ve"}, TPoliceFiche(8, 0, "Arial"),
     clNone, 0, {{"ClientWidth", "812"}, {"ClientHeight", "550"}}},
    {"PanelGrilleAbsRetEleve", "TPanel", "", Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"PanelTitreAbsRet", "TPanel", "PanelGrilleAbsRetEleve", Empiler().Taille(TPlacement::Reste, 30), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"LabelTitreAbsRet", "TLabel", "PanelTitreAbsRet", EmpilerLigne(8, 8).Taille(300, 16), {},
     TPoliceFiche(8, fsBold, "Arial")},
    {"BtnPhotoAbsRet", "TLumSpeedButton", "PanelTitreAbsRet", EmpilerLigne(8, 3).Taille(40, 23).ALaLigneSiEtroit(),
     {"EcnAffGrilleAbsRetElevePhoto", "Photo"}, {}, clNone, 0,
     {{"GroupIndex", "7"}, {"AllowAllUp", "True"}, {"Hint", "Photo de l'\xC3\xA9l\xC3\xA8ve"}, {"ShowHint", "True"}},
     {{"OnClick", "BtnPhotoClick"}}},
    {"BtnResumeAbsRet", "TLumSpeedButton", "PanelTitreAbsRet", EmpilerLigne(4, 3).Taille(50, 23),
     {"EcnAffGrilleAbsRetEleveResume", "R\xC3\xA9sum\xC3\xA9"}, {}, clNone, 0,
     {{"GroupIndex", "8"}, {"AllowAllUp", "True"}}, {{"OnClick", "BtnResumeClick"}}},
    // Owner drawn: each reason with a swatch of its colour.
    {"ComboMotifsAbsRet", "TComboBox", "PanelTitreAbsRet", EmpilerLigne(8, 4).Taille(180, 21).ALaLigneSiEtroit(), {}, {},
     clNone, 0,
     {{"Style", "csOwnerDrawFixed"}, {"DropDownCount", "20"}},
     {{"OnChange", "ComboMotifsChange"}, {"OnDrawItem", "ComboMotifsDrawItem"}}},
    {"BtnFermerAbsence", "TButton", "PanelTitreAbsRet", EmpilerLigne(8, 3).Taille(120, 23).ALaLigneSiEtroit(),
     {"EcnAffGrilleAbsRetEleveFermerAbsence", "Fermer l'absence"}, {}, clNone, 0, {},
     {{"OnClick", "BtnFermerAbsenceClick"}}},
    // Beside the title, for a student whose regime lodges him.
    {"LabelRegimeAbsRet", "TLabel", "PanelTitreAbsRet", EmpilerLigne(8, 8).Taille(60, 16).ALaLigneSiEtroit(),
     {"EcnAffGrilleAbsRetEleveHeberge", "H\xC3\xA9" "berg\xC3\xA9"}, TPoliceFiche(8, fsBold, "Arial"), clNone, 0,
     {{"Visible", "False"}}},
    {"PanelModesAbsRet", "TPanel", "PanelGrilleAbsRetEleve", Empiler().Taille(TPlacement::Reste, 26), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}, {"BorderWidth", "3"}}},
    {"PanelRadiosAbsRet", "TPanel", "PanelModesAbsRet", EmpilerLigne(4, 0).Taille(440, 20), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    GaMode("RBModeAbsences", "EcnAffGrilleAbsRetEleveModeAbsences", "Absences", 0),
    GaMode("RBModeRetards", "EcnAffGrilleAbsRetEleveModeRetards", "Retards", 1),
    GaMode("RBModeExclusions", "EcnAffGrilleAbsRetEleveModeExclusions", "Exclusions", 2),
    GaMode("RBModeInfirmerie", "EcnAffGrilleAbsRetEleveModeInfirmerie", "Infirmerie", 3),
    {"LabelSurLAnnee", "TLabel", "PanelModesAbsRet", EmpilerLigne(8, 3).Taille(75, 16).ALaLigneSiEtroit(),
     {"EcnAffGrilleAbsRetEleveSurLAnnee", "Sur l'ann\xC3\xA9" "e :"}},
    {"LabelTotalAbsRet", "TLabel", "PanelModesAbsRet", EmpilerLigne(2, 3).Taille(70, 16), {},
     TPoliceFiche(8, fsBold, "Arial")},
    {"BtnDispositionAbsRet", "TLumSpeedButton", "PanelModesAbsRet", EmpilerLigne(8, 0).Taille(90, 20).ALaLigneSiEtroit(),
     {"EcnAffGrilleAbsRetEleveListeSeparee", "Liste s\xC3\xA9par\xC3\xA9" "e"}, {}, clNone, 0,
     {{"GroupIndex", "9"}, {"AllowAllUp", "True"}}, {{"OnClick", "BtnDispositionClick"}}},
    {"PanelSemainesAbsRet", "TPanel", "PanelGrilleAbsRetEleve", Empiler().Taille(TPlacement::Reste, 26), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}, {"BorderWidth", "3"}}},
    {"BtnSemainePrecedente", "TButton", "PanelSemainesAbsRet", EmpilerLigne(4, 0).Taille(22, 20),
     {"EcnAffGrilleAbsRetEleveSemainePrecedente", "<"}, {}, clNone, -1,
     {{"Hint", "Semaine pr\xC3\xA9" "c\xC3\xA9" "dente"}, {"ShowHint", "True"}}, {{"OnClick", "BtnSemaineClick"}}},
    {"LabelSemainesAbsRet", "TLabel", "PanelSemainesAbsRet", EmpilerLigne(4, 3).Taille(200, 16)},
    {"BtnSemaineSuivante", "TButton", "PanelSemainesAbsRet", EmpilerLigne(4, 0).Taille(22, 20),
     {"EcnAffGrilleAbsRetEleveSemaineSuivante", ">"}, {}, clNone, 1,
     {{"Hint", "Semaine suivante"}, {"ShowHint", "True"}}, {{"OnClick", "BtnSemaineClick"}}},
    {"LabelModeAbsRet", "TLabel", "PanelSemainesAbsRet", EmpilerLigne(16, 3).Taille(140, 16).ALaLigneSiEtroit(), {}, {},
     clNone, 0,
     {{"Visible", "False"}}},
    {"ComboElevesAbsRet", "TComboBox", "PanelSemainesAbsRet", EmpilerLigne(4, 0).Taille(170, 21), {}, {}, clNone, 0,
     {{"Style", "csDropDownList"}, {"Visible", "False"}}, {{"OnChange", "ComboElevesChange"}}},
    // Under the rows of controls (each goes on more lines in a narrow page), the grid's area over
    // the list's: the list's area keeps a height of the window's height class under the grid, and
    // in the separate layout both areas share the page's height.
    {"PanelCorpsAbsRet", "TPanel", "PanelGrilleAbsRetEleve", Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"PanelZoneGrilleAbsRet", "TPanel", "PanelCorpsAbsRet", Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {},
     {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"PanelListeAbsRet", "TPanel", "PanelCorpsAbsRet", Empiler().Taille(TPlacement::Reste, HAUTEUR_LISTE_SOUS_GRILLE),
     {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}, {"BorderWidth", "3"}}},
    // As wide as its columns within its area; centred in the separate layout.
    {"ListeAbsRet", "TLumSortedStringList", "PanelListeAbsRet", Calculer("PlacerListeAbsRet", 3, 3, 600, 164), {},
     TPoliceFiche(8, 0, "Arial"), clWhite, 0, {{"FixedCols", "0"}, {"DefaultRowHeight", "19"}, {"ScrollBars", "ssBoth"}},
     {{"SurAccederAuPremier", "ListeAbsRetSurAccederAuPremier"},
      {"SurAvancer", "ListeAbsRetSurAvancer"},
      {"SurSauverPointeurs", "ListeAbsRetSurSauverPointeurs"},
      {"SurRestaurerPointeurs", "ListeAbsRetSurRestaurerPointeurs"}}},
    {"PanelJoursAbsRet", "TPanel", "PanelZoneGrilleAbsRet", Aligner(alTop, 22), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    GaJour(0), GaJour(1), GaJour(2), GaJour(3), GaJour(4), GaJour(5), GaJour(6),
    // Under the day buttons, the meal buttons of a student who takes meals at the school.
    {"PanelRepasAbsRet", "TPanel", "PanelZoneGrilleAbsRet", Aligner(alTop, 20), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
    GaRepas(0, 0), GaRepas(0, 1), GaRepas(1, 0), GaRepas(1, 1), GaRepas(2, 0), GaRepas(2, 1), GaRepas(3, 0),
    GaRepas(3, 1), GaRepas(4, 0), GaRepas(4, 1), GaRepas(5, 0), GaRepas(5, 1), GaRepas(6, 0), GaRepas(6, 1),
    {"PanelResumeAbsRet", "TPanel", "PanelZoneGrilleAbsRet", Aligner(alRight, LARGEUR_RESUME), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}, {"BorderWidth", "3"}, {"Visible", "False"}}},
    {"ListeResumeAbsRet", "TLumStringList", "PanelResumeAbsRet", Aligner(alClient), {}, TPoliceFiche(8, 0, "Arial"),
     clWhite, 0, {{"FixedCols", "0"}, {"DefaultRowHeight", "17"}, {"ScrollBars", "ssVertical"}}},
    // The week grid is made over this panel once the form is built.
    {"PanelGrilleSemaine", "TPanel", "PanelZoneGrilleAbsRet", Aligner(alClient), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
};

using FGA = TFicheGrilleAbsRetEleve;
// Built once, on the first call, and handed out by reference to both the constructor and the
// registration of the description. Each key must be spelt exactly as in the description; adding an
// event or a computed place there means adding its line here.
const TGestionnairesFiche& GestionnairesGrilleAbsRetEleve() {
  static const TGestionnairesFiche gestionnaires = [] {
  TGestionnairesFiche g = {
      {"RBModeClick", &FGA::RBModeClick},
      {"BtnJourClick", &FGA::BtnJourClick},
      {"BtnPhotoClick", &FGA::BtnPhotoClick},
      {"BtnResumeClick", &FGA::BtnResumeClick},
      {"BtnDispositionClick", &FGA::BtnDispositionClick},
      {"BtnSemaineClick", &FGA::BtnSemaineClick},
      {"ComboElevesChange", &FGA::ComboElevesChange},
      {"ComboMotifsChange", &FGA::ComboMotifsChange},
      {"ComboMotifsDrawItem", &FGA::ComboMotifsDrawItem},
      {"BtnFermerAbsenceClick", &FGA::BtnFermerAbsenceClick},
      {"ListeAbsRetSurAccederAuPremier", &FGA::ListeAbsRetSurAccederAuPremier},
      {"ListeAbsRetSurAvancer", &FGA::ListeAbsRetSurAvancer},
      {"ListeAbsRetSurSauverPointeurs", &FGA::ListeAbsRetSurSauverPointeurs},
      {"ListeAbsRetSurRestaurerPointeurs", &FGA::ListeAbsRetSurRestaurerPointeurs},
      {"PlacerListeAbsRet", &FGA::PlacerListeAbsRet},
      PlaceurFiche<FGA>("PlacerBtnJour0", [](FGA& f) { return f.PlacerBoutonJour(0); }),
      PlaceurFiche<FGA>("PlacerBtnJour1", [](FGA& f) { return f.PlacerBoutonJour(1); }),
      PlaceurFiche<FGA>("PlacerBtnJour2", [](FGA& f) { return f.PlacerBoutonJour(2); }),
      PlaceurFiche<FGA>("PlacerBtnJour3", [](FGA& f) { return f.PlacerBoutonJour(3); }),
      PlaceurFiche<FGA>("PlacerBtnJour4", [](FGA& f) { return f.PlacerBoutonJour(4); }),
      PlaceurFiche<FGA>("PlacerBtnJour5", [](FGA& f) { return f.PlacerBoutonJour(5); }),
      PlaceurFiche<FGA>("PlacerBtnJour6", [](FGA& f) { return f.PlacerBoutonJour(6); }),
      {"BtnRepasClick", &FGA::BtnRepasClick},
  };
  // The fourteen meal placers are made in a loop from the shared name table. The day and meal are
  // captured by value because the placers are called long after the loop has ended.
  for (int32_t jour = 0; jour < 7; ++jour)
    for (int32_t repas = 0; repas < 2; ++repas)
      g.push_back(PlaceurFiche<FGA>(std::string("Placer") + kNomsBoutonsRepas[jour][repas],
                                    [jour, repas](FGA& f) { return f.PlacerBoutonRepas(jour, repas); }));
  return g;
  }();
  return gestionnaires;
}

// The result is in the base's one-byte text, as the defaults are. It has to go through
// TexteBaseVersEcran before it is drawn or put in a control.
std::string GaTexte(const char* cle, const char* defaut) { return TraduireCleOuDefaut(cle, defaut); }
// A text longer than its cell ends with an ellipsis.
void GaDessiner(TLumStringList* l, TRect& r, const std::string& texte, uint32_t alignement = DT_LEFT) {
  // The conversion to screen text is done here, so callers pass base text; text already converted
  // would be converted twice.
  DessinerTexteCellule(l->Canvas(), r, 2, 2, TexteBaseVersEcran(texte), alignement | DT_SINGLELINE | DT_END_ELLIPSIS);
}
bool GaAbsence() { return LigneAbsRetCourante().Genre == glaAbsence; }
// A cell of an absence's column: painted by `texte` on an absence row, grey and empty elsewhere.
TPeintreColonne GaPeintreAbsence(std::function<std::string()> texte, uint32_t alignement) {
  // The text function takes no argument: it reads the current row, which the list has made current
  // before painting. It is captured by copy since the painter stays in the column after the
  // declaring method has returned.
  return [texte, alignement](TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState etat) {
    if (!GaAbsence()) {
      // A selected cell keeps the selection's background; filling it with grey would leave a hole
      // in the highlighted row.
      if (!(etat & gdSelected)) {
        l->Canvas().Brush.Color = kGrisSansObjet;
        l->Canvas().FillRect(r);
      }
      return;
    }
    GaDessiner(l, r, texte(), alignement);
  };
}
TPeintreColonne GaPeintreTexte(std::function<std::string()> texte, uint32_t alignement = DT_LEFT) {
  // As with the absence painter, the text comes from the row made current beforehand: by the
  // page's row handlers for the main list, by a wrapping painter for the summary. Called outside
  // such a traversal it would paint whatever row was last used.
  return [texte, alignement](TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState) {
    GaDessiner(l, r, texte(), alignement);
  };
}
std::string GaOuiNon(uint8_t v) {
  return v ? GaTexte("EcnAffGrilleAbsenceEleveOui", "Oui") : GaTexte("EcnAffGrilleAbsenceEleveNon", "Non");
}

// The reason of the row: a square of its colour, then its label; nothing on a meal row.
void GaDessinerMotif(TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState etat) {
  if (LigneAbsRetCourante().Genre == glaAbsenceRepas) {
    if (!(etat & gdSelected)) {
      l->Canvas().Brush.Color = kGrisSansObjet;
      l->Canvas().FillRect(r);
    }
    return;
  }
  DessinerMotifLigneAbsRet(l, r);
}

// A column's title, bold, on the second header row; over the first, a column in a group shows
// the group's title (`groupe`) across the group's columns, the others nothing.
TPeintreColonne GaPeintreTitre(const char* cle, const char* defaut, std::string groupe) {
  // The key and the default are kept as bare pointers, so they must be literals or live as long as
  // the column. The group's text is copied, as it is often composed on the fly from the displayed
  // weeks.
  return [cle, defaut, groupe](TLumStringList* liste, int32_t col, int32_t row, TRect& r, TListLumDrawState) {
    TCanvas& canvas = liste->Canvas();
    canvas.Font.Style = fsBold;
    canvas.Font.Color = clBlack;
    if (row != 0) {
      DessinerTexteCellule(canvas, r, 2, 2, TexteCleVersEcran(cle, defaut),
                           DT_SINGLELINE | DT_CENTER);
      return;
    }
    if (groupe.empty()) return;
    std::string nom;
    // Cells count their columns from 0 and the list's positions start at 1, hence the col + 1 here
    // and in the next call. The title is then laid out over the rectangle of the whole group
    // rather than the cell's, so it reads as one text across the columns.
    liste->DonnerNomColonneAPosition(col + 1, nom);
    TRect etendue = r;
    liste->CalculerRectGroupeTitre(nom, col + 1, etendue, 0);
    PeindreSurEtendue(canvas, r, etendue, [&](const TRect& e) {
      // Too long for its columns (large fonts in a small window), it ends with an ellipsis.
      DessinerTexteCellule(canvas, e, 2, 2, TexteBaseVersEcran(groupe), DT_SINGLELINE | DT_CENTER | DT_END_ELLIPSIS);
    }, true);
  };
}

// The row's subject, bold.
TPeintreColonne GaPeintreMatiere() {
  // Subject 0 means none and leaves the cell empty. The bold style is taken off afterwards because
  // the canvas is shared with the cells painted next.
  return [](TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState) {
    const uint32_t matiere = LigneAbsRetCourante().Matiere;
    if (matiere == 0) return;
    l->Canvas().Font.Style = fsBold;
    GaDessiner(l, r, DonnerLibelleMatiereDeReference(matiere, false));
    l->Canvas().Font.Style = 0;
  };
}

// The summary's date: "depuis le 03/02" for an open absence, "03/02 au 05/02 (2h00)" for
// another; the lateness's date; the meal and boarding texts without their prefix.
std::string DonnerTexteDateResumee() {
  const TLigneAbsRet& l = LigneAbsRetCourante();
  // The first five characters of the short date are its day and month: "03/02/24" gives "03/02".
  const auto jourMois = [](int64_t place) { return DateCourteVersTexte(DonnerDateDePlace(int32_t(place))).substr(0, 5); };
  switch (l.Genre) {
    case glaAbsence:
      // An open absence holds a marker instead of an end place, so it is dealt with before
      // anything turns PlaceFin into a date.
      if (l.PlaceFin == PLACE_LIGNE_OUVERTE)
        return GaTexte("EcnAffGrilleAbsRetEleveDepuisLe", "depuis le") + " " + jourMois(l.PlaceDebut);
      return jourMois(l.PlaceDebut) + " " + GaTexte("EcnAffGrilleAbsRetEleveAu", "au") + " " + jourMois(l.PlaceFin) + " (" +
             DonnerTexteHeuresCours() + ")";
    case glaAbsenceRepas: return DonnerTexteLigneAbsenceRepas(false);
    case glaAbsenceInternat: return DonnerTexteLigneAbsenceInternat(false);
    default: return jourMois(l.PlaceDebut);
  }
}

// Hundredths as "1,50" (the regional separator).
std::string GaCentiemes(uint32_t centiemes) { return TexteCentiemesRegional(centiemes); }

// The school year's last week (1 to 52).
int32_t GaDerniereSemaine() {
  // Whole weeks between the two dates, plus the one under way: an end 300 days after the start
  // gives 300 / 7 = 42, plus 1, so week 43. The clamp keeps at least week 1 when the end precedes
  // the start and stops at the grid's number of weeks.
  const double debut = std::floor(DebutPremiereSemaine()), fin = std::floor(ParametresBase().FinAnneeScolaire);
  return std::clamp(int32_t((fin - debut) / 7) + 1, 1, NOMBRE_SEMAINES_GRILLE);
}


}  // namespace

TFicheGrilleAbsRetEleve::TFicheGrilleAbsRetEleve(TComponent* AOwner) : TForm(AOwner) {
  // Raised while controls are filled by code. RBModeClick, ComboElevesChange, ComboMotifsChange
  // and BtnRepasClick test it, so that setting a control here does not start a refresh on a
  // half-built form.
  creation_ = true;
  // The controls exist only after this call; the lookups below go by the names of the description,
  // so they must follow it and use the same spelling.
  ConstruireFiche(*this, DescriptionGrilleAbsRetEleve, GestionnairesGrilleAbsRetEleve());
  PanelGrilleAbsRetEleve = &ControleFiche<TPanel>(*this, "PanelGrilleAbsRetEleve");
  PanelGrilleSemaine = &ControleFiche<TPanel>(*this, "PanelGrilleSemaine");
  PanelListeAbsRet = &ControleFiche<TPanel>(*this, "PanelListeAbsRet");
  PanelJours = &ControleFiche<TPanel>(*this, "PanelJoursAbsRet");
  PanelResume = &ControleFiche<TPanel>(*this, "PanelResumeAbsRet");
  ListeResume = &ControleFiche<TLumStringList>(*this, "ListeResumeAbsRet");
  LabelTitre = &ControleFiche<TLabel>(*this, "LabelTitreAbsRet");
  ComboMotifs = &ControleFiche<TComboBox>(*this, "ComboMotifsAbsRet");
  BtnFermerAbsence = &ControleFiche<TButton>(*this, "BtnFermerAbsence");
  BtnPhoto = &ControleFiche<TLumSpeedButton>(*this, "BtnPhotoAbsRet");
  BtnResume = &ControleFiche<TLumSpeedButton>(*this, "BtnResumeAbsRet");
  BtnDisposition = &ControleFiche<TLumSpeedButton>(*this, "BtnDispositionAbsRet");
  BtnSemainePrecedente = &ControleFiche<TButton>(*this, "BtnSemainePrecedente");
  BtnSemaineSuivante = &ControleFiche<TButton>(*this, "BtnSemaineSuivante");
  LabelSemaines = &ControleFiche<TLabel>(*this, "LabelSemainesAbsRet");
  LabelSurLAnnee = &ControleFiche<TLabel>(*this, "LabelSurLAnnee");
  LabelTotal = &ControleFiche<TLabel>(*this, "LabelTotalAbsRet");
  LabelMode = &ControleFiche<TLabel>(*this, "LabelModeAbsRet");
  ComboEleves = &ControleFiche<TComboBox>(*this, "ComboElevesAbsRet");
  const char* modes[4] = {"RBModeAbsences", "RBModeRetards", "RBModeExclusions", "RBModeInfirmerie"};
  // The rank in this array is the value of Mode, as is the tag of each button.
  for (int32_t i = 0; i < 4; ++i) RBMode[i] = &ControleFiche<TRadioButton>(*this, modes[i]);
  for (int32_t i = 0; i < 7; ++i)
    BtnJour[i] = &ControleFiche<TLumSpeedButton>(*this, "BtnJour" + std::to_string(i));
  PanelRepas = &ControleFiche<TPanel>(*this, "PanelRepasAbsRet");
  LabelRegime = &ControleFiche<TLabel>(*this, "LabelRegimeAbsRet");
  for (int32_t jour = 0; jour < 7; ++jour)
    for (int32_t repas = 0; repas < 2; ++repas)
      BtnRepas[jour][repas] = &ControleFiche<TLumSpeedButton>(*this, kNomsBoutonsRepas[jour][repas]);
  ListeAbsRet = &ControleFiche<TLumSortedStringList>(*this, "ListeAbsRet");
  RBMode[0]->SetChecked(true);
  EnregistrerBoutonPhoto(BtnPhoto);
  // The grid does not exist yet at this point, so the day and meal placers find no column and fall
  // back on their designed spots.
  ReplacerControles(*this);
  creation_ = false;
}

TFicheGrilleAbsRetEleve::~TFicheGrilleAbsRetEleve() {
  // Undoes the constructor's registration of the button, while the button still exists.
  RetirerBoutonPhoto(BtnPhoto);
  // The columns' painters and editors hold a pointer to this form, so they are dropped before the
  // form goes. The grid, whose handlers hold it too, is freed last by the call that also made it
  // its own.
  ListeAbsRet->Liste()->SupprimerColonnes();
  ListeResume->SupprimerColonnes();
  LibererGrilleAbsences(Grille);
}

// A connected teacher depends on the school's setting for teachers, anybody else on the right to
// manage absences. The grid's gestures, the list's options and the reasons' combo all follow this
// answer; the letter and SMS columns have their own rights.
bool TFicheGrilleAbsRetEleve::EntreeAutorisee() {
  return EstModeProfesseur() ? ProfesseurAutoriseSaisieAbsences() : AvecDroitGestionAbsences();
}

// Keeps the numbers sorted and without duplicates: 7, 3, 7 becomes 3, 7. The tests on
// Eleves.size() that tell one student from several rely on this. Nothing is redrawn here, so the
// caller follows with Actualiser.
void TFicheGrilleAbsRetEleve::DefinirEleves(const std::vector<uint32_t>& eleves) {
  Eleves = eleves;
  std::sort(Eleves.begin(), Eleves.end());
  Eleves.erase(std::unique(Eleves.begin(), Eleves.end()), Eleves.end());
}

void TFicheGrilleAbsRetEleve::ChoisirMode(uint8_t mode) {
  // A mode above 3 is brought back to 3, the last index of RBMode and of the title tables. The
  // button is checked under creation_ so that its click handler does not refresh the page a first
  // time before the call below.
  Mode = std::min<uint8_t>(mode, 3);
  creation_ = true;
  RBMode[Mode]->SetChecked(true);
  creation_ = false;
  Actualiser(false);
}

// The full refresh, to be used when the weeks, the mode, the students or the layout change. The
// order counts: the students are set before the cache is filled, the rows before they are counted,
// the grid before anything placed over its columns, and the font before the widths measured with
// it. `recharger` forces a new grid; otherwise the present one is moved to the first displayed
// week.
void TFicheGrilleAbsRetEleve::Actualiser(bool recharger) {
  const TypeDomaineHebdomadaire& semaines = EtatAbsRet().SemainesAffichees;
  // With no week displayed the page still needs one to build on, and takes week 1.
  const int32_t semaine = std::max(1, TMethodesDomaine::DonnerPremiereSemaine(semaines));
  // The summary describes one student, so it closes when the selection is empty or has several and
  // does not come back by itself afterwards.
  if (Eleves.size() != 1) ResumeAffiche = false;
  DefinirElevesGrilleAbsences(Eleves);
  RemplirExclusionsSemaine(semaine);
  // Takes no argument: it works from the students given just above and from the shared displayed
  // weeks. Both must be up to date before this call, and any later change to either needs another
  // one.
  RemplirCacheGrilleAbsences();
  DeclarerColonnes();
  DeclarerColonnesResume();
  RemplirLignesElevesListe(Mode, Eleves);
  // 0 stands for no student in particular, whether the selection is empty or has several.
  const uint32_t eleve = Eleves.size() == 1 ? Eleves[0] : 0;
  // The drawing handler is wrapped only when the grid has just been made. Wrapping it on each
  // refresh would pile one wrapper over another, painting each cell as many times.
  if (Grille == nullptr || recharger) {
    const int32_t colonnes = std::max(1, int32_t(ParametresBase().GrilleHoraire.NombreJoursOuvres));
    CreerGrilleAbsences(Grille, this, PanelGrilleSemaine, colonnes, semaine, eleve);
    // Each place first takes the students' absence colour from the presence source, then the
    // grid's own marks (hatching, midday line) over it.
    Grille->OnDrawCell = [this, dessiner = Grille->OnDrawCell](TComponent* s, int32_t col, int32_t row, const TRect& r) {
      // `dessiner` holds the grid's own handler, captured before this one replaces it. Without a
      // presence source the cell is left to that handler alone.
      auto* surface = dynamic_cast<TGrille*>(s);
      if (surface && DonneesGrilleZoom().Presence) {
        surface->Canvas().Brush.Style = bsSolid;
        surface->Canvas().Brush.Color = CouleurCellule(col, row);
        surface->Canvas().FillRect(r);
      }
      if (dessiner) dessiner(s, col, row, r);
      // Drawn last, since the grid's own handler paints over the same cell and would cover them.
      if (surface && DonneesGrilleZoom().Presence) DessinerMarquesCellule(surface->Canvas(), col, row, r);
    };
  }
  // Read-only: the grid takes no gesture.
  if (EntreeAutorisee()) {
    // Set again on each refresh, because the grid can be kept while the rights or the number of
    // students change.
    Grille->SurGrilleMouseDown = [this](TComponent* s, TMouseButton b, TShiftState sh, int32_t x, int32_t y,
                                        TCoordonneeGrille c) { GrilleMouseDown(s, b, sh, x, y, c); };
    Grille->SurGrilleMouseUp = [this](TComponent* s, TMouseButton b, TShiftState sh, int32_t x, int32_t y,
                                      TCoordonneeGrille c) { GrilleMouseUp(s, b, sh, x, y, c); };
    Grille->SurGrilleMouseMove = [this](TComponent*, TShiftState, int32_t, int32_t, TCoordonneeGrille c) {
      GrilleMouseMove(c);
    };
    // Cleared first, as the grid may keep the handler from an earlier display of one student. With
    // several students a cell has no single record from which a reason could be taken.
    Grille->SurGrilleRightClick = nullptr;
    if (Eleves.size() == 1)
      Grille->SurGrilleRightClick = [this](TComponent*, TMouseButton, TShiftState, int32_t, int32_t,
                                           TCoordonneeGrille c) { PrendreMotifCellule(c); };
  } else {
    // The move handler needs no clearing: GrilleMouseMove returns at once unless a press has
    // raised enfoncee_, and presses no longer arrive.
    Grille->SurGrilleMouseDown = nullptr;
    Grille->SurGrilleMouseUp = nullptr;
    Grille->SurGrilleRightClick = nullptr;
  }
  PositionnerGrilleAbsences(*Grille, semaine);
  ActualiserGrilleAbsences(*Grille, semaines);
  DefinirEleveGrilleAbsences(*Grille, eleve);
  RemplirComboMotifs();
  AfficherTitre();
  MettreAJourEnteteEleves();
  AfficherBoutonsRepas();
  AfficherCompteurs();
  MettreAJourBoutonsJours();
  // Once the rows are counted: a change of font repaints the list.
  AppliquerTaillesListes();
  MettreEnPage();
  LabelSemaines->SetCaption(TexteBaseVersEcran(DonnerTexteSemaines(semaines)));
  const int32_t derniere = GaDerniereSemaine();
  // DecalerSemainesAffichees changes the weeks it is given and answers whether the shift was
  // possible. Only the answer is wanted here, so it works on a copy, taken afresh before the
  // second trial; the shared weeks stay as they are.
  TypeDomaineHebdomadaire essai = semaines;
  BtnSemainePrecedente->SetEnabled(DecalerSemainesAffichees(essai, -1, derniere));
  essai = semaines;
  BtnSemaineSuivante->SetEnabled(DecalerSemainesAffichees(essai, 1, derniere));
  // The photo of the one student, or none.
  BtnPhoto->SetEnabled(AvecDroitPhotosEleves());
  // The photo window keeps a separate state for each layout, 6 for the separate list and 5 for the
  // list under the grid. Student 0 clears the photo.
  if (FichePhotoCreee()) AfficherFichePhoto(eleve, ListeSeparee ? 6 : 5);
  Grille->Invalidate();
}

void TFicheGrilleAbsRetEleve::MettreAJourEnteteEleves() {
  const int32_t lignes = DonnerLignesVisiblesGrilleAbsRet(ParametresBase().GrilleHoraire.PlacesParJour, ListeSeparee);
  // The number of hours in view depends on the layout, as the separate list takes half the page
  // from the grid.
  Grille->SetVisibleRow(lignes);
  static const char* const cles[4][2] = {{"EcnAffGrilleAbsRetEleveAbsenceDe", "Absences de"},
                                         {"EcnAffGrilleAbsRetEleveRetardDe", "Retards de"},
                                         {"EcnAffGrilleAbsRetEleveExclusionDe", "Exclusions de"},
                                         {"EcnAffGrilleAbsRetEleveInfirmerieDe", "Passages \xE0 l'infirmerie de"}};
  // Emptying and filling the combo must not be taken for a choice of the user: ComboElevesChange
  // would otherwise narrow the selection to one student.
  creation_ = true;
  ComboEleves->Items().Clear();
  if (ListeSeparee) {
    // With several students, item 0 stands for the whole selection and shifts the students by one;
    // ComboElevesChange takes that one off again. The two conditions must stay the same.
    if (Eleves.size() > 1)
      ComboEleves->Items().Add(
          TexteBaseVersEcran(GaTexte("EcnAffGrilleAbsRetEleveLaSelection", "La s\xE9lection")));
    for (uint32_t e : Eleves) {
      // Declared inside the loop, so a student who is not found gives an empty item rather than
      // the previous name. The item is added all the same, which keeps the combo's positions in
      // step with Eleves.
      std::string nom;
      TableEleve().SurReference(e, [&] { return nom = DonnerNomEleve(4), true; });
      ComboEleves->Items().Add(TexteBaseVersEcran(nom));
    }
    ComboEleves->SetItemIndex(Eleves.empty() ? -1 : 0);
    LabelMode->SetCaption(TexteBaseVersEcran(GaTexte(cles[Mode][0], cles[Mode][1]) + " "));
  }
  ComboEleves->SetVisible(ListeSeparee);
  LabelMode->SetVisible(ListeSeparee);
  creation_ = false;
}

namespace {

// Each column of `l` as wide as `largeur` answers for its name (-1: as declared), never narrower
// than its title in the list's bold font with the cell's margins (a picture title keeps its width).
void DimensionnerColonnesAbsRet(TLumStringList& l, const std::function<int32_t(const std::string&)>& largeur) {
  // Works on the list's canvas with the list's own font, so it has to come after any change of
  // that font; otherwise the titles are measured at the old size.
  TCanvas& canvas = l.Canvas();
  canvas.Font = l.Font();
  canvas.Font.Style = fsBold;
  for (int32_t c = 1; c <= l.DonnerNombreColonnes(); ++c) {
    const TInfoColonne& colonne = *l.Colonne(c);
    const int32_t voulue = largeur(colonne.Nom);
    // A negative answer leaves the declared width untouched, without even comparing it with the
    // title.
    if (voulue < 0) continue;
    // Tests the start of the name, which covers both "ColPubli" and "ColPubliSMS". Their title is
    // a picture and their text a whole sentence; measuring it would make a narrow column very
    // wide.
    const bool image = colonne.Nom.rfind("ColPubli", 0) == 0;
    // The title's cell keeps 3 pixels on its left and 7 on its right (the sort mark's place).
    const int32_t titre = image ? 0 : canvas.TextWidth(TexteBaseVersEcran(colonne.Titre)) + 12;
    // The wider of the two wins: with 36 wanted and a title of 30 pixels, 30 + 12 = 42 is used.
    l.DefinirLargeurColonne(c, std::max(voulue, titre));
  }
  canvas.Font.Style = 0;
}

}  // namespace

void TFicheGrilleAbsRetEleve::AppliquerTaillesListes() {
  // The window classes are brought into 1 to 6 before they choose the font, the row height and the
  // widths.
  const int32_t classe = std::clamp(ClasseLargeurFenetre, 1, 6);
  TLumStringList& l = *ListeAbsRet->Liste();
  const int32_t taille = TailleFonteListeClasses(uint8_t(classe), GrandePoliceEcrans);
  // The test avoids a needless repaint, as changing the font redraws the list even when the size
  // is the same.
  if (l.Font().Size() != taille) l.ChangeFont([taille](TFont& f) { f.SetSize(taille); });
  l.SetDefaultRowHeight(HauteurLigneListeClasses(uint8_t(std::clamp(ClasseHauteurFenetre, 1, 6))));
  const bool plusieurs = Eleves.size() > 1;
  // The wanted widths depend on the mode because the same column names are used again from one
  // mode to the next with other contents.
  DimensionnerColonnesAbsRet(
      l, [&](const std::string& nom) { return LargeurColonneListeAbsRet(Mode, plusieurs, nom, classe); });
  if (ListeResume->Font().Size() != 8) ListeResume->ChangeFont([](TFont& f) { f.SetSize(8); });
  DimensionnerColonnesAbsRet(*ListeResume,
                             [&](const std::string& nom) { return LargeurColonneResumeAbsRet(Mode, nom, classe); });
  // Comes after the widths by name and lets the date column grow to its longest text through its
  // MesureContenu. MettreEnPage then reads the resulting total to size the panel.
  ListeResume->ElargirColonnesAuContenu();
}

void TFicheGrilleAbsRetEleve::MettreEnPage() {
  // In its own panel the list's area takes half of what the rows of controls leave; under the
  // grid, a low window leaves the grid its hours and the list its titles and a few rows.
  const bool etroite = ClasseLargeurFenetre <= 1;
  const int32_t hauteurListe = ClasseHauteurFenetre <= 1 ? HAUTEUR_LISTE_FENETRE_BASSE : HAUTEUR_LISTE_SOUS_GRILLE;
  // In the separate layout the list's area asks for the rest, as the grid's area does, so the two
  // share the height. Under the grid it keeps a fixed 170, or 64 in a low window.
  DefinirTailleEmpilee(*this, *PanelListeAbsRet, TPlacement::Reste, ListeSeparee ? TPlacement::Reste : hauteurListe);
  // A narrow page: the title and its buttons on a line, the reasons' combo and the closing button
  // on the next, two modes a line.
  DefinirTailleEmpilee(*this, *LabelTitre, etroite ? TPlacement::Reste : 300, 16);
  DefinirTailleEmpilee(*this, *BtnFermerAbsence, etroite ? 100 : 120, 23);
  // Each mode button is 110 wide: 440 holds the four on one line, 220 holds two, and then the 38
  // pixels of height take two lines of 17.
  DefinirTailleEmpilee(*this, ControleFiche<TPanel>(*this, "PanelRadiosAbsRet"), etroite ? 220 : 440, etroite ? 38 : 20);
  // Each row of controls as high as its lines in a narrow page.
  DefinirTailleEmpilee(*this, ControleFiche<TPanel>(*this, "PanelTitreAbsRet"), TPlacement::Reste, etroite ? 0 : 30);
  DefinirTailleEmpilee(*this, ControleFiche<TPanel>(*this, "PanelModesAbsRet"), TPlacement::Reste, etroite ? 0 : 26);
  // The number of students is tested again beside the flag, so the panel cannot stay open on a
  // selection that is not one student.
  PanelResume->SetVisible(ResumeAffiche && Eleves.size() == 1);
  BtnResume->SetDown(ResumeAffiche && Eleves.size() == 1);
  BtnResume->SetEnabled(Eleves.size() == 1);
  BtnDisposition->SetDown(ListeSeparee);
  // This first pass gives the panels their real sizes; the summary's width just below is bounded
  // by the width its parent has received.
  ReplacerControles(*this);
  // The summary is as wide as its columns and its bar, never under its designed width nor over
  // half the grid's area (its list then scrolls sideways).
  const int32_t resume = ListeResume->CalculerLargeurTotale() + LargeurBarreDefilement + 2 * 3 + 2;
  // With columns, bar and margins making 275, a parent 800 wide leaves them whole (half is 400);
  // one 500 wide cuts them to 250; one 300 wide would give 150, and the designed 190 then wins
  // over the half.
  const int32_t largeur = std::max(LARGEUR_RESUME, std::min(resume, PanelResume->Parent()->Width() / 2));
  // A second pass is made only when the width really changes, since the grid beside the panel, and
  // with it the day buttons over its columns, have to move too.
  if (PanelResume->Width() != largeur) {
    PanelResume->SetWidth(largeur);
    ReplacerControles(*this);
  }
}

// Called by the layout under its name in the description, each time the controls are placed again.
// It reads the columns' widths, which must therefore be settled before ReplacerControles is
// called.
TRect TFicheGrilleAbsRetEleve::PlacerListeAbsRet() {
  // As wide as its columns, within its area less its border; centred in the separate layout.
  const int32_t zone = std::max(100, PanelListeAbsRet->ClientWidth() - 6);
  TLumStringList& l = *ListeAbsRet->Liste();
  // The 20 pixels beyond the columns leave room for the vertical bar and the frame.
  int32_t largeur = std::min(zone, l.CalculerLargeurTotale() + 20);
  if (l.CalculerLargeurTotale() + 20 > zone) {
    // A list that scrolls sideways ends on a whole column, never inside a group of titles (the
    // weeks over the name and date, the half-days, the statuses, the letter, the SMS).
    const auto dansGroupe = [this](const std::string& nom) {
      // These are the columns after which a title group goes on. In the absence mode, ending after
      // "7" or "8" would cut the half-days' title, while ending after "9" does not. The names 10,
      // 11, 13 and 14 count in that mode alone; in the lateness mode the letters' columns are
      // called "7" and "8".
      for (const char* n : {"1", "2", "7", "8", "10", "11", "13", "14", "16"})
        if (nom == n && (Mode == 0 || (nom != "10" && nom != "11" && nom != "13" && nom != "14"))) return true;
      return false;
    };
    int32_t x = 0, fin = 0;
    // Walks the visible columns in display order, adding one pixel of separation for each, and
    // remembers the last end that falls outside a group. With widths 100, 60 and 80 in no group
    // and a zone of 200, x goes 101, 162, 243; the third no longer fits with its 20 pixels, so fin
    // stays at 162.
    for (int32_t position = 1;; ++position) {
      const int32_t colonne = l.DonnerColonneAPosition(position);
      if (colonne < 0) break;
      if (!l.EstColonneVisible(colonne)) continue;
      x += l.DonnerLargeurColonne(colonne) + 1;
      if (x + 20 > zone) break;
      std::string nom;
      l.DonnerNomColonne(colonne, nom);
      if (!dansGroupe(nom)) fin = x;
    }
    // Its client area ends there: its frame, and its vertical bar when it shows one, outside.
    if (fin > 0) largeur = fin + std::max(0, l.Width() - l.ClientWidth());
  }
  // In the separate layout the spare width is split evenly: a list of 400 in a zone of 600 starts
  // at 3 + 100 = 103.
  const int32_t gauche = ListeSeparee ? 3 + (zone - largeur) / 2 : 3;
  return TRect{gauche, 3, gauche + largeur, 3 + std::max(0, PanelListeAbsRet->ClientHeight() - 6)};
}

// Declares the columns afresh on each full refresh, since they depend on the mode, the number of
// students, the rights and the displayed weeks. The names are more than labels: the widths, the
// title groups, the sideways cut of PlacerListeAbsRet and the editors go by them, so a renaming
// has to be followed in all of these.
void TFicheGrilleAbsRetEleve::DeclarerColonnes() {
  TLumStringList& l = *ListeAbsRet->Liste();
  l.ViderSelection();
  l.SupprimerColonnes();
  const bool entree = EntreeAutorisee();
  // Deletion is offered only to those who may enter events. The right to send letters or SMS opens
  // the cells for editing without it, as those columns are edited in the same list.
  if (entree)
    l.SetLumOptions(TLumOptions(AvecMultiSelec | AvecSuppression | AvecModification));
  else if (AvecDroitCourriers() || AvecDroitEnvoyerSMS())
    l.SetLumOptions(TLumOptions(AvecMultiSelec | AvecModification));
  else
    l.SetLumOptions(TLumOptions(AvecMultiSelec));
  // Row 0 holds the titles of the groups and row 1 those of the columns. EditionLigne and the
  // traversal handlers subtract FixedRows() to find a row's rank, so they follow a change here.
  l.SetFixedRows(2);
  const std::string semaines = DonnerTexteSemaines(EtatAbsRet().SemainesAffichees);
  const auto titre = [](const char* cle, const char* defaut, std::string groupe = std::string()) {
    return GaPeintreTitre(cle, defaut, std::move(groupe));
  };
  // The title is given twice: as a painter for the header cell, and as a text, which
  // DimensionnerColonnesAbsRet measures so that the column is not narrower than its title.
  const auto colonne = [&l](const char* nom, int32_t largeur, TPeintreColonne t, TPeintreColonne p, const char* cle,
                            const char* defaut, TEditeurColonne edition = nullptr) {
    l.AjouterColonne(nom, largeur, std::move(t), nullptr, std::move(p), std::move(edition),
                     TraduireCleOuDefaut(cle, defaut));
  };
  // The first header row: the weeks over the name, date and reason, the groups over the
  // half-day counts and the statuses.
  const std::string demiJournees = GaTexte("EcnAffGrilleAbsenceEleveNDemiJournee", "Nb demi-journ\xE9" "es");
  const std::string statuts = GaTexte("EcnAffGrilleAbsenceEleveStatuts", "Statuts");
  // The name: in the absence mode only with several students.
  const bool avecNom = Mode != 0 || Eleves.size() > 1;
  if (avecNom)
    colonne(Mode == 3 ? "ColInfNom" : "1", 140, titre("EcnAffGrilleAbsenceEleveNom", "\xC9l\xE8ve", semaines), GaPeintreTexte([] {
              TTableDomaine::TPosition p(TableEleve());
              // PositionEleve is a position in key 1 of the student table, not a student's number,
              // so the student is made current before his name is read. One who is not found
              // leaves the cell empty.
              return PositionnerXi(TableEleve().Xi(), 1, LigneAbsRetCourante().PositionEleve) ? DonnerNomEleve(4)
                                                                                               : std::string();
            }),
            "EcnAffGrilleAbsenceEleveNom", "\xC9l\xE8ve");
  // The title groups are numbered 1 for the weeks, 2 for the half-days, 3 for the statuses, 4 for
  // the letters and 5 for the SMS. Columns of the same number share one title in the first header
  // row.
  if (avecNom) l.DefinirGroupeTitre(Mode == 3 ? "ColInfNom" : "1", 1, 0);
  // The other modes declare everything else themselves, letters included for the lateness, so
  // nothing below applies to them.
  if (Mode != 0) {
    DeclarerColonnesModes(semaines);
    return;
  }
  const auto date = [] {
    // The absence mode mixes three kinds of rows, and each has its own way of writing its date.
    switch (LigneAbsRetCourante().Genre) {
      // "du" and "le" only where the window is wide enough for them.
      case glaAbsence: return DonnerTextePeriodeAbsence(ClasseLargeurFenetre > 3);
      case glaAbsenceRepas: return DonnerTexteLigneAbsenceRepas(true);
      case glaAbsenceInternat: return DonnerTexteLigneAbsenceInternat(true);
      default: return DonnerTexteDateLigne() + " " + DonnerTexteHeureLigne();
    }
  };
  colonne("2", 190, titre("EcnAffGrilleAbsenceEleveDate", "Date", semaines), GaPeintreTexte(date), "EcnAffGrilleAbsenceEleveDate",
          "Date");
  // Turns a method taking a column and a row into a cell editor. `continuer` is lowered before the
  // call, so its value holds whichever way the method returns.
  const auto sur = [this](void (TFicheGrilleAbsRetEleve::*m)(int32_t, int32_t)) -> TEditeurColonne {
    return [this, m](TLumStringList*, int32_t col, int32_t row, TypeToucheDeValidation&, bool& continuer) {
      continuer = false;
      (this->*m)(col, row);
    };
  };
  colonne("3", 150, titre("EcnAffGrilleAbsenceEleveMotif", "Motif", semaines), GaDessinerMotif, "EcnAffGrilleAbsenceEleveMotif",
          "Motif", sur(&TFicheGrilleAbsRetEleve::ChoisirMotifLigne));
  l.DefinirGroupeTitre("2", 1, 0);
  l.DefinirGroupeTitre("3", 1, 0);
  // The settled mark goes to a method of its own because it exists on meal and boarding rows as
  // well, whereas the three statuses belong to absences alone.
  const auto basculer = [this](int32_t colonneStatut) {
    return [this, colonneStatut](TLumStringList*, int32_t, int32_t row, TypeToucheDeValidation&, bool& continuer) {
      continuer = false;
      if (colonneStatut == 6)
        BasculerLigneReglee(row);
      else
        BasculerStatutLigne(row, colonneStatut);
    };
  };
  colonne("4", 58, titre("EcnAffGrilleAbsenceEleveHeuresCours", "H. cours"),
          GaPeintreAbsence(DonnerTexteHeuresCours, DT_RIGHT), "EcnAffGrilleAbsenceEleveHeuresCours", "H. cours");
  // Shows an "O" on an absence with no end yet. A click opens or closes it, which
  // BasculerAbsenceOuverteLigne restricts to the student's latest absence.
  colonne("5", 36, titre("EcnAffGrilleAbsRetEleveOuv", "Ouv."), GaPeintreAbsence([] {
            return LigneAbsRetCourante().PlaceFin == PLACE_LIGNE_OUVERTE ? GaTexte("EcnAffGrilleAbsRetEleveO", "O")
                                                                        : std::string();
          }, DT_CENTER),
          "EcnAffGrilleAbsRetEleveOuv", "Ouv.", sur(&TFicheGrilleAbsRetEleve::BasculerAbsenceOuverteLigne));
  colonne("7", 40, titre("EcnAffGrilleAbsenceEleveDemiJourBrut", "Brut", demiJournees),
          GaPeintreAbsence(DonnerTexteDemiJourneesBrutes, DT_RIGHT), "EcnAffGrilleAbsenceEleveDemiJourBrut", "Brut");
  colonne("8", 40, titre("EcnAffGrilleAbsenceEleveDemiJourCal", "Calc.", demiJournees),
          GaPeintreAbsence(DonnerTexteDemiJourneesCalculees, DT_RIGHT), "EcnAffGrilleAbsenceEleveDemiJourCal", "Calc.");
  colonne("9", 40, titre("EcnAffGrilleAbsenceEleveJourBul", "Bull.", demiJournees),
          GaPeintreAbsence(DonnerTexteDemiJourneesBulletin, DT_RIGHT), "EcnAffGrilleAbsenceEleveJourBul", "Bull.",
          [this](TLumStringList*, int32_t col, int32_t row, TypeToucheDeValidation&, bool& continuer) {
            continuer = false;
            ModifierDemiJourneesBulletinLigne(col, row);
          });
  colonne("10", 30, titre("EcnAffGrilleAbsenceEleveRecevable", "Rec.", statuts),
          GaPeintreAbsence([] { return GaOuiNon(LigneAbsRetCourante().Recevable); }, DT_CENTER),
          "EcnAffGrilleAbsenceEleveRecevable", "Rec.", basculer(10));
  colonne("11", 30, titre("EcnAffGrilleAbsenceEleveHorsEtablissement", "HE", statuts),
          GaPeintreAbsence([] { return GaOuiNon(LigneAbsRetCourante().HorsEtablissement); }, DT_CENTER),
          "EcnAffGrilleAbsenceEleveHorsEtablissement", "HE", basculer(11));
  colonne("12", 40, titre("EcnAffGrilleAbsenceEleveSante", "Sant\xE9", statuts),
          GaPeintreAbsence([] { return GaOuiNon(LigneAbsRetCourante().Sante); }, DT_CENTER),
          "EcnAffGrilleAbsenceEleveSante", "Sant\xE9", basculer(12));
  // Painted as plain text, not as an absence's column: meal and boarding rows can be settled too,
  // and would otherwise show grey here.
  colonne("6", 36, titre("EcnAffGrilleAbsRetEleveRA", "R.A."),
          GaPeintreTexte([] { return std::string(LigneAbsRetCourante().Reglee ? "X" : ""); }, DT_CENTER),
          "EcnAffGrilleAbsRetEleveRA", "R.A.", basculer(6));
  for (const char* nom : {"7", "8", "9"}) l.DefinirGroupeTitre(nom, 2, 0);
  for (const char* nom : {"10", "11", "12"}) l.DefinirGroupeTitre(nom, 3, 0);
  DeclarerColonnesCourriers();
}

// The columns of the lateness, exclusion and infirmary modes.
void TFicheGrilleAbsRetEleve::DeclarerColonnesModes(const std::string& semaines) {
  TLumStringList& l = *ListeAbsRet->Liste();
  const auto colonne = [&l](const char* nom, int32_t largeur, TPeintreColonne t, TPeintreColonne p, const char* cle,
                            const char* defaut, TEditeurColonne edition = nullptr) {
    l.AjouterColonne(nom, largeur, std::move(t), nullptr, std::move(p), std::move(edition),
                     TraduireCleOuDefaut(cle, defaut));
  };
  // The titles of the columns in no group: on the second title row only, as in the absence mode.
  const auto titre = [](const char* cle, const char* defaut) { return GaPeintreTitre(cle, defaut, std::string()); };

  const auto edition = [this](void (TFicheGrilleAbsRetEleve::*m)(int32_t, int32_t)) -> TEditeurColonne {
    return [this, m](TLumStringList*, int32_t col, int32_t row, TypeToucheDeValidation&, bool& continuer) {
      continuer = false;
      (this->*m)(col, row);
    };
  };
  // Names "2" to "6" are used again with other contents than in the absence mode: "3" is the
  // reason there and the duration here. Anything that goes by a name must therefore look at the
  // mode as well.
  if (Mode == 1) {
    colonne("2", 110, GaPeintreTitre("EcnAffGrilleAbsRetEleveDebutRetard", "D\xE9" "but", semaines), GaPeintreTexte([] {
              return TexteRetardLigneAbsRet([] { return " " + DonnerTexteDateRetard(true) + "-" + DonnerTexteHeureRetard(); });
            }),
            "EcnAffGrilleAbsRetEleveDebutRetard", "D\xE9" "but");
    colonne("3", 60, titre("EcnAffGrilleAbsRetEleveDuree", "Dur\xE9" "e"),
            GaPeintreTexte([] { return TexteRetardLigneAbsRet(DonnerTexteDureeRetard); }, DT_RIGHT), "EcnAffGrilleAbsRetEleveDuree",
            "Dur\xE9" "e", edition(&TFicheGrilleAbsRetEleve::ModifierDureeRetardLigne));
    colonne("4", 130, titre("EcnAffGrilleAbsRetEleveMatiere", "Mati\xE8re"), GaPeintreMatiere(),
            "EcnAffGrilleAbsRetEleveMatiere", "Mati\xE8re");
    colonne("5", 170, titre("EcnAffGrilleAbsRetEleveMotif", "Motif"), GaDessinerMotif, "EcnAffGrilleAbsRetEleveMotif",
            "Motif", edition(&TFicheGrilleAbsRetEleve::ChoisirMotifRetardLigne));
    colonne("6", 36, titre("EcnAffGrilleAbsRetEleveRA", "R.A."),
            GaPeintreTexte([] { return std::string(LigneAbsRetCourante().Reglee ? "X" : ""); }, DT_CENTER),
            "EcnAffGrilleAbsRetEleveRA", "R.A.", edition(&TFicheGrilleAbsRetEleve::BasculerRetardRegle));
    l.DefinirGroupeTitre("2", 1, 0);
    // Among these three modes, only the lateness gets the letter and SMS columns.
    DeclarerColonnesCourriers();
  } else if (Mode == 2) {
    colonne("2", 150, GaPeintreTitre("EcnAffGrilleAbsRetEleveDate", "Date", semaines), GaPeintreTexte([] { return DonnerTexteDateLigne() + "-" + DonnerTexteHeureLigne(); }),
            "EcnAffGrilleAbsRetEleveDate", "Date");
    colonne("3", 60, titre("EcnAffGrilleAbsRetEleveDuree", "Dur\xE9" "e"),
            GaPeintreTexte([] { return LigneAbsRetCourante().TexteDureeExclusion.Lire(); }), "EcnAffGrilleAbsRetEleveDuree",
            "Dur\xE9" "e");
    colonne("4", 200, titre("EcnAffGrilleAbsRetEleveMotif", "Motif"), GaPeintreMatiere(),
            "EcnAffGrilleAbsRetEleveMatiere", "Mati\xE8re");
    l.DefinirGroupeTitre("2", 1, 0);
  } else {
    // Takes a pointer to one of the row's text fields, so a single painter serves the four
    // columns; the texts were composed when the rows were filled.
    const auto texte = [](TTexteCourt<255> TLigneAbsRet::*champ) {
      return GaPeintreTexte([champ] { return (LigneAbsRetCourante().*champ).Lire(); });
    };
    // The four cells share one editor: a click on any of them opens the entry of the whole visit,
    // not of the one value.
    const TEditeurColonne passage = edition(&TFicheGrilleAbsRetEleve::ModifierPassageLigne);
    colonne("ColInfDate", 200, GaPeintreTitre("EcnAffGrilleAbsRetEleveDate", "Date", semaines), texte(&TLigneAbsRet::TexteDate), "EcnAffGrilleAbsRetEleveDate", "Date",
            passage);
    colonne("ColInfDuree", 60, titre("EcnAffGrilleAbsRetEleveDuree", "Dur\xE9" "e"), texte(&TLigneAbsRet::TexteDureePassage),
            "EcnAffGrilleAbsRetEleveDuree", "Dur\xE9" "e", passage);
    colonne("ColInfAccomp", 200, titre("EcnAffGrilleAbsRetEleveAccompagnateur", "Accompagnateur"),
            texte(&TLigneAbsRet::TexteAccompagnateur), "EcnAffGrilleAbsRetEleveAccompagnateur", "Accompagnateur", passage);
    colonne("ColInfComm", 200, titre("EcnAffGrilleAbsRetEleveCommentaire", "Commentaire"),
            texte(&TLigneAbsRet::TexteCommentaire), "EcnAffGrilleAbsRetEleveCommentaire", "Commentaire", passage);
    l.DefinirGroupeTitre("ColInfDate", 1, 0);
  }
}

void TFicheGrilleAbsRetEleve::DeclarerColonnesResume() {
  // The compact list beside the grid, one row per row of the table; each cell reads the row of
  // its own rank.
  TLumStringList& l = *ListeResume;
  l.ViderSelection();
  l.SupprimerColonnes();
  l.SetFixedRows(1);
  // The summary has no row handlers in the description, so each cell has to make its own row
  // current. With one title row, row 1 is rank 1 of the table. Header rows and ranks beyond the
  // table answer false and are left unpainted.
  const auto ligneDe = [](TLumStringList* liste, int32_t row) {
    return LignesAbsRet && row >= liste->FixedRows() &&
           PositionnerXi(LignesAbsRet, 1, uint32_t(row - liste->FixedRows() + 1));
  };
  const auto peintre = [ligneDe](TPeintreColonne p) -> TPeintreColonne {
    return [ligneDe, p](TLumStringList* liste, int32_t col, int32_t row, TRect& r, TListLumDrawState e) {
      if (ligneDe(liste, row)) p(liste, col, row, r, e);
    };
  };
  const auto colonne = [&l, peintre](const char* nom, int32_t largeur, const char* cle, const char* defaut,
                                     TPeintreColonne p, TEditeurColonne edition = nullptr) {
    l.AjouterColonne(nom, largeur, PeintreTitreListeSelection(cle, defaut), nullptr, peintre(std::move(p)),
                     std::move(edition), TraduireCleOuDefaut(cle, defaut));
  };
  // The summary's row as the main list's row of the same rank.
  const auto edition = [this](void (TFicheGrilleAbsRetEleve::*m)(int32_t, int32_t)) -> TEditeurColonne {
    // The editors reckon with the main list's title rows, so the row is converted: row 3 under one
    // title row becomes 3 - 1 + 2 = 4 in the main list, which EditionLigne turns back into rank 3.
    return [this, m](TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation&, bool& continuer) {
      continuer = false;
      (this->*m)(col, row - liste->FixedRows() + ListeAbsRet->Liste()->FixedRows());
    };
  };
  // Shows the short code of the reason, where the main list shows its label, to keep the column
  // narrow. Reason 0 and meal rows stay empty; lateness and absence reasons are read from two
  // different tables.
  const TPeintreColonne code = [](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
    const TLigneAbsRet& ligne = LigneAbsRetCourante();
    if (ligne.Motif == 0 || ligne.Genre == glaAbsenceRepas) return;
    const bool retard = ligne.Genre == glaRetard;
    TTableDomaine& t = retard ? TableMotifRetard() : TableMotifAbsence();
    if (t.Xi() == nullptr) return;
    const std::string texte = retard ? CopieArticle<TArticleMotifRetard>(t, ligne.Motif).Code.Lire()
                                     : CopieArticle<TArticleMotifAbsence>(t, ligne.Motif).Code.Lire();
    GaDessiner(liste, r, texte);
  };
  const TPeintreColonne reglee =
      GaPeintreTexte([] { return std::string(LigneAbsRetCourante().Reglee ? "X" : ""); }, DT_CENTER);
  // The date of a row as the mode writes it.
  std::function<std::string()> date;
  switch (Mode) {
    case 0: date = DonnerTexteDateResumee; break;
    case 1:
      date = [] {
        return TexteRetardLigneAbsRet([] { return DonnerTexteDateRetard(true) + "-" + DonnerTexteHeureRetard(); });
      };
      break;
    case 2: date = [] { return DonnerTexteDateLigne() + "-" + DonnerTexteHeureLigne(); }; break;
    default: date = [] { return LigneAbsRetCourante().TexteDate.Lire(); }; break;
  }
  switch (Mode) {
    case 0:
      colonne("ColDate", 130, "EcnAffGrilleAbsRetEleveDate", "Date", GaPeintreTexte(date));
      colonne("ColMotif", 52, "EcnAffGrilleAbsRetEleveMotif", "Motif", code);
      colonne("03", 36, "EcnAffGrilleAbsRetEleveRA", "R.A.", reglee,
              edition(&TFicheGrilleAbsRetEleve::BasculerLigneRegleeColonne));
      // The column of open absences has a use only when the school allows them.
      if (ParametresBase().AutoriserAbsenceOuverte != 0)
        colonne("04", 30, "EcnAffGrilleAbsRetEleveO", "O", GaPeintreAbsence([] {
                  return LigneAbsRetCourante().PlaceFin == PLACE_LIGNE_OUVERTE ? GaTexte("EcnAffGrilleAbsRetEleveO", "O")
                                                                              : std::string();
                }, DT_CENTER));
      break;
    case 1:
      colonne("ColDate", 110, "EcnAffGrilleAbsRetEleveDate", "Date", GaPeintreTexte(date));
      colonne("ColMotif", 52, "EcnAffGrilleAbsRetEleveMotif", "Motif", code);
      colonne("03", 36, "EcnAffGrilleAbsRetEleveRA", "R.A.", reglee, edition(&TFicheGrilleAbsRetEleve::BasculerRetardRegle));
      break;
    case 2:
      colonne("ColDate", 110, "EcnAffGrilleAbsRetEleveDate", "Date", GaPeintreTexte(date));
      colonne("ColMatiere", 80, "EcnAffGrilleAbsRetEleveMatiere", "Mati\xE8re", GaPeintreMatiere());
      break;
    default:
      colonne("ColDate", 170, "EcnAffGrilleAbsRetEleveDate", "Date", GaPeintreTexte(date));
      break;
  }
  // The date column is as wide as its longest date (the panel beside the grid follows it).
  if (auto* c = dynamic_cast<TInfoColonneCallbacks*>(l.Colonne(l.DonnerNumeroColonne("ColDate"))))
    c->MesureContenu = [date](TLumStringList* liste) {
      TBitmap mesure(1, 1);
      TCanvas& canvas = mesure.Canvas();
      canvas.Font = liste->Font();
      int32_t largeur = 0;
      if (LignesAbsRet)
        for (uint32_t k = 1; k <= DonnerNombreArticlesXi(LignesAbsRet); ++k)
          if (PositionnerXi(LignesAbsRet, 1, k)) largeur = std::max(largeur, canvas.TextWidth(TexteBaseVersEcran(date())));
      return largeur + 2 * 2 + 1;
    };
  l.SetLumOptions(TLumOptions(EntreeAutorisee() ? AvecModification : 0));
}

// Item 0 is the reason not yet known; item n is the nth reason of the table's key 2.
// ComboMotifsDrawItem and ComboMotifsChange go from item to reason by that position, so the order
// must not be changed here alone.
void TFicheGrilleAbsRetEleve::RemplirComboMotifs() {
  creation_ = true;
  ComboMotifs->Items().Clear();
  ComboMotifs->Items().Add("");
  TTableDomaine& t = Mode == 1 ? TableMotifRetard() : TableMotifAbsence();
  const uint32_t defaut = Mode == 1 ? EtatAbsRet().MotifRetardCourant : EtatAbsRet().MotifAbsenceCourant;
  // Starts at item 0, which stays chosen when the default reason is 0 or is not in the table.
  int32_t choisi = 0;
  // The exclusion and infirmary modes have no reason to choose: the combo keeps its one empty item
  // and is hidden below.
  if (t.Xi() && Mode <= 1)
    for (uint32_t numero : t.Numeros(2)) {
      const std::string libelle = Mode == 1 ? DonnerLibelleMotifRetard(numero) : DonnerLibelleMotifAbsence(numero);
      ComboMotifs->Items().Add(TexteBaseVersEcran(libelle));
      if (numero == defaut) choisi = ComboMotifs->Items().Count() - 1;
    }
  ComboMotifs->SetItemIndex(choisi);
  // Shown in the absence and lateness modes to whom may enter them.
  ComboMotifs->SetVisible(Mode <= 1 && EntreeAutorisee());
  creation_ = false;
}

// Draws from the table rather than from the item's text, which has no colour. The background is
// filled before the index is tested, so an invalid index still leaves a clean white box.
void TFicheGrilleAbsRetEleve::ComboMotifsDrawItem(TComponent*, int Index, TRect Rect, TOwnerDrawState) {
  TCanvas& c = ComboMotifs->Canvas();
  c.Brush.Style = bsSolid;
  c.Brush.Color = clWhite;
  c.Font.Color = clBlack;
  c.FillRect(Rect);
  if (Index < 0 || Index >= ComboMotifs->Items().Count()) return;
  // Item n is the reason at position n of the table's key 2; item 0 a reason not yet known.
  uint32_t couleur = 0xFFFFFF;
  std::string texte = GaTexte("EcnAffGrilleAbsRetEleveMotifNonEncoreConnu", "Motif non encore connu");
  TTableDomaine& t = Mode == 1 ? TableMotifRetard() : TableMotifAbsence();
  if (Index > 0 && t.Xi()) {
    const uint32_t numero = DonnerArticleALaPositionXi(t.Xi(), uint32_t(Index), 2);
    if (Mode == 1) {
      const auto m = CopieArticle<TArticleMotifRetard>(t, numero);
      // The code is followed by one space and the whole cut at three characters before the label:
      // "A" gives "A ", "AB" gives "AB ", and a code of three letters takes up all three.
      couleur = m.Couleur, texte = (m.Code.Lire() + " ").substr(0, 3) + m.Libelle.Lire();
    } else {
      const auto m = CopieArticle<TArticleMotifAbsence>(t, numero);
      couleur = m.Couleur, texte = (m.Code.Lire() + " ").substr(0, 3) + m.Libelle.Lire();
    }
  }
  // The swatch ends at a tenth of the item's width, or at 4 pixels when that is more: in an item
  // 180 wide it runs from 1 to 18.
  const TRect carre{Rect.Left + 1, Rect.Top + 1, Rect.Left + std::max(4, (Rect.Right - Rect.Left) / 10), Rect.Bottom - 1};
  c.Brush.Color = TColor(couleur);
  c.FillRect(carre);
  c.Brush.Color = clWhite;
  const TRect zone{carre.Right + 4, Rect.Top, Rect.Right - 20, Rect.Bottom};
  // The cut at 31 is made on the base text, before its conversion, where an accented letter counts
  // for one character.
  DessinerTexteCellule(c, zone, 0, 1, TexteBaseVersEcran(texte.substr(0, 31)), DT_LEFT | DT_SINGLELINE | DT_VCENTER);
}

void TFicheGrilleAbsRetEleve::ComboMotifsChange(TComponent*) {
  if (creation_ || Mode > 1) return;
  TTableDomaine& t = Mode == 1 ? TableMotifRetard() : TableMotifAbsence();
  const int32_t item = ComboMotifs->ItemIndex();
  uint32_t motif = 0;
  if (item > 0 && t.Xi()) {
    const std::vector<uint32_t> numeros = t.Numeros(2);
    // Item 3 is the third reason, at index 2. The bound covers a table that has become shorter
    // since the combo was filled; the choice then falls back on 0, the reason not yet known.
    if (size_t(item) <= numeros.size()) motif = numeros[size_t(item) - 1];
  }
  (Mode == 1 ? EtatAbsRet().MotifRetardCourant : EtatAbsRet().MotifAbsenceCourant) = motif;
  // A day is full or not with respect to the default reason, so its button may change from "+" to
  // "-" with the choice.
  MettreAJourBoutonsJours();
}

void TFicheGrilleAbsRetEleve::ComboElevesChange(TComponent*) {
  if (creation_) return;
  // One student picked among several: the page shows him alone.
  const int32_t item = ComboEleves->ItemIndex() - (Eleves.size() > 1 ? 1 : 0);
  if (item < 0 || size_t(item) >= Eleves.size()) return;
  DefinirEleves({Eleves[size_t(item)]});
  // The refresh fills the combo again, this time with that one student and without the item for
  // the selection.
  Actualiser(false);
}

void TFicheGrilleAbsRetEleve::AfficherTitre() {
  static const char* const cles[4][2] = {{"EcnAffGrilleAbsRetEleveAbsencesDe", "Absences de"},
                                         {"EcnAffGrilleAbsRetEleveRetardsDe", "Retards de"},
                                         {"EcnAffGrilleAbsRetEleveExclusionDe", "Exclusions de"},
                                         {"EcnAffGrilleAbsRetEleveInfirmerieDe", "Passages \xE0 l'infirmerie de"}};
  std::string titre;
  if (Eleves.empty()) {
    titre = "  " + GaTexte("EcnAffGrilleAbsRetEleveSelectionnerEleve", "S\xE9lectionnez un \xE9l\xE8ve");
  } else if (Eleves.size() == 1) {
    // The student, the classes of the school year and the regime when there is one.
    std::string nom, classes, regime;
    TableEleve().SurReference(Eleves[0], [&] {
      // The classes are asked for from the first day of the school year to 364 days later, both
      // included, which covers 365 days.
      const double debut = DonnerDebutAnneeScolaireClasses();
      nom = DonnerNomEleve(3);
      classes = DonnerClassesEleve(debut, debut + 364);
      // Trimmed so that a label made of spaces counts as empty; the loop below adds its dash only
      // before a part that has a text.
      regime = TMethodesChaine::Rogner(DonnerLibelleRegimeEleve(false, false));
      return true;
    });
    titre = "  " + GaTexte(cles[Mode][0], cles[Mode][1]) + " " + nom;
    for (const std::string* partie : {&classes, &regime})
      if (!partie->empty()) titre += " - " + *partie;
  } else {
    titre = "  " + GaTexte(cles[Mode][0], cles[Mode][1]) + " " + std::to_string(Eleves.size()) + " " +
            GaTexte("EcnAffGrilleAbsRetEleveEleves", "\xE9l\xE8ves");
  }
  LabelTitre->SetCaption(TexteBaseVersEcran(titre));
}

// Sets the row counts of both lists, the total and the state of the closing button. It reads
// LignesAbsRet as it stands, so the rows must have been filled again beforehand.
void TFicheGrilleAbsRetEleve::AfficherCompteurs() {
  // The main list shows the ranks from 1 to the number of rows in the period, while the summary
  // further down counts every row of the table. With no table at all both are emptied.
  const int32_t lignes = LignesAbsRet ? CompterLignesDansPeriode() : 0;
  ListeAbsRet->Liste()->DefinirNombreLignes(lignes, 1, 0);
  ListeAbsRet->Liste()->InvaliderListe();
  ListeResume->DefinirNombreLignes(LignesAbsRet ? int32_t(DonnerNombreArticlesXi(LignesAbsRet)) : 0, 1, 0);
  ListeResume->InvaliderListe();
  // The year's total of the mode, for one student.
  std::string total;
  if (Eleves.size() == 1) {
    if (Mode == 0) {
      uint32_t centiemes = 0;
      if (LignesAbsRet)
        ParcourirLignesDuGenre([&] { return centiemes += LigneAbsRetCourante().DemiJourneesCalculees, false; },
                               glaAbsence);
      total = GaCentiemes(centiemes) + " " + GaTexte("EcnAffGrilleAbsRetEleveDJ", "DJ");
    } else {
      total = std::to_string(LignesAbsRet ? DonnerNombreArticlesXi(LignesAbsRet) : 0);
    }
  }
  LabelTotal->SetCaption(TexteBaseVersEcran(total));
  // The close-absence button.
  TEtatFermetureAbsence e;
  // Gathers everything the rule needs in one structure, so that EstFermetureAbsencePossible
  // decides from these values alone. A new condition needs its value filled in here.
  e.NombreEleves = int32_t(Eleves.size());
  e.Mode = Mode;
  e.Aujourdhui = std::floor(MaintenantCalendrier());
  e.DebutSemaine1 = DebutPremiereSemaine();
  e.FinAnnee = ParametresBase().FinAnneeScolaire;
  e.PlacesParSemaine = ParametresBase().GrilleHoraire.PlacesParSemaine;
  e.PlaceMaintenant = DonnerPlaceDeDateHeure(MaintenantCalendrier());
  e.Semaines = EtatAbsRet().SemainesAffichees;
  e.AbsencesOuvertesAutorisees = ParametresBase().AutoriserAbsenceOuverte != 0;
  e.ModeProfesseur = EstModeProfesseur();
  e.DroitSaisieAbsences = AvecDroitGestionAbsences();
  e.ProfesseurPeutFermer = ProfesseurAutoriseSaisieAbsences();
  if (Eleves.size() == 1 && TableAbsence().Xi())
    TableEleve().SurReference(Eleves[0], [&] {
      const uint32_t derniere = DonnerDerniereAbsenceEleve();
      // Number 0 means the student has no absence; AvecDerniereAbsence is then left as it was.
      if (derniere == 0) return true;
      const TArticleAbsence a = CopieArticle<TArticleAbsence>(TableAbsence(), derniere);
      e.AvecDerniereAbsence = true;
      e.PlaceDebut = a.PlaceDebut;
      // The marker of an open absence is replaced by -1, which no real end place can equal, before
      // it reaches the rule.
      e.PlaceFin = a.PlaceFin == PLACE_LIGNE_OUVERTE ? -1 : int64_t(a.PlaceFin);
      return true;
    });
  BtnFermerAbsence->SetEnabled(EstFermetureAbsencePossible(e));
}

// `placeSemaine` is a place within the week, counted from 0 on its first day. No student, no
// displayed week or no right to enter refuses the gesture. A teacher is further held to the
// allowed dates, checked on the first displayed week alone, which is why GrilleMouseUp writes only
// that week for him.
bool TFicheGrilleAbsRetEleve::SaisieAutorisee(int32_t placeSemaine) const {
  if (Eleves.empty() || EtatAbsRet().SemainesAffichees.EstVide() || !EntreeAutorisee()) return false;
  if (!EstModeProfesseur()) return true;
  const int32_t semaine = TMethodesDomaine::DonnerPremiereSemaine(EtatAbsRet().SemainesAffichees);
  return EstSaisieAutoriseeProfesseur(DonnerDateDePlace(DonnerPlaceAnnuelle(placeSemaine, semaine)));
}

bool TFicheGrilleAbsRetEleve::Confirmer(const char* cle, const char* defaut, const char* cle2,
                                        const char* defaut2) const {
  // The question warns that several students are concerned, so one student, or none, goes through
  // without it.
  if (Eleves.size() <= 1) return true;
  const std::string question = GaTexte(cle, defaut) + "\n" + GaTexte(cle2, defaut2);
  return AfficherMessage(true, question, "", kmConfirmation, 1 | 2) == reponseOui;
}

// The lighter refresh after an edit: the columns, the grid and the layout stay. `grille` is true
// when the edit changes the colour of the cells, as a new reason does, since those come from the
// cache. The rows are filled again, so a reference to a row taken earlier must not be used after
// this call.
void TFicheGrilleAbsRetEleve::ApresModification(bool grille) {
  if (grille) RemplirCacheGrilleAbsences();
  RemplirLignesElevesListe(Mode, Eleves);
  AfficherCompteurs();
  MettreAJourBoutonsJours();
  AfficherBoutonsRepas();
  Grille->Invalidate();
}

void TFicheGrilleAbsRetEleve::GrilleMouseDown(TComponent*, TMouseButton Button, TShiftState, int32_t, int32_t,
                                              TCoordonneeGrille Cellule) {
  // Lowered first, so that each refusal below leaves no press behind for the move and release
  // handlers.
  enfoncee_ = false;
  // `operation_` is up while a write is running; a press arriving in the meantime is dropped
  // rather than starting a second one.
  if (Button != mbLeft || Cellule.X < 0 || Cellule.Y < 0 || Eleves.empty() || operation_) return;
  // Places run through the week day after day: with 10 places a day, row 3 of day 2 is 2 * 10 + 3
  // = 23.
  placeEnfoncee_ = Cellule.X * ParametresBase().GrilleHoraire.PlacesParJour + Cellule.Y;
  // The absence mode explains why nothing happens when no week is selected. In the other modes
  // SaisieAutorisee refuses without a message.
  if (Mode == 0 && EtatAbsRet().SemainesAffichees.EstVide()) {
    AfficherMessage(true,
                    GaTexte("EcnAffGrilleAbsenceEleveSaisieGrilleImpossible", "Saisie impossible sur la grille.") +
                        "\n" +
                        GaTexte("EcnAffGrilleAbsenceEleveAucuneSemaineActive", "Aucune semaine n'est s\xE9lectionn\xE9" "e."),
                    "", kmInformation, bmOk);
    return;
  }
  if (!SaisieAutorisee(placeEnfoncee_)) return;
  ListeAbsRet->Liste()->ViderSelection();
  // A press on a half-day not worked (or a holiday of the one week shown) starts nothing.
  bool enfoncee = !EstDemiJourneeNonOuvree(placeEnfoncee_);
  const TypeDomaineHebdomadaire& semaines = EtatAbsRet().SemainesAffichees;
  // With several weeks displayed the same place may be a holiday in one and a school day in
  // another, so the test is made only for a single week.
  if (enfoncee && TMethodesDomaine::DonnerNombreSemaines(semaines) == 1)
    enfoncee = !EstPlaceFeriee(placeEnfoncee_, TMethodesDomaine::DonnerPremiereSemaine(semaines));
  enfoncee_ = enfoncee;
  // Treats the press as the first step of a drag, so a plain click already previews its cell.
  if (enfoncee_ && Mode == 0) GrilleMouseMove(Cellule);
}

// Gives the cell's background, either from the presence source or, under a drag, as a preview of
// the result. It reads the cached common reasons without changing anything, as it is called for
// each cell on each repaint.
TColor TFicheGrilleAbsRetEleve::CouleurCellule(int32_t col, int32_t row) const {
  const int32_t parJour = ParametresBase().GrilleHoraire.PlacesParJour;
  ISourcePresenceEleve* presence = DonneesGrilleZoom().Presence;
  // PremierJour counts from 1, so with 1 the column is the day itself; before the grid is known
  // the same value is assumed.
  const int32_t place = row + (col + (Grille ? Grille->PremierJour() : 1) - 1) * parJour;
  if (presence == nullptr) return clWhite;
  // Inside the range being dragged: what the release leaves there (the plain place where the
  // default reason goes, white for no reason, else the default reason's colour).
  const int32_t cellule = col * parJour + row;
  // The two ends are sorted because a drag may go upwards or to the left. The range is continuous
  // in places: from 12 to 25, with 10 places a day, it takes the end of day 1 and the start of day
  // 2, not a rectangle of cells.
  if (!(enfoncee_ && Mode == 0 && placeGlissee_ >= 0 && cellule >= std::min(placeEnfoncee_, placeGlissee_) &&
        cellule <= std::max(placeEnfoncee_, placeGlissee_)))
    return presence->DonnerCouleurPlaceEleve(place);
  const uint32_t motif = EtatAbsRet().MotifAbsenceCourant;
  // The qualified call bypasses the source's own version and asks the base class for the plain
  // colour of the place. The source's version would still show the absence that the release is
  // about to take away.
  if (DonnerAbsenceCommunePlace(cellule) == int32_t(motif)) return presence->ISourcePresenceEleve::DonnerCouleurPlaceEleve(place);
  if (motif == 0) return clWhite;
  // Stays white when the default reason is not found in the table.
  TColor couleur = clWhite;
  TableMotifAbsence().SurReference(motif, [&] { return couleur = TColor(MotifAbsenceCourant().Couleur), true; });
  return couleur;
}

void TFicheGrilleAbsRetEleve::DessinerMarquesCellule(TCanvas& c, int32_t col, int32_t row, const TRect& r) const {
  const int32_t parJour = ParametresBase().GrilleHoraire.PlacesParJour;
  // The marks are those of the first displayed week, even when several are selected; with none,
  // nothing is drawn.
  const int32_t semaine = TMethodesDomaine::DonnerPremiereSemaine(EtatAbsRet().SemainesAffichees);
  if (parJour <= 0 || semaine <= 0 || Eleves.empty()) return;
  const int32_t place = col * parJour + row;
  const TMarquesPlaceAbsRet m = DonnerMarquesPlaceAbsRet(Eleves, place, semaine);
  if (!m.Retard && !m.Exclusion && m.Passage == 0) return;
  c.Brush.Style = bsSolid;
  c.Brush.Color = TColor(COULEUR_MARQUES_GRILLE_ABS_RET);
  // A lateness: a square in the top right corner.
  if (m.Retard) c.FillRect(TRect{r.Right - 7, r.Top + 1, r.Right - 1, r.Top + 7});
  // An exclusion: a bar down the left edge, continuous over the places it spans.
  if (m.Exclusion) c.FillRect(TRect{r.Left, r.Top, r.Left + 4, r.Bottom});
  // An infirmary visit: one frame over the consecutive places of the same visit.
  if (m.Passage != 0) {
    // Looks at the neighbouring row within the same day only, so a frame does not run on from the
    // last place of a day into the next column.
    const auto meme = [&](int32_t ligne) {
      return ligne >= 0 && ligne < parJour &&
             DonnerMarquesPlaceAbsRet(Eleves, col * parJour + ligne, semaine).Passage == m.Passage;
    };
    c.FillRect(TRect{r.Left + 6, r.Top, r.Left + 8, r.Bottom});
    c.FillRect(TRect{r.Right - 3, r.Top, r.Right - 1, r.Bottom});
    // The sides are drawn on every place of the visit, the top and bottom only where the neighbour
    // belongs to another: a visit over rows 3 to 5 gets its top on row 3 and its bottom on row 5.
    if (!meme(row - 1)) c.FillRect(TRect{r.Left + 6, r.Top + 1, r.Right - 1, r.Top + 3});
    if (!meme(row + 1)) c.FillRect(TRect{r.Left + 6, r.Bottom - 3, r.Right - 1, r.Bottom - 1});
  }
}

void TFicheGrilleAbsRetEleve::GrilleMouseMove(TCoordonneeGrille Cellule) {
  if (!enfoncee_ || Mode != 0 || Cellule.X < 0 || Cellule.Y < 0) return;
  const int32_t place = Cellule.X * ParametresBase().GrilleHoraire.PlacesParJour + Cellule.Y;
  // Moves inside one cell change nothing, so the grid is repainted only when the pointer enters
  // another.
  if (place == placeGlissee_) return;
  placeGlissee_ = place;
  Grille->Invalidate();
}

// Ends the gesture begun by GrilleMouseDown. Outside the absence mode it acts on the place
// pressed, whatever the place of the release; in the absence mode it writes the range between the
// two.
void TFicheGrilleAbsRetEleve::GrilleMouseUp(TComponent*, TMouseButton Button, TShiftState, int32_t, int32_t,
                                            TCoordonneeGrille Cellule) {
  if (!enfoncee_ || Button != mbLeft) return;
  // The drag is ended before any return or question below; otherwise the preview colours would
  // stay on the grid behind the message.
  enfoncee_ = false;
  placeGlissee_ = -1;
  Grille->Invalidate();
  if (Cellule.X < 0 || Cellule.Y < 0) return;
  const int32_t parJour = ParametresBase().GrilleHoraire.PlacesParJour;
  const int32_t place = Cellule.X * parJour + Cellule.Y;
  // A copy, not a reference: the shared weeks are replaced for the time of the write and put back
  // from it.
  const TypeDomaineHebdomadaire affichees = EtatAbsRet().SemainesAffichees;
  const int32_t semaine = TMethodesDomaine::DonnerPremiereSemaine(affichees);
  if (Mode != 0) {
    // A click: the place where the press began.
    if (!Confirmer("EcnAffGrilleRetardEleveOperationDemande", "Cette op\xE9ration concerne plusieurs \xE9l\xE8ves.",
                   "EcnAffGrilleRetardEleveVoulezVousValider", "Voulez-vous la valider ?"))
      return;
    // Turns the place in the week into a place in the year. The lateness and infirmary calls below
    // take the latter, the exclusions take the place in the week and the week apart.
    const int32_t annuelle = DonnerPlaceAnnuelle(placeEnfoncee_, semaine);
    // Refuses a half-day not worked, a day before the start of the school year and a holiday. The
    // dates are compared as whole days, without their hours.
    if (EstDemiJourneeNonOuvree(placeEnfoncee_) || std::floor(DonnerDateDePlace(annuelle)) < std::floor(ParametresBase().DebutAnneeScolaire) ||
        EstPlaceFeriee(placeEnfoncee_, semaine))
      return;
    operation_ = true;
    switch (Mode) {
      case 1: {
        // Keeps the default duration within 0 to 65535 before it becomes unsigned; a negative
        // setting would otherwise turn into a huge value.
        const int32_t duree = std::clamp(ParametresBase().DureeRetardParDefaut, 0, 65535);
        BasculerRetardsSelectionALaPlace(uint32_t(annuelle), uint32_t(duree));
        break;
      }
      case 2: PlacerExclusionsEleves(Eleves, placeEnfoncee_, 0, 0, true, semaine); break;
      default: BasculerPassageInfirmerie(Eleves, annuelle); break;
    }
    operation_ = false;
    // These modes do not touch the absences, so the cache of the cells is not filled again.
    ApresModification(false);
    return;
  }
  // A drag from a half-day not worked writes nothing.
  if (EstDemiJourneeNonOuvree(placeEnfoncee_)) return;
  // Sorted because the release may come before the press in the week: pressing on 25 and releasing
  // on 12 writes from 12 to 25.
  const int32_t debut = std::min(placeEnfoncee_, place), fin = std::max(placeEnfoncee_, place);
  if (!Confirmer("EcnAffGrilleAbsenceEleveOperationDemande", "Cette op\xE9ration concerne plusieurs \xE9l\xE8ves.",
                 "EcnAffGrilleAbsenceEleveVoulezVousValider", "Voulez-vous la valider ?"))
    return;
  // A teacher's entry was checked on the first displayed week's date: it writes that week alone.
  const TypeDomaineHebdomadaire ecrites = SemainesEcritesGrille(affichees, EstModeProfesseur(), semaine);
  // The cache has to match the weeks about to be written, since the entry depends on what the
  // places already hold. Left on all the displayed weeks, it would describe places outside the one
  // being written.
  if (!(ecrites == affichees)) {
    EtatAbsRet().SemainesAffichees = ecrites;
    RemplirCacheGrilleAbsences();
  }
  operation_ = true;
  // The last argument is true for a single place, that is a click or a drag that came back to its
  // start.
  SaisirAbsencesGrille(debut, fin, debut == fin);
  operation_ = false;
  // Put back before the refresh, which then fills the cache and the rows for the weeks the user
  // had on display.
  EtatAbsRet().SemainesAffichees = affichees;
  Actualiser(false);
}

// A right click takes the reason of the cell as the default one, for the absences or the lateness
// according to the mode, without writing anything to the base.
void TFicheGrilleAbsRetEleve::PrendreMotifCellule(TCoordonneeGrille Cellule) {
  if (Eleves.size() != 1 || Cellule.X < 0 || Cellule.Y < 0 || Mode > 1) return;
  const int32_t place = Cellule.X * ParametresBase().GrilleHoraire.PlacesParJour + Cellule.Y;
  const int32_t valeur = Mode == 0 ? DonnerAbsenceCommunePlace(place) : DonnerRetardCommunPlace(place);
  // A negative value means there is nothing common to take, and the mixed value that the place
  // holds several reasons. 0 is accepted: it is the reason not yet known.
  if (valeur < 0 || valeur == VALEUR_ABSENCE_MIXTE) return;
  (Mode == 1 ? EtatAbsRet().MotifRetardCourant : EtatAbsRet().MotifAbsenceCourant) = uint32_t(valeur);
  RemplirComboMotifs();
  MettreAJourBoutonsJours();
}

// ---------------------------------------------------------------- the list's edits

// The row at `row` made current; with `verifierProfesseur`, a connected teacher must be inside
// the window of the row's kind and teach its student at its date.
bool TFicheGrilleAbsRetEleve::EditionLigne(int32_t row, bool verifierProfesseur, bool avecEntree) {
  // The gate of the list's row edits. `avecEntree` is false for the letter and SMS columns, whose
  // callers check their own rights first. A true answer leaves the row current, for
  // LigneAbsRetCourante() to read straight afterwards.
  if ((avecEntree && !EntreeAutorisee()) || LignesAbsRet == nullptr) return false;
  // Under two title rows, row 2 is rank 1. A header row gives 0 or less and is refused.
  const int32_t rang = row - ListeAbsRet->Liste()->FixedRows() + 1;
  if (rang < 1 || !PositionnerXi(LignesAbsRet, 1, uint32_t(rang))) return false;
  if (!verifierProfesseur || !EstModeProfesseur()) return true;
  const TLigneAbsRet& l = LigneAbsRetCourante();
  TFenetreProfesseur genre = TFenetreProfesseur::SansFenetre;
  TDateTime debut = l.DateDebut, fin = l.DateFin;
  switch (l.Genre) {
    // An absence is held in places, so its dates are worked out here; an open one is taken to last
    // until now. The other kinds use the dates stored in the row, and those without a window of
    // their own keep SansFenetre.
    case glaAbsence:
      genre = TFenetreProfesseur::Absence;
      debut = DonnerDateDePlace(int32_t(l.PlaceDebut));
      fin = l.PlaceFin == PLACE_LIGNE_OUVERTE ? MaintenantCalendrier() : DonnerDateDePlace(int32_t(l.PlaceFin));
      break;
    case glaAbsenceRepas: genre = TFenetreProfesseur::AbsenceRepas; break;
    case glaAbsenceInternat: genre = TFenetreProfesseur::AbsenceInternat; break;
    case glaRetard: genre = TFenetreProfesseur::Retard; break;
    default: break;
  }
  const TDateTime aujourdhui = MaintenantCalendrier();
  if (!EstDansFenetreProfesseur(genre, debut, fin, aujourdhui, DonnerDernierJourOuvreAvant(aujourdhui))) return false;
  // He teaches the row's student at its date.
  uint32_t eleve = 0;
  {
    TTableDomaine::TPosition p(TableEleve());
    if (PositionnerXi(TableEleve().Xi(), 1, l.PositionEleve)) eleve = TableEleve().NumeroCourant();
  }
  // The teacher must have one of the student's services on the day the event begins; the later
  // days of a long absence are not looked at.
  const TDateTime jour = std::floor(debut);
  for (uint32_t service : ListerServicesDeEleve(eleve, jour, jour))
    if (EstProfesseurDuService(DonnerProfesseurConnecte(), service)) return true;
  return false;
}

void TFicheGrilleAbsRetEleve::BasculerLigneReglee(int32_t row) {
  // The settled mark takes the same teacher check as the row's other edits.
  if (!EditionLigne(row, true)) return;
  // A copy, because the writes and the refresh can move or refill the rows while its values are
  // still needed.
  const TLigneAbsRet l = LigneAbsRetCourante();
  const uint8_t reglee = l.Reglee ? 0 : 1;
  bool fait = false;
  {
    // The braces close the modification before ApresModification reads the rows again, here and in
    // the edits that follow.
    TModificationBase modification;
    switch (l.Genre) {
      case glaAbsence: {
        TTableDomaine::TPosition p(TableAbsence());
        // The absence is made current first, since the change applies to the current record. The
        // meal and boarding functions take the number instead.
        fait = LireArticleXi(TableAbsence().Xi(), l.NumeroArticle) && ModifierRegleeAbsence(reglee);
        break;
      }
      case glaAbsenceRepas: fait = ModifierRegleAbsenceRepasDeNumero(l.NumeroArticle, reglee); break;
      case glaAbsenceInternat: fait = ModifierReglementAbsenceInternatDeNumero(l.NumeroArticle, reglee != 0); break;
      default: break;
    }
  }
  if (fait) ApresModification(false);
}

void TFicheGrilleAbsRetEleve::ChoisirMotifLigne(int32_t, int32_t row) {
  if (!EditionLigne(row, true)) return;
  const TLigneAbsRet l = LigneAbsRetCourante();
  // A meal absence has no reason to choose, and its cell is painted grey.
  if (l.Genre != glaAbsence && l.Genre != glaAbsenceInternat) return;
  // The choice is made before the modification is opened, so that the base is not held while the
  // list waits for the user.
  if (!ChoisirMotifAbsence(ListeAbsRet)) return;
  const uint32_t motif = DonnerNumeroChoisi();
  bool fait = false;
  {
    TModificationBase modification;
    if (l.Genre == glaAbsenceInternat) {
      fait = ModifierMotifAbsenceInternatDeNumero(l.NumeroArticle, motif);
    } else {
      TTableDomaine::TPosition p(TableAbsence());
      fait = LireArticleXi(TableAbsence().Xi(), l.NumeroArticle) && ModifierMotifDeAbsence(motif, false);
    }
  }
  if (!fait) return;
  // The reason gives the cells their colour, so the cache of the grid is filled again along with
  // the rows.
  ApresModification(true);
  AfficherTitre();
}

void TFicheGrilleAbsRetEleve::BasculerAbsenceOuverteLigne(int32_t, int32_t row) {
  if (!DonnerParametresAbsences().OuvertesAutorisees || !EditionLigne(row, true)) return;
  const TLigneAbsRet l = LigneAbsRetCourante();
  if (l.Genre != glaAbsence) return;
  // Only the student's latest absence opens or closes.
  uint32_t derniere = 0;
  {
    TTableDomaine::TPosition p(TableEleve());
    if (PositionnerXi(TableEleve().Xi(), 1, l.PositionEleve)) derniere = DonnerDerniereAbsenceEleve();
  }
  // An absence other than the latest is refused with a message: reopening it would make it run
  // over the ones that follow.
  if (derniere != l.NumeroArticle) {
    AfficherMessage(true,
                    GaTexte("EcnAffGrilleAbsRetEleveImpossibleOuvrirAbsence",
                            "Seule la derni\xE8re absence de l'\xE9l\xE8ve peut \xEAtre ouverte ou ferm\xE9" "e."),
                    "", kmInformation, bmOk);
    return;
  }
  if (EstModeProfesseur()) return;
  bool fait = false;
  {
    TModificationBase modification;
    TTableDomaine::TPosition p(TableAbsence());
    if (LireArticleXi(TableAbsence().Xi(), l.NumeroArticle))
      fait = l.PlaceFin == PLACE_LIGNE_OUVERTE ? FermerAbsence(0, true) : RouvrirAbsence(true, true);
  }
  // Opening or closing changes the places covered and the closing button, so the whole page is
  // refreshed rather than the rows alone.
  if (fait) Actualiser(false);
}

void TFicheGrilleAbsRetEleve::BasculerStatutLigne(int32_t row, int32_t colonne) {
  if (!EditionLigne(row, true) || LigneAbsRetCourante().Genre != glaAbsence) return;
  const TLigneAbsRet l = LigneAbsRetCourante();
  bool fait = false;
  {
    TModificationBase modification;
    TTableDomaine::TPosition p(TableAbsence());
    // The column's number chooses the status: 10 receivable, 11 outside the school, and 12, the
    // remaining one, health. Each change writes the opposite of the value copied from the row.
    if (LireArticleXi(TableAbsence().Xi(), l.NumeroArticle)) switch (colonne) {
        case 10: fait = ModifierRecevableAbsence(l.Recevable ? 0 : 1); break;
        case 11: fait = ModifierHEAbsence(l.HorsEtablissement ? 0 : 1); break;
        default: fait = ModifierSanteAbsence(l.Sante ? 0 : 1); break;
      }
  }
  if (fait) ApresModification(false);
}

void TFicheGrilleAbsRetEleve::ModifierDemiJourneesBulletinLigne(int32_t col, int32_t row) {
  if (!EditionLigne(row, true) || LigneAbsRetCourante().Genre != glaAbsence) return;
  TLumStringList& liste = *ListeAbsRet->Liste();
  std::string texte = TexteEntreeDemiJourneesBulletin(DonnerTexteDemiJourneesBulletin());
  TypeToucheDeValidation touche = tvAucune;
  if (!SaisirNombreDansRect(&liste, nftDouble, liste.DonnerRectCellule(col, row), "", false, true, false, nullptr,
                            touche, texte, false))
    return;
  const int32_t centiemes = LireDemiJourneesBulletinSaisies(texte);
  // A negative result means the text was not a valid number and nothing is written. The row is
  // made current a second time, without the teacher check already done, because painting during
  // the entry moves the current row.
  if (centiemes < 0 || !EditionLigne(row, false)) return;
  // A reference this time, as the new value is written back into the row itself.
  TLigneAbsRet& l = LigneAbsRetCourante();
  {
    TModificationBase modification;
    TTableDomaine::TPosition p(TableAbsence());
    if (!LireArticleXi(TableAbsence().Xi(), l.NumeroArticle) || !ModifierDemiJourneesBulletinAbsence(centiemes)) return;
    // Read again from the record rather than taken from the entry, so the cell shows what was
    // really stored; a negative stored value is shown as 0.
    l.DemiJourneesBulletin = uint32_t(std::max(0, CopieArticle<TArticleAbsence>(TableAbsence(), l.NumeroArticle).DemiJournees));
  }
  // One value of one row has changed, so the row is saved and the list repainted in place, without
  // filling the rows again.
  ModifierXi(LignesAbsRet);
  liste.InvaliderListe();
}

void TFicheGrilleAbsRetEleve::ModifierDureeRetardLigne(int32_t col, int32_t row) {
  if (!EditionLigne(row, true) || LigneAbsRetCourante().Genre != glaRetard) return;
  // The number is noted before the entry and the lateness found again by it afterwards, since the
  // current row and record may have moved while the cell was being edited.
  const uint32_t retard = LigneAbsRetCourante().NumeroArticle;
  std::string texte;
  {
    TTableDomaine::TPosition p(TableRetard());
    if (!PositionnerRetard(retard)) return;
    // The entry starts from the stored number, not from the text shown in the cell, which may be
    // formatted.
    texte = std::to_string(RetardCourant().Duree);
  }
  TLumStringList& liste = *ListeAbsRet->Liste();
  TypeToucheDeValidation touche = tvAucune;
  if (!SaisirTexteDansCellule(&liste, TypeDonneeTexte, col, row, 5, true, false, nullptr, touche, texte)) return;
  bool fait = false;
  {
    TModificationBase modification;
    TTableDomaine::TPosition p(TableRetard());
    fait = PositionnerRetard(retard) && ModifierDureeRetard(LireDureeRetardSaisie(texte));
  }
  if (fait) ApresModification(false);
}

void TFicheGrilleAbsRetEleve::BasculerRetardRegle(int32_t, int32_t row) {
  if (!EditionLigne(row, true) || LigneAbsRetCourante().Genre != glaRetard) return;
  const TLigneAbsRet l = LigneAbsRetCourante();
  bool fait = false;
  {
    TModificationBase modification;
    TTableDomaine::TPosition p(TableRetard());
    fait = PositionnerRetard(l.NumeroArticle) && ModifierRegleRetard(l.Reglee ? 0 : 1);
  }
  if (fait) ApresModification(false);
}

void TFicheGrilleAbsRetEleve::ChoisirMotifRetardLigne(int32_t, int32_t row) {
  if (!EditionLigne(row, true) || LigneAbsRetCourante().Genre != glaRetard) return;
  const TLigneAbsRet l = LigneAbsRetCourante();
  if (!ChoisirMotifRetard(ListeAbsRet)) return;
  const uint32_t motif = DonnerNumeroChoisi();
  bool fait = false;
  {
    TModificationBase modification;
    TTableDomaine::TPosition p(TableRetard());
    fait = PositionnerRetard(l.NumeroArticle) && ModifierMotifRetardDuRetard(motif);
  }
  if (!fait) return;
  // As for an absence, a new reason changes colours on the grid, so the cache is filled again.
  ApresModification(true);
  AfficherTitre();
}

void TFicheGrilleAbsRetEleve::ModifierPassageLigne(int32_t, int32_t row) {
  if (!EditionLigne(row, true) || LigneAbsRetCourante().Genre != glaPassageInfirmerie) return;
  const uint32_t passage = LigneAbsRetCourante().NumeroArticle;
  TTableDomaine::TPosition p(TablePassageInfirmerie());
  if (!LireArticleXi(TablePassageInfirmerie().Xi(), passage)) return;
  // A copy, since the calls below look up other records before the entry opens.
  const TArticlePassageInfirmerie visite = PassageInfirmerieCourant();
  TDateTime inf = 0, sup = 0;
  DonnerBornesPassageInfirmerieDuJour(visite.HeureDepart, inf, sup);
  // The classmates who may go with him: those of the visit's lesson, else of his class that day.
  uint32_t cours = 0, classe = 0, groupe = 0;
  DonnerInfosCoursPassageInfirmerie(cours, classe, groupe);
  // Without a lesson the visit falls back on the student's class on that day and on no group; the
  // group found with a lesson does not apply.
  if (cours == 0) classe = DonnerClasseDeEleveALaDate(visite.NumeroEleve, visite.HeureDepart), groupe = 0;
  std::string prenom;
  TableEleve().SurReference(visite.NumeroEleve, [&] { return prenom = EleveCourant().Prenom.Lire(), true; });
  const std::string titre =
      GaTexte("EcnAffSaisieAbsRetParProfModifPassage", "Modifier le passage \xE0 l'infirmerie de") + " " + prenom;
  // The rows are filled again only when the entry was accepted, which the value 1 tells. The
  // cells' cache holds no visits and stays as it is.
  if (SaisirPassageInfirmerie(groupe, inf, sup, classe, titre, true, false) == 1) ApresModification(false);
}

// ---------------------------------------------------------------- letters and SMS

namespace {

// A cell left empty on grey (unless selected).
void GaGriser(TLumStringList* l, const TRect& r, TListLumDrawState etat) {
  if (etat & gdSelected) return;
  l->Canvas().Brush.Color = kGrisSansObjet;
  l->Canvas().FillRect(r);
}

// The row's kind takes an SMS in this mode: absences in mode 0, lateness in mode 1.
bool GaAvecSMS(uint8_t mode) {
  const uint8_t genre = LigneAbsRetCourante().Genre;
  return (mode == 0 && genre == glaAbsence) || (mode == 1 && genre == glaRetard);
}

}  // namespace

void TFicheGrilleAbsRetEleve::DeclarerColonnesCourriers() {
  const bool sms = AvecDroitSMSAbsences();
  // Either right brings up the letter columns, the SMS ones need their own. A user with the SMS
  // right alone thus sees the letters, but ChoisirLettreTypeLigne and ChoisirEcheanceLigne refuse
  // his clicks.
  if (!sms && !AvecDroitPublipostageAbsences()) return;
  TLumStringList& l = *ListeAbsRet->Liste();
  // Copied so that the painters capture the value and not the form.
  const uint8_t mode = Mode;
  const auto edition = [this](void (TFicheGrilleAbsRetEleve::*m)(int32_t, int32_t)) -> TEditeurColonne {
    return [this, m](TLumStringList*, int32_t col, int32_t row, TypeToucheDeValidation&, bool& continuer) {
      continuer = false;
      (this->*m)(col, row);
    };
  };
  const auto colonne = [&l](const char* nom, int32_t largeur, TPeintreColonne t, TPeintreColonne p, const char* cle,
                            const char* defaut, TEditeurColonne e) {
    l.AjouterColonne(nom, largeur, std::move(t), nullptr, std::move(p), std::move(e), TraduireCleOuDefaut(cle, defaut));
  };
  // A picture as the title of its column, under the group's title.
  const auto titreImage = [](TImageFenetrePrincipale image, const std::string& groupe) {
    // The column's own title is left empty because this painter is used for the first header row
    // alone; the second row gets the picture, centred.
    const TPeintreColonne titre = GaPeintreTitre("", "", groupe);
    return [titre, image](TLumStringList* liste, int32_t col, int32_t row, TRect& r, TListLumDrawState e) {
      if (row == 0) return titre(liste, col, row, r, e);
      DessinerImageFenetrePrincipale(liste->Canvas(), (r.Left + r.Right - CoteImageFenetrePrincipale) / 2,
                                     (r.Top + r.Bottom - CoteImageFenetrePrincipale) / 2, image);
    };
  };
  // Letters: grey and empty once the event has a letter.
  const std::string courrier = GaTexte("EcnAffGrilleAbsenceEleveCourrierAEnvoyer", "Courrier \xE0 envoyer");
  const auto peintreCourrier = [](std::function<void(TLumStringList*, TRect&)> dessiner) -> TPeintreColonne {
    return [dessiner](TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState etat) {
      // A letter already created closes the three letter cells; the two editors make the same
      // test, so a grey cell cannot be changed by a click either.
      if (EstCourrierCreeLigne(LigneAbsRetCourante())) return GaGriser(l, r, etat);
      dessiner(l, r);
    };
  };
  // The letter columns are "13" and "14" in the absence mode but "7" and "8" in the lateness mode,
  // where those names are free. The same choice is repeated where the title group is set.
  colonne(mode == 0 ? "13" : "7", 110, GaPeintreTitre("EcnAffGrilleAbsenceEleveLettreType", "Lettre type", courrier),
          peintreCourrier([](TLumStringList* l, TRect& r) {
            const uint32_t lettre = LigneAbsRetCourante().Lettre;
            if (lettre == 0) return;
            TTableDomaine::TPosition p(TableLettreType());
            // A letter type that no longer exists is still named, in grey, so the row shows that
            // something was chosen.
            if (!ExisteLettreType(lettre)) l->Canvas().Font.Color = clGray;
            GaDessiner(l, r, DonnerLibelleLettreType(lettre));
          }),
          "EcnAffGrilleAbsenceEleveLettreType", "Lettre type", edition(&TFicheGrilleAbsRetEleve::ChoisirLettreTypeLigne));
  colonne(mode == 0 ? "14" : "8", 62, GaPeintreTitre("EcnAffGrilleAbsenceEleveEcheance", "Ech\xE9" "ance", courrier),
          peintreCourrier([](TLumStringList* l, TRect& r) {
            const double echeance = LigneAbsRetCourante().Echeance;
            if (EstEcheanceImmediate(echeance)) l->Canvas().Font.Color = clRed;
            GaDessiner(l, r, TexteEcheanceLigne(echeance), DT_CENTER);
          }),
          "EcnAffGrilleAbsenceEleveEcheance", "Ech\xE9" "ance", edition(&TFicheGrilleAbsRetEleve::ChoisirEcheanceLigne));
  colonne("ColPubli", 24, titreImage(TImageFenetrePrincipale::Courrier, courrier),
          peintreCourrier([](TLumStringList* l, TRect& r) {
            if (LigneAbsRetCourante().Lettre != 0)
              DessinerImageFenetrePrincipale(l->Canvas(), r.Left, r.Top, TImageFenetrePrincipale::Courrier);
          }),
          "EcnAffGrilleAbsenceEleveHintEnvoiImmediat", "Courrier \xE0 envoyer", nullptr);
  for (const char* nom : {mode == 0 ? "13" : "7", mode == 0 ? "14" : "8", "ColPubli"}) l.DefinirGroupeTitre(nom, 4, 0);
  if (!sms) return;
  // SMS: grey once the event has an SMS; without guardian, the no-recipient text over both cells.
  const std::string groupeSMS = GaTexte("EcnAffGrilleAbsRetEleveSMSAEnvoyer", "SMS \xE0 envoyer");
  const auto peintreSMS = [mode](bool premiere, std::function<void(TLumStringList*, TRect&)> dessiner) -> TPeintreColonne {
    return [mode, premiere, dessiner](TLumStringList* l, int32_t col, int32_t row, TRect& r, TListLumDrawState etat) {
      const TLigneAbsRet& ligne = LigneAbsRetCourante();
      // Grey covers three cases: a kind without SMS, one already sent, and a student without
      // guardian. Only the last goes on to write a text over the grey.
      if (!GaAvecSMS(mode) || EstSMSEnvoyeLigne(ligne, mode) || !ligne.AvecResponsable) GaGriser(l, r, etat);
      if (!GaAvecSMS(mode) || EstSMSEnvoyeLigne(ligne, mode)) return;
      if (!ligne.AvecResponsable) {
        // The type column looks to its right and the picture column to its left, so both compute
        // the same two-cell rectangle. Each paints the text over that common rectangle, which
        // makes it read as one; the two columns must stay side by side.
        const int32_t autre = premiere ? col + 1 : col - 1;
        const TRect etendue = EtendueCellules(*l, col, row, r, std::min(col, autre), std::max(col, autre), row, row);
        PeindreSurEtendue(l->Canvas(), r, etendue, [&](const TRect& e) {
          TRect t = e;
          GaDessiner(l, t, GaTexte("EcnAffGrilleAbsRetEleveAucunDestinataire", "Aucun destinataire"), DT_CENTER);
        }, true);
        return;
      }
      dessiner(l, r);
    };
  };
  colonne("16", 100, GaPeintreTitre("EcnAffGrilleAbsRetEleveSMSType", "SMS type", groupeSMS),
          peintreSMS(true, [](TLumStringList* l, TRect& r) {
            const uint32_t type = LigneAbsRetCourante().SMS;
            if (type != 0) GaDessiner(l, r, DonnerLibelleSMSTypeDeReference(type));
          }),
          "EcnAffGrilleAbsRetEleveSMSType", "SMS type", edition(&TFicheGrilleAbsRetEleve::ChoisirTypeSMSLigne));
  const bool absences = mode == 0;
  colonne("ColPubliSMS", 24, titreImage(TImageFenetrePrincipale::SMS, groupeSMS),
          peintreSMS(false, [](TLumStringList* l, TRect& r) {
            DessinerImageFenetrePrincipale(l->Canvas(), r.Left + 2, r.Top + 1, TImageFenetrePrincipale::SMS);
          }),
          absences ? "EcnAffGrilleAbsRetEleveHintEnvoiSMSImmediatAbsence" : "EcnAffGrilleAbsRetEleveHintEnvoiSMSImmediatRetard",
          absences ? "Envoyer imm\xE9" "diatement un SMS pour l'absence" : "Envoyer imm\xE9" "diatement un SMS pour le retard",
          edition(&TFicheGrilleAbsRetEleve::EnvoyerSMSLigneClic));
  for (const char* nom : {"16", "ColPubliSMS"}) l.DefinirGroupeTitre(nom, 5, 0);
}

void TFicheGrilleAbsRetEleve::ChoisirLettreTypeLigne(int32_t, int32_t row) {
  // The last argument drops the right to enter absences: sending letters is a right of its own,
  // already tested. The teacher's date and service checks still apply.
  if (!AvecDroitPublipostageAbsences() || !EditionLigne(row, true, false)) return;
  const TLigneAbsRet l = LigneAbsRetCourante();
  // A kind without letter categories has no letter type to offer, so no list is opened for it.
  if (EstCourrierCreeLigne(l) || CategoriesLettreTypeLigneAbsRet(l.Genre) == 0) return;
  if (!ChoisirLettreType(ListeAbsRet, CategoriesLettreTypeLigneAbsRet(l.Genre))) return;
  if (EcrireLettreTypeLigne(l, DonnerNumeroChoisi())) ApresModification(false);
}

void TFicheGrilleAbsRetEleve::ChoisirEcheanceLigne(int32_t col, int32_t row) {
  if (!AvecDroitPublipostageAbsences() || !EditionLigne(row, true, false)) return;
  const TLigneAbsRet l = LigneAbsRetCourante();
  if (EstCourrierCreeLigne(l) || CategoriesLettreTypeLigneAbsRet(l.Genre) == 0) return;
  const TRect r = ListeAbsRet->Liste()->DonnerRectCellule(col, row);
  // The calendar opens on a date worked out from the row's present due date and today, just under
  // the clicked cell, whose corner is converted to screen coordinates.
  TDateTime date = DateProposeeEcheance(l.Echeance, std::floor(MaintenantCalendrier()));
  if (!ChoisirDate(GaTexte("EcnAffPublipostageChoixEcheance", "Choix de l'\xE9" "ch\xE9" "ance"),
                   ListeAbsRet->Liste()->ClientToScreen({r.Left, r.Bottom}), date, 0, 0, 1))
    return;
  if (EcrireEcheanceLigne(l, date)) ApresModification(false);
}

void TFicheGrilleAbsRetEleve::ChoisirTypeSMSLigne(int32_t, int32_t row) {
  if (!AvecDroitSMSAbsences()) {
    if (Mode == 1)
      AfficherMessage(true, GaTexte("KorSMSPasDAutorisation", "Vous n'\xEAtes pas autoris\xE9 \xE0 envoyer des SMS."), "",
                      kmInformation, bmOk);
    return;
  }
  if (!EditionLigne(row, true, false) || !GaAvecSMS(Mode)) return;
  const TLigneAbsRet l = LigneAbsRetCourante();
  // The tests of the painter are made again here, since a click also reaches a grey cell.
  if (EstSMSEnvoyeLigne(l, Mode) || !l.AvecResponsable) return;
  if (!ChoisirSMSType(ListeAbsRet)) return;
  if (EcrireSMSTypeLigne(l, DonnerNumeroChoisi())) ApresModification(false);
}

void TFicheGrilleAbsRetEleve::EnvoyerSMSLigneClic(int32_t, int32_t row) {
  if (!AvecDroitSMSAbsences() || !EditionLigne(row, true, false) || !GaAvecSMS(Mode)) return;
  const TLigneAbsRet l = LigneAbsRetCourante();
  if (EstSMSEnvoyeLigne(l, Mode) || !l.AvecResponsable) return;
  uint32_t eleve = 0;
  {
    TTableDomaine::TPosition p(TableEleve());
    if (PositionnerXi(TableEleve().Xi(), 1, l.PositionEleve)) eleve = TableEleve().NumeroCourant();
  }
  // The student is looked up once more before sending: the row's mark dates from when the rows
  // were filled, and the guardians may have changed since.
  if (eleve == 0 || EstEleveSansResponsable(eleve)) {
    AfficherMessage(true, GaTexte("EcnAffGrilleAbsRetEleveAucunResponsableAvecSMS",
                                  "L'\xE9l\xE8ve n'a aucun responsable pouvant recevoir des SMS."),
                    "", kmInformation, bmOk);
    return;
  }
  if (!VerifierNumeroEtablissementSMS()) return;
  // The row's SMS type, else one chosen now; its text composed for the student.
  uint32_t type = l.SMS;
  // A type missing from the row or deleted from the table is replaced by one chosen now; choosing
  // none gives up the sending. The choice is written to the event first, and `l` keeps the old
  // value, hence the separate `type` passed on.
  if (type == 0 || !TableSMSType().Existe(type)) {
    if (!ChoisirSMSType(ListeAbsRet) || (type = DonnerNumeroChoisi()) == 0) return;
    if (!EcrireSMSTypeLigne(l, type)) return;
  }
  const std::string message =
      ComposerTexteSMS(CopieArticle<TArticleSMSType>(TableSMSType(), type).Texte.Lire(), GDS_ResponsableEleve, eleve);
  // The sending can be interrupted by the user. The rows are refreshed afterwards in every case,
  // so they show what was really sent.
  ExecuterAvecPatienceInterruptible(GaTexte("EcnAffGrilleAbsRetEleveEnvoiSMSEnCours", "Envoi des SMS en cours..."),
                                    [&] { EnvoyerSMSLigne(l, Mode, eleve, type, message); }, false, true);
  ApresModification(false);
}

// ---------------------------------------------------------------- the buttons

void TFicheGrilleAbsRetEleve::MettreAJourBoutonsJours() {
  const TParametresBase& b = ParametresBase();
  const int32_t parJour = b.GrilleHoraire.PlacesParJour;
  const int32_t jours = int32_t(b.GrilleHoraire.NombreJoursOuvres);
  const TypeDomaineHebdomadaire& semaines = EtatAbsRet().SemainesAffichees;
  const int32_t semaine = TMethodesDomaine::DonnerPremiereSemaine(semaines);
  const bool visibles = !EstModeProfesseur() && AvecDroitGestionAbsences() && Mode == 0 && !Eleves.empty();
  for (int32_t jour = 0; jour < 7; ++jour) {
    TLumSpeedButton& bouton = *BtnJour[jour];
    bool plein = false;
    if (!Eleves.empty() && jour < jours && parJour > 0) {
      std::vector<int32_t> valeurs;
      // Half-days not worked are left out, or a day with a free afternoon could not count as full.
      for (int32_t p = jour * parJour; p < (jour + 1) * parJour; ++p)
        if (!EstDemiJourneeNonOuvree(p)) valeurs.push_back(DonnerAbsenceCommunePlace(p));
      plein = EstJourCompletGrille(valeurs, int32_t(EtatAbsRet().MotifAbsenceCourant));
    }
    // The tag is what BtnJourClick reads to know whether the day was full when the button was
    // drawn.
    bouton.Tag = plein ? 1 : 0;
    bouton.SetCaption(plein ? "-" : "+");
    // The week is tested before the holiday, which needs a real week. The buttons are hidden from
    // teachers and outside the absence mode.
    bouton.SetVisible(visibles && jour < jours && semaine > 0 && !EstPlaceFeriee(jour * parJour, semaine));
  }
}

// Gives the left and right edges of a day's column in the coordinates of `cible`. On false,
// without a grid or for a day it does not show, the two results are left untouched and the caller
// keeps its own.
bool TFicheGrilleAbsRetEleve::ColonneGrilleDans(const TControl& cible, int32_t jour, int32_t& gauche,
                                                int32_t& droite) const {
  const int32_t jours = std::max(1, int32_t(ParametresBase().GrilleHoraire.NombreJoursOuvres));
  if (Grille == nullptr || jour >= jours) return false;
  // The cell is in the grid surface's coordinates, which the row titles push right.
  TRect r;
  Grille->DonnerRectCellule({jour, 0}, r);
  // The grid and the target lie in different panels, so the point goes through screen coordinates.
  const TPoint a = cible.ScreenToClient(Grille->Surface()->ClientToScreen({r.Left, r.Top}));
  gauche = a.X;
  droite = a.X + (r.Right - r.Left);
  return true;
}

TRect TFicheGrilleAbsRetEleve::PlacerBoutonJour(int32_t jour) {
  // Centred over the day's column of the grid; a day the grid does not show keeps its spot.
  int32_t gauche = 40 + 60 * jour, debut = 0, fin = 0;
  // A column from 100 to 160 leaves (60 - 22) / 2 = 19 on each side, so the button starts at 119.
  // A column narrower than the button has it start at its left edge.
  if (ColonneGrilleDans(*PanelJours, jour, debut, fin)) gauche = debut + std::max(0, (fin - debut - 22) / 2);
  return TRect{gauche, 1, gauche + 22, 21};
}

namespace {

// The one displayed week, 0 when none or several.
int32_t GaSemaineUnique() {
  const TypeDomaineHebdomadaire& semaines = EtatAbsRet().SemainesAffichees;
  return TMethodesDomaine::DonnerNombreSemaines(semaines) == 1 ? TMethodesDomaine::DonnerPremiereSemaine(semaines) : 0;
}

// The date of a day column of the week.
TDateTime GaDateJour(int32_t jour, int32_t semaine) {
  return std::floor(DonnerDateDePlace(DonnerPlaceAnnuelle(jour * ParametresBase().GrilleHoraire.PlacesParJour, semaine)));
}

// A school day: in the school year, not a holiday.
bool GaJourScolaire(int32_t jour, int32_t semaine) {
  const TDateTime date = GaDateJour(jour, semaine);
  return semaine > 0 && date >= std::floor(ParametresBase().DebutAnneeScolaire) &&
         date <= std::floor(ParametresBase().FinAnneeScolaire) &&
         !EstPlaceFeriee(jour * ParametresBase().GrilleHoraire.PlacesParJour, semaine);
}

}  // namespace

// Fills one value a day for the one displayed week: bit 0 for noon, bit 1 for the evening, so 3
// means both meals missed. The days are cleared first, and stay so with several students or weeks,
// so nothing remains from an earlier display.
void TFicheGrilleAbsRetEleve::CalculerRepasDeLaSemaine() {
  std::fill(std::begin(RepasSemaine), std::end(RepasSemaine), uint8_t(0));
  const int32_t semaine = GaSemaineUnique();
  const int32_t jours = std::min(7, int32_t(ParametresBase().GrilleHoraire.NombreJoursOuvres));
  if (Eleves.size() != 1 || semaine == 0 || TableAbsenceRepas().Xi() == nullptr) return;
  TableEleve().SurReference(Eleves[0], [&] {
    TTableDomaine::TPosition position(TableAbsenceRepas());
    for (int32_t jour = 0; jour < jours; ++jour) {
      // The school day is checked before the search, and a day without a record keeps its 0.
      if (!GaJourScolaire(jour, semaine) || !RechercherAbsenceRepasEleveALaDate(GaDateJour(jour, semaine))) continue;
      const TArticleAbsenceRepas& a = AbsenceRepasCourante();
      RepasSemaine[jour] = uint8_t(((a.Etat[0] & REPAS_VALIDE) ? 1 : 0) | ((a.Etat[1] & REPAS_VALIDE) ? 2 : 0));
    }
    return true;
  });
}

void TFicheGrilleAbsRetEleve::AfficherBoutonsRepas() {
  CalculerRepasDeLaSemaine();
  const int32_t semaine = GaSemaineUnique();
  // Bounded by 7, the size of the arrays of buttons and meals.
  const int32_t jours = std::min(7, int32_t(ParametresBase().GrilleHoraire.NombreJoursOuvres));
  uint32_t regime = 0;
  uint8_t cantine[7] = {};
  if (Eleves.size() == 1)
    TableEleve().SurReference(Eleves[0], [&] {
      // The student is current only inside this call, so his regime and his week of meals are
      // copied out for use below.
      regime = EleveCourant().RegimeCourant;
      std::copy(std::begin(EleveCourant().Cantine), std::end(EleveCourant().Cantine), cantine);
      return true;
    });
  // The meal buttons need the absence mode, one student, a single displayed week and a regime with
  // half-board, and are not shown to teachers.
  const bool repas = Mode == 0 && Eleves.size() == 1 && semaine > 0 && regime != 0 && !EstModeProfesseur() &&
                     EstRegimeAvecDemiPension(regime);
  PanelRepas->SetVisible(repas);
  LabelRegime->SetVisible(repas && EstRegimeAvecHebergement(regime));
  for (int32_t jour = 0; jour < 7; ++jour) {
    const bool scolaire = repas && jour < jours && GaJourScolaire(jour, semaine);
    // The student's week of meals counts from Monday.
    const int32_t jourSemaine = scolaire ? int32_t((int64_t(GaDateJour(jour, semaine)) + 5) % 7) : 0;
    for (int32_t j = 0; j < 2; ++j) {
      TLumSpeedButton& bouton = *BtnRepas[jour][j];
      // Only the meals the student normally takes get a button: bit 0 of his day stands for noon,
      // bit 1 for the evening, as in RepasSemaine.
      bouton.SetVisible(scolaire && (cantine[jourSemaine] >> j & 1) != 0);
      bouton.SetDown((RepasSemaine[jour] >> j & 1) != 0);
      bouton.SetEnabled(AvecDroitModifAbsencesRepas());
    }
  }
}

TRect TFicheGrilleAbsRetEleve::PlacerBoutonRepas(int32_t jour, int32_t repas) {
  // The two buttons meet at the middle of the column: for one from 100 to 160, noon runs from 96
  // to 130 and the evening from 130 to 164.
  int32_t milieu = 40 + 60 * jour + LARGEUR_BOUTON_REPAS, debut = 0, fin = 0;
  if (ColonneGrilleDans(*PanelRepas, jour, debut, fin)) milieu = (debut + fin) / 2;
  const int32_t gauche = repas == 0 ? milieu - LARGEUR_BOUTON_REPAS : milieu;
  return TRect{gauche, 1, gauche + LARGEUR_BOUTON_REPAS, 19};
}

void TFicheGrilleAbsRetEleve::BtnRepasClick(TComponent* Sender) {
  const int32_t semaine = GaSemaineUnique();
  // The button has already changed its own state with the click, so each refusal redraws the
  // buttons from the records; simply returning would leave it down or up wrongly.
  if (creation_ || Eleves.size() != 1 || semaine == 0 || Mode != 0 || EstModeProfesseur() ||
      !AvecDroitModifAbsencesRepas())
    return AfficherBoutonsRepas();
  int32_t jour = 0, repas = 0;
  // Finds the day and the meal by the button's place in the array. Reaching day 7 means the sender
  // is not one of them.
  while (jour < 7 && BtnRepas[jour][repas] != Sender)
    if (++repas == 2) repas = 0, ++jour;
  if (jour >= 7 || !GaJourScolaire(jour, semaine)) return AfficherBoutonsRepas();
  // The validated mark of the meal: set, the student is counted absent from it; taken away,
  // the record goes with its last meal.
  TableEleve().SurReference(Eleves[0], [&] {
    BasculerEtatRepas(uint8_t(repas), 2, GaDateJour(jour, semaine));
    return true;
  });
  ApresModification(false);
}

void TFicheGrilleAbsRetEleve::BtnJourClick(TComponent* Sender) {
  auto* bouton = dynamic_cast<TLumSpeedButton*>(Sender);
  const int32_t parJour = ParametresBase().GrilleHoraire.PlacesParJour;
  if (bouton == nullptr || Eleves.empty() || Mode != 0 || parJour <= 0 || !SaisieAutorisee(0)) return;
  // The day comes from the rank in the array, because the tag now tells whether the day is full.
  const int32_t jour = int32_t(std::find(BtnJour, BtnJour + 7, bouton) - BtnJour);
  if (jour >= 7) return;
  // The day's worked places: a full day of the reason goes, any other takes it whole.
  int32_t debut = -1, fin = -1;
  // Keeps the first and last worked places of the day as one range; a place not worked between
  // them lies inside it.
  for (int32_t p = jour * parJour; p < (jour + 1) * parJour; ++p)
    if (!EstDemiJourneeNonOuvree(p)) {
      if (debut < 0) debut = p;
      fin = p;
    }
  // A day with no worked place has nothing to write.
  if (debut < 0) return;
  if (!Confirmer("EcnAffGrilleAbsenceEleveOperationDemande", "Cette op\xE9ration concerne plusieurs \xE9l\xE8ves.",
                 "EcnAffGrilleAbsenceEleveVoulezVousValider", "Voulez-vous la valider ?"))
    return;
  // A day not full whose first place already has the reason: the day is emptied first, so that
  // the entry that follows makes it whole rather than taking the reason away.
  if (bouton->Tag == 0 && DonnerAbsenceCommunePlace(debut) == int32_t(EtatAbsRet().MotifAbsenceCourant)) {
    SaisirAbsencesGrille(debut, fin, false);
    RemplirCacheGrilleAbsences();
  }
  SaisirAbsencesGrille(debut, fin, false);
  Actualiser(false);
}

void TFicheGrilleAbsRetEleve::BtnPhotoClick(TComponent*) {
  const int32_t emplacement = ListeSeparee ? 6 : 5;
  // The button's state is kept for the present layout, so each layout remembers whether its photo
  // is shown.
  if (TEtatFichePhoto* etat = EtatFichePhoto(emplacement)) etat->Affichee = BtnPhoto->Down();
  if (FichePhotoCreee()) AfficherFichePhoto(Eleves.size() == 1 ? Eleves[0] : 0, emplacement);
}

void TFicheGrilleAbsRetEleve::BtnResumeClick(TComponent*) {
  // Opening needs exactly one student; closing works in any case. The rows are already up to date,
  // so only the layout is done again.
  ResumeAffiche = !ResumeAffiche && Eleves.size() == 1;
  MettreEnPage();
}

void TFicheGrilleAbsRetEleve::BtnDispositionClick(TComponent*) {
  ListeSeparee = !ListeSeparee;
  // The layout changes the hours in view, the students' combo and the photo's place, so the whole
  // page is refreshed.
  Actualiser(false);
}

void TFicheGrilleAbsRetEleve::BtnSemaineClick(TComponent* Sender) {
  auto* bouton = dynamic_cast<TButton*>(Sender);
  if (bouton == nullptr) return;
  // Works on a copy, so a shift beyond the year's first or last week leaves the displayed weeks as
  // they are.
  TypeDomaineHebdomadaire semaines = EtatAbsRet().SemainesAffichees;
  if (!DecalerSemainesAffichees(semaines, int32_t(bouton->Tag), GaDerniereSemaine())) return;
  EtatAbsRet().SemainesAffichees = semaines;
  Actualiser(true);
}

void TFicheGrilleAbsRetEleve::BtnFermerAbsenceClick(TComponent*) {
  if (Eleves.size() != 1 || !BtnFermerAbsence->Enabled()) return;
  TableEleve().SurReference(Eleves[0], [] {
    // The student must be current for this search, which is why it runs inside SurReference. Only
    // the latest absence can be open, so no other is looked at.
    if (const uint32_t derniere = DonnerDerniereAbsenceEleve()) {
      TTableDomaine::TPosition p(TableAbsence());
      TModificationBase modification;
      if (LireArticleXi(TableAbsence().Xi(), derniere))
        FermerAbsenceOuverteA(uint32_t(std::max(0, DonnerPlaceDeDateHeure(MaintenantCalendrier()))));
    }
    return true;
  });
  Actualiser(false);
}

void TFicheGrilleAbsRetEleve::RBModeClick(TComponent* Sender) {
  auto* bouton = dynamic_cast<TRadioButton*>(Sender);
  // Reacts only to the button that has become checked, and not while the code itself checks one.
  if (creation_ || bouton == nullptr || !bouton->Checked()) return;
  Mode = uint8_t(std::clamp(int32_t(bouton->Tag), 0, 3));
  Actualiser(false);
}

bool TFicheGrilleAbsRetEleve::ListeAbsRetSurAccederAuPremier(TComponent*, TListCoord Cellule) {
  // Starts a traversal of the main list: the first cell's row gives the rank, and
  // ListeAbsRetSurAvancer then moves one rank per row. The painters read the row made current
  // here, so a false answer means there is none to paint.
  rang_ = Cellule.Y - ListeAbsRet->Liste()->FixedRows() + 1;
  return LignesAbsRet && rang_ >= 1 && PositionnerXi(LignesAbsRet, 1, uint32_t(rang_));
}
bool TFicheGrilleAbsRetEleve::ListeAbsRetSurAvancer(TComponent*, TListCoord) {
  ++rang_;
  return LignesAbsRet && PositionnerXi(LignesAbsRet, 1, uint32_t(rang_));
}
// Kept as a stack, so that a traversal begun in the middle of another gives its rank back on
// ending.
void TFicheGrilleAbsRetEleve::ListeAbsRetSurSauverPointeurs(TComponent*) { rangs_.push_back(rang_); }
void TFicheGrilleAbsRetEleve::ListeAbsRetSurRestaurerPointeurs(TComponent*) {
  if (rangs_.empty()) return;
  rang_ = rangs_.back();
  rangs_.pop_back();
  // The rank alone is not enough: the row table is moved back too, since the interrupted painter
  // goes on reading the current row.
  if (LignesAbsRet && rang_ >= 1) PositionnerXi(LignesAbsRet, 1, uint32_t(rang_));
}

// ---------------------------------------------------------------- opening and closing

void OuvrirGrilleAbsRetEleve(TWinControl* parent, const std::vector<uint32_t>& eleves) {
  // A form left by an earlier closing is deleted now, and the page starts again on a new one.
  if (RetirerFicheALiberer(FicheGrilleAbsRetEleve)) delete FicheGrilleAbsRetEleve;
  FicheGrilleAbsRetEleve = new TFicheGrilleAbsRetEleve(&Application());
  // Only the main panel moves into the host; the form stays its owner and keeps the handlers.
  // Without a parent the form shows the panel itself.
  if (parent) FicheGrilleAbsRetEleve->PanelGrilleAbsRetEleve->SetParent(parent);
  // Must be in place before the refresh below: the cells are coloured and the marks drawn only
  // when there is a presence source.
  DonneesGrilleZoom().Presence = &SourcePresenceGrilleAbsences();
  GrilleAbsRetAffichee = true;
  // No week chosen yet: the week holding today (the year's first or last when today is outside it).
  if (EtatAbsRet().SemainesAffichees.EstVide()) ReinitialiserSemainesAffichees(IndiceBaseCourante());
  // Dated weeks of the base's year, even when today lies outside it.
  EtatAbsRet().SemainesAffichees = SemainesOuverture(EtatAbsRet().SemainesAffichees, GaDerniereSemaine());
  FicheGrilleAbsRetEleve->DefinirEleves(eleves);
  FicheGrilleAbsRetEleve->Actualiser(true);
}

void FermerGrilleAbsRetEleve() {
  GrilleAbsRetAffichee = false;
  // Taken away only if it is still this page's, as another page may have put its own in the
  // meantime.
  if (DonneesGrilleZoom().Presence == &SourcePresenceGrilleAbsences()) DonneesGrilleZoom().Presence = nullptr;
  TFicheGrilleAbsRetEleve* f = FicheGrilleAbsRetEleve;
  if (f == nullptr) return;
  // Back to the form before the host can destroy its children, or the panel would go with the host
  // and leave the form with dead pointers.
  f->PanelGrilleAbsRetEleve->SetParent(f);
  // The form is queued rather than deleted, so it still exists when the handler that led to the
  // closing returns.
  AjouterFicheALiberer(FicheGrilleAbsRetEleve, FicheGrilleAbsRetEleve);
}

void EnregistrerFicheGrilleAbsRetEleve() {
  EnregistrerDescriptionFiche("FicheGrilleAbsRetEleve", DescriptionGrilleAbsRetEleve, GestionnairesGrilleAbsRetEleve());
  // The SMS sent from the list name their recipients in the event's follow-ups.
  InstallerDestinatairesSMSSuivis();
  TCrochetsEcrans& c = CrochetsEcrans();
  // Reads the two globals at each call, so the hooks can be installed once, before any page has
  // been opened, and do nothing while none is shown.
  const auto affichee = [] { return GrilleAbsRetAffichee && FicheGrilleAbsRetEleve != nullptr; };
  // A new selection keeps the grid and changes the students only.
  c.ActualiserGrilleAbsRetEleveSurSelection.Installer(UNITE_GRILLE_ABS_RET, [affichee] {
    if (!affichee()) return;
    FicheGrilleAbsRetEleve->DefinirEleves(ElevesSelectionnesAbsRet());
    FicheGrilleAbsRetEleve->Actualiser(false);
  });
  // Here the data themselves have changed elsewhere, so the grid is made again too.
  c.ActualiserAbsencesEleve.Installer(UNITE_GRILLE_ABS_RET, [affichee] {
    if (affichee()) FicheGrilleAbsRetEleve->Actualiser(true);
  });
  c.GrilleAvecSelectionSMS.Installer(UNITE_GRILLE_ABS_RET, [affichee] {
    // The infirmary mode has no events to announce by SMS, so it offers no selection.
    return affichee() && FicheGrilleAbsRetEleve->Mode != 3 && !FicheGrilleAbsRetEleve->Eleves.empty();
  });
  c.RassemblerElevesSelectionnesGrille.Installer(UNITE_GRILLE_ABS_RET, [affichee](TListeNumeros& eleves) {
    if (!affichee()) return;
    for (uint32_t e : FicheGrilleAbsRetEleve->Eleves) AjouterDansListeNumeros(e, eleves);
  });
}

}  // namespace korvale
