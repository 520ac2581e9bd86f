#include "screens/people/EcnAffInfosEleveIdentite.h"

#include <algorithm>
#include <array>
#include <vector>

#include "domain/orientation/KorLieu.h"
#include "domain/reference/KorEtablissement.h"
#include "domain/reference/KorMEF.h"
#include "domain/reference/KorMotifDeSortie.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorPays.h"
#include "domain/reference/KorPhoto.h"
#include "domain/reference/KorRegimeEleve.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationMatiereEleve.h"
#include "domain/reference/KorStatutEleve.h"
#include "domain/schoollife/KorRelationDossierInfoMedical.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveLogins.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorEleveParcours.h"
#include "domain/structure/KorMatiere.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "platform/ImageJpeg.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/general/UtilitairesEcrans.h"
#include "screens/people/EcnAffInfosEleveIdentiteMultiSelection.h"
#include "screens/people/EcnAffInfosEleveSaisieIdentite.h"
#include "screens/people/EcnAffInfosEleveSaisieScolarite.h"
#include "screens/people/KorAffInfosEleveIdentite.h"
#include "ui/controls/ConstantesBC.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"
#include "users/DroitsSession.h"

namespace korvale {

TFicheAffichageInfosEleveIdentite* FicheAffichageInfosEleveIdentite = nullptr;
bool FicheIdentiteEleveAffichee = false;

namespace {

using TFicheIdentPageEleve = TFicheAffichageInfosEleveIdentite;

std::string IdentEcranPageEleve(const std::string& texte) { return PageDeCodeVersUTF8(texte, kPageDeCode1252); }
std::string IdentTextePageEleve(const char* cle, const char* defaut) { return TraduireCleOuDefaut(cle, defaut); }

constexpr int32_t kLargeurIdentPageEleve = 700, kHauteurIdentPageEleve = 560, kTitreIdentPageEleve = 26, kPhotoLargeurPageEleve = 80, kPhotoHauteurPageEleve = 102;

// The labels of the page: name, parent, caption (key and French text, Windows-1252), bold,
// schooling (else identity: the double click opens the form of its side).
struct TLabelIdentPageEleve {
  const char* Nom;
  const char* Parent;
  const char* Cle;
  const char* Defaut;
  bool Gras;
  bool Scolarite;
};
const TLabelIdentPageEleve kLabelsIdentPageEleve[] = {
    {"NomPrenom", "PanelDetailIdentite", "", "", true, false},
    {"Naissance", "PanelDetailIdentite", "EcnAffInfosEleveIdentiteNee", "N\xE9(e)", false, false},
    {"DateNaissance", "PanelDetailIdentite", "", "", false, false},
    {"Majeur", "PanelDetailIdentite", "", "", false, false},
    {"VilleNaissance", "PanelDetailIdentite", "", "", false, false},
    {"PaysNationalite", "PanelDetailIdentite", "", "", false, false},
    {"Adresses", "PanelDetailIdentite", "", "", false, false},
    {"NoNational", "PanelDetailIdentite", "", "", false, false},
    {"Telephone", "PanelDetailIdentite", "", "", false, false},
    {"EMail", "PanelDetailIdentite", "", "", false, false},
    {"LoginMDP", "PanelDetailIdentite", "", "", false, false},
    {"LabelEntreeEtablissement", "PanelEtablissement", "", "", false, true},
    {"LabelSortieEtablissement", "PanelEtablissement", "", "", false, true},
    {"LabelMotifSortie", "PanelEtablissement", "", "", false, true},
    {"LabelDernierEtablissement", "PanelEtablissement", "", "", false, true},
    {"LabelScolariseDuAu", "GBAnneeEnCours", "", "", false, true},
    {"OldClasse", "GBAnneeEnCours", "", "", false, true},
    {"Classe", "GBAnneeEnCours", "", "", true, true},
    {"Groupes", "GBAnneeEnCours", "", "", false, true},
    {"LabelTitulaire", "GBAnneeEnCours", "EcnAffInfosEleveIdentiteTitulaire", "Titulaire", false, true},
    {"Titulaire", "GBAnneeEnCours", "", "", false, true},
    {"LabelAdhesionTransport", "GBAnneeEnCours", "", "", false, true},
    {"LabelFormation", "GBAnneeEnCours", "EcnAffInfosEleveIdentiteFormation", "Formation :", false, true},
    {"Formation", "GBAnneeEnCours", "", "", false, true},
    {"LabelStatut", "GBAnneeEnCours", "EcnAffInfosEleveIdentiteStatut", "Statut :", false, true},
    {"Statut", "GBAnneeEnCours", "", "", false, true},
    {"LabelOption", "GBAnneeEnCours", "EcnAffInfosEleveIdentiteOption", "Option :", false, true},
    {"Option", "GBAnneeEnCours", "", "", false, true},
    {"Regime", "GBAnneeEnCours", "", "", false, true},
    {"LabelRepasMidi", "GBAnneeEnCours", "EcnAffInfosEleveIdentiteRepasMidi", "Repas midi :", false, true},
    {"JRepasMidi", "GBAnneeEnCours", "", "", false, true},
    {"LabelRepasSoir", "GBAnneeEnCours", "EcnAffInfosEleveIdentiteRepasSoir", "Repas soir :", false, true},
    {"JRepasSoir", "GBAnneeEnCours", "", "", false, true},
    {"LabelRestrictions", "GBAnneeEnCours", "EcnAffInfosEleveIdentiteRestriction", "Restrictions alimentaires :",
     false, true},
    {"Restrictions", "GBAnneeEnCours", "", "", false, true},
    {"LabelScolariseDuAuAP", "GBAnneePrecedente", "", "", false, true},
    {"ClasseAP", "GBAnneePrecedente", "", "", true, true},
    {"EtablissementAP", "GBAnneePrecedente", "", "", false, true},
    {"LabelFormationAP", "GBAnneePrecedente", "EcnAffInfosEleveIdentiteFormation", "Formation :", false, true},
    {"FormationAP", "GBAnneePrecedente", "", "", false, true},
    {"LabelOptionAP", "GBAnneePrecedente", "EcnAffInfosEleveIdentiteOptions", "Options :", false, true},
    {"OptionsAP", "GBAnneePrecedente", "", "", false, true},
    {"LabelStatutAP", "GBAnneePrecedente", "EcnAffInfosEleveIdentiteStatut", "Statut :", false, true},
    {"StatutAP", "GBAnneePrecedente", "", "", false, true},
};

// The controls whose place follows the display: every label, the sex marks, the photo panel and
// the blocks of the page.
std::vector<std::string> ControlesPlacesIdentPageEleve() {
  std::vector<std::string> noms = {"PanelIdentite", "PanelScolarite", "PanelEtablissement", "GBAnneeEnCours",
                                   "GBAnneePrecedente", "ImageM", "ImageF"};
  for (const TLabelIdentPageEleve& l : kLabelsIdentPageEleve) noms.push_back(l.Nom);
  return noms;
}
std::string PlaceurIdentPageEleve(const std::string& nom) { return "Placer" + nom; }

TDescriptionFiche ConstruireDescriptionIdentPageEleve() {
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  const TLigneFiche::TPaires dblIdent = {{"OnDblClick", "OuvrirSaisieIdentiteDepuisFiche"}};
  const TLigneFiche::TPaires dblScol = {{"OnDblClick", "OuvrirSaisieScolariteDepuisFiche"}};
  TDescriptionFiche d = {
      {"FicheAffichageInfosEleveIdentite", "TForm", "", Bornes(0, 0, kLargeurIdentPageEleve, kHauteurIdentPageEleve), {},
       TPoliceFiche(8, 0, "Arial"), clWhite, 0, {{"BorderStyle", "bsNone"}}},
      {"PanelEleveIdentite", "TLumPanel", "", Aligner(alClient), {}, TPoliceFiche(9, fsBold, "Arial"), clWhite, 0, plat,
       {{"OnPostResize", "PanelEleveIdentitePostResize"}}},
      {"PanelMultiSelection", "TLumPanel", "PanelEleveIdentite", Aligner(alClient), {}, TPoliceFiche(8, 0, "Arial"),
       clWhite, 0, {{"BevelOuter", "bvNone"}, {"Visible", "False"}}, {{"OnPostResize", "PanelMultiSelectionPostResize"}}},
      {"ScrollBox1", "TScrollBox", "PanelEleveIdentite", Aligner(alClient), {}, TPoliceFiche(8, 0, "Arial"), clWhite, 0,
       {{"BorderStyle", "bsNone"}}},
      {"PanelIdentite", "TLumPanel", "ScrollBox1", Calculer(PlaceurIdentPageEleve("PanelIdentite"), 0, 0, kLargeurIdentPageEleve, 200), {},
       {}, clWhite, 0, plat},
      {"PanelTitreIdentite", "TLumPanel", "PanelIdentite", Aligner(alTop, kTitreIdentPageEleve), {}, {}, clWhite, 0, plat},
      {"BtnMiseAJourIdentite", "TLumSpeedButton", "PanelTitreIdentite", Aligner(alRight, 30), {}, {}, clNone, 0,
       {{"Flat", "True"}, {"ShowHint", "True"}}, {{"OnClick", "OuvrirSaisieIdentiteDepuisFiche"}}},
      {"TitreIdentite", "TBCPuceTitre", "PanelTitreIdentite", Aligner(alClient), {}, TPoliceFiche(9, fsBold, "Arial")},
      {"PanelDetailIdentite", "TLumPanel", "PanelIdentite", Aligner(alClient), {}, TPoliceFiche(8, 0, "Arial"), clWhite,
       0, plat, dblIdent},
      {"PanelPhoto", "TLumPanel", "PanelDetailIdentite", Bornes(5, 5, kPhotoLargeurPageEleve, kPhotoHauteurPageEleve), {}, {}, clWhite, 0,
       {}, dblIdent},
      {"ImagePhoto", "TImage", "PanelPhoto", Aligner(alClient), {}, {}, clNone, 0,
       {{"Center", "True"}, {"Proportional", "True"}}, dblIdent},
      {"ImageM", "TImage", "PanelDetailIdentite", Calculer(PlaceurIdentPageEleve("ImageM"), 300, 5, 16, 16), {}, {}, clNone, 0,
       {{"Transparent", "True"}}, dblIdent},
      {"ImageF", "TImage", "PanelDetailIdentite", Calculer(PlaceurIdentPageEleve("ImageF"), 300, 5, 16, 16), {}, {}, clNone, 0,
       {{"Transparent", "True"}, {"Visible", "False"}}, dblIdent},
      {"PanelScolarite", "TLumPanel", "ScrollBox1", Calculer(PlaceurIdentPageEleve("PanelScolarite"), 0, 200, kLargeurIdentPageEleve, 300),
       {}, {}, clWhite, 0, plat},
      {"PanelTitreScolarite", "TLumPanel", "PanelScolarite", Aligner(alTop, kTitreIdentPageEleve), {}, {}, clWhite, 0, plat},
      {"BtnMiseAJourScolarite", "TLumSpeedButton", "PanelTitreScolarite", Aligner(alRight, 30), {}, {}, clNone, 0,
       {{"Flat", "True"}, {"ShowHint", "True"}}, {{"OnClick", "OuvrirSaisieScolariteDepuisFiche"}}},
      {"TitreScolarite", "TBCPuceTitre", "PanelTitreScolarite", Aligner(alClient), {}, TPoliceFiche(9, fsBold, "Arial")},
      {"PanelDetailScolarite", "TLumPanel", "PanelScolarite", Aligner(alClient), {}, TPoliceFiche(8, 0, "Arial"),
       clWhite, 0, plat, dblScol},
      {"PanelEtablissement", "TLumPanel", "PanelDetailScolarite",
       Calculer(PlaceurIdentPageEleve("PanelEtablissement"), 5, 5, kLargeurIdentPageEleve - 10, 36), {}, {}, clWhite, 0, plat, dblScol},
      {"GBAnneeEnCours", "TBCGroupBox", "PanelDetailScolarite",
       Calculer(PlaceurIdentPageEleve("GBAnneeEnCours"), 5, 45, kLargeurIdentPageEleve - 10, 120), {"", "Ann\xC3\xA9" "e en cours"},
       TPoliceFiche(8, fsBold, "Arial"), clWhite, 0},
      {"GBAnneePrecedente", "TBCGroupBox", "PanelDetailScolarite",
       Calculer(PlaceurIdentPageEleve("GBAnneePrecedente"), 5, 170, kLargeurIdentPageEleve - 10, 100), {"", "Ann\xC3\xA9" "e pr\xC3\xA9" "c\xC3\xA9" "dente"},
       TPoliceFiche(8, fsBold, "Arial"), clWhite, 0},
  };
  int32_t rang = 0;
  for (const TLabelIdentPageEleve& l : kLabelsIdentPageEleve) {
    d.push_back({l.Nom, "TLabel", l.Parent, Calculer(PlaceurIdentPageEleve(l.Nom), 10, 5 + 18 * (rang++ % 12), 100, 16),
                 {l.Cle, IdentEcranPageEleve(l.Defaut)}, TPoliceFiche(l.Gras ? 9 : 8, l.Gras ? fsBold : 0, "Arial"), clNone, 0,
                 {{"Transparent", "True"}}, l.Scolarite ? dblScol : dblIdent});
  }
  return d;
}

const TDescriptionFiche& DescriptionIdentPageEleve() {
  static const TDescriptionFiche d = ConstruireDescriptionIdentPageEleve();
  return d;
}

const TGestionnairesFiche& GestionnairesIdentPageEleve() {
  static const TGestionnairesFiche g = [] {
    TGestionnairesFiche h = {
        {"OuvrirSaisieIdentiteDepuisFiche", &TFicheIdentPageEleve::OuvrirSaisieIdentiteDepuisFiche},
        {"OuvrirSaisieScolariteDepuisFiche", &TFicheIdentPageEleve::OuvrirSaisieScolariteDepuisFiche},
        {"PanelEleveIdentitePostResize", &TFicheIdentPageEleve::PanelEleveIdentitePostResize},
        {"PanelMultiSelectionPostResize", &TFicheIdentPageEleve::PanelMultiSelectionPostResize},
    };
    for (const std::string& nom : ControlesPlacesIdentPageEleve())
      h.push_back(PlaceurFiche<TFicheIdentPageEleve>(PlaceurIdentPageEleve(nom), [nom](TFicheIdentPageEleve& f) { return f.PlaceDe(nom); }));
    return h;
  }();
  return g;
}

// The sex marks: a circle with an arrow (male) or a cross (female), drawn in code.
TBitmap MarqueSexeIdentPageEleve(bool feminin) {
  TBitmap b(16, 16);
  TCanvas& c = b.Canvas();
  c.Brush.Color = clWhite;
  c.FillRect({0, 0, 16, 16});
  c.Pen.Color = feminin ? TColor(0x8000FF) : TColor(0xC00000);
  c.Pen.Width = 2;
  c.Brush.Style = bsClear;
  if (feminin) {
    c.Ellipse(3, 1, 13, 11);
    c.MoveTo(8, 11);
    c.LineTo(8, 16);
    c.MoveTo(5, 13);
    c.LineTo(12, 13);
  } else {
    c.Ellipse(1, 5, 11, 15);
    c.MoveTo(9, 7);
    c.LineTo(15, 1);
    c.MoveTo(10, 1);
    c.LineTo(15, 1);
    c.LineTo(15, 6);
  }
  b.TransparentColor = clWhite;
  return b;
}

void MontrerImageIdentPageEleve(TImage& image, const TBitmap& b) {
  image.Picture().SetGraphic(std::make_unique<TBitmap>(b));
  image.PictureChanged();
}

TArticleEleve LireEleveIdentPageEleve(uint32_t eleve) {
  TTableDomaine::TPosition position(TableEleve());
  LireArticleXi(TableEleve().Xi(), eleve);
  return EleveCourant();
}

std::string RognerPageEleve(std::string t) {
  const auto debut = t.find_first_not_of(' ');
  if (debut == std::string::npos) return {};
  return t.substr(debut, t.find_last_not_of(' ') - debut + 1);
}

bool DroitModifierIdentPageEleve() { return AvecDroitModifFicheEleve(); }

}  // namespace

TFicheAffichageInfosEleveIdentite::TFicheAffichageInfosEleveIdentite(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionIdentPageEleve(), GestionnairesIdentPageEleve());
  PanelEleveIdentite = &ControleFiche<TLumPanel>(*this, "PanelEleveIdentite");
  PanelMultiSelection = &ControleFiche<TLumPanel>(*this, "PanelMultiSelection");
  PanelIdentite = &ControleFiche<TLumPanel>(*this, "PanelIdentite");
  PanelScolarite = &ControleFiche<TLumPanel>(*this, "PanelScolarite");
  PanelPhoto = &ControleFiche<TLumPanel>(*this, "PanelPhoto");
  PanelDetailIdentite = &ControleFiche<TLumPanel>(*this, "PanelDetailIdentite");
  PanelDetailScolarite = &ControleFiche<TLumPanel>(*this, "PanelDetailScolarite");
  PanelEtablissement = &ControleFiche<TLumPanel>(*this, "PanelEtablissement");
  ScrollBox1 = &ControleFiche<TScrollBox>(*this, "ScrollBox1");
  TitreIdentite = &ControleFiche<TBCPuceTitre>(*this, "TitreIdentite");
  TitreScolarite = &ControleFiche<TBCPuceTitre>(*this, "TitreScolarite");
  BtnMiseAJourIdentite = &ControleFiche<TLumSpeedButton>(*this, "BtnMiseAJourIdentite");
  BtnMiseAJourScolarite = &ControleFiche<TLumSpeedButton>(*this, "BtnMiseAJourScolarite");
  ImagePhoto = &ControleFiche<TImage>(*this, "ImagePhoto");
  ImageM = &ControleFiche<TImage>(*this, "ImageM");
  ImageF = &ControleFiche<TImage>(*this, "ImageF");
  GBAnneeEnCours = &ControleFiche<TBCGroupBox>(*this, "GBAnneeEnCours");
  GBAnneePrecedente = &ControleFiche<TBCGroupBox>(*this, "GBAnneePrecedente");

  const TBitmap crayon = GlyphesMarqueRessource("CrayonNoSkin", "...", clNavy);
  for (TLumSpeedButton* b : {BtnMiseAJourIdentite, BtnMiseAJourScolarite}) {
    b->SetGlyph(crayon);
    b->SetNumGlyphs(2);
    b->SetVisible(DroitModifierIdentPageEleve());
  }
  BtnMiseAJourIdentite->Hint = IdentEcranPageEleve(
      IdentTextePageEleve("EcnAffInfosEleveIdentiteModificationIdentiteEleve", "Modifier l'identit\xE9 de l'\xE9l\xE8ve"));
  BtnMiseAJourScolarite->Hint = IdentEcranPageEleve(
      IdentTextePageEleve("EcnAffInfosEleveIdentiteModificationScolariteEleve", "Modifier la scolarit\xE9 de l'\xE9l\xE8ve"));
  MontrerImageIdentPageEleve(*ImageM, MarqueSexeIdentPageEleve(false));
  MontrerImageIdentPageEleve(*ImageF, MarqueSexeIdentPageEleve(true));
  PanelEleveIdentite->SetCaption(IdentEcranPageEleve(IdentTextePageEleve("EcnAffInfosEleveIdentiteSelectionnezEleve", "S\xE9lectionnez un \xE9l\xE8ve")));
  TitreIdentite->SetCaption(IdentEcranPageEleve(IdentTextePageEleve("EcnAffInfosEleveIdentiteIdentite", "Identit\xE9")));
  TitreScolarite->SetCaption(IdentEcranPageEleve(IdentTextePageEleve("EcnAffInfosEleveIdentiteScolarite", "Scolarit\xE9")));
  GBAnneePrecedente->SetCaption(IdentEcranPageEleve(IdentTextePageEleve("EcnAffInfosEleveIdentiteAnneePrecedente", "Ann\xE9" "e pr\xE9" "c\xE9" "dente")));
  L("LoginMDP").SetVisible(true);
}

TLabel& TFicheAffichageInfosEleveIdentite::L(const char* nom) { return ControleFiche<TLabel>(*this, nom); }

TRect TFicheAffichageInfosEleveIdentite::PlaceDe(const std::string& nom) {
  const auto it = places_.find(nom);
  if (it != places_.end()) return it->second;
  const TControl& c = ControleFiche<TControl>(*this, nom);
  return {c.Left(), c.Top(), c.Left() + c.Width(), c.Top() + c.Height()};
}

// ---------------------------------------------------------------- handlers

void TFicheAffichageInfosEleveIdentite::OuvrirSaisieIdentiteDepuisFiche(TComponent*) {
  if (TerminerSaisieEnCours(false)) return;
  if (!DroitModifierIdentPageEleve()) return;
  OuvrirSaisieIdentite();
}

void TFicheAffichageInfosEleveIdentite::OuvrirSaisieScolariteDepuisFiche(TComponent* Sender) {
  if (TerminerSaisieEnCours(false)) return;
  if (!DroitModifierIdentPageEleve()) return;
  const std::string nom = Sender != nullptr ? Sender->Name() : std::string();
  const bool anneeEnCours = !(nom.size() >= 2 && nom.compare(nom.size() - 2, 2, "AP") == 0);
  OuvrirSaisieScolarite(anneeEnCours);
}

void TFicheAffichageInfosEleveIdentite::PanelEleveIdentitePostResize(TComponent*) { Disposer(); }

void TFicheAffichageInfosEleveIdentite::PanelMultiSelectionPostResize(TComponent*) {
  if (ListesAnnexes[5].Selection.nombre > 1) DisposerMultiSelection();
}

// ---------------------------------------------------------------- display

void TFicheAffichageInfosEleveIdentite::Actualiser() {
  PanelMultiSelection->SetVisible(false);
  PanelEleveIdentite->SetCaption("");
  const TListeNumeros& selection = ListesAnnexes[5].Selection;
  const uint32_t eleve = selection.nombre == 1 ? selection.valeurs[0] : 0;
  bool sansInformation = false;
  if (eleve != 0) {
    TTableDomaine::TPosition position(TableEleve());
    LireArticleXi(TableEleve().Xi(), eleve);
    sansInformation = EstEleveSansInformation();
  }
  const bool montrer = eleve != 0 && !sansInformation;
  ScrollBox1->SetVisible(montrer);
  if (selection.nombre == 0) {
    PanelEleveIdentite->ChangeFont([](TFont& f) { f.Color = clRed; });
    PanelEleveIdentite->SetCaption(
        IdentEcranPageEleve(IdentTextePageEleve("EcnAffInfosEleveIdentiteSelectionnezEleve", "S\xE9lectionnez un \xE9l\xE8ve")));
  } else if (selection.nombre > 1) {
    AfficherMultiSelection(PanelMultiSelection);
    ActualiserMultiSelection();
    PanelMultiSelection->SetVisible(true);
  } else if (sansInformation) {
    PanelEleveIdentite->ChangeFont([](TFont& f) { f.Color = clBlue; });
    PanelEleveIdentite->SetCaption(
        IdentEcranPageEleve(IdentTextePageEleve("EcnAffInfosEleveIdentAucuneInfoDisponible", "Aucune information disponible")));
  } else {
    AfficherIdentite(eleve);
    AfficherScolarite(eleve);
  }
  if (selection.nombre <= 1) MasquerMultiSelection();
  Disposer();
  ActualiserSaisieIdentite();
  ActualiserSaisieScolarite();
}

void TFicheAffichageInfosEleveIdentite::AfficherIdentite(uint32_t eleve) {
  TTableDomaine::TPosition position(TableEleve());
  LireArticleXi(TableEleve().Xi(), eleve);
  const TArticleEleve a = EleveCourant();
  for (const char* nom : {"NomPrenom", "DateNaissance", "Majeur", "VilleNaissance", "PaysNationalite", "Adresses"})
    L(nom).SetCaption("");
  PanelPhoto->SetCaption("");
  NomComplet.clear();
  // The photo.
  PanelPhoto->SetVisible(AvecDroitPhotosEleves());
  TImageRGBA image;
  bool avecPhoto = false;
  try {
    avecPhoto = ChargerPhotoEleve(eleve, image) && image.Largeur > 0;
  } catch (const EImageJpeg&) {
    avecPhoto = false;
  }
  if (avecPhoto) {
    TBitmap photo;
    photo.SetRGBA(image.Largeur, image.Hauteur, image.Pixels.data());
    MontrerImageIdentPageEleve(*ImagePhoto, photo);
  } else {
    ImagePhoto->Picture().SetGraphic(nullptr);
    ImagePhoto->PictureChanged();
    PanelPhoto->SetCaption(IdentEcranPageEleve(IdentTextePageEleve("EcnAffInfosEleveIdentitePhoto", "Photo")));
  }
  // The name: the surname in upper case, two blanks, the first names.
  std::string nom = TMethodesChaine::EnMajuscules(a.Nom.Lire()) + " ";
  for (const std::string& prenom : {a.Prenom.Lire(), a.Prenom2.Lire(), a.Prenom3.Lire()})
    if (!prenom.empty()) nom += " " + prenom;
  NomComplet = IdentEcranPageEleve(nom);
  L("NomPrenom").SetCaption(NomComplet);
  ImageF->SetVisible(a.Sexe == 1);
  ImageM->SetVisible(a.Sexe != 1);
  // Birth. Of age by the calendar, as everywhere a student's age is asked.
  if (a.DateNaissance > 0) {
    L("DateNaissance").SetCaption(IdentEcranPageEleve(" " + IdentTextePageEleve("KorConstLe", "le") + " " + DateCourteVersTexte(a.DateNaissance)));
    if (EstEleveMajeur(a.DateNaissance, MaintenantCalendrier()))
      L("Majeur").SetCaption(IdentEcranPageEleve(" " + IdentTextePageEleve("EcnAffInfosEleveIdentiteMajeur", "(majeur)")));
  }
  if (a.LieuNaissance != 0) {
    const TArticleLieu lieu = [&] {
      TTableDomaine::TPosition p(TableLieu());
      TArticleLieu l{};
      if (LireArticleXi(TableLieu().Xi(), a.LieuNaissance)) l = LieuCourant();
      return l;
    }();
    const std::string pays = lieu.Pays != 0 ? " (" + DonnerLibellePays(lieu.Pays) + ")" : std::string();
    L("VilleNaissance").SetCaption(IdentEcranPageEleve(" " + IdentTextePageEleve("KorConstA", "\xE0") + " " +
                                                       DonnerLibelleLieu(a.LieuNaissance) + pays));
  }
  if (a.Nationalite != 0)
    L("PaysNationalite").SetCaption(IdentEcranPageEleve(" - " + IdentTextePageEleve("EcnAffInfosEleveNationalite", "Nationalit\xE9 :") + " " +
                                               DonnerNationalitePays(a.Nationalite)));
  L("Naissance").SetVisible(a.DateNaissance > 0 || a.LieuNaissance != 0);
  L("PaysNationalite").SetVisible(a.Nationalite != 0);
  // The address.
  TAdresseEleve adresse;
  adresse.Lignes = {a.Adresse1.Lire(), a.Adresse2.Lire(), a.Adresse3.Lire(), a.Adresse4.Lire()};
  adresse.CodePostal = a.CodePostal.Lire();
  adresse.Ville = a.Ville.Lire();
  adresse.Pays = a.PaysAdresse != 0 ? DonnerLibellePays(a.PaysAdresse) : std::string();
  const std::string texteAdresse = TexteAdresseEleve(adresse);
  L("Adresses").SetCaption(IdentEcranPageEleve(texteAdresse.empty() ? IdentTextePageEleve("EcnAffInfosEleveIdentiteAucuneAdresseRenseignee",
                                                                        "Aucune adresse renseign\xE9" "e")
                                                           : texteAdresse));
  // The right column. The login only: a password is never shown.
  L("NoNational").SetCaption(IdentEcranPageEleve(a.INE.Lire()));
  const std::string telephone = TexteTelephoneEleve(a.Portable.Lire());
  L("Telephone").SetCaption(IdentEcranPageEleve(
      telephone.empty() ? IdentTextePageEleve("EcnAffInfosEleveIdentiteAucunTelephoneRenseigne", "Aucun t\xE9l\xE9phone renseign\xE9")
                        : telephone));
  L("EMail").SetCaption(IdentEcranPageEleve(a.EMail.Lire()));
  const std::string login = IdentEcranPageEleve(DonnerLoginEleve());
  L("LoginMDP").SetCaption(login);
  L("LoginMDP").Hint = login;
}

void TFicheAffichageInfosEleveIdentite::AfficherScolarite(uint32_t eleve) {
  for (const char* nom : {"LabelEntreeEtablissement", "LabelSortieEtablissement", "LabelDernierEtablissement", "Classe",
                          "OldClasse", "Titulaire", "LabelAdhesionTransport", "Regime", "Restrictions", "JRepasMidi",
                          "JRepasSoir", "Statut", "Formation", "Option", "ClasseAP", "EtablissementAP", "FormationAP",
                          "StatutAP", "OptionsAP", "LabelMotifSortie"})
    L(nom).SetCaption("");
  GBAnneeEnCours->SetCaption(IdentEcranPageEleve(IdentTextePageEleve("EcnAffInfosEleveIdentiteAnneeEnCours", "Ann\xE9" "e en cours") + " " +
                                        ParametresBase().LibelleAnneeScolaire.Lire()));
  for (const char* nom : {"Classe", "ClasseAP"}) L(nom).ChangeFont([](TFont& f) { f.Style = fsBold; });
  AvecInfosAnneePrecedente = false;
  const TArticleEleve a = LireEleveIdentPageEleve(eleve);
  if (a.DateEntree > 0)
    L("LabelEntreeEtablissement").SetCaption(IdentEcranPageEleve(
        IdentTextePageEleve("EcnAffInfosEleveIdentiteEntreedansEtablissement", "Entr\xE9" "e dans l'\xE9tablissement le") + " " +
        DateCourteVersTexte(a.DateEntree)));
  if (a.DateSortie > 0)
    L("LabelSortieEtablissement").SetCaption(IdentEcranPageEleve(
        std::string(a.DateEntree > 0 ? " - " : "") +
        IdentTextePageEleve("EcnAffInfosEleveIdentiteSortiedeEtablissement", "Sortie de l'\xE9tablissement le") + " " +
        DateCourteVersTexte(a.DateSortie)));
  if (a.DernierEtablissement != 0)
    L("LabelDernierEtablissement").SetCaption(IdentEcranPageEleve(
        IdentTextePageEleve("EcnAffInfosEleveIdentiteDernierEtablissement", "Dernier \xE9tablissement fr\xE9quent\xE9 :") + " " +
        DonnerLibelleEtablissement(a.DernierEtablissement)));
  if (a.MotifSortie != 0) L("LabelMotifSortie").SetCaption(IdentEcranPageEleve(" - " + DonnerLibelleMotifDeSortie(a.MotifSortie)));
  L("LabelMotifSortie").SetVisible(!L("LabelMotifSortie").Caption().empty());
  PanelEtablissement->SetVisible(a.DateEntree > 0 || a.DateSortie > 0 || a.DernierEtablissement != 0);
  AfficherAnneeEnCours(eleve);
  AfficherAnneePrecedente(eleve);
}

namespace {

// The options of a year kind (1 current, 0 previous): each subject's trimmed label and a line break.
std::string OptionsIdentPageEleve(uint32_t eleve, uint8_t genre) {
  std::string texte;
  for (uint32_t matiere : DonnerOptionsEleve(eleve, genre)) {
    if (matiere == 0) continue;
    const std::string libelle = RognerPageEleve(DonnerLibelleMatiereDeReference(matiere, false));
    if (!libelle.empty()) texte += libelle + kFinLigneIdentite;
  }
  return texte;
}

bool TexteRempliPageEleve(const TLabel& l) { return !RognerPageEleve(l.Caption()).empty(); }

}  // namespace

void TFicheAffichageInfosEleveIdentite::AfficherAnneeEnCours(uint32_t eleve) {
  const TArticleEleve a = LireEleveIdentPageEleve(eleve);
  if (a.RedoublementCourant != 0)
    GBAnneeEnCours->SetCaption(GBAnneeEnCours->Caption() + " - " +
                               IdentEcranPageEleve(IdentTextePageEleve("EcnAffInfosEleveIdentiteRedoublant", "Redoublant")));
  L("LabelScolariseDuAu").SetCaption(IdentEcranPageEleve(TextePeriodeScolarisation(a.DebutScolariteCourante, a.FinScolariteCourante)));
  const double premierJour = ParametresBase().DebutAnneeScolaire;
  const double reference = DateReferenceAnnee(MaintenantCalendrier(), premierJour);
  // The classes of the year at the reference date.
  std::vector<TAppartenanceAffichee> appartenances;
  for (uint32_t r : DonnerRelationsDeEleve(eleve, 0, FIN_DES_TEMPS)) {
    TArticleRelationClasseEleve rel{};
    CopierArticleXi(TableRelationClasseEleve().Xi(), r, &rel);
    appartenances.push_back({DonnerNomClasseDeReference(rel.Classe), rel.Debut, rel.Fin});
  }
  const TClassesAffichees classes =
      ClassesAffichees(appartenances, reference, premierJour, DonnerClasseDeEleveALaDate(eleve, reference) != 0);
  L("Classe").SetCaption(IdentEcranPageEleve(classes.Courante));
  std::string anciennes;
  for (const std::string& ligne : classes.Anciennes) anciennes += (anciennes.empty() ? "" : kFinLigneIdentite) + ligne;
  L("OldClasse").SetCaption(IdentEcranPageEleve(anciennes));
  {
    TTableDomaine::TPosition position(TableEleve());
    LireArticleXi(TableEleve().Xi(), eleve);
    L("Groupes").SetCaption(IdentEcranPageEleve(DonnerGroupesEleveALaDate(kFinLigneIdentite, reference)));
  }
  if (a.MEFCourant != 0) L("Formation").SetCaption(IdentEcranPageEleve(DonnerLibelleMEFDeNumero(a.MEFCourant)));
  L("Option").SetCaption(IdentEcranPageEleve(OptionsIdentPageEleve(eleve, 1)));
  if (a.StatutCourant != 0) L("Statut").SetCaption(IdentEcranPageEleve(RognerPageEleve(DonnerLibelleLongStatutEleve(a.StatutCourant))));
  // Regime and meals.
  const bool midi = a.RegimeCourant != 0 && EstRegimeAvecDemiPension(a.RegimeCourant);
  const bool soir = a.RegimeCourant != 0 && EstRegimeAvecHebergement(a.RegimeCourant);
  const TParametresBase& p = ParametresBase();
  std::array<bool, 7> ouvres{};
  for (size_t j = 0; j < 7; ++j) ouvres[j] = p.JoursOuvres[j] != 0;
  std::array<uint8_t, 7> cantine{};
  std::copy(a.Cantine, a.Cantine + 7, cantine.begin());
  const TLignesRepas repas =
      LignesRepasEleve(cantine, midi, soir, ConvertirJourDelphiEnJourSemaine(p.PremierJourSemaine), ouvres);
  for (const char* nom : {"LabelRepasMidi", "JRepasMidi"}) L(nom).SetVisible(repas.Midi);
  for (const char* nom : {"LabelRepasSoir", "JRepasSoir"}) L(nom).SetVisible(repas.Soir);
  if (a.RegimeCourant != 0) {
    L("Regime").SetCaption(IdentEcranPageEleve(DonnerLibelleRegimeEleve(a.RegimeCourant)));
    L("JRepasMidi").SetCaption(IdentEcranPageEleve(repas.JoursMidi));
    L("JRepasSoir").SetCaption(IdentEcranPageEleve(repas.JoursSoir));
  }
  if ((midi || soir) && TableRelationDossierInfoMedical().Xi()) {
    TTableDomaine::TPosition position(TableEleve());
    LireArticleXi(TableEleve().Xi(), eleve);
    L("Restrictions").SetCaption(IdentEcranPageEleve(DonnerTexteRestrictionsEleve()));
  }
  // Certificates and transport.
  L("Titulaire").SetCaption(IdentEcranPageEleve(TexteTitulaireEleve(a.NiveauB2I != 0 ? DonnerLibelleNiveauB2I(a.NiveauB2I) : "",
                                                           a.NiveauASSR != 0 ? DonnerLibelleNiveauASSR(a.NiveauASSR) : "",
                                                           a.TitulaireAFPS != 0)));
  if (a.AdhesionTransport != 0)
    L("LabelAdhesionTransport").SetCaption(
        IdentEcranPageEleve(IdentTextePageEleve("EcnAffInfosEleveIdentiteAdhesionTransport", "Adh\xE9rent aux transports en commun")));
  // Visibility.
  bool information = false;
  for (const char* nom : {"LabelScolariseDuAu", "Formation", "Statut", "Option", "Regime", "OldClasse", "Classe", "Groupes",
                          "Titulaire", "LabelAdhesionTransport"}) {
    const bool visible = TexteRempliPageEleve(L(nom));
    L(nom).SetVisible(visible);
    information = information || visible;
  }
  L("LabelFormation").SetVisible(L("Formation").Visible());
  L("LabelStatut").SetVisible(L("Statut").Visible());
  L("LabelOption").SetVisible(L("Option").Visible());
  L("LabelTitulaire").SetVisible(L("Titulaire").Visible());
  const bool restrictions = (midi || soir) && TexteRempliPageEleve(L("Restrictions"));
  L("Restrictions").SetVisible(restrictions);
  L("LabelRestrictions").SetVisible(restrictions);
  if (!information) {
    L("Classe").ChangeFont([](TFont& f) { f.Style = 0; });
    L("Classe").SetCaption(IdentEcranPageEleve(IdentTextePageEleve("EcnAffInfosEleveIdentiteAucuneInformation", "Aucune information")));
    L("Classe").SetVisible(true);
  }
}

void TFicheAffichageInfosEleveIdentite::AfficherAnneePrecedente(uint32_t eleve) {
  const TArticleEleve a = LireEleveIdentPageEleve(eleve);
  L("LabelScolariseDuAuAP").SetCaption(
      IdentEcranPageEleve(TextePeriodeScolarisation(a.DebutScolaritePrecedente, a.FinScolaritePrecedente)));
  if (a.ClassePrecedente != 0) L("ClasseAP").SetCaption(IdentEcranPageEleve(RognerPageEleve(DonnerNomClasseDeReference(a.ClassePrecedente))));
  if (a.EtablissementPrecedent != 0) {
    const std::string etablissement = RognerPageEleve(DonnerLibelleEtablissement(a.EtablissementPrecedent));
    if (!etablissement.empty())
      L("EtablissementAP").SetCaption(IdentEcranPageEleve((a.ClassePrecedente != 0 ? " - " : "") + etablissement));
  }
  if (a.MEFPrecedent != 0) L("FormationAP").SetCaption(IdentEcranPageEleve(RognerPageEleve(DonnerLibelleMEFDeNumero(a.MEFPrecedent))));
  if (a.StatutPrecedent != 0) L("StatutAP").SetCaption(IdentEcranPageEleve(RognerPageEleve(DonnerLibelleLongStatutEleve(a.StatutPrecedent))));
  L("OptionsAP").SetCaption(IdentEcranPageEleve(OptionsIdentPageEleve(eleve, 0)));
  for (const char* nom : {"LabelScolariseDuAuAP", "ClasseAP", "EtablissementAP", "FormationAP", "OptionsAP", "StatutAP"}) {
    const bool visible = !L(nom).Caption().empty();
    L(nom).SetVisible(visible);
    AvecInfosAnneePrecedente = AvecInfosAnneePrecedente || visible;
  }
  L("LabelFormationAP").SetVisible(L("FormationAP").Visible());
  L("LabelOptionAP").SetVisible(L("OptionsAP").Visible());
  L("LabelStatutAP").SetVisible(L("StatutAP").Visible());
  if (!AvecInfosAnneePrecedente) {
    L("ClasseAP").ChangeFont([](TFont& f) { f.Style = 0; });
    L("ClasseAP").SetCaption(IdentEcranPageEleve(IdentTextePageEleve("EcnAffInfosEleveIdentiteAucuneInformation", "Aucune information")));
    L("ClasseAP").SetVisible(true);
  }
}

// ---------------------------------------------------------------- places

void TFicheAffichageInfosEleveIdentite::AjusterNomPrenom() {
  TLabel& nom = L("NomPrenom");
  // Measured whole each time: a resize may give the name back its room.
  if (!NomComplet.empty()) nom.SetCaption(NomComplet);
  nom.Hint = " ";
  nom.ShowHint = false;
  const int32_t place = ColonneIdentite - (PlaceDe("NomPrenom").Left + ImageM->Width() + 10);
  if (place > 0 && place < nom.Width()) {
    nom.Hint = NomComplet;
    nom.ShowHint = true;
    std::string court = NomComplet;
    TCanvas& c = nom.Canvas();
    c.Font = nom.Font();
    TBCEcrireTexte::TronquerTexte(court, &c, place, "...");
    nom.SetCaption(court);
  }
}

void TFicheAffichageInfosEleveIdentite::PoserIdentite() {
  auto poser = [this](const char* nom, int32_t x, int32_t y) {
    const TControl& c = L(nom);
    places_[nom] = {x, y, x + c.Width(), y + c.Height()};
    return x + c.Width();
  };
  const int32_t x0 = PanelPhoto->Visible() ? 5 + kPhotoLargeurPageEleve + 5 : 5;
  places_["NomPrenom"] = {x0, 5, x0 + L("NomPrenom").Width(), 5 + L("NomPrenom").Height()};
  AjusterNomPrenom();
  const int32_t finNom = poser("NomPrenom", x0, 5);
  places_["ImageM"] = places_["ImageF"] = {finNom + 5, 6, finNom + 5 + 16, 6 + 16};
  int32_t y = 5 + std::max(L("NomPrenom").Height(), 16) + 5;
  if (L("Naissance").Visible()) {
    int32_t x = poser("Naissance", x0, y);
    for (const char* nom : {"DateNaissance", "Majeur", "VilleNaissance", "PaysNationalite"}) {
      TLabel& l = L(nom);
      l.SetVisible(!l.Caption().empty());
      if (l.Visible()) x = poser(nom, x, y);
    }
    y += L("Naissance").Height() + 5;
  }
  poser("Adresses", x0, y);
  y += L("Adresses").Height() + 5;
  int32_t yDroite = 5;
  for (const char* nom : {"NoNational", "Telephone", "EMail", "LoginMDP"}) {
    poser(nom, ColonneIdentite, yDroite);
    yDroite += L(nom).Height() + 5;
  }
  TLabel& login = L("LoginMDP");
  login.ShowHint = ColonneIdentite + login.Width() > PanelDetailIdentite->Width();
  const int32_t basPhoto = PanelPhoto->Visible() ? 5 + kPhotoHauteurPageEleve + 5 : 0;
  const int32_t hauteur = kTitreIdentPageEleve + std::max({basPhoto, y, yDroite}) + 5;
  places_["PanelIdentite"] = {0, 0, ScrollBox1->ClientWidth(), hauteur};
}

int32_t TFicheAffichageInfosEleveIdentite::PoserEtablissement() {
  auto poser = [this](const char* nom, int32_t x, int32_t y) {
    const TControl& c = L(nom);
    places_[nom] = {x, y, x + c.Width(), y + c.Height()};
    return x + c.Width();
  };
  const int32_t largeur = ScrollBox1->ClientWidth() - 10;
  int32_t x = 0, y = 0;
  TLabel &entree = L("LabelEntreeEtablissement"), &sortie = L("LabelSortieEtablissement");
  entree.SetVisible(!entree.Caption().empty());
  sortie.SetVisible(!sortie.Caption().empty());
  if (entree.Visible()) x = poser("LabelEntreeEtablissement", 0, 0) + 5;
  if (sortie.Visible()) x = poser("LabelSortieEtablissement", x, 0) + 5;
  if (L("LabelMotifSortie").Visible()) poser("LabelMotifSortie", x, 0);
  if (entree.Visible() || sortie.Visible()) y = entree.Height() + 5;
  TLabel& dernier = L("LabelDernierEtablissement");
  dernier.SetVisible(!dernier.Caption().empty());
  if (dernier.Visible()) {
    poser("LabelDernierEtablissement", 0, y);
    y += dernier.Height() + 5;
  }
  places_["PanelEtablissement"] = {5, 5, 5 + largeur, 5 + y};
  return y;
}

namespace {

// One line of a column: a caption (may be null) and a value, the value at `xValeur` when a
// caption stands before it.
struct TLigneIdentPageEleve {
  const char* Legende;
  const char* Valeur;
};

}  // namespace

int32_t TFicheAffichageInfosEleveIdentite::PoserAnneeEnCours() {
  auto colonne = [this](const std::vector<TLigneIdentPageEleve>& lignes, int32_t x, int32_t xValeur) {
    std::vector<TLigneColonne> l;
    for (const TLigneIdentPageEleve& ligne : lignes) {
      const TLabel& v = L(ligne.Valeur);
      const int32_t h = std::max(v.Height(), ligne.Legende ? L(ligne.Legende).Height() : 0);
      l.push_back({v.Visible(), h});
    }
    const TColonneEmpilee c = EmpilerLignes(l, 5);
    for (size_t i = 0; i < lignes.size(); ++i) {
      const TLigneIdentPageEleve& ligne = lignes[i];
      int32_t xv = x;
      if (ligne.Legende) {
        const TLabel& g = L(ligne.Legende);
        places_[ligne.Legende] = {x, c.Hauts[i], x + g.Width(), c.Hauts[i] + g.Height()};
        xv = xValeur > 0 ? xValeur : x + g.Width() + 5;
      }
      const TLabel& v = L(ligne.Valeur);
      places_[ligne.Valeur] = {xv, c.Hauts[i], xv + v.Width(), c.Hauts[i] + v.Height()};
    }
    return c.Bas;
  };
  const int32_t gauche = colonne({{nullptr, "LabelScolariseDuAu"}, {nullptr, "OldClasse"}, {nullptr, "Classe"},
                                  {nullptr, "Groupes"}, {"LabelTitulaire", "Titulaire"}, {nullptr, "LabelAdhesionTransport"}},
                                 10, 0);
  const int32_t xFormation = ColonneScolarite + L("LabelFormation").Width() + 10;
  const int32_t droite = colonne({{"LabelFormation", "Formation"}, {"LabelStatut", "Statut"}, {"LabelOption", "Option"},
                                  {nullptr, "Regime"}},
                                 ColonneScolarite, xFormation);
  // The meal lines stand in the value column, their days 5 pixels after their captions; the
  // restrictions 2 pixels after theirs.
  std::vector<TLigneColonne> repas;
  for (const char* nom : {"LabelRepasMidi", "LabelRepasSoir", "LabelRestrictions"})
    repas.push_back({L(nom).Visible(), L(nom).Height()});
  const TColonneEmpilee r = EmpilerLignes(repas, droite + 5);
  const std::array<std::array<const char*, 2>, 3> paires = {{{"LabelRepasMidi", "JRepasMidi"},
                                                             {"LabelRepasSoir", "JRepasSoir"},
                                                             {"LabelRestrictions", "Restrictions"}}};
  for (size_t i = 0; i < paires.size(); ++i) {
    const TLabel &g = L(paires[i][0]), &v = L(paires[i][1]);
    const int32_t xg = i < 2 ? xFormation : ColonneScolarite;
    const int32_t xv = xg + g.Width() + (i < 2 ? 5 : 2);
    places_[paires[i][0]] = {xg, r.Hauts[i], xg + g.Width(), r.Hauts[i] + g.Height()};
    places_[paires[i][1]] = {xv, r.Hauts[i], xv + v.Width(), r.Hauts[i] + v.Height()};
  }
  const int32_t cadre = GBAnneeEnCours->Height() - GBAnneeEnCours->ClientHeight();
  return std::max(55, std::max({gauche, droite, r.Bas}) + cadre + 25);
}

int32_t TFicheAffichageInfosEleveIdentite::PoserAnneePrecedente() {
  std::vector<TLigneColonne> lignes = {
      {L("LabelScolariseDuAuAP").Visible(), L("LabelScolariseDuAuAP").Height()},
      {L("ClasseAP").Visible() || L("EtablissementAP").Visible(), std::max(L("ClasseAP").Height(), L("EtablissementAP").Height())},
      {L("FormationAP").Visible(), L("FormationAP").Height()},
      {L("OptionsAP").Visible(), L("OptionsAP").Height()},
      {L("StatutAP").Visible(), L("StatutAP").Height()},
  };
  const TColonneEmpilee c = EmpilerLignes(lignes, 5);
  auto poser = [this](const char* nom, int32_t x, int32_t y) {
    const TControl& l = L(nom);
    places_[nom] = {x, y, x + l.Width(), y + l.Height()};
    return x + l.Width();
  };
  poser("LabelScolariseDuAuAP", 10, c.Hauts[0]);
  const int32_t finClasse = L("ClasseAP").Visible() ? poser("ClasseAP", 10, c.Hauts[1]) + 5 : 10;
  poser("EtablissementAP", finClasse, c.Hauts[1]);
  const int32_t xValeur = 10 + L("LabelFormationAP").Width() + 10;
  const std::array<std::array<const char*, 2>, 3> paires = {
      {{"LabelFormationAP", "FormationAP"}, {"LabelOptionAP", "OptionsAP"}, {"LabelStatutAP", "StatutAP"}}};
  for (size_t i = 0; i < paires.size(); ++i) {
    poser(paires[i][0], 10, c.Hauts[i + 2]);
    poser(paires[i][1], xValeur, c.Hauts[i + 2]);
  }
  const int32_t cadre = GBAnneePrecedente->Height() - GBAnneePrecedente->ClientHeight();
  return std::max(55, c.Bas + cadre + 25);
}

void TFicheAffichageInfosEleveIdentite::Disposer() {
  // Column positions by the main window's width class.
  const int32_t largeur = ScrollBox1->ClientWidth();
  if (ClasseLargeurFenetre <= 3) {
    ColonneIdentite = 380;
    ColonneScolarite = 250;
  } else if (ClasseLargeurFenetre == 4) {
    ColonneIdentite = 478;
    ColonneScolarite = 304;
  } else {
    ColonneIdentite = largeur * 2 / 3;
    ColonneScolarite = largeur / 2;
  }
  // Labels captioned while the form was built have not measured their text yet.
  for (const TLabelIdentPageEleve& l : kLabelsIdentPageEleve) L(l.Nom).AdjustBounds();
  PoserIdentite();
  const int32_t hEtablissement = PoserEtablissement();
  const int32_t hEnCours = PoserAnneeEnCours();
  const int32_t hPrecedente = PoserAnneePrecedente();
  const int32_t yEnCours = PanelEtablissement->Visible() ? 5 + hEtablissement + 5 : 5;
  places_["GBAnneeEnCours"] = {5, yEnCours, largeur - 5, yEnCours + hEnCours};
  places_["GBAnneePrecedente"] = {5, yEnCours + hEnCours + 5, largeur - 5, yEnCours + hEnCours + 5 + hPrecedente};
  const int32_t hDetail = (PanelEtablissement->Visible() ? hEtablissement + 5 : 0) + hEnCours + hPrecedente + 15;
  const int32_t hautIdentite = places_["PanelIdentite"].Bottom;
  places_["PanelScolarite"] = {0, hautIdentite, largeur, hautIdentite + kTitreIdentPageEleve + hDetail + 10};
  ReplacerControles(*this);
}

// ---------------------------------------------------------------- routines

void AfficherFicheIdentiteEleve(TWinControl* Hote) {
  if (FicheIdentiteEleveAffichee) return;
  if (FicheAffichageInfosEleveIdentite && RetirerFicheALiberer(FicheAffichageInfosEleveIdentite)) {
    delete FicheAffichageInfosEleveIdentite;
    FicheAffichageInfosEleveIdentite = nullptr;
  }
  FicheIdentiteEleveAffichee = true;
  FicheAffichageInfosEleveIdentite = new TFicheAffichageInfosEleveIdentite(&Application());
  TLumPanel& panneau = *FicheAffichageInfosEleveIdentite->PanelEleveIdentite;
  panneau.SetVisible(false);
  panneau.SetParent(Hote);
  ActualiserFicheIdentiteEleve();
  panneau.SetVisible(true);
  FicheAffichageInfosEleveIdentite->Disposer();
}

void RetirerFicheIdentiteEleve() {
  if (!FicheIdentiteEleveAffichee) return;
  TFicheAffichageInfosEleveIdentite* f = FicheAffichageInfosEleveIdentite;
  FicheIdentiteEleveAffichee = false;
  if (f == nullptr) return;
  f->PanelEleveIdentite->SetVisible(false);
  FermerSaisiesIdentiteEleve();
  f->PanelEleveIdentite->SetParent(f);
  f->PanelEleveIdentite->SetVisible(true);
  AjouterFicheALiberer(f, FicheAffichageInfosEleveIdentite);
}

void FermerSaisiesIdentiteEleve() {
  FermerSaisieIdentite();
  FermerSaisieScolarite();
  MasquerMultiSelection();
}

void ActualiserFicheIdentiteEleve() {
  if (!FicheIdentiteEleveAffichee || FicheAffichageInfosEleveIdentite == nullptr) return;
  FicheAffichageInfosEleveIdentite->Actualiser();
}

void EnregistrerFicheAffichageInfosEleveIdentite() {
  EnregistrerDescriptionFiche("FicheAffichageInfosEleveIdentite", DescriptionIdentPageEleve(), GestionnairesIdentPageEleve());
}

}  // namespace korvale
