#include "screens/discipline/EcnSaisiePunition.h"

#include <algorithm>
#include <cstdio>

#include "domain/reference/KorAgent.h"
#include "domain/reference/KorFonction.h"
#include "domain/reference/KorLibellesHeures.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/schoollife/KorNaturePunition.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorProfesseur.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "foundation/objects/ResultatParCode.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "users/DroitsSession.h"

namespace korvale {

TFicheSaisiePunition* FicheSaisiePunition = nullptr;

namespace {

constexpr int32_t kLargeurEtiquetteSaisiePunition = 118;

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
TLigneFiche LigneSaisiePunition(const std::string& nom, const std::string& parent) {
  return PanneauSaisiePunition(nom, parent, Empiler(0, 0).Taille(TPlacement::Reste, 24));
}
TLigneFiche EtiquetteSaisiePunition(const std::string& nom, const std::string& parent, TLibelleFiche texte,
                      int32_t largeur = kLargeurEtiquetteSaisiePunition) {
  return {nom, "TLabel", parent, EmpilerLigne(8, 4).Taille(largeur, 16), std::move(texte)};
}
TLigneFiche ComboSaisiePunition(const std::string& nom, const std::string& parent, int32_t largeur, const std::string& changement = {}) {
  TLigneFiche l{nom, "TComboBox", parent, EmpilerLigne(0, 1).Taille(largeur, 21).EcartApres(4), {}, {}, clNone, 0,
                {{"Style", "csDropDownList"}}};
  if (!changement.empty()) l.Evenements = {{"OnChange", changement}};
  return l;
}
TLigneFiche ChampDateSaisiePunition(const std::string& nom, const std::string& parent) {
  return {nom, "TLumPanel", parent, EmpilerLigne(0, 1).Taille(100, 21).EcartApres(8), {}, {}, clWhite, 0,
          {{"BevelOuter", "bvLowered"}}};
}
TLigneFiche PuceSaisiePunition(const std::string& nom, const std::string& parent, TLibelleFiche texte) {
  return {nom, "TBCPuceTitre", parent, Empiler(4, 2).Taille(TPlacement::Reste, 20), std::move(texte),
          TPoliceFiche(9, fsBold, "Arial")};
}
TLigneFiche MemoSaisiePunition(const std::string& nom, const std::string& parent) {
  return {nom, "TMemoOrthographe", parent, EmpilerLigne(0, 2).Taille(TPlacement::Reste, 50).EcartApres(8)};
}
TLigneFiche SectionSaisiePunition(const std::string& nom) {
  return {nom, "TPanel", "PanelFondSaisie", Empiler(0, 2).Taille(TPlacement::Reste, 0).ReduireAuContenu(), {}, {}, clNone,
          0, {{"BevelOuter", "bvNone"}}};
}

// A row of a label, a combo of the dossier's values and the button that edits them, put before the
// row `avant`.
void InsererLigneChoix(TDescriptionFiche& d, const std::string& avant, const std::string& ligne, const std::string& parent,
                       const std::string& etiquette, TLibelleFiche texte, const std::string& combo, const std::string& bouton) {
  const auto position = std::find_if(d.begin(), d.end(), [&](const TLigneFiche& l) { return l.Nom == avant; });
  d.insert(position, {LigneSaisiePunition(ligne, parent), EtiquetteSaisiePunition(etiquette, ligne, std::move(texte)),
                      ComboSaisiePunition(combo, ligne, 286),
                      {bouton, "TButton", ligne, EmpilerLigne(0, 0).Taille(24, 23), {"", "..."}}});
}

const TDescriptionFiche& DescriptionSaisiePunition() {
  static const TDescriptionFiche description = [] {
    TDescriptionFiche d = {
        {"FicheSaisiePunition", "TForm", "", Bornes(0, 0, 555, 560).ReduireAuContenu(),
         {"EcnSaisiePunitionTitreFiche", "Saisie d'une punition"}, TPoliceFiche(8, 0, "Arial"), clNone, 0,
         {{"BorderStyle", "bsToolWindow"}, {"ClientWidth", "555"}}},
        {"PanelFondSaisie", "TLumPanel", "", Empiler(5, 0).Taille(550, 0).ReduireAuContenu(), {}, {}, clNone, 0,
         {{"BevelOuter", "bvNone"}}},
        {"PanelTitreSaisiePunition", "TPanel", "PanelFondSaisie", Empiler(0, 5).Taille(TPlacement::Reste, 22), {},
         TPoliceFiche(9, fsBold, "Arial"), clNone, 0, {{"BevelOuter", "bvLowered"}}},
        {"LabelTitre", "TLabel", "PanelTitreSaisiePunition", EmpilerLigne(6, 3).Taille(TPlacement::Reste, 16).EcartApres(6),
         {}, TPoliceFiche(9, fsBold, "Arial")},
        SectionSaisiePunition("PanelNotification"),
        PuceSaisiePunition("PuceTitreNouvelleRetenue", "PanelNotification", {"EcnSaisiePunitionTitreNotification", "Demande"}),
        LigneSaisiePunition("LigneDateDemande", "PanelNotification"),
        EtiquetteSaisiePunition("Label1", "LigneDateDemande", {"EcnSaisiePunitionDateDemande", "Date de la demande :"}),
        ChampDateSaisiePunition("DTDateDemande", "LigneDateDemande"),
        LigneSaisiePunition("LigneDemandeur", "PanelNotification"),
        EtiquetteSaisiePunition("LabelDemandeur", "LigneDemandeur", {"EcnSaisiePunitionDemandeur", "Demandeur :"}),
        ComboSaisiePunition("CBFonctionDemandeur", "LigneDemandeur", 132),
        ComboSaisiePunition("CBDemandeur", "LigneDemandeur", 132),
        LigneSaisiePunition("LigneDuree", "PanelNotification"),
        EtiquetteSaisiePunition("LabelDuree", "LigneDuree", {"EcnSaisiePunitionDuree", "Dur\xC3\xA9" "e :"}),
        ComboSaisiePunition("CBDuree", "LigneDuree", 110, "CBDureeChange"),
        LigneSaisiePunition("PanelDureeExclusion", "PanelNotification"),
        EtiquetteSaisiePunition("LabelDureeExclusion", "PanelDureeExclusion", {"EcnSaisiePunitionDuree", "Dur\xC3\xA9" "e :"}),
        ComboSaisiePunition("CBDureeExclusion", "PanelDureeExclusion", 110),
        PanneauSaisiePunition("PanelCommentaire", "PanelNotification", Empiler(0, 2).Taille(TPlacement::Reste, 54)),
        EtiquetteSaisiePunition("LabelCommentaireDemande", "PanelCommentaire", {"EcnSaisiePunitionTache", "T\xC3\xA2" "che :"}),
        MemoSaisiePunition("EditCommentaireDemande", "PanelCommentaire"),
        PanneauSaisiePunition("PanelCirconstance", "PanelNotification", Empiler(0, 2).Taille(TPlacement::Reste, 54)),
        EtiquetteSaisiePunition("LabelCirconstance", "PanelCirconstance", {"EcnSaisiePunitionCirconstance", "Circonstances :"}),
        MemoSaisiePunition("EditCirconstance", "PanelCirconstance"),
        {"chkbPublicationDossierDansEspaceParents", "TCheckBox", "PanelNotification",
         Empiler(8 + kLargeurEtiquetteSaisiePunition, 2).Taille(260, 17),
         {"EcnSaisiePunitionPublicationDossier", "Publier le dossier sur l'Espace Parents"}, {}, clNone, 0,
         {{"Visible", "False"}}},
        SectionSaisiePunition("PanelTypeRetenue"),
        {"RBRetenueSimple", "TRadioButton", "PanelTypeRetenue", EmpilerLigne(8 + kLargeurEtiquetteSaisiePunition, 2).Taille(120, 17),
         {"EcnSaisiePunitionRetenueSimple", "Retenue simple"}},
        {"RBRetenueMultiple", "TRadioButton", "PanelTypeRetenue", EmpilerLigne(8, 2).Taille(120, 17),
         {"EcnSaisiePunitionRetenueMultiple", "Retenue multiple"}},
        SectionSaisiePunition("PanelRealisation"),
        PuceSaisiePunition("PuceTitreProgrammation", "PanelRealisation", {"EcnSaisiePunitionTitreRealisation", "R\xC3\xA9" "alisation"}),
        LigneSaisiePunition("LigneExecution", "PanelRealisation"),
        EtiquetteSaisiePunition("LabelDate", "LigneExecution", {"EcnSaisiePunitionDate", "Date :"}),
        ChampDateSaisiePunition("DTDateExecution", "LigneExecution"),
        EtiquetteSaisiePunition("LabelHeure", "LigneExecution", {"EcnSaisiePunitionHeureSeance", "Heure :"}, 50),
        ComboSaisiePunition("CBHeure", "LigneExecution", 80),
        LigneSaisiePunition("LigneSurveillant", "PanelRealisation"),
        EtiquetteSaisiePunition("LabelSurveillant", "LigneSurveillant", {"EcnSaisiePunitionSurveillant", "Surveillant :"}),
        ComboSaisiePunition("CBFonctionSurveillant", "LigneSurveillant", 132),
        ComboSaisiePunition("CBSurveillant", "LigneSurveillant", 132),
        SectionSaisiePunition("PanelValidation"),
        PuceSaisiePunition("PuceTitreEtat", "PanelValidation", {"EcnSaisiePunitionTitreEtat", "Etat"}),
        LigneSaisiePunition("LigneEffectuee", "PanelValidation"),
        {"RBEffectuee", "TRadioButton", "LigneEffectuee", EmpilerLigne(8, 3).Taille(kLargeurEtiquetteSaisiePunition, 17),
         {"EcnSaisiePunitionEffectuee", "Effectu\xC3\xA9" "e le :"}},
        ChampDateSaisiePunition("DTDateEffective", "LigneEffectuee"),
        {"RBNonEffectuee", "TRadioButton", "LigneEffectuee", EmpilerLigne(8, 3).Taille(110, 17),
         {"EcnSaisiePunitionNonEffectuee", "Non effectu\xC3\xA9" "e"}},
        LigneSaisiePunition("LigneReport", "PanelValidation"),
        {"RBReporte", "TRadioButton", "LigneReport", EmpilerLigne(8, 3).Taille(kLargeurEtiquetteSaisiePunition, 17),
         {"EcnSaisiePunitionReporte", "Report\xC3\xA9" "e au :"}},
        ChampDateSaisiePunition("DTDateReport", "LigneReport"),
        PanneauSaisiePunition("LigneCommentaireSeance", "PanelValidation", Empiler(0, 2).Taille(TPlacement::Reste, 54)),
        EtiquetteSaisiePunition("Label10", "LigneCommentaireSeance", {"EcnSaisiePunitionCommentaire", "Commentaire :"}),
        MemoSaisiePunition("EditCommentaire", "LigneCommentaireSeance"),
        SectionSaisiePunition("PanelPublipostage"),
        PuceSaisiePunition("PuceTitrePublipostage", "PanelPublipostage", {"EcnSaisiePunitionPublipostage", "Publipostage"}),
        LigneSaisiePunition("LigneCourrier", "PanelPublipostage"),
        EtiquetteSaisiePunition("LabeCourrierType", "LigneCourrier", {"EcnSaisiePunitionCourrierType", "Courrier type :"}),
        {"LumPanelCourrierType", "TLumPanel", "LigneCourrier", EmpilerLigne(0, 1).Taille(220, 21).EcartApres(8), {}, {},
         clWhite, 0, {{"BevelOuter", "bvLowered"}}},
        {"LabelCourrierEnvoye", "TLabel", "LigneCourrier", EmpilerLigne(0, 4).Taille(TPlacement::Reste, 16).EcartApres(8)},
        LigneSaisiePunition("LigneSMS", "PanelPublipostage"),
        EtiquetteSaisiePunition("LabelSMSType", "LigneSMS", {"EcnSaisiePunitionSMSType", "SMS type :"}),
        {"LumPanelSMSType", "TLumPanel", "LigneSMS", EmpilerLigne(0, 1).Taille(220, 21).EcartApres(4), {}, {}, clWhite, 0,
         {{"BevelOuter", "bvLowered"}}},
        {"SpeedButtonSMS", "TSpeedButton", "LigneSMS", EmpilerLigne(0, 0).Taille(40, 22).EcartApres(4),
         {"EcnSaisiePunitionEnvoyerSMS", "SMS"}, {}, clNone, 0, {}, {{"OnClick", "SpeedButtonSMSClick"}}},
        {"LabelSMSEnvoye", "TLabel", "LigneSMS", EmpilerLigne(0, 4).Taille(TPlacement::Reste, 16).EcartApres(8)},
        {"PanelBoutonFermer", "TPanel", "PanelFondSaisie", Empiler(0, 4).Taille(TPlacement::Reste, 30), {}, {}, clNone, 0,
         {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
        {"BtnFermer", "TButton", "PanelBoutonFermer", BoutonBarre(), {"KorConstFermer", "Fermer"}, {}, clNone, 0, {},
         {{"OnClick", "BtnFermerClick"}}},
    };
    InsererLigneChoix(d, "LigneDuree", "LigneMotif", "PanelNotification", "LabelMotif", {"EcnSaisiePunitionMotif", "Motif :"},
                      "CBMotif", "BtnMotif");
    InsererLigneChoix(d, "LigneSurveillant", "LigneSalle", "PanelRealisation", "LabelSalle",
                      {"EcnSaisiePunitionSalle", "Salle :"}, "CBLieu", "BtnSalle");
    return d;
  }();
  return description;
}

const TGestionnairesFiche& GestionnairesSaisiePunition() {
  static const TGestionnairesFiche g = {
      {"CBDureeChange", &TFicheSaisiePunition::CBDureeChange},
      {"BtnFermerClick", &TFicheSaisiePunition::BtnFermerClick},
      {"SpeedButtonSMSClick", &TFicheSaisiePunition::SpeedButtonSMSClick},
  };
  return g;
}

// A combo showing one value after the empty item (the empty item alone when there is none).
void RemplirComboUnique(TComboBox& combo, const std::string& valeur) {
  combo.Items().Clear();
  combo.Items().Add("");
  if (!valeur.empty()) combo.Items().Add(TexteBaseVersEcran(valeur));
  combo.SetItemIndex(combo.Items().Count() - 1);
}

std::string TexteSaisiePunition(const char* cle, const char* defaut) { return TraduireCleOuDefaut(cle, defaut); }

void LegendeSaisiePunition(TControl& c, const char* cle, const char* defaut) { c.SetCaption(TexteCleVersEcran(cle, defaut)); }

}  // namespace

const TDispositionGenrePunition& DonnerDispositionGenrePunition(uint8_t genre) {
  return kDispositionsSaisiePunition[std::min<size_t>(genre, std::size(kDispositionsSaisiePunition) - 1)];
}

std::string DonnerTexteDateDemande(uint32_t masque, double date) {
  if ((masque & MPU_DateDemande) == 0) return " xxx";
  return date > 0 ? " " + DateCourteVersTexte(date) : " ";
}

int32_t DonnerIndiceDuree(uint32_t masque, int32_t duree) {
  if ((masque & MPU_Duree) == 0 || duree <= 0) return -1;
  return std::min(duree / 30 - 1, 9);
}

std::string TexteDureeMinutes(int32_t minutes) {
  char texte[16];
  std::snprintf(texte, sizeof texte, "%dh%02d", minutes / 60, minutes % 60);
  return texte;
}

int32_t CompterDureesExclusion(const TLignePunitionAffichee& l) {
  const int32_t place = l.PlaceExclusion;
  if (place <= 0) return 1;
  int32_t decalage = 0;
  const auto finCours = [&](uint32_t cours, int32_t p) {
    const TArticleCours c = CopieArticle<TArticleCours>(TableCours(), cours);
    // The course's end counted from the annual place where it was met.
    return p - decalage + int32_t(c.Duree);
  };
  if (l.CoursExclu != 0 && TableCours().Xi() != nullptr) {
    if (DonnerCoursEleveALaPlace(l.Eleve, place, decalage) == l.CoursExclu)
      return std::max(1, finCours(l.CoursExclu, place) - place);
  }
  const int32_t finDemiJournee = DonnerDernierePlaceDemiJournee(place);
  if (TableCours().Xi() != nullptr) {
    for (int32_t p = place; p <= finDemiJournee; ++p) {
      const uint32_t cours = DonnerCoursEleveALaPlace(l.Eleve, p, decalage);
      if (cours != 0 && decalage == 0) return std::max(1, finCours(cours, p) - place);
    }
  }
  if (EstPlaceApresMidi(place)) return finDemiJournee - place + 1;
  const int32_t parJour = std::max(1, DonnerPlacesParJour());
  const int32_t debutJour = place - place % parJour;
  return debutJour + parJour - place;
}

std::string DonnerTitreSaisiePunition(const TLignePunitionAffichee& l, bool plusieursEleves) {
  std::string titre = l.LibelleNature;
  if (plusieursEleves) return titre + " " + TexteSaisiePunition("EcnAffSaisiePunitionElevesSelectionnes", "(\xE9l\xE8ves s\xE9lectionn\xE9s)");
  titre += "  de " + l.NomEleve;
  if (!l.LibelleMatiere.empty()) titre += " (" + l.LibelleMatiere + ")";
  if (!l.NomClasse.empty()) titre += " - " + l.NomClasse;
  return titre;
}

TEtatPublipostagePunitions CalculerPublipostagePunitions(const std::vector<uint32_t>& selection, bool droitCourriers,
                                                         bool droitSMS) {
  TEtatPublipostagePunitions e;
  bool premier = true;
  for (uint32_t punition : selection) {
    if (!EstPunitionValide(punition)) continue;
    const TArticlePunition p = CopiePunition(punition);
    TLignePunitionAffichee l;
    {
      TGardePositionXi garde(TablePunition().Xi());
      if (LireArticleXi(TablePunition().Xi(), punition)) RemplirLignePunition(0, l);
    }
    if (premier) {
      e.NomCourrier = l.NomLettreType;
      e.NomSMS = l.NomSMSType;
    } else {
      if (e.NomCourrier != l.NomLettreType) e.NomCourrier.clear();
      if (e.NomSMS != l.NomSMSType) e.NomSMS.clear();
    }
    premier = false;
    e.CourrierEnvoye = e.CourrierEnvoye || p.CourrierEnvoye != 0;
    e.SMSEnvoye = e.SMSEnvoye || p.SMSEnvoye != 0;
    e.SansDestinataire = e.SansDestinataire || (p.NumeroEleve != 0 && EstEleveSansResponsable(p.NumeroEleve));
  }
  e.CourrierModifiable = !e.CourrierEnvoye && droitCourriers;
  e.SMSModifiable = !e.SMSEnvoye && !e.SansDestinataire && droitSMS;
  e.TexteSMSType = e.SansDestinataire ? TexteSaisiePunition("EcnSaisiePunitionAucunDestinataire", "Aucun destinataire") : e.NomSMS;
  if (selection.size() < 2) {
    e.ImageCourrier = e.CourrierEnvoye;
    e.ImageSMS = e.SMSEnvoye;
    if (e.CourrierEnvoye) e.TexteCourrierEnvoye = TexteSaisiePunition("EcnSaisiePunitionCourrierEnvoyeLe", "Courrier envoy\xE9");
    if (e.SMSEnvoye) e.TexteSMSEnvoye = TexteSaisiePunition("EcnSaisiePunitionSMSEnvoyeLe", "SMS envoy\xE9");
  }
  return e;
}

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
}

void TFicheSaisiePunition::AfficherSaisiePunition(const TLignePunitionAffichee& ligne, const std::vector<uint32_t>& selection,
                                                  uint32_t masque, uint32_t seance) {
  Ligne = ligne;
  Selection = selection;
  Masque = masque;
  SeanceChoisie = seance;
  PlusieursEleves = false;
  uint32_t eleve = 0;
  for (uint32_t p : selection) {
    const uint32_t e = CopiePunition(p).NumeroEleve;
    if (eleve != 0 && e != eleve) PlusieursEleves = true;
    eleve = e;
  }
  DureeCourante = ligne.Duree;
  ActualiserFicheSaisiePunition();
}

void TFicheSaisiePunition::ActualiserTitreSaisiePunition() {
  LabelTitre->SetCaption(TexteBaseVersEcran(DonnerTitreSaisiePunition(Ligne, PlusieursEleves)));
}

void TFicheSaisiePunition::ActualiserFicheSaisiePunition() {
  Remplissage = true;
  SetCaption(TexteCleVersEcran("EcnSaisiePunitionTitreFiche", "Saisie d'une punition"));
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
  if (d.CleEffectuee) {
    LegendeSaisiePunition(*RBEffectuee, d.CleEffectuee, d.DefautEffectuee);
    LegendeSaisiePunition(*RBNonEffectuee, d.CleNonEffectuee, d.DefautNonEffectuee);
  }
  PanelPublipostage->SetVisible(Hote != lhpProgrammees && (AvecDroitPublipostagePunitions() || AvecDroitSMSPunitions()));
  ActualiserTitreSaisiePunition();

  // The request.
  DTDateDemande->SetCaption(TexteBaseVersEcran(DonnerTexteDateDemande(Masque, Ligne.DateDemande)));
  DTDateDemande->SetEnabled((Ligne.Genre != GNP_ExclusionCours || TableCours().Xi() == nullptr || TableCours().Nombre() == 0) && droit);
  // The requester's function, then the requester himself.
  const bool demandeur = (Masque & MPU_Demandeur) != 0 && (Ligne.AgentDemandeur != 0 || Ligne.ProfesseurDemandeur != 0);
  RemplirComboUnique(*CBFonctionDemandeur, (Masque & MPU_FonctionDemandeur) != 0 && Ligne.FonctionDemandeur != 0
                                               ? DonnerLibelleFonction(Ligne.FonctionDemandeur)
                                               : std::string());
  RemplirComboUnique(*CBDemandeur, !demandeur                     ? std::string()
                                   : Ligne.ProfesseurDemandeur != 0 ? DonnerNomProfesseurDeReference(Ligne.ProfesseurDemandeur, false, 0)
                                                                    : DonnerNomAgentFormateDeArticle(Ligne.AgentDemandeur, 0, false, false));
  RemplirComboUnique(*CBMotif, (Masque & MPU_Motif) != 0 ? Ligne.LibelleMotif : std::string());

  CBDuree->Items().Clear();
  if (Ligne.Genre != GNP_ExclusionCours) {
    for (int32_t i = 0; i < 10; ++i) CBDuree->Items().Add(TexteDureeMinutes(DonnerDureeIndice(i)));
    CBDuree->SetItemIndex(DonnerIndiceDuree(Masque, Ligne.Duree));
    CBDuree->SetEnabled(droit);
  } else {
    const int32_t parJour = std::max(1, DonnerPlacesParJour());
    for (int32_t p = 0; p < parJour; ++p) CBDuree->Items().Add(TexteBaseVersEcran(DonnerLibelleHeurePlace(p)));
    const bool une = Selection.size() == 1;
    CBDuree->SetItemIndex(une && (Masque & MPU_PlaceExclusion) != 0 && Ligne.PlaceExclusion > 0 ? Ligne.PlaceDansJour : -1);
    CBDuree->SetEnabled(une && droit);
    CBDureeExclusion->Items().Clear();
    if (une) {
      const int32_t n = CompterDureesExclusion(Ligne);
      for (int32_t i = 1; i <= n; ++i)
        CBDureeExclusion->Items().Add(TexteDureeMinutes(i * ParametresBase().GrilleHoraire.PasHoraire));
      CBDureeExclusion->SetItemIndex(Ligne.Duree > 0 && Ligne.Duree <= n ? Ligne.Duree - 1 : -1);
    }
    CBDureeExclusion->SetEnabled(une && droit);
  }
  EditCommentaireDemande->SetText((Masque & MPU_Tache) != 0 ? TexteBaseVersEcran(Ligne.Tache) : "");
  EditCirconstance->SetText((Masque & MPU_Circonstance) != 0 ? TexteBaseVersEcran(Ligne.Circonstance) : "");

  // The session.
  RBRetenueMultiple->SetChecked(Ligne.RetenueMultiple);
  RBRetenueSimple->SetChecked(!Ligne.RetenueMultiple);
  DTDateExecution->SetCaption((Masque & MPU_DateExecution) == 0 ? "xxx"
                              : Ligne.DateExecution > 0       ? " " + DateCourteVersTexte(Ligne.DateExecution)
                                                              : "");
  RBEffectuee->SetChecked(Ligne.Etat == 1);
  RBNonEffectuee->SetChecked(Ligne.Etat == 2);
  ControleFiche<TCustomPanel>(*this, "DTDateEffective")
      .SetCaption((Masque & MPU_DateRealisation) != 0 && Ligne.DateRealisation > 0
                      ? "  " + DateCourteVersTexte(Ligne.DateRealisation)
                      : "");
  RBReporte->SetChecked(Ligne.DateReport > 0);
  EditCommentaire->SetText((Masque & MPU_Commentaire) != 0 ? TexteBaseVersEcran(Ligne.CommentaireSeance) : "");

  // The mailing part.
  const TEtatPublipostagePunitions e =
      CalculerPublipostagePunitions(Selection, AvecDroitPublipostagePunitions(), AvecDroitSMSPunitions());
  LumPanelCourrierType->SetCaption(TexteBaseVersEcran(e.NomCourrier));
  LumPanelCourrierType->SetEnabled(e.CourrierModifiable);
  TFont police = LumPanelCourrierType->Font();
  police.Color = e.CourrierModifiable ? clBlack : clGray;
  LumPanelCourrierType->SetFont(police);
  LumPanelSMSType->SetCaption(TexteBaseVersEcran(e.TexteSMSType));
  LumPanelSMSType->SetEnabled(e.SMSModifiable);
  police = LumPanelSMSType->Font();
  police.Color = e.SMSModifiable ? clBlack : clGray;
  LumPanelSMSType->SetFont(police);
  LabelSMSType->SetEnabled(!e.SansDestinataire && AvecDroitSMSPunitions());
  LabelCourrierEnvoye->SetCaption(TexteBaseVersEcran(e.TexteCourrierEnvoye));
  LabelSMSEnvoye->SetCaption(TexteBaseVersEcran(e.TexteSMSEnvoye));

  PanelFondSaisie->SetVisible(true);
  ReplacerControles(*this);
  Remplissage = false;
}

void TFicheSaisiePunition::RafraichirLigneSaisiePunition() {
  const auto& lignes = LignesPunitionsAffichees();
  const int32_t i = Hote != lhpEleve && Ligne.RetenueMultiple ? LigneDeSeance(Ligne.Punition, 0)
                                                              : LigneDeSeance(Ligne.Punition, Ligne.Seance);
  if (i >= 0) Ligne = lignes[size_t(i)];
  if (RepeindreListe) RepeindreListe();
}

void TFicheSaisiePunition::CBDureeChange(TComponent*) {
  if (Remplissage || CBDuree->ItemIndex() < 0) return;
  const int32_t indice = CBDuree->ItemIndex();
  std::string refus;
  for (uint32_t punition : Selection) {
    if (!EstPunitionValide(punition)) continue;
    IPtr<IResultatParCode> resultat;
    bool ok = false;
    if (Ligne.Genre != GNP_ExclusionCours) {
      ok = ModifierDureePunitionDeNumero(punition, DonnerDureeIndice(indice), 0, &resultat);
      if (ok) DureeCourante = DonnerDureeIndice(indice);
    } else {
      const double date = CopiePunition(punition).DateDemande;
      ok = ModifierPlaceExclusionPunitionDeNumero(punition, DonnerPlaceDeDate(date) + indice, 0, &resultat);
    }
    if (ok)
      RemplirLignesPunition(punition);
    else if (refus.empty())
      refus = resultat ? resultat->DonnerMessage() : TexteSaisiePunition("EcnSaisiePunitionModificationRefusee", "La modification a \xE9t\xE9 refus\xE9" "e.");
  }
  RafraichirLigneSaisiePunition();
  if (refus.empty()) Masque |= Ligne.Genre != GNP_ExclusionCours ? MPU_Duree : MPU_PlaceExclusion;
  // A refusal shows the stored values again, then says why.
  ActualiserFicheSaisiePunition();
  if (!refus.empty()) AfficherMessage(true, refus, "", kmInformation, bmOk);
}

void TFicheSaisiePunition::BtnFermerClick(TComponent*) { Hide(); }

// The SMS to the guardians about the shown punishment, through the program's sender.
void TFicheSaisiePunition::SpeedButtonSMSClick(TComponent*) { AppelerCrochetEcran(CrochetsEcrans().EnvoyerSMSPunitionCourante); }

void EnregistrerFicheSaisiePunition() {
  EnregistrerDescriptionFiche("FicheSaisiePunition", DescriptionSaisiePunition(), GestionnairesSaisiePunition());
}

}  // namespace korvale
