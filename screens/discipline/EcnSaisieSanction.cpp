/*
 * Builds and runs the panel that enters disciplinary sanctions. The controls come from a table of
 * form rows whose event names are bound to the class's handlers, and the constructor then looks
 * them up by name. The displayed row, the selection and the mask of shared values are the state
 * everything works from: the panel is filled from them, and bits missing from the mask blank the
 * matching control. A change goes the other way, from a handler through one sending method that
 * runs an order per selected sanction, then reads rows and mask again and refills the panel.
 * Filling is done under a flag that silences the change handlers, so that showing a value does not
 * send it.
 */
#include "screens/discipline/EcnSaisieSanction.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "domain/reference/KorAgent.h"
#include "domain/schoollife/KorElementDossier.h"
#include "domain/schoollife/KorNatureSanction.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "domain/schoollife/KorSanction.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/Traduction.h"
#include "messaging/letters/KorLettreType.h"
#include "messaging/sms/KorSMSType.h"
#include "platform/AffichageMessage.h"
#include "screens/discipline/EcnMotifDossier.h"
#include "screens/discipline/KorLignesDossierEleve.h"
#include "screens/discipline/PublipostageSaisie.h"
#include "screens/general/EcnSelectionValeurs.h"
#include "screens/general/KorAffParametreDossier.h"
#include "screens/general/RegistresFiches.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "users/DroitsSession.h"

namespace korvale {

namespace {

// Width of the label column; the publication check box and the mailing part use it too, so
// changing it keeps the fields aligned.
constexpr int32_t kEtiquetteSanction = 110;

TLigneFiche PanneauSanction(const std::string& nom, const std::string& parent, TPlacement placement) {
  return {nom, "TPanel", parent, placement, {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}};
}
// A row of the panel: one pixel under the row above.
TLigneFiche LigneSanction(const std::string& nom, const std::string& parent) {
  return PanneauSanction(nom, parent, Empiler(1, 0).Taille(TPlacement::Reste, 24));
}
// A section has a height of 0 and takes its size from its contents, where a row has a fixed 24.
TLigneFiche SectionSanction(const std::string& nom, const std::string& parent) {
  return PanneauSanction(nom, parent, Empiler(1, 0).Taille(TPlacement::Reste, 0).ReduireAuContenu());
}
TLigneFiche EtiquetteSanction(const std::string& nom, const std::string& parent, TLibelleFiche texte,
                              int32_t largeur = kEtiquetteSanction) {
  return {nom, "TLabel", parent, EmpilerLigne(8, 4).Taille(largeur, 16), std::move(texte)};
}
// An empty `changement` leaves the combo without an OnChange. Otherwise it is the name of a
// handler, which must also be in GestionnairesSaisieSanction.
TLigneFiche ComboSanction(const std::string& nom, const std::string& parent, int32_t largeur, const std::string& changement) {
  TLigneFiche l{nom, "TComboBox", parent, EmpilerLigne(0, 1).Taille(largeur, 21).EcartApres(4), {}, {}, clNone, 0,
                {{"Style", "csDropDownList"}}};
  if (!changement.empty()) l.Evenements = {{"OnChange", changement}};
  return l;
}
// A date field: the calendar opens on a double click.
TLigneFiche DateSanction(const std::string& nom, const std::string& parent, const std::string& choix) {
  return {nom, "TLumPanel", parent, EmpilerLigne(0, 1).Taille(100, 21).EcartApres(8), {}, {}, clWhite, 0,
          {{"BevelOuter", "bvLowered"}}, {{"OnDblClick", choix}}};
}
TLigneFiche PuceSanction(const std::string& nom, const std::string& parent, TLibelleFiche texte) {
  return {nom, "TBCPuceTitre", parent, Empiler(4, 2).Taille(TPlacement::Reste, 20), std::move(texte),
          TPoliceFiche(9, fsBold, "Arial")};
}
TLigneFiche BoutonSanction(const std::string& nom, const std::string& parent, TLibelleFiche texte, int32_t largeur,
                           const std::string& clic = {}) {
  TLigneFiche l{nom, "TButton", parent, EmpilerLigne(0, 0).Taille(largeur, 23).EcartApres(4), std::move(texte)};
  if (!clic.empty()) l.Evenements = {{"OnClick", clic}};
  return l;
}

// The static is built once, at the first call, and the same reference then serves the constructor
// and the registration. The rows go in order: the shared head, the sanction's own rows, then the
// mailing part, each parent being named by its row's name.
const TDescriptionFiche& DescriptionSaisieSanction() {
  static const TDescriptionFiche d = [] {
    TDescriptionFiche d = TeteSaisieDiscipline("FicheSaisieSanction",
                                               {"EcnSaisieSanctionTitreFiche", "Saisie d'une sanction"}, 460,
                                               "PanelTitreSaisieSanction");
    // These labels are UTF-8, unlike the Windows-1252 defaults used further down. Some literals
    // are cut in two after an accent because a hexadecimal escape would otherwise swallow a
    // following letter such as c or e.
    const TDescriptionFiche suite = {
      {"LabelTitre", "TLabel", "PanelTitreSaisieSanction", EmpilerLigne(4, 3).Taille(TPlacement::Reste, 16).EcartApres(6),
       {"EcnSaisieSanctionDetail", "D\xC3\xA9tail de la sanction"}, TPoliceFiche(9, fsBold, "Arial")},
      SectionSanction("PanelSanction", "PanelFondSaisie"),
      SectionSanction("PanelBase", "PanelSanction"),
      PuceSanction("PuceTitreNotification", "PanelBase", {"EcnAffSaisieSanctionNotificationDe", "Notification"}),
      LigneSanction("LigneDateDemande", "PanelBase"),
      EtiquetteSanction("Label6", "LigneDateDemande", {"EcnSaisieSanctionDateDecision", "Date de d\xC3\xA9" "cision : "}),
      DateSanction("DTDateDemande", "LigneDateDemande", "DTDateDemandeDblClick"),
      LigneSanction("LigneMotif", "PanelBase"),
      EtiquetteSanction("LabelMotif", "LigneMotif", {"EcnSaisieSanctionMotif", "Motif :"}),
      ComboSanction("ComboObjet", "LigneMotif", 280, "ComboObjetChange"),
      BoutonSanction("BtnMotif", "LigneMotif", {"", "..."}, 24, "BtnMotifClick"),
      SectionSanction("PanelPeriode", "PanelSanction"),
      LigneSanction("LignePeriode", "PanelPeriode"),
      EtiquetteSanction("LabelPeriode", "LignePeriode", {"EcnSaisieSanctionDu", "Du :"}),
      DateSanction("DTSanctionDebut", "LignePeriode", "DTSanctionDebutDblClick"),
      PanneauSanction("PanelFinPeriode", "LignePeriode", EmpilerLigne(0, 0).Taille(0, 24).ReduireAuContenu()),
      {"LabelAu", "TLabel", "PanelFinPeriode", EmpilerLigne(0, 4).Taille(20, 16), {"EcnSaisieSanctionAu", "au"}},
      DateSanction("DTSanctionFin", "PanelFinPeriode", "DTSanctionFinDblClick"),
      PanneauSanction("PanelRBMAM", "LignePeriode", EmpilerLigne(0, 0).Taille(0, 24).ReduireAuContenu()),
      {"RBMatin", "TRadioButton", "PanelRBMAM", EmpilerLigne(0, 3).Taille(64, 17), {"EcnSaisieSanctionMatin", "Matin"}, {},
       clNone, 0, {}, {{"OnClick", "RBMatinAMClick"}}},
      {"RBAprem", "TRadioButton", "PanelRBMAM", EmpilerLigne(0, 3).Taille(90, 17).EcartApres(8),
       {"EcnSaisieSanctionAprem", "Apr\xC3\xA9s-midi"}, {}, clNone, 0, {}, {{"OnClick", "RBMatinAMClick"}}},
      LigneSanction("PanelDuree", "PanelPeriode"),
      EtiquetteSanction("Label15", "PanelDuree", {"EcnSaisieSanctionDuree", "Dur\xC3\xA9" "e :"}),
      ComboSanction("CBDuree", "PanelDuree", 70, "CBDureeChange"),
      ComboSanction("CBTypeDuree", "PanelDuree", 110, "CBTypeDureeChange"),
      {"LabelNombreJoursOuvres", "TLabel", "PanelDuree", EmpilerLigne(4, 4).Taille(TPlacement::Reste, 16).EcartApres(4)},
      LigneSanction("PanelDecideur", "PanelSanction"),
      EtiquetteSanction("Label16", "PanelDecideur", {"EcnSaisieSanctionDecideur", "D\xC3\xA9" "cideur :"}),
      ComboSanction("CBDecideur", "PanelDecideur", 280, "CBDecideurChange"),
      BoutonSanction("BtnDecideur", "PanelDecideur", {"", "..."}, 24),
      {"chkbPublicationDossierDansEspaceParents", "TCheckBox", "PanelSanction",
       Empiler(2, 8 + kEtiquetteSanction).Taille(260, 17),
       {"EcnSaisieSanctionPublicationDossier", "Publier le dossier sur l'Espace Parents"}, {}, clNone, 0,
       {{"Visible", "False"}}, {{"OnClick", "chkbPublicationDossierDansEspaceParentsClick"}}},
      PanneauSanction("PanelValidation", "PanelFondSaisie", Empiler(2, 0).Taille(TPlacement::Reste, 56)),
      EtiquetteSanction("Label10", "PanelValidation", {"EcnSaisieSanctionCommentaire", "Commentaire :"}),
      {"EditCommentaire", "TMemoOrthographe", "PanelValidation", EmpilerLigne(0, 2).Taille(TPlacement::Reste, 50).EcartApres(8),
       {}, {}, clNone, 0, {}, {{"OnExit", "EditCommentaireExit"}}},
    };
    d.insert(d.end(), suite.begin(), suite.end());
    AjouterPartiePublipostageSaisie(
        d, {"PanelFondSaisie", Empiler(1, 0).Taille(TPlacement::Reste, 0).ReduireAuContenu(),
            Empiler(1, 0).Taille(TPlacement::Reste, 24), kEtiquetteSanction,
            {"EcnSaisieSanctionPublipostage", "Publipostage"}, "TButton", 23});
    // The templates are chosen by a double click on their fields.
    for (TLigneFiche& l : d) {
      // The two template fields are not in the table above, so they are found by name once the
      // shared parts have been added. Appending keeps the events they may already have.
      if (l.Nom == "LumPanelCourrierType") l.Evenements.push_back({"OnDblClick", "LumPanelCourrierTypeDblClick"});
      if (l.Nom == "LumPanelSMSType") l.Evenements.push_back({"OnDblClick", "LumPanelSMSTypeDblClick"});
    }
    return d;
  }();
  return d;
}

// Joins the event names written in the form rows to the methods. A handler renamed or added in the
// rows has to be changed here as well. The closing, pin and SMS handlers have no row in the table
// above: their buttons belong to the shared parts.
const TGestionnairesFiche& GestionnairesSaisieSanction() {
  static const TGestionnairesFiche g = {
      {"CBDureeChange", &TFicheSaisieSanction::CBDureeChange},
      {"CBTypeDureeChange", &TFicheSaisieSanction::CBTypeDureeChange},
      {"RBMatinAMClick", &TFicheSaisieSanction::RBMatinAMClick},
      {"ComboObjetChange", &TFicheSaisieSanction::ComboObjetChange},
      {"SpeedButtonSMSClick", &TFicheSaisieSanction::SpeedButtonSMSClick},
      {"BtnFermerClick", &TFicheSaisieSanction::BtnFermerClick},
      {"BtnFixerFicheClick", &TFicheSaisieSanction::BtnFixerFicheClick},
      {"DTDateDemandeDblClick", &TFicheSaisieSanction::DTDateDemandeDblClick},
      {"DTSanctionDebutDblClick", &TFicheSaisieSanction::DTSanctionDebutDblClick},
      {"DTSanctionFinDblClick", &TFicheSaisieSanction::DTSanctionFinDblClick},
      {"CBDecideurChange", &TFicheSaisieSanction::CBDecideurChange},
      {"EditCommentaireExit", &TFicheSaisieSanction::EditCommentaireExit},
      {"chkbPublicationDossierDansEspaceParentsClick", &TFicheSaisieSanction::chkbPublicationDossierDansEspaceParentsClick},
      {"LumPanelCourrierTypeDblClick", &TFicheSaisieSanction::LumPanelCourrierTypeDblClick},
      {"LumPanelSMSTypeDblClick", &TFicheSaisieSanction::LumPanelSMSTypeDblClick},
      {"BtnMotifClick", &TFicheSaisieSanction::BtnMotifClick},
  };
  return g;
}

// The accented defaults given here are Windows-1252, so a text meant for a label still goes
// through TexteBaseVersEcran.
std::string TexteSanction(const char* cle, const char* defaut) { return TraduireCleOuDefaut(cle, defaut); }

// A duration in half units written as the combo shows it ("0.5", "1" ... "15").
std::string TexteDureeProposee(int32_t demis) {
  // An even count is a whole number, an odd one gets a decimal comma: 1 gives "0,5", 3 gives "1,5"
  // and 30 gives "15".
  if (demis % 2 == 0) return std::to_string(demis / 2);
  return std::to_string(demis / 2) + ",5";
}

}  // namespace

// With several students the name and class are dropped, since the row describes only one of them.
// Otherwise the title reads nature, " de ", student, then " - " and the class when there is one.
std::string DonnerTitreSaisieSanction(const TLigneSanctionAffichee& l, bool plusieursEleves) {
  if (plusieursEleves)
    return l.LibelleNature + "  " +
           TexteSanction("EcnAffSaisieSanctionElevesSelectionnes", "(\xE9l\xE8ves s\xE9lectionn\xE9s)");
  std::string titre = l.LibelleNature + " de " + l.NomEleve;
  if (!l.NomClasse.empty()) titre += " - " + l.NomClasse;
  return titre;
}

// The leading space is part of the text in each case. A value that differs over the selection
// gives " xxx", while a shared but unset date (0 or less) gives the space alone, so the two can be
// told apart.
std::string DonnerTexteDateSanction(bool commun, double date) {
  if (!commun) return " xxx";
  return date > 0 ? " " + DateCourteVersTexte(date) : " ";
}

TDispositionSanction DonnerDispositionSanction(const TLigneSanctionAffichee& l) {
  TDispositionSanction d;
  // A warning or a reprimand has no period at all, and the flags below that build on this one then
  // stay false for them.
  d.Periode = l.Genre != GNS_Avertissement && l.Genre != GNS_Blame;
  // A permanent exclusion has a start but no length, which is also why its label becomes "from"
  // instead of "on".
  d.Duree = d.Periode && l.Genre != GNS_ExclusionDefinitive;
  d.FinPeriode = l.Genre == GNS_ExclusionTemporaire || l.Genre >= 4;
  d.APartirDu = l.Genre == GNS_ExclusionDefinitive;
  // This is also true for a duration of 0, which is why the two uses below test 0 apart.
  const bool sousUnJour = l.GenreDuree == GDS_Jours && l.Duree < 1;
  // Half a day starts and ends on the same date, so no end is shown. A duration of 0 keeps the end
  // visible, and so does half a week, as only days count here.
  d.Fin = d.FinPeriode && (!sousUnJour || l.Duree == 0);
  // Any fractional number of days needs to know which half-day it starts on; whole days, and 0, do
  // not.
  d.MatinApresMidi = d.FinPeriode && l.GenreDuree == GDS_Jours && l.Duree != std::floor(l.Duree);
  // With a duration of 0 the working-day count follows the duration part, so it is hidden for a
  // permanent exclusion. Otherwise it is hidden only under one day.
  d.JoursOuvres = d.Periode && (l.Duree == 0 ? d.Duree : !sousUnJour);
  return d;
}

// Folds the selection into one state. Names survive only if they are the same everywhere, while
// the sent and no-recipient flags are raised by a single sanction. Sanctions that no longer exist
// are skipped; if none is left, the names are empty and the rights alone decide what can be
// changed.
TEtatPublipostageSanctions CalculerPublipostageSanctions(const std::vector<uint32_t>& selection, bool droitCourriers,
                                                         bool droitSMS) {
  TEtatPublipostageSanctions e;
  bool premier = true;
  for (uint32_t sanction : selection) {
    if (!EstSanction(sanction)) continue;
    const TArticleSanction s = CopieArticle<TArticleSanction>(TableSanction(), sanction);
    // No template, or a template table that is not served, gives an empty name, which is then
    // compared like any other: one sanction with a letter and one without show an empty field.
    const std::string courrier =
        s.NumeroLettreType != 0 && EstTableServie(".LTY") ? DonnerLibelleLettreType(s.NumeroLettreType) : "";
    const std::string sms =
        s.NumeroSMSType != 0 && EstTableServie(".STY") ? DonnerLibelleSMSTypeDeReference(s.NumeroSMSType) : "";
    // The first existing sanction sets the names to compare with. Without this case the initial
    // empty names would differ from any template and the result would stay empty.
    if (premier) {
      e.NomCourrier = courrier;
      e.NomSMS = sms;
    } else {
      // Once emptied, a name cannot come back: a later sanction either has an empty name too or
      // differs and empties it again.
      if (e.NomCourrier != courrier) e.NomCourrier.clear();
      if (e.NomSMS != sms) e.NomSMS.clear();
    }
    premier = false;
    e.CourrierEnvoye = e.CourrierEnvoye || s.CourrierEnvoye != 0;
    e.SMSEnvoye = e.SMSEnvoye || s.SMSEnvoye != 0;
    e.SansDestinataire = e.SansDestinataire || (s.NumeroEleve != 0 && EstEleveSansResponsable(s.NumeroEleve));
  }
  // One letter already sent locks the template for the whole selection, because a change would be
  // sent to each of its sanctions.
  e.CourrierModifiable = !e.CourrierEnvoye && droitCourriers;
  // The SMS has one more condition than the letter: a single student without a recipient locks it,
  // and its field then shows that text in place of the template.
  e.SMSModifiable = !e.SMSEnvoye && !e.SansDestinataire && droitSMS;
  e.LabelSMSActif = !e.SansDestinataire;
  e.TexteSMSType = e.SansDestinataire ? TexteSanction("EcnSaisiePunitionAucunDestinataire", "Aucun destinataire") : e.NomSMS;
  // The sent notices are given for a single sanction only. Over several, the flag may come from
  // just one of them.
  if (selection.size() < 2) {
    if (e.CourrierEnvoye) e.TexteCourrierEnvoye = TexteSanction("EcnSaisiePunitionCourrierEnvoyeLe", "Courrier envoy\xE9");
    if (e.SMSEnvoye) e.TexteSMSEnvoye = TexteSanction("EcnSaisiePunitionSMSEnvoyeLe", "SMS envoy\xE9");
  }
  return e;
}

// The form must be built before anything else, as the lookups below find the controls by the names
// of the rows. The control pointers are set once here and used by the other methods without a
// test.
TFicheSaisieSanction::TFicheSaisieSanction(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionSaisieSanction(), GestionnairesSaisieSanction());
  const auto panneau = [this](const char* nom) { return &ControleFiche<TPanel>(*this, nom); };
  const auto lumPanel = [this](const char* nom) { return &ControleFiche<TCustomPanel>(*this, nom); };
  const auto etiquette = [this](const char* nom) { return &ControleFiche<TLabel>(*this, nom); };
  const auto combo = [this](const char* nom) { return &ControleFiche<TComboBox>(*this, nom); };
  PanelFondSaisie = lumPanel("PanelFondSaisie");
  DTDateDemande = lumPanel("DTDateDemande");
  DTSanctionDebut = lumPanel("DTSanctionDebut");
  DTSanctionFin = lumPanel("DTSanctionFin");
  LumPanelCourrierType = lumPanel("LumPanelCourrierType");
  LumPanelSMSType = lumPanel("LumPanelSMSType");
  PanelSanction = panneau("PanelSanction");
  PanelPeriode = panneau("PanelPeriode");
  PanelFinPeriode = panneau("PanelFinPeriode");
  PanelRBMAM = panneau("PanelRBMAM");
  PanelDuree = panneau("PanelDuree");
  PanelValidation = panneau("PanelValidation");
  PanelPublipostage = panneau("PanelPublipostage");
  LabelTitre = etiquette("LabelTitre");
  LabelPeriode = etiquette("LabelPeriode");
  LabelNombreJoursOuvres = etiquette("LabelNombreJoursOuvres");
  LabelAu = etiquette("LabelAu");
  LabelCourrierEnvoye = etiquette("LabelCourrierEnvoye");
  LabelSMSEnvoye = etiquette("LabelSMSEnvoye");
  LabelSMSType = etiquette("LabelSMSType");
  LabeCourrierType = etiquette("LabeCourrierType");
  ComboObjet = combo("ComboObjet");
  CBDecideur = combo("CBDecideur");
  CBDuree = combo("CBDuree");
  CBTypeDuree = combo("CBTypeDuree");
  RBMatin = &ControleFiche<TRadioButton>(*this, "RBMatin");
  RBAprem = &ControleFiche<TRadioButton>(*this, "RBAprem");
  EditCommentaire = &ControleFiche<TMemo>(*this, "EditCommentaire");
  Publication = &ControleFiche<TCheckBox>(*this, "chkbPublicationDossierDansEspaceParents");
  RemplirDecideurs();
}

// Refills the deciders with an empty item followed by the staff in name order. Position n is
// therefore the n-th agent of that walk, which CBDecideurChange relies on to find the agent again.
void TFicheSaisieSanction::RemplirDecideurs() {
  // The flag is put back as it was instead of being lowered, because this also runs in the middle
  // of the panel's filling. Lowering it there would wake the handlers too early.
  const bool remplissage = Remplissage;
  Remplissage = true;
  const int32_t choisi = CBDecideur->ItemIndex();
  CBDecideur->Items().Clear();
  CBDecideur->Items().Add("");
  if (EstTableServie(".AGE"))
    ParcourirAgentsParNom([this] {
      // Returning false lets the walk go on to the next agent.
      CBDecideur->Items().Add(TexteBaseVersEcran(DonnerNomAgentFormate(2, false, false)));
      return false;
    });
  // The position is kept, not the person. If the list has shrunk below it, the empty item is
  // chosen: position 11 with 10 items left becomes 0.
  CBDecideur->SetItemIndex(choisi < CBDecideur->Items().Count() ? choisi : 0);
  Remplissage = remplissage;
}

// Takes over the row, mask and selection, then derives from the selection whether several students
// are concerned and which dates may be chosen. These must be set before the title and the filling,
// which read them.
void TFicheSaisieSanction::AfficherSaisieSanction(const TLigneSanctionAffichee& ligne, const std::vector<uint32_t>& selection,
                                                  uint32_t masque) {
  // While the panel is not displayed the call changes nothing, so the former row, mask and
  // selection stay in place.
  if (!Affiche) return;
  Ligne = ligne;
  Masque = masque;
  Selection = selection;
  PlusieursEleves = false;
  std::vector<uint32_t> eleves;
  for (uint32_t s : selection) {
    if (!EstSanction(s)) continue;
    // One entry is added per sanction, so a student with two sanctions is there twice. A single
    // student other than the row's is enough to switch the title to its plural form.
    eleves.push_back(CopieArticle<TArticleSanction>(TableSanction(), s).NumeroEleve);
    if (eleves.back() != ligne.Eleve) PlusieursEleves = true;
  }
  DatesLimites = CalculerDatesLimitesEleves(eleves);
  LabelTitre->SetCaption(TexteBaseVersEcran(DonnerTitreSaisieSanction(Ligne, PlusieursEleves)));
  ActualiserFicheSaisieSanction();
}

// Shows the stored row and mask in the controls: lists first, then values, then the visible parts
// and the layout. It does not read the sanctions again, so after a change `Ligne` and `Masque`
// must be refreshed before the call.
void TFicheSaisieSanction::ActualiserFicheSaisieSanction() {
  // While this is set the change handlers return at once. Without it, clearing a list or choosing
  // an item could send an order for the whole selection.
  Remplissage = true;
  // The lists.
  ComboObjet->Items().Clear();
  // The same walk, over kind 0, finds the reason's position below and turns a position back into a
  // reason in ComboObjetChange. The three must keep the same order and filter.
  if (EstTableServie(".ODO"))
    ParcourirObjetsDossierDuGenre(0, [this] {
      ComboObjet->Items().Add(TexteBaseVersEcran(DonnerNomObjetDossier(TableObjetDossier().NumeroCourant())));
      return false;
    });
  RemplirDecideurs();
  // Kept as a local function because the list may have to be filled a second time, when a stored
  // duration is not among those offered.
  const auto remplirDurees = [this] {
    CBDuree->Items().Clear();
    for (int32_t demis : DureesProposees()) CBDuree->Items().Add(TexteDureeProposee(demis));
  };
  remplirDurees();
  CBTypeDuree->Items().Clear();
  // The order of the items matters: the position is used directly as the kind of duration, both
  // when it is shown and when it is sent.
  for (const auto& [cle, defaut] : {std::pair{"KorSanctionJour", "jour(s)"}, std::pair{"KorSanctionSemaine", "semaine(s)"},
                                    std::pair{"KorSanctionMois", "mois"}})
    CBTypeDuree->Items().Add(TexteCleVersEcran(cle, defaut));

  // The publication.
  Publication->SetVisible((Masque & MSA_Publication) != 0);
  Publication->SetChecked(Ligne.DossierPublie != 0);
  Publication->SetEnabled(AvecDroitSaisieSanctions());

  // Without a shared nature no layout by kind fits the whole selection, so the values and parts
  // below are left untouched. The flag has to be lowered on this exit too, or the handlers would
  // stay silent.
  if ((Masque & MSA_Nature) == 0) {
    Remplissage = false;
    return;
  }
  const bool droit = AvecDroitSaisieSanctions();
  if (EstTableServie(".ODO")) {
    // The reason's place among the behaviour subjects.
    int32_t place = -1, rang = 0;
    // The walk stops at the stored reason, giving its position counted from 0: the third one gives
    // 2. If it is not found the place stays -1 and nothing is selected.
    ParcourirObjetsDossierDuGenre(0, [&] {
      if (TableObjetDossier().NumeroCourant() == Ligne.ObjetDossier) place = rang;
      ++rang;
      return place >= 0;
    });
    ComboObjet->SetItemIndex((Masque & MSA_Motif) != 0 ? place : -1);
  }
  ComboObjet->SetEnabled(droit);
  DTDateDemande->SetEnabled(droit);
  DTDateDemande->SetCaption(TexteBaseVersEcran(DonnerTexteDateSanction((Masque & MSA_DateDecision) != 0, Ligne.DateDecision)));
  DTSanctionDebut->SetCaption(TexteBaseVersEcran(DonnerTexteDateSanction((Masque & MSA_DateDebut) != 0, Ligne.DateDebut)));
  // The start can be changed only when the displayed row already has one.
  DTSanctionDebut->SetEnabled(Ligne.DateDebut > 0 && droit);
  DTSanctionFin->SetCaption(TexteBaseVersEcran(DonnerTexteDateSanction((Masque & MSA_DateFin) != 0, Ligne.DateFin)));
  LabelNombreJoursOuvres->SetCaption(TexteBaseVersEcran(DonnerTexteJoursOuvresSanction(Ligne.DateDebut, Ligne.DateFin)));
  // Differing deciders show the empty item. No order goes out for that, as the filling flag is
  // still set.
  CBDecideur->SetItemIndex((Masque & MSA_Decideur) != 0 ? Ligne.RangDecideur : 0);
  CBDecideur->SetEnabled(droit);
  if ((Masque & MSA_Duree) != 0) {
    bool insere = false;
    // The place returned refers to the list after a possible insertion. If the duration was
    // inserted, the combo is one item behind and must be refilled before the position is set, or
    // it would show the wrong item.
    const int32_t place = InsererDureeProposee(Ligne.Duree, &insere);
    if (insere) remplirDurees();
    CBDuree->SetItemIndex(place);
    CBTypeDuree->SetItemIndex(Ligne.GenreDuree);
    DureeCourante = Ligne.Duree;
  } else {
    // Differing durations leave no duration selected and the kind on days. A duration picked from
    // this state is thus sent in days to each selected sanction.
    CBTypeDuree->SetItemIndex(GDS_Jours);
    CBDuree->SetItemIndex(-1);
    DureeCourante = 0;
  }
  CBDuree->SetEnabled(droit);
  CBTypeDuree->SetEnabled(droit);
  if ((Masque & MSA_DemiJournee) != 0) {
    RBMatin->SetChecked(Ligne.DemiJournee == 0);
    RBAprem->SetChecked(Ligne.DemiJournee == 1);
  }
  EditCommentaire->SetText((Masque & MSA_Commentaire) != 0 ? TexteBaseVersEcran(Ligne.Commentaire) : "");

  // The parts by kind.
  const TDispositionSanction d = DonnerDispositionSanction(Ligne);
  PanelPeriode->SetVisible(d.Periode);
  PanelDuree->SetVisible(d.Duree);
  PanelFinPeriode->SetVisible(d.FinPeriode && d.Fin);
  PanelRBMAM->SetVisible(d.MatinApresMidi);
  LabelNombreJoursOuvres->SetVisible(d.JoursOuvres);
  LabelPeriode->SetCaption(d.APartirDu ? TexteCleVersEcran("EcnSaisieSanctionAPartirDu", "A partir du :")
                                       : TexteCleVersEcran("EcnSaisieSanctionDu", "Du :"));

  // The mailing part.
  const TEtatPublipostageSanctions e =
      CalculerPublipostageSanctions(Selection, AvecDroitPublipostageSanctions(), AvecDroitSMSSanctions());
  // One right is enough to show the part; inside it the letter and the SMS are then enabled
  // separately.
  PanelPublipostage->SetVisible(AvecDroitPublipostageSanctions() || AvecDroitSMSSanctions());
  LabeCourrierType->SetEnabled(true);
  LumPanelCourrierType->SetCaption(TexteBaseVersEcran(e.NomCourrier));
  LumPanelCourrierType->SetEnabled(e.CourrierModifiable);
  // The font is a copy: only its colour is changed, and it takes effect when it is set back on the
  // control.
  TFont police = LumPanelCourrierType->Font();
  police.Color = e.CourrierModifiable ? clBlack : clGray;
  LumPanelCourrierType->SetFont(police);
  LumPanelSMSType->SetCaption(TexteBaseVersEcran(e.TexteSMSType));
  LumPanelSMSType->SetEnabled(e.SMSModifiable);
  police = LumPanelSMSType->Font();
  police.Color = e.SMSModifiable ? clBlack : clGray;
  LumPanelSMSType->SetFont(police);
  LabelSMSType->SetEnabled(e.LabelSMSActif);
  LabelCourrierEnvoye->SetCaption(TexteBaseVersEcran(e.TexteCourrierEnvoye));
  LabelSMSEnvoye->SetCaption(TexteBaseVersEcran(e.TexteSMSEnvoye));
  // On the SMS right alone: with no recipient the sending says that no SMS could be sent.
  ControleFiche<TControl>(*this, "SpeedButtonSMS").SetEnabled(AvecDroitSMSSanctions());

  PanelFondSaisie->SetVisible(true);
  // The layout is computed last, once the visible parts are settled, as the rows are stacked under
  // one another and sections fit their contents.
  ReplacerControles(*this);
  Remplissage = false;
}

// Lays the panel out again, with `remplir` also filling it from the stored row and mask.
void TFicheSaisieSanction::DisposerSaisieSanction(bool remplir) {
  if (!Affiche) return;
  if (remplir) ActualiserFicheSaisieSanction();
  ReplacerControles(*this);
}

// Finds the row again by the sanction's number, since its position in the list may have changed.
// If the sanction is no longer listed, the former copy is kept. The host is asked to repaint in
// both cases.
void TFicheSaisieSanction::RafraichirLigneSaisieSanction() {
  const int32_t i = LigneDeSanction(Ligne.Sanction);
  if (i >= 0) Ligne = LignesSanctionsAffichees()[size_t(i)];
  if (RepeindreListe) RepeindreListe();
}

// The common path of the panel's changes. A refusal does not stop the others: with three sanctions
// and the second refused, the first and third are changed and their rows refilled, and one message
// follows. `ordre` answers true when the change was made.
void TFicheSaisieSanction::EnvoyerAuxSelectionnees(const std::function<bool(uint32_t sanction)>& ordre) {
  bool refus = false;
  for (uint32_t s : Selection) {
    if (!EstSanction(s)) continue;
    if (ordre(s))
      RemplirLigneDeSanction(s);
    else
      refus = true;
  }
  // A change can make values shared or not (a new start moves some ends): the mask is read again.
  Masque = CalculerMasqueCommunSanctions(Selection);
  // The row comes before the filling, which reads it. The filling comes before the message, so
  // that the stored values are already visible behind it.
  RafraichirLigneSaisieSanction();
  // A refusal shows the stored values again, then says why.
  ActualiserFicheSaisieSanction();
  if (refus)
    AfficherMessage(true, TexteSanction("EcnSaisiePunitionModificationRefusee", "La modification a \xE9t\xE9 refus\xE9" "e."), "",
                    kmInformation, bmOk);
}

// Sends the duration together with its kind, for a number of days means nothing without it.
void TFicheSaisieSanction::CBDureeChange(TComponent*) {
  if (Remplissage || CBDuree->ItemIndex() < 0) return;
  const size_t i = size_t(CBDuree->ItemIndex());
  // The position is looked up in the offered durations, not in the item's text, so the combo and
  // that list must stay in step.
  if (i >= DureesProposees().size()) return;
  // The list counts in half units, and the conversion comes before the division to keep the half:
  // 3 gives 1.5, where an integer division would give 1.
  const float duree = float(DureesProposees()[i]) / 2;
  const uint8_t genre = uint8_t(std::max(0, CBTypeDuree->ItemIndex()));
  EnvoyerAuxSelectionnees([&](uint32_t s) { return ModifierDureeSanction(DonnerNumeroSanction(s), duree, genre); });
}

void TFicheSaisieSanction::CBTypeDureeChange(TComponent*) {
  if (Remplissage || CBTypeDuree->ItemIndex() < 0) return;
  const uint8_t genre = uint8_t(CBTypeDuree->ItemIndex());
  EnvoyerAuxSelectionnees([&](uint32_t s) { return ModifierGenreDureeSanction(DonnerNumeroSanction(s), genre); });
}

void TFicheSaisieSanction::RBMatinAMClick(TComponent* Sender) {
  if (Remplissage) return;
  // Both buttons share this handler. 0 is the morning and 1 the afternoon, the same values the
  // filling compares with.
  const uint8_t demi = Sender == RBAprem ? 1 : 0;
  EnvoyerAuxSelectionnees([&](uint32_t s) { return ModifierDemiJourneeDebutSanction(DonnerNumeroSanction(s), demi); });
}

void TFicheSaisieSanction::ComboObjetChange(TComponent*) {
  if (Remplissage || ComboObjet->ItemIndex() < 0) return;
  uint32_t objet = 0;
  int32_t rang = 0;
  // Counts the reasons in the order the combo was filled and stops at the chosen position, taking
  // that record's number.
  ParcourirObjetsDossierDuGenre(0, [&] {
    if (rang++ == ComboObjet->ItemIndex()) objet = TableObjetDossier().NumeroCourant();
    return objet != 0;
  });
  // This order takes no sanction as argument, so it is run through SurReference, once for each
  // selected sanction.
  EnvoyerAuxSelectionnees(
      [&](uint32_t s) { return TableSanction().SurReference(s, [&] { return ModifierObjetDossierSanction(objet); }); });
}

void TFicheSaisieSanction::SpeedButtonSMSClick(TComponent*) {
  if (EnvoyerSMS) EnvoyerSMS();
}

// The form is hidden, not destroyed, so its controls and state remain.
void TFicheSaisieSanction::BtnFermerClick(TComponent*) { Hide(); }

void TFicheSaisieSanction::BtnFixerFicheClick(TComponent*) {
  // Mode 2 goes back to 1, and any other value goes to 2. The panel only keeps the mode; moving it
  // is left to the host's function.
  ModeAffichage = ModeAffichage == 2 ? 1 : 2;
  if (ChangerModeAffichage) ChangerModeAffichage(ModeAffichage);
}

// Shared by the three date fields. `bit` tells whether the date is common to the selection, and
// `ecrire` is the order that stores it. The calendar is asked once and its date goes to each
// selected sanction.
void TFicheSaisieSanction::ChoisirDateSanctions(TCustomPanel& champ, uint32_t bit, double date, const char* cle,
                                                const char* defaut, bool (*ecrire)(uint32_t, double)) {
  if (Remplissage || !AvecDroitSaisieSanctions()) return;
  // A date that is not shared is passed as 0, so the calendar does not open on the value of one
  // sanction as if it held for all.
  double choisie = (Masque & bit) != 0 ? date : 0;
  // A cancelled choice or a date out of the limits ends here, before any order.
  if (!ChoisirDateDansLimites(champ, cle, defaut, DatesLimites, choisie)) return;
  EnvoyerAuxSelectionnees([&](uint32_t s) { return ecrire(s, choisie); });
}

void TFicheSaisieSanction::DTDateDemandeDblClick(TComponent*) {
  ChoisirDateSanctions(*DTDateDemande, MSA_DateDecision, Ligne.DateDecision, "EcnSaisieSanctionDateDecision",
                       "Date de d\xE9" "cision :", ModifierDateSanctionDeReference);
}

// A new start moves the ends before it.
void TFicheSaisieSanction::DTSanctionDebutDblClick(TComponent*) {
  ChoisirDateSanctions(*DTSanctionDebut, MSA_DateDebut, Ligne.DateDebut, "EcnSaisieSanctionDu", "Du :",
                       ModifierDateDebutSanctionDeReference);
}

// An end before a sanction's start is refused for that sanction, and said.
void TFicheSaisieSanction::DTSanctionFinDblClick(TComponent*) {
  ChoisirDateSanctions(*DTSanctionFin, MSA_DateFin, Ligne.DateFin, "EcnSaisieSanctionAu", "au",
                       ModifierDateFinSanctionDeReference);
}

void TFicheSaisieSanction::CBDecideurChange(TComponent*) {
  if (Remplissage || CBDecideur->ItemIndex() < 0) return;
  // The empty item is no decider; the others follow the staff in name order.
  const int32_t rang = CBDecideur->ItemIndex();
  // With position 3 the counter reaches 3 on the third agent, whose number is kept and ends the
  // walk. Position 0 skips the walk and leaves 0, which is sent as no decider.
  uint32_t agent = 0;
  int32_t n = 0;
  if (rang > 0)
    ParcourirAgentsParNom([&] {
      if (++n == rang) agent = TableAgent().NumeroCourant();
      return agent != 0;
    });
  // A chosen position with no matching agent sends nothing; passing 0 on would remove the decider
  // instead.
  if (rang > 0 && agent == 0) return;
  EnvoyerAuxSelectionnees([agent](uint32_t s) { return ModifierAgentSanctionDeReference(s, agent); });
}

// The comment left in its field is sent unless it is the stored one, or empty over comments that
// differ.
void TFicheSaisieSanction::EditCommentaireExit(TComponent*) {
  if (Remplissage) return;
  // The text is converted before it is cut, so the limit of 255 counts bytes of the stored form.
  // Cutting the screen text first could split an accented letter.
  const std::string texte = TexteEcranVersBase(EditCommentaire->Text()).substr(0, 255);
  const bool change = (Masque & MSA_Commentaire) != 0 ? texte != Ligne.Commentaire : !texte.empty();
  if (!change) return;
  EnvoyerAuxSelectionnees([&](uint32_t s) { return ModifierCommentaireSanctionDeReference(s, texte); });
}

// The letter template of the selected sanctions, among the sanctions' letters, while no letter was
// sent and the user may send them (the field is enabled then).
void TFicheSaisieSanction::LumPanelCourrierTypeDblClick(TComponent*) {
  if (Remplissage || !LumPanelCourrierType->Enabled()) return;
  uint32_t modele = 0;
  // Leaving the window without a choice sends nothing. The false and the category list ask for
  // letters; the SMS handler passes true and no category.
  if (!ChoisirModelePublipostage(LumPanelCourrierType, false, CATEGORIES_LETTRE_TYPE_SANCTION, modele)) return;
  EnvoyerAuxSelectionnees([modele](uint32_t s) { return ModifierLettreTypeSanctionDeReference(s, modele); });
}

// The SMS template, while no SMS was sent, someone can receive one and the user may send them.
void TFicheSaisieSanction::LumPanelSMSTypeDblClick(TComponent*) {
  // The enabled state set by the last filling carries the conditions, so they are not worked out
  // again here.
  if (Remplissage || !LumPanelSMSType->Enabled()) return;
  uint32_t modele = 0;
  if (!ChoisirModelePublipostage(LumPanelSMSType, true, 0, modele)) return;
  EnvoyerAuxSelectionnees([modele](uint32_t s) { return ModifierSMSTypeSanctionDeReference(s, modele); });
}

// The dossier reasons window; the reasons list is filled again after it, with what it created.
void TFicheSaisieSanction::BtnMotifClick(TComponent*) {
  OuvrirMotifsDossier();
  ActualiserFicheSaisieSanction();
}

// The dossiers that file the selected sanctions, published with their elements or withdrawn.
void TFicheSaisieSanction::chkbPublicationDossierDansEspaceParentsClick(TComponent*) {
  if (Remplissage) return;
  const bool publie = Publication->Checked();
  EnvoyerAuxSelectionnees(
      [publie](uint32_t s) {
        // Each order needs a place for its refusal, but its details are not shown: the sending
        // method gives one general message. A sanction with no dossier answers false and so counts
        // as refused.
        IPtr<IResultatParCode> resultat;
        return ModifierPublicationDossierDeElement(s, GED_Sanction, publie, &resultat);
      });
}

// Registers the same rows and handlers the constructor uses, under the form's name, so both always
// describe the same panel.
void EnregistrerFicheSaisieSanction() {
  EnregistrerDescriptionFiche("FicheSaisieSanction", DescriptionSaisieSanction(), GestionnairesSaisieSanction());
}

}  // namespace korvale
