/*
 * Runs the attendance parameters page: the time grid, the two lists of reasons and the options.
 * The form is built from a description table whose rows name their handlers; user actions go from
 * a handler to a domain routine that changes the base, then the page is read again from the base.
 * While controls are filled, `creation_` is true and the handlers that store values return at
 * once. One list control serves both reason tabs, moved and given new columns at each tab change.
 * Closing commits the pending duration and applies the copy taken at opening.
 */
#include "screens/attendance/EcnParametreGrille.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "domain/orders/KorOrdreReseauParametres.h"
#include "domain/reference/KorLibellesHeures.h"
#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/schoollife/KorAbsence.h"
#include "messaging/letters/KorCourrier.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "screens/attendance/EcnEtatAbsRet.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/people/KorJourneeCours.h"
#include "screens/general/EcnParamGeneraux.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/EcnSelectionValeurs.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/BackendFenetres.h"
#include "toolkit/ui/ChampsNumeriques.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/LumPanel.h"
#include "ui/dialogs/ChoixCouleur.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/grids/CadreLibelles.h"
#include "ui/grids/GrilleZoom.h"
#include "ui/lists/TableDeTri.h"
#include "users/DroitsSession.h"

namespace korvale {

TFicheParametreGrille* FicheParametreGrille = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheParametreGrille);

namespace {

int32_t ParametreGrilleOnglet = 0;  // the tab last shown (the time grid at program start)
constexpr const char* UNITE_PARAMETRE_GRILLE = "EcnParametreGrille";
constexpr TColor kGrilleOuvree = TColor(0xF0E0C8), kGrilleNonOuvree = clRed;

// The attendance options the page shows and edits, fields of the base's parameters: a box's tag is
// its field, the late duration is field 6.
constexpr const char* kTableOptionsAbsences = "OptionsAbsences";
constexpr int32_t kChampDureeRetard = 6;
// The boxes bound to the teacher's deletion flag, the two program settings and the two meals.
constexpr int32_t kChampProfSupprime = 7, kChampSalleGrille = 8, kChampArchivage = 9, kChampRepasMidi = 10,
                  kChampRepasSoir = 11;

// The reading half of the field source given to `DefinirSourceChamps`. Stored flags are reduced to
// 0 or 1 before they reach a box, and an unknown field answers false without touching `v`.
bool LireOptionAbsences(int32_t champ, TGenreValeurChamp, TValeurChamp& v) {
  const TParametresBase& b = ParametresBase();
  switch (champ) {
    case 1: v = int64_t(b.ReglementAbsenceAuto != 0); return true;
    case 2: v = int64_t(b.AfficherAppelsNonFaits != 0); return true;
    case 3: v = int64_t(b.OptionCalculDemiJournee != 0); return true;
    case 4: v = int64_t(b.AutoriserAbsenceOuverte != 0); return true;
    case 5: v = int64_t(b.GestionFilieres != 0); return true;
    case kChampDureeRetard: v = int64_t(b.DureeRetardParDefaut); return true;
    case kChampProfSupprime: v = int64_t(b.ParametreAffichageAbsence != 0); return true;
    case kChampSalleGrille: v = int64_t(AfficherSalleGrilleAbsences()); return true;
    case kChampArchivage: v = int64_t(ArchiverCourriersEnvoyes()); return true;
    case kChampRepasMidi:
    // The two meal fields follow each other, so the subtraction gives the index in `DemiPension`:
    // 10 gives 0 for midday and 11 gives 1 for the evening. Renumbering one field alone would
    // break this, here and in the writing half.
    case kChampRepasSoir: v = int64_t(b.DemiPension[champ - kChampRepasMidi] != 0); return true;
    default: return false;
  }
}

// The writing half of the field source. Fields 6 to 11 have their own routines; fields 1 to 5 go
// through a table of modification codes. False means the value was not accepted.
bool EcrireOptionAbsences(int32_t champ, uint16_t, const TValeurChamp& v) {
  // Boxes and the duration both arrive as 64-bit integers; a value held as another type would make
  // `std::get` throw.
  const int64_t n = std::get<int64_t>(v);
  switch (champ) {
    case kChampDureeRetard: return ModifierDureeRetardDefaut(n);
    case kChampProfSupprime: ModifierParametreAffichageAbsence(n != 0 ? 1 : 0); return true;
    case kChampSalleGrille: AfficherSalleGrilleAbsences() = n != 0; return true;
    case kChampArchivage: ArchiverCourriersEnvoyes() = n != 0; return true;
    case kChampRepasMidi:
    case kChampRepasSoir: return ModifierGestionRepas(champ - kChampRepasMidi, n != 0);
    default: break;
  }
  // The order of the codes is that of fields 1 to 5, as read in `LireOptionAbsences`: field 4,
  // open absences, takes `codes[3]`. A code added or moved here must follow the field numbers.
  static const uint32_t codes[5] = {0x80060011, 0x80060015, 0x80010014, CodeModifierAutoriserAbsenceOuverte,
                                    CodeModifierGestionFilieres};
  if (champ < 1 || champ > 5) return false;
  // Anything but a refusal counts as success, so writing the value already stored is not reported
  // as a failure.
  return ModifierParametreOctet(codes[champ - 1], n != 0 ? 1 : 0) != TResultatModification::Refuse;
}

TLigneFiche PgGroupe(const char* nom, const char* parent, int32_t hauteur, const char* cle, const char* texte) {
  return {nom, "TGroupBox", parent, Aligner(alTop, hauteur), {cle, texte}};
}
// The tag is the step's rank, from 0 for one hour to 3 for ten minutes. `BtnPasHoraireClick` uses
// it as an index in `PLACES_PAR_HEURE_PAS`, so tags, buttons and that table must keep the same
// order.
TLigneFiche PgPas(const char* nom, const char* cle, const char* texte, int32_t tag) {
  return {nom, "TRadioButton", "GroupPasHoraire", Repartir(60, 17), {cle, texte}, {}, clNone, tag, {},
          {{"OnClick", "BtnPasHoraireClick"}}};
}
// A box of the options (a tag: the option's field, bound to it) or of the grid's settings (no tag).
TLigneFiche PgCoche(const char* nom, const char* parent, const char* cle, const char* texte, int32_t tag = 0,
                    const char* gestionnaire = "CBOptionClick") {
  // A tag of 0 leaves the box without a binding: its own handler must then store the value, as
  // `CBHeuresPleinesClick` does. Any other tag is both the field read and the field written.
  return {nom, "TCheckBox", parent, Aligner(alTop, 20), {cle, texte}, {}, clNone, tag, {}, {{"OnClick", gestionnaire}},
          tag != 0 ? LierChamp(kTableOptionsAbsences, tag, 0, "Booleen") : TLiaisonChamp{}};
}
TLigneFiche PgPanneau(const char* nom, const char* parent, TPlacement placement) {
  return {nom, "TPanel", parent, placement, {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}, {"BorderWidth", "4"}}};
}

TLigneFiche PgTitreMotifs(const char* nom, const char* parent) {
  return {nom, "TPanel", parent, Aligner(alTop, 30), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}};
}
TLigneFiche PgNbSelection(const char* nom, const char* parent) {
  return {nom, "TPanel", parent, EmpilerLigne(8, 4).Taille(40, 21), {}, {}, clNone, 0, {{"BevelOuter", "bvLowered"}}};
}
// The delete buttons of both reason tabs share this handler, which learns from the active tab
// which list it works on.
TLigneFiche PgSupprimerMotif(const char* nom, const char* parent) {
  return {nom, "TButton", parent, EmpilerLigne(8, 3).Taille(90, 23), {"EcnParametreGrilleSupprimer", "Supprimer"}, {},
          clNone, 0, {}, {{"OnClick", "BtnSupprimerMotifAbsenceClick"}}};
}

// Parents come before their children, and the order of the tabs is fixed: 0 grid, 1 absence
// reasons, 2 lateness reasons, 3 options; `ChoisirOnglet` and `GenreMotifs` count on it. Texts
// here are written in UTF-8 bytes, whereas the message defaults further down use one byte per
// accented letter. A literal is cut after an escape when the next letter is a hexadecimal digit:
// without the cut, the "b" of "but" would be read as part of the escape.
const TDescriptionFiche DescriptionParametreGrille = {
    {"FicheParametreGrille", "TForm", "", Bornes(0, 0, 720, 520),
     {"EcnParametreGrilleTitreFenetre", "Param\xC3\xA8tres des absences"}, TPoliceFiche(8, 0, "Arial"), clNone, 0,
     {{"ClientWidth", "712"}, {"ClientHeight", "490"}}},
    {"PanelAbsences", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"PageAbsences", "TPageControl", "PanelAbsences", Aligner(alClient), {}, {}, clNone, 0, {},
     {{"OnChange", "PageAbsencesChange"}}},
    {"TabGrilleHoraire", "TTabSheet", "PageAbsences", {}, {"EcnParametreGrilleHoraire", "Grille horaire"}},
    {"TabMotifsAbsence", "TTabSheet", "PageAbsences", {}, {"EcnParametreGrilleMotifAbsence", "Motifs d'absence"}},
    {"TabMotifsRetard", "TTabSheet", "PageAbsences", {}, {"EcnParametreGrilleMotifRetard", "Motifs de retard"}},
    {"TabOptions", "TTabSheet", "PageAbsences", {}, {"EcnParametreGrilleOptions", "Options"}},
    // The reason tabs: the count, the selected rows and the delete button over the panel that
    // receives the shared list.
    PgTitreMotifs("PanelTitreMotifAbsence", "TabMotifsAbsence"),
    {"LabelMotifAbsence", "TLabel", "PanelTitreMotifAbsence", EmpilerLigne(8, 8).Taille(220, 16), {},
     TPoliceFiche(8, fsBold, "Arial")},
    PgNbSelection("PanelNbSelectionMotif", "PanelTitreMotifAbsence"),
    PgSupprimerMotif("BtnSupprimerMotifAbsence", "PanelTitreMotifAbsence"),
    PgPanneau("PanelMotifAbsence", "TabMotifsAbsence", Aligner(alClient)),
    PgTitreMotifs("PanelTitreMotifRetard", "TabMotifsRetard"),
    {"LabelMotifRetard", "TLabel", "PanelTitreMotifRetard", EmpilerLigne(8, 8).Taille(220, 16), {},
     TPoliceFiche(8, fsBold, "Arial")},
    PgNbSelection("PanelNbSelectionMotifR", "PanelTitreMotifRetard"),
    PgSupprimerMotif("ButtonSupprMotif", "PanelTitreMotifRetard"),
    PgPanneau("PanelMotifRetard", "TabMotifsRetard", Aligner(alClient)),
    {"ListeMotifs", "TLumSortedStringList", "PanelMotifAbsence", Aligner(alLeft, 440), {}, TPoliceFiche(8, 0, "Arial"),
     clWhite, 0, {{"FixedCols", "0"}, {"DefaultRowHeight", "19"}, {"NombreTris", "1"}, {"ScrollBars", "ssVertical"}},
     {{"SurSelection", "ListeMotifsSurSelection"},
      {"SurAvancer", "ListeMotifsSurAvancer"},
      {"SurAccederAuPremier", "ListeMotifsSurAccederAuPremier"},
      {"SurSauverPointeurs", "ListeMotifsSurSauverPointeurs"},
      {"SurRestaurerPointeurs", "ListeMotifsSurRestaurerPointeurs"},
      {"SurAccederInfoFantome", "ListeMotifsSurAccederInfoFantome"},
      {"SurSuppression", "ListeMotifsSurSuppression"},
      {"SurTrierColonnes", "ListeMotifsSurTrierColonnes"},
      {"OnListMouseMove", "ListeMotifsMouseMove"}}},
    // The time grid: its settings on the left, the grid of half-days beside them.
    PgPanneau("PanelReglages", "TabGrilleHoraire", Aligner(alLeft, 280)),
    PgGroupe("GroupNombreSequences", "PanelReglages", 48, "EcnParametreGrilleChoixNbSequencesParJour",
             "Nombre de s\xC3\xA9quences par jour "),
    {"ComboDuree", "TComboBox", "GroupNombreSequences", Repartir(180, 21), {}, {}, clNone, 0,
     {{"Style", "csDropDownList"}}, {{"OnChange", "ComboDureeChange"}}},
    PgGroupe("GroupPasHoraire", "PanelReglages", 48, "EcnParametreGrilleChoixPasHoraire", "Pas horaire "),
    PgPas("RBtn1H", "EcnParametreGrille1Heure", "1 heure", 0),
    PgPas("RBtn3OMN", "EcnParametreGrille30Minutes", "30 min", 1),
    PgPas("RBtn15MN", "EcnParametreGrille15Minutes", "15 min", 2),
    PgPas("RBtn1OMN", "EcnParametreGrille10Minutes", "10 min", 3),
    PgGroupe("GroupPremierJour", "PanelReglages", 48, "EcnParametreGrilleChoixPremierJourSemaine",
             "Premier jour de la semaine "),
    {"ComboJour", "TComboBox", "GroupPremierJour", Repartir(180, 21), {}, {}, clNone, 0, {{"Style", "csDropDownList"}},
     {{"OnChange", "ComboJourChange"}}},
    PgGroupe("GroupHeureDebutJournee", "PanelReglages", 48, "EcnParametreGrilleHeureDebutJournee2",
             "D\xC3\xA9" "but de la journ\xC3\xA9" "e "),
    {"PanelHeureDebut", "TLumPanel", "GroupHeureDebutJournee", Repartir(80, 21), {}, {}, clWhite, 0,
     {{"BevelOuter", "bvLowered"}}, {{"OnMouseUp", "PanelHeureDebutMouseUp"}}},
    PgGroupe("GroupHeureDemiJournee", "PanelReglages", 70, "EcnParametreGrilleHeureMiJournee",
             "D\xC3\xA9" "but de l'apr\xC3\xA8s-midi "),
    {"PanelMiJournee", "TPanel", "GroupHeureDemiJournee", Aligner(alTop, 26), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"ComboHeureMiJournee", "TComboBox", "PanelMiJournee", Repartir(180, 21), {}, {}, clNone, 0,
     {{"Style", "csDropDownList"}}, {{"OnChange", "ComboHeureMiJourneeChange"}}},
    PgCoche("CBHeuresPleines", "GroupHeureDemiJournee", "EcnParametreGrilleHeuresPleines",
            "Heures pleines apr\xC3\xA8s le d\xC3\xA9" "but de l'apr\xC3\xA8s-midi", 0, "CBHeuresPleinesClick"),
    {"LabelCommentaireGrille", "TLabel", "PanelReglages", Aligner(alClient),
     {"EcnparametreGrilleCommentaireMiJour",
      "Cliquez sur une case de la grille pour rendre sa demi-journ\xC3\xA9" "e ouvr\xC3\xA9" "e (bleue) ou non (rouge)."},
     TPoliceFiche(7, 0, "Arial"), clNone, 0, {{"WordWrap", "True"}}},
    // The options.
    PgGroupe("GroupDemiJournees", "TabOptions", 48, "EcnParametreGrilleDemiJourneesBulletin",
             "Demi-journ\xC3\xA9" "es d'absence du bulletin "),
    {"RBDemiJourneeBrute", "TRadioButton", "GroupDemiJournees", Repartir(200, 17),
     {"EcnParametreGrilleDemiJourneeBrute", "Brutes (comme saisies)"}, {}, clNone, 0, {},
     {{"OnClick", "RBDemiJourneeClick"}}},
    {"RBDemiJourneeCalculee", "TRadioButton", "GroupDemiJournees", Repartir(200, 17),
     {"EcnParametreGrilleDemiJourneeCalculee", "Calcul\xC3\xA9" "es"}, {}, clNone, 1, {},
     {{"OnClick", "RBDemiJourneeClick"}}},
    PgGroupe("GroupBoxMasquage", "TabOptions", 172, "EcnParametreGrilleTitreGroupBoxMasquage", "Absences "),
    PgCoche("CBReglementAbsenceAuto", "GroupBoxMasquage", "EcnParametreGrilleReglerAutomatiquement",
            "R\xC3\xA9gler automatiquement les absences dont le motif est recevable", 1),
    PgCoche("CBAfficherAppelsNonFaits", "GroupBoxMasquage", "EcnParametreGrilleAfficherAppelsNonFaits",
            "Afficher la liste des appels non faits", 2),
    PgCoche("CBOptionCalculDemiJournee", "GroupBoxMasquage", "EcnParametreGrilleOptionCalculDemiJournee",
            "Ne pas compter les demi-journ\xC3\xA9" "es sans cours", 3),
    PgCoche("CBAutoriseAbsenceOuverte", "GroupBoxMasquage", "EcnParametreGrilleAutoriseAbsenceOuverte",
            "Autoriser la saisie d'absences ouvertes", 4),
    PgCoche("CBAutoriserProfSupprimerAbsSaisieParVS", "GroupBoxMasquage", "EcnParametreGrilleAutoriserProfSupprimerAbs",
            "Un professeur peut supprimer une absence saisie par la vie scolaire ou un autre professeur",
            kChampProfSupprime),
    PgCoche("CBAfficherSalleDsGrilleAbs", "GroupBoxMasquage", "EcnParametreGrilleAfficherSalleDsGrille",
            "Afficher la salle dans la grille de saisie", kChampSalleGrille),
    // The archive box with the folder the letters go to.
    {"PanelArchivage", "TPanel", "GroupBoxMasquage", Aligner(alTop, 22), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"CBArchivageCourrier", "TCheckBox", "PanelArchivage", EmpilerLigne(0, 2).Taille(200, 17),
     {"EcnParametreGrilleOptionArchive", "Archiver les courriers envoy\xC3\xA9s :"}, {}, clNone, kChampArchivage, {},
     {{"OnClick", "CBOptionClick"}}, LierChamp(kTableOptionsAbsences, kChampArchivage, 0, "Booleen")},
    {"PanelRepertoireArchive", "TPanel", "PanelArchivage", EmpilerLigne(4, 1).Taille(TPlacement::Reste, 19), {}, {},
     clNone, 0, {{"BevelOuter", "bvLowered"}, {"Alignment", "taLeftJustify"}}},
    PgGroupe("GBOptionRetards", "TabOptions", 48, "EcnParametreGrilleTitreGBRetard", "Retards "),
    {"OVCDureeRetardDefaut", "TEditNumerique", "GBOptionRetards", ChampEtiquete(60),
     {"EcnParametreGrilleLabelGBRetard", "Dur\xC3\xA9" "e d'un retard par d\xC3\xA9" "faut (minutes)"}, {}, clWhite, 0,
     {{"PictureMask", "99999"}}, {{"OnExit", "OVCDureeRetardDefautExit"}},
     LierChamp(kTableOptionsAbsences, kChampDureeRetard, 0, "Entier")},
    PgGroupe("GroupBoxFiliere", "TabOptions", 44, "EcnParametreGrilleGestiondDesFilieres", "Fili\xC3\xA8res "),
    PgCoche("CBFiliere", "GroupBoxFiliere", "EcnParametreGrilleActiverFilieres",
            "Statistiques d'absences par fili\xC3\xA8re", 5),
    PgGroupe("GBGestionDemiPension", "TabOptions", 78, "EcnParametreGrilleTitreGBGestionDemiPension",
             "Demi-pension "),
    {"LabelGestionDemiPension", "TLabel", "GBGestionDemiPension", Aligner(alTop, 16),
     {"EcnParametreGrilleTitreLabelGestionDemiPension", "Calculer les repas \xC3\xA0 pr\xC3\xA9parer pour :"}},
    PgCoche("CBRepasMidi", "GBGestionDemiPension", "EcnParametreGrilleTitreCBRepasMidi", "le repas de midi",
            kChampRepasMidi),
    PgCoche("CBRepasSoir", "GBGestionDemiPension", "EcnParametreGrilleTitreCBRepasSoir", "le repas du soir",
            kChampRepasSoir),
    // The grid last: a control made after it would paint it while the form is built. The midday
    // bar goes onto the grid's surface once built.
    {"GrilleHoraire", "TCustomGrille", "TabGrilleHoraire", Aligner(alClient), {}, {}, clNone, 0,
     {{"ColCount", "6"}, {"RowCount", "20"}, {"CellulesParLigne", "2"}, {"VisibleCol", "6"}, {"VisibleRow", "20"},
      {"EpaisseurTitreLignes", "44"}, {"EpaisseurTitreColonnes", "20"}},
     {{"OnDrawCell", "GrilleHoraireDrawCell"},
      {"SurGrilleMouseDown", "GrilleHoraireSurGrilleMouseDown"},
      {"SurTitreLigneClickOnLibelle", "GrilleHoraireLibelleClic"},
      {"OnDrawLabelTitreLigne", "GrilleHoraireDrawLabelTitreLigne"}}},
    {"BarreMiJournee", "TPanel", "GrilleHoraire", Calculer("PlacerBarreMiJournee", 0, 0, 10, 4), {}, {}, clNavy, 0,
     {{"BevelOuter", "bvNone"}},
     {{"OnMouseDown", "BarreMiJourneeMouseDown"},
      {"OnMouseMove", "BarreMiJourneeMouseMove"},
      {"OnMouseUp", "BarreMiJourneeMouseUp"}}},
    // While the bar is dragged, a raised green frame shows the row boundary it will take; the
    // bar itself moves on release.
    {"CadreMiJournee", "TPanel", "GrilleHoraire", Calculer("PlacerCadreMiJournee", 0, 0, 10, 6), {}, {}, clGreen, 0,
     {{"BevelOuter", "bvRaised"}, {"Visible", "False"}}},
};

using FPG = TFicheParametreGrille;
// Links the handler names written in the description to member functions. A name used in the table
// needs its entry here, including the two `Placer...` names, which compute a rectangle instead of
// answering an event. The map is built once, on the first call.
const TGestionnairesFiche& GestionnairesParametreGrille() {
  static const TGestionnairesFiche gestionnaires = {
      {"PageAbsencesChange", &FPG::PageAbsencesChange},
      {"PlacerBarreMiJournee", &FPG::PlacerBarreMiJournee},
      {"PlacerCadreMiJournee", &FPG::PlacerCadreMiJournee},
      {"ComboDureeChange", &FPG::ComboDureeChange},
      {"BtnPasHoraireClick", &FPG::BtnPasHoraireClick},
      {"ComboHeureMiJourneeChange", &FPG::ComboHeureMiJourneeChange},
      {"CBHeuresPleinesClick", &FPG::CBHeuresPleinesClick},
      {"ComboJourChange", &FPG::ComboJourChange},
      {"GrilleHoraireDrawCell", &FPG::GrilleHoraireDrawCell},
      {"GrilleHoraireSurGrilleMouseDown", &FPG::GrilleHoraireSurGrilleMouseDown},
      {"RBDemiJourneeClick", &FPG::RBDemiJourneeClick},
      {"CBOptionClick", &FPG::CBOptionClick},
      {"OVCDureeRetardDefautExit", &FPG::OVCDureeRetardDefautExit},
      {"PanelHeureDebutMouseUp", &FPG::PanelHeureDebutMouseUp},
      {"GrilleHoraireLibelleClic", &FPG::GrilleHoraireLibelleClic},
      {"GrilleHoraireDrawLabelTitreLigne", &FPG::GrilleHoraireDrawLabelTitreLigne},
      {"BarreMiJourneeMouseDown", &FPG::BarreMiJourneeMouseDown},
      {"BarreMiJourneeMouseMove", &FPG::BarreMiJourneeMouseMove},
      {"BarreMiJourneeMouseUp", &FPG::BarreMiJourneeMouseUp},
      {"ListeMotifsSurSelection", &FPG::ListeMotifsSurSelection},
      {"ListeMotifsSurAvancer", &FPG::ListeMotifsSurAvancer},
      {"ListeMotifsSurAccederAuPremier", &FPG::ListeMotifsSurAccederAuPremier},
      {"ListeMotifsSurSauverPointeurs", &FPG::ListeMotifsSurSauverPointeurs},
      {"ListeMotifsSurRestaurerPointeurs", &FPG::ListeMotifsSurRestaurerPointeurs},
      {"ListeMotifsSurAccederInfoFantome", &FPG::ListeMotifsSurAccederInfoFantome},
      {"ListeMotifsSurSuppression", &FPG::ListeMotifsSurSuppression},
      {"ListeMotifsSurTrierColonnes", &FPG::ListeMotifsSurTrierColonnes},
      {"ListeMotifsMouseMove", &FPG::ListeMotifsMouseMove},
      {"BtnSupprimerMotifAbsenceClick", &FPG::BtnSupprimerMotifAbsenceClick},
  };
  return gestionnaires;
}

// Both tables start on Monday at index 0, the numbering `JourDeColonneGrille` is used with; the
// long names fill the combo in the same order.
const char* const kPgJoursLongs[7] = {"lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"};
const char* const kPgJoursCourts[7] = {"Lun", "Mar", "Mer", "Jeu", "Ven", "Sam", "Dim"};

// Handed to `ModifierDebutJourneeGrille` as its question, so it is the domain routine that decides
// whether to ask. Any answer but yes counts as no.
bool PgRepercuter() {
  return AfficherMessage(true,
                         TraduireCleOuDefaut("EcnParametreGrilleVoulezVousRepercuter",
                                             "Voulez-vous d\xE9" "caler toutes les heures de la journ\xE9" "e ?"),
                         "", kmConfirmation, 1 | 2) == reponseOui;
}

// Handed to `BasculerDemiJourneeGrille`, which receives it as a function and not as an answer
// given in advance.
bool PgConfirmerCours() {
  return AfficherMessage(true,
                         TraduireCleOuDefaut("EcnParametreCoursSurDemiJournee",
                                             "Des cours existent sur cette demi-journ\xE9" "e. Voulez-vous continuer ?"),
                         "", kmConfirmation, 1 | 2) == reponseOui;
}

}  // namespace

TFicheParametreGrille::TFicheParametreGrille(TComponent* AOwner) : TForm(AOwner) {
  // Raised before the first control exists and lowered after `FormCreate`, so filling boxes and
  // combos cannot be taken for a user's change and written back to the base.
  creation_ = true;
  ConstruireFiche(*this, DescriptionParametreGrille, GestionnairesParametreGrille());
  // The source must be in place before `FormCreate`, whose call to `AfficherOptions` reads the
  // bound boxes through it.
  DefinirSourceChamps(*this, kTableOptionsAbsences, {LireOptionAbsences, EcrireOptionAbsences});
  PanelAbsences = &ControleFiche<TPanel>(*this, "PanelAbsences");
  PageAbsences = &ControleFiche<TPageControl>(*this, "PageAbsences");
  ComboDuree = &ControleFiche<TComboBox>(*this, "ComboDuree");
  // Same order as the tags given by `PgPas`, since `ActualiserLaGrilleHoraire` checks the button
  // whose index is the current step.
  const char* pas[4] = {"RBtn1H", "RBtn3OMN", "RBtn15MN", "RBtn1OMN"};
  for (int32_t i = 0; i < 4; ++i) RBtnPas[i] = &ControleFiche<TRadioButton>(*this, pas[i]);
  ComboJour = &ControleFiche<TComboBox>(*this, "ComboJour");
  ComboHeureMiJournee = &ControleFiche<TComboBox>(*this, "ComboHeureMiJournee");
  CBHeuresPleines = &ControleFiche<TCheckBox>(*this, "CBHeuresPleines");
  GrilleHoraire = &ControleFiche<TCustomGrille>(*this, "GrilleHoraire");
  PanelHeureDebut = &ControleFiche<TLumPanel>(*this, "PanelHeureDebut");
  BarreMiJournee = &ControleFiche<TPanel>(*this, "BarreMiJournee");
  // The bar and the frame are placed with rectangles taken from the grid's cells, so they must be
  // children of the surface those coordinates refer to.
  BarreMiJournee->SetParent(GrilleHoraire->Surface());
  CadreMiJournee = &ControleFiche<TPanel>(*this, "CadreMiJournee");
  CadreMiJournee->SetParent(GrilleHoraire->Surface());
  RBDemiJourneeBrute = &ControleFiche<TRadioButton>(*this, "RBDemiJourneeBrute");
  RBDemiJourneeCalculee = &ControleFiche<TRadioButton>(*this, "RBDemiJourneeCalculee");
  CBReglementAbsenceAuto = &ControleFiche<TCheckBox>(*this, "CBReglementAbsenceAuto");
  CBAfficherAppelsNonFaits = &ControleFiche<TCheckBox>(*this, "CBAfficherAppelsNonFaits");
  CBOptionCalculDemiJournee = &ControleFiche<TCheckBox>(*this, "CBOptionCalculDemiJournee");
  CBAutoriseAbsenceOuverte = &ControleFiche<TCheckBox>(*this, "CBAutoriseAbsenceOuverte");
  CBFiliere = &ControleFiche<TCheckBox>(*this, "CBFiliere");
  OVCDureeRetardDefaut = &ControleFiche<TEditNumerique>(*this, "OVCDureeRetardDefaut");
  ListeMotifs = &ControleFiche<TLumSortedStringList>(*this, "ListeMotifs");
  PanelMotifAbsence = &ControleFiche<TPanel>(*this, "PanelMotifAbsence");
  PanelMotifRetard = &ControleFiche<TPanel>(*this, "PanelMotifRetard");
  LabelMotifAbsence = &ControleFiche<TLabel>(*this, "LabelMotifAbsence");
  LabelMotifRetard = &ControleFiche<TLabel>(*this, "LabelMotifRetard");
  PanelNbSelectionMotif = &ControleFiche<TPanel>(*this, "PanelNbSelectionMotif");
  PanelNbSelectionMotifR = &ControleFiche<TPanel>(*this, "PanelNbSelectionMotifR");
  BtnSupprimerMotifAbsence = &ControleFiche<TButton>(*this, "BtnSupprimerMotifAbsence");
  ButtonSupprMotif = &ControleFiche<TButton>(*this, "ButtonSupprMotif");
  // Kept as a callable member, which the colour editor tests before calling: with an empty one, a
  // click on a colour does nothing.
  ChoisirCouleur = ChoixCouleurDialogue(this);
  FormCreate();
  creation_ = false;
}

void TFicheParametreGrille::FormCreate() {
  // Taken before the user can change anything. `SaisirHeurePlace` reads the first start from it
  // and marks a moved end of day in it, and `FermerParametresGrille` hands it over on closing.
  Copie = CopierParametreGrille();
  // Item i stands for i + 2 sequences, so the combo runs from 2 at index 0 to 24 at index 22.
  // `ComboDureeChange` adds the same 2 back. The leading space lines up the one-digit numbers.
  for (int32_t n = 2; n <= 24; ++n)
    ComboDuree->Items().Add((n < 10 ? " " : "") + std::to_string(n) + " " +
                            TexteCleVersEcran("EcnParametreGrilleSequences", "s\xE9quences"));
  for (int32_t j = 0; j < 7; ++j) ComboJour->Items().Add(kPgJoursLongs[j]);
  // Once the base has a timetable, the number of sequences, the step and the first weekday are
  // locked. The afternoon's start and the full-hours box are not in this list and stay usable.
  const bool lum = ParametresBase().AvecCours != 0;
  for (TWinControl* c : std::initializer_list<TWinControl*>{ComboDuree, ComboJour, RBtnPas[0], RBtnPas[1], RBtnPas[2],
                                                           RBtnPas[3]})
    c->SetEnabled(!lum);
  // The field accepts 0 to 65535, the range of an unsigned 16-bit number; negative input is
  // stopped at entry.
  OVCDureeRetardDefaut->AllowNegative = false;
  OVCDureeRetardDefaut->MinValue = 0;
  OVCDureeRetardDefaut->MaxValue = 65535;
  ActualiserLaGrilleHoraire();
  AfficherOptions();
  AfficherNombresMotifs();
  TTabSheet* grille = &ControleFiche<TTabSheet>(*this, "TabGrilleHoraire");
  // Hiding the tab does not renumber the others: the options keep index 3, the one `ChoisirOnglet`
  // falls back on in teacher mode.
  grille->SetTabVisible(!EstModeProfesseur());
}

void TFicheParametreGrille::ActualiserLaGrilleHoraire() {
  // The former value is put back at the end instead of false, because the constructor also calls
  // this function: lowering the guard here would open the handlers before the form is complete.
  const bool avant = creation_;
  creation_ = true;
  const TParametresBase& b = ParametresBase();
  const TGrilleHoraire& g = b.GrilleHoraire;
  // Eight sequences select index 6. A value below the combo's range gives -1, no selection, and
  // one above it stops at the last item.
  ComboDuree->SetItemIndex(std::clamp(g.HeuresParJour - 2, -1, ComboDuree->Items().Count() - 1));
  const int32_t pas = DonnerPasHoraireGrille();
  for (int32_t i = 0; i < 4; ++i) RBtnPas[i]->SetChecked(i == pas);
  // The base counts from Sunday as 1, the combo from Monday as 0: 2 (Monday) gives 0, 7 (Saturday)
  // gives 5 and 1 (Sunday) gives 6. `ComboJourChange` makes the reverse conversion.
  const int32_t premier = b.PremierJourSemaine == 1 ? 6 : b.PremierJourSemaine - 2;
  ComboJour->SetItemIndex(std::clamp(premier, 0, 6));
  ComboHeureMiJournee->Items().Clear();
  // Place 0 is left out, as the afternoon cannot start with the day. Item 0 is therefore place 1,
  // which explains the 1 taken off just below and added again in `ComboHeureMiJourneeChange`.
  for (int32_t i = 1; i < g.PlacesParJour; ++i) ComboHeureMiJournee->Items().Add(DonnerLibelleHeurePlace(i));
  ComboHeureMiJournee->SetItemIndex(g.PremierePlaceApresMidi - 1);
  CBHeuresPleines->SetChecked(g.OptionVersion10 != 0);
  PanelHeureDebut->SetCaption(DonnerLibelleHeurePlace(0));
  // The grid: a column per worked day from the first weekday, a row per place.
  std::vector<std::string> colonnes;
  // The number of columns is not known beforehand: the loop goes on until a column has no day,
  // which `JourDeColonneGrille` answers with a negative number.
  for (int32_t c = 0; JourDeColonneGrille(c) >= 0; ++c) colonnes.push_back(kPgJoursCourts[JourDeColonneGrille(c)]);
  // The rows: the sequences' names when the timetable's grid titles them so, else the hours.
  const TGrilleHoraireAffichage base = DonnerGrilleHoraireBase();
  std::vector<std::string> lignes = TitresLignesGrilleHoraire(base);
  // One title more than there are places. The extra position fits `SaisirHeurePlace`, which also
  // takes a place equal to `PlacesParJour`.
  lignes.resize(size_t(std::max(0, g.PlacesParJour)) + 1);
  // Under the hours, every place shows its start, the places between the hours in a smaller font,
  // so that each start time can be clicked.
  heuresLignes_.assign(lignes.size(), true);
  // Applies only to hour titles; sequence names are left as they are. The second bound protects
  // `base.Places`, whose size is not tied here to the number of places in the parameters.
  if (!base.TitresParSequences)
    for (int32_t i = 0; i < g.PlacesParJour && i < int32_t(base.Places.size()); ++i)
      if (!base.Places[size_t(i)].Affichee) {
        lignes[size_t(i)] = TexteBaseVersEcran(DonnerLibelleHeurePlace(i));
        // False marks a time between the hours; `GrilleHoraireDrawLabelTitreLigne` reads it to
        // choose the smaller font.
        heuresLignes_[size_t(i)] = false;
      }
  // The minimum of 1 used in the calls below keeps the grid from receiving zero visible columns,
  // rows or cells per line when the parameters are empty. At most 24 rows are shown at once, the
  // others being reached by scrolling.
  GrilleHoraire->SetColCount(int32_t(colonnes.size()));
  GrilleHoraire->SetVisibleCol(std::max(1, int32_t(colonnes.size())));
  GrilleHoraire->SetRowCount(std::max(1, g.PlacesParJour));
  GrilleHoraire->SetVisibleRow(std::clamp(g.PlacesParJour, 1, 24));
  GrilleHoraire->SetCellulesParLigne(std::max(1, g.PlacesParHeure));
  GrilleHoraire->SetTitreColonnes(colonnes);
  GrilleHoraire->SetTitreLignes(lignes);
  GrilleHoraire->Rafraichir();
  // Comes after the sizes are set, because the bar's place is computed from the rectangles of the
  // cells.
  MettreBarreMiJournee(g.PremierePlaceApresMidi);
  creation_ = avant;
}

// Measured on column 0, as the cells of a row share the same top. The result is in the coordinates
// of the grid's surface, like the bar's own position.
int32_t TFicheParametreGrille::HautLigne(int32_t ligne) const {
  TRect r;
  GrilleHoraire->DonnerRectCellule({0, ligne}, r);
  return r.Top;
}

// The bar is moved by changing `ligneBarre_` and having the form laid out again: the layout calls
// `PlacerBarreMiJournee`, which reads the field. A position set directly on the panel would be
// lost at the next layout.
void TFicheParametreGrille::MettreBarreMiJournee(int32_t ligne) {
  ligneBarre_ = ligne;
  ReplacerControles(*this);
  BarreMiJournee->BringToFront();
}

TRect TFicheParametreGrille::PlacerBarreMiJournee() {
  // Over the top edge of the bar's row, across every column.
  return BordLigneGrille(ligneBarre_, 2);
}

// Half a thickness of 3 gives a frame 6 pixels high against 4 for the bar, so it shows on both
// sides of the bar when they share a row.
TRect TFicheParametreGrille::PlacerCadreMiJournee() { return BordLigneGrille(ligneCadre_, 3); }

// Gives a band centred on the row's top edge: a top of 100 with a half thickness of 2 gives 98 to
// 102. It spans from the left of the first column to the right of the last, and with no column it
// falls back on column 0 for both.
TRect TFicheParametreGrille::BordLigneGrille(int32_t ligne, int32_t demiEpaisseur) const {
  TRect premiere, derniere;
  GrilleHoraire->DonnerRectCellule({0, ligne}, premiere);
  GrilleHoraire->DonnerRectCellule({std::max(0, GrilleHoraire->ColCount() - 1), ligne}, derniere);
  return TRect{premiere.Left, premiere.Top - demiEpaisseur, derniere.Right, premiere.Top + demiEpaisseur};
}

// The row boundary nearest to the bar's middle, between row 1 and the last row.
int32_t TFicheParametreGrille::LigneBarreMiJournee(int32_t milieu) const {
  // Row 0 is never a candidate, so the morning keeps at least one place. With row tops at 0, 20
  // and 40, a middle of 31 is 11 from row 1 and 9 from row 2 and gives 2; at 30 the distances are
  // equal and the strict comparison keeps row 1.
  int32_t meilleure = 1;
  for (int32_t ligne = 1; ligne < GrilleHoraire->RowCount(); ++ligne)
    if (std::abs(HautLigne(ligne) - milieu) < std::abs(HautLigne(meilleure) - milieu)) meilleure = ligne;
  return meilleure;
}

// Starts a drag. The height at which the bar was caught is remembered, so later moves measure the
// mouse's travel and the frame does not jump to the pointer. The frame starts on the bar's own row
// before being shown.
void TFicheParametreGrille::BarreMiJourneeMouseDown(TComponent*, TMouseButton Button, TShiftState, int32_t, int32_t Y) {
  if (Button != mbLeft || creation_) return;
  glisseBarre_ = true;
  decalageBarre_ = Y;
  ligneCadre_ = ligneBarre_;
  CadreMiJournee->SetVisible(true);
  ReplacerControles(*this);
  CadreMiJournee->BringToFront();
}

// `Y` is relative to the bar, which does not move during the drag, so its top plus the travel plus
// 2, half its thickness, gives the middle it would have. With a top of 98, caught at 1 and now at
// 21, the middle is 98 + 21 - 1 + 2 = 120.
void TFicheParametreGrille::BarreMiJourneeMouseMove(TComponent*, TShiftState, int32_t, int32_t Y) {
  if (!glisseBarre_) return;
  // The bar stays while the frame follows the mouse from row boundary to row boundary.
  const int32_t ligne = LigneBarreMiJournee(BarreMiJournee->Top() + Y - decalageBarre_ + 2);
  // The form is laid out again only when another boundary is reached, not on each pixel of
  // movement.
  if (ligne == ligneCadre_) return;
  ligneCadre_ = ligne;
  ReplacerControles(*this);
}

void TFicheParametreGrille::BarreMiJourneeMouseUp(TComponent*, TMouseButton Button, TShiftState, int32_t, int32_t Y) {
  if (!glisseBarre_ || Button != mbLeft) return;
  // Lowered before anything else, so a mouse move arriving while the grid is rebuilt no longer
  // drives the frame.
  glisseBarre_ = false;
  CadreMiJournee->SetVisible(false);
  const int32_t ligne = LigneBarreMiJournee(BarreMiJournee->Top() + Y - decalageBarre_ + 2);
  // The row is computed anew from the point of release. Dropping the bar where it was changes
  // nothing in the base, but the redraw that follows still puts the controls back in agreement
  // with it.
  if (ligne != ParametresBase().GrilleHoraire.PremierePlaceApresMidi) ModifierMiJourneeGrille(ligne);
  ActualiserLaGrilleHoraire();
}

// Shows the stored options under the same guard as the time grid. The two half-day buttons come
// from one flag and are set by hand; the bound boxes and the duration go through
// `LireOptionAbsences`.
void TFicheParametreGrille::AfficherOptions() {
  const bool avant = creation_;
  creation_ = true;
  const TParametresBase& b = ParametresBase();
  RBDemiJourneeBrute->SetChecked(b.DemiJourneesBrutes != 0);
  RBDemiJourneeCalculee->SetChecked(b.DemiJourneesBrutes == 0);
  AfficherChampsLies(*this, kTableOptionsAbsences);
  ControleFiche<TPanel>(*this, "PanelRepertoireArchive").SetCaption(" " + DonnerDossierArchives());
  creation_ = avant;
}

// A tab outside 0 to 3 is ignored and the remembered one kept.
void TFicheParametreGrille::ChoisirOnglet(int32_t onglet) {
  if (onglet < 0 || onglet > 3) return;
  ParametreGrilleOnglet = onglet;
  // In teacher mode the time grid is hidden: its place goes to the options.
  PageAbsences->SetActivePageIndex(onglet == 0 && EstModeProfesseur() ? 3 : onglet);
  // Called explicitly so that the page is read again from the base even when the requested tab was
  // already the active one.
  PageAbsencesChange(PageAbsences);
}

void TFicheParametreGrille::PageAbsencesChange(TComponent*) {
  // Reads back the tab really shown, so a request for tab 0 in teacher mode is remembered as 3.
  // The clamp turns "no active page", a negative index, into 0.
  ParametreGrilleOnglet = std::clamp(PageAbsences->ActivePageIndex(), 0, 3);
  if (ParametreGrilleOnglet == 0) ActualiserLaGrilleHoraire();
  // The two reason tabs share one list control, which must be moved and given the right columns
  // each time one of them is shown. The options need no refill here, as `FormCreate` has shown
  // them.
  if (ParametreGrilleOnglet == 1 || ParametreGrilleOnglet == 2) ActualiserListeMotifs();
}

void TFicheParametreGrille::ComboDureeChange(TComponent*) {
  if (creation_ || ComboDuree->ItemIndex() < 0) return;
  // Only the number of sequences changes; the present number of places per hour is passed again.
  // In the step's handler it is the other way round. Both then read the page again, since the
  // rows, the titles and the afternoon combo depend on the size.
  ChangerTailleGrilleHoraire(ComboDuree->ItemIndex() + 2, ParametresBase().GrilleHoraire.PlacesParHeure);
  ActualiserLaGrilleHoraire();
}

void TFicheParametreGrille::BtnPasHoraireClick(TComponent* Sender) {
  auto* bouton = dynamic_cast<TRadioButton*>(Sender);
  // A radio button can also report a click while it is being unchecked; only the button that ends
  // up checked carries the step to apply.
  if (creation_ || bouton == nullptr || !bouton->Checked()) return;
  const int32_t pas = std::clamp(int32_t(bouton->Tag), 0, 3);
  ChangerTailleGrilleHoraire(ParametresBase().GrilleHoraire.HeuresParJour, PLACES_PAR_HEURE_PAS[pas]);
  ActualiserLaGrilleHoraire();
}

void TFicheParametreGrille::ComboHeureMiJourneeChange(TComponent*) {
  if (creation_ || ComboHeureMiJournee->ItemIndex() < 0) return;
  ModifierMiJourneeGrille(ComboHeureMiJournee->ItemIndex() + 1);
  ActualiserLaGrilleHoraire();
}

void TFicheParametreGrille::CBHeuresPleinesClick(TComponent*) {
  if (creation_) return;
  ParametresBase().GrilleHoraire.OptionVersion10 = CBHeuresPleines->Checked() ? 1 : 0;
  // Must come between the change of the option and the redraw, so that the grid is drawn with
  // marks computed under the new setting.
  RecalculerReperesHeures();
  ActualiserLaGrilleHoraire();
}

void TFicheParametreGrille::ComboJourChange(TComponent*) {
  if (creation_ || ComboJour->ItemIndex() < 0) return;
  const int32_t item = ComboJour->ItemIndex();
  // The reverse of the conversion made when the combo is filled: item 0 (Monday) becomes 2, item 5
  // (Saturday) becomes 7 and item 6 (Sunday) becomes 1.
  ChoisirPremierJourSemaineGrille(item == 6 ? 1 : item + 2);
  ActualiserLaGrilleHoraire();
}

// Paints a cell with the state of its whole half-day; a column without a worked day is left
// unpainted.
void TFicheParametreGrille::GrilleHoraireDrawCell(TComponent* Sender, int32_t Col, int32_t Row, const TRect& Rect) {
  auto* surface = dynamic_cast<TGrille*>(Sender);
  const int32_t jour = JourDeColonneGrille(Col);
  if (surface == nullptr || jour < 0) return;
  const bool matin = Row < ParametresBase().GrilleHoraire.PremierePlaceApresMidi;
  TCanvas& c = surface->Canvas();
  c.Brush.Style = bsSolid;
  // Two flags per day, morning then afternoon, starting on Monday: Wednesday is day 2, so its
  // morning is at 4 and its afternoon at 5.
  c.Brush.Color = ParametresBase().DemiJourneesOuvrees[2 * jour + (matin ? 0 : 1)] ? kGrilleOuvree : kGrilleNonOuvree;
  c.FillRect(Rect);
}

void TFicheParametreGrille::GrilleHoraireSurGrilleMouseDown(TComponent*, TMouseButton Button, TShiftState, int32_t,
                                                             int32_t, TCoordonneeGrille Cellule) {
  if (Button != mbLeft || Cellule.X < 0 || Cellule.Y < 0) return;
  const TParametresBase& b = ParametresBase();
  // With a timetable, a click on a column that stands for no day is ignored. Without one it goes
  // on to the domain routine, which receives the column number itself.
  if (b.AvecCours != 0 && JourDeColonneGrille(Cellule.X) < 0) return;
  // The row only tells morning from afternoon, so a click anywhere in a half-day switches all of
  // it. The grid is repainted only when the switch took place, not when the user declined the
  // question about existing courses.
  if (BasculerDemiJourneeGrille(Cellule.X, Cellule.Y < b.GrilleHoraire.PremierePlaceApresMidi, PgConfirmerCours))
    GrilleHoraire->Rafraichir();
}

void TFicheParametreGrille::RBDemiJourneeClick(TComponent* Sender) {
  auto* bouton = dynamic_cast<TRadioButton*>(Sender);
  if (creation_ || bouton == nullptr || !bouton->Checked()) return;
  const bool brutes = bouton == RBDemiJourneeBrute;
  // Goes on only after a real change: clicking the mode already stored, or a refused change, does
  // not lead to the question about past absences.
  if (ModifierParametreOctet(0x80060008, brutes ? 1 : 0) != TResultatModification::Modifie) return;
  // With no absence entered there is nothing to recompute, and the question is not asked.
  // Otherwise a "no" keeps the new mode and leaves the absences already entered as they are.
  if (TableAbsence().Xi() == nullptr || DonnerNombreAbsences() == 0) return;
  if (AfficherMessage(true,
                      TraduireCleOuDefaut("EcnParametreGrilleAppliqueModeCalculAbsence",
                                          "Voulez-vous appliquer ce mode de calcul aux absences d\xE9j\xE0 saisies ?"),
                      "", kmConfirmation, 1 | 2) == reponseOui)
    RecalculerDemiJourneesToutesAbsences(brutes);
}

// Serves the bound boxes of the options. Most need no more than the write through their binding;
// switching off open absences first needs the user's agreement, since the open ones will be
// closed.
void TFicheParametreGrille::CBOptionClick(TComponent* Sender) {
  auto* boite = dynamic_cast<TCheckBox*>(Sender);
  if (creation_ || boite == nullptr) return;
  const uint8_t valeur = boite->Checked() ? 1 : 0;
  if (boite == CBAutoriseAbsenceOuverte && valeur == 0 &&
      AfficherMessage(true,
                      TraduireCleOuDefaut("EcnParametreGrilleFermerLesAbsences",
                                          "Les absences ouvertes seront ferm\xE9" "es. Voulez-vous continuer ?"),
                      "", kmConfirmation, 1 | 2) != reponseOui) {
    // On a refusal the box is checked again under the guard, otherwise this change could enter the
    // handler a second time. Lowering the guard to false is correct because the function returned
    // earlier if it was raised.
    creation_ = true;
    boite->SetChecked(true);
    creation_ = false;
    return;
  }
  EcrireControleLie(*this, *boite);
}

// Also called by `FermerParametresGrille`, for a duration typed but not yet left when the page
// closes.
void TFicheParametreGrille::OVCDureeRetardDefautExit(TComponent*) {
  if (creation_) return;
  // A refused duration shows the stored one again.
  EcrireControleLie(*this, *OVCDureeRetardDefaut);
}

// The panel above the grid edits place 0, the start of the day, through the same entry as the row
// titles.
void TFicheParametreGrille::PanelHeureDebutMouseUp(TComponent*, TMouseButton Button, TShiftState, int32_t, int32_t) {
  if (Button == mbLeft) SaisirHeurePlace(0, PanelHeureDebut, PanelHeureDebut->ClientRect());
}

void TFicheParametreGrille::GrilleHoraireDrawLabelTitreLigne(TComponent* Sender, TRect& Rect, int32_t Indice, bool,
                                                             bool& Dessine) {
  auto* zone = dynamic_cast<TCustomControl*>(Sender);
  const std::vector<std::string>& titres = GrilleHoraire->TitreLignes();
  // `Indice` counts from 1 while the titles count from 0. Leaving here without setting `Dessine`
  // tells the caller that this label was not drawn by the handler.
  if (zone == nullptr || Indice < 1 || Indice > int32_t(titres.size()) || titres[size_t(Indice - 1)].empty()) return;
  const std::string& texte = titres[size_t(Indice - 1)];
  TCanvas& c = zone->Canvas();
  const TFont police = c.Font;
  // The font of a canvas shared by the labels is changed here, which is why it was copied first
  // and is put back before leaving.
  if (size_t(Indice - 1) < heuresLignes_.size() && !heuresLignes_[size_t(Indice - 1)]) c.Font.SetSize(7);
  // As the frame draws its labels: at the bottom of the row's box, the text's own box remembered
  // for the clicks.
  DessinerTexteCellule(c, Rect, 0, 0, texte, DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
  const int32_t h = c.TextHeight(texte), l = c.TextWidth(texte);
  // The box given back is that of the text, not of the row. In a row from 0 to 40, a text 20 wide
  // gives 8 to 32, two pixels more on each side. `std::max` keeps the top inside the row when the
  // text is higher than it.
  Rect = TRect{(Rect.Left + Rect.Right - l) / 2 - 2, std::max(Rect.Top, Rect.Bottom - h - 3), (Rect.Left + Rect.Right + l) / 2 + 2,
               Rect.Bottom};
  c.Font = police;
  Dessine = true;
}

void TFicheParametreGrille::GrilleHoraireLibelleClic(TComponent*, const TRect& Rect, TInfosLibelle* Libelle,
                                                     bool& Invalider) {
  if (Libelle == nullptr) return;
  SaisirHeurePlace(Libelle->Indice, GrilleHoraire, Rect);
  // Asked for even when the entry was cancelled, as the entry field covered the label.
  Invalider = true;
}

// Edits the start time of a place in an entry field laid over `rect`. Nothing opens while the form
// is being filled, during another entry, or when the base has a timetable.
void TFicheParametreGrille::SaisirHeurePlace(int32_t place, TWinControl* controle, const TRect& rect) {
  // One entry at a time; the timetable's grid is not changed here.
  if (creation_ || saisieHeure_ || ParametresBase().AvecCours != 0) return;
  // The upper bound is included: a place equal to `PlacesParJour` is the time that follows the
  // last place.
  if (place < 0 || place > ParametresBase().GrilleHoraire.PlacesParJour) return;
  TypeToucheDeValidation touche = tvAucune;
  std::string texte = DonnerLibelleHeurePlace(place);
  // A five-character label has its separator replaced to suit the time mask: "08h30" becomes
  // "08:30". A label of another length is passed unchanged.
  if (texte.size() == 5) texte[2] = ':';
  // The entry waits for the user, and clicks can arrive meanwhile; the flag keeps a second entry
  // from opening over the first. It is lowered before any exit.
  saisieHeure_ = true;
  const bool valide = SaisirTexteMasqueDansRect(controle, TypeDonneeHeure, rect, "", true, false,
                                                ValiderParRetourOuTabulation, touche, texte);
  saisieHeure_ = false;
  if (!valide) return;
  bool finAvancee = false;
  // Place 0 is the start of the day, and its routine receives the start saved at opening and the
  // question about shifting the other hours. Any other place is changed alone, and its routine
  // reports through `finAvancee` whether the end of the day moved.
  const TResultatDebutJournee r = place == 0 ? ModifierDebutJourneeGrille(texte, Copie.PremierDebut, PgRepercuter)
                                             : ModifierHeurePlaceGrille(place, texte, finAvancee);
  // Only ever set to true here, so a later entry that does not move the end keeps the mark for the
  // closing step.
  if (finAvancee) Copie.FinJourneeModifiee = true;
  if (r == rdjNonValide)
    AfficherMessage(true,
                    TraduireCleOuDefaut("EcnParametreGrilleAletreHorsBornes",
                                        "L'heure saisie est en dehors des limites permises."),
                    "", kmInformation, bmOk);
  // Reached after a refused time too, so the labels show what the base really holds.
  ActualiserLaGrilleHoraire();
}

// ---------------------------------------------------------------- the reason lists

namespace {

TColor kGrisCreationMotif = TColor(14869218);

// Converts the text from the base's encoding to the screen's, so the column painters built on it
// can pass base texts as they are.
void PgDessinerTexte(TLumStringList* l, TRect& r, const std::string& texte) {
  DessinerTexteCellule(l->Canvas(), r, 2, 2, TexteBaseVersEcran(texte), DT_LEFT | DT_SINGLELINE);
}
// Keeps the function, not its result: the text is asked for at each paint, when `motifCourant_`
// already designates the reason of the row being drawn.
TPeintreColonne PgPeintreTexte(std::function<std::string()> texte) {
  return [texte](TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState) { PgDessinerTexte(l, r, texte()); };
}
// The creation row's cells other than the colour and the label: on the light grey.
TPeintreColonne PgPeintreCreation(std::function<std::string()> texte) {
  return [texte](TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState) {
    // The background is filled first, since the text drawn after it would otherwise be covered.
    l->Canvas().Brush.Color = kGrisCreationMotif;
    l->Canvas().FillRect(r);
    PgDessinerTexte(l, r, texte());
  };
}
TPeintreColonne PgPeintreCouleur(std::function<TColor()> couleur) {
  return [couleur](TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState) {
    TCanvas& c = l->Canvas();
    c.Brush.Style = bsSolid;
    c.Brush.Color = couleur();
    c.FillRect(r);
  };
}

void PgRefuser(const char* cle, const char* defaut) {
  Bip();
  AfficherMessage(true, " " + TraduireCleOuDefaut(cle, defaut), "", kmInformation, bmOk);
}
void PgCodeAttribue() { PgRefuser("EcnParametreGrilleCodeAttribue", "Ce code est d\xE9j\xE0 attribu\xE9."); }
void PgLibelleAttribue() { PgRefuser("EcnParametreGrilleLibelleAttribue", "Ce libell\xE9 est d\xE9j\xE0 attribu\xE9."); }

// Builds the question with the reason's label read from the base, so the user sees which reason is
// meant: the translated sentence, a space, the label and a question mark.
bool PgAppliquerDrapeau(const char* cle, const char* defaut, uint32_t numero) {
  const std::string question = TraduireCleOuDefaut(cle, defaut) + " " +
                               LireMotif(TGenreListeMotifs::Absences, numero).Libelle + "?";
  return AfficherMessage(true, question, "", kmConfirmation, 1 | 2) == reponseOui;
}
// This function and the two after it share one signature, a reason number in and a yes or no out,
// so that `BasculerDrapeauMotifAbsence` can receive whichever suits the flag.
bool PgAppliquerRecevable(uint32_t numero) {
  return PgAppliquerDrapeau("EcnParametreGrilleModifierRecevabilite",
                            "Voulez-vous modifier la recevabilit\xE9 des absences de motif", numero);
}
bool PgAppliquerHorsEtab(uint32_t numero) {
  return PgAppliquerDrapeau("EcnParametreGrilleModifierHEtab",
                            "Voulez-vous modifier l'indication hors \xE9tablissement des absences de motif", numero);
}
bool PgAppliquerSante(uint32_t numero) {
  return PgAppliquerDrapeau("EcnParametreGrilleModifierCauseSante",
                            "Voulez-vous modifier la cause de sant\xE9 des absences de motif", numero);
}
// Takes no reason number, unlike the questions for the flags, as `BasculerDispenseMotifAbsence`
// expects a question without argument.
bool PgConfirmerDispense() {
  return AfficherMessage(true,
                         TraduireCleOuDefaut("EcnParametreGrilleModifierDispense",
                                             "Les demi-journ\xE9" "es des absences de ce motif seront recalcul\xE9" "es. "
                                             "Voulez-vous continuer ?"),
                         "", kmConfirmation, 1 | 2) == reponseOui;
}

// One column of a reason list: its width in pixels and the translation keys and default texts of
// its heading and of the heading's hint. A null `CleBulle` means that the heading shows no hint,
// as for the label column.
struct TColonneMotif {
  const char* Nom;
  int32_t Largeur;
  const char* CleBulle;
  const char* Bulle;
  const char* CleTitre;
  const char* Titre;
};
// The absence list's columns, then the lateness list's; the label's width is the one with the SMS
// column (the label takes that column's width when the user may not send SMS). The code and flag
// columns are as wide as "Code" and "NON" ask in the list's font.
const TColonneMotif kColonnesAbsences[] = {
    {COLONNE_MOTIF_COULEUR, 20, "EcnParametreGrilleHintCouleur", "Couleur du motif", "EcnParametreGrilleCouleur", "C"},
    {COLONNE_MOTIF_CODE, 36, "EcnParametreGrilleHintCode", "Code du motif", "KorConstCode", "Code"},
    {COLONNE_MOTIF_LIBELLE, 104, nullptr, nullptr, "KorConstLibelle", "Libell\xE9"},
    {COLONNE_MOTIF_RECEVABLE, 34, "EcnParametreGrilleHintRecevable", "Motif recevable",
     "EcnParametreGrilleRecevable", "R"},
    {COLONNE_MOTIF_HORS_ETAB, 34, "EcnParametreGrilleHintHorsEtab", "Hors \xE9tablissement",
     "EcnParametreGrilleHorsEtab", "HE"},
    {COLONNE_MOTIF_SANTE, 34, "EcnParametreGrilleHintSante", "Raison de sant\xE9", "EcnParametreGrilleSante", "S"},
    {COLONNE_MOTIF_DISPENSE, 34, "EcnParametreGrilleHintDispense", "Dispens\xE9", "EcnParametreGrilleDispense", "D"},
    {COLONNE_MOTIF_LETTRE, 90, "EcnParametreGrilleHintLettreType", "Lettre type envoy\xE9" "e pour ce motif",
     "EcnParametreGrilleLettreTypeAssociee", "Lettre type"},
    {COLONNE_MOTIF_SMS, 90, "EcnParametreGrilleHintSMSType", "SMS type envoy\xE9 pour ce motif",
     "EcnParametreGrilleSMSTypeAssocie", "SMS type"},
};
// No flag columns here: admissibility, off-site, health and dispensation exist for absence reasons
// only. The other names are the same in both tables, which lets one set of editors serve them.
const TColonneMotif kColonnesRetards[] = {
    {COLONNE_MOTIF_COULEUR, 25, "EcnParametreGrilleHintCouleur", "Couleur du motif", "EcnParametreGrilleCouleur", "C"},
    {COLONNE_MOTIF_CODE, 36, "EcnParametreGrilleHintCode", "Code du motif", "KorConstCode", "Code"},
    {COLONNE_MOTIF_LIBELLE, 160, nullptr, nullptr, "KorConstLibelle", "Libell\xE9"},
    {COLONNE_MOTIF_LETTRE, 110, "EcnParametreGrilleHintLettreType", "Lettre type envoy\xE9" "e pour ce motif",
     "EcnParametreGrilleLettreTypeAssociee", "Lettre type"},
    {COLONNE_MOTIF_SMS, 110, "EcnParametreGrilleHintSMSType", "SMS type envoy\xE9 pour ce motif",
     "EcnParametreGrilleSMSTypeAssocie", "SMS type"},
};

// Null when the list does not have the column. `ActualiserListeMotifs` relies on it: a sort on the
// health column set on the absence tab has no meaning on the lateness tab.
const TColonneMotif* PgColonneMotif(bool retards, const std::string& nom) {
  if (retards) {
    for (const TColonneMotif& c : kColonnesRetards)
      if (nom == c.Nom) return &c;
  } else {
    for (const TColonneMotif& c : kColonnesAbsences)
      if (nom == c.Nom) return &c;
  }
  return nullptr;
}

}  // namespace

TFicheParametreGrille::~TFicheParametreGrille() {
  // The columns hold functions that point to this form and to its waiting reasons, so they are
  // removed while the form's members still exist.
  ListeMotifs->Liste()->SupprimerColonnes();
  LibererTableDeTri(TableTriMotifs);
}

// Only index 2 means lateness; the grid and options tabs fall under absences.
TGenreListeMotifs TFicheParametreGrille::GenreMotifs() const {
  return PageAbsences->ActivePageIndex() == 2 ? TGenreListeMotifs::Retards : TGenreListeMotifs::Absences;
}

uint32_t TFicheParametreGrille::MotifDeLigne(int32_t row) {
  // The fixed rows are the headings and, with the creation right, the creation row. With two of
  // them, row 2 is rank 1, while row 1 gives rank 0 and so the answer 0, no reason.
  const int32_t rang = row - ListeMotifs->Liste()->FixedRows() + 1;
  return rang >= 1 ? MotifDuRangDeTri(TableTriMotifs, rang) : 0;
}

// Builds the editors and painters as functions, then adds the columns with those that fit. The
// functions keep `this`, the kind of reason and a reference to the waiting entry, a member that
// lives as long as the form. Without `saisie` the columns receive empty editors and the list can
// only be read.
void TFicheParametreGrille::DeclarerColonnesMotifs(bool retards, bool saisie) {
  TLumStringList& l = *ListeMotifs->Liste();
  const TGenreListeMotifs genre = retards ? TGenreListeMotifs::Retards : TGenreListeMotifs::Absences;
  TMotifEnAttente& attente = MotifsEnAttente[retards ? 1 : 0];
  const bool sms = AvecDroitSMSAbsences();
  // Walks through the creation row's cells that do nothing there.
  auto passer = [](TLumStringList*, int32_t, int32_t, TypeToucheDeValidation&, bool& continuer) { continuer = true; };
  auto creation = [](TLumStringList* liste) { return liste->ModeAction() == ModeCreation; };
  auto creer = [this, genre, &attente](TLumStringList*) {
    // A result of 0 means that no reason was made, shown to the user as a label already in use.
    // The list is filled again in both cases, with nothing selected.
    if (CreerMotifEnAttente(genre, attente) == 0) PgLibelleAttribue();
    RafraichirListeMotifs(0);
  };

  auto couleur = [this, genre, creation, passer](TLumStringList* liste, int32_t col, int32_t row,
                                                 TypeToucheDeValidation& touche, bool& continuer) {
    if (creation(liste)) return passer(liste, col, row, touche, continuer);
    continuer = false;
    const uint32_t motif = MotifDeLigne(row);
    TColor c = TColor(LireMotif(genre, motif).Couleur);
    // A cancelled choice, an unknown row or an empty chooser ends here without writing.
    if (motif == 0 || !ChoisirCouleur || !ChoisirCouleur(c)) return;
    ModifierCouleurMotif(genre, motif, uint32_t(c));
    RafraichirListeMotifs(motif);
  };
  // The code and the label: on the creation row they wait; on a reason's row a refusal beeps,
  // says why, and the entry opens again on the refused text.
  auto texte = [this, genre, creation, &attente, creer](bool code) {
    return [this, genre, creation, &attente, creer, code](TLumStringList* liste, int32_t col, int32_t row,
                                                          TypeToucheDeValidation& touche, bool& continuer) {
      continuer = false;
      const bool nouveau = creation(liste);
      const uint32_t motif = nouveau ? 0 : MotifDeLigne(row);
      if (!nouveau && motif == 0) return;
      const TMotifListe m = LireMotif(genre, motif);
      std::string t = nouveau ? (code ? attente.Code : attente.Libelle) : (code ? m.Code : m.Libelle);
      const int32_t longueur = code ? int32_t(LONGUEUR_CODE_MOTIF) : int32_t(LONGUEUR_LIBELLE_MOTIF);
      // Ends when a text is accepted or the user cancels. After a refusal `t` still holds the
      // refused text, so the entry opens again on it.
      while (SaisirTexteDansCellule(liste, TypeDonneeTexte, col, row, longueur, true, false, nullptr, touche, t)) {
        if (nouveau) {
          (code ? attente.Code : attente.Libelle) = t;
          // Only the creation row is repainted, because the text waits in memory and the base has
          // not changed yet.
          liste->InvaliderLigne(row);
          // A lateness reason is made with its label; an absence reason at the admissible column.
          if (!code && genre == TGenreListeMotifs::Retards) return creer(liste);
          continuer = true;
          return;
        }
        if (code ? ModifierCodeMotif(genre, motif, t) : ModifierLibelleMotif(genre, motif, t))
          return RafraichirListeMotifs(motif);
        code ? PgCodeAttribue() : PgLibelleAttribue();
      }
    };
  };
  // Makes the editor of one flag column. `appliquer` is the question put to the user about
  // absences already entered with the reason. The list is refreshed only when the flag was really
  // switched.
  auto drapeau = [this, creation, passer, creer](TDrapeauMotif d, bool (*appliquer)(uint32_t)) {
    return [this, creation, passer, creer, d, appliquer](TLumStringList* liste, int32_t col, int32_t row,
                                                         TypeToucheDeValidation& touche, bool& continuer) {
      if (creation(liste)) {
        // The cursor reaching the admissible column makes the reason; the other flags let it pass.
        if (d != TDrapeauMotif::Recevable) return passer(liste, col, row, touche, continuer);
        continuer = false;
        return creer(liste);
      }
      continuer = false;
      const uint32_t motif = MotifDeLigne(row);
      if (motif && BasculerDrapeauMotifAbsence(motif, d, appliquer)) RafraichirListeMotifs(motif);
    };
  };
  // Separate from the other flags because its question comes before the change, which recomputes
  // the half-days of the absences concerned.
  auto dispense = [this, creation, passer](TLumStringList* liste, int32_t col, int32_t row,
                                           TypeToucheDeValidation& touche, bool& continuer) {
    if (creation(liste)) return passer(liste, col, row, touche, continuer);
    continuer = false;
    const uint32_t motif = MotifDeLigne(row);
    if (motif && BasculerDispenseMotifAbsence(motif, PgConfirmerDispense)) RafraichirListeMotifs(motif);
  };
  // A template goes to every selected reason (the edited one when it is not selected); on the
  // creation row it becomes the base's template for new reasons of the list.
  auto modele = [this, genre, creation](bool sms) {
    return [this, genre, creation, sms](TLumStringList* liste, int32_t, int32_t row, TypeToucheDeValidation&,
                                        bool& continuer) {
      continuer = false;
      const bool nouveau = creation(liste);
      const uint32_t motif = nouveau ? 0 : MotifDeLigne(row);
      if (!nouveau && motif == 0) return;
      // A mask with one bit for the category of letters offered: bit 5, so 32, for lateness and
      // bit 3, so 8, for absences. The SMS chooser takes no category.
      const uint32_t categorie = 1u << (genre == TGenreListeMotifs::Retards ? 5 : 3);
      if (!(sms ? ChoisirSMSType(liste) : ChoisirLettreType(liste, categorie))) return;
      const uint32_t choisi = DonnerNumeroChoisi();
      if (nouveau) {
        sms ? ModifierSMSTypeNouveauMotif(genre, choisi) : ModifierLettreTypeNouveauMotif(genre, choisi);
        return RafraichirListeMotifs(0);
      }
      // The numbers are collected first, from the ranks of the selected rows, because the refresh
      // at the end empties the selection and sorts the list again.
      std::vector<uint32_t> motifs;
      for (int32_t n = 1; n <= liste->DonnerNombreLignesSelectionnees(); ++n)
        if (const uint32_t m = MotifDuRangDeTri(TableTriMotifs, liste->DonnerLigneSelectionnee(n))) motifs.push_back(m);
      // With reasons 3 and 8 selected, an edit on reason 5 applies to 5 alone; an edit on 8
      // applies to both.
      if (std::find(motifs.begin(), motifs.end(), motif) == motifs.end()) motifs = {motif};
      for (uint32_t m : motifs) sms ? ModifierSMSTypeMotif(genre, m, choisi) : ModifierLettreTypeMotif(genre, m, choisi);
      RafraichirListeMotifs(motif);
    };
  };

  // Reads the record at each paint from `motifCourant_`, which the list's walking handlers move
  // from row to row. The painters are therefore correct only during such a walk.
  const auto courant = [this, genre] { return LireMotif(genre, motifCourant_); };
  // Takes a pointer to a member, so one painter serves the different yes or no flags.
  const auto ouiNon = [courant](uint8_t TMotifListe::* champ) {
    return PgPeintreTexte([courant, champ] { return TexteOuiNonMotif(courant().*champ != 0); });
  };
  // The two tables have different lengths, so they are seen as spans to give the conditional a
  // single type.
  for (const TColonneMotif& c : retards ? std::span<const TColonneMotif>(kColonnesRetards)
                                        : std::span<const TColonneMotif>(kColonnesAbsences)) {
    const std::string nom = c.Nom;
    if (nom == COLONNE_MOTIF_SMS && !sms) continue;
    int32_t largeur = c.Largeur;
    // The amounts repeat the SMS widths of the two tables, so the list keeps its total: 104 + 90 =
    // 194 for absences and 160 + 110 = 270 for lateness. A change of those widths must be made
    // here too.
    if (nom == COLONNE_MOTIF_LIBELLE && !sms) largeur += retards ? 110 : 90;
    TPeintreColonne titre = PeintreTitreListeSelection(c.CleTitre, c.Titre);
    TPeintreColonne peintreCreation, donnee;
    TEditeurColonne editeur;
    if (nom == COLONNE_MOTIF_COULEUR) {
      peintreCreation = PgPeintreCouleur([] { return clWhite; });
      donnee = PgPeintreCouleur([courant] { return TColor(courant().Couleur); });
      editeur = couleur;
    } else if (nom == COLONNE_MOTIF_CODE) {
      peintreCreation = PgPeintreCreation([&attente] { return attente.Code; });
      donnee = PgPeintreTexte([courant] { return courant().Code; });
      editeur = texte(true);
    } else if (nom == COLONNE_MOTIF_LIBELLE) {
      peintreCreation = PeintreCreationListeSelection([&attente] { return attente.Libelle; });
      donnee = PgPeintreTexte([courant] { return courant().Libelle; });
      editeur = texte(false);
    } else if (nom == COLONNE_MOTIF_RECEVABLE) {
      // The creation row shows what the reason it makes will have: admissible and off-site.
      peintreCreation = PgPeintreCreation([] { return TexteOuiNonMotif(true); });
      donnee = ouiNon(&TMotifListe::Recevable);
      editeur = drapeau(TDrapeauMotif::Recevable, PgAppliquerRecevable);
    } else if (nom == COLONNE_MOTIF_HORS_ETAB) {
      peintreCreation = PgPeintreCreation([] { return TexteOuiNonMotif(true); });
      donnee = ouiNon(&TMotifListe::HE);
      editeur = drapeau(TDrapeauMotif::HorsEtab, PgAppliquerHorsEtab);
    } else if (nom == COLONNE_MOTIF_SANTE) {
      peintreCreation = PgPeintreCreation([] { return TexteOuiNonMotif(false); });
      donnee = ouiNon(&TMotifListe::Sante);
      editeur = drapeau(TDrapeauMotif::Sante, PgAppliquerSante);
    } else if (nom == COLONNE_MOTIF_DISPENSE) {
      peintreCreation = PgPeintreCreation([] { return TexteOuiNonMotif(false); });
      donnee = ouiNon(&TMotifListe::Disp);
      editeur = dispense;
    } else if (nom == COLONNE_MOTIF_LETTRE) {
      peintreCreation = PgPeintreCreation([genre] { return DonnerTexteLettreTypeMotif(genre, 0); });
      donnee = PgPeintreTexte([this, genre] { return DonnerTexteLettreTypeMotif(genre, motifCourant_); });
      editeur = modele(false);
    } else {
      peintreCreation = PgPeintreCreation([genre] { return DonnerTexteSMSTypeMotif(genre, 0); });
      donnee = PgPeintreTexte([this, genre] { return DonnerTexteSMSTypeMotif(genre, motifCourant_); });
      editeur = modele(true);
    }
    // The table's width is a minimum; a longer label widens the column, and with it the list,
    // whose width follows its columns.
    if (nom == COLONNE_MOTIF_LIBELLE) largeur = std::max(largeur, LargeurLibellesMotifs(genre));
    // Without the right to edit, an empty function takes the editor's place. The translated title
    // is passed as well as the painter that draws it.
    l.AjouterColonne(nom, largeur, titre, peintreCreation, donnee, saisie ? editeur : TEditeurColonne(),
                     TraduireCleOuDefaut(c.CleTitre, c.Titre));
  }
}

// The width the list's longest label asks, in the list's font, with the cell's margins.
int32_t TFicheParametreGrille::LargeurLibellesMotifs(TGenreListeMotifs genre) const {
  // A one-pixel bitmap is enough: only its canvas is used, to measure text with the list's font.
  // With no reason at all the answer is 8, the margins alone, and the width from the column table
  // wins.
  TBitmap mesure(1, 1);
  mesure.Canvas().Font = ListeMotifs->Liste()->Font();
  int32_t largeur = 0;
  for (uint32_t numero : NumerosMotifs(genre))
    largeur = std::max(largeur, mesure.Canvas().TextWidth(TexteBaseVersEcran(LireMotif(genre, numero).Libelle)));
  return largeur + 8;
}

// Makes the single list fit the tab just shown. The selection and the old columns go first, since
// they belong to the other kind of reason; then come the options, the fixed rows, the new columns
// and the sort, and the rows last.
void TFicheParametreGrille::ActualiserListeMotifs() {
  const bool retards = GenreMotifs() == TGenreListeMotifs::Retards;
  TPanel* panneau = retards ? PanelMotifRetard : PanelMotifAbsence;
  ListeMotifs->SetParent(panneau);
  TLumStringList& l = *ListeMotifs->Liste();
  l.ViderSelection();
  l.SupprimerColonnes();
  const bool saisie = AvecDroitCreationMotifs();
  l.SetLumOptions(saisie ? TLumOptions(AvecMultiSelec | AvecCreation | AvecSuppression | AvecModification)
                         : TLumOptions(AvecMultiSelec));
  // Headings plus creation row, or headings alone. `MotifDeLigne` takes its ranks from this
  // number, so it has to agree with the `AvecCreation` option above.
  l.SetFixedRows(saisie ? 2 : 1);
  DeclarerColonnesMotifs(retards, saisie);
  // A sort column missing from this list is replaced by the label, which both lists have.
  // Otherwise the choice carries over from one tab to the other.
  if (!PgColonneMotif(retards, ColonneTriMotifs)) ColonneTriMotifs = COLONNE_MOTIF_LIBELLE;
  ListeMotifs->DefinirColonneTri(1, ColonneTriMotifs);
  BtnSupprimerMotifAbsence->SetEnabled(false);
  ButtonSupprMotif->SetEnabled(false);
  RafraichirListeMotifs(0);
}

// Reads the reasons again after a change. The table of ranks is rebuilt first, because the rows,
// the selection and the painters find their reasons through it. `garder` is the reason to select
// afterwards, 0 for none.
void TFicheParametreGrille::RafraichirListeMotifs(uint32_t garder) {
  const TGenreListeMotifs genre = GenreMotifs();
  TLumStringList& l = *ListeMotifs->Liste();
  RemplirTableTriMotifs(TableTriMotifs, genre, ColonneTriMotifs);
  const int32_t nombre = int32_t(CompterMotifs(genre));
  l.ViderSelection();
  l.DefinirNombreLignes(nombre, 1, 0);
  // The reason is searched by number in the new order, since a changed label or code may have
  // moved it. A rank of 0, for a reason no longer there, selects nothing.
  if (const int32_t rang = garder ? RangDeTriDuMotif(TableTriMotifs, garder) : 0) l.AjouterLigneSelectionnee(rang);
  // As wide as its columns ask, as high as its tab leaves it.
  ListeMotifs->SetWidth(ListeMotifs->TailleContenu(2000, std::max(60, ListeMotifs->Height())).X);
  AfficherNombresMotifs();
  l.InvaliderListe();
  AfficherSelectionMotifs();
}

// Both counts are shown at once, whichever tab is active. The title rows are then laid out again
// to follow the new captions.
void TFicheParametreGrille::AfficherNombresMotifs() {
  LabelMotifAbsence->SetCaption(TexteCleVersEcran("EcnparametreGrilleMotifsAbsences", "Motifs d'absence :") + " " +
                                std::to_string(CompterMotifs(TGenreListeMotifs::Absences)));
  LabelMotifRetard->SetCaption(TexteCleVersEcran("EcnparametreGrilleMotifsRetards", "Motifs de retard :") + " " +
                               std::to_string(CompterMotifs(TGenreListeMotifs::Retards)));
  ReplacerPile(*this, ControleFiche<TPanel>(*this, "PanelTitreMotifAbsence"));
  ReplacerPile(*this, ControleFiche<TPanel>(*this, "PanelTitreMotifRetard"));
}

// Writes to the controls of the active tab only. Deleting needs both a selected row and the right
// to create reasons.
void TFicheParametreGrille::AfficherSelectionMotifs() {
  const int32_t n = ListeMotifs->Liste()->DonnerNombreLignesSelectionnees();
  const bool retards = GenreMotifs() == TGenreListeMotifs::Retards;
  (retards ? PanelNbSelectionMotifR : PanelNbSelectionMotif)->SetCaption(std::to_string(n));
  (retards ? ButtonSupprMotif : BtnSupprimerMotifAbsence)->SetEnabled(n != 0 && AvecDroitCreationMotifs());
}

void TFicheParametreGrille::ListeMotifsSurSelection(TComponent*) {
  TLumStringList& l = *ListeMotifs->Liste();
  // An emptied selection leaves `motifCourant_` on the reason it had.
  if (l.DonnerNombreLignesSelectionnees() > 0)
    motifCourant_ = MotifDuRangDeTri(TableTriMotifs, l.DonnerLigneSelectionnee(1));
  AfficherSelectionMotifs();
}

// Starts the list's walk through its rows: the cell's row becomes a rank and the rank a reason.
// False tells the list that there is no reason there. `ListeMotifsSurAvancer` goes on from the
// rank set here.
bool TFicheParametreGrille::ListeMotifsSurAccederAuPremier(TComponent*, TListCoord Cellule) {
  rangMotif_ = Cellule.Y - ListeMotifs->Liste()->FixedRows() + 1;
  motifCourant_ = MotifDuRangDeTri(TableTriMotifs, rangMotif_);
  return motifCourant_ != 0;
}

bool TFicheParametreGrille::ListeMotifsSurAvancer(TComponent*, TListCoord) {
  // The rank is raised before the lookup, so the position moves even when the answer is false at
  // the end of the list.
  motifCourant_ = MotifDuRangDeTri(TableTriMotifs, ++rangMotif_);
  return motifCourant_ != 0;
}

void TFicheParametreGrille::ListeMotifsSurSauverPointeurs(TComponent*) {
  // Positions are saved on a stack, so that a walk begun inside another one can end without losing
  // the outer position. Each save is to be matched by one restore, in reverse order.
  pointeursMotifs_.push_back({rangMotif_, motifCourant_});
}

void TFicheParametreGrille::ListeMotifsSurRestaurerPointeurs(TComponent*) {
  // A restore without a saved position changes nothing.
  if (pointeursMotifs_.empty()) return;
  rangMotif_ = pointeursMotifs_.back().first;
  motifCourant_ = pointeursMotifs_.back().second;
  pointeursMotifs_.pop_back();
}

std::string TFicheParametreGrille::ListeMotifsSurAccederInfoFantome(TComponent*, int32_t, int32_t) {
  return TexteBaseVersEcran(LireMotif(GenreMotifs(), motifCourant_).Libelle);
}

// Removes the reason of the first selected row. The right is checked here as well as on the
// button, because the list can raise this event by itself. A reason in use is kept and the user is
// told so.
void TFicheParametreGrille::ListeMotifsSurSuppression(TComponent*) {
  TLumStringList& l = *ListeMotifs->Liste();
  if (!AvecDroitCreationMotifs() || l.DonnerNombreLignesSelectionnees() == 0) return;
  const uint32_t motif = MotifDuRangDeTri(TableTriMotifs, l.DonnerLigneSelectionnee(1));
  if (SupprimerMotifLibre(GenreMotifs(), motif) == mrsUtilise)
    AfficherMessage(true,
                    TraduireCleOuDefaut("EcnParametreGrilleSupprMotifA",
                                        "Ce motif est utilis\xE9 : il ne peut pas \xEAtre supprim\xE9."),
                    "", kmInformation, bmOk);
  // Refreshed whatever the outcome; with 0 to keep, nothing stays selected.
  RafraichirListeMotifs(0);
}

void TFicheParametreGrille::BtnSupprimerMotifAbsenceClick(TComponent* Sender) {
  ListeMotifsSurSuppression(Sender);
  ListeMotifs->Liste()->ViderSelection();
  AfficherSelectionMotifs();
}

// Remembers the new sort column, kept as it was if the list names none, then rebuilds the ranks.
// The current reason is selected again at its new row.
void TFicheParametreGrille::ListeMotifsSurTrierColonnes(TLumSortedStringList*, TypeTrisChanges) {
  const std::string colonne = ListeMotifs->DonnerColonneTri(1);
  if (!colonne.empty()) ColonneTriMotifs = colonne;
  RafraichirListeMotifs(motifCourant_);
}

// Sets the hint for the cell under the mouse: the column's meaning on the headings, the full text
// on the rows, where a narrow column may cut it. Over other cells the text stays empty and the
// hint is switched off.
void TFicheParametreGrille::ListeMotifsMouseMove(TComponent*, TShiftState, int32_t X, int32_t Y) {
  TLumStringList& l = *ListeMotifs->Liste();
  int32_t col = -1, row = -1;
  l.DonnerCelluleSouris(X, Y, col, row);
  TexteBulleMotifs.clear();
  // Positions count from 1 while the mouse gives a column from 0, hence the 1 added. Outside the
  // columns the number is -1, no name is read and no hint matches.
  const int32_t numero = col >= 0 ? l.DonnerColonneAPosition(col + 1) : -1;
  std::string nom;
  if (numero > 0) l.DonnerNomColonne(numero, nom);
  const bool retards = GenreMotifs() == TGenreListeMotifs::Retards;
  if (row == 0) {
    if (const TColonneMotif* c = PgColonneMotif(retards, nom); c && c->CleBulle)
      TexteBulleMotifs = TraduireCleOuDefaut(c->CleBulle, c->Bulle);
  } else if (row > 0) {
    const bool ligneCreation = row < l.FixedRows();
    // On the creation row the reason is 0, for which the template texts are those given to new
    // reasons.
    const uint32_t motif = ligneCreation ? 0 : MotifDeLigne(row);
    if (nom == COLONNE_MOTIF_LIBELLE)
      TexteBulleMotifs = ligneCreation ? std::string("MOTIF NON ENCORE CONNU") : LireMotif(GenreMotifs(), motif).Libelle;
    else if (nom == COLONNE_MOTIF_LETTRE)
      TexteBulleMotifs = DonnerTexteLettreTypeMotif(GenreMotifs(), motif);
    else if (nom == COLONNE_MOTIF_SMS)
      TexteBulleMotifs = DonnerTexteSMSTypeMotif(GenreMotifs(), motif);
  }
  l.Hint = TexteBaseVersEcran(TexteBulleMotifs);
  l.ShowHint = !TexteBulleMotifs.empty();
}

// ---------------------------------------------------------------- opening and closing

void OuvrirParametresGrille(TWinControl* parent, int32_t onglet) {
  // A tab outside 0 to 3, such as the -1 passed by the general parameters' hook, opens the tab
  // last shown.
  OuvrirPageParamGeneraux(FicheParametreGrille, &TFicheParametreGrille::PanelAbsences, parent)
      .ChoisirOnglet(onglet >= 0 && onglet <= 3 ? onglet : ParametreGrilleOnglet);
}

// Closes the page, in an order that matters: the duration still in its field is stored, the
// closing step works from the copy taken at opening, and the form goes last because both need it.
// Does nothing when the page is not open.
void FermerParametresGrille() {
  TFicheParametreGrille* f = FicheParametreGrille;
  if (f == nullptr) return;
  f->OVCDureeRetardDefautExit(f->OVCDureeRetardDefaut);
  AppliquerFermetureParametreGrille(f->Copie);
  // Marks the copy as no longer taken, once its contents have been applied.
  f->Copie.Prise = false;
  // The grid may have changed under the weeks shown: back to the current week.
  ReinitialiserSemainesEtPeriodeAbsences();
  FermerPageParamGeneraux(FicheParametreGrille, &TFicheParametreGrille::PanelAbsences);
}

// Makes the form known by its name and installs the three hooks through which other screens show
// this page, ask whether the user may see it, and close it.
void EnregistrerFicheParametreGrille() {
  EnregistrerDescriptionFiche("FicheParametreGrille", DescriptionParametreGrille, GestionnairesParametreGrille());
  CrochetsParamGeneraux().AfficherParametresAbsences.Installer(
      UNITE_PARAMETRE_GRILLE, [](TWinControl* parent) { OuvrirParametresGrille(parent, -1); });
  // Outside teacher mode, for a user given the attendance screens.
  CrochetsParamGeneraux().AvecDroitParametresAbsences.Installer(
      UNITE_PARAMETRE_GRILLE, [] { return !EstModeProfesseur() && AvecDroitAccesAbsences(); });
  CrochetsEcrans().FermerParametresGrilleAbsences.Installer(UNITE_PARAMETRE_GRILLE, FermerParametresGrille);
}

}  // namespace korvale
