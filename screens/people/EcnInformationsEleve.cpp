/*
 * Shows a student's details and the contacts of the student and guardians in two borderless
 * windows, and sets the state of the button bar that goes with them. Both windows are built from
 * description tables, and their constructors then fetch the controls by name. Several screens
 * share a window: each uses a slot, and a store per window keeps the slot's position and whether
 * it wants the window. Showing runs in a fixed order: save the old slot's position, move to the
 * new slot's, read the tables if the slot is visible, then show or hide. Student number 0 means no
 * student.
 */
#include "screens/people/EcnInformationsEleve.h"

#include <algorithm>

#include "domain/reference/KorEtablissement.h"
#include "domain/reference/KorRegimeEleve.h"
#include "domain/reference/KorTelephoneEleve.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorResponsable.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "foundation/system/ConversionsTexte.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/Buttons.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

// `gauche` and `haut` are where the window stands now, so they belong to the slot being left and
// are saved there before the switch. Going from slot 0 to slot 7 with the window at (300, 40)
// writes (300, 40) into slot 0 and returns what slot 7 holds. Asking again for the current slot
// stores the position and hands it straight back, so the window stays put.
TEmplacementsFenetre::TEmplacement TEmplacementsFenetre::Changer(int32_t emplacement, int32_t gauche,
                                                                 int32_t haut) {
  const auto connu = [&](int32_t e) { return e >= 0 && e < static_cast<int32_t>(emplacements_.size()); };
  if (connu(courant_)) {
    emplacements_[courant_].Gauche = gauche;
    emplacements_[courant_].Haut = haut;
  }
  // Any number is accepted as current, even one outside the store. The window is then reported
  // invisible at its present place, and the next change saves nothing because the slot being left
  // is unknown.
  courant_ = emplacement;
  return connu(emplacement) ? emplacements_[emplacement] : TEmplacement{false, gauche, haut};
}

// The default text is in the single-byte encoding of the database texts (\xE9 is e acute), so
// callers pass the result through TexteBaseVersEcran before display. The captions in the
// description tables are already UTF-8 and must not be mixed with it.
std::string ValeurInformationEleve(const std::string& libelle) {
  return libelle.empty() ? TraduireCleOuDefaut("EcnInformationEleveNonRenseigne", "Non renseign\xE9") : libelle;
}

std::array<TEtatBoutonFicheEleve, bfeNombre> EtatBoutonsFicheEleve(const TFaitsBarreFicheEleve& f) {
  std::array<TEtatBoutonFicheEleve, bfeNombre> b{};
  // These buttons act on one student, so none or several selected disables them, as does mode 7.
  // Their pressed state is set separately, so a disabled button can still show as down while its
  // window is open.
  const bool regle = f.Selectionnes == 1 && f.Mode != 7;
  b[bfePremier].Actif = regle;
  b[bfeSecond].Actif = regle;
  b[bfeContact].Actif = regle;
  b[bfeContact].Enfonce = f.ContactVisible;
  b[bfePhoto].Actif = regle;
  b[bfePhoto].Enfonce = f.PhotoVisible;
  auto& classe = b[bfeClasse];
  // In mode 2 the first selected class decides visibility and the number of classes decides
  // activity. With two classes selected and no Maquette on the first, the button shows but is
  // disabled.
  if (f.Mode == 2) {
    classe.Visible = !f.ClasseAvecMaquette;
    classe.Actif = f.ClassesSelectionnees == 1;
  } else if (f.Mode == 3 || f.Mode == 6) {
    classe.Actif = true;
  } else {
    classe.Visible = false;
  }
  // The last button copies the class button's visibility, not its activity: in the two-class case
  // above it is visible and enabled while the class button is greyed. This must stay after the
  // mode branches, which settle `classe.Visible`.
  b[bfeDernier].Visible = classe.Visible;
  b[bfeDernier].Actif = classe.Visible;
  return b;
}

// The first panel is a spacer that takes the remaining width, which pushes the panel called `nom`
// to the right end of the row. The spacer must come first for that.
TDescriptionFiche LignesBarreFicheEleve(const std::string& ligne, const std::string& nom) {
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  return {{"Espace" + nom, "TPanel", ligne, EmpilerLigne().Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clNone, 0, plat},
          {nom, "TPanel", ligne, EmpilerLigne().Taille(0, TPlacement::Reste).EcartApres(4), {}, {}, clNone, 0, plat}};
}

// ---------------------------------------------------------------- the windows

TFicheAffichageInformationsEleve* FicheAffichageInformationsEleve = nullptr;
// Null until CreerFenetresFicheEleve or AfficherFicheRespEtContacts makes the window. The
// functions that place or fill it return at once on null, so a refresh may run before it exists.
TFicheContactEleve* FicheContactEleve = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffichageInformationsEleve);
KORVALE_VARIABLE_SUIVIE(FicheContactEleve);

namespace {

// Size of both slot stores, and the bound of the range checks made before a store is indexed:
// valid slots are 0 to 11.
constexpr int32_t kEmplacementsFicheEleve = 12;
constexpr int32_t kLargeurInfosEleve = 260, kHauteurInfosEleve = 112, kTitreInfosEleve = 18;
constexpr int32_t kLargeurContactEleve = 330, kHauteurGroupeRespContact = 76, kHauteurGroupeEleveContact = 60;
// 13421772 is 0xCCCCCC, a light grey. The close cross is painted on the same colour so that its
// bitmap blends into the title strip.
constexpr TColor kGrisTitreInfosEleve = TColor(13421772), kFondContactEleve = TColor(0x505050);

TLigneFiche::TPaires BordureInfosEleve() { return {{"BevelOuter", "bvNone"}}; }

// The sizes have to fit by hand. Across, 8 + 130 + 2 + 110 = 250 pixels go into the 258 left
// between the side borders. Down, 112 less two borders and the title leaves 92, and four rows of
// 16 with gaps of 8, 4, 4 and 4 take 84.
TDescriptionFiche ConstruireDescriptionInfosEleve() {
  const TLigneFiche::TPaires plat = BordureInfosEleve();
  TDescriptionFiche d = {
      // The window stands at its slot's point (see PositionnerFenetreInformationsEleve).
      {"FicheAffichageInformationsEleve", "TForm", "", Calculer("PlacerInfosEleve", 0, 0, kLargeurInfosEleve, kHauteurInfosEleve), {},
       TPoliceFiche(8, 0, "Arial"), clNone, 0, {{"BorderStyle", "bsNone"}}},
      {"Bordure1", "TPanel", "", Aligner(alTop, 1), {}, {}, clGray, 0, plat},
      {"Bordure2", "TPanel", "", Aligner(alBottom, 1), {}, {}, clGray, 0, plat},
      {"Bordure3", "TPanel", "", Aligner(alLeft, 1), {}, {}, clGray, 0, plat},
      {"Bordure4", "TPanel", "", Aligner(alRight, 1), {}, {}, clGray, 0, plat},
      {"PanelTitreInfos", "TPanel", "", Aligner(alTop, kTitreInfosEleve), {}, {}, kGrisTitreInfosEleve, 0, plat},
      // The title fills the strip up to the close cross, which keeps 6 pixels from its edge.
      {"LabelTitre", "TLabel", "PanelTitreInfos", EmpilerLigne().Taille(TPlacement::Reste, kTitreInfosEleve), {},
       TPoliceFiche(8, fsBold), clNone, 0,
       {{"AutoSize", "False"}, {"Transparent", "True"}}},
      {"ImagePetiteCroix", "TImage", "PanelTitreInfos", EmpilerLigne(4, 3).Taille(11, 11).EcartApres(6), {}, {}, clNone, 0,
       {}, {{"OnClick", "ImagePetiteCroixClick"}}},
      {"GBEleve", "TPanel", "", Aligner(alClient), {}, {}, clWhite, 0, plat},
  };
  // `Libelle` and `Valeur` are control names and `Defaut` is the caption text. The constructor
  // looks the value labels up by these same names, so a rename has to be made in both places.
  const struct {
    const char *Libelle, *Valeur, *Defaut;
  } lignes[] = {{"LabelNaissance", "DateNaissance", "N\xC3\xA9(e) le  :"},
                {"LabelRedoublant", "ValeurRedoublant", "Redoublant :"},
                {"LabelRegime", "ValeurRegime", "R\xC3\xA9gime :"},
                {"LabelEtablissement", "ValeurEtablissement", "Etablissement d'origine :"}};
  // One row per fact, stacked under each other: its caption, then its value.
  bool premiere = true;
  for (const auto& l : lignes) {
    const std::string ligne = std::string("Ligne") + l.Valeur;
    // The row panel is named after its value label and is added before the two labels that give it
    // as their parent. The first row keeps 8 pixels from the title, the others 4 from the row
    // above.
    d.push_back({ligne, "TPanel", "GBEleve", Empiler(premiere ? 8 : 4), {}, {}, clWhite, 0, plat});
    d.push_back({l.Libelle, "TLabel", ligne, EmpilerLigne(8).Taille(130, 16), {"", l.Defaut}});
    d.push_back({l.Valeur, "TLabel", ligne, EmpilerLigne(2).Taille(110, 16), {}, TPoliceFiche(8, fsBold)});
    premiere = false;
  }
  return d;
}

// Built on the first call and kept for the whole run, so the constructor and
// EnregistrerFenetresFicheEleve work from the same table and the reference stays valid.
const TDescriptionFiche& DescriptionInfosEleve() {
  static const TDescriptionFiche d = ConstruireDescriptionInfosEleve();
  return d;
}
// A window of the slots stands at its slot's point (`Place`), at its own size.
template <class F>
TGestionnaireFiche PlaceurEmplacement(const char* nom) {
  // `Place` is read when the window is laid out, not when the handler is made. A caller therefore
  // sets `Place` first and then calls ReplacerControle to move the window.
  return PlaceurFenetre<F>(nom, [](F& f) { return Bounds(f.Place.X, f.Place.Y, f.Width(), f.Height()); });
}

const TGestionnairesFiche& GestionnairesInfosEleve() {
  // The names must match the strings in the description table: the first is the one given to
  // Calculer for the form, the second the cross's OnClick.
  static const TGestionnairesFiche g = {
      PlaceurEmplacement<TFicheAffichageInformationsEleve>("PlacerInfosEleve"),
      {"ImagePetiteCroixClick", &TFicheAffichageInformationsEleve::ImagePetiteCroixClick}};
  return g;
}

// The order is shared with RemplirFicheContact, which fills `Numeros` as landline, mobile, office,
// and with the description, which puts the consent box on row 1, the mobile's.
const char* const kNumerosContactEleve[3] = {"Fixe : ", "Portable : ", "Bureau : "};

// Group heights are fixed and must hold their rows. A guardian's group needs 3 + 16 for the name
// and three times 2 + 16 for the numbers, 73 of its 76 pixels; the student's needs 4 + 16 and
// twice 2 + 16, 56 of 60.
TDescriptionFiche ConstruireDescriptionContactEleve() {
  const TLigneFiche::TPaires plat = BordureInfosEleve();
  TDescriptionFiche d = {
      // At its slot's point (see PlacerFicheContact), as high as its title and its visible groups,
      // 8 pixels under them.
      {"FicheContactEleve", "TForm", "", Calculer("PlacerContactEleve", 0, 0, kLargeurContactEleve, 200).ReduireAuContenu(), {},
       TPoliceFiche(8, 0, "Arial"), clNone, 0, {{"BorderStyle", "bsNone"}}},
      {"PanelTitreContact", "TPanel", "", Empiler().Taille(TPlacement::Reste, kTitreInfosEleve), {}, TPoliceFiche(8, fsBold),
       kGrisTitreInfosEleve, 0, {{"BevelOuter", "bvNone"}, {"Alignment", "taLeftJustify"}}},
      {"PanelGroupesContact", "TPanel", "", Empiler().Taille(TPlacement::Reste, 0).EcartApres(8), {}, {}, clNone, 0, plat},
  };
  const TLigneFiche::TPaires blanc = {{"Transparent", "True"}, {"AutoSize", "False"}};
  for (int32_t rang = 1; rang <= 2; ++rang) {
    const std::string r = std::to_string(rang), gb = "GBRespContact" + r;
    d.push_back({gb, "TPanel", "PanelGroupesContact", Empiler().Taille(TPlacement::Reste, kHauteurGroupeRespContact), {}, {},
                 kFondContactEleve, 0, plat});
    d.push_back({"LabelNomResp" + r, "TLabel", gb, Empiler(3, 10).Taille(300, 16), {}, TPoliceFiche(8, fsBold), clNone,
                 0, blanc});
    // The numbers, a row each under the name; the SMS consent on the mobile's row, after its number.
    for (int32_t ligne = 0; ligne < 3; ++ligne) {
      // Inside this loop `rang` is the row panel's name and hides the person's number, which lives
      // on in `r`. People count from 1 and rows from 0, so the second person's mobile is
      // LabelTelResp2_1; the constructor rebuilds the same names.
      const std::string suffixe = r + "_" + std::to_string(ligne), rang = "LigneTelResp" + suffixe;
      d.push_back({rang, "TPanel", gb, Empiler(2, 10), {}, {}, kFondContactEleve, 0, plat});
      d.push_back({"LabelTelResp" + suffixe, "TLabel", rang, EmpilerLigne().Taille(150, 16), {}, {}, clNone, 0, blanc});
      // The box is disabled because it just displays the stored consent; nothing here writes it
      // back.
      if (ligne == 1)
        d.push_back({"CBDrapeauContact" + r, "TCheckBox", rang, EmpilerLigne(23).Taille(17, 16), {}, {}, clNone, 0,
                     {{"Enabled", "False"}}});
    }
  }
  d.push_back({"GBEleveContact", "TPanel", "PanelGroupesContact", Empiler().Taille(TPlacement::Reste, kHauteurGroupeEleveContact),
               {}, {}, kFondContactEleve, 0, plat});
  for (int32_t ligne = 0; ligne < 3; ++ligne)
    d.push_back({"LabelTelEleve" + std::to_string(ligne), "TLabel", "GBEleveContact",
                 Empiler(ligne == 0 ? 4 : 2, 10).Taille(310, 16), {}, {}, clNone, 0, blanc});
  return d;
}

const TDescriptionFiche& DescriptionContactEleve() {
  static const TDescriptionFiche d = ConstruireDescriptionContactEleve();
  return d;
}
const TGestionnairesFiche& GestionnairesContactEleve() {
  static const TGestionnairesFiche g = {PlaceurEmplacement<TFicheContactEleve>("PlacerContactEleve")};
  return g;
}

void TexteBlancContactEleve(TLabel& l) {
  // The font is copied, changed and set again as a whole, so what is not touched survives: a name
  // that the description made bold stays bold.
  TFont police = l.Font();
  police.Color = clWhite;
  police.SetSize(8);
  l.SetFont(police);
}

// The first selected student of the students side list, else the student table's current record.
uint32_t EleveFicheEleve() {
  const TListeNumeros& s = ListesAnnexes[5].Selection;
  if (s.nombre > 0) return s.valeurs[0];
  // When the table is not open the answer is 0, which the display functions take as no student.
  return TableEleve().Xi() ? TableEleve().NumeroCourant() : 0;
}

}  // namespace

// This store is separate from the contact sheet's, so the same slot number can hold different
// positions and visibility for the two windows.
TEmplacementsFenetre& EmplacementsInformationsEleve() {
  static TEmplacementsFenetre e(kEmplacementsFicheEleve);
  return e;
}
TEmplacementsFenetre& EmplacementsFicheContact() {
  static TEmplacementsFenetre e(kEmplacementsFicheEleve);
  return e;
}
TEtatHoteFicheEleve& EtatHoteFicheEleve() {
  static TEtatHoteFicheEleve etat;
  return etat;
}

TFicheAffichageInformationsEleve::TFicheAffichageInformationsEleve(TComponent* AOwner) : TForm(AOwner) {
  // The controls exist once ConstruireFiche has run, so the lookups below have to follow it.
  ConstruireFiche(*this, DescriptionInfosEleve(), GestionnairesInfosEleve());
  LabelTitre = &ControleFiche<TLabel>(*this, "LabelTitre");
  DateNaissance = &ControleFiche<TLabel>(*this, "DateNaissance");
  ValeurRedoublant = &ControleFiche<TLabel>(*this, "ValeurRedoublant");
  ValeurRegime = &ControleFiche<TLabel>(*this, "ValeurRegime");
  ValeurEtablissement = &ControleFiche<TLabel>(*this, "ValeurEtablissement");
  ImagePetiteCroix = &ControleFiche<TImage>(*this, "ImagePetiteCroix");
  auto croix = std::make_unique<TBitmap>(11, 11);
  TCanvas& c = croix->Canvas();
  c.Brush.Color = kGrisTitreInfosEleve;
  c.FillRect(Rect(0, 0, 11, 11));
  c.Pen.Color = clBlack;
  // LineTo leaves out its end point, so the strokes cover (1, 1) to (9, 9) and (9, 1) to (1, 9), a
  // symmetrical cross with a one-pixel margin in the 11 x 11 bitmap.
  c.MoveTo(1, 1);
  c.LineTo(10, 10);
  c.MoveTo(9, 1);
  c.LineTo(0, 10);
  ImagePetiteCroix->Picture().SetGraphic(std::move(croix));
}

// The small cross hides the window for the slot it shows.
void TFicheAffichageInformationsEleve::ImagePetiteCroixClick(TComponent*) {
  TEmplacementsFenetre& e = EmplacementsInformationsEleve();
  // Clearing the slot's flag keeps the window closed: otherwise the next
  // PositionnerFenetreInformationsEleve for this slot would show it again. The range test is
  // needed because Changer may have made an unknown slot current.
  if (e.Courant() >= 0 && e.Courant() < kEmplacementsFicheEleve) e[e.Courant()].Visible = false;
  Hide();
}

void AfficherInformationsEleve(uint32_t Eleve) {
  if (FicheAffichageInformationsEleve == nullptr) return;
  TFicheAffichageInformationsEleve& f = *FicheAffichageInformationsEleve;
  std::string titre = "  " + TraduireCleOuDefaut("EcnInformationsEleveFicheEleve", "Fiche \xE9l\xE8ve") + " - " +
                      (Eleve != 0 ? DonnerNomEleveDeReference(Eleve, 3) : std::string());
  titre = TexteBaseVersEcran(titre);
  TCanvas& canvas = f.LabelTitre->Canvas();
  // The canvas takes the label's font before the text is measured, otherwise the cut would be
  // computed for other letter widths. The title may run up to 4 pixels before the cross.
  canvas.Font = f.LabelTitre->Font();
  TBCEcrireTexte::TronquerTexte(titre, &canvas, f.ImagePetiteCroix->Left() - 4, "...");
  f.LabelTitre->SetCaption(titre);
  // The values are reset before any table is read, so an early return below leaves neutral
  // captions and not the previous student's data. A missing birth date keeps the question mark.
  f.DateNaissance->SetCaption("?");
  f.ValeurRedoublant->SetCaption("");
  f.ValeurRegime->SetCaption("");
  f.ValeurEtablissement->SetCaption("");
  if (Eleve == 0 || !TableEleve().Xi()) return;
  TArticleEleve eleve{};
  // The record is copied out, so the captions below do not depend on the table staying on this
  // student. The comma expression assigns the copy and then returns true to SurReference.
  if (!TableEleve().SurReference(Eleve, [&] { return eleve = EleveCourant(), true; })) return;
  if (eleve.DateNaissance > 0) f.DateNaissance->SetCaption(TexteBaseVersEcran(DateVersTexte(false, eleve.DateNaissance)));
  const TScolariteEleve& annee = ScolariteEleve(eleve, 1);
  f.ValeurRedoublant->SetCaption(TexteBaseVersEcran(annee.Redoublement != 0 ? TraduireCleOuDefaut("KorConstOUI", "OUI")
                                                                         : TraduireCleOuDefaut("KorConstNON", "NON")));
  // A zero code gives an empty string, which ValeurInformationEleve turns into the "not given"
  // text; the establishment below follows the same path.
  f.ValeurRegime->SetCaption(
      TexteBaseVersEcran(ValeurInformationEleve(annee.Regime != 0 ? DonnerLibelleRegimeEleve(annee.Regime) : std::string())));
  // The establishment comes from schooling entry 0, while repeating and Regime above come from
  // entry 1.
  const uint32_t origine = ScolariteEleve(eleve, 0).Etablissement;
  f.ValeurEtablissement->SetCaption(
      TexteBaseVersEcran(ValeurInformationEleve(origine != 0 ? DonnerLibelleEtablissement(origine) : std::string())));
}

void PositionnerFenetreInformationsEleve(uint32_t Eleve, int32_t Emplacement) {
  if (FicheAffichageInformationsEleve == nullptr) return;
  TFicheAffichageInformationsEleve& f = *FicheAffichageInformationsEleve;
  // The window is where the user left it for this slot.
  const TEmplacementsFenetre::TEmplacement e = EmplacementsInformationsEleve().Changer(Emplacement, f.Left(), f.Top());
  // Changer has already saved the old position by now; moving the window before that call would
  // store the new point in the slot being left.
  f.Place = {e.Gauche, e.Haut};
  ReplacerControle(f, f);
  // The tables are read when the slot wants the window and skipped otherwise. The text is written
  // before the window is made visible, so the previous student does not flash up.
  if (e.Visible) AfficherInformationsEleve(Eleve);
  f.SetVisible(e.Visible);
}

// Gathers the texts without touching a window. The result may be partial: without an open phone
// table, or if the student's record cannot be read, the guardians already found are still
// returned.
TTextesFicheContact RemplirFicheContact(uint32_t eleve) {
  TTextesFicheContact t;
  if (eleve == 0 || !TableEleve().Xi()) return t;
  const uint32_t responsable = DonnerResponsableEleve(eleve);
  if (responsable != 0 && TableResponsable().Xi())
    TableResponsable().SurReference(responsable, [&] {
      for (int32_t rang = 1; rang <= 2; ++rang) {
        const TPersonneResponsable& p = PersonneResponsable(ResponsableCourant(), rang);
        TTextesFicheContact::TPersonne& r = t.Responsables[size_t(rang - 1)];
        r.Numeros = {FormaterNumeroTelephone(p.TelephoneFixe.Lire()), FormaterNumeroTelephone(p.TelephonePortable.Lire()),
                     FormaterNumeroTelephone(p.TelephoneBureau.Lire())};
        // An empty `Nom` is how the display recognises a missing person, so one of the two names
        // is enough to fill it. Numbers recorded for a person with neither name are read but stay
        // hidden.
        if (!p.Nom.EstVide() || !p.Prenom.EstVide()) r.Nom = p.Nom.Lire() + " " + p.Prenom.Lire() + " ";
        r.Drapeau = p.DestinataireSMS != 0;
      }
      return true;
    });
  if (!TableTelephone().Xi()) return t;
  TTableDomaine::TPosition positionEleve(TableEleve());
  TTableDomaine::TPosition positionTelephone(TableTelephone());
  // PositionnerTelephoneEleveCourant receives no student number and relies on the current student,
  // so this read must succeed before the loop starts.
  if (!LireArticleXi(TableEleve().Xi(), eleve)) return t;
  for (uint32_t genre = 1; genre <= 3; ++genre) {
    TTextesFicheContact::TLigne& l = t.Eleve[genre - 1];
    if (!PositionnerTelephoneEleveCourant(genre)) continue;
    const TArticleTelephone& c = TelephoneCourant();
    l.Trouvee = true;
    l.Libelle = c.Identite.Lire();
    l.Numeros = {FormaterNumeroTelephone(c.Personnel.Lire()), FormaterNumeroTelephone(c.Professionnel.Lire())};
    l.Autre = FormaterNumeroTelephone(c.Portable.Lire());
    // One record found is enough to show the student's group, even if all its numbers are blank.
    t.AvecNumerosEleve = true;
  }
  return t;
}

TFicheContactEleve::TFicheContactEleve(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionContactEleve(), GestionnairesContactEleve());
  PanelTitreContact = &ControleFiche<TPanel>(*this, "PanelTitreContact");
  for (int32_t rang = 1; rang <= 2; ++rang) {
    const size_t i = size_t(rang - 1);
    const std::string r = std::to_string(rang);
    GBResp[i] = &ControleFiche<TPanel>(*this, "GBRespContact" + r);
    NomsResp[i] = &ControleFiche<TLabel>(*this, "LabelNomResp" + r);
    DrapeauxResp[i] = &ControleFiche<TCheckBox>(*this, "CBDrapeauContact" + r);
    for (size_t ligne = 0; ligne < 3; ++ligne)
      TelephonesResp[i][ligne] = &ControleFiche<TLabel>(*this, "LabelTelResp" + r + "_" + std::to_string(ligne));
  }
  GBEleveContact = &ControleFiche<TPanel>(*this, "GBEleveContact");
  for (size_t ligne = 0; ligne < 3; ++ligne) LignesEleve[ligne] = &ControleFiche<TLabel>(*this, "LabelTelEleve" + std::to_string(ligne));
  // Every text of the sheet is white on its dark groups.
  for (size_t i = 0; i < 2; ++i) {
    TexteBlancContactEleve(*NomsResp[i]);
    for (TLabel* l : TelephonesResp[i]) TexteBlancContactEleve(*l);
  }
  for (TLabel* l : LignesEleve) TexteBlancContactEleve(*l);
}

void AfficherTextesFicheContact(const TTextesFicheContact& textes, const std::string& nomEleve) {
  if (FicheContactEleve == nullptr) return;
  TFicheContactEleve& f = *FicheContactEleve;
  f.PanelTitreContact->SetCaption(TexteBaseVersEcran("  Fiche contact - " + nomEleve));
  for (size_t i = 0; i < 2; ++i) {
    const TTextesFicheContact::TPersonne& p = textes.Responsables[i];
    f.NomsResp[i]->SetCaption(TexteBaseVersEcran(p.Nom));
    for (size_t ligne = 0; ligne < 3; ++ligne) {
      f.TelephonesResp[i][ligne]->SetCaption(TexteBaseVersEcran(kNumerosContactEleve[ligne] + p.Numeros[ligne]));
      // Rows are hidden by the person's name, not by the number: a named person without a mobile
      // still gets a row with its bare caption.
      f.TelephonesResp[i][ligne]->SetVisible(!p.Nom.empty());
    }
    f.DrapeauxResp[i]->SetVisible(!p.Nom.empty());
    f.DrapeauxResp[i]->SetChecked(p.Drapeau);
    // A missing second person takes no room.
    f.GBResp[i]->SetVisible(i == 0 || !p.Nom.empty());
  }
  for (size_t ligne = 0; ligne < 3; ++ligne) {
    const TTextesFicheContact::TLigne& l = textes.Eleve[ligne];
    std::string texte;
    if (l.Trouvee) {
      texte = l.Libelle;
      // Blank parts are skipped together with their separator. Label "A" with "1", "" and "2"
      // gives "A   1   2", and without a label the line starts directly at "1".
      for (const std::string& partie : {l.Numeros[0], l.Numeros[1], l.Autre})
        if (!partie.empty()) texte += (texte.empty() ? "" : "   ") + partie;
    }
    f.LignesEleve[ligne]->SetCaption(TexteBaseVersEcran(texte));
  }
  f.GBEleveContact->SetVisible(textes.AvecNumerosEleve);
  // Must come after the visibility changes: the window's height follows its visible groups, so it
  // is laid out again once they are known.
  ReplacerControles(f);
}

void PlacerFicheContact(int32_t Emplacement) {
  if (FicheContactEleve == nullptr) return;
  TFicheContactEleve& f = *FicheContactEleve;
  const TEmplacementsFenetre::TEmplacement e = EmplacementsFicheContact().Changer(Emplacement, f.Left(), f.Top());
  f.Place = {e.Gauche, e.Haut};
  ReplacerControle(f, f);
}

void AfficherFicheContact(uint32_t Eleve, int32_t Emplacement) {
  if (FicheContactEleve == nullptr) return;
  TFicheContactEleve& f = *FicheContactEleve;
  f.SetBorderStyle(bsNone);
  f.SetCaption("");
  // Placing comes first even for a slot that stays hidden, so that the position of the slot being
  // left is saved and the current slot is right for later calls.
  PlacerFicheContact(Emplacement);
  // The range test comes first in the chain and protects the indexing; an unknown slot simply
  // hides the window.
  const bool visible = Emplacement >= 0 && Emplacement < kEmplacementsFicheEleve && EmplacementsFicheContact()[Emplacement].Visible;
  if (visible) AfficherTextesFicheContact(RemplirFicheContact(Eleve), Eleve != 0 ? DonnerNomEleveDeReference(Eleve, 3) : "");
  f.SetVisible(visible);
}

namespace {
// Handles the two button classes in use; any other control, or null, counts as not pressed.
// EnfoncerBouton likewise does nothing for them, so its caller may pass a null source.
bool BoutonEnfonce(const TControl* c) {
  if (const auto* b = dynamic_cast<const TLumSpeedButton*>(c)) return b->Down();
  if (const auto* b = dynamic_cast<const TSpeedButton*>(c)) return b->Down();
  return false;
}
void EnfoncerBouton(TControl* c, bool enfonce) {
  if (auto* b = dynamic_cast<TLumSpeedButton*>(c)) b->SetDown(enfonce);
  else if (auto* b = dynamic_cast<TSpeedButton*>(c)) b->SetDown(enfonce);
}
bool EmplacementContactConnu(int32_t e) { return e >= 0 && e < kEmplacementsFicheEleve; }
}  // namespace

// A group index with AllowAllUp makes a lone speed button a toggle: a click leaves it down or up,
// and BasculerFicheRespEtContacts reads that state.
TLigneFiche BoutonRespEtContacts(const char* parent) {
  return {"BtnRespEtContact", "TLumSpeedButton", parent, EmpilerLigne(4, 2).Taille(64, 20).EcartApres(8),
          {"EcnInformationsEleveRespEtContacts", "Contacts"}, TPoliceFiche(8, 0, "Arial"), clNone, 0,
          {{"GroupIndex", "9"}, {"AllowAllUp", "True"},
           {"Hint", "Afficher les responsables et les contacts de l'\xC3\xA9l\xC3\xA8ve s\xC3\xA9lectionn\xC3\xA9"},
           {"ShowHint", "True"}},
          {{"OnClick", "BtnRespEtContactClick"}}};
}

// Brings the button and the window in line with what the slot wants. An unwanted slot still goes
// on when the window currently serves it, because the window then has to be hidden.
void AfficherFicheRespEtContacts(TControl* Source, int32_t Genre, uint32_t Eleve) {
  if (!EmplacementContactConnu(Genre)) return;
  TEmplacementsFenetre::TEmplacement& voulu = EmplacementsFicheContact()[Genre];
  EnfoncerBouton(Source, voulu.Visible);
  // Nothing is made for a screen that does not want the sheet.
  if (!voulu.Visible && (FicheContactEleve == nullptr || EmplacementsFicheContact().Courant() != Genre)) return;
  // MasquerFicheRespEtContacts may have queued the window for release. It is taken off the queue
  // before being reused, otherwise it could be freed while on screen.
  if (FicheContactEleve != nullptr) RetirerFicheALiberer(FicheContactEleve);
  if (FicheContactEleve == nullptr) FicheContactEleve = new TFicheContactEleve(&Application());
  TEmplacementsFenetre::TEmplacement& e = EmplacementsFicheContact()[Genre];
  // A slot at (0, 0) counts as never placed and gets a point under the button, right edges
  // aligned. With the button's bottom right corner at (900, 50) and a width of 330, that is (570,
  // 52); near the left screen edge the left stops at 0.
  if (Source != nullptr && e.Gauche == 0 && e.Haut == 0) {
    const TPoint bas = Source->ClientToScreen({Source->Width(), Source->Height()});
    e.Gauche = std::max(0, bas.X - FicheContactEleve->Width());
    e.Haut = bas.Y + 2;
  }
  AfficherFicheContact(Eleve, Genre);
  // The slot keeps its wish to be visible, so the window returns as soon as a student is given.
  if (Eleve == 0) FicheContactEleve->Hide();
}

void BasculerFicheRespEtContacts(TControl& Source, int32_t Genre, uint32_t Eleve) {
  if (!EmplacementContactConnu(Genre)) return;
  // The click has already changed the button, so its state is copied into the slot first; the call
  // below sets the button back from the slot and would undo the click otherwise.
  EmplacementsFicheContact()[Genre].Visible = BoutonEnfonce(&Source);
  AfficherFicheRespEtContacts(&Source, Genre, Eleve);
}

void MasquerFicheRespEtContacts(int32_t Genre) {
  // A window now serving another slot is left alone. The slot's visible flag is not cleared here,
  // so the next AfficherFicheRespEtContacts for it brings the window back.
  if (FicheContactEleve == nullptr || EmplacementsFicheContact().Courant() != Genre) return;
  FicheContactEleve->Hide();
  AjouterFicheALiberer(FicheContactEleve, FicheContactEleve);
}

void CreerFenetresFicheEleve() {
  if (FicheAffichageInformationsEleve == nullptr)
    FicheAffichageInformationsEleve = new TFicheAffichageInformationsEleve(&Application());
  if (FicheContactEleve == nullptr) FicheContactEleve = new TFicheContactEleve(&Application());
}

// The pointers are reset after deletion, so a second call does nothing and CreerFenetresFicheEleve
// can make the windows again.
void LibererFenetresFicheEleve() {
  delete FicheAffichageInformationsEleve;
  FicheAffichageInformationsEleve = nullptr;
  delete FicheContactEleve;
  FicheContactEleve = nullptr;
}

void ActualiserBoutonsFicheEleve(TBarreFicheEleve& Barre) {
  TFaitsBarreFicheEleve f;
  f.Selectionnes = int32_t(ListesAnnexes[5].Selection.nombre);
  const TListeNumeros& classes = ListesAnnexes[3].Selection;
  f.ClassesSelectionnees = int32_t(classes.nombre);
  // With several classes selected, the first one alone tells whether there is a Maquette; an empty
  // selection or a closed table leaves the default.
  if (classes.nombre > 0 && TableClasse().Xi())
    TableClasse().SurReference(classes.valeurs[0], [&] {
      f.ClasseAvecMaquette = ClasseCourante().Maquette != 0;
      return true;
    });
  const TEtatHoteFicheEleve& h = EtatHoteFicheEleve();
  f.Mode = h.Mode;
  f.ContactVisible = FicheContactEleve != nullptr && FicheContactEleve->Visible();
  // The host may not have supplied this callback, so it is tested before being called; without it
  // the photo counts as hidden.
  f.PhotoVisible = h.PhotoVisible && h.PhotoVisible();
  Barre.Etats = EtatBoutonsFicheEleve(f);
  for (int32_t i = 0; i < bfeNombre; ++i) {
    TControl* b = Barre.Boutons[size_t(i)];
    // A bar need not have every button: a null entry is skipped, though its computed state stays
    // in `Barre.Etats`.
    if (b == nullptr) continue;
    b->SetVisible(Barre.Etats[size_t(i)].Visible);
    b->SetEnabled(Barre.Etats[size_t(i)].Actif);
    if (auto* bouton = dynamic_cast<TLumSpeedButton*>(b)) bouton->SetDown(Barre.Etats[size_t(i)].Enfonce);
  }
  // Hiding or showing buttons shifts the row, so the owner is laid out again once, after all the
  // states are set. The first button with an owner provides it, and the return ends the loop
  // there.
  for (TControl* b : Barre.Boutons)
    if (b != nullptr && b->Owner() != nullptr) return ReplacerControles(*b->Owner());
}

void ActualiserFenetresFicheEleve() {
  // Refreshes happen on tab 13 alone; on another tab the windows keep what they show.
  if (OngletCourant != 13) return;
  TEtatHoteFicheEleve& h = EtatHoteFicheEleve();
  if (h.Barre) ActualiserBoutonsFicheEleve(*h.Barre);
  const uint32_t eleve = EleveFicheEleve();
  AppelerCrochetEcran(CrochetsEcrans().AfficherFichePhoto, eleve, 11);
  // The contact sheet uses slot 7 of its store and the details window slot 0 of its own. Neither
  // call creates a window, so one that does not exist yet is passed over.
  AfficherFicheContact(eleve, 7);
  PositionnerFenetreInformationsEleve(eleve, 0);
  AppelerCrochetEcran(CrochetsEcrans().ActualiserRecapitulatifEleve, 0);
}

// Registers the same tables and handlers that the constructors use, so the registered form and the
// one built at run time cannot drift apart.
void EnregistrerFenetresFicheEleve() {
  EnregistrerDescriptionFiche("FicheAffichageInformationsEleve", DescriptionInfosEleve(), GestionnairesInfosEleve());
  EnregistrerDescriptionFiche("FicheContactEleve", DescriptionContactEleve(), GestionnairesContactEleve());
}

}  // namespace korvale
