/*
 * Stores, edits and draws an establishment's identity texts and its print header: a logo with up
 * to five lines of text beside or below it. The free functions read and change the current base
 * record, work out logo sizes and draw the header on a canvas destination. The form sits on top of
 * them: its controls come from a description table, its handlers copy control values into the
 * EnTete member, send that block to the base and redraw the preview with the same drawing code.
 * Two flags guard this loop, Chargement while controls are being filled and BarreEnMouvement while
 * code moves a scroll bar. The form must therefore load the header before a handler sends it, and
 * reload it after a function has written the base directly.
 */
#include "screens/general/EcnParametreEtablissement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>

#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorParametresBase.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/ComparaisonChaines.h"
#include "foundation/text/Traduction.h"
#include "netbase/domain/BlocParametresBase.h"
#include "screens/general/EcnSelection.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/print/LumCanvasDestination.h"
#include "toolkit/ui/DialogsFichiers.h"
#include "toolkit/ui/Images.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/ConstantesBC.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/entry/ChampsSaisieNote.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/messages/VclDialogue.h"

namespace korvale {

// Read when a default header is built: when set, the five font sizes grow by 2, so 7 becomes 9 and
// 6 becomes 8.
bool GrandePoliceEcrans = false;

namespace {

// Delphi's Round: to the nearest, halves to even (the default rounding mode).
int32_t ArrondirEtab(double x) { return int32_t(std::nearbyint(x)); }

// The identity texts in their order, from the name to the web site (950 bytes).
static_assert(offsetof(TParametresBase, AdresseInternet) + sizeof(TTexteCourt<200>) -
                  offsetof(TParametresBase, IdentiteEtablissement1) ==
              TAILLE_IDENTITE_ETABLISSEMENT);

// Describes one editable identity field: the code passed to the setter, where the text lies in
// TParametresBase, how much the stored text can hold and how much the user may type. The last two
// differ for the address, whose two entries share one code and one offset: their entry lengths add
// up to the 255 characters of the single stored text.
struct TChampIdentite {
  uint32_t Code;
  size_t Offset;
  size_t Capacite;
  int32_t Saisie;
};
// Tags 1 to 10: the field, its setter, its entry length.
const std::array<TChampIdentite, 10> CHAMPS_IDENTITE = {{
    {0x80020001, offsetof(TParametresBase, IdentiteEtablissement1), 255, 255},
    {0x80020002, offsetof(TParametresBase, IdentiteEtablissement2), 255, LARGEUR_LIGNE_ADRESSE_1},
    {0x80020002, offsetof(TParametresBase, IdentiteEtablissement2), 255, 255 - LARGEUR_LIGNE_ADRESSE_1},
    {0x80020003, offsetof(TParametresBase, IdentiteEtablissement3), 10, 10},
    {0x80020004, offsetof(TParametresBase, IdentiteEtablissement4), 30, 30},
    {0x80020005, offsetof(TParametresBase, IdentiteEtablissement5), 30, 30},
    {0x80020006, offsetof(TParametresBase, IdentiteEtablissement6), 40, 40},
    {0x80020007, offsetof(TParametresBase, IdentiteEtablissement7), 20, 20},
    {0x80020008, offsetof(TParametresBase, IdentiteEtablissement8), 20, 20},
    {0x80020009, offsetof(TParametresBase, IdentiteEtablissement9), 20, 20},
}};

// Field numbers start at 1 while the array starts at 0, hence the shift. A number outside 1 to 10
// gives nullptr, which callers turn into an empty text, a zero length or a refusal.
const TChampIdentite* ChampIdentite(int32_t champ) {
  return champ >= 1 && champ <= int32_t(CHAMPS_IDENTITE.size()) ? &CHAMPS_IDENTITE[size_t(champ - 1)] : nullptr;
}

// The offset counts bytes from the start of the record, so the record is viewed as bytes before it
// is added. For both address fields this returns the whole address, not one line of it.
std::string TexteStocke(const TChampIdentite& c) {
  return LireTexteCourt(reinterpret_cast<const uint8_t*>(&ParametresBase()) + c.Offset, c.Capacite);
}

// The program's default logo, drawn once as the resource "LOGO": a framed grey card.
void EnregistrerLogoParDefaut() {
  // The resource registry serves as the "already done" mark, so calling this before each use costs
  // one lookup after the first time.
  if (TrouverRessource("LOGO") != nullptr) return;
  TBitmap logo(120, 40);
  TCanvas& c = logo.Canvas();
  c.Brush.Style = bsSolid;
  c.Brush.Color = TColor(RGB(0xE2, 0xE2, 0xE2));
  c.Pen.Color = TColor(RGB(0x10, 0x40, 0x90));
  c.Rectangle(0, 0, 120, 40);
  c.Font.Name = "Arial";
  c.Font.SetSize(14);
  c.Font.Style = fsBold;
  c.Font.Color = TColor(RGB(0x10, 0x40, 0x90));
  // A clear brush keeps the text from painting its own background box over the card.
  c.Brush.Style = bsClear;
  // 60 and 20 are the middle of the 120 by 40 card; taking off half of the measured text centres
  // it both ways.
  c.TextOut(60 - c.TextWidth("LOGO") / 2, 20 - c.TextHeight("LOGO") / 2, "LOGO");
  EnregistrerRessource("LOGO", logo.SaveToBytes());
}

// Style numbers are 0 normal, 1 italic, 2 bold, 3 both, in the same order as CLES_STYLES, so a
// style box's index can be stored as it is. Any other number draws as normal.
void AppliquerStyleLigneEnTete(TFont& police, int32_t style) {
  police.Style = style == 1 ? TFontStyles(fsItalic) : style == 2 ? TFontStyles(fsBold)
               : style == 3 ? TFontStyles(fsBold | fsItalic) : TFontStyles(0);
}

}  // namespace

// ---------------------------------------------------------------- the header block

TEnTeteEtablissement LireEnTeteEtablissement(int32_t indice) {
  // The header is kept in the record as a raw block and copied byte for byte. This read takes
  // sizeof e bytes while the send takes TAILLE_ENTETE_ETABLISSEMENT, so the structure and the
  // block must stay the same size, and a change to the structure's layout changes the meaning of
  // headers already stored.
  TEnTeteEtablissement e;
  std::memcpy(&e, ParametresBase(indice).EnteteEtablissement, sizeof e);
  return e;
}

// Sends the whole block, whatever changed. A caller altering one field must start from a current
// copy, or it puts old values back in the others.
void EnvoyerEnTeteEtablissement(const TEnTeteEtablissement& enTete) {
  uint8_t bloc[TAILLE_ENTETE_ETABLISSEMENT];
  std::memcpy(bloc, &enTete, sizeof bloc);
  ModifierEnteteEtablissement(bloc);
}

// Fills the header of the record `indice` with starting values. It writes straight into the record
// and does not go through ModifierEnteteEtablissement as the screen's changes do.
void InitialiserEnTeteEtablissement(int32_t indice) {
  TEnTeteEtablissement e;
  // Clearing first gives the members not set below a known value: no logo file name, no font
  // names, alignment 0 (left) and an empty fourth line. The form shows Arial when the first font
  // name is empty.
  std::memset(&e, 0, sizeof e);
  e.AfficherLogo = 1;
  e.LargeurLogo = 133;
  e.HauteurLogo = HAUTEUR_BOITE_LOGO;
  e.AfficherTexte = e.GarderProportions = e.TexteADroite = e.AfficherCadre = 1;
  static constexpr const char* kCles[5] = {"EcnParametreEtablissmentTexte1", "EcnParametreEtablissmentTexte2",
                                           "EcnParametreEtablissmentTexte3", nullptr, "EcnParametreEtablissmentTexte5"};
  for (size_t i = 0; i < 5; ++i) {
    if (kCles[i] != nullptr) e.Lignes[i].Ecrire(Traduire(kCles[i]));
    e.OptionsLignes[i] = 1;
  }
  static constexpr int16_t kTailles[5] = {7, 7, 6, 6, 6}, kStyles[5] = {2, 2, 0, 1, 0};
  for (size_t i = 0; i < 5; ++i) {
    e.Tailles[i] = int16_t(kTailles[i] + (GrandePoliceEcrans ? 2 : 0));
    e.Styles[i] = kStyles[i];
  }
  std::memcpy(ParametresBase(indice).EnteteEtablissement, &e, sizeof e);
}

// Clears in one stroke from the first identity text to the end of the web address, with whatever
// lies between them. This relies on the members' order in the record, and the static_assert near
// the top stops the build if that span changes size.
void InitialiserIdentiteEtablissement(int32_t indice) {
  std::memset(reinterpret_cast<uint8_t*>(&ParametresBase(indice)) + offsetof(TParametresBase, IdentiteEtablissement1), 0,
              TAILLE_IDENTITE_ETABLISSEMENT);
}

// ---------------------------------------------------------------- identity

int32_t ChampIdentiteSuivant(int32_t champ) {
  // Gives the field that opens after one is validated by key: 2 leads to 3. The fax, being the
  // last, and numbers outside the range give 0, which ends the chain.
  return champ >= ChampIdentiteNom && champ < ChampIdentiteFax ? champ + 1 : 0;
}

std::string LigneAdresse(std::string_view adresse, int32_t numero) {
  const size_t n = LARGEUR_LIGNE_ADRESSE_1;
  if (numero == 1) return std::string(adresse.substr(0, std::min(n, adresse.size())));
  return adresse.size() > n ? std::string(adresse.substr(n)) : std::string();
}

std::string AdresseAvecLigne(std::string_view adresse, int32_t numero, std::string_view ligne) {
  if (numero == 1) {
    std::string l(ligne.substr(0, std::min<size_t>(ligne.size(), LARGEUR_LIGNE_ADRESSE_1)));
    l.resize(LARGEUR_LIGNE_ADRESSE_1, ' ');
    return l + LigneAdresse(adresse, 2);
  }
  // Line 2 always starts at the 41st character, even under a short or empty line 1 (else it
  // would be read back as line 1).
  std::string l1 = LigneAdresse(adresse, 1);
  if (!ligne.empty()) l1.resize(LARGEUR_LIGNE_ADRESSE_1, ' ');
  return l1 + std::string(ligne);
}

std::string TexteChampIdentite(int32_t champ) {
  const TChampIdentite* c = ChampIdentite(champ);
  if (c == nullptr) return {};
  const std::string t = TexteStocke(*c);
  if (champ == ChampIdentiteAdresse1) return LigneAdresse(t, 1);
  if (champ == ChampIdentiteAdresse2) return LigneAdresse(t, 2);
  return t;
}

int32_t LongueurSaisieIdentite(int32_t champ) {
  const TChampIdentite* c = ChampIdentite(champ);
  return c == nullptr ? 0 : c->Saisie;
}

// Sends one field to the base. An address line is first merged with the stored other line, because
// the setter replaces the full address. True is returned for the result Modifie alone, so false
// does not by itself mean a refusal: the form's write callback compares the stored text as well.
bool ModifierChampIdentite(int32_t champ, std::string_view texte) {
  const TChampIdentite* c = ChampIdentite(champ);
  if (c == nullptr) return false;
  std::string valeur(texte);
  if (champ == ChampIdentiteAdresse1 || champ == ChampIdentiteAdresse2)
    valeur = AdresseAvecLigne(TexteStocke(*c), champ == ChampIdentiteAdresse1 ? 1 : 2, texte);
  return ModifierParametreTexte(c->Code, valeur) == TResultatModification::Modifie;
}

// ---------------------------------------------------------------- logo size

TRapportsLogo RapportsLogo(int32_t largeurImage, int32_t hauteurImage) {
  // An image without width or height would divide by zero, so it gets the default-built ratios.
  if (largeurImage <= 0 || hauteurImage <= 0) return {};
  return {double(largeurImage) / hauteurImage, double(hauteurImage) / largeurImage};
}

// Gives the smallest and largest logo sides the scroll bars may offer. Without proportions the two
// sides are independent. With them, the side that meets the box first gets the full box length and
// the other follows from the ratio. In a box of 252 by 84, a 100 by 200 image needs a width of 42
// at full height, so height leads; a 400 by 100 image would need 336, so the width stops at 252
// and the height at 63.
TBornesLogo DeterminerBornesLogo(bool proportions, const TRapportsLogo& r) {
  if (!proportions) return {COTE_MINIMUM_LOGO, LARGEUR_BOITE_LOGO, COTE_MINIMUM_LOGO, HAUTEUR_BOITE_LOGO};
  TBornesLogo b;
  // Tests that the rounded width at full box height is no wider than the box; a width exactly
  // equal to the box still takes this branch.
  if (ArrondirEtab(HAUTEUR_BOITE_LOGO * r.LargeurSurHauteur) < LARGEUR_BOITE_LOGO + 1) {
    b.MaxHauteur = HAUTEUR_BOITE_LOGO;
    b.MaxLargeur = ArrondirEtab(HAUTEUR_BOITE_LOGO * r.LargeurSurHauteur);
    // The minimum is fixed on one side and carried to the other by the ratio, so the smallest size
    // has the image's shape too.
    b.MinLargeur = COTE_MINIMUM_LOGO;
    b.MinHauteur = ArrondirEtab(COTE_MINIMUM_LOGO * r.HauteurSurLargeur);
  } else {
    b.MaxLargeur = LARGEUR_BOITE_LOGO;
    b.MaxHauteur = ArrondirEtab(LARGEUR_BOITE_LOGO * r.HauteurSurLargeur);
    b.MinHauteur = COTE_MINIMUM_LOGO;
    b.MinLargeur = ArrondirEtab(COTE_MINIMUM_LOGO * r.LargeurSurHauteur);
  }
  return b;
}

// Rounding means this and the next function do not undo each other. For a 120 by 40 image, a width
// of 133 gives 44.33, so 44, and a height of 44 gives back 132. The scroll handlers therefore must
// not trigger one another.
int32_t HauteurLogoProportionnelle(int32_t largeur, const TRapportsLogo& r) {
  return ArrondirEtab(largeur * r.HauteurSurLargeur);
}
int32_t LargeurLogoProportionnelle(int32_t hauteur, const TRapportsLogo& r) {
  return ArrondirEtab(hauteur * r.LargeurSurHauteur);
}

// ---------------------------------------------------------------- logo choice

bool TailleLogoDemandeConfirmation(size_t taille) { return taille > TAILLE_LOGO_SANS_QUESTION; }

// Loads a picture file, stores it as the logo and fits the header to it. Nothing is written until
// the file has been read and the size accepted, so an unreadable or refused picture leaves both
// the logo and the header as they were.
TChoixLogo ChoisirLogoEtablissement(const std::string& chemin, const std::function<bool(size_t)>& confirmerTaille) {
  TOctets flux;
  int32_t largeur = 0, hauteur = 0;
  // Covers loading and conversion alone: a failure there is reported as Illisible, while an
  // exception from the storing steps below goes on to the caller.
  try {
    TPicture image;
    image.LoadFromFile(chemin);
    // Whatever the file's format, the base keeps a bitmap.
    const auto* lu = dynamic_cast<const TBitmap*>(image.Graphic());
    // The picture must have loaded as a bitmap with content; another kind of graphic gives a null
    // cast and is reported as unreadable.
    if (lu == nullptr || lu->Empty()) return TChoixLogo::Illisible;
    TBitmap bitmap;
    bitmap.Assign(*lu);
    // The bytes to store are produced from the loaded bitmap, not taken from the file, and it is
    // their size that the confirmation looks at.
    flux = bitmap.SaveToBytes();
    largeur = bitmap.Width();
    hauteur = bitmap.Height();
  } catch (const std::exception&) {
    return TChoixLogo::Illisible;
  }
  // A size equal to the limit passes without a question. Above it, a missing callback counts as a
  // no.
  if (TailleLogoDemandeConfirmation(flux.size()) && !(confirmerTaille && confirmerTaille(flux.size())))
    return TChoixLogo::Refuse;
  // The image goes in before the header, so when the base does not take it the header still
  // describes the previous logo.
  if (!ModifierLogo(std::string_view(reinterpret_cast<const char*>(flux.data()), flux.size())))
    return TChoixLogo::Illisible;
  TEnTeteEtablissement e = LireEnTeteEtablissement();
  e.NomFichierLogo.Ecrire(TexteEcranVersBase(chemin));  // the base keeps Windows-1252
  const TRapportsLogo r = RapportsLogo(largeur, hauteur);
  const TBornesLogo b = DeterminerBornesLogo(e.GarderProportions != 0, r);
  // A new logo starts at the largest height allowed. With proportions kept, the width follows from
  // that height; otherwise the width already chosen is kept, brought within the bounds.
  e.HauteurLogo = b.MaxHauteur;
  e.LargeurLogo = e.GarderProportions != 0 ? LargeurLogoProportionnelle(b.MaxHauteur, r)
                                           : std::clamp(e.LargeurLogo, b.MinLargeur, b.MaxLargeur);
  EnvoyerEnTeteEtablissement(e);
  return TChoixLogo::Adopte;
}

// Clears the file name in the header and empties the stored image. The display flag and the sizes
// stay, so the header then shows the default logo that ImageLogoEtablissement supplies.
void SupprimerLogoEtablissement() {
  TEnTeteEtablissement e = LireEnTeteEtablissement();
  e.NomFichierLogo.Ecrire("");
  EnvoyerEnTeteEtablissement(e);
  ModifierLogo({});
}

// Returns a new image owned by the caller, and never a null pointer: the stored logo if it can be
// decoded, else the default card.
std::unique_ptr<TGraphic> ImageLogoEtablissement() {
  const std::vector<uint8_t>& image = DonnerInfosBase(-1).Image;
  if (!image.empty()) {
    // A stored image that fails to decode is not reported; control falls through to the default
    // logo so that the header can still be drawn.
    try {
      auto b = std::make_unique<TBitmap>();
      b->LoadFromBytes(image);
      return b;
    } catch (const std::exception&) {
    }
  }
  // Must come before the load below, which looks the resource up by name.
  EnregistrerLogoParDefaut();
  auto b = std::make_unique<TBitmap>();
  ChargerGraphiqueRessource(*b, "LOGO");
  return b;
}

// ---------------------------------------------------------------- drawing

void DessinerEnTeteEtablissement(TLumCanvasDestination& d, const TRect& rect, const TEnTeteEtablissement& e,
                                 TGraphic* logo) {
  // The logo's rectangle starts empty in the top left corner. If the logo is hidden it stays so,
  // and the areas to its right and below it both become the full rectangle, leaving all the room
  // to the text.
  TRect rl = Rect(rect.Left, rect.Top, rect.Left, rect.Top);
  if (e.AfficherLogo != 0) {
    // Logo sizes are stored in units of the preview box and scaled to the target. A stored width
    // of 133 takes 133 units in a rectangle as wide as the box and 266 in one twice as wide. The
    // conversion to double keeps integer division from cutting the result before it is rounded.
    rl.Right = rect.Left + ArrondirEtab(double(e.LargeurLogo) * rect.Width() / LARGEUR_BOITE_LOGO);
    rl.Bottom = rect.Top + ArrondirEtab(double(e.HauteurLogo) * rect.Height() / HAUTEUR_BOITE_LOGO);
    // A missing or empty image draws nothing but still takes up its space, so the text does not
    // move.
    if (logo != nullptr && !logo->Empty()) d.DessinerImage(rl, *logo);
  }
  // The two areas overlap in the bottom right corner. Both are filled, which wipes what an earlier
  // drawing left around the logo, and the logo itself is not covered.
  const TRect droite = Rect(rl.Right, rect.Top, rect.Right, rect.Bottom);
  const TRect dessous = Rect(rect.Left, rl.Bottom, rect.Right, rect.Bottom);
  d.RemplirRect(droite);
  d.RemplirRect(dessous);
  const TRect zone = e.TexteADroite != 0 ? droite : dessous;
  // A logo as wide or as tall as the rectangle leaves no area for the text, and drawing ends here.
  if (e.AfficherTexte == 0 || zone.Width() <= 0 || zone.Height() <= 0) return;
  // The text starts 10 units below the top of its area, or at its bottom edge if the area is
  // shorter than that.
  int32_t y = zone.Top + std::min(10, zone.Height());
  for (size_t i = 0; i < 5; ++i) {
    // The destination's font is borrowed for one line and put back at the end of the loop body, so
    // neither the next line nor the caller inherits it.
    const TFont sauvee = d.Police;
    AppliquerStyleLigneEnTete(d.Police, e.Styles[i]);
    d.Police.Name = (i == 0 ? e.PoliceLigne1 : e.PoliceLignes2A5).Lire();
    d.Police.SetSize(e.Tailles[i]);
    // Measured after the style, name and size are set, since all three affect the result; the
    // measured height of "A" then replaces the one that came from the size.
    d.Police.Height = d.HauteurTexte("A");
    const std::string ligne = e.Lignes[i].Lire();
    std::string texte = ligne;
    int32_t largeur = d.LargeurTexte(texte);
    // A line too wide for its area loses characters from its end until it fits. It is neither
    // wrapped nor shrunk, and may end up empty.
    while (!texte.empty() && largeur > zone.Width()) {
      texte.pop_back();
      largeur = d.LargeurTexte(texte);
    }
    // Alignment is 0 left, 1 centred, 2 right. With an area from 100 to 250 and a text 50 wide, x
    // is 100, 150 or 200.
    int32_t x = zone.Left;
    if (e.Alignement == 1) x = zone.Left + (zone.Width() - largeur) / 2;
    else if (e.Alignement == 2) x = zone.Right - largeur;
    if (!texte.empty()) d.EcrireTexte(x, y, texte);
    // The step down uses the full line, not the shortened one, so cutting a line does not shift
    // those below. The position stops at the bottom edge, where any further lines are drawn on top
    // of one another.
    y = std::min(y + d.HauteurTexte(ligne), zone.Bottom);
    d.Police.Style = sauvee.Style;
    d.Police.Name = sauvee.Name;
    d.Police.Height = sauvee.Height;
  }
}

// Draws the header as it is stored in the base at that moment, without the form having to exist.
// The image is held here until the drawing is finished.
void DessinerEnTeteEtablissement(TLumCanvasDestination& destination, const TRect& rect) {
  const std::unique_ptr<TGraphic> logo = ImageLogoEtablissement();
  DessinerEnTeteEtablissement(destination, rect, LireEnTeteEtablissement(), logo.get());
}

// ---------------------------------------------------------------- the screen

TFicheParametreEtablissement* FicheParametreEtablissement = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheParametreEtablissement);
// The tab last shown, 0 for the identity and 1 for the header. It lives outside the form, so it
// outlasts the form's deletion, and FormActivate goes back to it.
int32_t OngletParametreEtablissementCourant = 0;

namespace {

// The sources the screen's controls are bound to: the establishment's identity and parameters
// (a field is a panel's tag), and the header being edited (a field is a line, 1 to 5).
constexpr const char* kTableIdentiteEtab = "Etablissement";
constexpr const char* kTableEnTeteEtab = "EnTete";

// The identity rows: control, tag, label key and its French text; tags 11 to 13 are the
// abbreviated name, the number and the web site (clicked, not released).
struct TLigneIdentite {
  // Also the root of other names: the row, the label and, for tags above 10, the click handler are
  // built from it. Renaming a control means changing the handler table and the constructor's
  // lookups too.
  const char* Nom;
  int32_t Tag;
  // Left empty for a label that has no translation key.
  const char* Cle;
  const char* Defaut;
};
// The order here is the order of the rows on the screen, which is not the tag order: the
// abbreviated name, tag 11, comes first. Tags 1 to 10 must match the positions in CHAMPS_IDENTITE.
constexpr TLigneIdentite LIGNES_IDENTITE[] = {
    {"PanelNomEtablissement", 11, "EcnParametreEtablissementIdentiteCourte", "Nom abr\xC3\xA9g\xC3\xA9 :"},
    {"EditNomEtab", 1, "EcnParametreEtablissementIdentiteLongue", "Nom complet :"},
    {"EditAdresse1", 2, "", "Adresse ligne 1 :"},
    {"EditAdresse2", 3, "", "Adresse ligne 2 :"},
    {"EditCodePostal", 4, "", "Code Postal :"},
    {"EditVille", 5, "", "Ville :"},
    {"EditAcademie", 6, "", "Acad\xC3\xA9mie :"},
    {"EditDepartement", 7, "", "D\xC3\xA9partement :"},
    {"EditTelSecretariat", 8, "", "T\xC3\xA9l. Secr\xC3\xA9tariat :"},
    {"EditTelScolarite", 9, "", "T\xC3\xA9l. Scolarit\xC3\xA9 :"},
    {"EditFax", 10, "", "Fax :"},
    {"PanelNumeroEtablissement", 12, "EcnParametreEtablissementNumero", "Num\xC3\xA9ro :"},
    {"PanelSiteInternet", 13, "", "Site internet :"},
};

// The position is the stored style number, as read by AppliquerStyleLigneEnTete, so entries must
// not be reordered.
const char* const CLES_STYLES[4][2] = {{"EcnParametreNormal", "Normal"},
                                       {"EcnParametreItalique", "Italique"},
                                       {"EcnParametreGras", "Gras"},
                                       {"EcnParametreGrasItalique", "Gras italique"}};

const TLigneFiche::TPaires kPlatEnTete = {{"BevelOuter", "bvNone"}};
// The header tab's widths: a line's label, its text and its font.
constexpr int32_t kEtiquetteLigneEnTete = 44, kTexteLigneEnTete = 278, kPoliceLigneEnTete = 160;
// A label in a row, `largeur` wide from 10, centred on its row.
TPlacement EtiquetteEnTete(int32_t largeur) { return EmpilerLigne(10).Taille(largeur, 0).Centrer(); }
// A check box or radio button of a column, as wide as its caption.
TPlacement CaseEnTete(int32_t ecart) { return Empiler(ecart).Taille(0, 17); }
// A logo button, as wide as its caption.
TPlacement BoutonEnTete(int32_t ecart) { return EmpilerLigne(ecart).Taille(0, 25); }

// Lists the form's controls with a parent named before its children. The fixed parts are written
// out, while the identity rows and the five text lines are produced by loops so that their names
// and tags follow one pattern.
TDescriptionFiche ConstruireDescriptionEtablissement() {
  TDescriptionFiche d = {
      {"FicheParametreEtablissement", "TForm", "", Bornes(0, 0, 660, 420), {}, {}, clNone, 0, {{"ClientWidth", "650"}}},
      {"PanelParametresEtablissement", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      {"OngletParametreEtablissement", "TPageControl", "PanelParametresEtablissement", Aligner(alClient), {}, {}, clNone, 0,
       {}, {{"OnChanging", "OngletParametreEtablissementChanging"}, {"OnChange", "OngletParametreEtablissementChange"}}},
      {"TabFicheBrevet", "TTabSheet", "OngletParametreEtablissement", {},
       {"EcnParametreEtablissementIdentite", "Identit\xC3\xA9"}},
      {"TabEnTete", "TTabSheet", "OngletParametreEtablissement", {}, {"EcnParametreEtablissementEnTete", "En-t\xC3\xAAte"}},
      {"PanelIdentite", "TPanel", "TabFicheBrevet", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      {"LumPanel3", "TLumPanel", "PanelIdentite", Aligner(alTop, 24),
       {"EcnParametreEtablissementIdentiteTitre", "Identit\xC3\xA9 de l'\xC3\xA9tablissement"}, TPoliceFiche(0, fsBold)},
  };
  // One row per field under the title: its label, then its panel, 3 pixels between rows.
  d.push_back({"PanelLignesIdentite", "TPanel", "PanelIdentite", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}});
  bool premiere = true;
  for (const TLigneIdentite& l : LIGNES_IDENTITE) {
    // "EditVille", for example, gives the row "LigneEditVille" and the label "LblEditVille".
    const std::string nom = l.Nom, ligne = "Ligne" + nom;
    d.push_back({ligne, "TPanel", "PanelLignesIdentite", Empiler(premiere ? 8 : 3), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}});
    premiere = false;
    d.push_back({"Lbl" + nom, "TLabel", ligne, EmpilerLigne(10, 3).Taille(150, 15), {l.Cle, l.Defaut}});
    TLigneFiche::TPaires evenements;
    // The ten identity panels share one handler, which tells them apart by their tag. The other
    // three each have their own, such as "PanelNomEtablissementClick", and that name must exist in
    // GestionnairesEtablissement.
    if (l.Tag <= 10) evenements = {{"OnMouseUp", "EditIdentiteEtablissementMouseUp"}};
    else evenements = {{"OnClick", nom + "Click"}};
    // The tag is used twice: as the panel's Tag, read by the mouse handler, and as the field
    // number passed to the source's read and write callbacks.
    d.push_back({nom, "TLumPanel", ligne, EmpilerLigne(5).Taille(470, 21), {}, {}, clWindow, l.Tag,
                 {{"Alignment", "taLeftJustify"}}, evenements, LierChamp(kTableIdentiteEtab, l.Tag)});
  }
  // The header tab.
  d.insert(d.end(), {
      {"LumPanel2", "TLumPanel", "TabEnTete", Aligner(alTop, 24), {"EcnParametreEtablissementTitre", "En-t\xC3\xAAte des impressions"},
       TPoliceFiche(0, fsBold)},
      {"GroupBox2", "TGroupBox", "TabEnTete", Aligner(alClient)},
      // The logo's row: the preview and its size bars, the display options and the logo's
      // buttons, the text's place beside the logo; each column as wide as its controls.
      {"LigneLogoEnTete", "TPanel", "GroupBox2", Empiler(12).Taille(TPlacement::Reste, 0), {}, {}, clNone, 0, kPlatEnTete},
      {"ColonneCadreEnTete", "TPanel", "LigneLogoEnTete", EmpilerLigne(10).Taille(0, 0), {}, {}, clNone, 0, kPlatEnTete},
      // The frame and the preview keep the sizes the header is drawn at.
      {"Cadre", "TPanel", "ColonneCadreEnTete", Empiler().Taille(256, 88), {}, {}, clBlack, 0, {{"BevelOuter", "bvNone"}}},
      {"CadreCanvas", "TImage", "Cadre", Empiler(2, 2).Taille(252, 84), {}, {}, clNone, 0, {}, {{"OnDblClick", "ButtonModifierClick"}}},
      {"Image1", "TImage", "GroupBox2", Bornes(0, 0, 252, 84), {}, {}, clNone, 0, {{"Visible", "False"}}},
      {"LabelRedimensionner", "TLabel", "ColonneCadreEnTete", Empiler(6),
       {"EcnParametreRedimensionnerImage", "Redimensionner l'image"}, TPoliceFiche(0, fsBold)},
      {"LigneScrollW", "TPanel", "ColonneCadreEnTete", Empiler(4).Taille(256, 16), {}, {}, clNone, 0, kPlatEnTete},
      {"LabelScrollW", "TLabel", "LigneScrollW", EmpilerLigne().Taille(115, 0).Centrer(), {"EcnParametreTailleHorizontale", "Largeur"}},
      {"ScrollW", "TScrollBar", "LigneScrollW", EmpilerLigne().Taille(141, 16), {}, {}, clNone, 0, {{"Kind", "sbHorizontal"}},
       {{"OnChange", "ScrollWChange"}}},
      {"LigneScrollH", "TPanel", "ColonneCadreEnTete", Empiler(4).Taille(256, 16), {}, {}, clNone, 0, kPlatEnTete},
      {"LabelScrollH", "TLabel", "LigneScrollH", EmpilerLigne().Taille(115, 0).Centrer(), {"EcnParametreTailleVerticale", "Hauteur"}},
      {"ScrollH", "TScrollBar", "LigneScrollH", EmpilerLigne().Taille(141, 16), {}, {}, clNone, 0, {{"Kind", "sbHorizontal"}},
       {{"OnChange", "ScrollHChange"}}},
      {"ColonneOptionsEnTete", "TPanel", "LigneLogoEnTete", EmpilerLigne(14).Taille(0, 0), {}, {}, clNone, 0, kPlatEnTete},
      {"AffLogoType", "TCheckBox", "ColonneOptionsEnTete", CaseEnTete(0), {"EcnParametreAfficherLogo", "Afficher le logo"}, {},
       clNone, 0, {}, {{"OnClick", "AffichageTexte"}}},
      {"Proportion", "TCheckBox", "ColonneOptionsEnTete", CaseEnTete(3),
       {"EcnParametreGarderProportions", "Garder les proportions"}, {}, clNone, 0, {}, {{"OnClick", "DeterminerLesMaximas"}}},
      {"AffTexte", "TCheckBox", "ColonneOptionsEnTete", CaseEnTete(3), {"EcnParametreAfficherTexte", "Afficher le texte"}, {},
       clNone, 0, {}, {{"OnClick", "AffichageTexte"}}},
      {"CBAffichageCadre", "TCheckBox", "ColonneOptionsEnTete", CaseEnTete(3), {"EcnParametreAfficherCadre", "Afficher le cadre"},
       {}, clNone, 0, {}, {{"OnClick", "AffichageTexte"}}},
      {"LigneBoutonsLogo", "TPanel", "ColonneOptionsEnTete", Empiler(9).Taille(0, 25), {}, {}, clNone, 0, kPlatEnTete},
      {"ButtonModifier", "TButton", "LigneBoutonsLogo", BoutonEnTete(0), {"EcnParametreModifierLogo", "Choisir le logo"}, {},
       clNone, 0, {}, {{"OnClick", "ButtonModifierClick"}}},
      {"ButtonSupprimer", "TButton", "LigneBoutonsLogo", BoutonEnTete(6), {"EcnParametreSupprimerLogo", "Supprimer le logo"},
       {}, clNone, 0, {}, {{"OnClick", "ButtonSupprimerClick"}}},
      {"LigneFerEnTete", "TPanel", "ColonneOptionsEnTete", Empiler(11).Taille(0, 22), {}, {}, clNone, 0, kPlatEnTete},
      {"Fer_Gauche", "TLumSpeedButton", "LigneFerEnTete", EmpilerLigne().Taille(24, 22), {"", "G"}, {}, clNone, 0,
       {{"GroupIndex", "1"}}, {{"OnClick", "Fer_GaucheClick"}}},
      {"Fer_Centrer", "TLumSpeedButton", "LigneFerEnTete", EmpilerLigne(2).Taille(24, 22), {"", "C"}, {}, clNone, 0,
       {{"GroupIndex", "1"}}, {{"OnClick", "Fer_CentrerClick"}}},
      {"Fer_Droit", "TLumSpeedButton", "LigneFerEnTete", EmpilerLigne(2).Taille(24, 22), {"", "D"}, {}, clNone, 0,
       {{"GroupIndex", "1"}}, {{"OnClick", "Fer_DroitClick"}}},
      {"ColonnePlaceTexte", "TPanel", "LigneLogoEnTete", EmpilerLigne(10).Taille(0, 0), {}, {}, clNone, 0, kPlatEnTete},
      {"AffichageTexteDroite", "TRadioButton", "ColonnePlaceTexte", CaseEnTete(0),
       {"EcnParametreAfficherTexteDroite", "Texte \xC3\xA0 droite du logo"}, {}, clNone, 0, {}, {{"OnClick", "AffichageTexte"}}},
      {"AffichageTexteDessous", "TRadioButton", "ColonnePlaceTexte", CaseEnTete(3),
       {"EcnParametreAfficherTexteDessous", "Texte sous le logo"}, {}, clNone, 0, {}, {{"OnClick", "AffichageTexte"}}},
      // The five lines of text under their column titles: the line's label, its text, its font,
      // size and style.
      {"LigneTitresEnTete", "TPanel", "GroupBox2", Empiler(12).Taille(TPlacement::Reste, 0), {}, {}, clNone, 0, kPlatEnTete},
      {"Label10", "TLabel", "LigneTitresEnTete", EmpilerLigne(10 + kEtiquetteLigneEnTete + 2).Taille(kTexteLigneEnTete, 0),
       {"EcnParametreTexte", "Texte"}, TPoliceFiche(0, fsBold)},
      {"Label22", "TLabel", "LigneTitresEnTete", EmpilerLigne(6).Taille(kPoliceLigneEnTete, 0), {"EcnParametrePolice", "Police"},
       TPoliceFiche(0, fsBold)},
      {"Label23", "TLabel", "LigneTitresEnTete", EmpilerLigne(6), {"EcnParametreTaille", "Taille"}, TPoliceFiche(0, fsBold)},
      {"PoliceInit", "TFontComboBox", "GroupBox2", Empiler().Taille(10, 21), {}, {}, clNone, 0, {{"Visible", "False"}}},
  });
  // Names end in the line number counted from 1, and the constructor finds the controls again by
  // the same pattern.
  for (int32_t i = 0; i < 5; ++i) {
    const std::string n = std::to_string(i + 1), ligne = "LigneTexteEnTete" + n;
    d.push_back({ligne, "TPanel", "GroupBox2", Empiler(i == 0 ? 2 : 4).Taille(TPlacement::Reste, 21), {}, {}, clNone, 0,
                 kPlatEnTete});
    d.push_back({"LabelLigne" + n, "TLabel", ligne, EtiquetteEnTete(kEtiquetteLigneEnTete), {"", "Ligne " + n + " :"}});
    // The text is taken when the user leaves the box, not at each keystroke, so one edit gives one
    // send to the base.
    d.push_back({"Ligne" + n, "TEdit", ligne, EmpilerLigne(2).Taille(kTexteLigneEnTete, 21), {}, {}, clNone, 0, {},
                 {{"OnExit", "AffichageTexte"}}, LierChamp(kTableEnTeteEtab, i + 1)});
    if (i < 2)
      d.push_back({"Police" + n, "TFontComboBox", ligne, EmpilerLigne(6).Taille(kPoliceLigneEnTete, 21), {}, {}, clNone, 0, {},
                   {{"OnChange", "AffichageTexte"}}});
    else
      d.push_back({"Font" + std::to_string(i + 1), "TPanel", ligne, EmpilerLigne(6).Taille(kPoliceLigneEnTete, 21), {}, {},
                   clBtnFace, 0, {{"BevelOuter", "bvLowered"}, {"Alignment", "taLeftJustify"}}});
    d.push_back({"Taille" + n, "TComboBox", ligne, EmpilerLigne(6).Taille(46, 21), {}, {}, clNone, 0,
                 {{"Style", "csDropDownList"}}, {{"OnChange", "AffichageTexte"}}});
    d.push_back({"Style" + n, "TComboBox", ligne, EmpilerLigne(4).Taille(86, 21), {}, {}, clNone, 0,
                 {{"Style", "csDropDownList"}}, {{"OnChange", "AffichageTexte"}}});
  }
  return d;
}

// Built on the first call and shared afterwards by the form's constructor and the registration.
const TDescriptionFiche& DescriptionEtablissement() {
  static const TDescriptionFiche d = ConstruireDescriptionEtablissement();
  return d;
}

using TFicheEtab = TFicheParametreEtablissement;
// Ties the event names used in the description to the form's methods. A new event in the
// description needs its entry here.
const TGestionnairesFiche& GestionnairesEtablissement() {
  static const TGestionnairesFiche g = {
      {"OngletParametreEtablissementChanging", &TFicheEtab::OngletParametreEtablissementChanging},
      {"OngletParametreEtablissementChange", &TFicheEtab::OngletParametreEtablissementChange},
      {"EditIdentiteEtablissementMouseUp", &TFicheEtab::EditIdentiteEtablissementMouseUp},
      {"PanelNomEtablissementClick", &TFicheEtab::PanelNomEtablissementClick},
      {"PanelNumeroEtablissementClick", &TFicheEtab::PanelNumeroEtablissementClick},
      {"PanelSiteInternetClick", &TFicheEtab::PanelSiteInternetClick},
      {"AffichageTexte", &TFicheEtab::AffichageTexte},
      {"DeterminerLesMaximas", &TFicheEtab::DeterminerLesMaximas},
      {"ScrollWChange", &TFicheEtab::ScrollWChange},
      {"ScrollHChange", &TFicheEtab::ScrollHChange},
      {"Fer_GaucheClick", &TFicheEtab::Fer_GaucheClick},
      {"Fer_CentrerClick", &TFicheEtab::Fer_CentrerClick},
      {"Fer_DroitClick", &TFicheEtab::Fer_DroitClick},
      {"ButtonModifierClick", &TFicheEtab::ButtonModifierClick},
      {"ButtonSupprimerClick", &TFicheEtab::ButtonSupprimerClick},
  };
  return g;
}

// The stored texts of the three panels that are no identity field.
std::string TexteAutreChamp(int32_t champ) {
  const TParametresBase& p = ParametresBase();
  // Any number other than 11 or 12 means the web site, here and in the two functions below, so
  // callers must pass 11 to 13 only. A new field would have to be added to all three.
  return champ == 11 ? p.NomEtablissement.Lire() : champ == 12 ? p.NumeroEtablissement.Lire() : p.AdresseInternet.Lire();
}
constexpr uint32_t CodeAutreChamp(int32_t champ) {
  return champ == 11 ? CodeModifierNomEtablissement : champ == 12 ? 0x8002000a : 0x8002000c;
}
constexpr int32_t LongueurAutreChamp(int32_t champ) { return champ == 11 ? 255 : champ == 12 ? 8 : 200; }

// Finds a font by name without regard to case, comparing both names in the base's encoding because
// header font names are stored in it. Gives -1 when the font is not in the list.
int32_t RechercherPolice(const TFontComboBox& combo, const std::string& nom) {
  for (int32_t i = 0; i < combo.Items().Count(); ++i)
    if (ComparerTextesSansCasse(TexteEcranVersBase(combo.Items().Strings(i)), TexteEcranVersBase(nom)) == 0) return i;
  return -1;
}

}  // namespace

// The order matters: the controls must exist before they are looked up, the size and style lists
// must be filled before an entry is selected, and the drawing destination must be ready before the
// header is displayed, since that draws the preview.
TFicheParametreEtablissement::TFicheParametreEtablissement(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionEtablissement(), GestionnairesEtablissement());
  // Binds the identity panels to the base: reads go to the stored record and writes to the setters
  // at once, with no copy kept in the form.
  DefinirSourceChamps(*this, kTableIdentiteEtab,
                      {[](int32_t champ, TGenreValeurChamp, TValeurChamp& v) {
                         v = champ <= 10 ? TexteChampIdentite(champ) : TexteAutreChamp(champ);
                         return true;
                       },
                       [](int32_t champ, uint16_t, const TValeurChamp& v) {
                         const std::string& texte = std::get<std::string>(v);
                         // The setter's false also covers a text that did not change, so the write
                         // is accepted as well when the stored text is already the one entered.
                         if (champ <= 10) return ModifierChampIdentite(champ, texte) || TexteChampIdentite(champ) == texte;
                         return ModifierParametreTexte(CodeAutreChamp(champ), texte) != TResultatModification::Refuse;
                       }});
  // The five line texts are bound to the EnTete member, not to the base. Writing one changes
  // memory only, until EnvoyerEnTete sends the block.
  DefinirSourceChamps(*this, kTableEnTeteEtab,
                      {[this](int32_t ligne, TGenreValeurChamp, TValeurChamp& v) {
                         v = EnTete.Lignes[size_t(ligne - 1)].Lire();
                         return true;
                       },
                       [this](int32_t ligne, uint16_t, const TValeurChamp& v) {
                         EnTete.Lignes[size_t(ligne - 1)].Ecrire(std::get<std::string>(v));
                         return true;
                       }});
  PanelParametresEtablissement = &ControleFiche<TPanel>(*this, "PanelParametresEtablissement");
  OngletParametreEtablissement = &ControleFiche<TPageControl>(*this, "OngletParametreEtablissement");
  TabFicheBrevet = &ControleFiche<TTabSheet>(*this, "TabFicheBrevet");
  TabEnTete = &ControleFiche<TTabSheet>(*this, "TabEnTete");
  for (const TLigneIdentite& l : LIGNES_IDENTITE) {
    TLumPanel* p = &ControleFiche<TLumPanel>(*this, l.Nom);
    // Stored by tag so that SaisirChamp can go from a field number straight to its panel.
    if (l.Tag <= 10) PanelsIdentite[size_t(l.Tag - 1)] = p;
  }
  PanelNomEtablissement = &ControleFiche<TLumPanel>(*this, "PanelNomEtablissement");
  PanelNumeroEtablissement = &ControleFiche<TLumPanel>(*this, "PanelNumeroEtablissement");
  PanelSiteInternet = &ControleFiche<TLumPanel>(*this, "PanelSiteInternet");
  Cadre = &ControleFiche<TPanel>(*this, "Cadre");
  CadreCanvas = &ControleFiche<TImage>(*this, "CadreCanvas");
  Image1 = &ControleFiche<TImage>(*this, "Image1");
  AffLogoType = &ControleFiche<TCheckBox>(*this, "AffLogoType");
  AffTexte = &ControleFiche<TCheckBox>(*this, "AffTexte");
  Proportion = &ControleFiche<TCheckBox>(*this, "Proportion");
  CBAffichageCadre = &ControleFiche<TCheckBox>(*this, "CBAffichageCadre");
  AffichageTexteDroite = &ControleFiche<TRadioButton>(*this, "AffichageTexteDroite");
  AffichageTexteDessous = &ControleFiche<TRadioButton>(*this, "AffichageTexteDessous");
  ScrollW = &ControleFiche<TScrollBar>(*this, "ScrollW");
  ScrollH = &ControleFiche<TScrollBar>(*this, "ScrollH");
  Police1 = &ControleFiche<TFontComboBox>(*this, "Police1");
  Police2 = &ControleFiche<TFontComboBox>(*this, "Police2");
  Fer_Gauche = &ControleFiche<TLumSpeedButton>(*this, "Fer_Gauche");
  Fer_Centrer = &ControleFiche<TLumSpeedButton>(*this, "Fer_Centrer");
  Fer_Droit = &ControleFiche<TLumSpeedButton>(*this, "Fer_Droit");
  for (size_t i = 0; i < 5; ++i) {
    const std::string n = std::to_string(i + 1);
    Lignes[i] = &ControleFiche<TEdit>(*this, "Ligne" + n);
    Tailles[i] = &ControleFiche<TComboBox>(*this, "Taille" + n);
    Styles[i] = &ControleFiche<TComboBox>(*this, "Style" + n);
    if (i >= 2) Fonts[i - 2] = &ControleFiche<TPanel>(*this, "Font" + n);
    // Sizes run from 6 to 14, so a size is its list index plus 6; loading and saving both depend
    // on this shift.
    for (int32_t t = 6; t <= 14; ++t) Tailles[i]->Items().Add(std::to_string(t));
    for (const auto& s : CLES_STYLES) Styles[i]->Items().Add(TraduireCleOuDefaut(s[0], s[1]));
  }
  // The preview draws through its own destination, on the image, not on the printer.
  Destination = std::make_unique<TLumCanvasDestination>(nullptr);
  Destination->SetSurImprimante(false);
  Destination->DefinirImage(CadreCanvas);
  Destination->Brosse.Color = clWhite;
  // Held as a replaceable function, which takes the path to propose and puts the chosen one in its
  // place. False means the user gave up, and the path is then left alone.
  ChoisirFichierLogo = [this](std::string& chemin) {
    TOpenPictureDialog dialogue(this);
    dialogue.Filter = "Bitmaps (*.bmp)|*.bmp";
    dialogue.FileName = chemin;
    if (!dialogue.Execute()) return false;
    chemin = dialogue.FileName;
    return true;
  };
  AfficherEnTeteEtablissement();
  AfficherIdentite();
}

TFicheParametreEtablissement::~TFicheParametreEtablissement() {
  // The preview image belongs to the form, so the destination lets go of it before either of them
  // is destroyed.
  if (Destination) Destination->DefinirImage(nullptr);
}

// A value other than 0 or 1 leaves the current page in place. The change handler is called
// directly so that the remembered tab is right in that case too.
void TFicheParametreEtablissement::ActiverOngletGenre(int32_t Genre) {
  if (Genre == 0) OngletParametreEtablissement->SetActivePage(TabFicheBrevet);
  else if (Genre == 1) OngletParametreEtablissement->SetActivePage(TabEnTete);
  OngletParametreEtablissementChange();
}

void TFicheParametreEtablissement::FormActivate() { ActiverOngletGenre(OngletParametreEtablissementCourant); }

void TFicheParametreEtablissement::OngletParametreEtablissementChanging(TComponent*, bool& AllowChange) {
  // The tab stays where it is while an entry in progress cannot be ended or the selection window
  // is open. AllowChange is only ever lowered, so a refusal set elsewhere is kept.
  if (TerminerSaisieCourante(false) || (FicheSelection != nullptr && FicheSelection->Visible())) AllowChange = false;
}

void TFicheParametreEtablissement::OngletParametreEtablissementChange() {
  OngletParametreEtablissementCourant = OngletParametreEtablissement->ActivePage() == TabEnTete ? 1 : 0;
  OngletParametreEtablissement->Invalidate();
}

void TFicheParametreEtablissement::AfficherIdentite() { AfficherChampsLies(*this, kTableIdentiteEtab); }

// Runs one entry over a panel: ends the previous entry, reads the stored text, opens the entry
// field in the panel's place, writes the result and, for tags 1 to 10, may move on to the next
// field.
void TFicheParametreEtablissement::SaisirChamp(TLumPanel* panel, int32_t champ, TPoint point) {
  if (TerminerSaisieEnCours(false)) return;
  std::string texte;
  if (!LireChampLie(*this, *panel, texte)) return;
  if (champ == ChampIdentiteAdresse1) texte.erase(texte.find_last_not_of(' ') + 1);
  const int32_t longueur = champ <= 10 ? LongueurSaisieIdentite(champ) : LongueurAutreChamp(champ);
  TWinControl* parent = panel->Parent();
  // The entry field is created in the panel's parent, so the rectangle uses the panel's position
  // within that parent.
  const TRect r = Bounds(panel->Left(), panel->Top(), panel->Width(), panel->Height());
  TypeToucheDeValidation touche = tvAucune;
  if (!SaisirTexteDansRect(parent, TypeDonneeTexte, r, longueur, true, false, false, ValiderParRetourOuTabulation, touche,
                           texte))
    return;
  // Nothing is written unless the entry was validated and not cancelled.
  if ((EtatSaisie & esAnnule) != 0 || (EtatSaisie & esValide) == 0) return;
  EcrireChampLie(*this, *panel, texte);
  if (champ > 10) return;
  AfficherIdentite();   // the two address lines share one stored address
  // Moving on happens only if a key ended the entry. After a click elsewhere, opening the next
  // field would take the user away from where they clicked.
  const bool parTouche = (EtatSaisie & esFinExterieure) == 0;
  const int32_t suivant = ChampIdentiteSuivant(champ);
  if (parTouche && suivant != 0) {
    TLumPanel* p = PanelsIdentite[size_t(suivant - 1)];
    // Goes back through the mouse handler, which calls SaisirChamp again for the next panel. The
    // calls nest, but the field number rises each time and stops after 10, so the depth is
    // bounded.
    EditIdentiteEtablissementMouseUp(p, mbLeft, 0, point.X, point.Y);
  }
}

void TFicheParametreEtablissement::EditIdentiteEtablissementMouseUp(TComponent* Sender, TMouseButton, TShiftState, int32_t X,
                                                                    int32_t Y) {
  auto* panel = dynamic_cast<TLumPanel*>(Sender);
  // The tag indexes the identity fields further on, so a sender that is not a panel or has a tag
  // outside 1 to 10 is ignored.
  if (panel == nullptr || panel->Tag < 1 || panel->Tag > 10) return;
  SaisirChamp(panel, int32_t(panel->Tag), {X, Y});
}

// The point is left empty here and in the next two handlers: it is used only to pass on to a
// following field, and fields above 10 have none.
void TFicheParametreEtablissement::PanelNomEtablissementClick() { SaisirChamp(PanelNomEtablissement, 11, {}); }
void TFicheParametreEtablissement::PanelNumeroEtablissementClick() { SaisirChamp(PanelNumeroEtablissement, 12, {}); }
void TFicheParametreEtablissement::PanelSiteInternetClick() { SaisirChamp(PanelSiteInternet, 13, {}); }

// Reloads the header from the base and puts it into every control. The flag set first makes the
// handlers triggered along the way skip their sends; otherwise a half-filled form would overwrite
// the stored header.
void TFicheParametreEtablissement::AfficherEnTeteEtablissement() {
  Chargement = true;
  EnTete = LireEnTeteEtablissement();
  const TEnTeteEtablissement& e = EnTete;
  AffLogoType->SetChecked(e.AfficherLogo != 0);
  AffTexte->SetChecked(e.AfficherTexte != 0);
  Proportion->SetChecked(e.GarderProportions != 0);
  CBAffichageCadre->SetChecked(e.AfficherCadre != 0);
  AffichageTexteDroite->SetChecked(e.TexteADroite != 0);
  AffichageTexteDessous->SetChecked(e.TexteADroite == 0);
  Cadre->SetColor(e.AfficherCadre != 0 ? clBlack : clBtnFace);
  const std::string police1 = TexteBaseVersEcran(e.PoliceLigne1.Lire()), police2 = TexteBaseVersEcran(e.PoliceLignes2A5.Lire());
  TFontComboBox* combos[2] = {Police1, Police2};
  // The first font decides for both: when it is empty, the header has no fonts chosen yet and both
  // boxes show Arial.
  const std::string noms[2] = {police1.empty() ? std::string("Arial") : police1, police1.empty() ? std::string("Arial") : police2};
  for (size_t i = 0; i < 2; ++i) {
    const int32_t n = RechercherPolice(*combos[i], noms[i]);
    combos[i]->SetItemIndex(n >= 0 ? n : 0);
  }
  // The stored names are written as text even when the search found no match, so the box shows the
  // header's font and not the first in the list.
  if (!police1.empty()) {
    Police1->SetText(police1);
    Police2->SetText(police2);
  }
  for (size_t i = 0; i < 3; ++i) Fonts[i]->SetCaption(" " + police2);
  for (size_t i = 0; i < 5; ++i) {
    // A style outside 0 to 3 is shown as normal.
    Styles[i]->SetItemIndex(e.Styles[i] >= 0 && e.Styles[i] <= 3 ? e.Styles[i] : 0);
    // A size of 9 selects index 3. A size outside 6 to 14 selects nothing, and AffichageTexte then
    // leaves the stored value alone.
    Tailles[i]->SetItemIndex(e.Tailles[i] >= 6 && e.Tailles[i] <= 14 ? e.Tailles[i] - 6 : -1);
  }
  AfficherChampsLies(*this, kTableEnTeteEtab);
  const bool sansLogo = DonnerInfosBase(-1).Image.empty();
  Image1->Picture().SetGraphic(ImageLogoEtablissement());
  // The ratios come from the image actually shown, the default card included, and must be ready
  // before DeterminerLesMaximas uses them.
  Rapports = RapportsLogo(Image1->Picture().Width(), Image1->Picture().Height());
  // Copies, because `e` refers to EnTete itself and DeterminerLesMaximas can rewrite both sizes
  // through ScrollWChange.
  const int32_t largeur = e.LargeurLogo, hauteur = e.HauteurLogo;
  DeterminerLesMaximas();
  BarreEnMouvement = true;
  // With no stored logo, the default card is shown at the largest height its bounds allow.
  // Otherwise the bars take the stored sizes.
  if (sansLogo) {
    ScrollH->SetPosition(ScrollH->Max());
  } else {
    ScrollH->SetPosition(hauteur);
    ScrollW->SetPosition(largeur);
  }
  BarreEnMouvement = false;
  // Called once the bar flag is down, or it would return at once. It derives the width from the
  // height; since Chargement is still up, the result is shown but not sent.
  if (sansLogo) ScrollHChange();
  else {
    // Puts back the stored pair exactly. For a 120 by 40 logo stored as 133 by 45, a recalculation
    // would have turned 45 into 44.
    EnTete.LargeurLogo = largeur;
    EnTete.HauteurLogo = hauteur;
  }
  Fer_Gauche->SetDown(e.Alignement == 0);
  Fer_Centrer->SetDown(e.Alignement == 1);
  Fer_Droit->SetDown(e.Alignement == 2);
  Chargement = false;
  RedessinerApercu();
}

void TFicheParametreEtablissement::EnvoyerEnTete() { EnvoyerEnTeteEtablissement(EnTete); }

// Draws at the size of the logo box, where the scale is 1, so the logo's stored sizes are the
// preview's own units. It uses EnTete and not the base, so changes show before they are sent.
void TFicheParametreEtablissement::RedessinerApercu() {
  DessinerEnTeteEtablissement(*Destination, Rect(0, 0, LARGEUR_BOITE_LOGO, HAUTEUR_BOITE_LOGO), EnTete,
                              Image1->Picture().Graphic());
  CadreCanvas->Invalidate();
}

// Shared handler for the check boxes, lists and text lines: whichever changed, it gathers the
// display and text settings into EnTete, sends the block once and refreshes the preview. The
// logo's size and alignment have their own handlers and pass through unchanged.
void TFicheParametreEtablissement::AffichageTexte() {
  if (Chargement) return;
  TEnTeteEtablissement& e = EnTete;
  e.AfficherLogo = AffLogoType->Checked();
  e.TexteADroite = AffichageTexteDroite->Checked();
  e.AfficherCadre = CBAffichageCadre->Checked();
  e.AfficherTexte = AffTexte->Checked();
  for (size_t i = 0; i < 5; ++i) {
    if (Tailles[i]->ItemIndex() >= 0) e.Tailles[i] = int16_t(Tailles[i]->ItemIndex() + 6);
    // A list with nothing selected has index -1, which is stored as 0, the normal style.
    e.Styles[i] = int16_t(std::max(0, Styles[i]->ItemIndex()));
  }
  // Brings the five edit boxes' texts into EnTete through the bound source; after EnvoyerEnTete it
  // would be too late for this send.
  ValiderChampsLies(*this, kTableEnTeteEtab);
  e.PoliceLigne1.Ecrire(TexteEcranVersBase(Police1->Text()));
  e.PoliceLignes2A5.Ecrire(TexteEcranVersBase(Police2->Text()));
  EnvoyerEnTete();
  for (size_t i = 0; i < 3; ++i) Fonts[i]->SetCaption(" " + Police2->Text());
  RedessinerApercu();
  Cadre->SetColor(e.AfficherCadre != 0 ? clBlack : clBtnFace);
}

// Answers the proportions box and also runs during loading. It sets new limits on both bars and,
// with proportions kept, brings the height into line with the width.
void TFicheParametreEtablissement::DeterminerLesMaximas() {
  EnTete.GarderProportions = Proportion->Checked();
  const TBornesLogo b = DeterminerBornesLogo(EnTete.GarderProportions != 0, Rapports);
  // New limits may move a bar's position, so the scroll handlers are silenced until both bars are
  // set.
  BarreEnMouvement = true;
  ScrollW->SetParams(ScrollW->Position(), b.MinLargeur, b.MaxLargeur);
  ScrollH->SetParams(ScrollH->Position(), b.MinHauteur, b.MaxHauteur);
  BarreEnMouvement = false;
  // With proportions off this is the only send, as ScrollWChange is not called below.
  if (!Chargement) EnvoyerEnTete();
  if (EnTete.GarderProportions != 0) ScrollWChange();
}

// The width leads: with proportions the height is calculated from it, without them each bar gives
// its own side.
void TFicheParametreEtablissement::ScrollWChange() {
  if (BarreEnMouvement) return;
  EnTete.LargeurLogo = ScrollW->Position();
  EnTete.HauteurLogo = EnTete.GarderProportions != 0 ? HauteurLogoProportionnelle(EnTete.LargeurLogo, Rapports)
                                                      : ScrollH->Position();
  // Moving the other bar would call ScrollHChange, which would recalculate the width from the
  // rounded height and could pull the bar back under the user's hand, from 133 to 132 for a 120 by
  // 40 logo.
  BarreEnMouvement = true;
  ScrollH->SetPosition(EnTete.HauteurLogo);
  BarreEnMouvement = false;
  RedessinerApercu();
  if (!Chargement) EnvoyerEnTete();
}

// Mirror of ScrollWChange with the height leading; loading relies on it too, to size the default
// logo.
void TFicheParametreEtablissement::ScrollHChange() {
  if (BarreEnMouvement) return;
  EnTete.HauteurLogo = ScrollH->Position();
  EnTete.LargeurLogo = EnTete.GarderProportions != 0 ? LargeurLogoProportionnelle(EnTete.HauteurLogo, Rapports)
                                                      : ScrollW->Position();
  BarreEnMouvement = true;
  ScrollW->SetPosition(EnTete.LargeurLogo);
  BarreEnMouvement = false;
  RedessinerApercu();
  if (!Chargement) EnvoyerEnTete();
}

// Alignment values are those DessinerEnTeteEtablissement tests: 0 left, 1 centred, 2 right.
// Clicking the alignment already in use sends nothing to the base.
void TFicheParametreEtablissement::ModifierAlignement(uint8_t alignement) {
  if (EnTete.Alignement != alignement) {
    EnTete.Alignement = alignement;
    EnvoyerEnTete();
  }
  RedessinerApercu();
}
void TFicheParametreEtablissement::Fer_GaucheClick() { ModifierAlignement(0); }
void TFicheParametreEtablissement::Fer_CentrerClick() { ModifierAlignement(1); }
void TFicheParametreEtablissement::Fer_DroitClick() { ModifierAlignement(2); }

void TFicheParametreEtablissement::ButtonModifierClick() {
  // The dialog opens on the last logo's name, converted from the base's encoding to the screen's.
  std::string chemin = TexteBaseVersEcran(EnTete.NomFichierLogo.Lire());
  if (!ChoisirFichierLogo || !ChoisirFichierLogo(chemin)) return;
  const TChoixLogo choix = ChoisirLogoEtablissement(chemin, [](size_t) {
    return AfficherMessage(true, TraduireCleOuDefaut("EcnParametreEtablissementConfirmationTailleLogo",
                                                     "Ce logo est volumineux. Voulez-vous le garder ?"),
                           "", kmConfirmation, mdbOuiNon, nullptr, 0, 0, 0, true) == mrYes;
  });
  // Only an unreadable picture gets a message; a refusal is the user's own answer, so it ends
  // quietly.
  if (choix == TChoixLogo::Illisible)
    AfficherMessage(true, TraduireCleOuDefaut("EcnParametreEtablissementLogoIllisible", "Cette image ne peut pas \xEAtre lue."),
                    "", kmAlerte, mdbOk, nullptr, 0, 0, 0, true);
  if (choix != TChoixLogo::Adopte) return;
  // ChoisirLogoEtablissement wrote the new name and sizes to the base, not to EnTete. Without this
  // reload the next send would put the old ones back.
  AfficherEnTeteEtablissement();
  AffichageTexte();
}

void TFicheParametreEtablissement::ButtonSupprimerClick() {
  SupprimerLogoEtablissement();
  // The base was changed behind EnTete here too, so the form reloads before a handler can send its
  // old copy.
  AfficherEnTeteEtablissement();
}

// ---------------------------------------------------------------- docking

void AfficherFicheParametreEtablissement(TWinControl* Panel, int32_t Genre) {
  // Set before the form is shown so that a later FormActivate returns to the tab requested here.
  OngletParametreEtablissementCourant = Genre;
  // A form closed earlier may still be waiting on the release list. It is taken off and deleted
  // here, and the pointer is cleared so that a new form is built with values read afresh from the
  // base.
  if (FicheParametreEtablissement != nullptr && RetirerFicheALiberer(FicheParametreEtablissement)) {
    delete FicheParametreEtablissement;
    FicheParametreEtablissement = nullptr;
  }
  if (FicheParametreEtablissement == nullptr) FicheParametreEtablissement = new TFicheParametreEtablissement(&Application());
  FicheParametreEtablissement->ActiverOngletGenre(Genre);
  // Only the main panel moves into the host; the form stays behind as owner of the controls and
  // handlers. With a null host the panel stays where it is.
  if (Panel != nullptr) FicheParametreEtablissement->PanelParametresEtablissement->SetParent(Panel);
}

void FermerFicheParametreEtablissement() {
  if (FicheParametreEtablissement == nullptr) return;
  // The panel goes back to its form first, so the host no longer holds a control that will
  // disappear with the form.
  FicheParametreEtablissement->PanelParametresEtablissement->SetParent(FicheParametreEtablissement);
  // The form is queued, not deleted on the spot, and the pointer is not cleared here;
  // AfficherFicheParametreEtablissement deals with a form still in the queue.
  AjouterFicheALiberer(FicheParametreEtablissement, FicheParametreEtablissement);
}

void EnregistrerFicheParametreEtablissement() {
  // Registers the same description and handlers the constructor uses, so both work from one
  // definition.
  EnregistrerDescriptionFiche("FicheParametreEtablissement", DescriptionEtablissement(), GestionnairesEtablissement());
}

}  // namespace korvale
