/*
 * Shows modal message boxes one after the other from a queue. AfficherMessage goes through a
 * replaceable routine, whose default stores the message as a record of an Xi table and its texts
 * in a map, then runs the display loop. For each record the loop has AfficherRecord build a form
 * with CreerFicheMessage, which borrows the panels of a template form, and give them back once the
 * form is answered. The table pointer, the texts, the sequence counter and the display flag are
 * shared in Etat, so InitialiserVclDialogue must run before messages can be queued.
 */
#include "ui/messages/VclDialogue.h"

#include <cstddef>
#include <cstring>
#include <map>
#include <memory>
#include <exception>

#include "database/xi/Xi.h"
#include "foundation/objects/ClasseFinalisable.h"
#include "foundation/system/ComparateursCles.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/HooksTraduction.h"
#include "ui/forms/ConstructeurFiches.h"

namespace korvale {

// Null until the first message, when AfficherMessage puts the default routine here. A routine set
// beforehand is therefore kept, and one set later replaces the default.
TRoutineAfficherMessage CrochetAfficherMessage = nullptr;
TRoutineAfficherMessageTemporise CrochetAfficherMessageTemporise = nullptr;

namespace vcl_dialogue {

// One pending message, a record of the queue's Xi table. The text lives in the unit's own
// store (keyed by sequence), so the record holds no pointer to free by hand.
struct TMessageEnAttente {
  // Key of the table and also of the texts in TEtat, so it ties a record to its title and text.
  uint32_t sequence;
  uint8_t genre;
  uint8_t drapeaux;
  // Fills the gap after the two single bytes, which puts delai at offset 8.
  uint8_t reserve[2];
  // Interval given to the form's timer; with 0 the form waits for an answer.
  int32_t delai;
  uint64_t controle;   // ident of the caller's control, 0 for none
};
// The size is 20 where a 64-bit integer is aligned on 4 bytes within a record and 24 where it is
// aligned on 8, because controle then moves from offset 12 to 16.
static_assert(sizeof(TMessageEnAttente) == 20 || sizeof(TMessageEnAttente) == 24);

struct TEtat {
  // The pointer also addresses the table's current record: the code casts it to TMessageEnAttente
  // to fill in a key or a new record. Null means there is no queue.
  PXi file = nullptr;
  // Incremented before use, so the first message gets 1 and 0 is left to mean no particular
  // message in AfficherMessagesEnAttente.
  uint32_t derniereSequence = 0;
  // Keeps the display loop from being entered a second time while a modal form is running.
  bool affichageEnCours = false;
  std::string nomProgramme;
  uint64_t modele = 0;   // ident of the template form
  // Texts and titles of the queued messages, by sequence.
  std::map<uint32_t, std::pair<std::string, std::string>> textes;
};
TEtat Etat;

// The six characters of the marker become a carriage return and a line feed, and other bytes are
// copied one by one before the code page conversion. Near the end of the text compare sees fewer
// than six characters, which simply do not match.
std::string VersEcran(const std::string& texte) {
  std::string t;
  for (size_t i = 0; i < texte.size();) {
    if (texte.compare(i, 6, "\\crlf\\") == 0) {
      t += "\r\n";
      i += 6;
    } else {
      t += texte[i++];
    }
  }
  return PageDeCodeVersUTF8(t, kPageDeCode1252);
}

// The picture of a kind: a disc of the kind's colour with its sign.
void DessinerImage(TImage* image, TColor couleur, const char* signe) {
  auto b = std::make_unique<TBitmap>(50, 70);
  TCanvas& c = b->Canvas();
  // Fuchsia fills the whole bitmap and is declared transparent at the end, so the colour of the
  // panel shows around the disc. The 50 by 70 size is that of the template's images.
  c.Brush.Color = clFuchsia;
  c.FillRect(Rect(0, 0, 50, 70));
  c.Pen.Color = clBlack;
  c.Brush.Color = couleur;
  c.Ellipse(3, 13, 47, 57);
  c.Font.Name = "Arial";
  c.Font.Height = -30;
  c.Font.Style = fsBold;
  c.Font.Color = clWhite;
  c.TransparentText = true;
  TRect r = Rect(3, 13, 47, 57);
  c.DrawText(signe, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  b->TransparentColor = clFuchsia;
  b->Transparent = true;
  image->Picture().SetGraphic(std::move(b));
  image->PictureChanged();
}

// The records' owner of the display loop: whatever happens while a record is shown, its text
// and its record go and the loop's flag is cleared, so later messages still show.
class TGardeAffichage {
 public:
  // The flag is not a counter, so two guards must not overlap: the inner one would clear it too
  // early. AfficherMessagesEnAttente tests the flag before it makes one.
  TGardeAffichage() { Etat.affichageEnCours = true; }
  ~TGardeAffichage() { Etat.affichageEnCours = false; }
  TGardeAffichage(const TGardeAffichage&) = delete;
  TGardeAffichage& operator=(const TGardeAffichage&) = delete;
};

// The record is found by its key: the table's buffer is cleared, given the sequence and searched
// on key 1, and the deletion takes place when the search ends with status 1. This overwrites the
// buffer, so a caller must have copied what it still needs from it. The texts go even when no
// record was found.
void SupprimerMessage(uint32_t sequence) {
  if (!Etat.file) return;
  auto* tampon = reinterpret_cast<TMessageEnAttente*>(Etat.file);
  std::memset(tampon, 0, sizeof *tampon);
  tampon->sequence = sequence;
  RechercherXi(Etat.file, 1);
  if (StatutXi == 1) SupprimerXi(Etat.file);
  Etat.textes.erase(sequence);
}

int32_t AfficherRecord(const TMessageEnAttente& m) {
  // This is a copy, so the texts stay valid here whatever happens to the map while the form is
  // open.
  auto textes = Etat.textes[m.sequence];
  // The control is found again by ident, since it may have been freed while the message waited.
  // The message is then shown with its title and text instead. The parent is also kept as an
  // ident, for the same reason during the display.
  TControl* controle = dynamic_cast<TControl*>(TComponent::FromIdent(m.controle));
  TWinControl* parent = controle ? controle->Parent() : nullptr;
  uint64_t idParent = parent ? parent->Ident() : 0;
  // The template's parts are lent to the message on screen: a question shown over it is built
  // from a template of its own, freed with it.
  TLumMessageJPEG* modele = FicheModeleMessage();
  // The pictures panel serves as the sign of a loan: if its parent is no longer the template, a
  // message on screen is using it.
  bool temporaire = modele->PanelPourLesImages->Parent() != modele;
  if (temporaire) modele = new TLumMessageJPEG(&Application());
  uint64_t idModele = modele->Ident();
  TLumMessageForm* fiche = nullptr;
  uint64_t idFiche = 0;
  // Whatever the display does, the template's panels and the control go back and the form goes.
  auto rendre = [&] {
    // Each object is looked up by ident before it is touched, because handlers run during the
    // modal display and may have freed it. The panels and the control leave the form before it is
    // deleted. If the control's former parent has gone, the control is left without one.
    if (TComponent::FromIdent(idModele) == modele && modele->PanelPourLesImages->Parent() != modele) {
      modele->PanelPourLesImages->SetParent(modele);
      modele->PanelTitreTexteScrollbar->SetParent(modele);
      modele->PanelPourLesBoutons->SetParent(modele);
    }
    if (controle && TComponent::FromIdent(m.controle) == controle) {
      auto* p = dynamic_cast<TWinControl*>(TComponent::FromIdent(idParent));
      controle->SetParent(p);
    }
    if (idFiche && TComponent::FromIdent(idFiche) == fiche) delete fiche;
    if (temporaire && TComponent::FromIdent(idModele) == modele) delete modele;
  };
  try {
    fiche = CreerFicheMessage(textes.first, textes.second, m.genre, m.drapeaux, controle, m.delai, modele);
    idFiche = fiche->Ident();
    int32_t resultat = fiche->ShowModal();
    rendre();
    return resultat;
  } catch (...) {
    rendre();
    throw;
  }
}

}  // namespace vcl_dialogue

using vcl_dialogue::Etat;

const std::string& NomProgramme() { return Etat.nomProgramme; }
uint32_t NombreMessagesEnAttente() { return DonnerNombreArticlesXi(Etat.file); }
bool AffichageMessagesEnCours() { return Etat.affichageEnCours; }

// Kind 0 depends on the buttons: with OK alone it is an information, with other buttons a
// confirmation. An unknown kind gives an empty title.
std::string TitreGenreMessage(uint8_t genre, uint8_t drapeaux) {
  switch (genre) {
    case 0:
      return ChargerChaineRessource(drapeaux == mdbOk ? VclDialogue_RS_Information : VclDialogue_RS_Confirmation);
    case 1: return ChargerChaineRessource(VclDialogue_RS_Confirmation);
    case 2: return ChargerChaineRessource(VclDialogue_RS_Conseil);
    case 3: return ChargerChaineRessource(VclDialogue_RS_Information);
    case 4: return ChargerChaineRessource(VclDialogue_RS_Aide);
    case 5: return ChargerChaineRessource(VclDialogue_RS_Alerte);
    default: return {};
  }
}

TColor CouleurGenreMessage(uint8_t genre) {
  switch (genre) {
    // The bytes of a TColor run blue, green, red: here blue 99, green 99 and red CC, hence the
    // pink.
    case 1: return 0x009999CC;   // pink
    case 4: return 0x00CCCC99;   // light blue-green
    case 5: return clRed;
    default: return 0x0099CC99;  // light green
  }
}

// ---------------------------------------------------------------- template form
namespace {
using TPairesFiche = TLigneFiche::TPaires;
const TPairesFiche SansBiseaux = {{"BevelOuter", "bvNone"}, {"BevelInner", "bvNone"}};
// The three images share one place, so CreerFicheMessage must leave at most one of them visible.
const TPairesFiche ImageMessage = {{"Left", "4"}, {"Top", "15"}, {"Width", "50"}, {"Height", "70"}, {"AutoSize", "True"},
                                   {"Center", "True"}, {"Proportional", "True"}, {"Stretch", "True"}};
const TPoliceFiche PoliceMessage(9, 0, "Arial"), PoliceMessageGras(9, fsBold, "Arial");
// The first row is the form itself; in the others the third column names the parent, and an empty
// name puts the control directly on the form. The names must match those the constructor asks
// ControleFiche for. The buttons start at left 0 because PlacerBouton works out their position for
// each message.
const TDescriptionFiche DescriptionMessage = {
    {"LumMessageJPEG", "TForm", "", {}, {}, {}, clNone, 0, {{"Visible", "False"}}},
    {"PanelPourLesImages", "TLumPanel", "", Aligner(alLeft, 58), {}, {}, clNone, 0, SansBiseaux},
    {"ImageInformationND", "TImage", "PanelPourLesImages", {}, {}, {}, clNone, 0, ImageMessage},
    {"ImageConfirmationND", "TImage", "PanelPourLesImages", {}, {}, {}, clNone, 0, ImageMessage},
    {"ImageAideND", "TImage", "PanelPourLesImages", {}, {}, {}, clNone, 0, ImageMessage},
    {"PanelTitreTexteScrollbar", "TLumPanel", "", {}, {}, {}, clNone, 0, SansBiseaux},
    {"PanelTitreEtTexte", "TPanel", "PanelTitreTexteScrollbar", {}, {}, {}, clWhite, 0, {{"BevelOuter", "bvNone"}}},
    {"LabelTitre", "TLabel", "PanelTitreEtTexte", {}, {}, PoliceMessageGras, clWhite, 0, {{"WordWrap", "True"}}},
    {"LabelTexte", "TLabel", "PanelTitreEtTexte", {}, {}, PoliceMessage, clWhite, 0, {{"WordWrap", "True"}}},
    {"ScrollBarTitreEtTexte", "TScrollBar", "PanelTitreTexteScrollbar", {}, {}, {}, clNone, 0,
     {{"Kind", "sbVertical"}, {"Width", "15"}}, {{"OnChange", "ScrollBarTitreEtTexteChange"}}},
    {"PanelPourLesBoutons", "TLumPanel", "", Aligner(alBottom, 33), {}, {}, clNone, 0, SansBiseaux},
    {"BoutonMDBYes", "TLumSpeedButton", "PanelPourLesBoutons", Bornes(0, 4, 75, 25), {}, PoliceMessageGras, clNone, 0,
     {{"ModalResult", "mrYes"}}},
    {"BoutonMDBNo", "TLumSpeedButton", "PanelPourLesBoutons", Bornes(0, 4, 75, 25), {}, PoliceMessageGras, clNone, 0,
     {{"ModalResult", "mrNo"}}},
    {"BoutonMDBCancel", "TLumSpeedButton", "PanelPourLesBoutons", Bornes(0, 4, 75, 25), {}, PoliceMessageGras, clNone, 0,
     {{"ModalResult", "mrCancel"}}},
    {"BoutonMDBOk", "TLumSpeedButton", "PanelPourLesBoutons", Bornes(0, 4, 75, 25), {}, PoliceMessageGras, clNone, 0,
     {{"ModalResult", "mrOk"}}},
    {"BoutonMDBYesToAll", "TLumSpeedButton", "PanelPourLesBoutons", Bornes(0, 4, 97, 25), {}, PoliceMessageGras, clNone, 0,
     {{"ModalResult", "mrYesToAll"}}},
    {"BoutonMDBNoToAll", "TLumSpeedButton", "PanelPourLesBoutons", Bornes(0, 4, 97, 25), {}, PoliceMessageGras, clNone, 0,
     {{"ModalResult", "mrNoToAll"}}},
};
// Ties the handler name used in the scroll bar's OnChange row to the method, so the two spellings
// must agree.
const TGestionnairesFiche GestionnairesMessage = {
    {"ScrollBarTitreEtTexteChange", &TLumMessageJPEG::ScrollBarTitreEtTexteChange},
};
}  // namespace

void EnregistrerFicheModeleMessage() {
  EnregistrerDescriptionFiche("LumMessageJPEG", DescriptionMessage, GestionnairesMessage);
}

// ConstruireFiche must come first, since ControleFiche looks up by name the controls it makes. The
// pictures are drawn once per template and then serve all the messages shown with it.
TLumMessageJPEG::TLumMessageJPEG(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionMessage, GestionnairesMessage);
  PanelPourLesImages = &ControleFiche<TLumPanel>(*this, "PanelPourLesImages");
  ImageInformationND = &ControleFiche<TImage>(*this, "ImageInformationND");
  ImageConfirmationND = &ControleFiche<TImage>(*this, "ImageConfirmationND");
  ImageAideND = &ControleFiche<TImage>(*this, "ImageAideND");
  vcl_dialogue::DessinerImage(ImageInformationND, clNavy, "i");
  vcl_dialogue::DessinerImage(ImageConfirmationND, clPurple, "?");
  vcl_dialogue::DessinerImage(ImageAideND, clTeal, "!");
  PanelTitreTexteScrollbar = &ControleFiche<TLumPanel>(*this, "PanelTitreTexteScrollbar");
  PanelTitreEtTexte = &ControleFiche<TPanel>(*this, "PanelTitreEtTexte");
  LabelTitre = &ControleFiche<TLabel>(*this, "LabelTitre");
  LabelTexte = &ControleFiche<TLabel>(*this, "LabelTexte");
  ScrollBarTitreEtTexte = &ControleFiche<TScrollBar>(*this, "ScrollBarTitreEtTexte");
  PanelPourLesBoutons = &ControleFiche<TLumPanel>(*this, "PanelPourLesBoutons");
  BoutonMDBYes = &ControleFiche<TLumSpeedButton>(*this, "BoutonMDBYes");
  BoutonMDBNo = &ControleFiche<TLumSpeedButton>(*this, "BoutonMDBNo");
  BoutonMDBCancel = &ControleFiche<TLumSpeedButton>(*this, "BoutonMDBCancel");
  BoutonMDBOk = &ControleFiche<TLumSpeedButton>(*this, "BoutonMDBOk");
  BoutonMDBYesToAll = &ControleFiche<TLumSpeedButton>(*this, "BoutonMDBYesToAll");
  BoutonMDBNoToAll = &ControleFiche<TLumSpeedButton>(*this, "BoutonMDBNoToAll");
}

// Fills the row from right to left with gaps of 4. In a panel 500 wide, a first button of 75 goes
// to 421 and brings LargeurBoutonsPlaces to 79, so a second one goes to 342. The panel must have
// its final width, and the total must be reset before each message.
void TLumMessageJPEG::PlacerBouton(TLumSpeedButton* bouton) {
  bouton->SetVisible(true);
  bouton->SetLeft(PanelPourLesBoutons->Width() - LargeurBoutonsPlaces - bouton->Width() - 4);
  LargeurBoutonsPlaces += bouton->Width() + 4;
}

void TLumMessageJPEG::ScrollBarTitreEtTexteChange(TComponent*) {
  PanelTitreEtTexte->SetTop(-ScrollBarTitreEtTexte->Position());
}

TLumMessageJPEG* FicheModeleMessage() {
  // An ident of 0 or one whose form has gone gives null here, and a new template is then made.
  auto* modele = dynamic_cast<TLumMessageJPEG*>(TComponent::FromIdent(Etat.modele));
  if (!modele) {
    // Made again when the application that owned it has gone (a new session of the tests).
    modele = new TLumMessageJPEG(&Application());
    modele->SetName("FicheModeleMessage");
    Etat.modele = modele->Ident();
  }
  return modele;
}

// ---------------------------------------------------------------- message form
TLumMessageForm::TLumMessageForm(TComponent* AOwner) : TForm(AOwner) {
  SetFont(Screen().MessageFont());
}

// A modal result other than zero ends ShowModal, so the delay answers as the OK button would.
void TLumMessageForm::FermerSurDelai(TComponent*) { ModalResult = mrOk; }

TLumMessageForm* CreerFicheMessage(const std::string& texte, const std::string& titre, uint8_t genre,
                                   uint8_t drapeaux, TControl* controle, int32_t delai) {
  // Borrows from the shared template. AfficherRecord calls the other overload, because it may need
  // a template of its own.
  return CreerFicheMessage(texte, titre, genre, drapeaux, controle, delai, FicheModeleMessage());
}

TLumMessageForm* CreerFicheMessage(const std::string& texte, const std::string& titre, uint8_t genre,
                                   uint8_t drapeaux, TControl* controle, int32_t delai, TLumMessageJPEG* m) {
  auto* f = new TLumMessageForm(&Application());
  f->SetBorderStyle(bsDialog);
  f->Position = poMainFormCenter;
  // A caller's control takes the place of the title and text, which are then not shown. The added
  // 62 is the 58 of the pictures panel plus 4 on the right, and 37 is 4 above plus the 33 of the
  // buttons: a control of 300 by 200 gives a client area of 362 by 237.
  if (controle) {
    controle->SetParent(f);
    m->PanelPourLesImages->SetVisible(true);
    m->PanelPourLesBoutons->SetVisible(true);
    m->PanelPourLesImages->SetParent(f);
    m->PanelPourLesBoutons->SetParent(f);
    f->BorderIcons = biSystemMenu;
    f->SetClientSize(controle->Width() + 62, controle->Height() + 37);
    controle->SetBounds(58, 4, controle->Width(), controle->Height());
  } else {
    for (TControl* c : {static_cast<TControl*>(m->PanelPourLesImages), static_cast<TControl*>(m->PanelTitreTexteScrollbar),
                        static_cast<TControl*>(m->PanelPourLesBoutons), static_cast<TControl*>(m->LabelTexte)})
      c->SetVisible(true);
    m->PanelPourLesImages->SetParent(f);
    m->PanelTitreTexteScrollbar->SetParent(f);
    m->PanelPourLesBoutons->SetParent(f);
    TLabel* lt = m->LabelTitre;
    TLabel* lx = m->LabelTexte;
    // The labels keep the whole width: sized to their widest line they could wrap again.
    auto largeur = [&](int32_t w) {
      for (TLabel* l : {lt, lx}) {
        l->SetWordWrap(true);
        l->SetAutoSize(true);
        l->SetWidth(w);
        l->AdjustBounds();
        l->SetWidth(w);
      }
    };
    largeur(408);
    lt->SetCaption(vcl_dialogue::VersEcran(titre));
    lx->SetCaption(vcl_dialogue::VersEcran(texte));
    // The first call set the wrapping width; this one measures again now that the captions are in
    // place. The 408 is the panel's 438 less 15 on each side.
    largeur(408);
    TScrollBar* barre = m->ScrollBarTitreEtTexte;
    // The 23 is made of 4 above the title, 15 between the labels and 4 below the text.
    int32_t h = lt->Height() + lx->Height() + 23;
    barre->SetVisible(false);
    if (h > 418) {
      barre->SetVisible(true);
      // The bar takes its width from the labels, and narrower labels may wrap onto more lines, so
      // the height is computed again.
      largeur(408 - barre->Width());
      h = lt->Height() + lx->Height() + 23;
    }
    lt->SetBounds(15, 4, lt->Width(), lt->Height());
    lx->SetBounds(15, lt->Top() + lt->Height() + 15, lx->Width(), lx->Height());
    TLumPanel* panneau = m->PanelTitreTexteScrollbar;
    int32_t hauteurPanneau;
    // The text part is kept between 118 and 418 high, and the form adds 37 for the top margin and
    // the buttons. A height of 200 gives a client area of 500 by 237. Exactly 418 takes the last
    // branch without a scroll bar.
    if (h < 118) {
      f->SetClientSize(500, 155);
      hauteurPanneau = 118;
    } else if (h < 418) {
      f->SetClientSize(500, h + 37);
      hauteurPanneau = h;
    } else {
      f->SetClientSize(500, 455);
      hauteurPanneau = 418;
    }
    panneau->SetBounds(58, 4, 438, hauteurPanneau);
    // PlacerBouton counts from the right edge, so the width is set before the buttons are placed.
    m->PanelPourLesBoutons->SetWidth(500);
    if (barre->Visible()) {
      m->PanelTitreEtTexte->SetBounds(0, 0, panneau->Width() - barre->Width(), h);
      barre->SetBounds(panneau->Width() - barre->Width(), 0, barre->Width(), panneau->Height());
      // For a text part 600 high in a bar of 418, the range is 0 to 182, which just brings the
      // last line into view. It reads the bar's height, so it must follow SetBounds. Starting at 0
      // matters too, as the template may have been scrolled by an earlier message.
      barre->SetParams(0, 0, h - barre->Height());
    } else {
      m->PanelTitreEtTexte->SetBounds(0, 0, panneau->Width(), h);
    }
  }
  f->SetCaption(vcl_dialogue::VersEcran(Etat.nomProgramme + " - " + TitreGenreMessage(genre, drapeaux)));
  TColor couleur = CouleurGenreMessage(genre);
  f->SetColor(couleur);
  m->PanelPourLesImages->SetColor(couleur);
  m->PanelPourLesBoutons->SetColor(couleur);
  m->PanelTitreTexteScrollbar->SetColor(clWhite);
  // The template keeps the state of the previous message, so all the pictures are hidden before
  // one is chosen. Kind 5 shows none and relies on its red colour.
  for (TImage* i : {m->ImageInformationND, m->ImageConfirmationND, m->ImageAideND}) i->SetVisible(false);
  switch (genre) {
    case 0: case 2: case 3: m->ImageInformationND->SetVisible(true); break;
    case 1: m->ImageConfirmationND->SetVisible(true); break;
    case 4: m->ImageAideND->SetVisible(true); break;
    default: break;
  }
  auto legende = [](const TChaineRessource& r) { return vcl_dialogue::VersEcran(" " + ChargerChaineRessource(r) + " "); };
  m->BoutonMDBYes->SetCaption(legende(VclDialogue_RS_Oui));
  m->BoutonMDBNo->SetCaption(legende(VclDialogue_RS_Non));
  m->BoutonMDBCancel->SetCaption(legende(VclDialogue_RS_Annuler));
  m->BoutonMDBOk->SetCaption(legende(drapeaux == mdbValiderAnnuler ? VclDialogue_RS_Valider : VclDialogue_RS_Fermer));
  m->BoutonMDBYesToAll->SetCaption(legende(VclDialogue_RS_OuiPourTous));
  m->BoutonMDBNoToAll->SetCaption(legende(VclDialogue_RS_NonPourTous));
  // For the same reason the buttons lose their visibility and their Enter and Escape roles before
  // the flags hand them out again.
  for (TLumSpeedButton* b : {m->BoutonMDBYes, m->BoutonMDBNo, m->BoutonMDBCancel, m->BoutonMDBOk, m->BoutonMDBYesToAll,
                             m->BoutonMDBNoToAll}) {
    b->SetVisible(false);
    b->SetTransparent(true);
    b->SetFlat(false);
    b->SetGroupIndex(0);
    b->SetDefault(false);
    b->Cancel = false;
  }
  m->LargeurBoutonsPlaces = 0;
  // The first button listed ends up at the far right, so the lists read in reverse of the screen:
  // No then Yes shows Yes on the left.
  auto placer = [m](std::initializer_list<TLumSpeedButton*> boutons) {
    for (TLumSpeedButton* b : boutons) m->PlacerBouton(b);
  };
  switch (drapeaux) {
    case mdbOuiNon:
      m->BoutonMDBYes->SetDefault(true);
      m->BoutonMDBNo->Cancel = true;
      placer({m->BoutonMDBNo, m->BoutonMDBYes});
      break;
    case mdbOuiAnnuler:
      m->BoutonMDBYes->SetDefault(true);
      m->BoutonMDBCancel->Cancel = true;
      placer({m->BoutonMDBCancel, m->BoutonMDBYes});
      break;
    case mdbOuiNonAnnuler:
      m->BoutonMDBYes->SetDefault(true);
      m->BoutonMDBCancel->Cancel = true;
      placer({m->BoutonMDBCancel, m->BoutonMDBNo, m->BoutonMDBYes});
      break;
    case mdbFermer:
      m->BoutonMDBOk->SetDefault(true);
      m->BoutonMDBOk->Cancel = true;
      placer({m->BoutonMDBOk});
      break;
    case mdbValiderAnnuler:
      m->BoutonMDBOk->SetDefault(true);
      m->BoutonMDBCancel->Cancel = true;
      placer({m->BoutonMDBOk, m->BoutonMDBCancel});
      break;
    case mdbOuiNonTous:
      m->BoutonMDBYes->SetDefault(true);
      m->BoutonMDBNo->Cancel = true;
      // In a row 500 wide these go to 399, 320, 219 and 140, the two wider buttons being 97.
      placer({m->BoutonMDBNoToAll, m->BoutonMDBNo, m->BoutonMDBYesToAll, m->BoutonMDBYes});
      break;
    default: break;
  }
  if (delai > 0) {
    // The form owns the timer, so the form captured by the handler outlives it. The timer is
    // enabled last, once its interval and handler are set, and counts from the creation of the
    // form.
    auto* minuterie = new TLumTimer(f);
    minuterie->SetEnabled(false);
    minuterie->SetInterval(static_cast<uint32_t>(delai));
    minuterie->OnTimer = [f](TComponent* s) { f->FermerSurDelai(s); };
    minuterie->SetEnabled(true);
  }
  return f;
}

// ---------------------------------------------------------------- the queue
uint32_t AjouterMessageEnAttente(const std::string& texte, const std::string& titre, uint8_t genre, uint8_t drapeaux,
                                 TControl* controle, int32_t delai) {
  // The number is used up even when the message cannot be queued. It then matches no record, and
  // waiting for it gives mrCancel.
  uint32_t sequence = ++Etat.derniereSequence;
  if (!Etat.file) return sequence;
  auto* tampon = reinterpret_cast<vcl_dialogue::TMessageEnAttente*>(Etat.file);
  std::memset(tampon, 0, sizeof *tampon);
  tampon->sequence = sequence;
  tampon->genre = genre;
  tampon->drapeaux = drapeaux;
  tampon->delai = delai;
  tampon->controle = controle ? controle->Ident() : 0;
  // The title is cut to 255 bytes. The texts are stored before the record is added and taken out
  // again if the table refuses it, so none are left without a record.
  Etat.textes[sequence] = {texte, titre.substr(0, 255)};
  if (!AjouterXi(Etat.file)) Etat.textes.erase(sequence);
  return sequence;
}

int32_t AfficherMessagesEnAttente(uint32_t sequence) {
  // A call made while a message is on screen returns at once; the loop already running will show
  // what was added.
  if (Etat.affichageEnCours || !Etat.file) return mrCancel;
  vcl_dialogue::TGardeAffichage garde;
  int32_t resultat = mrCancel;
  // The count is read again at each turn, so messages queued during a display are shown as well.
  // Key 1 is the sequence, so the oldest goes first: if 5 is waiting when 6 is asked for, 5 is
  // shown, then 6, and the answer is that of 6. With sequence 0 the answer is that of the last
  // message shown.
  while (DonnerNombreArticlesXi(Etat.file) > 0) {
    if (!LirePremierXi(Etat.file, 1)) break;
    vcl_dialogue::TMessageEnAttente m;
    // The record is copied because adding or deleting another one during the display reuses the
    // table's buffer.
    std::memcpy(&m, Etat.file, sizeof m);
    int32_t r = mrCancel;
    try {
      r = vcl_dialogue::AfficherRecord(m);
    } catch (...) {
      // The failed message is removed before the exception goes on, otherwise the next call would
      // start with it again. Those behind it stay queued.
      vcl_dialogue::SupprimerMessage(m.sequence);
      throw;
    }
    vcl_dialogue::SupprimerMessage(m.sequence);
    if (sequence == 0 || m.sequence == sequence) resultat = r;
  }
  return resultat;
}

namespace vcl_dialogue {

int32_t BoiteSysteme(const std::string& texte, const std::string& titre, uint8_t drapeaux) {
  uint32_t boutons = MB_OK;
  // The widest combination is tested first: flags of 7 also pass the test for 3 and would
  // otherwise lose the Cancel button.
  if ((drapeaux & 7) == 7) boutons = MB_YESNOCANCEL;
  else if ((drapeaux & 3) == 3) boutons = MB_YESNO;
  else if ((drapeaux & 0x14) == 0x14) boutons = MB_RETRYCANCEL;
  else if ((drapeaux & 0x0C) == 0x0C) boutons = MB_OKCANCEL;
  return Application().MessageBox(VersEcran(texte), VersEcran(titre), boutons);
}

int32_t AfficherMessageParDefaut(bool afficher, const std::string& texte, const std::string& titre, uint8_t genre,
                                 uint8_t drapeaux, TControl* controle, int32_t, int32_t, int32_t,
                                 bool afficherMaintenant) {
  // A message that is not to be shown gets the agreeing answer straight away: OK when that button
  // is among the flags, Yes otherwise.
  if (!afficher) return (drapeaux & mdbOk) ? mrOk : mrYes;
  if (!Etat.file) return BoiteSysteme(texte, titre, drapeaux);
  if (Etat.affichageEnCours && afficherMaintenant && drapeaux != mdbOk) {
    // A question asked while a message is shown: over it at once, with its own answer.
    TMessageEnAttente m{};
    m.sequence = ++Etat.derniereSequence;
    m.genre = genre;
    m.drapeaux = drapeaux;
    m.controle = controle ? controle->Ident() : 0;
    Etat.textes[m.sequence] = {texte, titre.substr(0, 255)};
    // Removes the texts on return and on an exception alike. This message has no record in the
    // table, so SupprimerMessage is not used for it.
    struct TOubli {
      uint32_t s;
      ~TOubli() { Etat.textes.erase(s); }
    } oubli{m.sequence};
    return AfficherRecord(m);
  }
  uint32_t sequence = AjouterMessageEnAttente(texte, titre, genre, drapeaux, controle, 0);
  // The message stays queued and mrCancel stands for no answer yet. The same value comes back when
  // a plain OK message is added during a display, since the running loop will show it.
  if (!afficherMaintenant) return mrCancel;
  return AfficherMessagesEnAttente(sequence);
}

int32_t AfficherMessageTemporiseParDefaut(const std::string& texte, const std::string& titre, int32_t delai,
                                          uint8_t genre, uint8_t drapeaux, int32_t, bool afficherMaintenant) {
  // The delay travels in the record, and CreerFicheMessage turns it into a timer when the
  // message's turn comes.
  uint32_t sequence = AjouterMessageEnAttente(texte, titre, genre, drapeaux, nullptr, delai);
  if (!afficherMaintenant) return mrCancel;
  return AfficherMessagesEnAttente(sequence);
}

// The engine's messages (platform/AffichageMessage.h) come to the library's message boxes.
class TAfficheurLibrairie final : public IAfficheurMessages {
 public:
  int32_t Afficher(const std::string& message, const std::string& titre, int32_t genre, uint32_t boutons) override {
    return AfficherMessage(true, message, titre, static_cast<uint8_t>(genre), static_cast<uint8_t>(boutons), nullptr,
                           0, 0, 0, true);
  }
  // Never blocks: the notice is queued and the queue shown on a later turn of the loop.
  void AfficherDiffere(const std::string& message, const std::string& titre, int32_t duree,
                       uint8_t drapeaux) override {
    AfficherMessageTemporise(message, titre, duree, 0, drapeaux, 0, false);
    TLumMessageJPEG* modele = FicheModeleMessage();
    // Several notices may post several calls. The first to run empties the queue and the others
    // find nothing to show, or return at once if a display is in progress.
    Application().PostToComponent(modele, [] { AfficherMessagesEnAttente(); });
  }
};
TAfficheurLibrairie AfficheurLibrairie;

}  // namespace vcl_dialogue

int32_t AfficherMessage(bool afficher, const std::string& texte, const std::string& titre, uint8_t genre,
                        uint8_t drapeaux, TControl* controle, int32_t a, int32_t b, int32_t c,
                        bool afficherMaintenant) {
  if (!CrochetAfficherMessage) CrochetAfficherMessage = vcl_dialogue::AfficherMessageParDefaut;
  return CrochetAfficherMessage(afficher, texte, titre, genre, drapeaux, controle, a, b, c, afficherMaintenant);
}

int32_t AfficherMessageTemporise(const std::string& texte, const std::string& titre, int32_t delai, uint8_t genre,
                                 uint8_t drapeaux, int32_t a, bool afficherMaintenant) {
  if (!CrochetAfficherMessageTemporise) CrochetAfficherMessageTemporise = vcl_dialogue::AfficherMessageTemporiseParDefaut;
  return CrochetAfficherMessageTemporise(texte, titre, delai, genre, drapeaux, a, afficherMaintenant);
}

// ---------------------------------------------------------------- start-up
void InitialiserVclDialogue() {
  TracerModule("Initialisation du module VclDialogue.");
  std::string nom = Application().ExeName;
  size_t barre = nom.find_last_of("/\\");
  // Keeps what follows the last slash of either kind, extension included; a name without one is
  // taken whole.
  Etat.nomProgramme = barre == std::string::npos ? nom : nom.substr(barre + 1);
  Etat.derniereSequence = 0;
  Etat.affichageEnCours = false;
  Etat.textes.clear();
  if (!Etat.file) {
    CreerXi(Etat.file, 0, sizeof(vcl_dialogue::TMessageEnAttente), 1);
    DefinirCleXi(Etat.file, 1, 1, true);
    // The key segment points at the sequence field inside the table's buffer and covers its 4
    // bytes, so it must follow a change of that field's place or size. Comparing it as a number is
    // what makes the first record the oldest.
    DefinirSegmentCleXi(Etat.file, 1, 1, Etat.file + offsetof(vcl_dialogue::TMessageEnAttente, sequence), 4,
                        ComparerCardinaux);
  }
  DefinirAfficheurMessages(&vcl_dialogue::AfficheurLibrairie);
}

void FinaliserVclDialogue() {
  TracerModule("Finalisation du module VclDialogue.");
  // Withdraws the displayer only if it is still this one, so another set in the meantime stays in
  // place.
  if (&DonnerAfficheurMessages() == &vcl_dialogue::AfficheurLibrairie) DefinirAfficheurMessages(nullptr);
  DetruireXi(Etat.file);
  Etat.textes.clear();
  Etat.nomProgramme.clear();
  Etat.affichageEnCours = false;
}

}  // namespace korvale
