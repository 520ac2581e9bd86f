/*
 * Builds and runs a preferences form from a table of control rows, binding event names in that
 * table to member functions. The constructor creates the controls, fetches pointers to those the
 * code uses again and fills them from two stores: the run-time settings and the parameters of the
 * base. Handlers then write a single change back to one of these stores and, where something is
 * already running, such as the save timer, pass it on. Setting a control from code can raise the
 * same events as a user, so loading and corrections are bracketed by a flag that the writing
 * handlers test. The default country is the exception: it is stored only when the form is
 * destroyed. Registration must come before the form is used, because it publishes the table and
 * installs the hooks through which other code reads the settings.
 */
#include "screens/general/EcnPreference.h"

#include <string>
#include <vector>

#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPays.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "netbase/domain/GestionnaireFichier.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "platform/AffichageMessage.h"
#include "screens/general/AffichageTableEnComboBox.h"
#include "screens/general/EcnMenus.h"
#include "screens/general/EcnParamGeneraux.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/KorAffPreference.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/general/UtilitairesEcrans.h"
#include "screens/people/EcnEleve.h"
#include "screens/people/EcnListeProfesseurs.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/dialogs/ChoixCouleur.h"
#include "ui/entry/ChampsSaisieNote.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "users/DroitsSession.h"

namespace korvale {

// The one current instance, null while there is none; the destructor clears it, so code that keeps
// using the form must go through this pointer and not through a copy.
TFichePreference* FichePreference = nullptr;
KORVALE_VARIABLE_SUIVIE(FichePreference);

namespace {

// Written only by AfficherFichePreference and read by FormActivate. A tab the user clicks is not
// recorded, so a later activation returns to the tab that was asked for by code.
int32_t PreferenceOngletMemorise = 0;  // the tab last asked for; survives the form

// A check box row of a group, one under the other.
TLigneFiche PreferenceCase(const char* nom, const char* parent, TLibelleFiche titre, const char* clic,
                           int32_t tag = 0) {
  // The handler is given by name and has to appear under the same spelling in
  // GestionnairesPreference. The tag stays 0 unless a handler shared by several boxes needs it to
  // tell them apart, as CBOptionClick does.
  return {nom, "TCheckBox", parent, Aligner(alTop, 22), titre, {}, clNone, tag, {}, {{"OnClick", clic}}};
}
// The labelled fields of a group, under its check boxes.
TLigneFiche PreferenceZoneChamps(const char* nom, const char* parent) {
  // Takes the room left by the rows aligned to the top, so its height is never given: it is
  // whatever the parent's fixed height leaves.
  return {nom, "TPanel", parent, Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}};
}
TLigneFiche PreferenceGroupe(const char* nom, const char* parent, int32_t hauteur, TLibelleFiche titre) {
  // The height is fixed and does not follow the content. A group of 46 holds one 22-pixel check
  // box and leaves 24 for the frame and title; one of 66 holds two and leaves 22. Adding a row
  // means raising this number too.
  return {nom, "TGroupBox", parent, Aligner(alTop, hauteur), titre};
}
TLigneFiche PreferencePanneau(const char* nom, const char* parent, int32_t hauteur) {
  // A frameless block of fixed height, used to keep rows together inside a group; its height must
  // cover the sum of its rows.
  return {nom, "TPanel", parent, Aligner(alTop, hauteur), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}};
}
TLigneFiche PreferenceLigne(const char* nom, const char* parent, TLibelleFiche texte, TFontStyles style = 0) {
  // Each line counts for 16 pixels in the height of its panel.
  return {nom, "TLabel", parent, Aligner(alTop, 16), texte, TPoliceFiche(0, style)};
}
// A text of the base parameters shown on a white panel and entered in place over it.
TLigneFiche PreferenceSaisie(const char* nom, const char* parent, int32_t largeur, TLibelleFiche etiquette,
                             const char* clic) {
  // The panel's caption is the value shown, set later by FormCreate, while the label beside it
  // comes from etiquette. The click handler is what opens the entry.
  return {nom, "TPanel", parent, ChampEtiquete(largeur), etiquette, {}, clWhite, 0, {{"Alignment", "taLeftJustify"}},
          {{"OnClick", clic}}};
}

// The teachers' files group holds its two panels.
constexpr int32_t kPreferenceHauteurNovell = 54, kPreferenceHauteurEmail = 58;
// The group's height is computed from this list, so a panel added to the group must be added here
// as well. The first height is the sum of its rows: two 16-pixel lines and a 22-pixel box make 54.
// The second is 58, a 22-pixel box with 36 left for the e-mail field.
constexpr int32_t kPreferencePanneauxFichiers[] = {kPreferenceHauteurNovell, kPreferenceHauteurEmail};

// Rows name their parent by its string, and a parent is listed before its children. Groups aligned
// to the top are written in the order they are meant to stack. Names are also used as keys by the
// constructor, by FormCreate and by the shared box handler, so renaming a control means changing
// those places too. In the address group one radio button is aligned to the top and the other to
// the bottom, so that the country list fills the space between them. That list has no event: its
// selection is read in the destructor.
const TDescriptionFiche DescriptionPreference = {
    {"FichePreference", "TForm", "", Bornes(0, 0, 470, 470), {"EcnPreferenceTitreFenetre", "Pr\xC3\xA9" "f\xC3\xA9rences"},
     TPoliceFiche(8, 0, "Arial"), clNone, 0, {{"ClientWidth", "462"}, {"ClientHeight", "440"}},
     {{"OnActivate", "FormActivate"}}},
    {"PanelPreference", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    // As high as the tallest tab's visible groups (`AjusterHauteurPreferences`).
    {"OngletPreference", "TPageControl", "PanelPreference", Calculer("PlacerOngletPreference", 0, 0, 462, 440), {}, {},
     clNone, 0, {{"Anchors", "akLeft,akTop,akRight"}}},
    {"TabGeneral", "TTabSheet", "OngletPreference", {}, {"EcnPreferenceGeneralites", "G\xC3\xA9n\xC3\xA9ralit\xC3\xA9s"}},
    {"TabResultats", "TTabSheet", "OngletPreference", {}, {"EcnPreferenceResultats", "Affichages"}},
    {"TabBrevet", "TTabSheet", "OngletPreference", {}, {"EcnPreferenceBrevet", "Brevet"}},
    {"TabSheetCourrier", "TTabSheet", "OngletPreference", {}, {"EcnPreferenceOngletCourrier", "Courrier / SMS"}},
    // General
    PreferenceGroupe("GroupBoxSauvegarde", "TabGeneral", 72, {"EcnPreferenceSauvegardeAutomatique", " Sauvegarde automatique "}),
    PreferenceCase("SauvegardeAutomatic", "GroupBoxSauvegarde", {"EcnPreferenceActiverSauvegarde", "Activer la sauvegarde automatique"},
                   "SauvegardeAutomaticClick"),
    PreferenceZoneChamps("ZoneSauvegarde", "GroupBoxSauvegarde"),
    {"ComboDelaiSauvegarde", "TComboBox", "ZoneSauvegarde", ChampEtiquete(90),
     {"EcnPreferenceEnrToutesles", "Enregistrer toutes les"}, {}, clNone, 0, {{"Style", "csDropDownList"}},
     {{"OnChange", "ComboDelaiSauvegardeChange"}}},
    PreferenceGroupe("GroupBoxBaseProfesseurs", "TabGeneral", HauteurGroupePanneaux(kPreferencePanneauxFichiers),
                     {"EcnPreferenceBasesProfesseur", " Bases des professeurs "}),
    PreferencePanneau("PanelNovell", "GroupBoxBaseProfesseurs", kPreferenceHauteurNovell),
    PreferenceLigne("LabelTitreRadirirNovell", "PanelNovell", {"EcnPreferenceRadirirNovell", "Serveur de fichiers Novell"}, fsBold),
    PreferenceLigne("LabelNovell", "PanelNovell",
                    {"EcnPreferenceCocheFormatNovell2", "Les noms longs de fichiers n'y sont pas accept\xC3\xA9s."}),
    PreferenceCase("CheckBoxNomFichierDOS", "PanelNovell",
                   {"EcnPreferenceCocheFormatNovell1", "Limiter le nom des fichiers des professeurs \xC3\xA0 8 caract\xC3\xA8res"},
                   "CheckBoxNomFichierDOSClick"),
    PreferencePanneau("PanelEmailEtablissement", "GroupBoxBaseProfesseurs", kPreferenceHauteurEmail),
    PreferenceCase("CBCompresserFichierDeNotes", "PanelEmailEtablissement",
                   {"EcnPreferenceCompresserFichierDeNotes", "Compresser les fichiers de notes envoy\xC3\xA9s par e-mail"},
                   "CBCompresserFichierDeNotesClick"),
    PreferenceZoneChamps("ZoneEmail", "PanelEmailEtablissement"),
    PreferenceSaisie("EditEMail", "ZoneEmail", 250, {"EcnPreferenceEmailEtablissement", "Adresse e-mail :"},
                     "EditEMailClick"),
    PreferenceGroupe("GroupBoxMasquage", "TabGeneral", 46, {"", "Donn\xC3\xA9" "es des autres professeurs"}),
    PreferenceCase("CBMasquer", "GroupBoxMasquage", {"", "Masquer les donn\xC3\xA9" "es des autres professeurs"}, "CBMasquerClick"),
    // One line of cells: the box as wide as its text, the threshold 3 pixels after it, the unit 3
    // pixels further.
    PreferenceGroupe("GroupImpressions", "TabGeneral", 50, {"", "Impressions"}),
    PreferencePanneau("LigneImpressions", "GroupImpressions", 24),
    {"CheckBoxImpAvecAlarmeSurNbPages", "TCheckBox", "LigneImpressions", EmpilerLigne(0, 2).Taille(0, 20),
     {"", "Me pr\xC3\xA9venir lors de l'envoi d'une impression de plus de"}, {}, clNone, 0, {},
     {{"OnClick", "CheckBoxImpAvecAlarmeSurNbPagesClick"}}},
    {"EditImpSeuilAlarmeNbPagesEleve", "TEdit", "LigneImpressions", EmpilerLigne(3, 1).Taille(40, 21), {}, {},
     clWhite, 0, {{"MaxLength", "4"}}, {{"OnChange", "EditImpSeuilAlarmeNbPagesEleveChange"}}},
    {"LabelPages", "TLabel", "LigneImpressions", EmpilerLigne(3, 4).Taille(0, 16), {"", "pages"}},
    // Displays
    PreferenceGroupe("GroupBoxMoyenneGenerale", "TabResultats", 66, {"EcnPreferenceMoyennesGenerales", " Moyennes g\xC3\xA9n\xC3\xA9rales "}),
    PreferenceCase("CheckBoxAfficherMoyenneGenerale", "GroupBoxMoyenneGenerale", {"EcnPreferenceNePasAfficher", "Ne pas afficher"},
                   "CheckBoxAfficherMoyenneGeneraleClick"),
    PreferenceCase("CheckBoxImprimerMoyenneGenerale", "GroupBoxMoyenneGenerale", {"EcnPreferenceNePasImprimer", "Ne pas imprimer"},
                   "CheckBoxImprimerMoyenneGeneraleClick"),
    PreferenceGroupe("GroupBoxCouleurAlternance", "TabResultats", 70,
                     {"EcnPreferenceCouleurAlternance", " Couleur d'alternance "}),
    PreferenceCase("CheckBoxAlternanceCouleur", "GroupBoxCouleurAlternance",
                   {"EcnPreferenceAlternanceCouleur", "Alterner la couleur des lignes"}, "CheckBoxAlternanceCouleurClick"),
    PreferenceZoneChamps("ZoneCouleur", "GroupBoxCouleurAlternance"),
    {"PanelCouleur", "TPanel", "ZoneCouleur", ChampEtiquete(60), {"EcnPreferenceLabelCouleur", "Couleur :"}, {},
     clNone, 0, {}, {{"OnClick", "PanelCouleurClick"}}},
    PreferenceGroupe("GroupBoxENT", "TabResultats", 46, {"", "Gestion des ENT "}),
    PreferenceCase("CheckBoxENT", "GroupBoxENT", {"", "Activer la gestion des identifiants ENT"}, "CheckBoxENTClick"),
    PreferenceGroupe("GBEleves", "TabResultats", 46, {"EcnPreferenceGroupBoxEleves", " El\xC3\xA8ves "}),
    PreferenceCase("CBActivationGestionEntreprise", "GBEleves",
                   {"EcnPreferenceActiverFicheEntreprise", "Activer la fiche entreprise"}, "CBActivationGestionEntrepriseClick"),
    PreferenceGroupe("GroupBoxZelmark", "TabResultats", 46, {"EcnPreferenceZelmarks", " Zelmarks "}),
    PreferenceCase("CheckBoxMasquerZelmark", "GroupBoxZelmark", {"EcnPreferenceMasquerZelmarks", "Masquer l'onglet Zelmarks"},
                   "CheckBoxMasquerZelmarkClick"),
    PreferenceGroupe("GroupBoxMessages", "TabResultats", 46, {"EcnPreferenceMessages", " Messages "}),
    PreferenceCase("CheckBoxMessages", "GroupBoxMessages",
                   {"EcnPreferenceMasquerMessages", "Ne plus afficher les messages de confirmation"}, "CheckBoxMessagesClick"),
    PreferenceGroupe("GroupBoxCorrecteurOrthographique", "TabResultats", 46,
                     {"EcnPreferenceCorrecteurOrthographique", " Correcteur orthographique "}),
    PreferenceCase("CheckBoxAutoSpelling", "GroupBoxCorrecteurOrthographique",
                   {"EcnPreferenceAutoSpelling", "V\xC3\xA9rifier les mots pendant la frappe"}, "CheckBoxAutoSpellingClick"),
    // Brevet
    PreferenceGroupe("GBOptionExportNOTANET", "TabBrevet", 60, {"EcnPreferenceBrevetOption", " Export NOTANET "}),
    PreferenceCase("CBOption1", "GBOptionExportNOTANET",
                   {"", "Exporter les moyennes d'histoire/g\xC3\xA9ographie et d'\xC3\xA9" "ducation civique"}, "CBOptionClick", 1),
    PreferenceCase("CBOption2", "GBOptionExportNOTANET",
                   {"", "Autoriser l'export des fiches sans moyennes d'histoire g\xC3\xA9ographie ou d'\xC3\xA9" "ducation civique"},
                   "CBOptionClick", 2),
    PreferenceGroupe("GroupBoxOptionAffichageFicheBrevet", "TabBrevet", 66,
                     {"EcnPreferenceBrevetOptionsAffichageFicheBrevet", " Affichage de la fiche brevet "}),
    {"RBAfficherMS", "TRadioButton", "GroupBoxOptionAffichageFicheBrevet", Aligner(alTop, 22),
     {"EcnPreferenceBrevetAfficherMS", "Afficher MS / ME / MN / AB"}, {}, clNone, 0, {}, {{"OnClick", "RBAfficherMSClick"}}},
    {"RBAfficherAcquis", "TRadioButton", "GroupBoxOptionAffichageFicheBrevet", Aligner(alTop, 22),
     {"EcnPreferenceBrevetAfficherAcquis", "Afficher Acquis / Non acquis / Absent / Non \xC3\xA9valu\xC3\xA9"}, {}, clNone, 0, {},
     {{"OnClick", "RBAfficherMSClick"}}},
    // Letters and SMS
    PreferenceGroupe("GroupBoxEnvoisSMS", "TabSheetCourrier", 56, {"EcnParametreEnvoiSMS", " Envoi de SMS "}),
    PreferenceZoneChamps("ZoneIndicatif", "GroupBoxEnvoisSMS"),
    PreferenceSaisie("PanelIndicatif", "ZoneIndicatif", 120,
                     {"EcnParametreIndicatifTelephoniqueDefaut", "Indicatif SMS :"},
                     "PanelIndicatifClick"),
    PreferenceGroupe("GroupBoxCourrier", "TabSheetCourrier", 100,
                     {"EcnParametrageLettreTypeFormatAdresses", " Format des adresses "}),
    {"BRPreciserPaysSiDiferent", "TRadioButton", "GroupBoxCourrier", Aligner(alTop, 22),
     {"EcnParametrageLettreTypeParDefaut", "Pr\xC3\xA9" "ciser le pays s'il est diff\xC3\xA9rent de"}, {}, clNone, 1, {},
     {{"OnClick", "BRPreciserPaysSiDiferentClick"}}},
    {"RBTjrsPreciserPays", "TRadioButton", "GroupBoxCourrier", Aligner(alBottom, 22),
     {"EcnParametrageLettreTypeToujoursPreciser", "Toujours pr\xC3\xA9" "ciser le pays"}, {}, clNone, 2, {},
     {{"OnClick", "BRPreciserPaysSiDiferentClick"}}},
    PreferenceZoneChamps("ZonePays", "GroupBoxCourrier"),
    {"ComboBoxPays", "TComboBox", "ZonePays", ChampEtiquete(180), {"", "Pays :"}, {}, clNone, 0,
     {{"Style", "csDropDownList"}}},
};

using FP = TFichePreference;
const TGestionnairesFiche& GestionnairesPreference() {
  // Built on the first call and kept, so registration and the constructor work from the same map.
  // Seven boxes share CaseParametreClick, which finds out which one was clicked from the sender's
  // name. PlacerOngletPreference is no event handler: it is the placement function named in the
  // page control's row.
  static const TGestionnairesFiche gestionnaires = {
      {"FormActivate", &FP::FormActivate},
      {"SauvegardeAutomaticClick", &FP::SauvegardeAutomaticClick},
      {"ComboDelaiSauvegardeChange", &FP::ComboDelaiSauvegardeChange},
      {"CheckBoxNomFichierDOSClick", &FP::CaseParametreClick},
      {"CBCompresserFichierDeNotesClick", &FP::CaseParametreClick},
      {"CheckBoxImpAvecAlarmeSurNbPagesClick", &FP::CaseParametreClick},
      {"CheckBoxAfficherMoyenneGeneraleClick", &FP::CaseParametreClick},
      {"CheckBoxImprimerMoyenneGeneraleClick", &FP::CaseParametreClick},
      {"CheckBoxENTClick", &FP::CaseParametreClick},
      {"CBActivationGestionEntrepriseClick", &FP::CaseParametreClick},
      {"CBMasquerClick", &FP::CBMasquerClick},
      {"EditEMailClick", &FP::EditEMailClick},
      {"PanelIndicatifClick", &FP::PanelIndicatifClick},
      {"PlacerOngletPreference", &FP::PlacerOngletPreference},
      {"EditImpSeuilAlarmeNbPagesEleveChange", &FP::EditImpSeuilAlarmeNbPagesEleveChange},
      {"CheckBoxMasquerZelmarkClick", &FP::CheckBoxMasquerZelmarkClick},
      {"CheckBoxAlternanceCouleurClick", &FP::CheckBoxAlternanceCouleurClick},
      {"PanelCouleurClick", &FP::PanelCouleurClick},
      {"CheckBoxMessagesClick", &FP::CheckBoxMessagesClick},
      {"CheckBoxAutoSpellingClick", &FP::CheckBoxAutoSpellingClick},
      {"CBOptionClick", &FP::CBOptionClick},
      {"RBAfficherMSClick", &FP::RBAfficherMSClick},
      {"BRPreciserPaysSiDiferentClick", &FP::BRPreciserPaysSiDiferentClick},
  };
  return gestionnaires;
}

// Settings keep colours as plain 32-bit numbers; this is the one way from them to a screen colour,
// and PanelCouleurClick does the reverse.
TColor PreferenceCouleurEcran(uint32_t couleur) { return TColor(couleur); }

// This reader and the next are functions because the in-place entry takes a function, which can
// fetch the text afresh, and not a text read once. FormCreate uses them too, so the captions and
// the entry start from the same source.
std::string PreferenceEMail() { return ParametresBase().EMailEtablissement.Lire(); }
std::string PreferenceIndicatif() { return ParametresBase().IndicatifTelephonique.Lire(); }

}  // namespace

void EnregistrerFichePreference() {
  // The form's name here must be the one used in the first row of the table. The two spelling
  // hooks set below are filled only when empty, so one installed earlier is kept.
  EnregistrerDescriptionFiche("FichePreference", DescriptionPreference, GestionnairesPreference());
  // The grade comments check their words while typing as the preference says.
  if (!CrochetCorrectionAutomatique) CrochetCorrectionAutomatique = [] { return ReglagesPreferences().CorrectionAutomatique; };
  // The in-place rich entries check their words only for a user who holds the spelling right.
  if (!CrochetDroitCorrecteurOrthographique) CrochetDroitCorrecteurOrthographique = [] { return AvecDroitCorrecteurOrthographique(); };
  // The teacher check of the tables and the Zelmark right follow the run-time preferences.
  DonnerServicesGestionnaireFichier().MasquerDonneesAutresProfesseurs.Installer(
      "EcnPreference", [] { return ReglagesPreferences().MasquerDonneesAutresProfesseurs; });
  // The hooks read the setting when they are called, not when they are installed, so a tick in the
  // form counts from the next call without installing anything again.
  PreferenceMasquerOngletZelmark().Installer("EcnPreference", [] { return ReglagesPreferences().MasquerZelmark; });
  // A list is built while its working table exists; the tree has no guardians list.
  CrochetsPreference().ListeConstruite.Installer("EcnPreference", [](int32_t liste) {
    // The answer is taken from the table pointers at the moment of the call, so it changes as
    // those tables are created and destroyed. A number other than 0 and 1 gives false.
    switch (liste) {
      case 0: return TableTriEleves != nullptr;
      case 1: return TableTriProfesseurs != nullptr;
      default: return false;
    }
  });
  // The run-time settings and the automatic save go back to their defaults whenever the main
  // base is read or created.
  DonnerServicesDomaineBase().ApresOuverture.Enregistrer("EcnPreference", [](int32_t indice) {
    // Index 0 is the main base; opening another one must leave the user's settings as they are.
    if (indice != 0) return;
    ReinitialiserReglagesPreferences();
    // Runs second so that the two save settings it writes are the ones that stand, and the timer
    // is set from those same values.
    ReinitialiserSauvegardeAutomatique();
  });
}

void LibererPreferences() {
  // Removal goes by the key given at installation, so the string must stay the same in both
  // functions.
  DonnerServicesDomaineBase().ApresOuverture.Retirer("EcnPreference");
  DonnerServicesGestionnaireFichier().MasquerDonneesAutresProfesseurs.Retirer("EcnPreference");
  PreferenceMasquerOngletZelmark().Retirer("EcnPreference");
}

TFichePreference::TFichePreference(TComponent* AOwner) : TForm(AOwner) {
  // The controls exist only after this call, and the lookups that follow depend on it. They ask
  // for a type as well as a name, and both must agree with the row of the table.
  ConstruireFiche(*this, DescriptionPreference, GestionnairesPreference());
  PanelPreference = &ControleFiche<TPanel>(*this, "PanelPreference");
  OngletPreference = &ControleFiche<TPageControl>(*this, "OngletPreference");
  SauvegardeAutomatic = &ControleFiche<TCheckBox>(*this, "SauvegardeAutomatic");
  ComboDelaiSauvegarde = &ControleFiche<TComboBox>(*this, "ComboDelaiSauvegarde");
  CheckBoxImpAvecAlarmeSurNbPages = &ControleFiche<TCheckBox>(*this, "CheckBoxImpAvecAlarmeSurNbPages");
  EditImpSeuilAlarmeNbPagesEleve = &ControleFiche<TEdit>(*this, "EditImpSeuilAlarmeNbPagesEleve");
  CheckBoxAlternanceCouleur = &ControleFiche<TCheckBox>(*this, "CheckBoxAlternanceCouleur");
  PanelCouleur = &ControleFiche<TPanel>(*this, "PanelCouleur");
  CBOption1 = &ControleFiche<TCheckBox>(*this, "CBOption1");
  CBOption2 = &ControleFiche<TCheckBox>(*this, "CBOption2");
  RBAfficherMS = &ControleFiche<TRadioButton>(*this, "RBAfficherMS");
  BRPreciserPaysSiDiferent = &ControleFiche<TRadioButton>(*this, "BRPreciserPaysSiDiferent");
  RBTjrsPreciserPays = &ControleFiche<TRadioButton>(*this, "RBTjrsPreciserPays");
  ComboBoxPays = &ControleFiche<TComboBox>(*this, "ComboBoxPays");
  EditEMail = &ControleFiche<TPanel>(*this, "EditEMail");
  PanelIndicatif = &ControleFiche<TPanel>(*this, "PanelIndicatif");
  // Kept as a replaceable function so that PanelCouleurClick does not depend on a real dialog.
  ChoisirCouleur = ChoixCouleurDialogue(this);
  // Must stay last: it uses the pointers fetched above.
  FormCreate();
}

// The default country of letters: the country of the chosen item when "state it when different"
// is ticked, none otherwise.
TFichePreference::~TFichePreference() {
  // Zero means that no default country is set, and it is what gets stored unless both tests below
  // succeed.
  uint32_t pays = 0;
  if (BRPreciserPaysSiDiferent->Checked()) {
    // The list works with record numbers, while the setting keeps the country's identifier, hence
    // the conversion. If the first button is ticked but nothing is selected, the number is 0 and
    // so is the setting; the next form then opens on the button that always states the country.
    const uint32_t numero = TUtilitaireAffichagePays::DonnerArticleSelectionne(*ComboBoxPays);
    if (numero) pays = DonnerIdentPays(numero);
  }
  // This runs before the base class destructor, while the controls can still be read.
  ReglagesPreferences().PaysParDefaut = pays;
  // The test keeps the destruction of another instance from clearing a pointer that does not
  // belong to it.
  if (FichePreference == this) FichePreference = nullptr;
}

void TFichePreference::FormCreate() {
  // Raised before the first control is filled, so that events caused by the loading do not write
  // the values back.
  chargement_ = true;
  const TReglagesPreferences& r = ReglagesPreferences();
  const TParametresBase& p = ParametresBase();
  // What the session sees.
  const TVisibilitePreferences v = VisibilitePreferences(FaitsVisibilitePreferences());
  // Visibility is settled before AjusterHauteurPreferences runs, because the height adds up only
  // what is visible.
  ControleFiche<TGroupBox>(*this, "GroupBoxCorrecteurOrthographique").SetVisible(v.Correcteur);
  ControleFiche<TGroupBox>(*this, "GroupBoxMasquage").SetVisible(v.Masquage);
  ControleFiche<TTabSheet>(*this, "TabSheetCourrier").SetTabVisible(v.Courrier);
  ControleFiche<TTabSheet>(*this, "TabGeneral").SetTabVisible(v.General);
  // Automatic save.
  TItemsCombo& items = ComboDelaiSauvegarde->Items();
  const std::string minutes = TraduireCleOuDefaut("EcnPreferenceMinutes", "minutes");
  // Item i stands for (i + 1) * 5 minutes: i = 0 gives "05 minutes" and i = 1 gives "10 minutes",
  // the zero keeping two digits. The loop stops one short of the number of delays because the last
  // item is the hour, added separately.
  for (int32_t i = 0; i + 1 < kNombreDelaisSauvegarde; ++i) {
    const int32_t m = (i + 1) * 5;
    items.Add((m < 10 ? "0" : "") + std::to_string(m) + " " + minutes);
  }
  items.Add("1 " + TraduireCleOuDefaut("EcnPreferenceHeure", "heure"));
  // The setting is the item's index, not a number of minutes. IntervalleSauvegarde takes the same
  // index, so the order of the items must keep matching it.
  ComboDelaiSauvegarde->SetItemIndex(r.DelaiSauvegarde);
  SauvegardeAutomatic->SetChecked(r.SauvegardeActive);
  // Set directly, so the state of the list does not depend on whether SetChecked raised a click.
  ActiverDelaiSauvegarde(r.SauvegardeActive);
  // The boxes of the base parameters.
  for (const TCasePreference& c : ReglagesCasesPreference())
    ControleFiche<TCheckBox>(*this, c.Controle).SetChecked(EtatCasePreference(c));
  ControleFiche<TCheckBox>(*this, "CBMasquer").SetChecked(r.MasquerDonneesAutresProfesseurs);
  ControleFiche<TCheckBox>(*this, "CheckBoxMasquerZelmark").SetChecked(r.MasquerZelmark);
  // Inverted: the box says that confirmations are no longer shown, while the setting says that
  // they are.
  ControleFiche<TCheckBox>(*this, "CheckBoxMessages").SetChecked(!r.AfficherConfirmations);
  ControleFiche<TCheckBox>(*this, "CheckBoxAutoSpelling").SetChecked(r.CorrectionAutomatique);
  EditImpSeuilAlarmeNbPagesEleve->SetText(std::to_string(p.SeuilAlarmeNbPagesEleve));
  // Relies on the loop above having already set the box.
  EditImpSeuilAlarmeNbPagesEleve->SetEnabled(CheckBoxImpAvecAlarmeSurNbPages->Checked());
  CheckBoxAlternanceCouleur->SetChecked(AvecAlternanceCouleur());
  // Reads the alternation box, so it has to come after the line that ticks it.
  AfficherCouleur();
  // One byte carries both options; decoding it also tells whether the second box may be changed.
  const TOptionsNotanet o = OptionsNotanetDeOctet(p.OptionsBrevet[0]);
  CBOption1->SetChecked(o.Option1);
  CBOption2->SetChecked(o.Option2);
  CBOption2->SetEnabled(o.Option2Active);
  // Texts of the base are converted before display; the reader itself returns them unconverted.
  EditEMail->SetCaption(TexteBaseVersEcran(PreferenceEMail()));
  PanelIndicatif->SetCaption(TexteBaseVersEcran(PreferenceIndicatif()));
  // Both buttons come from one byte, any non-zero value ticking the first, so exactly one of them
  // is ticked.
  RBAfficherMS->SetChecked(p.AfficherMS != 0);
  ControleFiche<TRadioButton>(*this, "RBAfficherAcquis").SetChecked(p.AfficherMS == 0);
  PaysParDefautVersEcran();
  AjusterHauteurPreferences();
  // Lowered only once the controls are filled and placed; from here on an event counts as an
  // entry.
  chargement_ = false;
}

// Adds up the visible groups of each visible tab and lets HauteurOngletsPreference derive one
// height for the page control. With the heights of the table, the brevet tab gives 60 + 66 = 126
// and the letters tab 56 + 100 = 156.
int32_t TFichePreference::HauteurOnglets() const {
  std::vector<int32_t> contenus;
  for (int32_t i = 0; i < OngletPreference->PageCount(); ++i) {
    const TTabSheet* onglet = OngletPreference->Pages(i);
    // FormCreate hides only the general and letters tabs, so the displays and brevet tabs still
    // contribute when both of those are hidden.
    if (!onglet->TabVisible()) continue;
    int32_t contenu = 0;
    for (int32_t c = 0; c < onglet->ControlCount(); ++c)
      if (onglet->Controls(c)->Visible()) contenu += onglet->Controls(c)->Height();
    contenus.push_back(contenu);
  }
  return HauteurOngletsPreference(contenus);
}

// The box is as wide as its square, its gap and its text.
TRect TFichePreference::PlacerOngletPreference() {
  // The width is that of the panel and not of the form, so the tabs fit the page into which the
  // panel has been moved.
  return Rect(0, 0, PanelPreference->ClientWidth(), HauteurOnglets());
}

void TFichePreference::AjusterHauteurPreferences() {
  // Has the controls placed again, the page control through PlacerOngletPreference. The form's
  // height is read from the result on the next line, so swapping the two would use the old height.
  ReplacerControles(*this);
  SetClientSize(ClientWidth(), OngletPreference->Height());
}

void TFichePreference::PaysParDefautVersEcran() {
  // The list is filled first, since a country can be selected only among items already there.
  TUtilitaireAffichagePays::Remplir(*ComboBoxPays);
  const uint32_t ident = ReglagesPreferences().PaysParDefaut;
  // An identifier of 0 stops at the first test. One that no longer leads to a country stops at the
  // second, and both end with 0, which is shown as no default country.
  const uint32_t numero = ident && PositionnerPaysSurNumero(ident) ? DonnerReferencePays(ident) : 0;
  if (numero) {
    BRPreciserPaysSiDiferent->SetChecked(true);
    ComboBoxPays->SetEnabled(true);
    TUtilitaireAffichagePays::SelectionnerArticle(numero, *ComboBoxPays);
  } else {
    RBTjrsPreciserPays->SetChecked(true);
    // Without a default country the list is both disabled and emptied of its selection, the same
    // state that BRPreciserPaysSiDiferentClick leaves.
    ComboBoxPays->SetEnabled(false);
    ComboBoxPays->SetItemIndex(-1);
  }
}

void TFichePreference::ActiverOngletGenre(int32_t genre) {
  // The position in this array is the value of genre, so the order is part of what callers rely
  // on.
  static const char* const onglets[] = {"TabGeneral", "TabResultats", "TabBrevet", "TabSheetCourrier"};
  // Chosen first as the fallback: with genre 7, or genre 3 while the letters tab is hidden, the
  // function ends with this page still active.
  OngletPreference->SetActivePage(&ControleFiche<TTabSheet>(*this, "TabGeneral"));
  if (genre < 0 || genre > 3) return;
  TTabSheet& onglet = ControleFiche<TTabSheet>(*this, onglets[genre]);
  if (onglet.TabVisible()) OngletPreference->SetActivePage(&onglet);
}

void TFichePreference::FormActivate(TComponent*) { ActiverOngletGenre(PreferenceOngletMemorise); }

void TFichePreference::SauvegardeAutomaticClick(TComponent*) {
  TReglagesPreferences& r = ReglagesPreferences();
  const bool coche = SauvegardeAutomatic->Checked();
  // Comes before the test of the flag, so the list follows the box even while the form is loading.
  ActiverDelaiSauvegarde(coche);
  if (chargement_ || coche == r.SauvegardeActive) return;
  r.SauvegardeActive = coche;
  // The menus window may not exist; the setting is then kept alone. Only the timer's running state
  // changes here, its interval belongs to the delay list.
  if (FicheMenus) FicheMenus->TimerSauvegarde->SetEnabled(coche);
}

// The delay is written black when it can be chosen, grey otherwise.
void TFichePreference::ActiverDelaiSauvegarde(bool actif) {
  ComboDelaiSauvegarde->SetEnabled(actif);
  // The colour is set by hand along with the enabled state, so the two cannot disagree as long as
  // changes pass through this method.
  ComboDelaiSauvegarde->ChangeFont([actif](TFont& f) { f.Color = actif ? clBlack : TColor(RGB(128, 128, 128)); });
}

void TFichePreference::ComboDelaiSauvegardeChange(TComponent*) {
  const int32_t item = ComboDelaiSauvegarde->ItemIndex();
  // A negative index means that no item is selected, which is no delay to store.
  if (chargement_ || item < 0) return;
  ReglagesPreferences().DelaiSauvegarde = item;
  if (FicheMenus) FicheMenus->TimerSauvegarde->SetInterval(IntervalleSauvegarde(item));
}

void TFichePreference::CaseParametreClick(TComponent* Sender) {
  // The sender's name is the key into the table of boxes; a control that is not in it is ignored.
  const TCasePreference* c = CasePreference(Sender->Name());
  if (!c) return;
  const bool coche = static_cast<TCheckBox*>(Sender)->Checked();
  // Comparing pointers is enough, because a lookup by the same name leads to the same entry. The
  // threshold field is enabled before the flag is tested, so it also follows the box during
  // loading.
  if (c == CasePreference("CheckBoxImpAvecAlarmeSurNbPages")) EditImpSeuilAlarmeNbPagesEleve->SetEnabled(coche);
  // The comparison is with the base and not with an earlier state of the box, so a click that
  // changes nothing causes no write.
  if (chargement_ || coche == EtatCasePreference(*c)) return;
  EcrireCasePreference(*c, coche);
}

// The connected teacher's perimeter, the services list and the current display follow.
void TFichePreference::CBMasquerClick(TComponent* Sender) {
  bool& masquer = ReglagesPreferences().MasquerDonneesAutresProfesseurs;
  const bool coche = static_cast<TCheckBox*>(Sender)->Checked();
  if (chargement_ || coche == masquer) return;
  // Stored before the three calls below, because the hook installed at registration reads this
  // very setting when it is asked.
  masquer = coche;
  EstModificationPermiseProfesseur(false);
  AppelerCrochetEcran(CrochetsEcrans().ActualiserListeServices);
  ActualiserOngletCourant(true, 0);
}

void TFichePreference::EditEMailClick(TComponent*) {
  SaisirParametreTexteSurPanel(EditEMail, 0x8002000b, 50, PreferenceEMail);
}

void TFichePreference::PanelIndicatifClick(TComponent*) {
  // The length limit and the parameter's code go together with the reader; a mismatch would show
  // one text and change another.
  SaisirParametreTexteSurPanel(PanelIndicatif, CodeModifierIndicatifTelephonique, 20, PreferenceIndicatif);
}

void TFichePreference::EditImpSeuilAlarmeNbPagesEleveChange(TComponent*) {
  if (chargement_) return;
  // A reference to the parameter itself: an accepted text is written straight into it, and after a
  // refused one it still holds the last accepted value.
  int32_t& seuil = ParametresBase().SeuilAlarmeNbPagesEleve;
  const TLectureSeuil l = LireSeuilAlarme(EditImpSeuilAlarmeNbPagesEleve->Text());
  // The event comes with each change of the text, so half-typed numbers are judged too. A result
  // without a value means the text was refused, and its message says why.
  if (l.Valeur) {
    seuil = *l.Valeur;
    return;
  }
  AfficherMessage(true, l.Message, "Saisie erron\xE9" "e", kmAlerte, bmOk);
  chargement_ = true;  // putting the previous value back is no entry
  // Changing the text raises this same event; with the flag raised, the nested call returns at
  // once and shows no second message.
  EditImpSeuilAlarmeNbPagesEleve->SetText(std::to_string(seuil));
  chargement_ = false;
}

void TFichePreference::CheckBoxMasquerZelmarkClick(TComponent* Sender) {
  if (chargement_) return;
  ReglagesPreferences().MasquerZelmark = static_cast<TCheckBox*>(Sender)->Checked();
}

void TFichePreference::AfficherCouleur() {
  const bool alternance = CheckBoxAlternanceCouleur->Checked();
  PanelCouleur->SetColor(PreferenceCouleurEcran(ReglagesPreferences().CouleurAlternance));
  // The colour can be chosen only while alternation is on; otherwise the panel just displays the
  // stored colour.
  PanelCouleur->SetEnabled(alternance);
}

void TFichePreference::CheckBoxAlternanceCouleurClick(TComponent*) {
  if (chargement_) return;
  TReglagesPreferences& r = ReglagesPreferences();
  // White doubles as the mark for no alternation, so there is no separate switch to store.
  // Unticking therefore loses a chosen colour: blue becomes white, and ticking again brings back
  // the default colour, not blue. A stored colour other than white is left alone when the box is
  // ticked.
  if (!CheckBoxAlternanceCouleur->Checked()) r.CouleurAlternance = kCouleurBlanche;
  else if (r.CouleurAlternance == kCouleurBlanche) r.CouleurAlternance = TReglagesPreferences{}.CouleurAlternance;
  AfficherCouleur();
}

void TFichePreference::PanelCouleurClick(TComponent*) {
  TReglagesPreferences& r = ReglagesPreferences();
  TColor couleur = PreferenceCouleurEcran(r.CouleurAlternance);
  // The dialog starts from the current colour and returns its choice in the same variable; when it
  // is cancelled, or no function is set, nothing changes.
  if (!ChoisirCouleur || !ChoisirCouleur(couleur)) return;
  // Keeps the low 24 bits, the three colour components: 0x02112233 becomes 0x112233. Without this,
  // extra high bits could make white fail the comparison on the next line.
  r.CouleurAlternance = uint32_t(couleur) & 0xFFFFFF;
  // Choosing white amounts to switching alternation off, so the box has to follow. If this raises
  // its click handler, that handler stores white again and the result is the same.
  if (r.CouleurAlternance == kCouleurBlanche) CheckBoxAlternanceCouleur->SetChecked(false);
  AfficherCouleur();
}

void TFichePreference::CheckBoxMessagesClick(TComponent* Sender) {
  if (chargement_) return;
  ReglagesPreferences().AfficherConfirmations = !static_cast<TCheckBox*>(Sender)->Checked();
}

void TFichePreference::CheckBoxAutoSpellingClick(TComponent* Sender) {
  if (chargement_) return;
  ReglagesPreferences().CorrectionAutomatique = static_cast<TCheckBox*>(Sender)->Checked();
}

void TFichePreference::CBOptionClick(TComponent* Sender) {
  if (chargement_) return;
  TCheckBox* boite = static_cast<TCheckBox*>(Sender);
  const int32_t tag = boite->Tag;
  // The tag tells which option was clicked; only the two values given in the table are accepted.
  if (tag != 1 && tag != 2) return;
  // Describes both boxes as they stand after the click, since the byte written next holds the two
  // options together.
  TOptionsNotanet o{CBOption1->Checked(), CBOption2->Checked(), CBOption2->Enabled()};
  ParametresBase().OptionsBrevet[0] = OctetNotanetApres(tag, boite->Checked(), o);
  chargement_ = true;  // the second box follows without its handler
  CBOption2->SetChecked(o.Option2);
  CBOption2->SetEnabled(o.Option2Active);
  chargement_ = false;
}

void TFichePreference::RBAfficherMSClick(TComponent*) {
  if (chargement_) return;
  // Serves both radio buttons: it reads the first one whatever the sender, so choosing the other
  // writes 0.
  ModifierParametreOctet(0x80060019, RBAfficherMS->Checked() ? 1 : 0);
}

void TFichePreference::BRPreciserPaysSiDiferentClick(TComponent* Sender) {
  // Only the button that has become ticked is handled; an event from the one being unticked would
  // otherwise apply the wrong choice.
  if (chargement_ || !static_cast<TRadioButton*>(Sender)->Checked()) return;
  const bool parPays = static_cast<TRadioButton*>(Sender)->Tag == 1;
  ComboBoxPays->SetEnabled(parPays);
  // Drops the chosen country, so going back to the first button starts with an empty list. Nothing
  // is stored here: the destructor reads the final state of both controls.
  if (!parPays) ComboBoxPays->SetItemIndex(-1);
}

void AfficherFichePreference(TWinControl* panel, int32_t genre, bool) {
  // Recorded before the page is opened, so that an activation during the opening already finds the
  // right tab.
  PreferenceOngletMemorise = genre;
  OuvrirPageParamGeneraux(FichePreference, &TFichePreference::PanelPreference, panel).ActiverOngletGenre(genre);
  // Placed again after docking, since the panel's width, and with it that of the page control,
  // depends on its new parent.
  ReplacerControles(*FichePreference);
}

void FermerFichePreference() {
  // Names the same panel member as the opening call, so what was docked is what is taken back.
  FermerPageParamGeneraux(FichePreference, &TFichePreference::PanelPreference);
}

void ReinitialiserSauvegardeAutomatique() {
  TReglagesPreferences& r = ReglagesPreferences();
  r.SauvegardeActive = true;
  // The default is read from a freshly built settings object, so it is defined in one place only.
  r.DelaiSauvegarde = TReglagesPreferences{}.DelaiSauvegarde;
  if (FicheMenus) {
    // The interval is set before the timer is enabled, so it does not start on the previous delay.
    // Without the menus window only the settings are reset.
    FicheMenus->TimerSauvegarde->SetInterval(IntervalleSauvegarde(r.DelaiSauvegarde));
    FicheMenus->TimerSauvegarde->SetEnabled(true);
  }
}

}  // namespace korvale
