/*
 * Builds and shows a small modal box from a declarative description: a bold line, a picture, a
 * version number and a stacked contact block. AfficherAPropos passes the mode on to the
 * constructor, which creates the controls, asks DonnerTextesAPropos for that mode's texts and then
 * lets EmpilerContact place the contact lines. Description, handler table and code are tied
 * together by control and method names, so a name changed in one place has to be changed in the
 * others.
 */
#include "screens/server/EcnAPropos.h"

#include "foundation/text/ChaineUnicode.h"
#include "screens/general/RegistresFiches.h"
#include "server/KorVersion.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/ConstantesBC.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

TFicheAPropos* FicheAPropos = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAPropos);

namespace {

// The maker's contact lines, top to bottom (an empty post-office box is hidden).
const TDescriptionFiche DescriptionAPropos = {
    {"FicheAPropos", "TForm", "", {}, {"", "A propos"}, {}, clWhite, 0,
     {{"BorderStyle", "bsDialog"}, {"Position", "poScreenCenter"}, {"ClientWidth", "420"}, {"ClientHeight", "560"}}},
    {"LabelVersion", "TLabel", "", Aligner(alTop, 28), {}, {}, clNone, 0, {{"FontStyle", "fsBold"}}},
    {"Image1", "TImage", "", Aligner(alTop, 240), {}, {}, clNone, 0, {{"Center", "True"}, {"Proportional", "True"}}},
    {"PanelBas", "TPanel", "", Aligner(alBottom, 41), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"BtnFermer", "TButton", "PanelBas", BoutonBarre(), {"KorConstFermer", "Fermer"}, {}, clNone, 0,
     {{"ModalResult", "mrCancel"}}, {{"OnClick", "BtnFermerClick"}}},
    {"PanelTexte", "TPanel", "", Aligner(alBottom, 60), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"Ligne1", "TLabel", "PanelTexte", Empiler(4, 8).Taille(404, 16)},
    {"Ligne2", "TLabel", "PanelTexte", Empiler(2, 8).Taille(404, 16)},
    {"Ligne3", "TLabel", "PanelTexte", Empiler(2, 8).Taille(404, 16)},
    {"PanelProposKorVale", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"LabelNumero", "TLabel", "PanelProposKorVale", Empiler(4, 8).Taille(TPlacement::Reste, 0)},
    {"Copyright", "TLabel", "PanelProposKorVale", Empiler(2, 8).Taille(TPlacement::Reste, 0), {"", "\xC2\xA9 Belcroft"}},
    {"PanelInfosSociete", "TPanel", "PanelProposKorVale", Empiler(4, 8).Taille(TPlacement::Reste, 0), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"Commentaires", "TLabel", "PanelInfosSociete", Empiler().Taille(TPlacement::Reste, 0), {"", "Pour nous contacter :"}},
    {"Societe", "TLabel", "PanelInfosSociete", Empiler(2).Taille(TPlacement::Reste, 0), {"", "Belcroft"}, {}, clNone, 0,
     {{"FontStyle", "fsBold"}}},
    {"BoitePostale", "TLabel", "PanelInfosSociete", Empiler(2).Taille(TPlacement::Reste, 0)},
    {"Ville", "TLabel", "PanelInfosSociete", Empiler(2).Taille(TPlacement::Reste, 0)},
    {"Telephone", "TLabel", "PanelInfosSociete", Empiler(4).Taille(TPlacement::Reste, 0)},
    {"Fax", "TLabel", "PanelInfosSociete", Empiler(2).Taille(TPlacement::Reste, 0)},
    {"FaxCode", "TLabel", "PanelInfosSociete", Empiler(2).Taille(TPlacement::Reste, 0)},
    {"LabelEMail", "TLabel", "PanelInfosSociete", Empiler(4).Taille(TPlacement::Reste, 0)},
    {"LabelSiteWeb", "TLabel", "PanelInfosSociete", Empiler(2).Taille(TPlacement::Reste, 0)},
};
// The key is the text given to OnClick in the description; renaming one without the other breaks
// the link between the button and its method.
const TGestionnairesFiche GestionnairesAPropos = {
    {"BtnFermerClick", &TFicheAPropos::BtnFermerClick},
};

}  // namespace

// The controls exist once ConstruireFiche has run, so the ControleFiche lookups and the captions
// have to come after it. EmpilerContact comes last, when the texts are set.
TFicheAPropos::TFicheAPropos(TComponent* AOwner, uint8_t mode) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionAPropos, GestionnairesAPropos);
  LabelVersion = &ControleFiche<TLabel>(*this, "LabelVersion");
  LabelNumero = &ControleFiche<TLabel>(*this, "LabelNumero");
  Image1 = &ControleFiche<TImage>(*this, "Image1");
  BtnFermer = &ControleFiche<TButton>(*this, "BtnFermer");
  // The engine's texts are Windows-1252; a key the dictionary lacks keeps the built-in text.
  const TTextesAPropos textes = DonnerTextesAPropos(mode);
  // The built-in text is returned unconverted because it is already UTF-8 (the bytes C3 80 are the
  // capital A with a grave accent); a text from the engine goes through TexteBaseVersEcran first.
  auto texte = [](const std::string& t, const char* defaut) {
    return t.empty() ? std::string(defaut) : TexteBaseVersEcran(t);
  };
  // A height of 0 keeps both the caption and the size of the description; a positive one, such as
  // the server's 597, replaces both.
  if (textes.Hauteur > 0) {
    SetCaption(texte(textes.Titre, "\xC3\x80 propos de Radirir KORVALE"));
    SetHeight(textes.Hauteur);
  }
  // The number has no built-in text: an empty Numero gives an empty label.
  LabelNumero->SetCaption(TexteBaseVersEcran(textes.Numero));
  LabelVersion->SetCaption(texte(textes.Version, "Logiciel de gestion de la vie scolaire"));
  BtnFermer->SetCaption(texte(textes.BoutonFermer, "Fermer"));
  Image1->Picture().SetGraphic(ChargerImageRessource<TJPEGImage>("AccueilReseauRadirir"));
  Image1->PictureChanged();
  EmpilerContact();
}

void TFicheAPropos::EmpilerContact() {
  // The contact lines are stacked: an empty post-office box leaves no gap.
  TLabel& boite = ControleFiche<TLabel>(*this, "BoitePostale");
  // Visibility is settled before ReplacerControles, which works out the positions from what is
  // visible at that moment.
  boite.SetVisible(!boite.Caption().empty());
  ReplacerControles(*this);
}

void TFicheAPropos::BtnFermerClick(TComponent*) { ModalResult = mrCancel; }

void AfficherAPropos(uint8_t mode) {
  AfficherFicheModaleALiberer(FicheAPropos, mode);
}

void EnregistrerFicheAPropos() {
  EnregistrerDescriptionFiche("FicheAPropos", DescriptionAPropos, GestionnairesAPropos);
}

}  // namespace korvale
