/*
 * Modal window that shows one student's identity and writes changes straight to the students'
 * table, field by field, with no final save. The constructor builds the controls from a
 * description, binds many of them to table fields and keeps pointers to those it handles itself.
 * Actualiser picks the student, clears and refills the controls, then AfficherIdentite shows the
 * record; a click on a text panel opens an entry over it, whose result is written, shown again and
 * chained to the next panel. Handlers share two states: Remplissage, raised while the program
 * fills controls, and the table's position, which PositionnerEleve sets on Eleve. Free functions
 * at the end open, refresh and close the single window.
 */
#include "screens/people/EcnAffInfosEleveSaisieIdentite.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "domain/reference/KorPays.h"
#include "domain/reference/KorPhoto.h"
#include "domain/reference/KorTelephoneEleve.h"
#include "domain/reference/UtilitaireTelephone.h"
#include "domain/orientation/KorLieu.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveIdentification.h"
#include "domain/structure/KorEleveLogins.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorEleveRequetes.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "screens/general/AffichageTableEnComboBox.h"
#include "screens/general/EcnListeClasses.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/general/UtilitairesEcrans.h"
#include "screens/people/EcnAffInfosEleveIdentiteMultiSelection.h"
#include "screens/people/EcnChoixFicheEleve.h"
#include "screens/people/EcnCivilite.h"
#include "screens/people/EcnEleve.h"
#include "screens/people/EcnListeGroupes.h"
#include "screens/people/EcnListeProfesseurs.h"
#include "screens/people/EcnPhotoEleve.h"
#include "screens/people/EcnSelectionPhoto.h"
#include "toolkit/ui/BackendFenetres.h"
#include "toolkit/ui/Graphics.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "screens/general/ChampsLiesDomaine.h"
#include "ui/entry/ChampsSaisie.h"
#include "users/Codage.h"
#include "users/DroitsSession.h"
#include "users/Login.h"
#include "users/MotDePasse.h"

namespace korvale {

// ---------------------------------------------------------------- rules without controls

bool TexteIdentiteAEcrire(TChampTexteEleve champ, const std::string& saisi, const std::string& stocke,
                          std::string& aEcrire) {
  // Trims first, so spaces added around an unchanged text cause no write: " Paul " is compared as
  // "Paul". An emptied name is refused, while the other fields may be emptied. aEcrire is filled
  // even when the answer is false, so the caller must look at the result before using it.
  aEcrire = TMethodesChaine::Rogner(saisi);
  if (champ == TChampTexteEleve::Nom && aEcrire.empty()) return false;
  return SontLibellesDifferents(aEcrire, stocke);
}

// The flag follows the address or number it belongs to: a first value turns it on, an emptied one
// turns it off, and a replaced one keeps the user's choice. From "" to "0612345678" gives true
// even if drapeau was false. Used for both the e-mail and the SMS flags.
bool DestinataireApresChangement(const std::string& ancien, const std::string& nouveau, bool drapeau) {
  if (ancien.empty() && !nouveau.empty()) return true;
  if (!ancien.empty() && nouveau.empty()) return false;
  return drapeau;
}

// The length is measured after trimming, in bytes of the string: " abcd " becomes "ABCD", 4 long,
// and is refused. login receives the normalised text in both cases.
bool LoginEleveSaisi(const std::string& saisi, std::string& login) {
  login = TMethodesChaine::EnMajuscules(TMethodesChaine::Rogner(saisi));
  return login.size() >= 5;
}

// Refills the side list on screen after a write, so that it shows the new values. Kinds 0 and 1
// have no filler and a kind of 6 or more lies outside the table: both do nothing. A new kind needs
// its entry at its own index.
void ActualiserListeSelectionCourante() {
  // By side-list kind: 2 teachers, 3 classes, 4 groups, 5 students.
  static void (*const remplir[])() = {nullptr, nullptr, RemplirListeProfesseurs, RemplirListeClasses,
                                      RemplirListeGroupes, RemplirListeEleves};
  if (GenreListeAnnexe < std::size(remplir) && remplir[GenreListeAnnexe] != nullptr) remplir[GenreListeAnnexe]();
}

// ---------------------------------------------------------------- the window's description

TFicheAffInfosEleveSaisieIdentite* FicheAffInfosEleveSaisieIdentite = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffInfosEleveSaisieIdentite);

namespace {

using TFicheIdent = TFicheAffInfosEleveSaisieIdentite;

// The table the window's controls are bound to: the student it shows.
constexpr const char* kTableIdent = "Eleve";

// A text panel: its field, the record's text, the entry's length, the operation's request code,
// the field the chain goes on to (none: -1), its width in its row.
struct TChampPanneauIdent {
  const char* Nom;
  // Also stored as the panel's Tag, which is how LumPanelTexteMouseUp gets back from a clicked
  // panel to this row.
  TChampTexteEleve Champ;
  int16_t ChampEleve;
  int32_t Longueur;
  uint16_t Operation;
  // Followed by Saisir when the entry ends with Return or Tab.
  int32_t Suivant;  // a TChampTexteEleve, -1 none, -2 the birth date
  int32_t Largeur;
};
// The keyboard chain is set by Suivant and not by the order of the rows on screen: the e-mail goes
// on to the national number, whose row stands above it. The last third-name field leads to the
// birth date, and the town, marked -1, hands over to the country combo in Saisir.
const TChampPanneauIdent CHAMPS_IDENT[] = {
    {"LumPanelNom", TChampTexteEleve::Nom, ChampEleve::Nom, 25, 0x0201, int32_t(TChampTexteEleve::Prenom), 250},
    {"LumPanelPrenoms", TChampTexteEleve::Prenom, ChampEleve::Prenom, 25, 0x0202, int32_t(TChampTexteEleve::Prenom2), 250},
    {"LumPanelPrenom2", TChampTexteEleve::Prenom2, ChampEleve::Prenom2, 25, 0x024C, int32_t(TChampTexteEleve::Prenom3), 250},
    {"LumPanelPrenom3", TChampTexteEleve::Prenom3, ChampEleve::Prenom3, 25, 0x024D, -2, 250},
    {"LumPanelEmail1", TChampTexteEleve::Email, ChampEleve::EMail, 60, 0x0246, int32_t(TChampTexteEleve::NumeroNational), 330},
    {"LumPanelNumeroNational", TChampTexteEleve::NumeroNational, ChampEleve::INE, 13, 0x0226,
     int32_t(TChampTexteEleve::Adresse1), 150},
    {"LumPanelAdresse1", TChampTexteEleve::Adresse1, ChampEleve::Adresse1, 32, 0x023E, int32_t(TChampTexteEleve::Adresse2), 330},
    {"LumPanelAdresse2", TChampTexteEleve::Adresse2, ChampEleve::Adresse2, 32, 0x023F, int32_t(TChampTexteEleve::Adresse3), 330},
    {"LumPanelAdresse3", TChampTexteEleve::Adresse3, ChampEleve::Adresse3, 32, 0x0240, int32_t(TChampTexteEleve::Adresse4), 330},
    {"LumPanelAdresse4", TChampTexteEleve::Adresse4, ChampEleve::Adresse4, 32, 0x0241,
     int32_t(TChampTexteEleve::CodePostal), 330},
    {"LumPanelCP1", TChampTexteEleve::CodePostal, ChampEleve::CodePostal, 10, 0x0242, int32_t(TChampTexteEleve::Ville), 80},
    {"LumPanelVille1", TChampTexteEleve::Ville, ChampEleve::Ville, 32, 0x0243, -1, 330},
};

// The search result is dereferenced without a test for the end, so champ must have a row in
// CHAMPS_IDENT. A new TChampTexteEleve used by a panel needs its row there first.
const TChampPanneauIdent& ChampIdent(TChampTexteEleve champ) {
  return *std::find_if(std::begin(CHAMPS_IDENT), std::end(CHAMPS_IDENT),
                       [champ](const TChampPanneauIdent& c) { return c.Champ == champ; });
}

// The client area is the sum of its parts: 100 + 460 = 560 wide, and 532 plus the 41 of the bottom
// bar = 573 high.
constexpr int32_t kLargeurPhotoIdent = 100, kLargeurIdent = 460, kHauteurIdent = 532;
// The rows of the identity: each a label in the labels' column (100 pixels from 8), centred on
// its row, then its fields from 110 (a row without a label starts its field there).
constexpr int32_t kHauteurLigneIdent = 21, kEcartLignesIdent = 5, kLargeurEtiquetteIdent = 100;
TPlacement EtiquetteIdent() { return EmpilerLigne(8).Taille(kLargeurEtiquetteIdent, 0).Centrer(); }
// Both cases put the field at 110. After a label, which covers 8 to 108, a gap of 2 is enough;
// without one the gap is the whole 8 + 100 + 2.
TPlacement ChampIdentPlace(int32_t largeur, bool sansEtiquette = false) {
  return EmpilerLigne(sansEtiquette ? 8 + kLargeurEtiquetteIdent + 2 : 2).Taille(largeur, kHauteurLigneIdent);
}
// A check box or radio button after the fields of its row, as wide as its caption.
TPlacement CaseIdent(int32_t ecart) { return EmpilerLigne(ecart).Taille(0, 17).Centrer(); }

// Builds the window as a list of lines: the fixed panels first, then the identity rows through the
// small functions below. A parent is pushed before its children, and the calls to d.back() change
// the line pushed just before them, so nothing may be inserted between the two.
TDescriptionFiche ConstruireDescriptionIdent() {
  TDescriptionFiche d = {
      {"FicheAffInfosEleveSaisieIdentite", "TForm", "", Bornes(0, 0, kLargeurPhotoIdent + kLargeurIdent + 8, 560), {},
       TPoliceFiche(8, 0, "Arial"), clNone, 0,
       {{"BorderStyle", "bsDialog"}, {"Position", "poMainFormCenter"},
        {"ClientWidth", std::to_string(kLargeurPhotoIdent + kLargeurIdent)},
        {"ClientHeight", std::to_string(kHauteurIdent + 41)}}},
      {"PanelBas", "TPanel", "", Aligner(alBottom, 41), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      {"BtnFermer", "TButton", "PanelBas", BoutonBarre(), {"KorConstFermer", "Fermer"}, {}, clNone, 0,
       {{"ModalResult", "mrOk"}, {"Cancel", "True"}}, {{"OnClick", "BtnFermerClick"}}},
      {"PanelGauche", "TPanel", "", Aligner(alLeft, kLargeurPhotoIdent), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      {"LumPanelPhoto", "TLumPanel", "PanelGauche", Empiler(8, 10).Taille(82, 104), {"", "PHOTO"}, {}, clWindow, 0,
       {{"BevelOuter", "bvLowered"}}},
      {"ImagePhoto", "TImage", "LumPanelPhoto", Empiler(2, 2).Taille(TPlacement::Reste, TPlacement::Reste).EcartApres(2), {}, {}, clNone, 0,
       {{"Center", "True"}, {"Proportional", "True"}},
       {{"OnDblClick", "ImagePhotoDblClick"}, {"OnMouseMove", "ImagePhotoMouseMove"}}},
      {"ButtonSelectionPhoto", "TLumSpeedButton", "PanelGauche", Empiler(4, 10).Taille(22, 22), {"", "..."}, {}, clNone, 0,
       {{"ShowHint", "True"}}, {{"OnClick", "ButtonSelectionPhotoClick"}}},
      {"LumPanelIdentite", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
  };
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  // The rows, stacked in the identity panel; `ligne` starts the next one and answers its name.
  int32_t rang = 0;
  // Name of the current row, used as parent by etiquette, panneau, texte and combo. ligne() must
  // therefore run before any of them.
  std::string p;
  auto ligne = [&](const char* parent = "LumPanelIdentite") {
    // Rows are named by rank: LigneIdent0, LigneIdent1 and so on. The first stands 8 pixels from
    // the top, the others 5 below the previous one.
    p = "LigneIdent" + std::to_string(rang);
    d.push_back({p, "TPanel", parent, Empiler(rang == 0 ? 8 : kEcartLignesIdent).Taille(TPlacement::Reste, kHauteurLigneIdent),
                 {}, {}, clNone, 0, plat});
    ++rang;
  };
  auto etiquette = [&](const char* nom, const char* cle, const char* defaut) {
    d.push_back({nom, "TLabel", p, EtiquetteIdent(), {cle, defaut}});
  };
  // A click on the panel first runs AnnulerSaisie, which ends an entry left open elsewhere; the
  // mouse-up handler then opens the panel's own entry. tag is what that handler reads to know the
  // field.
  auto panneau = [&](const std::string& nom, TPlacement place, int32_t tag, const std::string& mouseUp,
                     const std::string& texte = "") {
    d.push_back({nom, "TLumPanel", p, place, {"", texte}, {}, clWindow, tag,
                 {{"Alignment", "taLeftJustify"}, {"BevelOuter", "bvLowered"}},
                 {{"OnClick", "AnnulerSaisie"}, {"OnMouseUp", mouseUp}}});
  };
  // A text panel of the chain, bound to its field.
  auto texte = [&](TChampTexteEleve champ, bool sansEtiquette = false) {
    // The name, width, tag and operation code come from the field's row in CHAMPS_IDENT, so a
    // panel here and its entry in Saisir can't disagree.
    const TChampPanneauIdent& c = ChampIdent(champ);
    panneau(c.Nom, ChampIdentPlace(c.Largeur, sansEtiquette), int32_t(c.Champ), "LumPanelTexteMouseUp");
    d.back().Liaison = LierChamp(kTableIdent, c.ChampEleve, c.Operation);
  };
  // Handler names are derived from the control names: "CBPays1" asks for "CBPays1Change" and
  // "BtnPays1" for "BtnPays1Click". Both must exist in GestionnairesIdent. Without a liaison the
  // combo is left to the form's own code.
  auto combo = [&](const char* nom, const char* bouton, const char* cleBulle, const char* bulle,
                   TLiaisonChamp liaison = {}) {
    d.push_back({nom, "TComboBox", p, ChampIdentPlace(226), {}, {}, clNone, 0,
                 {{"Style", "csDropDownList"}}, {{"OnChange", std::string(nom) + "Change"}}, liaison});
    d.push_back({bouton, "TLumSpeedButton", p, EmpilerLigne(2).Taille(22, kHauteurLigneIdent), {"", "..."}, {}, clNone, 0,
                 {{"ShowHint", "True"}, {"Hint", TexteCleVersEcran(cleBulle, bulle)}},
                 {{"OnClick", std::string(bouton) + "Click"}}});
  };
  // A row of one text panel, under its label or under the row above's.
  auto ligneTexte = [&](TChampTexteEleve champ, const char* nom = nullptr, const char* cle = "", const char* defaut = "") {
    ligne();
    // A null nom means a continuation row: no label, and the field is pushed to the labelled
    // fields' column.
    if (nom) etiquette(nom, cle, defaut);
    texte(champ, nom == nullptr);
  };
  ligneTexte(TChampTexteEleve::Nom, "LabelNom", "KorConstNom", "Nom");
  ligneTexte(TChampTexteEleve::Prenom, "LabelPrenoms", "EcnAffInfosEleveIdentPrenoms", "Pr\xC3\xA9noms");
  ligneTexte(TChampTexteEleve::Prenom2);
  ligneTexte(TChampTexteEleve::Prenom3);
  ligne();
  etiquette("LabelDateNaissance", "EcnAffInfosEleveIdentDateNaiss", "N\xC3\xA9(e) le");
  panneau("LumPanelDateNaissance", ChampIdentPlace(100), 0, "LumPanelDateNaissanceMouseUp");
  // Bound as a date, which is why the mouse-up handler reads the value as a double.
  d.back().Liaison = LierChamp(kTableIdent, ChampEleve::DateNaissance, 0x0203, "Date");
  // Disabled because it is computed: AfficherIdentite works it out from the birth date and today's
  // date.
  d.push_back({"CBEleveMajeur", "TCheckBox", p, CaseIdent(20), {"EcnAffInfosEleveIdentEleveMajeur", "El\xC3\xA8ve majeur"},
               {}, clNone, 0, {{"Enabled", "False"}}});
  ligne();
  etiquette("LabelLieuNaissance", "EcnAffInfosEleveIdentLieuNaiss", "\xC3\x80");
  // This combo has no binding, unlike the nationality and the country: AfficherIdentite selects
  // its place and CBLieuNaissanceChange writes it.
  combo("CBLieuNaissance", "BtnLieuNaissance", "EcnAffInfosEleveIdentEdLieuNaissance", "Modifier les lieux");
  ligne();
  etiquette("LabelNationalite", "EcnAffInfosEleveIdentNationalite", "Nationalit\xC3\xA9");
  combo("CBNationalite", "BtnNationalite", "EcnAffInfosEleveIdentEdNationalite", "Modifier les pays",
        LierChamp(kTableIdent, ChampEleve::Nationalite, 0x0205, "Reference"));
  ligne();
  etiquette("LabelSexe", "EcnAffInfosEleveIdentSexe", "Sexe");
  d.push_back({"LumPanelSexe", "TPanel", p, ChampIdentPlace(250), {}, {}, clNone, 0, plat});
  // The tags 0 and 1 of the two buttons are the values RBSexeClick writes and AfficherIdentite
  // compares with the record.
  d.push_back({"RBMasculin", "TRadioButton", "LumPanelSexe", CaseIdent(0), {"EcnAffInfosEleveIdentMasculin", "Masculin"}, {},
               clNone, 0, {}, {{"OnClick", "RBSexeClick"}}});
  d.push_back({"RBFeminin", "TRadioButton", "LumPanelSexe", CaseIdent(20), {"EcnAffInfosEleveIdentFeminin", "F\xC3\xA9minin"},
               {}, clNone, 1, {}, {{"OnClick", "RBSexeClick"}}});
  ligneTexte(TChampTexteEleve::NumeroNational, "LabelNumeroNational", "EcnAffInfosEleveIdentNumNational", "N\xC2\xB0 national");
  ligne();
  etiquette("LabelEmail", "", "E-mail");
  texte(TChampTexteEleve::Email);
  // Hidden but still bound: Saisir reads its state as the present e-mail flag and writes the new
  // flag through its binding.
  d.push_back({"CheckBoxEmail1", "TCheckBox", p, CaseIdent(4), {"", "D. Mail"}, {}, clNone, 0,
               {{"Visible", "False"}, {"ShowHint", "True"}, {"Hint", "Destinataire des Emails"}}, {},
               LierChamp(kTableIdent, ChampEleve::AccepteEMail, 0x024A, "Booleen")});
  ligneTexte(TChampTexteEleve::Adresse1, "LabelAdresse", "", "Adresse");
  for (TChampTexteEleve champ : {TChampTexteEleve::Adresse2, TChampTexteEleve::Adresse3, TChampTexteEleve::Adresse4})
    ligneTexte(champ);
  ligneTexte(TChampTexteEleve::CodePostal, "LabelCodePostal", "", "Code Postal");
  ligneTexte(TChampTexteEleve::Ville, "LabelVille", "", "Ville");
  ligne();
  etiquette("LabelPays", "", "Pays");
  combo("CBPays1", "BtnPays1", "EcnAffInfosEleveIdentEdNationalite", "Modifier les pays",
        LierChamp(kTableIdent, ChampEleve::PaysAdresse, 0x0244, "Reference"));
  ligne();
  etiquette("LabelPortable", "", "T\xC3\xA9l. Port.");
  // The dialling code is kept but hidden: the mobile number takes its place.
  panneau("LumPanelIndicatif", ChampIdentPlace(40), 0, "LumPanelTexteMouseUp", "+33");
  d.back().Proprietes.push_back({"Visible", "False"});
  d.back().Liaison = LierChamp(kTableIdent, ChampEleve::IndicatifPortable);
  // The MaxLength of 17 matches the mask: six pairs of digits and the five spaces between them, 12
  // + 5. The spaces are taken out again before the number is compared and stored.
  d.push_back({"MaskPortable1", "TMaskEdit", p, ChampIdentPlace(140), {}, {}, clWindow, 0,
               {{"EditMask", "!99 99 99 99 99 99;0;-"}, {"MaxLength", "17"}},
               {{"OnExit", "MaskPortable1Exit"}, {"OnKeyUp", "MaskPortable1KeyUp"}},
               LierChamp(kTableIdent, ChampEleve::Portable, 0, kConvertisseurTelephone)});
  // Not bound: AfficherIdentite sets it from the SMS flag and the presence of a number.
  d.push_back({"CheckBoxSMS", "TCheckBox", p, CaseIdent(10), {"", "D. SMS"}, {}, clNone, 0,
               {{"Visible", "False"}, {"ShowHint", "True"}, {"Hint", "Destinataire des SMS"}}});
  // The login rows, in a panel of their own.
  d.push_back({"PanelLoginMDP", "TPanel", "LumPanelIdentite", Empiler(3).Taille(TPlacement::Reste, 0), {}, {}, clNone, 0,
               plat});
  // The eighteen rows above are LigneIdent0 to LigneIdent17, so the login rows become LigneIdent18
  // and LigneIdent19. Controls are placed under their parent by name, so this number must move if
  // rows are added above, or two rows would share a name.
  rang = 18;
  ligne("PanelLoginMDP");
  // Replaces the placement ligne() has just given, to start 2 pixels from the top of this panel
  // instead of 5.
  d.back().Placement = Empiler(2).Taille(TPlacement::Reste, kHauteurLigneIdent);
  etiquette("LabelIdentifiant", "", "Identifiant");
  panneau("LumPanelIdentifiant", ChampIdentPlace(250), 0, "LumPanelIdentifiantMouseUp");
  ligne("PanelLoginMDP");
  d.back().Placement = d.back().Placement.EcartApres(3);
  etiquette("LabelMotDePasse", "", "Mot de passe");
  // Shows a fixed mask, which has no link with the student's real password.
  panneau("LumPanelMotDePasse", ChampIdentPlace(120), 0, "LumPanelMotDePasseMouseUp", kMotDePasseEleveMasque);
  return d;
}

// Built at the first call and kept for the whole run. The constructor and
// EnregistrerFicheSaisieIdentiteEleve get the same object, so the registered description is the
// one the window is built from.
const TDescriptionFiche& DescriptionIdent() {
  static const TDescriptionFiche d = ConstruireDescriptionIdent();
  return d;
}

// Ties the handler names written in the description to the form's methods. A name used in an event
// there needs its entry here, with exactly the same spelling.
const TGestionnairesFiche& GestionnairesIdent() {
  static const TGestionnairesFiche g = {
      {"AnnulerSaisie", &TFicheIdent::AnnulerSaisie},
      {"LumPanelTexteMouseUp", &TFicheIdent::LumPanelTexteMouseUp},
      {"LumPanelDateNaissanceMouseUp", &TFicheIdent::LumPanelDateNaissanceMouseUp},
      {"LumPanelIdentifiantMouseUp", &TFicheIdent::LumPanelIdentifiantMouseUp},
      {"LumPanelMotDePasseMouseUp", &TFicheIdent::LumPanelMotDePasseMouseUp},
      {"CBLieuNaissanceChange", &TFicheIdent::CBLieuNaissanceChange},
      {"BtnLieuNaissanceClick", &TFicheIdent::BtnLieuNaissanceClick},
      {"CBNationaliteChange", &TFicheIdent::CBNationaliteChange},
      {"BtnNationaliteClick", &TFicheIdent::BtnNationaliteClick},
      {"CBPays1Change", &TFicheIdent::CBPays1Change},
      {"BtnPays1Click", &TFicheIdent::BtnPays1Click},
      {"RBSexeClick", &TFicheIdent::RBSexeClick},
      {"MaskPortable1Exit", &TFicheIdent::MaskPortable1Exit},
      {"MaskPortable1KeyUp", &TFicheIdent::MaskPortable1KeyUp},
      {"ImagePhotoDblClick", &TFicheIdent::ImagePhotoDblClick},
      {"ImagePhotoMouseMove", &TFicheIdent::ImagePhotoMouseMove},
      {"ButtonSelectionPhotoClick", &TFicheIdent::ButtonSelectionPhotoClick},
      {"BtnFermerClick", &TFicheIdent::BtnFermerClick},
  };
  return g;
}

// Sets a flag while the program itself fills the window's controls.
class TGardeRemplissageIdent {
 public:
  // Keeps the former value instead of assuming false, so guards can be nested: the constructor has
  // already raised the flag when RemplirCombosIdentite takes its own guard, and the flag must
  // still be up when that one ends.
  explicit TGardeRemplissageIdent(bool& drapeau) : drapeau_(drapeau), avant_(drapeau) { drapeau_ = true; }
  ~TGardeRemplissageIdent() { drapeau_ = avant_; }
  TGardeRemplissageIdent(const TGardeRemplissageIdent&) = delete;
  TGardeRemplissageIdent& operator=(const TGardeRemplissageIdent&) = delete;

 private:
  bool& drapeau_;
  bool avant_;
};

void InformerIdent(const char* cle, const char* defaut) {
  AfficherMessage(true, TraduireCleOuDefaut(cle, defaut), "", kmInformation, bmOk);
}
// Accents in the messages take one byte (\xE9), whereas the captions of the description are in
// UTF-8 (\xC3\xA9). Keep each kind of text in its own encoding.
void SignalerEleveExisteDeja() {
  Bip();
  InformerIdent("EcnAffInfosEleveIdentEleveExisteDeja", "Un \xE9l\xE8ve de m\xEAme nom, pr\xE9nom et date de naissance existe d\xE9j\xE0.");
}

// The rectangle is in the coordinates of the panel's parent, which is why the entries are opened
// on Parent() and not on the panel itself.
TRect RectPanneauIdent(const TControl* c) { return Bounds(c->Left(), c->Top(), c->Width(), c->Height()); }

// True while the modal window is running. The global window pointer can't tell this, as it keeps
// its value after the window closes.
bool SaisieIdentOuverte = false;

}  // namespace

// ---------------------------------------------------------------- the window

TFicheAffInfosEleveSaisieIdentite::TFicheAffInfosEleveSaisieIdentite(TComponent* AOwner) : TForm(AOwner) {
  // Raised before the controls exist, so that change events fired while they are built and filled
  // write nothing to the table.
  Remplissage = true;
  // Creates the controls; the lookups by name below need them, so this has to come first.
  ConstruireFiche(*this, DescriptionIdent(), GestionnairesIdent());
  LumPanelIdentite = &ControleFiche<TPanel>(*this, "LumPanelIdentite");
  CBLieuNaissance = &ControleFiche<TComboBox>(*this, "CBLieuNaissance");
  CBNationalite = &ControleFiche<TComboBox>(*this, "CBNationalite");
  CBPays1 = &ControleFiche<TComboBox>(*this, "CBPays1");
  RBMasculin = &ControleFiche<TRadioButton>(*this, "RBMasculin");
  RBFeminin = &ControleFiche<TRadioButton>(*this, "RBFeminin");
  CBEleveMajeur = &ControleFiche<TCheckBox>(*this, "CBEleveMajeur");
  CheckBoxSMS = &ControleFiche<TCheckBox>(*this, "CheckBoxSMS");
  CheckBoxEmail1 = &ControleFiche<TCheckBox>(*this, "CheckBoxEmail1");
  MaskPortable1 = &ControleFiche<TMaskEdit>(*this, "MaskPortable1");
  LumPanelDateNaissance = &ControleFiche<TLumPanel>(*this, "LumPanelDateNaissance");
  LumPanelIdentifiant = &ControleFiche<TLumPanel>(*this, "LumPanelIdentifiant");
  LumPanelMotDePasse = &ControleFiche<TLumPanel>(*this, "LumPanelMotDePasse");
  LumPanelPhoto = &ControleFiche<TLumPanel>(*this, "LumPanelPhoto");
  LumPanelIndicatif = &ControleFiche<TLumPanel>(*this, "LumPanelIndicatif");
  ImagePhoto = &ControleFiche<TImage>(*this, "ImagePhoto");
  ButtonSelectionPhoto = &ControleFiche<TControl>(*this, "ButtonSelectionPhoto");
  ButtonSelectionPhoto->Hint =
      TexteCleVersEcran("EcnAffInfosEleveIdentRecadragePhoto", "Recadrage Photo");
  // Bound controls reach the table through this source, which calls PositionnerEleve to put it on
  // the window's student. This is why a handler such as the birth date's can read a bound value
  // without positioning the table itself.
  DefinirSourceChamps(*this, kTableIdent, SourceTableDomaine(TableEleve(), [this] { return PositionnerEleve(); }));
  // Owned by the form, which frees it.
  OpenPictureDialogPhoto = new TOpenPictureDialog(this);
  OpenPictureDialogPhoto->Filter = FILTRE_PHOTO_ELEVE;
  // The photo column shows with the right to see photos, its button with the right to change them.
  ControleFiche<TControl>(*this, "PanelGauche").SetVisible(AvecDroitAccesPhotosEleves());
  ButtonSelectionPhoto->SetVisible(AvecDroitModifPhotosEleves());
  LumPanelIndicatif->SetVisible(false);
  // A teacher with a record neither sees nor edits the birthplace and the nationality.
  for (const char* nom : {"LabelLieuNaissance", "CBLieuNaissance", "BtnLieuNaissance", "LabelNationalite",
                          "CBNationalite", "BtnNationalite"})
    ControleFiche<TControl>(*this, nom).SetVisible(EstSansFicheProfesseur());
  RemplirCombosIdentite();
  // The window opens at its designed size: its rows are laid out now, the hidden ones left out.
  ReplacerControles(*this);
  // From here on, a change in a control counts as the user's.
  Remplissage = false;
}

// The const_cast is needed because ControleFiche takes a form that can be changed; the lookup
// itself is by the name in CHAMPS_IDENT.
TLumPanel* TFicheAffInfosEleveSaisieIdentite::PanneauTexte(TChampTexteEleve champ) const {
  return &ControleFiche<TLumPanel>(const_cast<TFicheAffInfosEleveSaisieIdentite&>(*this), ChampIdent(champ).Nom);
}

// Puts the students' table on Eleve, so that EleveCourant() is the record of this window. Answers
// false with no student, a table that isn't open or a failed read, and callers then leave without
// writing. It is called again after entries, messages and choosers, during which the table may
// have moved.
bool TFicheAffInfosEleveSaisieIdentite::PositionnerEleve() {
  PositionnerEleveLigne(1);
  return Eleve != 0 && TableEleve().Xi() && LireArticleXi(TableEleve().Xi(), Eleve);
}

// Common end of the text, date and login writes: success refreshes the side list, while a refusal
// is told to the user as an existing student.
void TFicheAffInfosEleveSaisieIdentite::Ecrit(bool succes) {
  if (succes) ActualiserListeSelectionCourante();
  else SignalerEleveExisteDeja();
}

void TFicheAffInfosEleveSaisieIdentite::AnnulerSaisie(TComponent*) { TerminerSaisieEnCours(false); }

void TFicheAffInfosEleveSaisieIdentite::BtnFermerClick(TComponent*) { TerminerSaisieEnCours(false); }

// Acts as a click on the next panel. The message is posted, not sent, so the next entry opens once
// the present handler has returned, instead of inside it. The position is packed in one number, X
// in the low 16 bits and Y in the high ones: X = 12 and Y = 5 give 5 * 65536 + 12 = 327692.
void TFicheAffInfosEleveSaisieIdentite::Chainer(TLumPanel* suivant, TPoint clic) {
  Application().PostMessage(suivant, WM_LBUTTONUP, 0, (clic.X & 0xFFFF) | ((clic.Y & 0xFFFF) << 16));
}

void TFicheAffInfosEleveSaisieIdentite::LumPanelTexteMouseUp(TComponent* Sender, TMouseButton, TShiftState, int32_t X,
                                                             int32_t Y) {
  auto* panel = dynamic_cast<TLumPanel*>(Sender);
  // The dialling code panel shares this handler but isn't part of CHAMPS_IDENT, so its tag must
  // not be taken for a field.
  if (panel == nullptr || panel == LumPanelIndicatif) return;
  Saisir(panel, TChampTexteEleve(panel->Tag), {X, Y});
}

// One whole entry: end the one in progress, read the stored text, let the user edit it over the
// panel, check and write it, show the record again, then go on to the next field if a key ended
// the entry.
void TFicheAffInfosEleveSaisieIdentite::Saisir(TLumPanel* panel, TChampTexteEleve champ, TPoint clic) {
  if (TerminerSaisieEnCours(false) || !PositionnerEleve()) return;
  const TChampPanneauIdent& c = ChampIdent(champ);
  TValeurChamp valeur;
  if (!LireValeurLiee(*this, *panel, valeur)) return;
  // The text fields are bound without a converter and give strings; std::get would throw on
  // another type.
  const std::string stocke = std::get<std::string>(valeur);
  std::string texte = TexteBaseVersEcran(stocke);
  TypeToucheDeValidation touche = tvAucune;
  // texte goes in as the proposed text and comes out as the typed one. A refused or cancelled
  // entry leaves here, with nothing written and no chaining.
  if (!SaisirTexteDansRect(panel->Parent(), TypeDonneeTexte, RectPanneauIdent(panel), c.Longueur, true, false, false,
                           ValiderParRetourOuTabulation, touche, texte) ||
      (EtatSaisie & esAnnule) != 0)
    return;
  std::string nouveau;
  // Compared in the base's encoding, the one stocke is in, and not in the screen's.
  if (TexteIdentiteAEcrire(champ, TexteEcranVersBase(texte), stocke, nouveau)) {
    bool refuse = false;
    // A national number must belong to one student. The search moves the table, hence the position
    // held in this block; finding the window's own student is no duplicate. An emptied number
    // isn't checked, as several students may have none.
    if (champ == TChampTexteEleve::NumeroNational && !nouveau.empty()) {
      TTableDomaine::TPosition position(TableEleve());
      refuse = RechercherEleveParIdentifiantNational(nouveau) && TableEleve().NumeroCourant() != Eleve;
    }
    if (refuse) {
      InformerIdent("EcnAffInfosEleveIdentEleveNumeroNationalExisteDeja",
                    "Ce num\xE9ro national est d\xE9j\xE0 attribu\xE9 \xE0 un autre \xE9l\xE8ve.");
    } else {
      // Read before the write, so that the rule below works on the flag as it was with the old
      // address.
      const bool avecEmail = CheckBoxEmail1->Checked();
      const bool ecrit = EcrireValeurLiee(*this, *panel, nouveau);
      // The flag follows the address once that one is written. For example, from an empty address
      // to a first one it becomes 1, and from an address to none it becomes 0.
      if (ecrit && champ == TChampTexteEleve::Email)
        EcrireValeurLiee(*this, *CheckBoxEmail1, int64_t(DestinataireApresChangement(stocke, nouveau, avecEmail) ? 1 : 0));
      Ecrit(ecrit);
    }
  }
  // Runs after a refusal too, so the panel goes back to what the table holds.
  AfficherIdentite();
  // Only Return or a forward Tab goes on to the next field. An entry ended from outside, such as
  // by a click elsewhere, must not pull the user back into the chain.
  const bool parTouche = (EtatSaisie & esFinExterieure) == 0 && (touche == tvRetour || touche == tvTabulationAvant);
  if (!parTouche) return;
  if (c.Suivant >= 0) Chainer(PanneauTexte(TChampTexteEleve(c.Suivant)), clic);
  else if (c.Suivant == -2) Chainer(LumPanelDateNaissance, clic);
  else if (champ == TChampTexteEleve::Ville && CBPays1->CanFocus()) CBPays1->SetFocus();
}

void TFicheAffInfosEleveSaisieIdentite::LumPanelDateNaissanceMouseUp(TComponent*, TMouseButton, TShiftState, int32_t,
                                                                     int32_t) {
  TValeurChamp valeur;
  if (TerminerSaisieEnCours(false) || !LireValeurLiee(*this, *LumPanelDateNaissance, valeur)) return;
  const double stockee = std::get<double>(valeur);
  // With no stored date, today is proposed. Accepting it is then a change, as today differs from
  // the stored 0, and it is written; accepting a stored date unchanged writes nothing.
  TDateTime date = stockee > 0 ? stockee : double(JourEntier(MaintenantCalendrier()));
  TypeToucheDeValidation touche = tvAucune;
  if (!SaisirDateDansRect(LumPanelDateNaissance->Parent(), RectPanneauIdent(LumPanelDateNaissance), false, 0, 0, false,
                          ValiderParRetour, touche, date) ||
      (EtatSaisie & esAnnule) != 0)
    return;
  if (date != stockee) Ecrit(EcrireValeurLiee(*this, *LumPanelDateNaissance, date));
  AfficherIdentite();
  // Return leads on to the birthplace, unless that combo can't take the focus, as when it is
  // hidden from a teacher with a record.
  if ((EtatSaisie & esFinExterieure) == 0 && touche == tvRetour && CBLieuNaissance->CanFocus())
    CBLieuNaissance->SetFocus();
}

void TFicheAffInfosEleveSaisieIdentite::LumPanelIdentifiantMouseUp(TComponent*, TMouseButton, TShiftState, int32_t,
                                                                   int32_t) {
  if (TerminerSaisieEnCours(false) || !PositionnerEleve()) return;
  // The login is stored coded: it is decoded for the entry and coded again by CoderLoginCourt
  // before the write.
  std::string texte = TexteBaseVersEcran(TCustomCodage::DecoderTexte(EleveCourant().Login.Lire()));
  TypeToucheDeValidation touche = tvAucune;
  if (!SaisirTexteDansRect(LumPanelIdentifiant->Parent(), TypeDonneeTexte, RectPanneauIdent(LumPanelIdentifiant), 32,
                           true, false, false, ValiderParRetourOuTabulation, touche, texte) ||
      (EtatSaisie & esAnnule) != 0)
    return;
  std::string login;
  // Leaves before any write, so a login that is too short changes nothing in the record or on the
  // panel.
  if (!LoginEleveSaisi(TexteEcranVersBase(texte), login))
    return InformerIdent("KorProfesseurLoginTropPetit", "L'identifiant doit comporter au moins 5 caract\xE8res.");
  // Positions the table again, since the entry has let other code run in the meantime.
  if (PositionnerEleve()) Ecrit(ModifierLoginEleve(CoderLoginCourt(login)));
  AfficherIdentite();
}

void TFicheAffInfosEleveSaisieIdentite::LumPanelMotDePasseMouseUp(TComponent*, TMouseButton, TShiftState, int32_t,
                                                                  int32_t) {
  if (TerminerSaisieEnCours(false) || !PositionnerEleve()) return;
  // The password is never shown nor typed: a new one is drawn on request and shown once.
  const std::string question = TraduireCleOuDefaut(
      "EcnAffInfosEleveIdentNouveauMotDePasse", "Voulez-vous attribuer un nouveau mot de passe \xE0 cet \xE9l\xE8ve ?");
  if (AfficherMessage(true, question, "", kmConfirmation, 1 | 2) != reponseOui) return;
  const std::string motDePasse = GenererMotDePasseAleatoireEleve(kLongueurMotDePasseEleve);
  // The write comes before the message, so a password is shown only once it is really stored. It
  // is stored coded and the panel shows a mask, so this message is where the user reads it. A
  // failure just beeps and the new password is dropped.
  if (!PositionnerEleve() || !ModifierMotDePasseEleve(TMotDePasse::CoderTexte(motDePasse), AvecFicheProfesseur()))
    return Bip();
  AfficherMessage(true,
                  TraduireCleOuDefaut("EcnAffInfosEleveIdentMotDePasseAttribue", "Nouveau mot de passe :") + " " +
                      motDePasse,
                  "", kmInformation, bmOk);
  ActualiserListeSelectionCourante();
}

// ---- combos

void TFicheAffInfosEleveSaisieIdentite::CBLieuNaissanceChange(TComponent*) {
  // Nothing is written while the program itself fills the combo; without this test, showing a
  // student could write into the record.
  if (Remplissage || !PositionnerEleve()) return;
  uint32_t lieu = TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(*CBLieuNaissance);
  // Choosing the place already stored writes nothing and leaves the side list alone.
  if (lieu != EleveCourant().LieuNaissance && TableEleve().ModifierChamp(ChampEleve::LieuNaissance, &lieu, 0x0204))
    ActualiserListeSelectionCourante();
}

namespace {

// The reference a bound combo's choice names, written to the current student: true when the base
// took another value.
bool ReferenceEleveChangee(TComponent& fiche, const TComboBox& combo) {
  // Reads the bound value, writes the combo's choice, then reads it back: the answer rests on what
  // the table holds afterwards and not on what was asked. A failed step stops the chain and gives
  // false, as does choosing the value already stored.
  TValeurChamp avant, apres;
  return LireValeurLiee(fiche, combo, avant) && EcrireControleLie(fiche, combo) && LireValeurLiee(fiche, combo, apres) &&
         apres != avant;
}

}  // namespace

void TFicheAffInfosEleveSaisieIdentite::CBNationaliteChange(TComponent*) {
  if (Remplissage || !PositionnerEleve()) return;
  if (ReferenceEleveChangee(*this, *CBNationalite)) ActualiserListeSelectionCourante();
}

void TFicheAffInfosEleveSaisieIdentite::CBPays1Change(TComponent*) {
  if (Remplissage || !PositionnerEleve()) return;
  // Choosing the same country again stops here, so the focus stays on the combo. With another
  // country it moves to the mobile number, the next field.
  if (TUtilitaireAffichageTableEnComboBox::DonnerArticleSelectionne(*CBPays1) == EleveCourant().PaysAdresse) return;
  if (ReferenceEleveChangee(*this, *CBPays1)) ActualiserListeSelectionCourante();
  if (MaskPortable1->CanFocus()) MaskPortable1->SetFocus();
}

// The place or country a chooser answered, written into the current student's field; the list of
// the current selection follows a write the base took.
void TFicheAffInfosEleveSaisieIdentite::EcrireChoixEleve(bool choisi, int16_t champ, uint32_t valeur, uint16_t operation) {
  // A cancelled choice stops at the first test, before the table is moved or written. Actualiser
  // runs in both cases, because the chooser may have changed the list of places or countries
  // itself and the combos have to be refilled.
  if (choisi && PositionnerEleve() && TableEleve().ModifierChamp(champ, &valeur, operation)) ActualiserListeSelectionCourante();
  Actualiser();
}

void TFicheAffInfosEleveSaisieIdentite::BtnLieuNaissanceClick(TComponent*) {
  if (TerminerSaisieEnCours(false)) return;
  const bool choisi = ChoisirLieu();
  // The chooser's answer is read only after a real choice. The 0 passed otherwise isn't written,
  // since choisi is false.
  EcrireChoixEleve(choisi, ChampEleve::LieuNaissance, choisi ? ArticleChoixFiche() : 0, 0x0204);
}

void TFicheAffInfosEleveSaisieIdentite::BtnNationaliteClick(TComponent*) {
  if (TerminerSaisieEnCours(false)) return;
  EcrireChoixEleve(ChoisirPays(false) && PaysCourant != 0, ChampEleve::Nationalite, PaysCourant, 0x0205);
}

void TFicheAffInfosEleveSaisieIdentite::BtnPays1Click(TComponent*) {
  if (TerminerSaisieEnCours(false)) return;
  EcrireChoixEleve(ChoisirPays(true) && PaysCourant != 0, ChampEleve::PaysAdresse, PaysCourant, 0x0244);
}

void TFicheAffInfosEleveSaisieIdentite::RBSexeClick(TComponent* Sender) {
  const auto* bouton = dynamic_cast<TRadioButton*>(Sender);
  // Remplissage matters here because AfficherIdentite checks these same buttons when it shows a
  // record.
  if (TerminerSaisieEnCours(false) || Remplissage || bouton == nullptr || !PositionnerEleve()) return;
  uint8_t sexe = bouton->Tag == 1 ? 1 : 0;
  if (sexe != EleveCourant().Sexe && TableEleve().ModifierChamp(ChampEleve::Sexe, &sexe, 0x0206))
    ActualiserListeSelectionCourante();
}

// ---- mobile number

void TFicheAffInfosEleveSaisieIdentite::MaskPortable1Exit(TComponent*) {
  if (Remplissage || !PositionnerEleve()) return;
  // A copy and not a reference: the old number and flag are still needed after the number has been
  // written to the current record.
  const TArticleEleve avant = EleveCourant();
  // The mask puts spaces between pairs and the table stores none: "06 12 34 56 78" is compared as
  // "0612345678", so leaving the field untouched writes nothing.
  const std::string numero = SupprimerEspacesNumero(TexteEcranVersBase(MaskPortable1->Text()));
  if (numero != avant.Portable.Lire()) {
    ModifierPortableEleve(avant.IndicatifPortable.Lire(), numero);
    // A first number turns the SMS flag on, an emptied one turns it off, and a changed one keeps
    // it. The flag is written separately, with its own operation, and only if it differs.
    const uint8_t drapeau = DestinataireApresChangement(avant.Portable.Lire(), numero, avant.AccepteSMS != 0) ? 1 : 0;
    if (drapeau != avant.AccepteSMS && PositionnerEleve())
      TableEleve().ModifierChamp(ChampEleve::AccepteSMS, &drapeau, 0x0248);
    ActualiserListeSelectionCourante();
  }
  AfficherIdentite();
}

void TFicheAffInfosEleveSaisieIdentite::MaskPortable1KeyUp(TComponent* Sender, uint16_t& Key, TShiftState) {
  if (Key != VK_RETURN && Key != VK_ESCAPE) return;
  // Runs the same code as leaving the field, then gives the focus to the identity panel. If that
  // fires OnExit again, a number already stored shows no difference and isn't written twice.
  MaskPortable1Exit(Sender);
  if (LumPanelIdentite->CanFocus()) LumPanelIdentite->SetFocus();
}

// ---- photo

void TFicheAffInfosEleveSaisieIdentite::ImagePhotoDblClick(TComponent*) {
  if (!PositionnerEleve()) return;
  bool modifiable = false;
  // False means that no photo was imported, so the display and the side list stay as they are.
  if (!ImporterPhotoEleve(*OpenPictureDialogPhoto, modifiable, *ImagePhoto)) return;
  ButtonSelectionPhoto->SetVisible(modifiable);
  ActualiserListeSelectionCourante();
  // Reads the photo back from the store, and sets the hint, the caption and the button to match
  // it.
  AfficherPhoto();
}

// The double-click cursor tells that the photo can be changed.
void TFicheAffInfosEleveSaisieIdentite::ImagePhotoMouseMove(TComponent*, TShiftState, int32_t, int32_t) {
  if (AvecDroitModifPhotosEleves()) ImagePhoto->SetCursor(1);
}

void TFicheAffInfosEleveSaisieIdentite::ButtonSelectionPhotoClick(TComponent*) {
  if (!PositionnerEleve()) return;
  AfficherRetouchePhotoEleve(Eleve);
  // The photo may have been retouched, so it is read and shown again.
  AfficherPhoto();
}

// ---- showing

void TFicheAffInfosEleveSaisieIdentite::EffacerIdentite() {
  // Clears controls that AfficherIdentite fills from the record itself. When there is no student,
  // that method returns before reaching them, and without this they would keep the previous
  // student's values.
  TGardeRemplissageIdent garde(Remplissage);
  LumPanelIdentifiant->SetCaption("");
  for (TComboBox* c : {CBLieuNaissance, CBNationalite, CBPays1}) c->SetItemIndex(-1);
  for (TCheckBox* c : {CBEleveMajeur, CheckBoxSMS}) c->SetChecked(false);
  RBMasculin->SetChecked(false);
  RBFeminin->SetChecked(false);
}

void TFicheAffInfosEleveSaisieIdentite::RemplirCombosIdentite() {
  // Runs at each refresh, as the lists of places and countries may have changed. It must come
  // before AfficherIdentite, which selects entries in these combos.
  TGardeRemplissageIdent garde(Remplissage);
  RemplirComboLieux(*CBLieuNaissance);
  TUtilitaireAffichageNationalite::Remplir(*CBNationalite);
  TUtilitaireAffichagePays::Remplir(*CBPays1);
}

void TFicheAffInfosEleveSaisieIdentite::AfficherIdentite() {
  TGardeRemplissageIdent garde(Remplissage);
  TTableDomaine::TPosition position(TableEleve());
  // Fills the bound controls through the table source; what follows deals with those that need a
  // rule or have no binding.
  AfficherChampsLies(*this);
  if (!PositionnerEleve()) return;
  // A reference to the table's current record: it holds this student as long as the table isn't
  // moved, so nothing below should position it elsewhere before the last use of a.
  const TArticleEleve& a = EleveCourant();
  SelectionnerLieuDansCombo(a.LieuNaissance, *CBLieuNaissance);
  RBMasculin->SetChecked(a.Sexe == 0);
  RBFeminin->SetChecked(a.Sexe == 1);
  CBEleveMajeur->SetChecked(EstEleveMajeur(a.DateNaissance, MaintenantCalendrier()));
  MaskPortable1->Modified = false;
  // Needs both the flag and a number. Enabled is set first because the next line reads it: with
  // the flag at 1 and no number, the box ends up disabled and unchecked.
  CheckBoxSMS->SetEnabled(a.AccepteSMS != 0 && !a.Portable.EstVide());
  CheckBoxSMS->SetChecked(a.AccepteSMS != 0 && CheckBoxSMS->Enabled());
  LumPanelIdentifiant->SetCaption(TexteBaseVersEcran(TCustomCodage::DecoderTexte(a.Login.Lire())));
  LumPanelMotDePasse->SetCaption(kMotDePasseEleveMasque);
  AfficherPhoto();
}

void TFicheAffInfosEleveSaisieIdentite::AfficherPhoto() {
  // Without the right, the photo isn't read and the picture, caption and button are left
  // untouched.
  if (!AvecDroitPhotosEleves()) return;
  std::string flux;
  // An empty stream counts as no photo, so the JPEG decoder isn't given zero bytes.
  if (LirePhotoEleve(Eleve, flux) && !flux.empty()) {
    auto image = std::make_unique<TJPEGImage>();
    image->LoadFromBytes(std::vector<uint8_t>(flux.begin(), flux.end()));
    // The picture takes over the image, so nothing is left to free here.
    ImagePhoto->Picture().SetGraphic(std::move(image));
    ButtonSelectionPhoto->Hint =
        TexteCleVersEcran("EcnAffInfosEleveIdentHintRetoucherLaPhoto", "Retoucher la photo");
    ButtonSelectionPhoto->SetVisible(AvecDroitModifPhotosEleves());
    LumPanelPhoto->SetCaption("");
  } else {
    // No photo: the old picture is removed so that the previous student's face doesn't stay, the
    // caption says it is empty, and the button goes, as there is nothing to retouch.
    ImagePhoto->Picture().SetGraphic(nullptr);
    LumPanelPhoto->SetCaption(TexteCleVersEcran("EcnAffInfosEleveIdentVide", "Vide"));
    ButtonSelectionPhoto->SetVisible(false);
  }
  ImagePhoto->PictureChanged();
}

void TFicheAffInfosEleveSaisieIdentite::Actualiser() {
  TTableDomaine& t = TableEleve();
  PositionnerEleveLigne(1);
  const TListeNumeros& selection = ListesAnnexes[5].Selection;
  // The window shows a single student: the first one selected in the students' list (kind 5), else
  // the table's current record if it is open, else 0 for none. With students 12 and 30 selected,
  // in that order, 12 is shown.
  Eleve = selection.nombre > 0 ? selection.valeurs[0] : t.Xi() ? t.NumeroCourant() : 0;
  // The order matters: clear, refill the lists, then show, since selecting a place or a country
  // needs its entry to be in the combo already.
  EffacerIdentite();
  RemplirCombosIdentite();
  AfficherIdentite();
}

// ---------------------------------------------------------------- opening

int32_t OuvrirSaisieIdentite() {
  // A second call while the window is open returns at once and leaves the shown window alone.
  if (SaisieIdentOuverte) return 2;
  SaisieIdentOuverte = true;
  // Lowers the flag however the function ends, exceptions included; otherwise the window could no
  // longer be opened.
  struct TFin {
    ~TFin() { SaisieIdentOuverte = false; }
  } fin;
  TFicheAffInfosEleveSaisieIdentite*& f = FicheAffInfosEleveSaisieIdentite;
  // f is a reference to the global pointer. The window of the previous opening is still waiting in
  // the list of windows to free: it is taken out of that list and deleted here, before the pointer
  // is replaced.
  if (RetirerFicheALiberer(f)) delete f;
  f = new TFicheAffInfosEleveSaisieIdentite(&Application());
  // Chooses Eleve, which the caption below needs.
  f->Actualiser();
  std::string nom;
  // With no student or a failed read, nom stays empty and the caption is shown without a name.
  if (f->Eleve != 0 && TableEleve().Xi()) {
    TTableDomaine::TPosition position(TableEleve());
    if (LireArticleXi(TableEleve().Xi(), f->Eleve)) nom = DonnerNomEleve(3);
  }
  f->SetCaption(TexteBaseVersEcran(
      TraduireCleOuDefaut("EcnAffInfosEleveSaisieIdentiteMiseAJourIdentite", "Mise \xE0 jour de l'identit\xE9 de") + " " +
      nom));
  const TModalResult resultat = f->ShowModal();
  // The window isn't deleted here but handed to the list of windows to free, so the global pointer
  // still names it after closing.
  AjouterFicheALiberer(f, f);
  return resultat;
}

void ActualiserSaisieIdentite() {
  // Both tests are needed: after closing, the pointer may still be set while the window is no
  // longer in use.
  if (SaisieIdentOuverte && FicheAffInfosEleveSaisieIdentite != nullptr) FicheAffInfosEleveSaisieIdentite->Actualiser();
}

void FermerSaisieIdentite() {
  // Closes the window from outside its own handlers. The identity panel is put back directly under
  // the form, hidden during the change of parent, and a non-zero ModalResult then ends ShowModal
  // in OuvrirSaisieIdentite.
  if (!SaisieIdentOuverte || FicheAffInfosEleveSaisieIdentite == nullptr) return;
  TFicheAffInfosEleveSaisieIdentite& f = *FicheAffInfosEleveSaisieIdentite;
  f.LumPanelIdentite->SetVisible(false);
  f.LumPanelIdentite->SetParent(&f);
  f.LumPanelIdentite->SetVisible(true);
  f.ModalResult = mrCancel;
  // Lowered right away, so that ActualiserSaisieIdentite leaves the window alone while it closes;
  // TFin lowers it once more when ShowModal returns.
  SaisieIdentOuverte = false;
}

void EnregistrerFicheSaisieIdentiteEleve() {
  // Makes the description and its handlers known under the form's name, without creating a window.
  EnregistrerDescriptionFiche("FicheAffInfosEleveSaisieIdentite", DescriptionIdent(), GestionnairesIdent());
}

}  // namespace korvale
