/*
 * Builds and drives a modal window that turns, crops and adjusts a student's photo before storing
 * it again. The picture passes through four bitmaps: Travail holds the turned photo, Affichee its
 * scaled view, Recadree the part inside the frame and Resultat that part with brightness and
 * contrast applied. Each step rebuilds what comes after it, so Disposer must run before Recadrer,
 * and the bars touch only the last stage. Cadre holds the frame and stays null until a photo has
 * loaded, which is why the mouse handlers test it first.
 */
#include "screens/people/EcnSelectionPhoto.h"

#include <algorithm>

#include "domain/reference/KorPhoto.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "platform/ImageJpeg.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/messages/VclDialogue.h"

namespace korvale {

// Null until the first AfficherRetouchePhotoEleve; it keeps pointing at the window after ShowModal
// returns, so that the next call can deal with the old one.
TFicheSelectionPhoto* FicheSelectionPhoto = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheSelectionPhoto);

namespace {

// TColor keeps blue in the highest of its three colour bytes, so 0xFF0000 is blue and not red.
constexpr TColor BLEU_CADRE_PHOTO = 0xFF0000;  // blue

// A title of the tools' column, `ecart` pixels under what comes before it.
TPlacement TexteOutilPhoto(int32_t ecart) { return Empiler(ecart, 10).Taille(TPlacement::Reste, 16); }

// Control names here must match those the constructor looks up, and event and placement names must
// match the keys of GestionnairesSelectionPhoto. "Valider" and both bars start disabled, so a
// window without a photo offers only "Annuler". The +90 button carries the number 1 that
// SpeedButtonRotationClick tests; the other carries 2.
const TDescriptionFiche DescriptionSelectionPhoto = [] {
  TDescriptionFiche d = {
      {"FicheSelectionPhoto", "TForm", "", Bornes(0, 0, 760, 520), {"EcnSelectionPhotoTitre", "Retouche de la photo"},
       {}, clNone, 0, {{"BorderStyle", "bsDialog"}, {"Position", "poScreenCenter"}}},
      {"PanelBoutons", "TPanel", "", Aligner(alBottom, 41), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      {"ButtonAssocierIndividu", "TButton", "PanelBoutons", BoutonBarre(), {"EcnSelectionPhotoValider", "Valider"}, {},
       clNone, 0, {{"Enabled", "False"}}, {{"OnClick", "ButtonAssocierIndividuClick"}}},
      {"ButtonAnnuler", "TButton", "PanelBoutons", BoutonBarre(), {"EcnSelectionPhotoAnnuler", "Annuler"}, {}, clNone, 0,
       {{"ModalResult", "mrCancel"}}},
      {"PanelOutils", "TPanel", "", Aligner(alRight, 200), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      // The tools stacked in their column, each title over what it names.
      {"LabelApercu", "TLabel", "PanelOutils", TexteOutilPhoto(8), {"EcnSelectionPhotoApercu", "Aper\xC3\xA7u"},
       TPoliceFiche(0, fsBold)},
      {"PanelApercu", "TPanel", "PanelOutils", Empiler(4, 60).Taille(78, 100), {"", "(Vide)"}, {}, clWindow, 0,
       {{"BevelOuter", "bvLowered"}}},
      {"ImagePhotoRetaillee", "TImage", "PanelApercu", Empiler(1, 1).Taille(TPlacement::Reste, TPlacement::Reste).EcartApres(1),
       {}, {}, clNone, 0, {{"Stretch", "True"}}},
      {"LabelOutils", "TLabel", "PanelOutils", TexteOutilPhoto(12),
       {"EcnSelectionPhotoOutilsDeRetouche", "Outils de retouche"}, TPoliceFiche(0, fsBold)},
      {"LabelContraste", "TLabel", "PanelOutils", TexteOutilPhoto(6), {"EcnSelectionPhotoContraste", "Contraste"}},
      {"TrackBarContraste", "TTrackBar", "PanelOutils", Empiler(2, 10).Taille(TPlacement::Reste, 28), {}, {}, clNone, 0,
       {{"Min", "-100"}, {"Max", "100"}, {"Position", "0"}, {"Enabled", "False"}},
       {{"OnChange", "TrackBarLuminositeContrasteChange"}}},
      {"LabelLuminosite", "TLabel", "PanelOutils", TexteOutilPhoto(6),
       {"EcnSelectionPhotoLuminosit\xC3\xA9", "Luminosit\xC3\xA9"}},
      {"TrackBarLuminosite", "TTrackBar", "PanelOutils", Empiler(2, 10).Taille(TPlacement::Reste, 28), {}, {}, clNone, 0,
       {{"Min", "0"}, {"Max", "200"}, {"Position", "100"}, {"Enabled", "False"}},
       {{"OnChange", "TrackBarLuminositeContrasteChange"}}},
      {"LabelRotation", "TLabel", "PanelOutils", TexteOutilPhoto(12),
       {"EcnSelectionPhotoRotationDeLImage", "Rotation de l'image"}},
      {"LigneRotation", "TPanel", "PanelOutils", Empiler(4).Taille(TPlacement::Reste, 25), {}, {}, clNone, 0,
       {{"BevelOuter", "bvNone"}}},
      {"SpeedButtonRotMoins90", "TButton", "LigneRotation", EmpilerLigne(10).Taille(85, 25), {"", "-90\xC2\xB0"}, {}, clNone, 2,
       {}, {{"OnClick", "SpeedButtonRotationClick"}}},
      {"SpeedButtonRotPlus90", "TButton", "LigneRotation", EmpilerLigne(10).Taille(85, 25), {"", "+90\xC2\xB0"}, {}, clNone, 1,
       {}, {{"OnClick", "SpeedButtonRotationClick"}}},
      // Showing the photo at its real size is not offered: the box stays hidden, unticked and off.
      {"CheckBoxImageReelle", "TCheckBox", "PanelOutils", Empiler(9, 10).Taille(TPlacement::Reste, 17),
       {"EcnSelectionPhotoAfficherPhotoTailleReelle", "Afficher la photo en taille r\xC3\xA9" "elle"}, {}, clNone, 0,
       {{"Visible", "False"}, {"Enabled", "False"}, {"Checked", "False"}}, {{"OnClick", "CheckBoxImageReelleClick"}}},
      {"PanelLibelle", "TPanel", "", Aligner(alTop, 30), {"EcnSelectionPhotoDeplacerRetailler",
       "D\xC3\xA9placez et retaillez le cadre bleu sur la photo"}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      {"PanelPhoto", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      {"ScrollBox1", "TScrollBox", "PanelPhoto", Calculer("PlacerBoitePhoto", 4, 4, LARGEUR_BOITE_PHOTO, HAUTEUR_BOITE_PHOTO), {}, {}, clNone, 0,
       {{"BorderStyle", "bsNone"}}},
      {"ImagePhoto", "TImage", "ScrollBox1", Calculer("PlacerImagePhoto", 0, 0, 10, 10), {}, {}, clNone, 0, {{"Stretch", "True"}},
       {{"OnMouseDown", "ImagePhotoMouseDown"}, {"OnMouseMove", "ImagePhotoMouseMove"}, {"OnMouseUp", "ImagePhotoMouseUp"}}},
      {"ShapeCadrePhoto", "TShape", "ScrollBox1", Calculer("PlacerCadrePhoto", 20, 20, 78, 100), {}, {}, clNone, 0,
       {{"PenColor", std::to_string(BLEU_CADRE_PHOTO)}, {"PenWidth", "2"}, {"BrushClear", "True"}},
       {{"OnMouseDown", "ImagePhotoMouseDown"}, {"OnMouseMove", "ImagePhotoMouseMove"}, {"OnMouseUp", "ImagePhotoMouseUp"}}},
  };
  // Control names and placement names count from 1, array and template indexes from 0: ShapeCoin1
  // uses PlacerCoin1, which is PlacerCoin<0>. The marks are given no mouse handlers.
  static const char* const placeursCoins[] = {"PlacerCoin1", "PlacerCoin2", "PlacerCoin3", "PlacerCoin4"};
  for (int i = 1; i <= 4; ++i)
    d.push_back({"ShapeCoin" + std::to_string(i), "TShape", "ScrollBox1", Calculer(placeursCoins[i - 1], 0, 0, 8, 8), {}, {}, clNone, 0,
                 {{"PenColor", std::to_string(BLEU_CADRE_PHOTO)}}});
  return d;
}();

// Ties the names used in the description to the methods. A placement method takes no argument, so
// each corner needs its own instance of PlacerCoin. The static table is built on the first call
// and shared afterwards.
const TGestionnairesFiche& GestionnairesSelectionPhoto() {
  static const TGestionnairesFiche g = {
      {"SpeedButtonRotationClick", &TFicheSelectionPhoto::SpeedButtonRotationClick},
      {"TrackBarLuminositeContrasteChange", &TFicheSelectionPhoto::TrackBarLuminositeContrasteChange},
      {"ImagePhotoMouseDown", &TFicheSelectionPhoto::ImagePhotoMouseDown},
      {"ImagePhotoMouseMove", &TFicheSelectionPhoto::ImagePhotoMouseMove},
      {"ImagePhotoMouseUp", &TFicheSelectionPhoto::ImagePhotoMouseUp},
      {"ButtonAssocierIndividuClick", &TFicheSelectionPhoto::ButtonAssocierIndividuClick},
      {"CheckBoxImageReelleClick", &TFicheSelectionPhoto::CheckBoxImageReelleClick},
      {"PlacerBoitePhoto", &TFicheSelectionPhoto::PlacerBoitePhoto},
      {"PlacerImagePhoto", &TFicheSelectionPhoto::PlacerImagePhoto},
      {"PlacerCadrePhoto", &TFicheSelectionPhoto::PlacerCadrePhoto},
      {"PlacerCoin1", &TFicheSelectionPhoto::PlacerCoin<0>},
      {"PlacerCoin2", &TFicheSelectionPhoto::PlacerCoin<1>},
      {"PlacerCoin3", &TFicheSelectionPhoto::PlacerCoin<2>},
      {"PlacerCoin4", &TFicheSelectionPhoto::PlacerCoin<3>},
  };
  return g;
}

// The control receives its own copy, so later changes to `b` stay invisible until this is called
// again.
void MontrerBitmapPhoto(TImage& image, const TBitmap& b) {
  image.Picture().SetGraphic(std::make_unique<TBitmap>(b));
  image.PictureChanged();
}

}  // namespace

// The controls must exist before their pointers are fetched, and the pointers must be set before
// ChargerPhoto, which draws into them. Its result is not needed here: without a photo the window
// still opens, with Cadre null and the tools disabled.
TFicheSelectionPhoto::TFicheSelectionPhoto(TComponent* AOwner, uint32_t eleve) : TForm(AOwner), Eleve(eleve) {
  ConstruireFiche(*this, DescriptionSelectionPhoto, GestionnairesSelectionPhoto());
  ScrollBox1 = &ControleFiche<TScrollBox>(*this, "ScrollBox1");
  ImagePhoto = &ControleFiche<TImage>(*this, "ImagePhoto");
  ShapeCadrePhoto = &ControleFiche<TShape>(*this, "ShapeCadrePhoto");
  ShapeCadrePhoto->Cursor = crSizeAll;
  for (size_t i = 0; i < ShapeCoins.size(); ++i)
    ShapeCoins[i] = &ControleFiche<TShape>(*this, "ShapeCoin" + std::to_string(i + 1));
  ImagePhotoRetaillee = &ControleFiche<TImage>(*this, "ImagePhotoRetaillee");
  TrackBarContraste = &ControleFiche<TTrackBar>(*this, "TrackBarContraste");
  TrackBarLuminosite = &ControleFiche<TTrackBar>(*this, "TrackBarLuminosite");
  ButtonAnnuler = &ControleFiche<TButton>(*this, "ButtonAnnuler");
  ButtonAssocierIndividu = &ControleFiche<TButton>(*this, "ButtonAssocierIndividu");
  ChargerPhoto();
}

// A missing, empty or undecodable photo returns before Travail is touched, so a failed reload
// leaves the present picture and frame as they were.
bool TFicheSelectionPhoto::ChargerPhoto() {
  TImageRGBA image;
  try {
    if (!ChargerPhotoEleve(Eleve, image) || image.Largeur == 0) return false;
  } catch (const EImageJpeg&) {
    return false;
  }
  // Travail keeps the photo at its full size. Disposer then creates Affichee and Cadre, both of
  // which Recadrer reads, so the two calls cannot be swapped.
  Travail.SetRGBA(image.Largeur, image.Hauteur, image.Pixels.data());
  Disposer();
  Recadrer();
  return true;
}

// Lays the photo out afresh from Travail: shown size, scaled view, starting frame and control
// places. It runs after loading and after each turn, and the new TCadrePhoto discards any frame
// position the user had chosen.
void TFicheSelectionPhoto::Disposer() {
  const TDispositionPhoto d = DisposerPhoto(Travail.Width(), Travail.Height());
  // Scaled from Travail each time, not from the previous view, so repeated turns do not add up
  // scaling losses.
  Affichee = TBitmap(d.Largeur, d.Hauteur);
  Affichee.Canvas().StretchDraw({0, 0, d.Largeur, d.Hauteur}, Travail);
  MontrerBitmapPhoto(*ImagePhoto, Affichee);
  // Set before PlacerCadre, because the placement methods called during layout read these two
  // sizes.
  LargeurAffichee = d.Largeur;
  HauteurAffichee = d.Hauteur;
  Cadre = std::make_unique<TCadrePhoto>(d.Largeur, d.Hauteur, d.Cadre);
  PlacerCadre();
}

// The box takes the picture's shown size, centred in its panel.
TRect TFicheSelectionPhoto::PlacerBoitePhoto() {
  const TControl& panneau = *ScrollBox1->Parent();
  // A picture 300 wide in a panel of 560 starts at 130; one of 525 in a panel of 400 would give a
  // negative start, which becomes 0.
  const int32_t gauche = std::max(0, (panneau.Width() - LargeurAffichee) / 2);
  const int32_t haut = std::max(0, (panneau.Height() - HauteurAffichee) / 2);
  return Rect(gauche, haut, gauche + LargeurAffichee, haut + HauteurAffichee);
}

// The picture fills its box from (0, 0), so a mouse position on it is also a position in the box,
// where the frame is placed.
TRect TFicheSelectionPhoto::PlacerImagePhoto() { return Rect(0, 0, LargeurAffichee, HauteurAffichee); }

TRect TFicheSelectionPhoto::PlacerCadrePhoto() { return Cadre->Cadre(); }

// Defined in this .cpp only, which is enough because its four instances are named in the handlers
// table above.
template <int I>
TRect TFicheSelectionPhoto::PlacerCoin() {
  const TPoint coin = PlacerCoinsCadre(Cadre->Cadre())[I];
  return Rect(coin.X, coin.Y, coin.X + 8, coin.Y + 8);
}

// The frame follows the mouse: every computed place is laid out again.
void TFicheSelectionPhoto::PlacerCadre() {
  // PlacerCadrePhoto and PlacerCoin read Cadre without a test, so no layout is asked for before it
  // exists.
  if (Cadre) ReplacerControles(*this);
}

// Starts the retouch again from the frame's present position: it resets and enables the bars,
// copies the framed part of Affichee and shows it as the preview. Cadre must exist. It leaves
// "Valider" alone, so loading a photo does not enable it; the callers that follow a user's change
// do that.
void TFicheSelectionPhoto::Recadrer() {
  // While this is set, the bars' change handler returns at once. Otherwise a change raised by
  // SetPosition would work on the old Recadree and enable "Valider" with no action from the user.
  reglage_ = true;
  TrackBarContraste->SetPosition(0);
  TrackBarLuminosite->SetPosition(100);
  reglage_ = false;
  TrackBarContraste->SetEnabled(true);
  TrackBarLuminosite->SetEnabled(true);
  // The inside of the frame, within its pen.
  const TRect c = Cadre->Cadre();
  // With a pen of 2, a frame from (20, 20) to (98, 120) gives (22, 22) to (96, 118), that is 74 by
  // 96 pixels, and the blue line stays out of the crop. The right and bottom edges are also held
  // within the picture.
  const TRect dedans{c.Left + EPAISSEUR_CADRE_PHOTO, c.Top + EPAISSEUR_CADRE_PHOTO,
                     std::min(c.Right - EPAISSEUR_CADRE_PHOTO, Affichee.Width()),
                     std::min(c.Bottom - EPAISSEUR_CADRE_PHOTO, Affichee.Height())};
  // A very small frame could leave no inside, so the bitmap is at least 1 by 1.
  Recadree = TBitmap(std::max(dedans.Width(), 1), std::max(dedans.Height(), 1));
  Recadree.Canvas().CopyRect({0, 0, Recadree.Width(), Recadree.Height()}, Affichee.Canvas(), dedans);
  // Recadree stays unadjusted as the source for the bars; only Resultat is altered.
  Resultat = Recadree;
  MontrerBitmapPhoto(*ImagePhotoRetaillee, Resultat);
}

void TFicheSelectionPhoto::TrackBarLuminositeContrasteChange(TComponent*) {
  if (reglage_) return;
  // Each change starts again from the plain crop, so settings do not pile up: contrast moved to 10
  // and then to 20 is applied as 20, not 30.
  Resultat = Recadree;
  AjusterLuminositeContraste(Resultat, TrackBarLuminosite->Position(), TrackBarContraste->Position());
  MontrerBitmapPhoto(*ImagePhotoRetaillee, Resultat);
  ButtonAssocierIndividu->SetEnabled(true);
}

void TFicheSelectionPhoto::SpeedButtonRotationClick(TComponent* Sender) {
  // Checked before anything is altered, so a refused turn leaves the photo, frame and bars
  // unchanged.
  if (!PeutTournerPhoto(Travail.Width(), Travail.Height())) {
    AfficherMessage(true, TraduireCleOuDefaut("EcnSelectionPhotoTropGrande", "La photo est trop grande pour \xEAtre tourn\xE9" "e."),
                    "", 0, mdbOk, nullptr, 0, 0, 0, true);
    return;
  }
  // The turn is applied to Travail itself, so turns add up: two clicks on +90 make a half turn. A
  // 600 by 400 photo becomes 400 by 600, hence the new layout and crop below.
  TournerBitmap(Travail, Sender->Tag == 1 ? ANGLE_QUART_HORAIRE : ANGLE_QUART_ANTIHORAIRE);
  Disposer();
  Recadrer();
  ButtonAssocierIndividu->SetEnabled(true);
}

// The mouse, in the frame's coordinates whichever control it is over.
void TFicheSelectionPhoto::ImagePhotoMouseDown(TComponent* Sender, TMouseButton Button, TShiftState, int32_t X,
                                               int32_t Y) {
  if (!Cadre || Button != mbLeft) return;
  const TRect c = Cadre->Cadre();
  // The test must come before X and Y are shifted, since `c` is in the box's coordinates. Events
  // from the frame itself already count from its corner and are inside by definition.
  const bool surCadre = Sender == ShapeCadrePhoto || c.Contains({X, Y});
  // With the frame at (20, 20), a press at (50, 60) on the photo becomes (30, 40).
  if (Sender != ShapeCadrePhoto) X -= c.Left, Y -= c.Top;
  Cadre->Appuyer(X, Y, surCadre);
}

// Runs for each move, with or without a drag: the frame decides what the move means and returns
// the pointer shape to show. The preview is not recomputed here but on release.
void TFicheSelectionPhoto::ImagePhotoMouseMove(TComponent* Sender, TShiftState, int32_t X, int32_t Y) {
  if (!Cadre) return;
  const TRect c = Cadre->Cadre();
  const bool surCadre = Sender == ShapeCadrePhoto || c.Contains({X, Y});
  if (Sender != ShapeCadrePhoto) X -= c.Left, Y -= c.Top;
  // Deplacer's result indexes this table, so its values must stay within 0 to 4 and the order here
  // must follow them.
  static constexpr TCursor CURSEURS[] = {crDefault, crSizeAll, crSizeNWSE, crSizeNESW, crCross};
  const TCursor curseur = CURSEURS[Cadre->Deplacer(X, Y, surCadre)];
  // Both controls get the shape, because the pointer may be over either one as the frame moves
  // under it.
  ShapeCadrePhoto->Cursor = curseur;
  ImagePhoto->Cursor = curseur;
  // Called after Deplacer, so it sees the frame's state as this move left it.
  ConfinerCurseur();
  PlacerCadre();
}

// While a corner is dragged the pointer stays over the photo's box; otherwise it is free.
void TFicheSelectionPhoto::ConfinerCurseur() {
  if (Cadre && Cadre->Redimensionnement()) {
    // ClipCursor works in screen coordinates, so the box's corner is converted first.
    const TPoint o = ScrollBox1->ClientToScreen({0, 0});
    const TRect zone{o.X, o.Y, o.X + ScrollBox1->Width(), o.Y + ScrollBox1->Height()};
    Screen().ClipCursor(&zone);
  } else {
    // Also reached on ordinary moves, which lifts any confinement that is still in force.
    Screen().ClipCursor(nullptr);
  }
}

// Reloading overwrites Travail, so a successful load drops the turns and adjustments made so far.
void TFicheSelectionPhoto::CheckBoxImageReelleClick(TComponent*) { ChargerPhoto(); }

void TFicheSelectionPhoto::ImagePhotoMouseUp(TComponent*, TMouseButton, TShiftState, int32_t, int32_t) {
  if (!Cadre) return;
  // Must come before ConfinerCurseur, which asks the frame whether a resize is still under way.
  Cadre->Relacher();
  ConfinerCurseur();
  ShapeCadrePhoto->Cursor = crSizeAll;
  ImagePhoto->Cursor = crDefault;
  // The crop is taken once the frame has settled, and this also puts the bars back to 0 and 100.
  Recadrer();
  ButtonAssocierIndividu->SetEnabled(true);
}

void TFicheSelectionPhoto::ButtonAssocierIndividuClick(TComponent*) {
  const std::string question = TexteCleVersEcran("EcnSelectionPhotoConfirmationModif", "Voulez-vous remplacer la photo de l'\xE9l\xE8ve ?");
  if (AfficherMessage(true, question, "", 0, mdbOuiNon, nullptr, 0, 0, 0, true) == mrYes) {
    // Resultat already includes the turns, crop and adjustments. The pixels are kept in a local
    // because EncoderJpeg receives only a pointer to them.
    const std::vector<uint8_t> rgba = Resultat.GetRGBA();
    const std::vector<uint8_t> jpeg = EncoderJpeg(Resultat.Width(), Resultat.Height(), rgba.data());
    // The identity sheet is refreshed only after a successful store, and only if a screen has set
    // that hook.
    if (EnregistrerPhotoEleve(Eleve, jpeg.data(), jpeg.size()))
      if (const auto& actualiser = CrochetsEcrans().ActualiserFicheInfosEleveIdentite) actualiser();
  }
  ModalResult = mrOk;
}

void AfficherRetouchePhotoEleve(uint32_t eleve) {
  // The old window is deleted only if it was still on the release list; otherwise the pointer is
  // simply replaced, which avoids deleting it twice.
  if (RetirerFicheALiberer(FicheSelectionPhoto)) delete FicheSelectionPhoto;
  FicheSelectionPhoto = new TFicheSelectionPhoto(&Application(), eleve);
  FicheSelectionPhoto->ShowModal();
  // The closed window is put on the release list instead of being deleted at once; the next call
  // above may take it off again.
  AjouterFicheALiberer(FicheSelectionPhoto, FicheSelectionPhoto);
}

// Registers the same description and handlers that the constructor builds from, so the two cannot
// drift apart.
void EnregistrerFicheSelectionPhoto() { EnregistrerDescriptionFiche("FicheSelectionPhoto", DescriptionSelectionPhoto, GestionnairesSelectionPhoto()); }

}  // namespace korvale
