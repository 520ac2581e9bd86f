/*
 * Builds and drives the panel where one punishment, or several selected together, is shown and
 * changed: the request, the duration, the sessions, their state and the mailing. A description
 * names the controls and a handler table ties their events to methods; the constructor builds the
 * form from both. AfficherSaisiePunition comes first: it stores the row, the selection and the
 * mask of the values the selected punishments share, and ActualiserFicheSaisiePunition fills the
 * controls from these three. A change then runs from the control's handler through
 * AppliquerAuxPunitions, or AppliquerAuxSeances for a session's value, which sends one order per
 * punishment, reads the row again and refills the panel. Remplissage is raised during that refill,
 * so that handlers don't take it for the user's input.
 */
#include "screens/discipline/EcnSaisiePunition.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "domain/reference/KorAgent.h"
#include "domain/reference/KorFonction.h"
#include "domain/reference/KorLibellesHeures.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/orders/OrdresEntite.h"
#include "domain/orders/OrdresKor_Dossier.h"
#include "domain/orders/OrdresKor_ProgrammationPunition.h"
#include "domain/orders/OrdresKor_Punition.h"
#include "domain/schoollife/KorElementDossier.h"
#include "domain/schoollife/KorNaturePunition.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "domain/schoollife/KorProgrammationPunition.h"
#include "domain/structure/KorEleve.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorProfesseur.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "foundation/objects/ResultatParCode.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "screens/general/HoteEcrans.h"
#include "screens/discipline/KorAffLieuDossier.h"
#include "screens/discipline/KorAffObjetDossier.h"
#include "screens/discipline/KorLignesDossierEleve.h"
#include "screens/general/AffichageTableEnComboBox.h"
#include "screens/general/EcnChoixDate.h"
#include "screens/general/KorAffParametreDossier.h"
#include "screens/discipline/PublipostageSaisie.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "users/DroitsSession.h"

namespace korvale {

TFicheSaisiePunition* FicheSaisiePunition = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheSaisiePunition);

namespace {

// Width of the label column. Labels start 8 from the left and take this width, so a control
// without a label, such as the publication box, is set at 8 + 118 = 126 to line up with the fields
// above it.
constexpr int32_t kLargeurEtiquetteSaisiePunition = 118;

// Indexed by the nature's kind, so the order of the rows is part of the contract, and the last row
// also serves every kind past the table. The default texts are Windows-1252 and go through
// TexteCleVersEcran before they are shown. A literal is cut after \xE9 when an "e" follows,
// because a hexadecimal escape takes every hexadecimal digit after it; before a space no cut is
// needed.
const TDispositionGenrePunition kDispositionsSaisiePunition[] = {
    // 0 exclusion from class: the time of exclusion and its length, no session.
    {"EcnSaisiePunitionHeure", "Heure :", nullptr, nullptr, nullptr, nullptr, "EcnSaisiePunitionDate", "Date :", true,
     false, false, true, false},
    // 1 detention: its type, and only it may be postponed.
    {"EcnSaisiePunitionDuree", "Dur\xE9" "e :", "EcnSaisiePunitionEffectuee", "Effectu\xE9" "e le :",
     "EcnSaisiePunitionNonEffectuee", "Non effectu\xE9" "e", "EcnSaisiePunitionDate", "Date :", true, true, true, false,
     true},
    // 2 community work.
    {"EcnSaisiePunitionDuree", "Dur\xE9" "e :", "EcnSaisiePunitionEffectue", "Effectu\xE9 le :",
     "EcnSaisiePunitionNonEffectue", "Non effectu\xE9", "EcnSaisiePunitionDate", "Date :", true, true, true, false, false},
    // 3 homework: no duration, only the date it is handed in.
    {"EcnSaisiePunitionDuree", "Dur\xE9" "e :", "EcnSaisiePunitionEffectue", "Effectu\xE9 le :",
     "EcnSaisiePunitionNonEffectue", "Non effectu\xE9", "EcnSaisiePunitionDateRetour", "Date de retour :", false, true,
     false, false, false},
    // 4 any other nature.
    {"EcnSaisiePunitionDuree", "Dur\xE9" "e :", "EcnSaisiePunitionEffectuee", "Effectu\xE9" "e le :",
     "EcnSaisiePunitionNonEffectuee", "Non effectu\xE9" "e", "EcnSaisiePunitionDate", "Date :", true, true, true, false,
     false},
};

TLigneFiche PanneauSaisiePunition(const std::string& nom, const std::string& parent, TPlacement placement) {
  return {nom, "TPanel", parent, placement, {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}};
}
// One line of the form, 24 high, stacked under the previous one of its parent. The controls inside
// are placed side by side with EmpilerLigne, in the order in which the description lists them.
TLigneFiche LigneSaisiePunition(const std::string& nom, const std::string& parent) {
  return PanneauSaisiePunition(nom, parent, Empiler(0, 0).Taille(TPlacement::Reste, 24));
}
TLigneFiche EtiquetteSaisiePunition(const std::string& nom, const std::string& parent, TLibelleFiche texte,
                      int32_t largeur = kLargeurEtiquetteSaisiePunition) {
  return {nom, "TLabel", parent, EmpilerLigne(8, 4).Taille(largeur, 16), std::move(texte)};
}
// The drop-down list style lets the user pick an item but not type one, so the handlers can rely
// on the item's index and article. Without a handler name no event is set.
TLigneFiche ComboSaisiePunition(const std::string& nom, const std::string& parent, int32_t largeur, const std::string& changement = {}) {
  TLigneFiche l{nom, "TComboBox", parent, EmpilerLigne(0, 1).Taille(largeur, 21).EcartApres(4), {}, {}, clNone, 0,
                {{"Style", "csDropDownList"}}};
  if (!changement.empty()) l.Evenements = {{"OnChange", changement}};
  return l;
}
// A date is shown in a panel's caption, not in an edit field: nothing can be typed, and a double
// click opens the date choice. The text is therefore display only, and handlers take the date from
// the row, not from the caption.
TLigneFiche ChampDateSaisiePunition(const std::string& nom, const std::string& parent, const std::string& choix = {}) {
  TLigneFiche l{nom, "TLumPanel", parent, EmpilerLigne(0, 1).Taille(100, 21).EcartApres(8), {}, {}, clWhite, 0,
                {{"BevelOuter", "bvLowered"}}};
  if (!choix.empty()) l.Evenements = {{"OnDblClick", choix}};
  return l;
}
TLigneFiche PuceSaisiePunition(const std::string& nom, const std::string& parent, TLibelleFiche texte) {
  return {nom, "TBCPuceTitre", parent, Empiler(4, 2).Taille(TPlacement::Reste, 20), std::move(texte),
          TPoliceFiche(9, fsBold, "Arial")};
}
// The text is sent when the field loses the focus, not at each key, so one edit gives one order at
// most.
TLigneFiche MemoSaisiePunition(const std::string& nom, const std::string& parent, const std::string& sortie) {
  return {nom, "TMemoOrthographe", parent, EmpilerLigne(0, 2).Taille(TPlacement::Reste, 50).EcartApres(8), {}, {},
          clNone, 0, {}, {{"OnExit", sortie}}};
}
// A section starts at height 0 and takes the height of its contents, so a row added to it needs no
// change here.
TLigneFiche SectionSaisiePunition(const std::string& nom) {
  return {nom, "TPanel", "PanelFondSaisie", Empiler(0, 2).Taille(TPlacement::Reste, 0).ReduireAuContenu(), {}, {}, clNone,
          0, {{"BevelOuter", "bvNone"}}};
}

// A row of a label, a combo of the dossier's values and the button that edits them, put before the
// row `avant`.
void InsererLigneChoix(TDescriptionFiche& d, const std::string& avant, const std::string& ligne, const std::string& parent,
                       const std::string& etiquette, TLibelleFiche texte, const std::string& combo, const std::string& bouton,
                       const std::string& changement, const std::string& clicBouton) {
  // The place in the description decides the place on screen, so the row is inserted and not
  // appended. If no row is named `avant`, find_if gives the end and the new row comes last.
  const auto position = std::find_if(d.begin(), d.end(), [&](const TLigneFiche& l) { return l.Nom == avant; });
  // The row's panel comes first in the inserted group because the three controls after it name it
  // as their parent.
  d.insert(position, {LigneSaisiePunition(ligne, parent), EtiquetteSaisiePunition(etiquette, ligne, std::move(texte)),
                      ComboSaisiePunition(combo, ligne, 286, changement),
                      {bouton, "TButton", ligne, EmpilerLigne(0, 0).Taille(24, 23), {"", "..."}, {}, clNone, 0, {},
                       {{"OnClick", clicBouton}}}});
}

// Built once, at the first call, then shared by reference by the constructor and by
// EnregistrerFicheSaisiePunition. The names in it are a contract: ControleFiche finds the controls
// by them, and each event's text has to be a key of GestionnairesSaisiePunition. Renaming a
// control here means renaming it in those places too.
const TDescriptionFiche& DescriptionSaisiePunition() {
  static const TDescriptionFiche description = [] {
    TDescriptionFiche d = TeteSaisieDiscipline("FicheSaisiePunition",
                                               {"EcnSaisiePunitionTitreFiche", "Saisie d'une punition"}, 560,
                                               "PanelTitreSaisiePunition");
    // The default texts of this list are UTF-8 (\xC3\xA9), unlike the Windows-1252 ones of the
    // kinds' table. Sections are stacked in the order of the list, and a parent is listed before
    // its children. PanelFondSaisie, the parent of the sections, is not declared in this list, so
    // the head has to bring it before these rows are added.
    const TDescriptionFiche suite = {
        {"BtnElementDeDossier", "TSpeedButton", "PanelTitreSaisiePunition", EmpilerLigne(2, 1).Taille(20, 18),
         {"EcnSaisiePunitionElementDossier", "D"}, {}, clNone, 0, {{"Visible", "False"}}},
        {"LabelTitre", "TLabel", "PanelTitreSaisiePunition", EmpilerLigne(4, 3).Taille(TPlacement::Reste, 16).EcartApres(6),
         {}, TPoliceFiche(9, fsBold, "Arial")},
        SectionSaisiePunition("PanelNotification"),
        PuceSaisiePunition("PuceTitreNouvelleRetenue", "PanelNotification", {"EcnSaisiePunitionTitreNotification", "Demande"}),
        LigneSaisiePunition("LigneDateDemande", "PanelNotification"),
        EtiquetteSaisiePunition("Label1", "LigneDateDemande", {"EcnSaisiePunitionDateDemande", "Date de la demande :"}),
        ChampDateSaisiePunition("DTDateDemande", "LigneDateDemande", "DTDateDemandeDblClick"),
        LigneSaisiePunition("LigneDemandeur", "PanelNotification"),
        EtiquetteSaisiePunition("LabelDemandeur", "LigneDemandeur", {"EcnSaisiePunitionDemandeur", "Demandeur :"}),
        ComboSaisiePunition("CBFonctionDemandeur", "LigneDemandeur", 132, "CBFonctionDemandeurChange"),
        ComboSaisiePunition("CBDemandeur", "LigneDemandeur", 132, "CBDemandeurChange"),
        LigneSaisiePunition("LigneDuree", "PanelNotification"),
        EtiquetteSaisiePunition("LabelDuree", "LigneDuree", {"EcnSaisiePunitionDuree", "Dur\xC3\xA9" "e :"}),
        ComboSaisiePunition("CBDuree", "LigneDuree", 110, "CBDureeChange"),
        LigneSaisiePunition("PanelDureeExclusion", "PanelNotification"),
        EtiquetteSaisiePunition("LabelDureeExclusion", "PanelDureeExclusion", {"EcnSaisiePunitionDuree", "Dur\xC3\xA9" "e :"}),
        ComboSaisiePunition("CBDureeExclusion", "PanelDureeExclusion", 110, "CBDureeExclusionChange"),
        PanneauSaisiePunition("PanelCommentaire", "PanelNotification", Empiler(0, 2).Taille(TPlacement::Reste, 54)),
        EtiquetteSaisiePunition("LabelCommentaireDemande", "PanelCommentaire", {"EcnSaisiePunitionTache", "T\xC3\xA2" "che :"}),
        MemoSaisiePunition("EditCommentaireDemande", "PanelCommentaire", "EditCommentaireDemandeExit"),
        PanneauSaisiePunition("PanelCirconstance", "PanelNotification", Empiler(0, 2).Taille(TPlacement::Reste, 54)),
        EtiquetteSaisiePunition("LabelCirconstance", "PanelCirconstance", {"EcnSaisiePunitionCirconstance", "Circonstances :"}),
        MemoSaisiePunition("EditCirconstance", "PanelCirconstance", "EditCirconstanceExit"),
        {"chkbPublicationDossierDansEspaceParents", "TCheckBox", "PanelNotification",
         Empiler(2, 8 + kLargeurEtiquetteSaisiePunition).Taille(260, 17),
         {"EcnSaisiePunitionPublicationDossier", "Publier le dossier sur l'Espace Parents"}, {}, clNone, 0,
         {{"Visible", "False"}}, {{"OnClick", "chkbPublicationDossierDansEspaceParentsClick"}}},
        SectionSaisiePunition("PanelTypeRetenue"),
        {"RBRetenueSimple", "TRadioButton", "PanelTypeRetenue", EmpilerLigne(8 + kLargeurEtiquetteSaisiePunition, 2).Taille(120, 17),
         {"EcnSaisiePunitionRetenueSimple", "Retenue simple"}, {}, clNone, 0, {}, {{"OnClick", "RBRetenueClick"}}},
        {"RBRetenueMultiple", "TRadioButton", "PanelTypeRetenue", EmpilerLigne(8, 2).Taille(120, 17),
         {"EcnSaisiePunitionRetenueMultiple", "Retenue multiple"}, {}, clNone, 0, {}, {{"OnClick", "RBRetenueClick"}}},
        // The sessions of a multiple detention; the one selected is shown and changed below.
        {"PanelListeRetenue", "TPanel", "PanelFondSaisie", Empiler(0, 2).Taille(TPlacement::Reste, 64), {}, {}, clNone, 0,
         {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
        {"LabelListeRetenue", "TLabel", "PanelListeRetenue", EmpilerLigne(8, 2).Taille(kLargeurEtiquetteSaisiePunition, 16),
         {"EcnSaisiePunitionSeances", "S\xC3\xA9" "ances :"}},
        {"ListeDesRetenues", "TListeTextes", "PanelListeRetenue", EmpilerLigne(0, 0).Taille(240, 62), {}, {}, clWhite, 0, {},
         {{"OnClick", "ListeDesRetenuesClick"}}},
        SectionSaisiePunition("PanelRealisation"),
        PuceSaisiePunition("PuceTitreProgrammation", "PanelRealisation", {"EcnSaisiePunitionTitreRealisation", "R\xC3\xA9" "alisation"}),
        LigneSaisiePunition("LigneExecution", "PanelRealisation"),
        EtiquetteSaisiePunition("LabelDate", "LigneExecution", {"EcnSaisiePunitionDate", "Date :"}),
        ChampDateSaisiePunition("DTDateExecution", "LigneExecution", "DTDateExecutionDblClick"),
        EtiquetteSaisiePunition("LabelHeure", "LigneExecution", {"EcnSaisiePunitionHeureSeance", "Heure :"}, 50),
        ComboSaisiePunition("CBHeure", "LigneExecution", 80, "CBHeureChange"),
        LigneSaisiePunition("LigneSurveillant", "PanelRealisation"),
        EtiquetteSaisiePunition("LabelSurveillant", "LigneSurveillant", {"EcnSaisiePunitionSurveillant", "Surveillant :"}),
        ComboSaisiePunition("CBFonctionSurveillant", "LigneSurveillant", 132, "CBFonctionSurveillantChange"),
        ComboSaisiePunition("CBSurveillant", "LigneSurveillant", 132, "CBSurveillantChange"),
        SectionSaisiePunition("PanelValidation"),
        PuceSaisiePunition("PuceTitreEtat", "PanelValidation", {"EcnSaisiePunitionTitreEtat", "Etat"}),
        LigneSaisiePunition("LigneEffectuee", "PanelValidation"),
        {"RBEffectuee", "TRadioButton", "LigneEffectuee", EmpilerLigne(8, 3).Taille(kLargeurEtiquetteSaisiePunition, 17),
         {"EcnSaisiePunitionEffectuee", "Effectu\xC3\xA9" "e le :"}, {}, clNone, 0, {}, {{"OnClick", "RBEffectueeClick"}}},
        ChampDateSaisiePunition("DTDateEffective", "LigneEffectuee", "DTDateEffectiveDblClick"),
        {"RBNonEffectuee", "TRadioButton", "LigneEffectuee", EmpilerLigne(8, 3).Taille(110, 17),
         {"EcnSaisiePunitionNonEffectuee", "Non effectu\xC3\xA9" "e"}, {}, clNone, 0, {}, {{"OnClick", "RBEffectueeClick"}}},
        LigneSaisiePunition("LigneReport", "PanelValidation"),
        {"RBReporte", "TRadioButton", "LigneReport", EmpilerLigne(8, 3).Taille(kLargeurEtiquetteSaisiePunition, 17),
         {"EcnSaisiePunitionReporte", "Report\xC3\xA9" "e au :"}, {}, clNone, 0, {}, {{"OnClick", "RBReporteClick"}}},
        ChampDateSaisiePunition("DTDateReport", "LigneReport", "DTDateReportDblClick"),
        PanneauSaisiePunition("LigneCommentaireSeance", "PanelValidation", Empiler(0, 2).Taille(TPlacement::Reste, 54)),
        EtiquetteSaisiePunition("Label10", "LigneCommentaireSeance", {"EcnSaisiePunitionCommentaire", "Commentaire :"}),
        MemoSaisiePunition("EditCommentaire", "LigneCommentaireSeance", "EditCommentaireExit"),
    };
    d.insert(d.end(), suite.begin(), suite.end());
    // The mailing part is appended after the sections, which puts it under them in
    // PanelFondSaisie. It takes the same label width, so its fields line up with the others.
    AjouterPartiePublipostageSaisie(
        d, {"PanelFondSaisie", Empiler(0, 2).Taille(TPlacement::Reste, 0).ReduireAuContenu(),
            Empiler(0, 0).Taille(TPlacement::Reste, 24), kLargeurEtiquetteSaisiePunition,
            {"EcnSaisiePunitionPublipostage", "Publipostage"}, "TSpeedButton", 22});
    AjouterChoixModelesPublipostage(d, "LumPanelCourrierTypeDblClick", "LumPanelSMSTypeDblClick",
                                    "SpeedButtonPublipostageClick");
    // The two choice rows are inserted once the list is complete, since they are placed relative
    // to rows that must already be there: the reason between the requester and the duration, the
    // room between the date and the supervisor.
    InsererLigneChoix(d, "LigneDuree", "LigneMotif", "PanelNotification", "LabelMotif", {"EcnSaisiePunitionMotif", "Motif :"},
                      "CBMotif", "BtnMotif", "CBMotifChange", "BtnMotifClick");
    InsererLigneChoix(d, "LigneSurveillant", "LigneSalle", "PanelRealisation", "LabelSalle",
                      {"EcnSaisiePunitionSalle", "Salle :"}, "CBLieu", "BtnSalle", "CBLieuChange", "BtnSalleClick");
    return d;
  }();
  return description;
}

// Ties the event names of the description to the methods. Two names lead to
// LumPanelCourrierTypeDblClick: the double click on the letter's field and the mailing button,
// which thus open the same choice of template. An event added to a row needs its entry here.
const TGestionnairesFiche& GestionnairesSaisiePunition() {
  static const TGestionnairesFiche g = {
      {"CBDureeChange", &TFicheSaisiePunition::CBDureeChange},
      {"CBDureeExclusionChange", &TFicheSaisiePunition::CBDureeExclusionChange},
      {"DTDateDemandeDblClick", &TFicheSaisiePunition::DTDateDemandeDblClick},
      {"DTDateExecutionDblClick", &TFicheSaisiePunition::DTDateExecutionDblClick},
      {"CBFonctionDemandeurChange", &TFicheSaisiePunition::CBFonctionDemandeurChange},
      {"CBDemandeurChange", &TFicheSaisiePunition::CBDemandeurChange},
      {"CBMotifChange", &TFicheSaisiePunition::CBMotifChange},
      {"EditCommentaireDemandeExit", &TFicheSaisiePunition::EditCommentaireDemandeExit},
      {"EditCirconstanceExit", &TFicheSaisiePunition::EditCirconstanceExit},
      {"chkbPublicationDossierDansEspaceParentsClick", &TFicheSaisiePunition::chkbPublicationDossierDansEspaceParentsClick},
      {"RBRetenueClick", &TFicheSaisiePunition::RBRetenueClick},
      {"ListeDesRetenuesClick", &TFicheSaisiePunition::ListeDesRetenuesClick},
      {"CBHeureChange", &TFicheSaisiePunition::CBHeureChange},
      {"CBLieuChange", &TFicheSaisiePunition::CBLieuChange},
      {"CBFonctionSurveillantChange", &TFicheSaisiePunition::CBFonctionSurveillantChange},
      {"CBSurveillantChange", &TFicheSaisiePunition::CBSurveillantChange},
      {"RBEffectueeClick", &TFicheSaisiePunition::RBEffectueeClick},
      {"EditCommentaireExit", &TFicheSaisiePunition::EditCommentaireExit},
      {"BtnFixerFicheClick", &TFicheSaisiePunition::BtnFixerFicheClick},
      {"BtnFermerClick", &TFicheSaisiePunition::BtnFermerClick},
      {"SpeedButtonSMSClick", &TFicheSaisiePunition::SpeedButtonSMSClick},
      {"DTDateEffectiveDblClick", &TFicheSaisiePunition::DTDateEffectiveDblClick},
      {"RBReporteClick", &TFicheSaisiePunition::RBReporteClick},
      {"DTDateReportDblClick", &TFicheSaisiePunition::DTDateReportDblClick},
      {"LumPanelCourrierTypeDblClick", &TFicheSaisiePunition::LumPanelCourrierTypeDblClick},
      {"SpeedButtonPublipostageClick", &TFicheSaisiePunition::LumPanelCourrierTypeDblClick},
      {"LumPanelSMSTypeDblClick", &TFicheSaisiePunition::LumPanelSMSTypeDblClick},
      {"BtnMotifClick", &TFicheSaisiePunition::BtnMotifClick},
      {"BtnSalleClick", &TFicheSaisiePunition::BtnSalleClick},
  };
  return g;
}

// The item carrying `article` selected (the empty item for 0; none when no item carries it).
void SelectionnerArticleCombo(TComboBox& combo, uint32_t article) {
  TUtilitaireAffichageTableEnComboBox::SelectionnerArticle(article, combo);
}
uint32_t ArticleCombo(const TComboBox& combo) { return TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(combo); }

// The person of a function's combo as the orders take it: a staff member or a teacher.
void PersonneDeCombo(const TComboBox& fonctions, const TComboBox& personnes, uint32_t& agent, uint32_t& professeur) {
  const uint32_t personne = ArticleCombo(personnes);
  // Staff and teachers live in two tables with their own numbers, so a person's number means
  // nothing without the function. With the teachers' function and person 12 the result is agent 0,
  // professeur 12; with another function it is agent 12, professeur 0. The test against 0 keeps an
  // empty function from passing for the teachers' one should that one be 0 as well.
  const bool enseignant = ArticleCombo(fonctions) != 0 && ArticleCombo(fonctions) == DonnerFonctionProfesseur();
  agent = enseignant ? 0 : personne;
  professeur = enseignant ? personne : 0;
}

// The day's start times; for every kind but the exclusion one more item, the end of the last slot.
void RemplirHeuresJour(TComboBox& combo, bool avecFin) {
  combo.Items().Clear();
  // At least one slot, so that the list is not empty when the grid gives none. Item i is the start
  // of slot i counted from 0, while a session stores its place counted from 1: readers subtract 1
  // and CBHeureChange adds it back.
  const int32_t parJour = std::max(1, DonnerPlacesParJour());
  for (int32_t p = 0; p < parJour; ++p) combo.Items().Add(TexteBaseVersEcran(DonnerLibelleHeurePlace(p)));
  // With 10 slots a day the items run from 0 to 9 and this one is item 10, labelled with the time
  // at which the last slot ends.
  if (avecFin) combo.Items().Add(TexteBaseVersEcran(DonnerLibelleHeurePlace(parJour)));
}

// The order setting field change `C` of a punishment to `valeur`.
template <class C, class V>
TOrdrePunition OrdreChampPunition(V valeur) {
  // The value is copied into the order, which can thus outlive the caller's variable. The inner
  // lambda may refer to it because it runs during the call, once SurArticleEntite has been given
  // the punishment to work on. Callers name the change `C` and let `V` be deduced.
  return [valeur](uint32_t punition, IPtr<IResultatParCode>* resultat) {
    return SurArticleEntite<TEntitePunition>(punition, resultat,
                                             [&] { return ModifierChampEntite<C>(valeur, 0, resultat); });
  };
}

// A text left in its field is sent unless it is the stored one, or empty over values that differ.
bool TexteChange(uint32_t masque, uint32_t bit, const std::string& texte, const std::string& stocke) {
  // With the bit set, "abc" over "abc" sends nothing and "" over "abc" clears the text. With the
  // bit clear the field was shown empty because the values differ: leaving it empty keeps each
  // punishment's own text, and typing "abc" gives "abc" to all of them.
  return (masque & bit) != 0 ? texte != stocke : !texte.empty();
}

// A multi-line field's text as the base keeps it.
std::string TexteMemoPourBase(const TMemo& memo) { return TexteEcranVersBase(memo.Text()).substr(0, 255); }

// The text stays in the base's encoding. Captions made from it are converted later with
// TexteBaseVersEcran; converting here as well would convert them twice. LegendeSaisiePunition is
// the one that goes straight to the screen.
std::string TexteSaisiePunition(const char* cle, const char* defaut) { return TraduireCleOuDefaut(cle, defaut); }

void LegendeSaisiePunition(TControl& c, const char* cle, const char* defaut) { c.SetCaption(TexteCleVersEcran(cle, defaut)); }

}  // namespace

// Kinds past the table share its last row: kind 9 gives min(9, 4) = 4. The result is thus a valid
// row for whatever value the nature holds, and the reference stays valid as it points into a
// constant table.
const TDispositionGenrePunition& DonnerDispositionGenrePunition(uint8_t genre) {
  return kDispositionsSaisiePunition[std::min<size_t>(genre, std::size(kDispositionsSaisiePunition) - 1)];
}

// " xxx" stands for dates that differ within the selection, a lone space for no date at all. The
// leading space keeps the text off the panel's edge.
std::string DonnerTexteDateDemande(uint32_t masque, double date) {
  if ((masque & MPU_DateDemande) == 0) return " xxx";
  return date > 0 ? " " + DateCourteVersTexte(date) : " ";
}

// Index in the list of ten durations, by steps of 30 minutes: 30 gives 0, 90 gives 2, 300 gives 9,
// and anything longer stays on 9. The division drops the remainder, so 45 gives 0, and a duration
// under 30 gives -1, no item, as do differing values and no duration.
int32_t DonnerIndiceDuree(uint32_t masque, int32_t duree) {
  if ((masque & MPU_Duree) == 0 || duree <= 0) return -1;
  return std::min(duree / 30 - 1, 9);
}

// Minutes are padded to two digits: 90 gives "1h30" and 65 gives "1h05".
std::string TexteDureeMinutes(int32_t minutes) {
  char texte[16];
  std::snprintf(texte, sizeof texte, "%dh%02d", minutes / 60, minutes % 60);
  return texte;
}

// How many lengths, in slots of the grid, an exclusion can have from its place on; the length
// combo lists 1 to this number. The cases go from the most precise to the widest: the rest of the
// course the pupil is excluded from, then up to the end of the next course to start in the half
// day, then the end of the half day or of the day. Without a place one slot is offered.
int32_t CompterDureesExclusion(const TLignePunitionAffichee& l) {
  const int32_t place = l.PlaceExclusion;
  if (place <= 0) return 1;
  int32_t decalage = 0;
  // Reads `decalage` by reference, so it holds the offset written by the last call of
  // DonnerCoursEleveALaPlace: call it right after that lookup and before another one. Met at place
  // 12, one slot after its start, a course of 3 slots ends at 12 - 1 + 3 = 14.
  const auto finCours = [&](uint32_t cours, int32_t p) {
    const TArticleCours c = CopieArticle<TArticleCours>(TableCours(), cours);
    // The course's end counted from the annual place where it was met.
    return p - decalage + int32_t(c.Duree);
  };
  // The course recorded on the punishment counts only if the pupil still has it at that place;
  // otherwise the search below takes over. For the course ending at 14 and an exclusion at 12, two
  // slots are offered.
  if (l.CoursExclu != 0 && TableCours().Xi() != nullptr) {
    if (DonnerCoursEleveALaPlace(l.Eleve, place, decalage) == l.CoursExclu)
      return std::max(1, finCours(l.CoursExclu, place) - place);
  }
  // Last slot of the half day, itself included, hence the <= in the loop and the + 1 further down.
  const int32_t finDemiJournee = DonnerDernierePlaceDemiJournee(place);
  if (TableCours().Xi() != nullptr) {
    for (int32_t p = place; p <= finDemiJournee; ++p) {
      const uint32_t cours = DonnerCoursEleveALaPlace(l.Eleve, p, decalage);
      // An offset of 0 means that the course starts at this very place; one already under way is
      // passed over. The gap before the course counts in the length: from place 10, a course of 2
      // slots that starts at 12 ends at 14, which makes 4 slots.
      if (cours != 0 && decalage == 0) return std::max(1, finCours(cours, p) - place);
    }
  }
  // No course found, in the afternoon: up to the last slot of the half day. From place 17 with a
  // last slot of 19 this makes 3.
  if (EstPlaceApresMidi(place)) return finDemiJournee - place + 1;
  const int32_t parJour = std::max(1, DonnerPlacesParJour());
  // No course found, in the morning: up to the end of the day. Places run on from day to day, so
  // the remainder gives the slot in the day: with 10 slots a day, place 12 is slot 2 of the day
  // starting at 10, and 10 + 10 - 12 = 8 slots are left.
  const int32_t debutJour = place - place % parJour;
  return debutJour + parJour - place;
}

// The result is in the base's encoding, to be converted by the caller. Subject and class are left
// out with their punctuation when empty; with several pupils none of the row's personal details is
// used, since they would fit only one of them.
std::string DonnerTitreSaisiePunition(const TLignePunitionAffichee& l, bool plusieursEleves) {
  std::string titre = l.LibelleNature;
  if (plusieursEleves) return titre + " " + TexteSaisiePunition("EcnAffSaisiePunitionElevesSelectionnes", "(\xE9l\xE8ves s\xE9lectionn\xE9s)");
  titre += "  de " + l.NomEleve;
  if (!l.LibelleMatiere.empty()) titre += " (" + l.LibelleMatiere + ")";
  if (!l.NomClasse.empty()) titre += " - " + l.NomClasse;
  return titre;
}

// Sums up the mailing state of the whole selection. A template's name is kept only if all the
// valid punishments share it, while one letter sent, one SMS sent or one pupil without a guardian
// is enough to mark the selection.
TEtatPublipostagePunitions CalculerPublipostagePunitions(const std::vector<uint32_t>& selection, bool droitCourriers,
                                                         bool droitSMS) {
  TEtatPublipostagePunitions e;
  // A flag and not the index 0, because a deleted punishment at the head of the selection is
  // skipped and must not count as the first.
  bool premier = true;
  for (uint32_t punition : selection) {
    if (!EstPunitionValide(punition)) continue;
    const TArticlePunition p = CopiePunition(punition);
    TLignePunitionAffichee l;
    {
      // The guard covers the read that moves the table's position, and the block ends it as soon
      // as the row is filled. The row is filled only if the article could be read; otherwise its
      // names stay as a new row has them.
      TGardePositionXi garde(TablePunition().Xi());
      if (LireArticleXi(TablePunition().Xi(), punition)) RemplirLignePunition(0, l);
    }
    if (premier) {
      e.NomCourrier = l.NomLettreType;
      e.NomSMS = l.NomSMSType;
    } else {
      // A name once cleared doesn't come back: with A, B, A the second clears it, and the third,
      // compared with the empty text, clears it again.
      if (e.NomCourrier != l.NomLettreType) e.NomCourrier.clear();
      if (e.NomSMS != l.NomSMSType) e.NomSMS.clear();
    }
    premier = false;
    e.CourrierEnvoye = e.CourrierEnvoye || p.CourrierEnvoye != 0;
    e.SMSEnvoye = e.SMSEnvoye || p.SMSEnvoye != 0;
    // A punishment without a pupil is not counted as lacking a recipient.
    e.SansDestinataire = e.SansDestinataire || (p.NumeroEleve != 0 && EstEleveSansResponsable(p.NumeroEleve));
  }
  // One letter already sent blocks the template for the whole selection, as one change would
  // otherwise reach punishments whose letter has gone. The SMS also needs a recipient for every
  // pupil.
  e.CourrierModifiable = !e.CourrierEnvoye && droitCourriers;
  e.SMSModifiable = !e.SMSEnvoye && !e.SansDestinataire && droitSMS;
  e.TexteSMSType = e.SansDestinataire ? TexteSaisiePunition("EcnSaisiePunitionAucunDestinataire", "Aucun destinataire") : e.NomSMS;
  // The sent marks speak of one punishment, so they stay empty when several are selected, even if
  // all were sent.
  if (selection.size() < 2) {
    e.ImageCourrier = e.CourrierEnvoye;
    e.ImageSMS = e.SMSEnvoye;
    if (e.CourrierEnvoye) e.TexteCourrierEnvoye = TexteSaisiePunition("EcnSaisiePunitionCourrierEnvoyeLe", "Courrier envoy\xE9");
    if (e.SMSEnvoye) e.TexteSMSEnvoye = TexteSaisiePunition("EcnSaisiePunitionSMSEnvoyeLe", "SMS envoy\xE9");
  }
  return e;
}

// The first item is empty and carries article 0, which stands for "no function" wherever
// ArticleCombo is read. It is added before the table is tested, so the combo offers it even when
// the functions can't be read.
void RemplirComboFonctions(TComboBox& combo) {
  combo.Items().Clear();
  combo.Items().Add("", 0);
  if (TableFonction().Xi() == nullptr) return;
  for (uint32_t f : TableFonction().Numeros(2))
    combo.Items().Add(TexteBaseVersEcran(DonnerLibelleFonction(f)), static_cast<intptr_t>(f));
}

// Lists the persons of one function after an empty item of article 0. The items carry numbers of
// the teachers' table or of the staff table depending on the function, which is why
// PersonneDeCombo needs both combos to interpret a choice. The list is rebuilt from nothing, so
// the former selection is lost and the caller has to select again.
void RemplirComboPersonnesFonction(TComboBox& combo, uint32_t fonction) {
  combo.Items().Clear();
  combo.Items().Add("", 0);
  if (fonction == 0) return;
  if (fonction == DonnerFonctionProfesseur()) {
    if (TableProfesseur().Xi() == nullptr) return;
    for (uint32_t p : TableProfesseur().Numeros(2)) {
      const auto prof = CopieArticle<TArticleProfesseur>(TableProfesseur(), p);
      const std::string nom = prof.Nom.Lire(), prenom = prof.Prenom.Lire();
      // Teachers marked as historical and those with neither name nor first name are not offered.
      // If a stored requester is one of them, no item carries that number.
      if (prof.Historique != 0 || (nom.empty() && prenom.empty())) continue;
      combo.Items().Add(TexteBaseVersEcran(prenom.empty() ? nom : nom + " " + prenom), static_cast<intptr_t>(p));
    }
    return;
  }
  if (TableAgent().Xi() == nullptr) return;
  // The walk moves the staff table's current article; this object puts the position back on
  // leaving, so the caller's own reading isn't disturbed.
  TTableDomaine::TPosition position(TableAgent());
  ParcourirAgentsDeFonction(fonction, [&] {
    const TArticleAgent& a = AgentCourant();
    const std::string nom = a.Nom.Lire(), prenom = a.Prenom.Lire();
    combo.Items().Add(TexteBaseVersEcran(prenom.empty() ? nom : nom + " " + prenom),
                      static_cast<intptr_t>(TableAgent().NumeroCourant()));
    // False lets the walk go on to the next person.
    return false;
  });
}

// Goes through the pupils, since the limits depend on their stay in the school and not on the
// punishments. A pupil met twice changes nothing, as the limits are a maximum and a minimum.
TDatesLimitesPunitions CalculerDatesLimitesPunitions(const std::vector<uint32_t>& selection) {
  std::vector<uint32_t> eleves;
  for (uint32_t punition : selection) eleves.push_back(CopiePunition(punition).NumeroEleve);
  return CalculerDatesLimitesEleves(eleves);
}

// The period common to the school year and to the stay of all the pupils. If one pupil enters on
// 10 October and another leaves on 15 March, the limits are 10 October and 15 March. With no pupil
// the whole year remains. If the stays have no day in common, the first limit passes the last and
// EstDateAutoriseePunitions accepts no date.
TDatesLimitesPunitions CalculerDatesLimitesEleves(const std::vector<uint32_t>& eleves) {
  TDatesLimitesPunitions d{ParametresBase().DebutAnneeScolaire, ParametresBase().FinAnneeScolaire};
  for (uint32_t eleve : eleves) {
    // Pupils that can't be read are passed over and don't narrow the period; without this test an
    // empty article would be read for them.
    if (eleve == 0 || TableEleve().Xi() == nullptr || !TableEleve().Existe(eleve)) continue;
    const auto e = CopieArticle<TArticleEleve>(TableEleve(), eleve);
    // A date of 0 means not entered. It must not reach the comparison for the leaving date, where
    // the minimum would become 0 and close the whole period.
    if (e.DateEntree > 0) d.Premiere = std::max(d.Premiere, e.DateEntree);
    if (e.DateSortie > 0) d.Derniere = std::min(d.Derniere, e.DateSortie);
  }
  d.Derniere = std::min(d.Derniere, ParametresBase().FinAnneeScolaire);
  return d;
}

bool EstDateAutoriseePunitions(const TDatesLimitesPunitions& limites, double date) {
  // Dates are doubles whose fraction is the time of day, so the last day counts whole: with a last
  // limit of 45000, the value 45000.6 passes and 45001 does not.
  return date >= limites.Premiere && date < limites.Derniere + 1;
}

// Sends the order to the punishments one by one, without an all or nothing: a refusal doesn't stop
// the others, and those accepted stay changed. The return is the message of the first refusal;
// callers take an empty text for success, which is also what an empty selection gives.
std::string EnvoyerOrdrePunitions(const std::vector<uint32_t>& selection, const TOrdrePunition& ordre) {
  std::string refus;
  for (uint32_t punition : selection) {
    // A punishment deleted meanwhile is skipped.
    if (!EstPunitionValide(punition)) continue;
    // A new result at each turn, so that a refusal can't show the message left by the punishment
    // before it.
    IPtr<IResultatParCode> resultat;
    // An accepted order refreshes the punishment's rows at once. RafraichirLigneSaisiePunition
    // relies on this when it copies the row back from the list afterwards.
    if (ordre(punition, &resultat))
      RemplirLignesPunition(punition);
    else if (refus.empty())
      refus = resultat ? resultat->DonnerMessage()
                       : TexteSaisiePunition("EcnSaisiePunitionModificationRefusee", "La modification a \xE9t\xE9 refus\xE9" "e.");
  }
  return refus;
}

// Finds the session an order must change, 0 meaning that there is none. A multiple detention
// accepts only the session chosen in the list, and a simple one finds its session by itself,
// whatever was chosen.
uint32_t DonnerSeanceAModifier(uint32_t punition, bool retenueMultiple, uint32_t seanceChoisie) {
  if (retenueMultiple) {
    // The chosen session is checked against this punishment's own sessions, so that an order can't
    // change the session of another detention or one that has been removed.
    const std::vector<uint32_t> seances = DonnerProgrammationsDePunition(punition);
    return std::find(seances.begin(), seances.end(), seanceChoisie) != seances.end() ? seanceChoisie : 0;
  }
  // Signed and wider than a number of article, so that three answers fit: above 0 the session's
  // number, below 0 no session can be designated, and 0 no session yet, the one case that goes on
  // to the creation.
  const int64_t unique = DonnerProgrammationUniquePunition(punition);
  if (unique > 0) return uint32_t(unique);
  if (unique < 0) return 0;
  // A punishment without its session gets one, so that what the user chose is kept.
  TTableDomaine::TPosition position(TableProgrammationPunition());
  if (!CreerProgrammationPunition(punition, nullptr, 0)) return 0;
  // Relies on the creation leaving the new session current. The number is read before `position`
  // is destroyed and moves the table back.
  return TableProgrammationPunition().NumeroCourant();
}

// The form must be built before the first lookup, since ControleFiche finds controls by the names
// of the description. Pointers are kept for the controls used often; the others, such as
// "LigneDuree" or "BtnSalle", are looked up by name at each use, so a renamed control has to be
// searched for in the methods as well.
TFicheSaisiePunition::TFicheSaisiePunition(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionSaisiePunition(), GestionnairesSaisiePunition());
  const auto panneau = [this](const char* nom) { return &ControleFiche<TPanel>(*this, nom); };
  const auto lumPanel = [this](const char* nom) { return &ControleFiche<TCustomPanel>(*this, nom); };
  PanelFondSaisie = lumPanel("PanelFondSaisie");
  PanelTitreSaisiePunition = panneau("PanelTitreSaisiePunition");
  PanelNotification = panneau("PanelNotification");
  PanelDureeExclusion = panneau("PanelDureeExclusion");
  PanelTypeRetenue = panneau("PanelTypeRetenue");
  PanelRealisation = panneau("PanelRealisation");
  PanelValidation = panneau("PanelValidation");
  PanelPublipostage = panneau("PanelPublipostage");
  PanelBoutonFermer = panneau("PanelBoutonFermer");
  DTDateDemande = lumPanel("DTDateDemande");
  DTDateExecution = lumPanel("DTDateExecution");
  LumPanelCourrierType = lumPanel("LumPanelCourrierType");
  LumPanelSMSType = lumPanel("LumPanelSMSType");
  const auto etiquette = [this](const char* nom) { return &ControleFiche<TLabel>(*this, nom); };
  LabelTitre = etiquette("LabelTitre");
  LabelDuree = etiquette("LabelDuree");
  LabelDate = etiquette("LabelDate");
  LabelCommentaireDemande = etiquette("LabelCommentaireDemande");
  LabelCourrierEnvoye = etiquette("LabelCourrierEnvoye");
  LabelSMSEnvoye = etiquette("LabelSMSEnvoye");
  LabelDureeExclusion = etiquette("LabelDureeExclusion");
  LabelSMSType = etiquette("LabelSMSType");
  CBDuree = &ControleFiche<TComboBox>(*this, "CBDuree");
  CBDureeExclusion = &ControleFiche<TComboBox>(*this, "CBDureeExclusion");
  CBDemandeur = &ControleFiche<TComboBox>(*this, "CBDemandeur");
  CBFonctionDemandeur = &ControleFiche<TComboBox>(*this, "CBFonctionDemandeur");
  CBMotif = &ControleFiche<TComboBox>(*this, "CBMotif");
  EditCommentaireDemande = &ControleFiche<TMemo>(*this, "EditCommentaireDemande");
  EditCirconstance = &ControleFiche<TMemo>(*this, "EditCirconstance");
  EditCommentaire = &ControleFiche<TMemo>(*this, "EditCommentaire");
  RBEffectuee = &ControleFiche<TRadioButton>(*this, "RBEffectuee");
  RBNonEffectuee = &ControleFiche<TRadioButton>(*this, "RBNonEffectuee");
  RBReporte = &ControleFiche<TRadioButton>(*this, "RBReporte");
  RBRetenueSimple = &ControleFiche<TRadioButton>(*this, "RBRetenueSimple");
  RBRetenueMultiple = &ControleFiche<TRadioButton>(*this, "RBRetenueMultiple");
  CBHeure = &ControleFiche<TComboBox>(*this, "CBHeure");
  CBLieu = &ControleFiche<TComboBox>(*this, "CBLieu");
  CBFonctionSurveillant = &ControleFiche<TComboBox>(*this, "CBFonctionSurveillant");
  CBSurveillant = &ControleFiche<TComboBox>(*this, "CBSurveillant");
  chkbPublicationDossierDansEspaceParents = &ControleFiche<TCheckBox>(*this, "chkbPublicationDossierDansEspaceParents");
  PanelListeRetenue = panneau("PanelListeRetenue");
  ListeDesRetenues = &ControleFiche<TListeTextes>(*this, "ListeDesRetenues");
  ControleFiche<TControl>(*this, "BtnElementDeDossier").Hint =
      TexteCleVersEcran("EcnSaisiePunitionElementDossierConseil", "cette punition est int\xE9gr\xE9" "e dans un dossier de l'\xE9l\xE8ve");
}

// The session that orders will change. A lone session is returned without looking at the list,
// which is filled only for a multiple detention. Otherwise the item's index is the index in
// Ligne.Seances; 0 means that no session is selected.
uint32_t TFicheSaisiePunition::DonnerSeanceSelectionnee() const {
  if (Ligne.Seances.size() == 1) return Ligne.Seances.front();
  const int32_t i = ListeDesRetenues->ItemIndex();
  return i >= 0 && size_t(i) < Ligne.Seances.size() ? Ligne.Seances[size_t(i)] : 0;
}

// Selects a session from outside the panel and shows its values. One that doesn't belong to the
// shown punishment leaves the list and the fields as they are.
void TFicheSaisiePunition::SelectionnerSeance(uint32_t seance) {
  const auto i = std::find(Ligne.Seances.begin(), Ligne.Seances.end(), seance);
  if (i == Ligne.Seances.end()) return;
  ListeDesRetenues->SetItemIndex(int32_t(i - Ligne.Seances.begin()));
  AfficherSeanceSelectionnee();
}

// Fills the list in the order of Ligne.Seances, without skipping or sorting: the index of an item
// is turned back into a session by that order alone. A session without a date shows "-", so that
// its line can still be seen and clicked.
void TFicheSaisiePunition::AfficherListeSeances() {
  std::vector<std::string> lignes;
  for (uint32_t seance : Ligne.Seances) {
    // Works on a copy, because filling in a session overwrites the session values of the row and
    // Ligne must keep its own.
    TLignePunitionAffichee l = Ligne;
    RemplirSeanceLignePunition(seance, l);
    std::string texte = l.DateExecution > 0 ? DateCourteVersTexte(l.DateExecution) : "-";
    // The stored place counts from 1 and the label function from 0; place 1 thus shows the start
    // of the first slot.
    if (l.PlaceExecution > 0) texte += "  " + DonnerLibelleHeurePlace(l.PlaceExecution - 1);
    if (!l.LibelleLieu.empty()) texte += "  " + l.LibelleLieu;
    lignes.push_back(TexteBaseVersEcran(texte));
  }
  ListeDesRetenues->SetItems(std::move(lignes));
  // The list has just been replaced, so the session the user was on is selected again by its
  // number. Without this, each change made to a session would lose the selection, as every order
  // refills the panel.
  const auto i = std::find(Ligne.Seances.begin(), Ligne.Seances.end(), SeanceChoisie);
  if (i != Ligne.Seances.end()) ListeDesRetenues->SetItemIndex(int32_t(i - Ligne.Seances.begin()));
  AfficherSeanceSelectionnee();
}

void TFicheSaisiePunition::AfficherSeanceSelectionnee() {
  const int32_t i = ListeDesRetenues->ItemIndex();
  if (i >= 0 && size_t(i) < Ligne.Seances.size()) {
    // One detention alone is selected: every session value is its own.
    TLignePunitionAffichee l = Ligne;
    RemplirSeanceLignePunition(Ligne.Seances[size_t(i)], l);
    AfficherSeance(l, MASQUE_PUNITIONS_COMMUNES, true);
  } else {
    // No session selected: an empty row with an empty mask blanks the fields, and false disables
    // them, so nothing can be entered without a session to receive it.
    AfficherSeance(TLignePunitionAffichee{}, 0, false);
  }
}

// Fills the session's controls from `l`. `masque` tells which values hold for all that is
// selected, the others being left blank or "xxx"; `active` tells whether there is a session to
// change. A simple detention passes its own row and mask, a multiple one the row of the session
// selected in its list.
void TFicheSaisiePunition::AfficherSeance(const TLignePunitionAffichee& l, uint32_t masque, bool active) {
  DTDateExecution->SetCaption((masque & MPU_DateExecution) == 0 ? (active ? "xxx" : "")
                              : l.DateExecution > 0             ? " " + DateCourteVersTexte(l.DateExecution)
                                                                : "");
  // The order matters: the function is selected first, because the list of persons is built from
  // it, and only then can the person be found in that list.
  RemplirComboFonctions(*CBFonctionSurveillant);
  SelectionnerArticleCombo(*CBFonctionSurveillant, (masque & MPU_FonctionSurveillant) != 0 ? l.FonctionSurveillant : 0);
  RemplirComboPersonnesFonction(*CBSurveillant, ArticleCombo(*CBFonctionSurveillant));
  SelectionnerArticleCombo(*CBSurveillant, (masque & MPU_Surveillant) == 0 ? 0
                                           : l.ProfesseurSurveillant != 0 ? l.ProfesseurSurveillant
                                                                          : l.AgentSurveillant);
  TUtilitaireAffichageLieuDossierVieScolaire::Remplir(*CBLieu);
  uint32_t lieu = 0;
  // The row's session, or the punishment's only one on a row of the whole punishment.
  const uint32_t seance = l.Seance != 0 ? l.Seance : l.Seances.size() == 1 ? l.Seances.front() : 0;
  // The room is read from the session's own article. Without a session, or when its table isn't
  // served, the number stays 0 and the empty item is selected.
  if ((masque & MPU_Lieu) != 0 && seance != 0 && EstTableServie(".PRP"))
    lieu = CopieArticle<TArticleProgrammationPunition>(TableProgrammationPunition(), seance).NumeroLieuDossier;
  SelectionnerArticleCombo(*CBLieu, lieu);
  // Two states to tell apart: no room selects the empty item, while rooms that differ select
  // nothing at all.
  if ((masque & MPU_Lieu) == 0) CBLieu->SetItemIndex(-1);
  // Filled again each time because the number of items depends on the kind, and before the
  // selection below, which counts on those items.
  RemplirHeuresJour(*CBHeure, l.Genre != GNP_ExclusionCours);
  CBHeure->SetItemIndex((masque & MPU_Heure) != 0 && l.PlaceExecution > 0 ? l.PlaceExecution - 1 : -1);
  // State 1 checks done, state 2 not done. Any other value leaves both unchecked, as do differing
  // states.
  RBEffectuee->SetChecked(active && (masque & MPU_Etat) != 0 && l.Etat == 1);
  RBNonEffectuee->SetChecked(active && (masque & MPU_Etat) != 0 && l.Etat == 2);
  ControleFiche<TCustomPanel>(*this, "DTDateEffective")
      .SetCaption((masque & MPU_DateRealisation) != 0 && l.DateRealisation > 0 ? "  " + DateCourteVersTexte(l.DateRealisation)
                                                                               : "");
  // The day of report is shown without asking the mask, which is why EnvoyerDateReport has no bit
  // to add.
  RBReporte->SetChecked(active && l.DateReport > 0);
  ControleFiche<TCustomPanel>(*this, "DTDateReport").SetCaption(l.DateReport > 0 ? " " + DateCourteVersTexte(l.DateReport) : "");
  EditCommentaire->SetText((masque & MPU_Commentaire) != 0 ? TexteBaseVersEcran(l.CommentaireSeance) : "");
  // The session's controls answer only for a simple detention or one session chosen.
  const bool droit = AvecDroitSaisiePunitions() && active;
  for (TControl* c : std::initializer_list<TControl*>{DTDateExecution, CBFonctionSurveillant, CBSurveillant, CBHeure, CBLieu,
                                                      RBEffectuee, RBNonEffectuee, RBReporte, EditCommentaire})
    c->SetEnabled(droit);
  ControleFiche<TControl>(*this, "BtnSalle").SetEnabled(droit);
  // Follows the state: the day it was done can be changed only once the session is marked done.
  // ChoisirDateDansLimites refuses a disabled field, so this also stops the double click.
  ControleFiche<TControl>(*this, "DTDateEffective").SetEnabled(droit && l.Etat == 1);
  ControleFiche<TControl>(*this, "DTDateReport").SetEnabled(droit && RBReporte->Checked());
}


// Entry point of the panel, to be called before any change is made in it: handlers send their
// orders to the Selection stored here and compare with the Ligne and Masque stored here. The row
// and the selection are copied, so the caller's may change afterwards. The date limits are worked
// out once for the selection and serve all its date choices.
void TFicheSaisiePunition::AfficherSaisiePunition(const TLignePunitionAffichee& ligne, const std::vector<uint32_t>& selection,
                                                  uint32_t masque, uint32_t seance) {
  Ligne = ligne;
  Selection = selection;
  Masque = masque;
  SeanceChoisie = seance;
  PlusieursEleves = false;
  uint32_t eleve = 0;
  // Each pupil is compared with the one before, which is enough to find a difference: 5, 5, 7 is
  // seen at the third. The flag is not lowered again, so 5, 7, 5 counts as several pupils too.
  for (uint32_t p : selection) {
    const uint32_t e = CopiePunition(p).NumeroEleve;
    if (eleve != 0 && e != eleve) PlusieursEleves = true;
    eleve = e;
  }
  DureeCourante = ligne.Duree;
  DatesLimites = CalculerDatesLimitesPunitions(selection);
  ActualiserFicheSaisiePunition();
}

void TFicheSaisiePunition::ActualiserTitreSaisiePunition() {
  LabelTitre->SetCaption(TexteBaseVersEcran(DonnerTitreSaisiePunition(Ligne, PlusieursEleves)));
}

// Refills the whole panel from Ligne, Selection and Masque, and is called again after each order,
// so what is on screen is what is stored and not what was typed. Visibility comes first, from the
// kind's layout, then the values, then the placing of the controls.
void TFicheSaisiePunition::ActualiserFicheSaisiePunition() {
  Remplissage = true;
  SetCaption(TexteCleVersEcran("EcnSaisiePunitionTitreFiche", "Saisie d'une punition"));
  // Nothing the selection shares can be changed: the panel keeps its contents. Remplissage has to
  // be lowered on this way out too, or the handlers would ignore the user from then on.
  if ((Masque & MPU_Modifiables) == 0) {
    Remplissage = false;
    return;
  }
  const TDispositionGenrePunition& d = DonnerDispositionGenrePunition(Ligne.Genre);
  const bool droit = AvecDroitSaisiePunitions();
  LegendeSaisiePunition(*LabelDuree, d.CleDuree, d.DefautDuree);
  LegendeSaisiePunition(*LabelDate, d.CleDate, d.DefautDate);
  ControleFiche<TControl>(*this, "LigneDuree").SetVisible(d.AvecDuree);
  PanelDureeExclusion->SetVisible(d.AvecDureeExclusion);
  PanelTypeRetenue->SetVisible(Ligne.Genre == GNP_Retenue);
  PanelRealisation->SetVisible(d.AvecRealisation);
  PanelValidation->SetVisible(d.AvecRealisation);
  for (const char* nom : {"LabelHeure", "CBHeure", "LigneSalle", "LigneSurveillant"})
    ControleFiche<TControl>(*this, nom).SetVisible(d.AvecSeanceComplete);
  ControleFiche<TControl>(*this, "LigneReport").SetVisible(d.AvecTypeRetenue);
  ControleFiche<TControl>(*this, "BtnSalle").SetVisible(d.AvecSeanceComplete && droit);
  // An exclusion has no session and so no texts for it: its row holds null here, and the radio
  // buttons of the hidden section keep their captions.
  if (d.CleEffectuee) {
    LegendeSaisiePunition(*RBEffectuee, d.CleEffectuee, d.DefautEffectuee);
    LegendeSaisiePunition(*RBNonEffectuee, d.CleNonEffectuee, d.DefautNonEffectuee);
  }
  // Either right is enough to show the part; inside it, the letter and the SMS are enabled each on
  // its own right. Under lhpProgrammees it stays hidden whatever the rights.
  PanelPublipostage->SetVisible(Hote != lhpProgrammees && (AvecDroitPublipostagePunitions() || AvecDroitSMSPunitions()));
  ActualiserTitreSaisiePunition();

  // The request.
  DTDateDemande->SetCaption(TexteBaseVersEcran(DonnerTexteDateDemande(Masque, Ligne.DateDemande)));
  // For an exclusion the date can be changed only when there are no courses, the table being
  // absent or empty. For the other kinds the right alone decides.
  DTDateDemande->SetEnabled((Ligne.Genre != GNP_ExclusionCours || TableCours().Xi() == nullptr || TableCours().Nombre() == 0) && droit);
  // The requester's function, then the persons of that function and the requester among them.
  RemplirComboFonctions(*CBFonctionDemandeur);
  // Functions that differ give 0, the empty item, and with it an empty list of persons.
  const uint32_t fonction = (Masque & MPU_FonctionDemandeur) != 0 ? Ligne.FonctionDemandeur : 0;
  SelectionnerArticleCombo(*CBFonctionDemandeur, fonction);
  RemplirComboPersonnesFonction(*CBDemandeur, ArticleCombo(*CBFonctionDemandeur));
  SelectionnerArticleCombo(*CBDemandeur, (Masque & MPU_Demandeur) == 0 ? 0
                                         : Ligne.ProfesseurDemandeur != 0 ? Ligne.ProfesseurDemandeur
                                                                          : Ligne.AgentDemandeur);
  CBFonctionDemandeur->SetEnabled(droit);
  CBDemandeur->SetEnabled(droit);
  // The reasons of the behaviour dossiers.
  RemplirComboObjetsDossier<TUtilitaireAffichageObjetDossierVieScolaire>(GOD_Comportement, true, *CBMotif);
  SelectionnerArticleCombo(*CBMotif, (Masque & MPU_Motif) != 0 ? Ligne.ObjetDossier : 0);
  // When no item carries the reason, the first one is shown instead of a blank combo. This only
  // changes the display: Remplissage is up, so no order is sent.
  if (CBMotif->ItemIndex() < 0 && CBMotif->Items().Count() > 0) CBMotif->SetItemIndex(0);
  CBMotif->SetEnabled(droit);

  // This combo has two uses. For most kinds it lists ten durations; for an exclusion it lists the
  // start times of the day, and the length moves to CBDureeExclusion. CBDureeChange makes the same
  // distinction when it reads the index.
  CBDuree->Items().Clear();
  if (Ligne.Genre != GNP_ExclusionCours) {
    for (int32_t i = 0; i < 10; ++i) CBDuree->Items().Add(TexteDureeMinutes(DonnerDureeIndice(i)));
    CBDuree->SetItemIndex(DonnerIndiceDuree(Masque, Ligne.Duree));
    CBDuree->SetEnabled(droit);
  } else {
    const int32_t parJour = std::max(1, DonnerPlacesParJour());
    for (int32_t p = 0; p < parJour; ++p) CBDuree->Items().Add(TexteBaseVersEcran(DonnerLibelleHeurePlace(p)));
    // An exclusion's time and length are offered for one punishment only: the lengths depend on
    // its own place and on the courses of its own pupil.
    const bool une = Selection.size() == 1;
    CBDuree->SetItemIndex(une && (Masque & MPU_PlaceExclusion) != 0 && Ligne.PlaceExclusion > 0 ? Ligne.PlaceDansJour : -1);
    CBDuree->SetEnabled(une && droit);
    CBDureeExclusion->Items().Clear();
    if (une) {
      const int32_t n = CompterDureesExclusion(Ligne);
      // For an exclusion the length is a number of slots, turned into time by the grid's step in
      // minutes. With a step of 30 and three lengths the items are 0h30, 1h00 and 1h30.
      for (int32_t i = 1; i <= n; ++i)
        CBDureeExclusion->Items().Add(TexteDureeMinutes(i * ParametresBase().GrilleHoraire.PasHoraire));
      // A stored length of 2 slots selects item 1. A length beyond those offered, as can happen
      // when the timetable has changed, selects nothing rather than a wrong item.
      CBDureeExclusion->SetItemIndex(Ligne.Duree > 0 && Ligne.Duree <= n ? Ligne.Duree - 1 : -1);
    }
    CBDureeExclusion->SetEnabled(une && droit);
  }
  // Texts that differ are shown as an empty field; TexteChange knows from the mask that this
  // emptiness is not a text to send.
  EditCommentaireDemande->SetText((Masque & MPU_Tache) != 0 ? TexteBaseVersEcran(Ligne.Tache) : "");
  EditCirconstance->SetText((Masque & MPU_Circonstance) != 0 ? TexteBaseVersEcran(Ligne.Circonstance) : "");

  // The dossier's publication, when every punishment has a dossier and they share the flag.
  ControleFiche<TControl>(*this, "BtnElementDeDossier").SetVisible((Masque & MPU_AvecDossier) != 0);
  const bool publication = (Masque & MPU_AvecDossier) != 0 && (Masque & MPU_Publication) != 0;
  chkbPublicationDossierDansEspaceParents->SetVisible(publication);
  chkbPublicationDossierDansEspaceParents->SetChecked(publication && Ligne.DossierPublie != 0);
  chkbPublicationDossierDansEspaceParents->SetEnabled(droit);

  // The detention's type and its sessions, or the punishment's only session.
  RBRetenueMultiple->SetChecked(Ligne.RetenueMultiple);
  RBRetenueSimple->SetChecked(!Ligne.RetenueMultiple);
  // The type can be changed for one punishment at a time; RBRetenueClick checks the same
  // condition.
  const bool changerType = droit && Selection.size() == 1;
  RBRetenueMultiple->SetEnabled(changerType);
  RBRetenueSimple->SetEnabled(changerType);
  PanelListeRetenue->SetVisible(Ligne.RetenueMultiple && d.AvecRealisation);
  // A multiple detention goes through its list, which shows the session selected in it; any other
  // punishment shows the session values of the row itself, blanked where the selection differs.
  if (Ligne.RetenueMultiple)
    AfficherListeSeances();
  else
    AfficherSeance(Ligne, Masque, true);

  // The mailing part.
  const TEtatPublipostagePunitions e =
      CalculerPublipostagePunitions(Selection, AvecDroitPublipostagePunitions(), AvecDroitSMSPunitions());
  LumPanelCourrierType->SetCaption(TexteBaseVersEcran(e.NomCourrier));
  LumPanelCourrierType->SetEnabled(e.CourrierModifiable);
  ControleFiche<TControl>(*this, "SpeedButtonPublipostage").SetEnabled(AvecDroitPublipostagePunitions());
  // Font() is copied, changed and set again as a whole. Grey marks a template that can't be
  // changed, because of the right or because a sending has taken place.
  TFont police = LumPanelCourrierType->Font();
  police.Color = e.CourrierModifiable ? clBlack : clGray;
  LumPanelCourrierType->SetFont(police);
  LumPanelSMSType->SetCaption(TexteBaseVersEcran(e.TexteSMSType));
  LumPanelSMSType->SetEnabled(e.SMSModifiable);
  police = LumPanelSMSType->Font();
  police.Color = e.SMSModifiable ? clBlack : clGray;
  LumPanelSMSType->SetFont(police);
  LabelSMSType->SetEnabled(!e.SansDestinataire && AvecDroitSMSPunitions());
  // On the SMS right alone, as the sanction panel's: with no recipient the sending says so.
  ControleFiche<TControl>(*this, "SpeedButtonSMS").SetEnabled(AvecDroitSMSPunitions());
  LabelCourrierEnvoye->SetCaption(TexteBaseVersEcran(e.TexteCourrierEnvoye));
  LabelSMSEnvoye->SetCaption(TexteBaseVersEcran(e.TexteSMSEnvoye));

  PanelFondSaisie->SetVisible(true);
  // Placed again after the last change of visibility, and with Remplissage still up, so that an
  // event raised by the placing is ignored like those of the filling.
  ReplacerControles(*this);
  Remplissage = false;
}

// Takes the row back from the displayed list after an order. Outside lhpEleve a multiple detention
// is looked up as a whole, with session 0; otherwise the row is that of the punishment and its
// session. When the row is no longer listed the former copy is kept, so Ligne is not left empty.
void TFicheSaisiePunition::RafraichirLigneSaisiePunition() {
  const auto& lignes = LignesPunitionsAffichees();
  const int32_t i = Hote != lhpEleve && Ligne.RetenueMultiple ? LigneDeSeance(Ligne.Punition, 0)
                                                              : LigneDeSeance(Ligne.Punition, Ligne.Seance);
  if (i >= 0) Ligne = lignes[size_t(i)];
  // Optional: the host may have set no function to repaint its list.
  if (RepeindreListe) RepeindreListe();
}

// The common path of the changes. The sequence counts: the orders update the list's rows, Ligne is
// copied from them, the mask is completed, and only then is the panel filled, from fresh data.
// `bits` names the values the order makes the same for the whole selection; 0 suits a value the
// mask doesn't follow.
void TFicheSaisiePunition::AppliquerAuxPunitions(const TOrdrePunition& ordre, uint32_t bits) {
  const std::string refus = EnvoyerOrdrePunitions(Selection, ordre);
  RafraichirLigneSaisiePunition();
  // After a success all the selected punishments hold the value just sent, so it counts as shared:
  // a date shown as "xxx" now shows as a date. After a refusal some may have changed and others
  // not, so the mask stays as it was.
  if (refus.empty()) Masque |= bits;
  // A refusal shows the stored values again, then says why.
  ActualiserFicheSaisiePunition();
  if (!refus.empty()) AfficherMessage(true, refus, "", kmInformation, bmOk);
}

// Runs an order on sessions by way of the punishments: for each one selected the session is found,
// made current, and the order is run on it. `ordre` thus works on the current session and needs no
// number.
void TFicheSaisiePunition::AppliquerAuxSeances(const std::function<bool(IPtr<IResultatParCode>*)>& ordre, uint32_t bits) {
  // The type and the chosen session are read once, before anything is sent, and hold for the whole
  // selection.
  const bool multiple = Ligne.RetenueMultiple;
  const uint32_t choisie = DonnerSeanceSelectionnee();
  AppliquerAuxPunitions(
      [&](uint32_t punition, IPtr<IResultatParCode>* resultat) {
        const uint32_t seance = DonnerSeanceAModifier(punition, multiple, choisie);
        // False without a result: EnvoyerOrdrePunitions then gives its general text of refusal.
        if (seance == 0) return false;
        return SurArticleEntite<TEntiteProgrammationPunition>(seance, resultat, [&] { return ordre(resultat); });
      },
      bits);
}

void TFicheSaisiePunition::CBDureeChange(TComponent*) {
  // -1 is what a blank combo gives, for instance when the durations differ; there is then no value
  // to send.
  if (Remplissage || CBDuree->ItemIndex() < 0) return;
  const int32_t indice = CBDuree->ItemIndex();
  if (Ligne.Genre != GNP_ExclusionCours) {
    AppliquerAuxPunitions(
        [&](uint32_t punition, IPtr<IResultatParCode>* resultat) {
          const bool ok = ModifierDureePunitionDeNumero(punition, DonnerDureeIndice(indice), 0, resultat);
          // Kept only when the order is accepted, so that a refused duration isn't remembered as
          // the current one.
          if (ok) DureeCourante = DonnerDureeIndice(indice);
          return ok;
        },
        MPU_Duree);
  } else {
    // For an exclusion the index is a slot of the day, to be added to the annual place of the
    // punishment's date: 40 for the date and item 3 give place 43. The date is read from each
    // punishment, not from the shown row.
    AppliquerAuxPunitions(
        [&](uint32_t punition, IPtr<IResultatParCode>* resultat) {
          const double date = CopiePunition(punition).DateDemande;
          return ModifierPlaceExclusionPunitionDeNumero(punition, DonnerPlaceDeDate(date) + indice, 0, resultat);
        },
        MPU_PlaceExclusion);
  }
}

void TFicheSaisiePunition::CBDureeExclusionChange(TComponent*) {
  if (Remplissage || CBDureeExclusion->ItemIndex() < 0) return;
  // In slots: item 0 is one slot. The mask needs no bit, since this combo is filled only when a
  // single punishment is selected.
  const int32_t places = CBDureeExclusion->ItemIndex() + 1;
  AppliquerAuxPunitions(
      [&](uint32_t punition, IPtr<IResultatParCode>* resultat) {
        return ModifierDureePunitionDeNumero(punition, places, 0, resultat);
      },
      0);
}

void TFicheSaisiePunition::CBFonctionDemandeurChange(TComponent*) {
  if (Remplissage) return;
  // A function chosen offers its persons; the requester changes when one of them is chosen.
  Remplissage = true;
  RemplirComboPersonnesFonction(*CBDemandeur, ArticleCombo(*CBFonctionDemandeur));
  // Item 0 is the empty person, which CBDemandeurChange ignores: choosing a function alone sends
  // nothing and leaves the stored requester in place.
  CBDemandeur->SetItemIndex(0);
  Remplissage = false;
}

void TFicheSaisiePunition::CBDemandeurChange(TComponent*) {
  // The empty item is not sent, so a requester can be replaced here but not removed.
  if (Remplissage || ArticleCombo(*CBDemandeur) == 0) return;
  uint32_t agent = 0, professeur = 0;
  // Both numbers are sent together, one of them 0, so a teacher who replaces a staff member
  // doesn't leave the former number behind.
  PersonneDeCombo(*CBFonctionDemandeur, *CBDemandeur, agent, professeur);
  AppliquerAuxPunitions(
      [&](uint32_t punition, IPtr<IResultatParCode>* resultat) {
        return SurArticleEntite<TEntitePunition>(
            punition, resultat, [&] { return ModifierNumerosDemandeursPunition(agent, professeur, 0, resultat); });
      },
      MPU_FonctionDemandeur | MPU_Demandeur);
}

void TFicheSaisiePunition::CBMotifChange(TComponent*) {
  // Article 0 isn't sent: the empty item doesn't take the reason away from the punishments.
  const uint32_t objet = ArticleCombo(*CBMotif);
  if (Remplissage || objet == 0) return;
  AppliquerAuxPunitions(
      [&](uint32_t punition, IPtr<IResultatParCode>* resultat) {
        return SurArticleEntite<TEntitePunition>(punition, resultat,
                                                 [&] { return ModifierObjetDossierPunition(objet, 0, resultat); });
      },
      MPU_Motif);
}

void TFicheSaisiePunition::EditCommentaireDemandeExit(TComponent*) {
  // Converted to the base's encoding and cut to 255 before the comparison, so that like is
  // compared with like: leaving an unchanged accented text sends nothing.
  const std::string texte = TexteMemoPourBase(*EditCommentaireDemande);
  if (!Remplissage && TexteChange(Masque, MPU_Tache, texte, Ligne.Tache))
    AppliquerAuxPunitions(OrdreChampPunition<TModifierCommentaireDemandePunition>(texte), MPU_Tache);
}

void TFicheSaisiePunition::EditCirconstanceExit(TComponent*) {
  const std::string texte = TexteMemoPourBase(*EditCirconstance);
  if (!Remplissage && TexteChange(Masque, MPU_Circonstance, texte, Ligne.Circonstance))
    AppliquerAuxPunitions(OrdreChampPunition<TModifierCirconstancePunition>(texte), MPU_Circonstance);
}

void TFicheSaisiePunition::chkbPublicationDossierDansEspaceParentsClick(TComponent*) {
  if (Remplissage) return;
  const bool publie = chkbPublicationDossierDansEspaceParents->Checked();
  AppliquerAuxPunitions(
      [&](uint32_t punition, IPtr<IResultatParCode>* resultat) {
        // The order goes to the dossier that holds the punishment, not to the punishment itself.
        // The box is shown only when every selected punishment has a dossier.
        return ModifierPublicationDossierDeElement(punition, GED_Punition, publie, resultat);
      },
      MPU_Publication);
}

// Serves both radio buttons, and compares with the stored type so that a click on the button
// already checked sends nothing. It doesn't use AppliquerAuxPunitions because the host's list may
// have to be rebuilt between the order and the reading of the row.
void TFicheSaisiePunition::RBRetenueClick(TComponent*) {
  const bool multiple = RBRetenueMultiple->Checked();
  if (Remplissage || Selection.size() != 1 || multiple == Ligne.RetenueMultiple) return;
  const std::string refus = EnvoyerOrdrePunitions(Selection, OrdreChampPunition<TModifierRetenueMultiplePunition>(multiple));
  // The type changes the rows of a class list (a multiple detention has its own row).
  if (refus.empty() && ReconstruireListe) ReconstruireListe();
  // Comes after the rebuilding, as the row is looked up in the list as it now stands. After a
  // refusal the refill that follows puts the radio buttons back on the stored type.
  RafraichirLigneSaisiePunition();
  ActualiserFicheSaisiePunition();
  if (!refus.empty()) AfficherMessage(true, refus, "", kmInformation, bmOk);
}

void TFicheSaisiePunition::ListeDesRetenuesClick(TComponent*) {
  if (Remplissage) return;
  const int32_t i = ListeDesRetenues->ItemIndex();
  // Remembered by number, so that AfficherListeSeances can select the same session again after the
  // next order has refilled the list.
  SeanceChoisie = i >= 0 && size_t(i) < Ligne.Seances.size() ? Ligne.Seances[size_t(i)] : 0;
  // This display doesn't pass through ActualiserFicheSaisiePunition, so it raises the flag itself;
  // without it, filling the combos could send the session's values back as changes.
  Remplissage = true;
  AfficherSeanceSelectionnee();
  Remplissage = false;
  ReplacerControles(*this);
}

void TFicheSaisiePunition::CBHeureChange(TComponent*) {
  if (Remplissage || CBHeure->ItemIndex() < 0) return;
  // Places count from 1: the first item sends 1.
  const int32_t place = CBHeure->ItemIndex() + 1;
  AppliquerAuxSeances([&](IPtr<IResultatParCode>* r) { return ModifierPlaceExecutionProgrammationPunition(place, r, 0); },
                      MPU_Heure);
}

void TFicheSaisiePunition::CBLieuChange(TComponent*) {
  if (Remplissage || CBLieu->ItemIndex() < 0) return;
  // The empty item is sent here, as room 0, unlike the persons and the reason, whose handlers
  // ignore it. Only a combo with nothing selected is ignored.
  const uint32_t lieu = ArticleCombo(*CBLieu);
  AppliquerAuxSeances([&](IPtr<IResultatParCode>* r) { return ModifierLieuProgrammationPunition(lieu, r, 0); }, MPU_Lieu);
}

void TFicheSaisiePunition::CBFonctionSurveillantChange(TComponent*) {
  if (Remplissage) return;
  Remplissage = true;
  RemplirComboPersonnesFonction(*CBSurveillant, ArticleCombo(*CBFonctionSurveillant));
  // As for the requester, the empty person is put in front and nothing is sent until someone is
  // chosen.
  CBSurveillant->SetItemIndex(0);
  Remplissage = false;
}

void TFicheSaisiePunition::CBSurveillantChange(TComponent*) {
  if (Remplissage || ArticleCombo(*CBSurveillant) == 0) return;
  uint32_t agent = 0, professeur = 0;
  // The function and the person go together, which is why both bits are marked as shared below.
  PersonneDeCombo(*CBFonctionSurveillant, *CBSurveillant, agent, professeur);
  AppliquerAuxSeances(
      [&](IPtr<IResultatParCode>* r) { return ModifierNumerosSurveillantsProgrammationPunition(agent, professeur, r, 0); },
      MPU_FonctionSurveillant | MPU_Surveillant);
}

// Done or not done ends a postponing: a postponed session takes back its day of report.
void TFicheSaisiePunition::RBEffectueeClick(TComponent*) {
  if (Remplissage || (!RBEffectuee->Checked() && !RBNonEffectuee->Checked())) return;
  const int32_t etat = RBEffectuee->Checked() ? 1 : 2;
  AppliquerAuxSeances(
      [&](IPtr<IResultatParCode>* r) {
        // Read before the state is changed, from the session SurArticleEntite has just made
        // current. The day of report is cleared only if the new state was accepted, as && stops at
        // the first refusal; a session that wasn't postponed gets no second order.
        const bool reportee = ProgrammationPunitionCourante().DateReport > 0;
        return ModifierEtatProgrammationPunition(etat, r, 0) &&
               (!reportee || ModifierChampEntite<TModifierDateReportProgrammationPunition>(0.0, 0, r));
      },
      MPU_Etat);
}

void TFicheSaisiePunition::EditCommentaireExit(TComponent*) {
  const std::string texte = TexteMemoPourBase(*EditCommentaire);
  if (Remplissage || !TexteChange(Masque, MPU_Commentaire, texte, Ligne.CommentaireSeance)) return;
  AppliquerAuxSeances(
      [&](IPtr<IResultatParCode>* r) {
        return ModifierChampEntite<TModifierCommentaireProgrammationPunition>(texte, 0, r);
      },
      MPU_Commentaire);
}

// Publishes, or stops publishing, the dossier that contains the given element. The search is in
// its own block so that the elements' table is back at its position before the order runs. If no
// dossier holds the element the number stays 0.
bool ModifierPublicationDossierDeElement(uint32_t element, uint8_t genre, bool publie, IPtr<IResultatParCode>* resultat) {
  uint32_t dossier = 0;
  {
    TTableDomaine::TPosition position(TableElementDossier());
    if (RechercherElementDossierDeElement(element, genre)) dossier = ElementDossierCourant().NumeroDossier;
  }
  // The dossier published with its elements, as the dossier screen does.
  return SurArticleEntite<TEntiteDossier>(dossier, resultat, [&] {
    auto* ordre = Creer<TOrdreModifierPublicationWebDossier>(uint8_t{0});
    ordre->EcrireParametreBooleen(2, publie);
    ordre->EcrireParametreBooleen(3, true);
    return ExecuterOrdreEntite(ordre, resultat);
  });
}

// Asks for a date under the field. `date` goes in as the proposed day and comes out as the chosen
// one, and counts only when the return is true. False covers a disabled field, a choice given up
// and a date out of the limits, the last alone with a message; callers then send nothing.
bool ChoisirDateDansLimites(TCustomPanel& champ, const char* cle, const char* defaut, const TDatesLimitesPunitions& limites,
                            double& date, bool sansDate) {
  if (!champ.Enabled()) return false;
  const TPoint point = champ.ClientToScreen({0, champ.Height()});
  // Without a date, today is proposed, brought inside the limits: after the last day of the
  // period, the last day is proposed. The time of day is dropped, as a whole day is being chosen.
  if (date <= 0) date = std::min(std::max(std::floor(MaintenantCalendrier()), limites.Premiere), limites.Derniere);
  if (!ChoisirDate(TraduireCleOuDefaut(cle, defaut), point, date, limites.Premiere, limites.Derniere, sansDate ? 0 : 1))
    return false;
  // The date is checked again after the choice. The value 0, "no date", lies outside the limits
  // and passes only when the caller allowed it with `sansDate`.
  if ((sansDate && date == 0) || EstDateAutoriseePunitions(limites, date)) return true;
  AfficherMessage(true,
                  TexteSaisiePunition("EcnSaisiePunitionDateHorsLimites", "La date doit \xEAtre comprise entre le ") +
                      DateCourteVersTexte(limites.Premiere) + " - " + DateCourteVersTexte(limites.Derniere) + ".",
                  "", kmInformation, bmOk);
  return false;
}

bool TFicheSaisiePunition::ChoisirDateAutorisee(TCustomPanel& champ, const char* cle, const char* defaut, double& date,
                                                bool sansDate) {
  return ChoisirDateDansLimites(champ, cle, defaut, DatesLimites, date, sansDate);
}

void TFicheSaisiePunition::DTDateDemandeDblClick(TComponent*) {
  // Dates that differ give 0, so the choice opens on today and not on the date of the row shown.
  double date = (Masque & MPU_DateDemande) != 0 ? Ligne.DateDemande : 0;
  if (!ChoisirDateAutorisee(*DTDateDemande, "EcnSaisiePunitionDateDemande", "Date de la demande :", date)) return;
  AppliquerAuxPunitions(
      [&](uint32_t punition, IPtr<IResultatParCode>* resultat) {
        return SurArticleEntite<TEntitePunition>(punition, resultat,
                                                 [&] { return ModifierDateDemandePunition(date, 0, resultat); });
      },
      MPU_DateDemande);
}

void TFicheSaisiePunition::DTDateExecutionDblClick(TComponent*) {
  double date = (Masque & MPU_DateExecution) != 0 ? Ligne.DateExecution : 0;
  if (!ChoisirDateAutorisee(*DTDateExecution, "EcnSaisiePunitionDate", "Date :", date)) return;
  AppliquerAuxSeances(
      [&](IPtr<IResultatParCode>* r) {
        return ModifierChampEntite<TModifierDateExecutionProgrammationPunition>(date, 0, r);
      },
      MPU_DateExecution);
}

void TFicheSaisiePunition::DTDateEffectiveDblClick(TComponent*) {
  // This field isn't kept by the constructor, so it is looked up by name. It is enabled only for a
  // session marked done, which ChoisirDateDansLimites checks first.
  TCustomPanel& champ = ControleFiche<TCustomPanel>(*this, "DTDateEffective");
  double date = (Masque & MPU_DateRealisation) != 0 ? Ligne.DateRealisation : 0;
  if (!ChoisirDateAutorisee(champ, "EcnSaisiePunitionEffectuee", "Effectu\xE9" "e le :", date)) return;
  AppliquerAuxSeances(
      [&](IPtr<IResultatParCode>* r) {
        return ModifierChampEntite<TModifierDateRealisationProgrammationPunition>(date, 0, r);
      },
      MPU_DateRealisation | MPU_Etat);
}

// Postponing asks the day the detention is put off to; without a day chosen nothing changes.
void TFicheSaisiePunition::RBReporteClick(TComponent*) {
  if (Remplissage || !RBReporte->Checked()) return;
  const bool deja = Ligne.DateReport > 0;
  TCustomPanel& champ = ControleFiche<TCustomPanel>(*this, "DTDateReport");
  // Must come before the choice: the field is disabled as long as the session isn't postponed, and
  // ChoisirDateDansLimites refuses a disabled field.
  champ.SetEnabled(true);
  double date = Ligne.DateReport;
  if (!ChoisirDateAutorisee(champ, "EcnSaisiePunitionReporte", "Report\xE9" "e au :", date)) {
    // Choice given up: the button and the field go back to what they were, with the flag raised so
    // that unchecking isn't handled as a click.
    Remplissage = true;
    RBReporte->SetChecked(deja);
    champ.SetEnabled(deja);
    Remplissage = false;
    return;
  }
  EnvoyerDateReport(date);
}

// Another day of report, or "no date" to take the postponing back.
void TFicheSaisiePunition::DTDateReportDblClick(TComponent*) {
  TCustomPanel& champ = ControleFiche<TCustomPanel>(*this, "DTDateReport");
  double date = Ligne.DateReport;
  // True allows "no date": the 0 it gives is sent like a day and clears the report.
  if (ChoisirDateAutorisee(champ, "EcnSaisiePunitionReporte", "Report\xE9" "e au :", date, true)) EnvoyerDateReport(date);
}

// Shared by the first postponing, the change of day and its removal, the last being a date of 0.
void TFicheSaisiePunition::EnvoyerDateReport(double date) {
  AppliquerAuxSeances(
      [&](IPtr<IResultatParCode>* r) { return ModifierChampEntite<TModifierDateReportProgrammationPunition>(date, 0, r); }, 0);
}

void TFicheSaisiePunition::LumPanelCourrierTypeDblClick(TComponent*) {
  uint32_t modele = 0;
  // The field's state is tested here because the mailing button calls this method too and is
  // enabled on the right alone: once a letter has been sent the field is disabled and nothing
  // opens. The templates offered are those of the shown punishment's kind.
  if (!LumPanelCourrierType->Enabled() ||
      !ChoisirModelePublipostage(LumPanelCourrierType, false, CategoriesLettreTypeNaturePunition(Ligne.Genre), modele))
    return;
  AppliquerAuxPunitions(
      [&](uint32_t punition, IPtr<IResultatParCode>* resultat) {
        return SurArticleEntite<TEntitePunition>(punition, resultat,
                                                 [&] { return ModifierLettreTypePunition(modele, 0, resultat); });
      },
      0);
}

void TFicheSaisiePunition::LumPanelSMSTypeDblClick(TComponent*) {
  uint32_t modele = 0;
  // Disabled when an SMS has been sent, when a pupil has no guardian to receive it or without the
  // right, as worked out by CalculerPublipostagePunitions.
  if (!LumPanelSMSType->Enabled() || !ChoisirModelePublipostage(LumPanelSMSType, true, 0, modele)) return;
  AppliquerAuxPunitions(
      [&](uint32_t punition, IPtr<IResultatParCode>* resultat) {
        return SurArticleEntite<TEntitePunition>(punition, resultat,
                                                 [&] { return ModifierSMSTypePunition(modele, 0, resultat); });
      },
      0);
}

// The reasons' editor: the reason validated there is given to the selected punishments.
void TFicheSaisiePunition::BtnMotifClick(TComponent*) {
  uint32_t objet = ArticleCombo(*CBMotif);
  // `objet` goes in as the reason shown and comes back as the one validated; the return tells
  // whether there was a validation.
  const bool choisi = EditerEtSelectionnerObjetDossier(GOD_Comportement, objet);
  // The editor may have renamed or added reasons: the combo lists them again.
  Remplissage = true;
  RemplirComboObjetsDossier<TUtilitaireAffichageObjetDossierVieScolaire>(GOD_Comportement, true, *CBMotif);
  SelectionnerArticleCombo(*CBMotif, (Masque & MPU_Motif) != 0 ? Ligne.ObjetDossier : 0);
  Remplissage = false;
  if (!choisi || objet == 0) return;
  // The list has just been rebuilt on the stored reason, so the validated one is selected and the
  // handler called by hand. It reads the combo, and the flag must be down by then or it would
  // return at once.
  SelectionnerArticleCombo(*CBMotif, objet);
  CBMotifChange(CBMotif);
}

// The rooms' editor: the room validated there is given to the sessions the panel changes.
void TFicheSaisiePunition::BtnSalleClick(TComponent*) {
  uint32_t lieu = ArticleCombo(*CBLieu);
  const bool choisi = EditerEtSelectionnerLieuDossierVieScolaire(lieu);
  if (choisi && lieu != 0) {
    // A validated room needs no refill here, since sending the order already refills the panel,
    // rooms included.
    AppliquerAuxSeances([&](IPtr<IResultatParCode>* r) { return ModifierLieuProgrammationPunition(lieu, r, 0); }, MPU_Lieu);
    return;
  }
  // The rooms may have changed in the editor: the panel lists them again.
  ActualiserFicheSaisiePunition();
}

void TFicheSaisiePunition::BtnFixerFicheClick(TComponent*) {
  // Switches between modes 1 and 2; any mode other than 2 goes to 2. The host, if it has set a
  // function, applies the change.
  ModeAffichage = ModeAffichage == 2 ? 1 : 2;
  if (ChangerModeAffichage) ChangerModeAffichage(ModeAffichage);
}

// The form is hidden, not destroyed: its row, selection and controls remain for the next display.
void TFicheSaisiePunition::BtnFermerClick(TComponent*) { Hide(); }

// The SMS to the guardians about the shown punishment, through the program's sender.
void TFicheSaisiePunition::SpeedButtonSMSClick(TComponent*) { AppelerCrochetEcran(CrochetsEcrans().EnvoyerSMSPunitionCourante); }

// Registers the same description and handlers the constructor uses, so the form made by the
// builder and the one made directly can't differ.
void EnregistrerFicheSaisiePunition() {
  EnregistrerDescriptionFiche("FicheSaisiePunition", DescriptionSaisiePunition(), GestionnairesSaisiePunition());
}

}  // namespace korvale
