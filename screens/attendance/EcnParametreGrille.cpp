#include "screens/attendance/EcnParametreGrille.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "domain/reference/KorLibellesHeures.h"
#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/schoollife/KorAbsence.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "screens/general/EcnParamGeneraux.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/ChampsNumeriques.h"
#include "toolkit/ui/Combos.h"
#include "ui/controls/LumPanel.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "users/DroitsSession.h"

namespace korvale {

TFicheParametreGrille* FicheParametreGrille = nullptr;

namespace {

int32_t ParametreGrilleOnglet = 0;  // the tab last shown (the time grid at program start)
constexpr const char* UNITE_PARAMETRE_GRILLE = "EcnParametreGrille";
constexpr TColor kGrilleOuvree = TColor(0xF0E0C8), kGrilleNonOuvree = clRed;

std::string PgTexte(const char* cle, const char* defaut) { return TexteBaseVersEcran(TraduireCleOuDefaut(cle, defaut)); }

// The attendance options the page shows and edits, fields of the base's parameters: a box's tag is
// its field, the late duration is field 6.
constexpr const char* kTableOptionsAbsences = "OptionsAbsences";
constexpr int32_t kChampDureeRetard = 6;

bool LireOptionAbsences(int32_t champ, TGenreValeurChamp, TValeurChamp& v) {
  const TParametresBase& b = ParametresBase();
  switch (champ) {
    case 1: v = int64_t(b.ReglementAbsenceAuto != 0); return true;
    case 2: v = int64_t(b.AfficherAppelsNonFaits != 0); return true;
    case 3: v = int64_t(b.OptionCalculDemiJournee != 0); return true;
    case 4: v = int64_t(b.AutoriserAbsenceOuverte != 0); return true;
    case 5: v = int64_t(b.GestionFilieres != 0); return true;
    case kChampDureeRetard: v = int64_t(b.DureeRetardParDefaut); return true;
    default: return false;
  }
}

bool EcrireOptionAbsences(int32_t champ, uint16_t, const TValeurChamp& v) {
  const int64_t n = std::get<int64_t>(v);
  if (champ == kChampDureeRetard) return ModifierDureeRetardDefaut(n);
  static const uint32_t codes[5] = {0x80060011, 0x80060015, 0x80010014, CodeModifierAutoriserAbsenceOuverte,
                                    CodeModifierGestionFilieres};
  if (champ < 1 || champ > 5) return false;
  return ModifierParametreOctet(codes[champ - 1], n != 0 ? 1 : 0) != TResultatModification::Refuse;
}

TLigneFiche PgGroupe(const char* nom, const char* parent, int32_t hauteur, const char* cle, const char* texte) {
  return {nom, "TGroupBox", parent, Aligner(alTop, hauteur), {cle, texte}};
}
TLigneFiche PgPas(const char* nom, const char* cle, const char* texte, int32_t tag) {
  return {nom, "TRadioButton", "GroupPasHoraire", Repartir(60, 17), {cle, texte}, {}, clNone, tag, {},
          {{"OnClick", "BtnPasHoraireClick"}}};
}
// A box of the options (a tag: the option's field, bound to it) or of the grid's settings (no tag).
TLigneFiche PgCoche(const char* nom, const char* parent, const char* cle, const char* texte, int32_t tag = 0,
                    const char* gestionnaire = "CBOptionClick") {
  return {nom, "TCheckBox", parent, Aligner(alTop, 20), {cle, texte}, {}, clNone, tag, {}, {{"OnClick", gestionnaire}},
          tag != 0 ? LierChamp(kTableOptionsAbsences, tag, 0, "Booleen") : TLiaisonChamp{}};
}
TLigneFiche PgPanneau(const char* nom, const char* parent, TPlacement placement) {
  return {nom, "TPanel", parent, placement, {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}, {"BorderWidth", "4"}}};
}

const TDescriptionFiche DescriptionParametreGrille = {
    {"FicheParametreGrille", "TForm", "", Bornes(0, 0, 720, 520),
     {"EcnParametreGrilleTitreFenetre", "Param\xC3\xA8tres des absences"}, TPoliceFiche(8, 0, "Arial"), clNone, 0,
     {{"ClientWidth", "712"}, {"ClientHeight", "490"}}},
    {"PanelAbsences", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"PageAbsences", "TPageControl", "PanelAbsences", Aligner(alClient), {}, {}, clNone, 0, {},
     {{"OnChange", "PageAbsencesChange"}}},
    {"TabGrilleHoraire", "TTabSheet", "PageAbsences", {}, {"EcnParametreGrilleHoraire", "Grille horaire"}},
    {"TabOptions", "TTabSheet", "PageAbsences", {}, {"EcnParametreGrilleOptions", "Options"}},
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
    PgGroupe("GroupBoxMasquage", "TabOptions", 110, "EcnParametreGrilleTitreGroupBoxMasquage", "Absences "),
    PgCoche("CBReglementAbsenceAuto", "GroupBoxMasquage", "EcnParametreGrilleReglerAutomatiquement",
            "R\xC3\xA9gler automatiquement les absences dont le motif est recevable", 1),
    PgCoche("CBAfficherAppelsNonFaits", "GroupBoxMasquage", "EcnParametreGrilleAfficherAppelsNonFaits",
            "Afficher la liste des appels non faits", 2),
    PgCoche("CBOptionCalculDemiJournee", "GroupBoxMasquage", "EcnParametreGrilleOptionCalculDemiJournee",
            "Ne pas compter les demi-journ\xC3\xA9" "es sans cours", 3),
    PgCoche("CBAutoriseAbsenceOuverte", "GroupBoxMasquage", "EcnParametreGrilleAutoriseAbsenceOuverte",
            "Autoriser la saisie d'absences ouvertes", 4),
    PgGroupe("GBOptionRetards", "TabOptions", 48, "EcnParametreGrilleTitreGBRetard", "Retards "),
    {"OVCDureeRetardDefaut", "TEditNumerique", "GBOptionRetards", ChampEtiquete(60),
     {"EcnParametreGrilleLabelGBRetard", "Dur\xC3\xA9" "e d'un retard par d\xC3\xA9" "faut (minutes)"}, {}, clWhite, 0,
     {{"PictureMask", "99999"}}, {{"OnExit", "OVCDureeRetardDefautExit"}},
     LierChamp(kTableOptionsAbsences, kChampDureeRetard, 0, "Entier")},
    PgGroupe("GroupBoxFiliere", "TabOptions", 44, "EcnParametreGrilleGestiondDesFilieres", "Fili\xC3\xA8res "),
    PgCoche("CBFiliere", "GroupBoxFiliere", "EcnParametreGrilleActiverFilieres",
            "Statistiques d'absences par fili\xC3\xA8re", 5),
    // The grid last: a control made after it would paint it while the form is built. The midday
    // bar goes onto the grid's surface once built.
    {"GrilleHoraire", "TCustomGrille", "TabGrilleHoraire", Aligner(alClient), {}, {}, clNone, 0,
     {{"ColCount", "6"}, {"RowCount", "20"}, {"CellulesParLigne", "2"}, {"VisibleCol", "6"}, {"VisibleRow", "20"},
      {"EpaisseurTitreLignes", "44"}, {"EpaisseurTitreColonnes", "20"}},
     {{"OnDrawCell", "GrilleHoraireDrawCell"}, {"SurGrilleMouseDown", "GrilleHoraireSurGrilleMouseDown"}}},
    {"BarreMiJournee", "TPanel", "GrilleHoraire", Bornes(0, 0, 10, 4), {}, {}, clNavy, 0,
     {{"BevelOuter", "bvNone"}},
     {{"OnMouseDown", "BarreMiJourneeMouseDown"},
      {"OnMouseMove", "BarreMiJourneeMouseMove"},
      {"OnMouseUp", "BarreMiJourneeMouseUp"}}},
};

using FPG = TFicheParametreGrille;
const TGestionnairesFiche& GestionnairesParametreGrille() {
  static const TGestionnairesFiche gestionnaires = {
      {"PageAbsencesChange", &FPG::PageAbsencesChange},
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
      {"BarreMiJourneeMouseDown", &FPG::BarreMiJourneeMouseDown},
      {"BarreMiJourneeMouseMove", &FPG::BarreMiJourneeMouseMove},
      {"BarreMiJourneeMouseUp", &FPG::BarreMiJourneeMouseUp},
  };
  return gestionnaires;
}

const char* const kPgJoursLongs[7] = {"lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"};
const char* const kPgJoursCourts[7] = {"Lun", "Mar", "Mer", "Jeu", "Ven", "Sam", "Dim"};

bool PgRepercuter() {
  return AfficherMessage(true,
                         TraduireCleOuDefaut("EcnParametreGrilleVoulezVousRepercuter",
                                             "Voulez-vous d\xE9" "caler toutes les heures de la journ\xE9" "e ?"),
                         "", kmConfirmation, 1 | 2) == reponseOui;
}

bool PgConfirmerCours() {
  return AfficherMessage(true,
                         TraduireCleOuDefaut("EcnParametreCoursSurDemiJournee",
                                             "Des cours existent sur cette demi-journ\xE9" "e. Voulez-vous continuer ?"),
                         "", kmConfirmation, 1 | 2) == reponseOui;
}

}  // namespace

TFicheParametreGrille::TFicheParametreGrille(TComponent* AOwner) : TForm(AOwner) {
  creation_ = true;
  ConstruireFiche(*this, DescriptionParametreGrille, GestionnairesParametreGrille());
  DefinirSourceChamps(*this, kTableOptionsAbsences, {LireOptionAbsences, EcrireOptionAbsences});
  PanelAbsences = &ControleFiche<TPanel>(*this, "PanelAbsences");
  PageAbsences = &ControleFiche<TPageControl>(*this, "PageAbsences");
  ComboDuree = &ControleFiche<TComboBox>(*this, "ComboDuree");
  const char* pas[4] = {"RBtn1H", "RBtn3OMN", "RBtn15MN", "RBtn1OMN"};
  for (int32_t i = 0; i < 4; ++i) RBtnPas[i] = &ControleFiche<TRadioButton>(*this, pas[i]);
  ComboJour = &ControleFiche<TComboBox>(*this, "ComboJour");
  ComboHeureMiJournee = &ControleFiche<TComboBox>(*this, "ComboHeureMiJournee");
  CBHeuresPleines = &ControleFiche<TCheckBox>(*this, "CBHeuresPleines");
  GrilleHoraire = &ControleFiche<TCustomGrille>(*this, "GrilleHoraire");
  PanelHeureDebut = &ControleFiche<TLumPanel>(*this, "PanelHeureDebut");
  BarreMiJournee = &ControleFiche<TPanel>(*this, "BarreMiJournee");
  BarreMiJournee->SetParent(GrilleHoraire->Surface());
  RBDemiJourneeBrute = &ControleFiche<TRadioButton>(*this, "RBDemiJourneeBrute");
  RBDemiJourneeCalculee = &ControleFiche<TRadioButton>(*this, "RBDemiJourneeCalculee");
  CBReglementAbsenceAuto = &ControleFiche<TCheckBox>(*this, "CBReglementAbsenceAuto");
  CBAfficherAppelsNonFaits = &ControleFiche<TCheckBox>(*this, "CBAfficherAppelsNonFaits");
  CBOptionCalculDemiJournee = &ControleFiche<TCheckBox>(*this, "CBOptionCalculDemiJournee");
  CBAutoriseAbsenceOuverte = &ControleFiche<TCheckBox>(*this, "CBAutoriseAbsenceOuverte");
  CBFiliere = &ControleFiche<TCheckBox>(*this, "CBFiliere");
  OVCDureeRetardDefaut = &ControleFiche<TEditNumerique>(*this, "OVCDureeRetardDefaut");
  FormCreate();
  creation_ = false;
}

void TFicheParametreGrille::FormCreate() {
  Copie = CopierParametreGrille();
  for (int32_t n = 2; n <= 24; ++n)
    ComboDuree->Items().Add((n < 10 ? " " : "") + std::to_string(n) + " " +
                            PgTexte("EcnParametreGrilleSequences", "s\xE9quences"));
  for (int32_t j = 0; j < 7; ++j) ComboJour->Items().Add(kPgJoursLongs[j]);
  const bool lum = ParametresBase().AvecCours != 0;
  for (TWinControl* c : std::initializer_list<TWinControl*>{ComboDuree, ComboJour, RBtnPas[0], RBtnPas[1], RBtnPas[2],
                                                           RBtnPas[3]})
    c->SetEnabled(!lum);
  OVCDureeRetardDefaut->AllowNegative = false;
  OVCDureeRetardDefaut->MinValue = 0;
  OVCDureeRetardDefaut->MaxValue = 65535;
  ActualiserLaGrilleHoraire();
  AfficherOptions();
  TTabSheet* grille = &ControleFiche<TTabSheet>(*this, "TabGrilleHoraire");
  grille->SetTabVisible(!EstModeProfesseur());
}

void TFicheParametreGrille::ActualiserLaGrilleHoraire() {
  const bool avant = creation_;
  creation_ = true;
  const TParametresBase& b = ParametresBase();
  const TGrilleHoraire& g = b.GrilleHoraire;
  ComboDuree->SetItemIndex(std::clamp(g.HeuresParJour - 2, -1, ComboDuree->Items().Count() - 1));
  const int32_t pas = DonnerPasHoraireGrille();
  for (int32_t i = 0; i < 4; ++i) RBtnPas[i]->SetChecked(i == pas);
  const int32_t premier = b.PremierJourSemaine == 1 ? 6 : b.PremierJourSemaine - 2;
  ComboJour->SetItemIndex(std::clamp(premier, 0, 6));
  ComboHeureMiJournee->Items().Clear();
  for (int32_t i = 1; i < g.PlacesParJour; ++i) ComboHeureMiJournee->Items().Add(DonnerLibelleHeurePlace(i));
  ComboHeureMiJournee->SetItemIndex(g.PremierePlaceApresMidi - 1);
  CBHeuresPleines->SetChecked(g.OptionVersion10 != 0);
  PanelHeureDebut->SetCaption(DonnerLibelleHeurePlace(0));
  // The grid: a column per worked day from the first weekday, a row per place.
  std::vector<std::string> colonnes;
  for (int32_t c = 0; JourDeColonneGrille(c) >= 0; ++c) colonnes.push_back(kPgJoursCourts[JourDeColonneGrille(c)]);
  std::vector<std::string> lignes;
  for (int32_t i = 0; i < g.PlacesParJour; ++i) {
    const TEntreeHeurePlace* e = EntreeHeurePlace(i, false);
    lignes.push_back(e && e->AfficherEcran ? DonnerLibelleHeurePlace(i) : "");
  }
  GrilleHoraire->SetColCount(int32_t(colonnes.size()));
  GrilleHoraire->SetVisibleCol(std::max(1, int32_t(colonnes.size())));
  GrilleHoraire->SetRowCount(std::max(1, g.PlacesParJour));
  GrilleHoraire->SetVisibleRow(std::clamp(g.PlacesParJour, 1, 24));
  GrilleHoraire->SetCellulesParLigne(std::max(1, g.PlacesParHeure));
  GrilleHoraire->SetTitreColonnes(colonnes);
  GrilleHoraire->SetTitreLignes(lignes);
  GrilleHoraire->Rafraichir();
  PlacerBarreMiJournee(g.PremierePlaceApresMidi);
  creation_ = avant;
}

int32_t TFicheParametreGrille::HautLigne(int32_t ligne) const {
  TRect r;
  GrilleHoraire->DonnerRectCellule({0, ligne}, r);
  return r.Top;
}

void TFicheParametreGrille::PlacerBarreMiJournee(int32_t ligne) {
  TRect premiere, derniere;
  GrilleHoraire->DonnerRectCellule({0, ligne}, premiere);
  GrilleHoraire->DonnerRectCellule({std::max(0, GrilleHoraire->ColCount() - 1), ligne}, derniere);
  BarreMiJournee->SetBounds(premiere.Left, premiere.Top - 2, derniere.Right - premiere.Left, 4);
  BarreMiJournee->BringToFront();
}

// The row boundary nearest to the bar's middle, between row 1 and the last row.
int32_t TFicheParametreGrille::LigneBarreMiJournee(int32_t milieu) const {
  int32_t meilleure = 1;
  for (int32_t ligne = 1; ligne < GrilleHoraire->RowCount(); ++ligne)
    if (std::abs(HautLigne(ligne) - milieu) < std::abs(HautLigne(meilleure) - milieu)) meilleure = ligne;
  return meilleure;
}

void TFicheParametreGrille::BarreMiJourneeMouseDown(TComponent*, TMouseButton Button, TShiftState, int32_t, int32_t Y) {
  if (Button != mbLeft || creation_) return;
  glisseBarre_ = true;
  decalageBarre_ = Y;
}

void TFicheParametreGrille::BarreMiJourneeMouseMove(TComponent*, TShiftState, int32_t, int32_t Y) {
  if (!glisseBarre_) return;
  const int32_t milieu = BarreMiJournee->Top() + Y - decalageBarre_ + 2;
  PlacerBarreMiJournee(LigneBarreMiJournee(milieu));
}

void TFicheParametreGrille::BarreMiJourneeMouseUp(TComponent*, TMouseButton Button, TShiftState, int32_t, int32_t) {
  if (!glisseBarre_ || Button != mbLeft) return;
  glisseBarre_ = false;
  const int32_t ligne = LigneBarreMiJournee(BarreMiJournee->Top() + 2);
  if (ligne != ParametresBase().GrilleHoraire.PremierePlaceApresMidi) ModifierMiJourneeGrille(ligne);
  ActualiserLaGrilleHoraire();
}

void TFicheParametreGrille::AfficherOptions() {
  const bool avant = creation_;
  creation_ = true;
  const TParametresBase& b = ParametresBase();
  RBDemiJourneeBrute->SetChecked(b.DemiJourneesBrutes != 0);
  RBDemiJourneeCalculee->SetChecked(b.DemiJourneesBrutes == 0);
  AfficherChampsLies(*this, kTableOptionsAbsences);
  creation_ = avant;
}

void TFicheParametreGrille::ChoisirOnglet(int32_t onglet) {
  if (onglet < 0 || onglet > 3) return;
  ParametreGrilleOnglet = onglet;
  const bool grille = !EstModeProfesseur();
  PageAbsences->SetActivePageIndex(onglet == 3 || !grille ? 1 : 0);
}

void TFicheParametreGrille::PageAbsencesChange(TComponent*) {
  ParametreGrilleOnglet = PageAbsences->ActivePageIndex() == 1 ? 3 : 0;
  if (ParametreGrilleOnglet == 0) ActualiserLaGrilleHoraire();
}

void TFicheParametreGrille::ComboDureeChange(TComponent*) {
  if (creation_ || ComboDuree->ItemIndex() < 0) return;
  ChangerTailleGrilleHoraire(ComboDuree->ItemIndex() + 2, ParametresBase().GrilleHoraire.PlacesParHeure);
  ActualiserLaGrilleHoraire();
}

void TFicheParametreGrille::BtnPasHoraireClick(TComponent* Sender) {
  auto* bouton = dynamic_cast<TRadioButton*>(Sender);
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
  RecalculerReperesHeures();
  ActualiserLaGrilleHoraire();
}

void TFicheParametreGrille::ComboJourChange(TComponent*) {
  if (creation_ || ComboJour->ItemIndex() < 0) return;
  const int32_t item = ComboJour->ItemIndex();
  ChoisirPremierJourSemaineGrille(item == 6 ? 1 : item + 2);
  ActualiserLaGrilleHoraire();
}

void TFicheParametreGrille::GrilleHoraireDrawCell(TComponent* Sender, int32_t Col, int32_t Row, const TRect& Rect) {
  auto* surface = dynamic_cast<TGrille*>(Sender);
  const int32_t jour = JourDeColonneGrille(Col);
  if (surface == nullptr || jour < 0) return;
  const bool matin = Row < ParametresBase().GrilleHoraire.PremierePlaceApresMidi;
  TCanvas& c = surface->Canvas();
  c.Brush.Style = bsSolid;
  c.Brush.Color = ParametresBase().DemiJourneesOuvrees[2 * jour + (matin ? 0 : 1)] ? kGrilleOuvree : kGrilleNonOuvree;
  c.FillRect(Rect);
}

void TFicheParametreGrille::GrilleHoraireSurGrilleMouseDown(TComponent*, TMouseButton Button, TShiftState, int32_t,
                                                             int32_t, TCoordonneeGrille Cellule) {
  if (Button != mbLeft || Cellule.X < 0 || Cellule.Y < 0) return;
  const TParametresBase& b = ParametresBase();
  if (b.AvecCours != 0 && JourDeColonneGrille(Cellule.X) < 0) return;
  if (BasculerDemiJourneeGrille(Cellule.X, Cellule.Y < b.GrilleHoraire.PremierePlaceApresMidi, PgConfirmerCours))
    GrilleHoraire->Rafraichir();
}

void TFicheParametreGrille::RBDemiJourneeClick(TComponent* Sender) {
  auto* bouton = dynamic_cast<TRadioButton*>(Sender);
  if (creation_ || bouton == nullptr || !bouton->Checked()) return;
  const bool brutes = bouton == RBDemiJourneeBrute;
  if (ModifierParametreOctet(0x80060008, brutes ? 1 : 0) != TResultatModification::Modifie) return;
  if (TableAbsence().Xi() == nullptr || DonnerNombreAbsences() == 0) return;
  if (AfficherMessage(true,
                      TraduireCleOuDefaut("EcnParametreGrilleAppliqueModeCalculAbsence",
                                          "Voulez-vous appliquer ce mode de calcul aux absences d\xE9j\xE0 saisies ?"),
                      "", kmConfirmation, 1 | 2) == reponseOui)
    RecalculerDemiJourneesToutesAbsences(brutes);
}

void TFicheParametreGrille::CBOptionClick(TComponent* Sender) {
  auto* boite = dynamic_cast<TCheckBox*>(Sender);
  if (creation_ || boite == nullptr) return;
  const uint8_t valeur = boite->Checked() ? 1 : 0;
  if (boite == CBAutoriseAbsenceOuverte && valeur == 0 &&
      AfficherMessage(true,
                      TraduireCleOuDefaut("EcnParametreGrilleFermerLesAbsences",
                                          "Les absences ouvertes seront ferm\xE9" "es. Voulez-vous continuer ?"),
                      "", kmConfirmation, 1 | 2) != reponseOui) {
    creation_ = true;
    boite->SetChecked(true);
    creation_ = false;
    return;
  }
  EcrireControleLie(*this, *boite);
}

void TFicheParametreGrille::OVCDureeRetardDefautExit(TComponent*) {
  if (creation_) return;
  // A refused duration shows the stored one again.
  EcrireControleLie(*this, *OVCDureeRetardDefaut);
}

void TFicheParametreGrille::PanelHeureDebutMouseUp(TComponent*, TMouseButton Button, TShiftState, int32_t, int32_t) {
  if (creation_ || Button != mbLeft || ParametresBase().AvecCours != 0) return;
  TypeToucheDeValidation touche = tvAucune;
  std::string texte = PanelHeureDebut->Caption();
  if (texte.size() == 5) texte[2] = ':';
  if (!SaisirTexteMasqueDansRect(PanelHeureDebut, TypeDonneeHeure, PanelHeureDebut->ClientRect(), "", true, false,
                                 ValiderParRetourOuTabulation, touche, texte))
    return;
  if (ModifierDebutJourneeGrille(texte, Copie.PremierDebut, PgRepercuter) == rdjNonValide)
    AfficherMessage(true,
                    TraduireCleOuDefaut("EcnParametreGrilleAletreHorsBornes",
                                        "L'heure saisie est en dehors des limites permises."),
                    "", kmInformation, bmOk);
  ActualiserLaGrilleHoraire();
}

// ---------------------------------------------------------------- opening and closing

void OuvrirParametresGrille(TWinControl* parent, int32_t onglet) {
  OuvrirPageParamGeneraux(FicheParametreGrille, &TFicheParametreGrille::PanelAbsences, parent)
      .ChoisirOnglet(onglet >= 0 && onglet <= 3 ? onglet : ParametreGrilleOnglet);
}

void FermerParametresGrille() {
  TFicheParametreGrille* f = FicheParametreGrille;
  if (f == nullptr) return;
  f->OVCDureeRetardDefautExit(f->OVCDureeRetardDefaut);
  AppliquerFermetureParametreGrille(f->Copie);
  f->Copie.Prise = false;
  FermerPageParamGeneraux(FicheParametreGrille, &TFicheParametreGrille::PanelAbsences);
}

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
