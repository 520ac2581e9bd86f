/*
 * Drives one small window shared by several screens: a slot per screen keeps the wish to see it
 * and its last place, and the window follows the slot it was last asked for. AfficherFichePhoto is
 * the centre: it sets the slot, places the window, loads a wanted photo, then shows or hides the
 * window. The button toggle, the cross and the drag write into the slot, and
 * ActualiserBoutonsPhoto brings the registered buttons into line. Slots and buttons are function
 * statics, so they outlive the window. CreerFichePhoto must come before a photo can show; the
 * start-up hook sees to that.
 */
#include "screens/grades/EcnAffPhoto.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "domain/reference/KorPhoto.h"
#include "platform/ImageJpeg.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/Buttons.h"
#include "toolkit/ui/Images.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/ConstantesBC.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/forms/ConstructeurFiches.h"
#include "users/DroitsSession.h"

namespace korvale {

TFicheAffichagePhoto* FicheAffichagePhoto = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffichagePhoto);

namespace {

// Set by CreerFichePhoto and cleared by LibererFichePhoto. The pointer alone does not tell whether
// the window may be used, since a window queued for release still has a non-null pointer;
// FichePhotoCreee tests both.
bool FichePhotoExiste = false;

// The registered buttons by ident: a button freed without being withdrawn is simply skipped.
std::vector<uint64_t>& BoutonsPhoto() {
  static std::vector<uint64_t> boutons;
  return boutons;
}

// Side of the cross in pixels. The strip that holds it is 4 pixels higher (15), and the bitmap
// drawn by DessinerCroixFichePhoto has this size too, so the three change together.
constexpr int32_t kCroixFichePhoto = 11;

TDescriptionFiche ConstruireDescriptionFichePhoto() {
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  // The same three handlers go on the form, the strip, its spacer, the photo and the "?" label, so
  // a drag can start on whichever of them lies under the pointer. The cross has its own handler
  // instead.
  const TLigneFiche::TPaires zone = {
      {"OnMouseDown", "ZoneMouseDown"}, {"OnMouseMove", "ZoneMouseMove"}, {"OnMouseUp", "ZoneMouseUp"}};
  return {
      // The window stands where its slot puts it (see PlaceFiche).
      {"FicheAffichagePhoto", "TForm", "", Calculer("PlacerFichePhoto", 0, 0, LARGEUR_FICHE_PHOTO, HAUTEUR_FICHE_PHOTO), {}, {},
       clInfoBk, 0,
       {{"BorderStyle", "bsNone"}}, zone},
      // The one-pixel frame.
      {"Bordure1", "TPanel", "", Aligner(alTop, 1), {}, {}, clGray, 0, plat},
      {"Bordure2", "TPanel", "", Aligner(alBottom, 1), {}, {}, clGray, 0, plat},
      {"Bordure3", "TPanel", "", Aligner(alLeft, 1), {}, {}, clGray, 0, plat},
      {"Bordure4", "TPanel", "", Aligner(alRight, 1), {}, {}, clGray, 0, plat},
      // The cross stands in a strip over the photo, so that nothing hides the picture: the strip's
      // row is the room the window is dragged by, then the cross at its right end.
      {"PanelCroix", "TPanel", "", Aligner(alTop, kCroixFichePhoto + 4), {}, {}, clInfoBk, 0, plat, zone},
      {"EspaceCroix", "TPanel", "PanelCroix", EmpilerLigne().Taille(TPlacement::Reste, TPlacement::Reste), {}, {},
       clInfoBk, 0, plat, zone},
      {"ImagePetiteCroix", "TImage", "PanelCroix",
       EmpilerLigne(0, 2).Taille(kCroixFichePhoto, kCroixFichePhoto).EcartApres(4), {}, {}, clNone, 0, {},
       {{"OnMouseDown", "ImagePetiteCroixMouseDown"}}},
      {"ImageEleve", "TImage", "", Aligner(alClient), {}, {}, clNone, 0,
       {{"Stretch", "True"}, {"Proportional", "True"}, {"Center", "True"}}, zone},
      // Shown in place of the photo (which is then hidden) when there is none to show.
      {"LabelInconnu", "TLabel", "", Empiler(30, 1).Taille(TPlacement::Reste, 0), {}, TPoliceFiche(20, fsBold), clNone, 0,
       {{"AutoSize", "False"}, {"Transparent", "True"}, {"Alignment", "taCenter"}, {"Visible", "False"}}, zone},
  };
}

const TDescriptionFiche& DescriptionFichePhoto() {
  static const TDescriptionFiche d = ConstruireDescriptionFichePhoto();
  return d;
}

// Links the handler names written in the description to the methods. A name changed on one side
// must be changed on the other, and PlacerFichePhoto is here the name of the placer that calls
// PlaceFiche, not the free function.
const TGestionnairesFiche& GestionnairesFichePhoto() {
  static const TGestionnairesFiche g = {
      PlaceurFenetre<TFicheAffichagePhoto>("PlacerFichePhoto", &TFicheAffichagePhoto::PlaceFiche),
      {"ImagePetiteCroixMouseDown", &TFicheAffichagePhoto::ImagePetiteCroixMouseDown},
      {"ZoneMouseDown", &TFicheAffichagePhoto::ZoneMouseDown},
      {"ZoneMouseMove", &TFicheAffichagePhoto::ZoneMouseMove},
      {"ZoneMouseUp", &TFicheAffichagePhoto::ZoneMouseUp},
  };
  return g;
}

// The cross, drawn once per window (no bitmap resource in this program).
std::unique_ptr<TBitmap> DessinerCroixFichePhoto() {
  auto croix = std::make_unique<TBitmap>(kCroixFichePhoto, kCroixFichePhoto);
  TCanvas& c = croix->Canvas();
  c.Brush.Color = clInfoBk;
  c.FillRect(Rect(0, 0, kCroixFichePhoto, kCroixFichePhoto));
  c.Pen.Color = clBlack;
  c.MoveTo(1, 1);
  c.LineTo(10, 10);
  c.MoveTo(9, 1);
  c.LineTo(0, 10);
  return croix;
}

// The main window's working area in screen coordinates and the height of its top bar; the whole
// desktop without a host.
void ZoneDeTravailFichePhoto(TRect& zone, int32_t& barre) {
  // The desktop is written first, so that the early return without a host leaves usable values in
  // both results.
  zone = {0, 0, Screen().Width, Screen().Height};
  barre = 0;
  IHoteEcrans* hote = HoteEcrans();
  if (hote == nullptr) return;
  barre = hote->BarreOutilsVisible() ? hote->HauteurBarreOutils() : 0;
  if (TCustomForm* principale = hote->FenetrePrincipale()) {
    const TPoint origine = principale->ClientToScreen({0, 0});
    // The client area is turned into screen coordinates because the photo window is a separate
    // top-level form, placed on the desktop and not inside the main window.
    zone = {origine.X, origine.Y, origine.X + principale->ClientWidth(), origine.Y + principale->ClientHeight()};
  } else {
    zone = {0, 0, hote->LargeurClient(), hote->HauteurClient()};
  }
}

// Both the slot's wish and the user's right are needed. The right is asked at each call, so a slot
// still marked as shown gives no window once the right is gone.
bool FichePhotoMontree(const TEtatFichePhoto& etat) { return etat.Affichee && AvecDroitPhotosEleves(); }

}  // namespace

std::array<TEtatFichePhoto, NOMBRE_GENRES_PHOTO>& EtatsFichePhoto() {
  static std::array<TEtatFichePhoto, NOMBRE_GENRES_PHOTO> etats{};
  return etats;
}

TEtatFichePhoto* EtatFichePhoto(int32_t genre) {
  // Tested before the cast: a negative slot turned into size_t would become a huge index.
  if (genre < 0 || genre >= NOMBRE_GENRES_PHOTO) return nullptr;
  return &EtatsFichePhoto()[size_t(genre)];
}

TPoint PlacerFichePhoto(const TEtatFichePhoto& etat, int32_t largeur, int32_t hauteur, const TRect& zone, int32_t barre,
                        int32_t largeurBureau, int32_t hauteurBureau) {
  (void)hauteur;
  if (etat.Gauche > 0 && etat.Gauche <= largeurBureau && etat.Haut >= 0 && etat.Haut <= hauteurBureau)
    return {etat.Gauche, etat.Haut};
  // With a working area from 0 to 1280, a bar of 40 and a window 80 wide, the window goes to left
  // 1280 - 20 - 80 = 1180 and top 0 + 40 + 20 = 60.
  return {zone.Left + zone.Width() - 20 - largeur, zone.Top + barre + 20};
}

TFicheAffichagePhoto::TFicheAffichagePhoto(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionFichePhoto(), GestionnairesFichePhoto());
  ImageEleve = &ControleFiche<TImage>(*this, "ImageEleve");
  LabelInconnu = &ControleFiche<TLabel>(*this, "LabelInconnu");
  ImagePetiteCroix = &ControleFiche<TImage>(*this, "ImagePetiteCroix");
  ImagePetiteCroix->Picture().SetGraphic(DessinerCroixFichePhoto());
  LabelInconnu->SetVisible(false);
  ReplacerControles(*this);
}

TFicheAffichagePhoto::~TFicheAffichagePhoto() {
  // Compared first, so that freeing some other instance leaves the global pointer to the current
  // window alone.
  if (FicheAffichagePhoto == this) FicheAffichagePhoto = nullptr;
}

TRect TFicheAffichagePhoto::PlaceFiche() {
  const TEtatFichePhoto* etat = EtatFichePhoto(GenrePhoto);
  // A slot out of range leaves the window where it is.
  if (etat == nullptr) return BoundsRect();
  TRect zone;
  int32_t barre = 0;
  ZoneDeTravailFichePhoto(zone, barre);
  const TPoint place = PlacerFichePhoto(*etat, Width(), Height(), zone, barre, Screen().Width, Screen().Height);
  return Bounds(place.X, place.Y, Width(), Height());
}

void TFicheAffichagePhoto::ImagePetiteCroixMouseDown(TComponent*, TMouseButton, TShiftState, int32_t, int32_t) {
  Hide();
  // The flag is cleared before the buttons are refreshed, because ActualiserBoutonsPhoto reads it
  // to decide whether they stay down.
  if (TEtatFichePhoto* etat = EtatFichePhoto(GenrePhoto)) etat->Affichee = false;
  ActualiserBoutonsPhoto();
}

void TFicheAffichagePhoto::ZoneMouseDown(TComponent* Sender, TMouseButton Button, TShiftState, int32_t X, int32_t Y) {
  auto* controle = dynamic_cast<TControl*>(Sender);
  if (Button != mbLeft || controle == nullptr) return;
  // X and Y are relative to the control pressed, which may be the strip, the photo or the form.
  // Screen coordinates give them a common origin. A window at (1180, 60) pressed at screen point
  // (1200, 70) keeps the offset (20, 10).
  const TPoint p = controle->ClientToScreen({X, Y});
  glisse_ = true;
  prise_ = {p.X - Left(), p.Y - Top()};
}

void TFicheAffichagePhoto::ZoneMouseMove(TComponent* Sender, TShiftState, int32_t X, int32_t Y) {
  auto* controle = dynamic_cast<TControl*>(Sender);
  if (!glisse_ || controle == nullptr) return;
  const TPoint p = controle->ClientToScreen({X, Y});
  // The kept offset holds the grabbed point under the pointer: with an offset of (20, 10), a
  // pointer at (1150, 100) puts the corner at (1130, 90). Working in screen coordinates keeps the
  // window's own movement out of the result.
  SetLeft(p.X - prise_.X);
  SetTop(p.Y - prise_.Y);
  // The slot always holds the last place.
  if (TEtatFichePhoto* etat = EtatFichePhoto(GenrePhoto)) {
    etat->Gauche = Left();
    etat->Haut = Top();
  }
}

void TFicheAffichagePhoto::ZoneMouseUp(TComponent*, TMouseButton Button, TShiftState, int32_t, int32_t) {
  if (Button == mbLeft) glisse_ = false;
}

void TFicheAffichagePhoto::ChargerPhotoFiche(uint32_t Eleve) {
  // Starts from the state with a photo, since the previous call may have left the picture hidden
  // and "?" shown.
  ImageEleve->SetVisible(true);
  LabelInconnu->SetVisible(false);
  LabelInconnu->SetCaption("");
  bool avecPhoto = false;
  if (Eleve != 0 && ListesAnnexes[5].Selection.nombre <= 1) {
    // A photo that cannot be read or decoded shows as none.
    try {
      std::string flux;
      if (LirePhotoEleve(Eleve, flux) && !flux.empty()) {
        auto image = std::make_unique<TJPEGImage>();
        image->LoadFromBytes(TOctets(flux.begin(), flux.end()));
        ImageEleve->Picture().SetGraphic(std::move(image));
        // Set after the decoding and the hand-over of the picture, so an exception in either step
        // leads to the "?" branch below.
        avecPhoto = true;
      }
    } catch (const std::exception&) {
      avecPhoto = false;
    }
  }
  if (!avecPhoto) {
    // The former picture is dropped as well as hidden, so the previous student's photo does not
    // stay in the control.
    ImageEleve->Picture().SetGraphic(nullptr);
    ImageEleve->SetVisible(false);
    SetColor(clInfoBk);
    LabelInconnu->SetCaption("?");
    LabelInconnu->SetVisible(true);
    // Shown, it takes its place under the cross's strip.
    ReplacerPile(*this, *this);
  }
  ImageEleve->PictureChanged();
  ImagePetiteCroix->SetVisible(true);
  // The cross must stay above the picture and the label to remain clickable whichever of them is
  // shown.
  ImagePetiteCroix->BringToFront();
}

void CreerFichePhoto() {
  // A window still waiting in the release queue is taken out of it and deleted here, then a new
  // one is made. A window that was not queued is kept as it is.
  if (FicheAffichagePhoto != nullptr && RetirerFicheALiberer(FicheAffichagePhoto)) {
    delete FicheAffichagePhoto;
    FicheAffichagePhoto = nullptr;
  }
  if (FicheAffichagePhoto == nullptr) FicheAffichagePhoto = new TFicheAffichagePhoto(&Application());
  FichePhotoExiste = true;
}

void LibererFichePhoto() {
  FichePhotoExiste = false;
  if (FicheAffichagePhoto == nullptr) return;
  FicheAffichagePhoto->Hide();
  // The pointer is not cleared here: the form is handed to the deferred release, and
  // FichePhotoExiste already keeps the other functions away from it.
  AjouterFicheALiberer(FicheAffichagePhoto, FicheAffichagePhoto);
}

bool FichePhotoCreee() { return FichePhotoExiste && FicheAffichagePhoto != nullptr; }

void PreparerBoutonPhoto(TLumSpeedButton& bouton) {
  bouton.SetGlyph(GlyphesRessource("AFFPHOTOELEVE", 16, 16, clBlack, [](TCanvas& c, int32_t x, TColor couleur) {
    // The offset x moves the drawing to the picture being painted, so one routine serves both
    // states: an ellipse for the head and a trapezium for the shoulders, inside a 16 by 16 square.
    c.Brush.Color = couleur;
    c.Pen.Color = couleur;
    c.Ellipse(x + 5, 1, x + 11, 8);
    c.Polygon({{x + 2, 15}, {x + 4, 9}, {x + 12, 9}, {x + 14, 15}});
  }));
  bouton.SetNumGlyphs(2);
  EnregistrerBoutonPhoto(&bouton);
}

void BasculerFichePhoto(TLumSpeedButton& bouton, uint32_t Eleve, int32_t GenrePhoto) {
  // The wish is recorded even when no window exists, so a later AfficherFichePhoto on this slot
  // honours it.
  if (TEtatFichePhoto* etat = EtatFichePhoto(GenrePhoto)) etat->Affichee = bouton.Down();
  if (FichePhotoCreee()) AfficherFichePhoto(Eleve, GenrePhoto);
}

void AfficherFichePhoto(uint32_t Eleve, int32_t GenrePhoto) {
  if (!FichePhotoCreee()) return;
  TEtatFichePhoto* etat = EtatFichePhoto(GenrePhoto);
  if (etat == nullptr) return;
  TFicheAffichagePhoto& f = *FicheAffichagePhoto;
  // Must precede the placing and the refresh of the buttons: PlaceFiche and ActualiserBoutonsPhoto
  // both take the slot from the window's GenrePhoto.
  f.GenrePhoto = GenrePhoto;
  f.SetBorderStyle(bsNone);
  f.SetCaption("");
  ReplacerControle(f, f);
  if (etat->Affichee) {
    ActualiserBoutonsPhoto();
    f.ChargerPhotoFiche(Eleve);
  }
  // An unwanted slot skips the loading above and comes straight here, which hides a window left
  // open by another screen.
  f.SetVisible(FichePhotoMontree(*etat));
}

void ActualiserBoutonsPhoto() {
  bool enfonce = false;
  if (FicheAffichagePhoto != nullptr)
    if (const TEtatFichePhoto* etat = EtatFichePhoto(FicheAffichagePhoto->GenrePhoto)) enfonce = FichePhotoMontree(*etat);
  std::vector<uint64_t>& boutons = BoutonsPhoto();
  // Idents of freed buttons are dropped before the loop, so the list does not grow as screens come
  // and go.
  boutons.erase(std::remove_if(boutons.begin(), boutons.end(),
                               [](uint64_t ident) { return TComponent::FromIdent(ident) == nullptr; }),
                boutons.end());
  for (uint64_t ident : boutons) {
    TComponent* bouton = TComponent::FromIdent(ident);
    // Two button classes with a down state are accepted; a registered control of another class is
    // left untouched.
    if (auto* b = dynamic_cast<TLumSpeedButton*>(bouton)) b->SetDown(enfonce);
    else if (auto* s = dynamic_cast<TSpeedButton*>(bouton)) s->SetDown(enfonce);
  }
}

void EnregistrerBoutonPhoto(TControl* bouton) {
  std::vector<uint64_t>& b = BoutonsPhoto();
  // Registering the same button twice keeps one entry, so a screen may prepare its button again.
  if (bouton != nullptr && std::find(b.begin(), b.end(), bouton->Ident()) == b.end()) b.push_back(bouton->Ident());
}

void RetirerBoutonPhoto(TControl* bouton) {
  if (bouton == nullptr) return;
  std::vector<uint64_t>& b = BoutonsPhoto();
  b.erase(std::remove(b.begin(), b.end(), bouton->Ident()), b.end());
}

void InitialiserFichePhoto() {
  EnregistrerDescriptionFiche("FicheAffichagePhoto", DescriptionFichePhoto(), GestionnairesFichePhoto());
  CrochetsEcrans().AfficherFichePhoto.Installer("EcnAffPhoto", [](uint32_t Eleve, int32_t Emplacement) {
    if (!FichePhotoCreee()) CreerFichePhoto();
    AfficherFichePhoto(Eleve, Emplacement);
  });
}

}  // namespace korvale
