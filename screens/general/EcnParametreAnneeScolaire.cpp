/*
 * Builds and runs the school year page of the general parameters: a calendar tab, an official
 * periods tab and a custom periods tab, which share one header panel moved onto the current tab. A
 * description table and a handler map, matched by name, create the controls; the handlers then
 * read the base through ParametresBase and the record tables, send changes through the Modifier
 * functions and read the base again to redraw. Lists find their rows by rank in a key's order, so
 * counting, drawing and editing have to use the same filter and key. Two flags, occupe_ and
 * inhibeCoches_, keep the code's own updates of the controls from being taken for user input.
 * FormCreate keeps the starting dates and worked days, and FermerParametresAnneeScolaire compares
 * them with the base to decide which dated data must be adjusted or shifted, so the page has to be
 * closed through it.
 */
#include "screens/general/EcnParametreAnneeScolaire.h"

#include <algorithm>
#include <cmath>

#include "domain/grades/KorCoefficient.h"
#include "domain/grades/KorRelationNiveauPeriode.h"
#include "domain/reference/KorJourFerie.h"
#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/schoollife/KorDispense.h"
#include "domain/structure/KorCours.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/system/ListeNumeros.h"
#include "database/xi/Xi.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/ComparaisonChaines.h"
#include "foundation/text/Traduction.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/OperationsBase.h"
#include "platform/AffichageMessage.h"
#include "screens/general/EcnChoixDate.h"
#include "screens/general/EcnChoixDatesAcademie.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/EcnParamGeneraux.h"
#include "screens/general/EcnParametreEtablissement.h"
#include "screens/general/EcnPeriode.h"
#include "screens/general/EcnSelection.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/BulleCelluleTronquee.h"
#include "ui/forms/ConstructeurFiches.h"
#include "users/DroitsSession.h"

namespace korvale {

// Null while the page is not open; FermerParametresAnneeScolaire tests it and returns at once in
// that case.
TFicheParametreAnneeScolaire* FicheParametreAnneeScolaire = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheParametreAnneeScolaire);

namespace {

// Kept outside the form, so the month survives closing and reopening the page. RemplirCalendrier
// replaces the -1 with a real tab index; PremierJourGrille still reads -1 as 0, in case it is
// asked before that.
int32_t AnneeScolaireMoisChoisi = -1;   // the month tab chosen; -1: from today
// 0 is the calendar, 1 the official periods, 2 the custom ones. It is written at each page change
// and by AfficherParametresAnneeScolaire, and FormActivate reads it to choose the page.
int32_t AnneeScolaireOngletAOuvrir = 1;  // the tab last opened

// Colours hold red in the low byte, then green, then blue: this one is red 130, green 11, blue 11,
// and 0x3030E0 below is red 224, green 48, blue 48. Both grids share these constants, so a
// half-day has the same colour in the week grid and in the month grid.
const TColor kAnneeScolaireNonOuvre = TColor(130 | 11 << 8 | 11 << 16);
const TColor kAnneeScolaireOuvre = TColor(0x80C080);
const TColor kAnneeScolaireFerie = TColor(0x3030E0);
const TColor kAnneeScolaireHorsAnnee = TColor(0xC8C8C8);

// Indexed by month number minus 1. The literals are cut after some accents because a hexadecimal
// escape takes in each hexadecimal digit that follows: without the cut, the "c" of the last entry
// would become part of the escape. These bytes are UTF-8, while the messages further down are
// written in Windows-1252.
const char* const kAnneeScolaireMoisCourts[] = {"janv.", "f\xC3\xA9vr.", "mars", "avr.", "mai", "juin",
                                                "juil.", "ao\xC3\xBBt", "sept.", "oct.", "nov.", "d\xC3\xA9" "c."};
// Indexed by day, 0 for Monday to 6 for Sunday. That is the numbering ColonneVersJour gives and
// JoursOuvres uses, and it is not the column number when the week starts on another day.
const char* const kAnneeScolaireJoursCourts[] = {"lun.", "mar.", "mer.", "jeu.", "ven.", "sam.", "dim."};
const char* const kAnneeScolaireJoursLongs[] = {"lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"};

// A label field of the periods' tab: the picker beside its caption.
TLigneFiche AnneeScolaireBorne(const char* nom, const char* parent, const char* cle, const char* defaut,
                                        const char* gestionnaire) {
  // Both events lead to the same handler: ModifierBorne ignores a call made while the calendar is
  // dropped down, so whichever event comes after it has closed carries the chosen day.
  return {nom, "TDateTimePicker", parent, ChampEtiquete(84), {cle, defaut}, {}, clNone, 0, {},
          {{"OnCloseUp", gestionnaire}, {"OnChange", gestionnaire}}};
}
// A period's start is shown but not entered: AfficherPeriodesOfficielles writes the year's first
// day in the three fields of this kind, so they are read-only and skipped by the Tab key.
TLigneFiche AnneeScolaireDebut(const char* nom, const char* parent, const char* cle, const char* defaut) {
  return {nom, "TEdit", parent, ChampEtiquete(84), {cle, defaut}, {}, clNone, 0, {{"ReadOnly", "True"}, {"TabStop", "False"}}};
}
// The tag and the number in the name are starting values by position. MettreAJourCoches rewrites
// the tag with the day the box really stands for, and CBJourClick trusts only that tag.
TLigneFiche AnneeScolaireJour(const char* nom, int32_t tag) {
  return {nom, "TCheckBox", "PanelCoches", Repartir(90, 17), {}, {}, clNone, tag, {}, {{"OnClick", "CBJourClick"}}};
}

// Each row gives a control's name, class, parent, placing, caption, font, colour, tag, properties
// and events. A parent is named by text and stands above its children, the control names are those
// the constructor looks up, and the event names must exist in the handler map, so a renaming has
// to be made in each place. The tags 1, 2 and 3 of the three notation buttons are stored as they
// are in DecoupageParDefaut by BtnTrimestreClick.
const TDescriptionFiche DescriptionParametreAnneeScolaire = {
    {"FicheParametreAnneeScolaire", "TForm", "", Bornes(0, 0, 660, 520),
     {"", "Param\xC3\xA8tres de l'ann\xC3\xA9" "e scolaire"}, TPoliceFiche(8, 0, "Arial"), clNone, 0,
     {{"ClientWidth", "652"}, {"ClientHeight", "490"}}, {{"OnActivate", "FormActivate"}}},
    {"PanelParametresAnneeScolaire", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"OngletParametreAnneeScolaire", "TPageControl", "PanelParametresAnneeScolaire", Aligner(alClient), {}, {}, clNone, 0,
     {}, {{"OnChange", "OngletParametreAnneeScolaireChange"}, {"OnChanging", "OngletParametreAnneeScolaireChanging"}}},
    {"TabCalendriers", "TTabSheet", "OngletParametreAnneeScolaire", {}, {"EcnParametreAnneeScolaireCalendriers", "Calendrier"}},
    {"TabPeriodesNotation", "TTabSheet", "OngletParametreAnneeScolaire", {},
     {"EcnParametreAnneeScolairePeriodesOfficielles", "P\xC3\xA9riodes officielles"}},
    {"TabHorsPeriodes", "TTabSheet", "OngletParametreAnneeScolaire", {},
     {"EcnParametreAnneeScolairePeriodesPersonnalisees", "P\xC3\xA9riodes personnalis\xC3\xA9" "es"}},
    // The calendar tab.
    {"PanelCalendrierEtPeriodes", "TPanel", "TabCalendriers", Aligner(alTop, 92), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"PanelPremierLundi", "TPanel", "PanelCalendrierEtPeriodes", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"BtnInfosChangement1ereDate", "TButton", "PanelPremierLundi", Aligner(alRight, 24), {"", "?"}, {}, clNone, 0, {},
     {{"OnClick", "BtnInfosChangement1ereDateClick"}}},
    {"AnneeScolaire", "TPanel", "PanelPremierLundi", ChampEtiquete(120), {"EcnParametreAnneeScolaire", "Ann\xC3\xA9" "e scolaire"},
     TPoliceFiche(8, 1, "Arial"), clWhite, 0, {{"BevelOuter", "bvLowered"}},
     {{"OnClick", "AnneeScolaireClick"}, {"OnDblClick", "AnneeScolaireDblClick"}}},
    {"DT1erJour", "TDateTimePicker", "PanelPremierLundi", ChampEtiquete(120),
     {"EcnParametreAnneeScolairePremierJour", "Premier jour"}, {}, clNone, 0, {}, {{"OnCloseUp", "LumEdit1erJourCloseUp"}, {"OnChange", "LumEdit1erJourCloseUp"}}},
    {"DTDernierJour", "TDateTimePicker", "PanelPremierLundi", ChampEtiquete(120),
     {"EcnParametreAnneeScolaireDernierJour", "Dernier jour"}, {}, clNone, 0, {}, {{"OnCloseUp", "DTDernierJourCloseUp"}, {"OnChange", "DTDernierJourCloseUp"}}},
    {"GroupBox1", "TGroupBox", "TabCalendriers", Aligner(alTop, 104),
     {"EcnParametreDemiJourneesOuvrees", "Demi-journ\xC3\xA9" "es ouvr\xC3\xA9" "es"}},
    {"PanelCoches", "TPanel", "GroupBox1", Aligner(alTop, 20), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    AnneeScolaireJour("CBJour1", 0),
    AnneeScolaireJour("CBJour2", 1),
    AnneeScolaireJour("CBJour3", 2),
    AnneeScolaireJour("CBJour4", 3),
    AnneeScolaireJour("CBJour5", 4),
    AnneeScolaireJour("CBJour6", 5),
    AnneeScolaireJour("CBJour7", 6),
    {"PanelJoursFeries", "TPanel", "TabCalendriers", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"PanelCommentaireCalendrier", "TPanel", "PanelJoursFeries", Aligner(alLeft, 110), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}, {"BorderWidth", "4"}}},
    {"LabelCommentaireJoursOuvres", "TLabel", "PanelCommentaireCalendrier", Aligner(alTop, 60),
     {"EcnParametreAnneeScolaireCommJoursOuvres",
      "Cliquez sur une demi-journ\xC3\xA9" "e pour la rendre ouvr\xC3\xA9" "e ou non."},
     TPoliceFiche(7, 0, "Arial"), clNone, 0, {{"WordWrap", "True"}}},
    {"BtnCalculJoursFeries", "TButton", "PanelCommentaireCalendrier", Aligner(alBottom, 40),
     {"EcnParametreCalculJoursFeries", "Jours f\xC3\xA9ri\xC3\xA9s..."}, {}, clNone, 0, {},
     {{"OnClick", "BtnCalculJoursFeriesClick"}}},
    {"LabelCommentaireFerie", "TLabel", "PanelCommentaireCalendrier", Aligner(alClient),
     {"EcnParametreCommentaireFeries",
      "Glissez sur les jours du mois pour cr\xC3\xA9" "er ou effacer des jours f\xC3\xA9ri\xC3\xA9s (en rouge)."},
     TPoliceFiche(7, 0, "Arial"), clNone, 0, {{"WordWrap", "True"}}},
    {"ListeJoursFeries", "TLumStringList", "PanelJoursFeries", Aligner(alRight, 272), {}, TPoliceFiche(8, 0, "Arial"), clWhite,
     0,
     {{"FixedCols", "0"}, {"RowCount", "1"}, {"FixedRows", "1"}, {"DefaultRowHeight", "19"}, {"ScrollBars", "ssVertical"},
      {"LumOptions", "AvecSuppression,AvecModification"}, {"ShowHint", "True"}},
     {{"SurAccederAuPremier", "ListeJoursFeriesSurAccederAuPremier"},
      {"SurAvancer", "ListeJoursFeriesSurAvancer"},
      {"SurSelection", "ListeJoursFeriesSurSelection"},
      {"SurSuppression", "ListeJoursFeriesSurSuppression"},
      {"SurAccederInfoFantome", "ListeJoursFeriesSurAccederInfoFantome"},
      {"OnMouseMove", "ListeJoursFeriesMouseMove"},
      {"SurSauverPointeurs", "ListeSurSauverPointeurs"},
      {"SurRestaurerPointeurs", "ListeSurRestaurerPointeurs"}}},
    {"TabSetCalendrier", "TPageControl", "PanelJoursFeries", Aligner(alTop, 22), {}, TPoliceFiche(7, 0, "Arial"), clNone, 0,
     {}, {{"OnChange", "TabSetCalendrierChange"}}},
    // The official periods.
    {"Panel1erLundi", "TPanel", "TabPeriodesNotation", Aligner(alTop, 92), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"GroupBoxNotation", "TGroupBox", "TabPeriodesNotation", Aligner(alBottom, 48),
     {"EcnParametreTypeNotationDefaut", "Notation par d\xC3\xA9" "faut des classes"}},
    {"BtnTrimestre", "TRadioButton", "GroupBoxNotation", Repartir(160, 17), {"KorConstTrimestriel", "Trimestrielle"}, {},
     clNone, 1, {}, {{"OnClick", "BtnTrimestreClick"}}},
    {"BtnSemestre", "TRadioButton", "GroupBoxNotation", Repartir(160, 17), {"KorConstSemestriel", "Semestrielle"}, {},
     clNone, 2, {}, {{"OnClick", "BtnTrimestreClick"}}},
    {"BtnContinue", "TRadioButton", "GroupBoxNotation", Repartir(160, 17), {"KorConstContinue", "Continue"}, {}, clNone, 3,
     {}, {{"OnClick", "BtnTrimestreClick"}}},
    {"GroupBoxTrimestres", "TGroupBox", "TabPeriodesNotation", Aligner(alLeft, 216), {"KorConstTrimestres", "Trimestres"}},
    AnneeScolaireDebut("Edit1trimDebut", "GroupBoxTrimestres", "EcnParametreDebutTrimestre1", "D\xC3\xA9" "but"),
    AnneeScolaireBorne("Edit2trimDebut", "GroupBoxTrimestres", "KorConstTrimestre2", "Fin trimestre 1", "Edit2trimDebutChange"),
    AnneeScolaireBorne("Edit3trimDebut", "GroupBoxTrimestres", "KorConstTrimestre3", "Fin trimestre 2", "Edit3trimDebutChange"),
    AnneeScolaireBorne("Edit4trimDebut", "GroupBoxTrimestres", "EcnParametreFinTrimestre3", "Fin trimestre 3",
                       "Edit4trimDebutChange"),
    {"GroupBoxSemestres", "TGroupBox", "TabPeriodesNotation", Aligner(alLeft, 216), {"KorConstSemestres", "Semestres"}},
    AnneeScolaireDebut("Edit1semDebut", "GroupBoxSemestres", "EcnParametreDebutSemestre1", "D\xC3\xA9" "but"),
    AnneeScolaireBorne("Edit2semDebut", "GroupBoxSemestres", "KorConstSemestre2", "Fin semestre 1", "Edit2semDebutChange"),
    AnneeScolaireBorne("Edit2semFin", "GroupBoxSemestres", "EcnParametreFinSemestre2", "Fin semestre 2", "Edit2semFinChange"),
    {"GroupBoxContinue", "TGroupBox", "TabPeriodesNotation", Aligner(alClient), {"KorConstAnnee", "Ann\xC3\xA9" "e"}},
    AnneeScolaireDebut("Edit1ContDebut", "GroupBoxContinue", "EcnParametreDebutAnnee", "D\xC3\xA9" "but"),
    AnneeScolaireBorne("Edit1ContFin", "GroupBoxContinue", "EcnParametreFinAnnee", "Fin", "Edit1ContFinChange"),
    // The custom periods.
    {"Panel1erLundi2", "TPanel", "TabHorsPeriodes", Aligner(alTop, 92), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"PanelBoutonsPeriodes", "TPanel", "TabHorsPeriodes", Aligner(alBottom, 37), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"BtnSupprimerSelection", "TButton", "PanelBoutonsPeriodes", BoutonBarre(), {"KorConstSupprimer", "Supprimer"}, {},
     clNone, 0, {}, {{"OnClick", "BtnSupprimerSelectionClick"}}},
    {"ListePeriodes", "TLumStringList", "TabHorsPeriodes", Aligner(alClient), {}, TPoliceFiche(8, 0, "Arial"), clWhite, 0,
     {{"FixedCols", "0"}, {"RowCount", "2"}, {"FixedRows", "2"}, {"DefaultRowHeight", "19"}, {"ScrollBars", "ssVertical"},
      {"LumOptions", "AvecCreation,AvecSuppression,AvecModification"}, {"ShowHint", "True"}},
     {{"SurAccederAuPremier", "ListePeriodesSurAccederAuPremier"},
      {"SurAvancer", "ListePeriodesSurAvancer"},
      {"SurSelection", "ListePeriodesSurSelection"},
      {"SurSuppression", "ListePeriodesSurSuppression"},
      {"SurAccederInfoFantome", "ListePeriodesSurAccederInfoFantome"},
      {"SurParseur", "ListePeriodesSurParseur"},
      {"OnMouseMove", "ListePeriodesMouseMove"},
      {"SurSauverPointeurs", "ListeSurSauverPointeurs"},
      {"SurRestaurerPointeurs", "ListeSurRestaurerPointeurs"}}},
    // The grids last: a label made after them would paint them while the form is built.
    {"GrilleSaisieOuvres", "TCustomGrille", "GroupBox1", Aligner(alClient), {}, {}, clNone, 0,
     {{"ColCount", "7"}, {"RowCount", "2"}, {"CellulesParLigne", "1"}, {"VisibleCol", "7"}, {"VisibleRow", "2"}, {"EpaisseurTitreLignes", "70"},
      {"EpaisseurTitreColonnes", "20"}},
     {{"OnDrawCell", "GrilleSaisieOuvresDrawCell"},
      {"SurGrilleMouseDown", "GrilleSaisieOuvresSurGrilleMouseDown"},
      {"SurGrilleMouseUp", "GrilleSaisieOuvresSurGrilleMouseUp"}}},
    {"GrilleSaisieQuinzaine", "TCustomGrille", "PanelJoursFeries", Aligner(alClient), {}, {}, clNone, 0,
     {{"ColCount", "7"}, {"RowCount", "6"}, {"CellulesParLigne", "1"}, {"VisibleCol", "7"}, {"VisibleRow", "6"}, {"EpaisseurTitreLignes", "0"},
      {"EpaisseurTitreColonnes", "20"}},
     {{"OnDrawCell", "GrilleSaisieQuinzaineDrawCell"},
      {"SurGrilleMouseDown", "GrilleSaisieQuinzaineSurGrilleMouseDown"},
      {"SurGrilleMouseMove", "GrilleSaisieQuinzaineSurGrilleMouseMove"},
      {"SurGrilleMouseUp", "GrilleSaisieQuinzaineSurGrilleMouseUp"}}},
};

using FPAnneeScolaire = TFicheParametreAnneeScolaire;
// Ties the handler names used in the description to the form's methods.
const TGestionnairesFiche& GestionnairesParametreAnneeScolaire() {
  // Built once, on the first call, then returned by reference for both the registration and the
  // construction of the form.
  static const TGestionnairesFiche gestionnaires = {
      {"FormActivate", &FPAnneeScolaire::FormActivate},
      {"OngletParametreAnneeScolaireChanging", &FPAnneeScolaire::OngletParametreAnneeScolaireChanging},
      {"OngletParametreAnneeScolaireChange", &FPAnneeScolaire::OngletParametreAnneeScolaireChange},
      {"LumEdit1erJourCloseUp", &FPAnneeScolaire::LumEdit1erJourCloseUp},
      {"DTDernierJourCloseUp", &FPAnneeScolaire::DTDernierJourCloseUp},
      {"AnneeScolaireClick", &FPAnneeScolaire::AnneeScolaireClick},
      {"AnneeScolaireDblClick", &FPAnneeScolaire::AnneeScolaireDblClick},
      {"BtnInfosChangement1ereDateClick", &FPAnneeScolaire::BtnInfosChangement1ereDateClick},
      {"BtnCalculJoursFeriesClick", &FPAnneeScolaire::BtnCalculJoursFeriesClick},
      {"CBJourClick", &FPAnneeScolaire::CBJourClick},
      {"GrilleSaisieOuvresDrawCell", &FPAnneeScolaire::GrilleSaisieOuvresDrawCell},
      {"GrilleSaisieOuvresSurGrilleMouseDown", &FPAnneeScolaire::GrilleSaisieOuvresSurGrilleMouseDown},
      {"GrilleSaisieOuvresSurGrilleMouseUp", &FPAnneeScolaire::GrilleSaisieOuvresSurGrilleMouseUp},
      {"TabSetCalendrierChange", &FPAnneeScolaire::TabSetCalendrierChange},
      {"GrilleSaisieQuinzaineDrawCell", &FPAnneeScolaire::GrilleSaisieQuinzaineDrawCell},
      {"GrilleSaisieQuinzaineSurGrilleMouseDown", &FPAnneeScolaire::GrilleSaisieQuinzaineSurGrilleMouseDown},
      {"GrilleSaisieQuinzaineSurGrilleMouseMove", &FPAnneeScolaire::GrilleSaisieQuinzaineSurGrilleMouseMove},
      {"GrilleSaisieQuinzaineSurGrilleMouseUp", &FPAnneeScolaire::GrilleSaisieQuinzaineSurGrilleMouseUp},
      {"ListeJoursFeriesSurAccederAuPremier", &FPAnneeScolaire::ListeJoursFeriesSurAccederAuPremier},
      {"ListeJoursFeriesSurAvancer", &FPAnneeScolaire::ListeJoursFeriesSurAvancer},
      {"ListeJoursFeriesSurSelection", &FPAnneeScolaire::ListeJoursFeriesSurSelection},
      {"ListeJoursFeriesSurSuppression", &FPAnneeScolaire::ListeJoursFeriesSurSuppression},
      {"ListeJoursFeriesSurAccederInfoFantome", &FPAnneeScolaire::ListeJoursFeriesSurAccederInfoFantome},
      {"ListeJoursFeriesMouseMove", &FPAnneeScolaire::ListeJoursFeriesMouseMove},
      {"ListePeriodesMouseMove", &FPAnneeScolaire::ListePeriodesMouseMove},
      {"ListeSurSauverPointeurs", &FPAnneeScolaire::ListeSurSauverPointeurs},
      {"ListeSurRestaurerPointeurs", &FPAnneeScolaire::ListeSurRestaurerPointeurs},
      {"Edit2trimDebutChange", &FPAnneeScolaire::Edit2trimDebutChange},
      {"Edit3trimDebutChange", &FPAnneeScolaire::Edit3trimDebutChange},
      {"Edit4trimDebutChange", &FPAnneeScolaire::Edit4trimDebutChange},
      {"Edit2semDebutChange", &FPAnneeScolaire::Edit2semDebutChange},
      {"Edit2semFinChange", &FPAnneeScolaire::Edit2semFinChange},
      {"Edit1ContFinChange", &FPAnneeScolaire::Edit1ContFinChange},
      {"BtnTrimestreClick", &FPAnneeScolaire::BtnTrimestreClick},
      {"ListePeriodesSurAccederAuPremier", &FPAnneeScolaire::ListePeriodesSurAccederAuPremier},
      {"ListePeriodesSurAvancer", &FPAnneeScolaire::ListePeriodesSurAvancer},
      {"ListePeriodesSurSelection", &FPAnneeScolaire::ListePeriodesSurSelection},
      {"ListePeriodesSurSuppression", &FPAnneeScolaire::ListePeriodesSurSuppression},
      {"ListePeriodesSurAccederInfoFantome", &FPAnneeScolaire::ListePeriodesSurAccederInfoFantome},
      {"ListePeriodesSurParseur", &FPAnneeScolaire::ListePeriodesSurParseur},
      {"BtnSupprimerSelectionClick", &FPAnneeScolaire::BtnSupprimerSelectionClick},
  };
  return gestionnaires;
}

void AnneeScolaireSignaler(const char* cle, const char* defaut) {
  AfficherMessage(true, TraduireCleOuDefaut(cle, defaut), "", kmInformation, bmOk);
}
// True for the answer Yes alone; another way of leaving the question counts as a refusal, so
// callers can return at once on false.
bool AnneeScolaireConfirmer(const char* cle, const char* defaut) {
  return AfficherMessage(true, TraduireCleOuDefaut(cle, defaut), "", kmConfirmation, 1 | 2) == reponseOui;
}

// Gives the record the table stands on at the moment of the call, so the table has to be
// positioned first. Code that lets the table move afterwards must copy the record, as
// SaisirLibelleFerie does.
TArticleJourFerie& AnneeScolaireFerieCourant() { return ArticleDe<TArticleJourFerie>(TableJourFerie()); }

// The record number of the `rang`-th record (from 1) of key `cle` that `garder` accepts, made
// current; 0 when there is none.
uint32_t AnneeScolairePositionnerRang(TTableDomaine& t, int32_t cle, int32_t rang, const std::function<bool()>& garder) {
  // A table that is not open and a rank below 1, which a title or creation row can produce, both
  // give 0 and move nothing.
  if (!t.Xi() || rang < 1) return 0;
  uint32_t numero = 0;
  int32_t n = 0;
  // The order of the tests does the counting: a refused record stops at the first one and does not
  // raise n, and the walk ends when n reaches the rank. With records kept, refused, kept and a
  // rank of 2, the third record is found. Each call starts from the beginning, so nothing has to
  // be remembered between two calls.
  t.Parcourir([&] { return garder() && ++n == rang && (numero = t.NumeroCourant(), true); }, cle);
  // The record is read again once the walk is over, so that it is the current one whatever
  // position the walk leaves. Callers use PeriodeCourante or AnneeScolaireFerieCourant straight
  // after.
  if (numero != 0) LireArticleXi(t.Xi(), numero);
  return numero;
}
// The key of each table that sets the order of its list. A row number means a rank in this order,
// so a lookup that walked another key would answer a different record from the one drawn; the
// type-ahead of the periods uses the same constant for that reason.
constexpr int32_t kAnneeScolaireCleDebutFerie = 2, kAnneeScolaireClePeriodesLibres = 3;
// The filter that separates custom periods from the others. The count, the ranks and the
// type-ahead all apply it, and the edits of label and dates and the deletion refuse a record that
// fails it.
bool AnneeScolairePeriodeLibre() { return PeriodeCourante().Libre == 1; }
uint32_t AnneeScolaireCompterPeriodesLibres() {
  uint32_t n = 0;
  // The comma keeps the result of the callback at false, so the walk goes through to the last
  // record while the boolean adds 0 or 1. No key is given because the order has no effect on a
  // count.
  if (TablePeriode().Xi()) TablePeriode().Parcourir([&] { return n += AnneeScolairePeriodeLibre(), false; });
  return n;
}

// Copies the holidays into plain values, with their Ident, so the result of a drag can be worked
// out in full before the table is changed. It is empty when the table is not open.
std::vector<TPeriodeFeriee> AnneeScolaireLireFeries() {
  std::vector<TPeriodeFeriee> feries;
  if (!TableJourFerie().Xi()) return feries;
  ParcourirJoursFeries([&] {
    const TArticleJourFerie& a = AnneeScolaireFerieCourant();
    feries.push_back({a.Ident, a.Debut, a.Fin, a.Libelle.Lire()});
    return false;
  });
  return feries;
}

}  // namespace

void EnregistrerFicheParametreAnneeScolaire() {
  // Registers the same description and handler map that the constructor hands to ConstruireFiche.
  EnregistrerDescriptionFiche("FicheParametreAnneeScolaire", DescriptionParametreAnneeScolaire,
                              GestionnairesParametreAnneeScolaire());
}

TFicheParametreAnneeScolaire::TFicheParametreAnneeScolaire(TComponent* AOwner) : TForm(AOwner) {
  // Has to come first: the lookups below search by name among the controls this call creates.
  // FormCreate comes last because it uses the pointers they fill.
  ConstruireFiche(*this, DescriptionParametreAnneeScolaire, GestionnairesParametreAnneeScolaire());
  PanelParametresAnneeScolaire = &ControleFiche<TPanel>(*this, "PanelParametresAnneeScolaire");
  OngletParametreAnneeScolaire = &ControleFiche<TPageControl>(*this, "OngletParametreAnneeScolaire");
  TabCalendriers = &ControleFiche<TTabSheet>(*this, "TabCalendriers");
  TabPeriodesNotation = &ControleFiche<TTabSheet>(*this, "TabPeriodesNotation");
  TabHorsPeriodes = &ControleFiche<TTabSheet>(*this, "TabHorsPeriodes");
  PanelCalendrierEtPeriodes = &ControleFiche<TPanel>(*this, "PanelCalendrierEtPeriodes");
  PanelPremierLundi = &ControleFiche<TPanel>(*this, "PanelPremierLundi");
  Panel1erLundi = &ControleFiche<TPanel>(*this, "Panel1erLundi");
  Panel1erLundi2 = &ControleFiche<TPanel>(*this, "Panel1erLundi2");
  AnneeScolaire = &ControleFiche<TPanel>(*this, "AnneeScolaire");
  DT1erJour = &ControleFiche<TDateTimePicker>(*this, "DT1erJour");
  DTDernierJour = &ControleFiche<TDateTimePicker>(*this, "DTDernierJour");
  // The names count from 1 and the array from 0: CBJour[0] is "CBJour1". The array follows the
  // columns of the week, not the days.
  for (int32_t i = 0; i < 7; ++i) CBJour[i] = &ControleFiche<TCheckBox>(*this, "CBJour" + std::to_string(i + 1));
  GrilleSaisieOuvres = &ControleFiche<TCustomGrille>(*this, "GrilleSaisieOuvres");
  TabSetCalendrier = &ControleFiche<TPageControl>(*this, "TabSetCalendrier");
  GrilleSaisieQuinzaine = &ControleFiche<TCustomGrille>(*this, "GrilleSaisieQuinzaine");
  ListeJoursFeries = &ControleFiche<TLumStringList>(*this, "ListeJoursFeries");
  BtnCalculJoursFeries = &ControleFiche<TButton>(*this, "BtnCalculJoursFeries");
  LabelCommentaireJoursOuvres = &ControleFiche<TLabel>(*this, "LabelCommentaireJoursOuvres");
  // The order is that of BornesDecoupage in the base: 0 to 2 are the ends of the three terms, 3
  // and 4 the ends of the two semesters, 5 the end of the year. AfficherPeriodesOfficielles and
  // ModifierBorne use one index for both arrays, so neither can be reordered alone.
  const char* const bornes[6] = {"Edit2trimDebut", "Edit3trimDebut", "Edit4trimDebut",
                                 "Edit2semDebut",  "Edit2semFin",    "Edit1ContFin"};
  for (int32_t i = 0; i < 6; ++i) EditBorne[i] = &ControleFiche<TDateTimePicker>(*this, bornes[i]);
  const char* const debuts[3] = {"Edit1trimDebut", "Edit1semDebut", "Edit1ContDebut"};
  for (int32_t i = 0; i < 3; ++i) EditDebut[i] = &ControleFiche<TEdit>(*this, debuts[i]);
  // Positions 0, 1 and 2 here stand for the tags 1, 2 and 3; AfficherPeriodesOfficielles makes the
  // conversion when it checks the right button.
  const char* const notations[3] = {"BtnTrimestre", "BtnSemestre", "BtnContinue"};
  for (int32_t i = 0; i < 3; ++i) BtnNotation[i] = &ControleFiche<TRadioButton>(*this, notations[i]);
  ListePeriodes = &ControleFiche<TLumStringList>(*this, "ListePeriodes");
  BtnSupprimerSelection = &ControleFiche<TButton>(*this, "BtnSupprimerSelection");
  FormCreate();
}

void TFicheParametreAnneeScolaire::FormCreate() {
  // Ticking the boxes from code can raise their click event; while this is set, CBJourClick
  // returns without writing to the base.
  inhibeCoches_ = true;
  const TParametresBase& p = ParametresBase();
  // The first week's start, the last day and the worked days are kept as they were on opening.
  // FermerParametresAnneeScolaire compares the base with them, and needs the old first week to
  // shift the dated data.
  DebutPremiereSemaineInitial = DebutPremiereSemaine();
  DernierJourInitial = p.FinAnneeScolaire;
  std::copy(std::begin(p.JoursOuvres), std::end(p.JoursOuvres), JoursOuvresInitiaux.begin());
  CalendrierModifie = false;
  DefinirColonnesJoursFeries();
  DefinirColonnesPeriodes();
  // The first day's limits: only with entered data.
  TDateTime plusAncienne = 0, plusRecente = 0;
  DonnerPlageDatesDonnees(plusAncienne, plusRecente);
  // The limits depend on the oldest and the latest dates already entered, so that moving the first
  // day takes account of those data. They are worked out once for the life of the form, unlike
  // those of the last day, which depend on the first day and are computed again after each change
  // of dates.
  const TLimitesDate l = LimitesPremierJour(p.DebutAnneeScolaire, p.PremierJourSemaine, plusAncienne, plusRecente);
  DT1erJour->SetMinDate(l.Min);
  DT1erJour->SetMaxDate(l.Max);
  CalculerLimitesDernierJour();
  RemplirCalendrier();
  // When AvecCours is set the worked days can no longer be switched as a whole: MettreAJourCoches
  // disables the boxes and the explanatory label is greyed along with them.
  const bool importe = p.AvecCours != 0;
  LabelCommentaireJoursOuvres->SetEnabled(!importe);
  // The comments take the lists' font: 8 with the large-font display, 7 otherwise.
  for (const char* nom : {"LabelCommentaireJoursOuvres", "LabelCommentaireFerie"})
    ControleFiche<TLabel>(*this, nom).ChangeFont([](TFont& f) { f.SetSize(GrandePoliceEcrans ? 8 : 7); });
  MettreAJourCoches();
  // The tab is hidden, not removed, so the page indexes 0 to 2 stay valid; ChoisirOnglet tests the
  // visibility before it goes there.
  TabHorsPeriodes->SetTabVisible(!EstModeProfesseurSansFiche());
  inhibeCoches_ = false;
}

void TFicheParametreAnneeScolaire::CalculerLimitesDernierJour() {
  TDateTime plusAncienne = 0, plusRecente = 0;
  // Unlike FormCreate, this uses the variant that falls back on the year, so there is a range to
  // work from even when no dated data were entered.
  DonnerPlageDatesDonneesOuAnnee(plusAncienne, plusRecente);
  const TLimitesDate l =
      LimitesDernierJour(ParametresBase().DebutAnneeScolaire, DebutPremiereSemaine(), plusAncienne, plusRecente);
  // The old limits are cleared before the new ones are set. Otherwise, when the year moves
  // forward, the new minimum could be later than the maximum still in place.
  DTDernierJour->SetMinDate(0);
  DTDernierJour->SetMaxDate(0);
  DTDernierJour->SetMinDate(l.Min);
  DTDernierJour->SetMaxDate(l.Max);
}

// ---------------------------------------------------------------- tabs

void TFicheParametreAnneeScolaire::ChoisirOnglet(int32_t onglet) {
  // An index outside 0 to 2, or that of a hidden tab, leaves the current page as it is.
  if (onglet >= 0 && onglet <= 2 && OngletParametreAnneeScolaire->Pages(onglet)->TabVisible())
    OngletParametreAnneeScolaire->SetActivePageIndex(onglet);
  // Called by hand in both cases, so the page is filled and the header panel moved even when the
  // index did not change.
  OngletParametreAnneeScolaireChange(OngletParametreAnneeScolaire);
}

void TFicheParametreAnneeScolaire::FormActivate(TComponent*) { ChoisirOnglet(AnneeScolaireOngletAOuvrir); }

void TFicheParametreAnneeScolaire::OngletParametreAnneeScolaireChanging(TComponent*, bool& AllowChange) {
  // The page may be left only when TerminerSaisieEnCours answers false and the selection window is
  // not showing; otherwise an entry tied to this tab would stay open over another one.
  AllowChange = !TerminerSaisieEnCours(false) && !(FicheSelection && FicheSelection->Visible());
}

void TFicheParametreAnneeScolaire::OngletParametreAnneeScolaireChange(TComponent*) {
  // A page control without an active page answers -1, which is taken as the calendar.
  const int32_t onglet = std::max(0, OngletParametreAnneeScolaire->ActivePageIndex());
  AnneeScolaireOngletAOuvrir = onglet;
  if (onglet == 0) {
    // The panel with the year's label and its first and last days exists once and changes parent
    // with the tab. Its fields therefore keep the same values and handlers on the three pages, and
    // FermerParametresAnneeScolaire puts it back here.
    PanelPremierLundi->SetParent(PanelCalendrierEtPeriodes);
    RemplirCalendrier();
  } else if (onglet == 1) {
    PanelPremierLundi->SetParent(Panel1erLundi);
    AfficherPeriodesOfficielles();
  } else {
    PanelPremierLundi->SetParent(Panel1erLundi2);
    ActualiserListePeriodes();
  }
}

// ---------------------------------------------------------------- the calendar tab

void TFicheParametreAnneeScolaire::RemplirCalendrier() {
  const TParametresBase& p = ParametresBase();
  // The grids are painted from this copy and not from the base, so it has to be refreshed before
  // they are redrawn.
  std::copy(std::begin(p.DemiJourneesOuvrees), std::end(p.DemiJourneesOuvrees), DemiJournees.begin());
  // Month tabs: one sheet per month, without content.
  const std::vector<int32_t> mois = MoisDesOnglets(p.DebutAnneeScolaire, p.FinAnneeScolaire);
  while (TabSetCalendrier->PageCount() > int32_t(mois.size())) delete TabSetCalendrier->Pages(TabSetCalendrier->PageCount() - 1);
  while (TabSetCalendrier->PageCount() < int32_t(mois.size())) (new TTabSheet(this))->SetPageControl(TabSetCalendrier);
  // The months are numbered from 1, the names from 0. The sheets are reused from one filling to
  // the next, so each caption is written again.
  for (size_t i = 0; i < mois.size(); ++i) TabSetCalendrier->Pages(int32_t(i))->SetCaption(kAnneeScolaireMoisCourts[mois[i] - 1]);
  // The stored choice goes through OngletMoisAMontrer with the new number of tabs, because a
  // change of the year's dates may have added or removed months since it was made.
  AnneeScolaireMoisChoisi =
      OngletMoisAMontrer(AnneeScolaireMoisChoisi, p.DebutAnneeScolaire, int32_t(mois.size()), MaintenantCalendrier());
  TabSetCalendrier->SetActivePageIndex(AnneeScolaireMoisChoisi);
  // Titles in column order.
  std::vector<std::string> titres;
  // A column is turned into a day before its name is read, since the first column is the first day
  // of the week set in the base. With the large font the full names are used in place of the short
  // ones.
  for (int32_t c = 0; c < 7; ++c) {
    const int32_t jour = ColonneVersJour(c, p.PremierJourSemaine);
    titres.push_back(GrandePoliceEcrans ? kAnneeScolaireJoursLongs[jour] : kAnneeScolaireJoursCourts[jour]);
  }
  GrilleSaisieOuvres->SetTitreColonnes(titres);
  GrilleSaisieQuinzaine->SetTitreColonnes(titres);
  if (GrandePoliceEcrans)
    GrilleSaisieOuvres->SetTitreLignes({TexteCleVersEcran("EcnParametreMatin", "Matin"),
                                        TexteCleVersEcran("EcnParametreApresMidi", "Apr\xE8s-midi")});
  else
    GrilleSaisieOuvres->SetTitreLignes({TexteCleVersEcran("EcnParametreMatin", "Matin"),
                                        TexteCleVersEcran("EcnParametreAMidiCourt", "A-midi")});
  // Setting a picker's date can raise its change event; occupe_ makes the handlers return, or
  // filling the page would be treated as a new choice of the year's dates.
  occupe_ = true;
  DT1erJour->SetDate(p.DebutAnneeScolaire);
  DTDernierJour->SetDate(p.FinAnneeScolaire);
  AnneeScolaire->SetCaption(TexteBaseVersEcran(p.LibelleAnneeScolaire.Lire()));
  occupe_ = false;
  ActualiserListeJoursFeries();
  GrilleSaisieOuvres->Rafraichir();
  GrilleSaisieQuinzaine->Rafraichir();
}

void TFicheParametreAnneeScolaire::MettreAJourCoches() {
  const TParametresBase& p = ParametresBase();
  const bool importe = p.AvecCours != 0;
  // The previous state is kept and put back at the end, not simply cleared: FormCreate calls this
  // while the boxes are already inhibited, and they must stay so until it has finished.
  const bool inhibe = inhibeCoches_;
  inhibeCoches_ = true;
  for (int32_t c = 0; c < 7; ++c) {
    const int32_t jour = ColonneVersJour(c, p.PremierJourSemaine);
    // From here the box carries the day it stands for, so a click needs no conversion from column
    // to day.
    CBJour[c]->Tag = jour;
    CBJour[c]->SetCaption(kAnneeScolaireJoursCourts[jour]);
    CBJour[c]->SetChecked(p.JoursOuvres[jour] != 0);
    // The week's first day stays worked.
    CBJour[c]->SetEnabled(c != 0 && !importe);
  }
  inhibeCoches_ = inhibe;
}

void TFicheParametreAnneeScolaire::CBJourClick(TComponent* Sender) {
  if (inhibeCoches_) return;
  auto* boite = dynamic_cast<TCheckBox*>(Sender);
  if (!boite) return;
  // The tag is checked before use because it indexes arrays of 7 and 14 bytes.
  const int32_t d = int32_t(boite->Tag);
  if (d < 0 || d > 6) return;
  const uint8_t valeur = boite->Checked() ? 1 : 0;
  TParametresBase& p = ParametresBase();
  uint8_t jours[7];
  // The whole array is sent to the base, so the change is made on a local copy that keeps the six
  // other days as they are.
  std::copy(std::begin(p.JoursOuvres), std::end(p.JoursOuvres), jours);
  jours[d] = valeur;
  ModifierParametreBase(CodeModifierJoursOuvres, jours, 7);
  uint8_t demi[14];
  std::copy(std::begin(p.DemiJourneesOuvrees), std::end(p.DemiJourneesOuvrees), demi);
  // The half-days are stored two by two, morning then afternoon: Wednesday is day 2 and holds
  // positions 4 and 5. Ticking or clearing the day sets both, which erases an earlier choice of
  // the morning alone.
  demi[2 * d] = demi[2 * d + 1] = valeur;
  ModifierParametreBase(CodeModifierDemiJourneesOuvrees, demi, 14);
  // Read back from the base, so the grids show what was actually stored.
  std::copy(std::begin(p.DemiJourneesOuvrees), std::end(p.DemiJourneesOuvrees), DemiJournees.begin());
  // CompterJoursOuvresSemaine takes no argument and works from the stored days, so the new worked
  // days have to be written before the count is taken.
  ModifierParametreEntier(CodeModifierNombreJoursGrille, CompterJoursOuvresSemaine());
  MettreAJourCoches();
  GrilleSaisieOuvres->Rafraichir();
  GrilleSaisieQuinzaine->Rafraichir();
}

void TFicheParametreAnneeScolaire::GrilleSaisieOuvresDrawCell(TComponent* Sender, int32_t Col, int32_t Row,
                                                              const TRect& Rect) {
  // The sender is the drawing surface inside the grid control, not the control itself, hence the
  // conversion to TGrille before its canvas is used.
  auto* surface = dynamic_cast<TGrille*>(Sender);
  if (!surface || Col < 0 || Col > 6 || Row < 0 || Row > 1) return;
  const int32_t jour = ColonneVersJour(Col, ParametresBase().PremierJourSemaine);
  TCanvas& c = surface->Canvas();
  c.Brush.Style = bsSolid;
  // Row 0 is the morning and row 1 the afternoon, which is also the offset inside the day's pair:
  // row 1 of day 3 reads position 7.
  c.Brush.Color = DemiJournees[2 * jour + Row] ? kAnneeScolaireOuvre : kAnneeScolaireNonOuvre;
  c.FillRect(Rect);
}

void TFicheParametreAnneeScolaire::GrilleSaisieOuvresSurGrilleMouseDown(TComponent*, TMouseButton, TShiftState, int32_t,
                                                                        int32_t, TCoordonneeGrille Cellule) {
  if (Cellule.X < 0 || Cellule.X > 6 || Cellule.Y < 0 || Cellule.Y > 1) return;
  const TParametresBase& p = ParametresBase();
  const int32_t jour = ColonneVersJour(Cellule.X, p.PremierJourSemaine);
  // Once AvecCours is set, a day that is not worked at all stays so; only the halves of a worked
  // day can still be switched.
  if (p.AvecCours && !p.JoursOuvres[jour]) return;
  const int32_t indice = 2 * jour + Cellule.Y;
  // Only making a worked half-day unworked can affect courses, so the checks are skipped in the
  // other direction.
  if (DemiJournees[indice]) {
    bool avecCours = false;
    // The function takes the number of worked days before this one, not the day's own number, and
    // reports through avecCours whether there are courses at all. Lesson contents forbid the
    // change outright; courses without contents only need a confirmation.
    if (ExisteCoursAvecContenuDemiJournee(CompterJoursOuvresAvant(jour), Cellule.Y, avecCours)) {
      AnneeScolaireSignaler("EcnParametreCahierDeTexteSurDemiJournee",
                            "Des contenus de cours du cahier de textes existent sur cette demi-journ\xE9" "e.");
      return;
    }
    if (avecCours && !AnneeScolaireConfirmer("EcnParametreCoursSurDemiJournee",
                                             "Des cours existent sur cette demi-journ\xE9" "e. Voulez-vous continuer ?"))
      return;
  }
  // The copy in memory is switched first, because EnregistrerDemiJournees derives the worked days
  // from it and then stores it.
  DemiJournees[indice] = !DemiJournees[indice];
  EnregistrerDemiJournees();
}

// Nothing is left to do on release, since the press has already saved the change. The method stays
// because the description and the handler map both name it.
void TFicheParametreAnneeScolaire::GrilleSaisieOuvresSurGrilleMouseUp(TComponent*, TMouseButton, TShiftState, int32_t,
                                                                      int32_t, TCoordonneeGrille) {}

void TFicheParametreAnneeScolaire::EnregistrerDemiJournees() {
  TParametresBase& p = ParametresBase();
  TJoursOuvres jours{};
  std::copy(std::begin(p.JoursOuvres), std::end(p.JoursOuvres), jours.begin());
  // The worked days follow from the half-days here, the reverse of CBJourClick, where the day sets
  // its two halves. The first day of the week and AvecCours are passed because both restrict which
  // days may change.
  jours = JoursOuvresDesDemiJournees(jours, DemiJournees, ColonneVersJour(0, p.PremierJourSemaine), p.AvecCours != 0);
  ModifierParametreBase(CodeModifierJoursOuvres, jours.data(), 7);
  // Taken after the worked days are stored, since the count reads them there, as in CBJourClick.
  ModifierParametreEntier(CodeModifierNombreJoursGrille, CompterJoursOuvresSemaine());
  ModifierParametreBase(CodeModifierDemiJourneesOuvrees, DemiJournees.data(), 14);
  MettreAJourCoches();
  // The copy is taken again from the base, so the painted half-days and the stored ones cannot
  // differ after a save.
  std::copy(std::begin(p.DemiJourneesOuvrees), std::end(p.DemiJourneesOuvrees), DemiJournees.begin());
  GrilleSaisieOuvres->Rafraichir();
  GrilleSaisieQuinzaine->Rafraichir();
}

// ---------------------------------------------------------------- the month grid

TDateTime TFicheParametreAnneeScolaire::PremierJourGrille() const {
  const TParametresBase& p = ParametresBase();
  // The month tab is a number of months from the start of the year. The grid begins on the first
  // day of the week set in the base, so its first cells may belong to the month before.
  return PremierJourGrilleMois(p.DebutAnneeScolaire, std::max(0, AnneeScolaireMoisChoisi), p.PremierJourSemaine);
}

// Dates count in days, so a cell number is simply added. Cells run along the rows from 0 to 41:
// row 1, column 2 is cell 9, nine days after the first.
TDateTime TFicheParametreAnneeScolaire::JourCellule(int32_t cellule) const { return PremierJourGrille() + cellule; }

void TFicheParametreAnneeScolaire::TabSetCalendrierChange(TComponent*) {
  AnneeScolaireMoisChoisi = std::max(0, TabSetCalendrier->ActivePageIndex());
  GrilleSaisieQuinzaine->Rafraichir();
}

void TFicheParametreAnneeScolaire::ChoisirMois(int32_t onglet) {
  // The upper bound is held at 0 or more, since std::clamp needs its bounds in order and a control
  // without pages would otherwise give -1.
  AnneeScolaireMoisChoisi = std::clamp(onglet, 0, std::max(0, TabSetCalendrier->PageCount() - 1));
  TabSetCalendrier->SetActivePageIndex(AnneeScolaireMoisChoisi);
  GrilleSaisieQuinzaine->Rafraichir();
}

void TFicheParametreAnneeScolaire::GrilleSaisieQuinzaineDrawCell(TComponent* Sender, int32_t Col, int32_t Row,
                                                                 const TRect& Rect) {
  auto* surface = dynamic_cast<TGrille*>(Sender);
  if (!surface || Col < 0 || Col > 6 || Row < 0 || Row > 5) return;
  const TParametresBase& p = ParametresBase();
  const int32_t cellule = 7 * Row + Col;
  const TDateTime jour = JourCellule(cellule);
  TCanvas& c = surface->Canvas();
  c.Brush.Style = bsSolid;
  TColor texte = clBlack;
  // Both ends of the year are included. They are cut to whole days so that a time part in a stored
  // date cannot push the first day out of the year.
  const bool dansAnnee = jour >= std::floor(p.DebutAnneeScolaire) && jour <= std::floor(p.FinAnneeScolaire);
  // During a drag the cells show the state being prepared, as the base changes only when the
  // button is released.
  const bool ferie = Glisser.EnCours ? Glisser.Jours[cellule] : EstJourFerie(jour);
  if (!dansAnnee) {
    c.Brush.Color = kAnneeScolaireHorsAnnee;
    c.FillRect(Rect);
    texte = clBtnFace;
  } else if (ferie) {
    c.Brush.Color = kAnneeScolaireFerie;
    c.FillRect(Rect);
  } else {
    c.Brush.Color = kAnneeScolaireOuvre;
    c.FillRect(Rect);
    const int32_t j = ColonneVersJour(Col, p.PremierJourSemaine);
    // Unworked halves are drawn only for days of the year that are not holidays, as those two
    // colours take precedence. The cell is first painted as worked, then its upper half is covered
    // for the morning or its lower half for the afternoon: in a cell from 0 to 30, the morning
    // covers 0 to 15.
    const bool matin = DemiJournees[2 * j] != 0, apresMidi = DemiJournees[2 * j + 1] != 0;
    if (!matin || !apresMidi) {
      texte = clBtnFace;
      c.Brush.Color = kAnneeScolaireNonOuvre;
      const int32_t milieu = (Rect.Top + Rect.Bottom) / 2;
      if (!matin) c.FillRect(TRect{Rect.Left, Rect.Top, Rect.Right, milieu});
      if (!apresMidi) c.FillRect(TRect{Rect.Left, milieu, Rect.Right, Rect.Bottom});
    }
  }
  const TDateDecodee d = DecoderDate(jour);
  // The text must not paint a background, or it would hide the colours of the two halves. The day
  // number goes in the upper half with the colour chosen above, the month in the lower half in
  // black.
  c.Brush.Style = bsClear;
  c.Font.SetSize(8);
  c.Font.Color = texte;
  const int32_t milieu = (Rect.Top + Rect.Bottom) / 2;
  TRect haut{Rect.Left, Rect.Top, Rect.Right, milieu}, bas{Rect.Left, milieu, Rect.Right, Rect.Bottom};
  c.DrawText(std::to_string(d.Jour), haut, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  c.Font.Color = clBlack;
  c.DrawText(kAnneeScolaireMoisCourts[d.Mois - 1], bas, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void TFicheParametreAnneeScolaire::GrilleSaisieQuinzaineSurGrilleMouseDown(TComponent*, TMouseButton Button, TShiftState,
                                                                           int32_t X, int32_t Y, TCoordonneeGrille Cellule) {
  if (Button != mbLeft) return;
  ListeJoursFeries->ViderSelection();
  const TParametresBase& p = ParametresBase();
  const TDateTime d0 = PremierJourGrille();
  // The drag starts from the holidays as they stand in the 42 cells shown; the helpers change this
  // copy alone, and ValiderGrilleMois later compares it with the base.
  TJoursGrilleMois jours{};
  for (int32_t i = 0; i < kJoursGrilleMois; ++i) jours[i] = EstJourFerie(d0 + i);
  // The move handler is run at once on the pressed cell, so a plain click without any movement
  // already acts on that day. It ignores its sender and shift state, hence the empty values.
  if (CommencerGlisserGrilleMois(Glisser, jours, 7 * Cellule.Y + Cellule.X, d0, p.DebutAnneeScolaire, p.FinAnneeScolaire))
    GrilleSaisieQuinzaineSurGrilleMouseMove(nullptr, 0, X, Y, Cellule);
}

void TFicheParametreAnneeScolaire::GrilleSaisieQuinzaineSurGrilleMouseMove(TComponent*, TShiftState, int32_t, int32_t,
                                                                           TCoordonneeGrille Cellule) {
  const TParametresBase& p = ParametresBase();
  // The grid is repainted only when the helper reports a change, so moving inside one cell redraws
  // nothing.
  if (EtendreGlisserGrilleMois(Glisser, 7 * Cellule.Y + Cellule.X, PremierJourGrille(), p.DebutAnneeScolaire,
                               p.FinAnneeScolaire))
    GrilleSaisieQuinzaine->Rafraichir();
}

void TFicheParametreAnneeScolaire::GrilleSaisieQuinzaineSurGrilleMouseUp(TComponent*, TMouseButton, TShiftState, int32_t,
                                                                         int32_t, TCoordonneeGrille) {
  // A release without a drag, for instance after a press that was not accepted, must not write
  // anything.
  if (!Glisser.EnCours) return;
  // Cleared before the repaint below, so the cells are drawn again from the stored holidays and
  // not from the drag.
  Glisser.EnCours = false;
  // The full list of operations is worked out from a copy of the holidays before the first one is
  // applied. Each names its holiday by Ident, so deleting one record does not disturb the
  // operations that follow.
  const std::vector<TOperationFeriee> operations = ValiderGrilleMois(AnneeScolaireLireFeries(), PremierJourGrille(), Glisser.Jours);
  {
    // The inner block keeps this object alive for the whole series of changes and ends it before
    // the grid and the list read the base again.
    TModificationBase modification;
    for (const TOperationFeriee& o : operations) switch (o.Genre) {
        case TOperationFeriee::Supprimer: SupprimerJourFerie(o.Ident); break;
        case TOperationFeriee::ModifierDebut: ModifierDebutJourFerie(o.Ident, o.Debut); break;
        case TOperationFeriee::ModifierFin: ModifierFinJourFerie(o.Ident, o.Fin); break;
        case TOperationFeriee::Creer:
          // A label can only be written on the current record, so the new holiday is first found
          // by its start date. The tests are in that order for a reason: a failed creation or an
          // empty label must not reach the positioning.
          if (CreerJourFerie(o.Debut, o.Fin) && !o.Libelle.empty() && PositionnerJourFerieSurDate(o.Debut))
            ModifierLibelleJourFerieCourant(o.Libelle);
          break;
      }
  }
  GrilleSaisieQuinzaine->Rafraichir();
  ActualiserListeJoursFeries();
  // Makes the closing of the page adjust the base's data to the calendar, even if the worked days
  // are the same as on opening.
  CalendrierModifie = true;
}

// ---------------------------------------------------------------- the holiday list

void TFicheParametreAnneeScolaire::DefinirColonnesJoursFeries() {
  TLumStringList* l = ListeJoursFeries;
  l->SupprimerColonnes();
  // One factory serves both date columns; the flag is captured by value because the painter is
  // called long after this method has returned.
  const auto date = [](bool fin) {
    return [fin](TLumStringList* liste, int32_t, int32_t row, TRect& r, TListLumDrawState etat) {
      TCanvas& c = liste->Canvas();
      // Only an unselected row gets the grey background, so the highlight of a selected row stays
      // visible under the date.
      if (!liste->EstLigneSelectionnee(row)) {
        c.Brush.Color = TColor(225 | 225 << 8 | 225 << 16);
        c.Brush.Style = bsSolid;
        c.FillRect(r);
      }
      (void)etat;
      // The painter does not look for its row: the list has already placed the table on it through
      // ListeJoursFeriesSurAccederAuPremier or ListeJoursFeriesSurAvancer.
      const TArticleJourFerie& a = AnneeScolaireFerieCourant();
      c.Brush.Style = bsClear;
      c.Font.Color = clBlack;
      c.DrawText(DateCourteVersTexte(fin ? a.Fin : a.Debut), r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    };
  };
  l->AjouterColonne("1", 62, PeintreTitreListeSelection("KorParametreFerieDu", "Du"), nullptr, date(false), nullptr, "");
  l->AjouterColonne("2", 62, PeintreTitreListeSelection("KorParametreau", " au "), nullptr, date(true), nullptr, "");
  l->AjouterColonne("3", 130, PeintreTitreListeSelection("KorParametreLibellePublie", " Libell\xE9 publi\xE9 "), nullptr,
                    PeintreTexteListeSelection([] { return AnneeScolaireFerieCourant().Libelle.Lire(); }),
                    [this](TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& t, bool& continuer) {
                      SaisirLibelleFerie(liste, col, row, t, continuer);
                    },
                    "");
  // An empty column under the vertical scroll bar: 62 + 62 + 130 + 16 makes 270, within the 272
  // given to the list in the description.
  l->AjouterColonne("4", 16, nullptr, nullptr, nullptr, nullptr, "");
}

void TFicheParametreAnneeScolaire::ActualiserListeJoursFeries() {
  // All the records of the table are counted, to match the ranks, which accept each record as
  // well. A table that is not open gives an empty list.
  const int32_t nombre = TableJourFerie().Xi() ? int32_t(DonnerNombreArticlesXi(TableJourFerie().Xi())) : 0;
  ListeJoursFeries->DefinirNombreLignes(nombre, 1, 0);
  ListeJoursFeries->InvaliderListe();
}

bool TFicheParametreAnneeScolaire::ListeJoursFeriesSurAccederAuPremier(TLumCustomAbstractList* l, TListCoord c) {
  // Turns a grid row into a rank from 1: with one title row, row 1 is rank 1 and row 4 is rank 4.
  // The rank is kept in the form because ListeJoursFeriesSurAvancer only adds 1 to it, so the list
  // has to ask for its first row before moving on.
  rangFerie_ = c.Y - l->FixedRows() + 1;
  return AnneeScolairePositionnerRang(TableJourFerie(), kAnneeScolaireCleDebutFerie, rangFerie_, [] { return true; }) != 0;
}
bool TFicheParametreAnneeScolaire::ListeJoursFeriesSurAvancer(TLumCustomAbstractList*, TListCoord) {
  return AnneeScolairePositionnerRang(TableJourFerie(), kAnneeScolaireCleDebutFerie, ++rangFerie_, [] { return true; }) != 0;
}

void TFicheParametreAnneeScolaire::ListeJoursFeriesSurSelection(TLumCustomAbstractList* l) {
  // Several selected rows, or none, give 0 and the month shown does not change.
  const int32_t ligne = l->DonnerNombreLignesSelectionnees() == 1 ? l->DonnerLigneSelectionnee(1) : 0;
  if (ligne <= 0 || !AnneeScolairePositionnerRang(TableJourFerie(), kAnneeScolaireCleDebutFerie, ligne, [] { return true; })) return;
  const TDateDecodee debut = DecoderDate(AnneeScolaireFerieCourant().Debut);
  const TDateDecodee premier = DecoderDate(ParametresBase().DebutAnneeScolaire);
  // The tab is the distance in months from the year's first month, with 12 added when the calendar
  // year differs. In a year that starts in September, a holiday in February gives 2 - 9 + 12 = 5,
  // the sixth tab.
  int32_t onglet = debut.Mois - premier.Mois + (debut.Annee != premier.Annee ? 12 : 0);
  // Covers a holiday in the month the year began in, one year later: from September to September
  // gives 12, and with twelve tabs the last one, 11, is shown.
  if (onglet >= TabSetCalendrier->PageCount()) --onglet;
  ChoisirMois(onglet);
}

void TFicheParametreAnneeScolaire::ListeJoursFeriesSurSuppression(TLumCustomAbstractList* l) {
  const int32_t ligne = l->DonnerNombreLignesSelectionnees() == 1 ? l->DonnerLigneSelectionnee(1) : 0;
  if (ligne <= 0 || !AnneeScolairePositionnerRang(TableJourFerie(), kAnneeScolaireCleDebutFerie, ligne, [] { return true; })) return;
  SupprimerJourFerieCourant();
  // The selection is emptied before the list is refilled, or it would point to the holiday that
  // has moved up into the deleted row.
  ListeJoursFeries->ViderSelection();
  ActualiserListeJoursFeries();
  CalendrierModifie = true;
  GrilleSaisieQuinzaine->Rafraichir();
}

std::string TFicheParametreAnneeScolaire::ListeJoursFeriesSurAccederInfoFantome(TLumCustomAbstractList* l, int32_t, int32_t) {
  const int32_t ligne = l->DonnerNombreLignesSelectionnees() == 1 ? l->DonnerLigneSelectionnee(1) : 0;
  if (ligne <= 0 || !AnneeScolairePositionnerRang(TableJourFerie(), kAnneeScolaireCleDebutFerie, ligne, [] { return true; })) return {};
  return DateCourteVersTexte(AnneeScolaireFerieCourant().Debut);
}

void TFicheParametreAnneeScolaire::SaisirLibelleFerie(TLumStringList* l, int32_t col, int32_t row,
                                                      TypeToucheDeValidation& touche, bool& continuer) {
  continuer = false;
  if (!AnneeScolairePositionnerRang(TableJourFerie(), kAnneeScolaireCleDebutFerie, row - l->FixedRows() + 1, [] { return true; })) return;
  // The record and its number are copied before the entry opens: while it is open the list may be
  // redrawn, which moves the table to other records. The change is then written by number, not on
  // whatever record is current.
  TArticleJourFerie article = AnneeScolaireFerieCourant();
  const uint32_t numero = TableJourFerie().NumeroCourant();
  std::string texte = article.Libelle.Lire();
  if (!SaisirTexteDansCellule(l, TypeDonneeTexte, col, row, 80, true, false, nullptr, touche, texte)) return;
  article.Libelle.Ecrire(texte);
  ModifierJourFerieDeReference(numero, article);
  ListeJoursFeries->InvaliderListe();
}

// The label column's hint: the whole published label of the row under the mouse.
void TFicheParametreAnneeScolaire::ListeJoursFeriesMouseMove(TComponent* Sender, TShiftState, int32_t X, int32_t Y) {
  AfficherBulleCelluleTronqueeParMethode(Sender, X, Y, [this](int32_t position, int32_t ligne, std::string& nom) {
    // Cleared first, so a cell of another column or a row without a record shows no hint left over
    // from the previous cell. The name is filled in only when there is a text to show.
    ListeJoursFeries->Hint.clear();
    if (position != 3 || !AnneeScolairePositionnerRang(TableJourFerie(), kAnneeScolaireCleDebutFerie, ligne, [] { return true; })) return;
    ListeJoursFeries->Hint = TexteBaseVersEcran(AnneeScolaireFerieCourant().Libelle.Lire());
    nom = "3";
  });
}

// Drawing and hovering move the tables' current records, so the positions are pushed before and
// popped after. The two calls have to stay in pairs, and both lists share them.
void TFicheParametreAnneeScolaire::ListeSurSauverPointeurs(TLumCustomAbstractList*) { EmpilerPositionsBase(); }
void TFicheParametreAnneeScolaire::ListeSurRestaurerPointeurs(TLumCustomAbstractList*) { DepilerPositionsBase(); }

// ---------------------------------------------------------------- the year's dates

void TFicheParametreAnneeScolaire::ApresChangementDates() {
  // This is a reference to the parameters and not a copy, so it already shows the new dates when
  // this method runs.
  const TParametresBase& p = ParametresBase();
  ModifierParametreDate(CodeModifierDebutSelectionDates, p.DebutAnneeScolaire);
  // 364 days after the first day, that is 365 days with both ends counted, whatever the year's own
  // last day is.
  ModifierParametreDate(CodeModifierFinSelectionDates, p.DebutAnneeScolaire + 364);
  // Done before the page is refilled, so the last day is put in its picker under limits that match
  // the new year.
  CalculerLimitesDernierJour();
  AnneeScolaire->SetCaption(TexteBaseVersEcran(p.LibelleAnneeScolaire.Lire()));
  {
    // The block ends the modification before the screens below read the holidays again.
    TModificationBase modification;
    AjusterJoursFeriesAnneeScolaire();
  }
  AfficherPeriodesOfficielles();
  // Runs the page change again on the tab already shown, which refreshes the calendar or the
  // custom periods, whichever is visible.
  OngletParametreAnneeScolaireChange(OngletParametreAnneeScolaire);
  // The month tabs may now stand for other months, so the previous index has lost its meaning and
  // the first month is shown.
  ChoisirMois(0);
  ActualiserListeJoursFeries();
  AppelerCrochetEcran(CrochetsEcrans().ReinitialiserSelectionsAbsences);
}

// Bound to the close-up and to the change: the picker closes its calendar before it takes the
// day chosen there, so the change that follows carries the day; a change while the calendar is
// open is only a move inside it.
void TFicheParametreAnneeScolaire::LumEdit1erJourCloseUp(TComponent*) {
  if (occupe_ || DT1erJour->DroppedDown()) return;
  const TDateTime jour = std::floor(DT1erJour->Date());
  const TParametresBase& p = ParametresBase();
  // Both events reach this method for a single choice; the second one finds the day already stored
  // and stops here.
  if (jour == std::floor(p.DebutAnneeScolaire)) return;
  TOptionsDebutAnnee options;
  // The last day is computed again when it would fall more than 364 days after the new first day.
  // If the year ended 360 days after its start and the start moves 10 days earlier, the gap
  // becomes 370 and the end is recomputed.
  options.RecalculerFin = p.FinAnneeScolaire > jour + 364;
  options.ParOrdres = true;
  // Copied by value before the call, since p follows the base and would show the new last day
  // afterwards.
  const TDateTime fin = p.FinAnneeScolaire;
  ModifierDebutAnneeScolaire(IndiceBaseCourante(), options, jour);
  // A last day moved with the first one ends the exemptions with it.
  if (ParametresBase().FinAnneeScolaire != fin) LimiterDispensesAnnee();
  ApresChangementDates();
}

void TFicheParametreAnneeScolaire::DTDernierJourCloseUp(TComponent*) {
  if (occupe_ || DTDernierJour->DroppedDown()) return;
  const TDateTime jour = std::floor(DTDernierJour->Date());
  if (jour == std::floor(ParametresBase().FinAnneeScolaire)) return;
  // Refused before the first day or past the first week's start + 363; the boundaries follow,
  // and no exemption goes on past the year's new end.
  ModifierFinAnneeScolaire(IndiceBaseCourante(), jour);
  LimiterDispensesAnnee();
  // Runs even when the date was refused: on the calendar tab the pickers are then set back to what
  // the base has kept.
  ApresChangementDates();
}

void TFicheParametreAnneeScolaire::AnneeScolaireClick(TComponent*) { TerminerSaisieEnCours(false); }

void TFicheParametreAnneeScolaire::AnneeScolaireDblClick(TComponent*) {
  std::string texte = ParametresBase().LibelleAnneeScolaire.Lire();
  TypeToucheDeValidation touche{};
  // The entry takes what the base keeps: 12 characters.
  if (!SaisirTexteDansRect(AnneeScolaire, TypeDonneeTexte, AnneeScolaire->ClientRect(), 12, true, false, false, nullptr,
                           touche, texte))
    return;
  // The text is cut to 12 characters again here, and the caption is read back from the base, so
  // the panel shows the stored label and not the typed one.
  ModifierParametreTexte(CodeModifierLibelleAnneeScolaire, texte.substr(0, 12));
  AnneeScolaire->SetCaption(TexteBaseVersEcran(ParametresBase().LibelleAnneeScolaire.Lire()));
}

void TFicheParametreAnneeScolaire::BtnInfosChangement1ereDateClick(TComponent*) {
  AnneeScolaireSignaler("EcnParametreMessageChangement1ereDate",
                        "Changer le premier jour de l'ann\xE9" "e recalcule les p\xE9riodes officielles.");
}

void TFicheParametreAnneeScolaire::BtnCalculJoursFeriesClick(TComponent*) {
  // Kept by value, because the dialog may change the first day itself; only then does the full
  // follow-up of a change of dates run.
  const TDateTime avant = ParametresBase().DebutAnneeScolaire;
  ChoisirDatesAcademie();
  if (ParametresBase().DebutAnneeScolaire != avant) ApresChangementDates();
  occupe_ = true;
  DT1erJour->SetDate(ParametresBase().DebutAnneeScolaire);
  occupe_ = false;
  // Set whatever was done in the dialog, so closing the page adjusts the data in any case.
  CalendrierModifie = true;
  RemplirCalendrier();
}

// ---------------------------------------------------------------- official periods

void TFicheParametreAnneeScolaire::AfficherPeriodesOfficielles() {
  const TParametresBase& p = ParametresBase();
  occupe_ = true;
  // The limits are removed first, then the dates are set, then the new limits: a date set under
  // the limits of the previous year could be refused or altered.
  for (TDateTimePicker* e : EditBorne) {
    e->SetMinDate(0);
    e->SetMaxDate(0);
  }
  // The terms, the semesters and the year all start on the same day, so the three fields receive
  // the same text.
  for (TEdit* e : EditDebut) e->SetText(DateCourteVersTexte(p.DebutAnneeScolaire));
  for (int32_t i = 0; i < 6; ++i) EditBorne[i]->SetDate(p.BornesDecoupage[i]);
  for (int32_t i = 0; i < 6; ++i) {
    const TLimitesDate l = LimitesBorneDecoupage(i, std::floor(p.DebutAnneeScolaire), std::floor(p.FinAnneeScolaire));
    EditBorne[i]->SetMinDate(l.Min);
    EditBorne[i]->SetMaxDate(l.Max);
  }
  // Stored values 1 and 2 select the first and second buttons; any other value falls on the third,
  // so one button is always checked.
  const int32_t notation = p.DecoupageParDefaut == 1 ? 0 : p.DecoupageParDefaut == 2 ? 1 : 2;
  for (int32_t i = 0; i < 3; ++i) BtnNotation[i]->SetChecked(i == notation);
  occupe_ = false;
}

void TFicheParametreAnneeScolaire::ModifierBorne(int32_t indice) {
  TDateTimePicker* e = EditBorne[indice];
  if (occupe_ || e->DroppedDown()) return;
  const TDateTime jour = std::floor(e->Date());
  TBornesDecoupage bornes{};
  std::copy(std::begin(ParametresBase().BornesDecoupage), std::end(ParametresBase().BornesDecoupage), bornes.begin());
  // Works on a copy of the six boundaries and returns them with the neighbours moved where the
  // chosen day requires it, so a period cannot end before the one that precedes it.
  const TBornesDecoupage nouvelles = PousserBornesDecoupage(bornes, indice, jour);
  // The picked boundary first, then the ones it pushed; an unchanged one sends nothing.
  ModifierBorneDecoupage(indice, nouvelles[indice]);
  // The chosen boundary was sent above and is skipped here. The fields are then all filled again,
  // because the neighbours may have moved too.
  for (int32_t i = 0; i < 6; ++i)
    if (i != indice) ModifierBorneDecoupage(i, nouvelles[i]);
  AfficherPeriodesOfficielles();
}

// The methods carry the names of their fields, but each edits an end date: this one changes
// boundary 0, shown as the end of the first term. The indexes of these six lines must follow the
// order of EditBorne.
void TFicheParametreAnneeScolaire::Edit2trimDebutChange(TComponent*) { ModifierBorne(0); }
void TFicheParametreAnneeScolaire::Edit3trimDebutChange(TComponent*) { ModifierBorne(1); }
void TFicheParametreAnneeScolaire::Edit4trimDebutChange(TComponent*) { ModifierBorne(2); }
void TFicheParametreAnneeScolaire::Edit2semDebutChange(TComponent*) { ModifierBorne(3); }
void TFicheParametreAnneeScolaire::Edit2semFinChange(TComponent*) { ModifierBorne(4); }
void TFicheParametreAnneeScolaire::Edit1ContFinChange(TComponent*) { ModifierBorne(5); }

void TFicheParametreAnneeScolaire::BtnTrimestreClick(TComponent* Sender) {
  auto* bouton = dynamic_cast<TRadioButton*>(Sender);
  // Only the button that has just been checked acts; the one losing its check, or a check made by
  // AfficherPeriodesOfficielles, writes nothing.
  if (occupe_ || !bouton || !bouton->Checked()) return;
  ModifierParametreOctet(CodeModifierDecoupageParDefaut, uint8_t(bouton->Tag));
  AfficherPeriodesOfficielles();
}

// ---------------------------------------------------------------- custom periods

void TFicheParametreAnneeScolaire::DefinirColonnesPeriodes() {
  TLumStringList* l = ListePeriodes;
  l->ViderSelection();
  l->SupprimerColonnes();
  // The creation row: "Nouveau" in the label column, or the pending label and dates.
  const auto creation = [this](int32_t colonne) -> TPeintreColonne {
    // Reads the pending label and dates at each painting, so the creation row fills up as the
    // steps go on. The date columns stay blank until a date above 0 is held, and the levels column
    // has nothing to show because its entry ends the creation.
    return [this, colonne](TLumStringList* liste, int32_t col, int32_t row, TRect& r, TListLumDrawState etat) {
      std::string texte;
      if (colonne == 0) texte = LibelleEnAttente;
      else if (colonne < 3 && (colonne == 1 ? DatesEnAttente.Debut : DatesEnAttente.Fin) > 0)
        texte = DateCourteVersTexte(colonne == 1 ? DatesEnAttente.Debut : DatesEnAttente.Fin);
      if (colonne == 0 || !texte.empty())
        PeintreCreationListeSelection([texte] { return texte; })(liste, col, row, r, etat);
    };
  };
  const auto editeur = [this](int32_t colonne) -> TEditeurColonne {
    // Creation follows the columns from left to right. Label and dates are only held in the form,
    // each step setting continuer to go on to the next cell, and the levels step finally makes the
    // record.
    return [this, colonne](TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& t, bool& continuer) {
      if (colonne == 0) SaisirLibellePeriode(liste, col, row, t, continuer);
      else if (colonne == 3) SaisirNiveauxPeriode(liste, col, row, t, continuer);
      else SaisirDatePeriode(colonne == 2, liste, col, row, t, continuer);
    };
  };
  const auto date = [](bool fin) {
    return PeintreTexteListeSelection([fin] {
      // A date of 0 or less means that none was set, and leaves the cell empty.
      const TDateTime d = fin ? PeriodeCourante().DateFin : PeriodeCourante().DateDebut;
      return d > 0 ? DateCourteVersTexte(d) : std::string();
    });
  };
  l->AjouterColonne("LibellePeriode", 130, PeintreTitreListeSelection("EcnParametrePeriodesDeNotation", "P\xE9riodes"),
                    creation(0), PeintreTexteListeSelection([] { return PeriodeCourante().Libelle.Lire(); }), editeur(0), "");
  l->AjouterColonne("DateDebutPeriode", 100, PeintreTitreListeSelection("EcnParametreAnneeScolaireDu", "Du"), creation(1),
                    date(false), editeur(1), "");
  l->AjouterColonne("DateFinPeriode", 100, PeintreTitreListeSelection("EcnParametreAnneeScolaireAu", "Au"), creation(2),
                    date(true), editeur(2), "");
  // The 16 taken off the width are those of the blank last column, so the two together keep 112.
  l->AjouterColonne("NiveauPeriode", 112 - 16, PeintreTitreListeSelection("EcnParametreNiveaux", "Niveaux"), creation(3),
                    PeintreTexteListeSelection([] { return DonnerNomsNiveauxDePeriode(TablePeriode().NumeroCourant()); }),
                    editeur(3), "");
  l->AjouterColonne("ScrollBarPeriode", 16, nullptr, nullptr, nullptr, nullptr, "");
}

void TFicheParametreAnneeScolaire::ActualiserListePeriodes() {
  // Only custom periods are counted, the same filter as for the ranks; counting the official ones
  // would add rows with no record behind them.
  ListePeriodes->DefinirNombreLignes(int32_t(AnneeScolaireCompterPeriodesLibres()), 1, 0);
  ListePeriodes->InvaliderListe();
  // Called by hand after a refill, so the period kept for the delete button and the button's state
  // match the rows now shown.
  ListePeriodesSurSelection(ListePeriodes);
}

bool TFicheParametreAnneeScolaire::PositionnerPeriodeDeLigne(int32_t row) {
  // Takes a rank from 1, not a grid row: callers that hold a grid row subtract the fixed rows and
  // add 1, while the selected line is already a rank. With two fixed rows, grid row 2 is rank 1.
  return AnneeScolairePositionnerRang(TablePeriode(), kAnneeScolaireClePeriodesLibres, row, AnneeScolairePeriodeLibre) != 0;
}

bool TFicheParametreAnneeScolaire::ListePeriodesSurAccederAuPremier(TLumCustomAbstractList* l, TListCoord c) {
  rangPeriode_ = c.Y - l->FixedRows() + 1;
  return PositionnerPeriodeDeLigne(rangPeriode_);
}
bool TFicheParametreAnneeScolaire::ListePeriodesSurAvancer(TLumCustomAbstractList*, TListCoord) {
  return PositionnerPeriodeDeLigne(++rangPeriode_);
}

void TFicheParametreAnneeScolaire::ListePeriodesSurSelection(TLumCustomAbstractList* l) {
  const int32_t ligne = l->DonnerNombreLignesSelectionnees() == 1 ? l->DonnerLigneSelectionnee(1) : 0;
  // Remembers the record number, which stays right when the table moves, where a row would have to
  // be looked up again. Without exactly one selected row it is 0 and the button is disabled.
  PeriodeSelectionnee = ligne > 0 && PositionnerPeriodeDeLigne(ligne) ? TablePeriode().NumeroCourant() : 0;
  BtnSupprimerSelection->SetEnabled(PeriodeSelectionnee != 0);
}

std::string TFicheParametreAnneeScolaire::ListePeriodesSurAccederInfoFantome(TLumCustomAbstractList*, int32_t, int32_t ARow) {
  if (!PositionnerPeriodeDeLigne(ARow - ListePeriodes->FixedRows() + 1)) return {};
  // Asking for the row's ghost text also makes its period the selected one, the one
  // BtnSupprimerSelectionClick acts on.
  PeriodeSelectionnee = TablePeriode().NumeroCourant();
  return PeriodeCourante().Libelle.Lire();
}

int32_t TFicheParametreAnneeScolaire::ListePeriodesSurParseur(TLumCustomAbstractList*, const std::string& Texte) {
  int32_t n = 0, trouve = 0;
  if (!TablePeriode().Xi()) return 0;
  TablePeriode().Parcourir(
      [&] {
        if (!AnneeScolairePeriodeLibre()) return false;
        ++n;
        // Stops at the first label not lower than the typed text, ignoring case, and answers its
        // rank. With Bac, Brevet and Stage in that order, typing "br" passes Bac and stops on
        // Brevet, so the answer is 2; a text after the last label gives 0.
        if (ComparerTextesSansCasse(PeriodeCourante().Libelle.Lire(), Texte) >= 0) return trouve = n, true;
        return false;
      },
      kAnneeScolaireClePeriodesLibres);
  return trouve;
}

// The level column's hint: the levels linked to the row's period.
void TFicheParametreAnneeScolaire::ListePeriodesMouseMove(TComponent* Sender, TShiftState, int32_t X, int32_t Y) {
  AfficherBulleCelluleTronqueeParMethode(Sender, X, Y, [this](int32_t position, int32_t ligne, std::string& nom) {
    ListePeriodes->Hint.clear();
    // Column 4 is the one with the levels, whose list of names is often the first to be cut by the
    // width; the other columns show no hint.
    if (position != 4 || !PositionnerPeriodeDeLigne(ligne)) return;
    ListePeriodes->Hint = TexteBaseVersEcran(DonnerNomsNiveauxDePeriode(TablePeriode().NumeroCourant()));
    nom = "NiveauPeriode";
  });
}

// Ends a creation, made or abandoned. Each cancelled or refused step calls it, so a later creation
// cannot start with the label or dates of an earlier one.
void TFicheParametreAnneeScolaire::ViderPeriodeEnAttente() {
  LibelleEnAttente.clear();
  DatesEnAttente = {};
}

void TFicheParametreAnneeScolaire::SaisirLibellePeriode(TLumStringList* l, int32_t col, int32_t row,
                                                        TypeToucheDeValidation& touche, bool& continuer) {
  continuer = false;
  // The same editor serves the creation row and the existing rows; in creation no record exists
  // yet, so the number stays 0 and the text comes from the pending label.
  const bool creation = l->ModeAction() == ModeCreation;
  uint32_t periode = 0;
  std::string texte = creation ? LibelleEnAttente : std::string();
  if (!creation) {
    if (!PositionnerPeriodeDeLigne(row - l->FixedRows() + 1) || !AnneeScolairePeriodeLibre()) return;
    // The number is kept because the entry and the search for duplicates can both move the table;
    // the record is read again by this number before the label is changed.
    periode = TablePeriode().NumeroCourant();
    texte = PeriodeCourante().Libelle.Lire();
  }
  if (!SaisirTexteDansCellule(l, TypeDonneeTexte, col, row, 20, true, false, nullptr, touche, texte)) {
    ViderPeriodeEnAttente();
    return;
  }
  const TVerificationNomFamille v = VerifierLibellePeriode(texte, [&](std::string_view libelle) {
    const uint32_t autre = RechercherPeriodeParLibelle(libelle);
    // A period may keep its own label: renaming record 5 finds 5 and passes, finding 8 is a
    // duplicate. In creation the number is 0, so any period found is a duplicate.
    return autre != 0 && autre != periode;
  });
  if (!v.Accepte()) {
    ViderPeriodeEnAttente();
    AnneeScolaireSignaler(v.CleRefus.c_str(), v.CleRefus == "EcnParametreLibellePeriodeVide"
                                                  ? "Le libell\xE9 de la p\xE9riode ne peut pas \xEAtre vide."
                                                  : "Ce libell\xE9 est d\xE9j\xE0 dans la liste.");
    return;
  }
  if (creation) {
    // Nothing is written to the base yet: the label is held, in the form the check returned it,
    // and the entry goes on to the dates.
    LibelleEnAttente = v.Nom;
    continuer = true;
    return;
  }
  if (LireArticleXi(TablePeriode().Xi(), periode)) ModifierLibellePeriodeCourante(v.Nom);
  ActualiserListePeriodes();
}

void TFicheParametreAnneeScolaire::SaisirDatePeriode(bool fin, TLumStringList* l, int32_t col, int32_t row,
                                                     TypeToucheDeValidation&, bool& continuer) {
  continuer = false;
  const bool creation = l->ModeAction() == ModeCreation;
  const TParametresBase& p = ParametresBase();
  const TDateTime premier = std::floor(p.DebutAnneeScolaire), dernier = std::floor(p.FinAnneeScolaire);
  // In creation the dates chosen so far are the starting point; for an existing period they are
  // replaced by those of the record, with a negative date brought to 0, which means no date.
  TDatesPeriode dates = DatesEnAttente;
  uint32_t periode = 0;
  if (!creation) {
    if (!PositionnerPeriodeDeLigne(row - l->FixedRows() + 1)) return;
    if (!AnneeScolairePeriodeLibre()) {
      AnneeScolaireSignaler("EcnParametreLibellePeriodeDefaut", "Les dates de cette p\xE9riode ne se modifient pas ici.");
      return;
    }
    periode = TablePeriode().NumeroCourant();
    dates = {PeriodeCourante().DateDebut > 0 ? PeriodeCourante().DateDebut : 0,
             PeriodeCourante().DateFin > 0 ? PeriodeCourante().DateFin : 0};
  }
  // The day offered is the date already set; failing that, the end offers the start, and the start
  // offers the first day of the year. A period with a start and no end thus opens the calendar on
  // its start.
  TDateTime jour = fin ? (dates.Fin > 0 ? dates.Fin : dates.Debut > 0 ? dates.Debut : premier)
                       : (dates.Debut > 0 ? dates.Debut : premier);
  // An end cannot be picked before a start that is set; a start may be picked from the year's
  // first day. Both stop at the year's last day.
  const TDateTime min = fin && dates.Debut > 0 ? dates.Debut : premier;
  const TRect r = l->DonnerRectCellule(col, row);
  const TPoint point = l->ClientToScreen({r.Left, r.Bottom});
  const std::string titre = fin ? TraduireCleOuDefaut("EcnParametreAnneeScolaireAu", "Au")
                                : TraduireCleOuDefaut("EcnParametreAnneeScolaireDu", "Du");
  if (!ChoisirDate(titre, point, jour, min, dernier, 1)) {
    // Leaving the calendar in the middle of a creation drops the label and dates already held; an
    // existing period simply keeps its dates.
    if (creation) ViderPeriodeEnAttente();
    return;
  }
  // Both helpers return the two dates, as choosing one can move the other: a start later than the
  // current end also changes the end.
  const TDatesPeriode nouvelles =
      fin ? ChoisirFinPeriode(dates, jour, premier, dernier) : ChoisirDebutPeriode(dates, jour, premier, dernier);
  if (creation) {
    DatesEnAttente = nouvelles;
    continuer = true;
    return;
  }
  // The calendar window may have let the table move, so the record is made current again before it
  // is changed.
  if (!LireArticleXi(TablePeriode().Xi(), periode)) return;
  // When the new start also moved the end, the two dates go in a single change of the record, so
  // it never holds a start later than its end. Otherwise only the date that changed is sent, and
  // an end that stayed the same sends nothing.
  if (!fin && nouvelles.Fin != dates.Fin) {
    TArticlePeriode article = PeriodeCourante();
    article.DateDebut = nouvelles.Debut;
    article.DateFin = nouvelles.Fin;
    ModifierPeriodeCourante(article);
  } else if (!fin) {
    ModifierDebutPeriodeCourante(nouvelles.Debut);
  } else if (nouvelles.Fin != dates.Fin) {
    ModifierFinPeriodeCourante(nouvelles.Fin);
  }
  ListePeriodes->InvaliderListe();
}

void TFicheParametreAnneeScolaire::SaisirNiveauxPeriode(TLumStringList* l, int32_t col, int32_t row,
                                                        TypeToucheDeValidation&, bool& continuer) {
  continuer = false;
  const bool creation = l->ModeAction() == ModeCreation;
  uint32_t periode = 0;
  std::string libelle = LibelleEnAttente;
  if (!creation) {
    if (!PositionnerPeriodeDeLigne(row - l->FixedRows() + 1)) return;
    periode = TablePeriode().NumeroCourant();
    libelle = PeriodeCourante().Libelle.Lire();
  } else if (LibelleEnAttente.empty()) {
    // Without a label there is nothing to create, so pending dates are dropped as well.
    ViderPeriodeEnAttente();
    return;
  }
  const std::vector<uint32_t> anciens = periode ? DonnerNiveauxDePeriode(periode) : std::vector<uint32_t>{};
  TListeNumeros coches;
  // The list must be freed on each way out of the method after this point: a cancelled choice, a
  // failed creation and the normal end.
  InitialiserListeNumeros(coches);
  for (uint32_t n : anciens) AjouterDansListeNumeros(n, coches);
  const TRect r = l->DonnerRectCellule(col, row);
  const std::string commentaire =
      TraduireCleOuDefaut("EcnLstSelectionCochezLesNiveaux", "Cochez les niveaux de la p\xE9riode") + " " + libelle;
  const int32_t resultat =
      ChoisirCoches(l->ClientToScreen({r.Left, r.Bottom}), TraduireCleOuDefaut("EcnLstSelectionNiveaux", "Niveaux"),
                    commentaire, [&] { RemplirCochesNiveaux(coches, periode != 0, periode); }, 1, periode != 0, coches);
  // Only the answer 1 validates the choice; with anything else no period is created and no link
  // changes.
  if (resultat != 1) {
    LibererListeNumeros(coches);
    ViderPeriodeEnAttente();
    return;
  }
  if (creation) {
    // The record is made only at this last step, so leaving any earlier one creates nothing. The
    // new period becomes the current record, which the next lines rely on to take its number and
    // add the dates.
    if (!CreerPeriode(LibelleEnAttente, 0, 1)) {
      LibererListeNumeros(coches);
      ViderPeriodeEnAttente();
      AnneeScolaireSignaler("EcnParametreAnneeScolaireCreationPeriodeImpossible", "La p\xE9riode n'a pas pu \xEAtre cr\xE9\xE9" "e.");
      return;
    }
    periode = TablePeriode().NumeroCourant();
    // The dates are optional: with none chosen, the period keeps those it was created with.
    if (DatesEnAttente.Debut > 0 || DatesEnAttente.Fin > 0) {
      TArticlePeriode article = PeriodeCourante();
      article.DateDebut = DatesEnAttente.Debut;
      article.DateFin = DatesEnAttente.Fin;
      ModifierPeriodeCourante(article);
    }
  }
  // Starts as the levels already linked and loses each one still ticked, so what is left are the
  // links to remove. With 1, 2 and 3 linked and 2 and 4 ticked, 2 is left alone, 4 is linked, then
  // 1 and 3 are removed. After a creation the list is empty and only links are made.
  std::vector<uint32_t> restants = anciens;
  for (uint32_t i = 0; i < coches.nombre; ++i) {
    // The elements of the list are numbered from 1, hence i + 1.
    const uint32_t niveau = DonnerElementListeNumeros(coches, i + 1);
    const auto it = std::find(restants.begin(), restants.end(), niveau);
    if (it != restants.end())
      restants.erase(it);
    else
      CreerRelationNiveauPeriode(periode, niveau);
  }
  // The hook may not be set. When it is and it answers true for a period and a level, their link
  // is kept even though the level was unticked.
  const auto& examenBlanc = CrochetsCoefficient().PeriodeExamenBlancDuNiveau;
  for (uint32_t niveau : restants)
    if (!(examenBlanc && examenBlanc(periode, niveau))) SupprimerRelationDePeriodeEtNiveau(periode, niveau);
  LibererListeNumeros(coches);
  ViderPeriodeEnAttente();
  ActualiserListePeriodes();
  RemplirComboPeriode();
}

void TFicheParametreAnneeScolaire::SupprimerPeriodeChoisie(uint32_t periode) {
  // The number may come from an earlier selection; if the record can no longer be read, nothing is
  // asked and nothing is deleted.
  if (periode == 0 || !LireArticleXi(TablePeriode().Xi(), periode)) return;
  if (!AnneeScolairePeriodeLibre()) {
    AnneeScolaireSignaler("EcnParametrePeriodeDefaut", "Cette p\xE9riode ne peut pas \xEAtre supprim\xE9" "e.");
    return;
  }
  const auto& utilisee = CrochetsPeriode().EstPeriodeUtilisee;
  // The hook is tested before it is called, as it may be unset. A period in use is refused without
  // a question, so the confirmation appears only when the deletion can really be made.
  if (utilisee && utilisee(periode)) {
    AnneeScolaireSignaler("EcnParametrePeriodeUtilisee", "Cette p\xE9riode est utilis\xE9" "e.");
  } else if (AnneeScolaireConfirmer("EcnParametreConfirmerSuppressionPeriode", "Voulez-vous supprimer cette p\xE9riode ?")) {
    // Deletion goes by the period's Ident and not by its record number. The remembered selection
    // is then cleared, or the delete button would still aim at the removed record.
    SupprimerPeriode(PeriodeCourante().Ident);
    ListePeriodes->ViderSelection();
    PeriodeSelectionnee = 0;
    ActualiserListePeriodes();
  }
  // Reached after a refusal for use and after a No as well as after a deletion; only the two
  // returns above skip it.
  ActualiserOngletCourant(true, 0);
}

void TFicheParametreAnneeScolaire::ListePeriodesSurSuppression(TLumCustomAbstractList* l) {
  const int32_t ligne = l->DonnerNombreLignesSelectionnees() == 1 ? l->DonnerLigneSelectionnee(1) : 0;
  if (ligne > 0 && PositionnerPeriodeDeLigne(ligne)) SupprimerPeriodeChoisie(TablePeriode().NumeroCourant());
}

void TFicheParametreAnneeScolaire::BtnSupprimerSelectionClick(TComponent*) { SupprimerPeriodeChoisie(PeriodeSelectionnee); }

// ---------------------------------------------------------------- showing and closing

void ActualiserDomainesSemaines(int32_t indice) {
  // The current week is computed again first, so the calendars refreshed by the hook are drawn
  // with the new one.
  CalculerSemaineCourante(indice);
  CrochetsCalendrier().RafraichirCalendrier.Executer();
}

// Puts back the two starting values, so the next opening chooses the month from today and shows
// the official periods.
void OublierChoixParametresAnneeScolaire() {
  AnneeScolaireMoisChoisi = -1;
  AnneeScolaireOngletAOuvrir = 1;
}

void AfficherParametresAnneeScolaire(TWinControl* parent, int32_t onglet) {
  // A value outside 0 to 2 keeps the tab last opened. The form then receives the raw value, for
  // which ChoisirOnglet keeps the current page and only fills it.
  if (onglet >= 0 && onglet <= 2) AnneeScolaireOngletAOuvrir = onglet;
  OuvrirPageParamGeneraux(FicheParametreAnneeScolaire, &TFicheParametreAnneeScolaire::PanelParametresAnneeScolaire, parent)
      .ChoisirOnglet(onglet);
}

void FermerParametresAnneeScolaire() {
  TFicheParametreAnneeScolaire* f = FicheParametreAnneeScolaire;
  if (f == nullptr) return;
  // Done before anything is compared, so an entry still open is ended before the base is read.
  TerminerSaisieEnCours(true);
  f->PanelPremierLundi->SetParent(f->PanelCalendrierEtPeriodes);
  const TParametresBase& p = ParametresBase();
  // Compared by content, so a day switched off and on again counts as unchanged. A change made in
  // the month grid is not visible here, which is why CalendrierModifie is tested as well.
  const bool joursChanges = !std::equal(std::begin(p.JoursOuvres), std::end(p.JoursOuvres), f->JoursOuvresInitiaux.begin());
  if (joursChanges || f->CalendrierModifie) AjusterDonneesAuCalendrier(IndiceBaseCourante());
  f->CalendrierModifie = false;
  // Copied by value: DebutPremiereSemaine gives access to the stored date itself, and that date is
  // replaced for a while below.
  const TDateTime nouvelle = DebutPremiereSemaine();
  if (nouvelle != f->DebutPremiereSemaineInitial || p.FinAnneeScolaire != f->DernierJourInitial) {
    // Runs while the base still holds the new first week; after the exchange below, the weeks
    // would be computed from the old one.
    ActualiserDomainesSemaines(IndiceBaseCourante());
    // The dated data move from the first week they were entered on: the shift reads the old
    // first week from the base, which the change of the first day has already replaced.
    struct TRetablir {
      TDateTime valeur;
      // Puts the new first week back when the block ends, even if the shift is interrupted by an
      // exception, so the base cannot be left on the old date.
      ~TRetablir() { DebutPremiereSemaine() = valeur; }
    } retablir{nouvelle};
    DebutPremiereSemaine() = f->DebutPremiereSemaineInitial;
    // Receives the new first week as its argument and finds the old one in the base, which gives
    // it both ends of the shift.
    DecalerDonneesSurPremiereSemaine(nouvelle);
  }
  AppelerCrochetEcran(CrochetsEcrans().ActualiserAbsencesEleve);
  // Comes last, because the form's saved values and its header panel are used up to here.
  FermerPageParamGeneraux(FicheParametreAnneeScolaire, &TFicheParametreAnneeScolaire::PanelParametresAnneeScolaire);
}

}  // namespace korvale
