/*
 * Builds, fills and lays out the page that shows one student's identity and schooling, with a
 * message or a multi-selection panel in its place when there is not exactly one student to show. A
 * description table creates the controls and names their handlers. A refresh reads the student
 * selection, picks the case, writes the captions from the student record, then derives rows,
 * widths and cut texts from those captions, so filling must come before layout. The root panel is
 * docked in a host while the page is shown and goes back to its own form before that form is
 * queued for freeing.
 */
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
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/ConstantesBC.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "screens/general/ChampsLiesDomaine.h"
#include "users/DroitsSession.h"

namespace korvale {

// The pointer alone does not say that the page is on screen: a withdrawn form is queued for
// freeing, and the next showing still looks here for it. `FicheIdentiteEleveAffichee` is what
// tells whether the page is shown.
TFicheAffichageInfosEleveIdentite* FicheAffichageInfosEleveIdentite = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffichageInfosEleveIdentite);
bool FicheIdentiteEleveAffichee = false;

namespace {

using TFicheIdentPageEleve = TFicheAffichageInfosEleveIdentite;

// The bound labels' table: the student the page shows.
const char* const kTableEleveIdentite = "Eleve";
// Pixels: the form's starting size, the height of a block's title row and the photo's frame. The
// image inside the frame is centred and keeps its proportions, so a photo of another shape leaves
// a white margin instead of being stretched.
constexpr int32_t kLargeurIdentPageEleve = 700, kHauteurIdentPageEleve = 560, kTitreIdentPageEleve = 26, kPhotoLargeurPageEleve = 80, kPhotoHauteurPageEleve = 102;

// The rows whose visibility follows labels: a row shows when one of its labels does.
struct TLigneIdentPageEleve {
  // The name of a row panel in the description; `MontrerLignes` looks the control up by it.
  const char* Nom;
  // The labels that decide for the row. Entries left out of an initialiser are null, and
  // `MontrerLignes` skips them, so one name is enough for a row with one label.
  std::array<const char*, 3> Temoins;
};
// A row panel that can be empty needs an entry here, or it keeps its place in the stack. Each
// entry names labels, not other rows, so the order of the entries does not matter: `LigneRepas`
// tests the two meal captions itself. `LigneNationalite` is left out because `PlacerNationalite`
// decides it from the measured width.
const TLigneIdentPageEleve kLignesIdentPageEleve[] = {
    {"LigneNaissance", {"Naissance"}},
    {"LigneEntreeSortie", {"LabelEntreeEtablissement", "LabelSortieEtablissement", "LabelMotifSortie"}},
    {"LigneTitulaire", {"Titulaire"}},
    {"LigneFormation", {"Formation"}},
    {"LigneStatut", {"Statut"}},
    {"LigneOption", {"Option"}},
    {"LigneRepasMidi", {"LabelRepasMidi"}},
    {"LigneRepasSoir", {"LabelRepasSoir"}},
    {"LigneRepas", {"LabelRepasMidi", "LabelRepasSoir"}},
    {"LigneRestrictions", {"Restrictions"}},
    {"LigneClasseAP", {"ClasseAP", "EtablissementAP"}},
    {"LigneFormationAP", {"FormationAP"}},
    {"LigneOptionAP", {"OptionsAP"}},
    {"LigneStatutAP", {"StatutAP"}},
};

// The side a double click opens: identity, schooling, or none (inside the year boxes).
enum TCoteIdentPageEleve : uint8_t { cipIdentite, cipScolarite, cipAucun };

// The list goes from parent to child, and a label whose width serves a caption column is listed
// before the cells that refer to it. The small lambdas append to `d` and take the side a double
// click opens, so a new control gets its handler by its last arguments.
TDescriptionFiche ConstruireDescriptionIdentPageEleve() {
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  // Handlers are given by name here and found in `GestionnairesIdentPageEleve`; a name used in
  // this description needs its entry there.
  const TLigneFiche::TPaires dblIdent = {{"OnDblClick", "OuvrirSaisieIdentiteDepuisFiche"}};
  const TLigneFiche::TPaires dblScol = {{"OnDblClick", "OuvrirSaisieScolariteDepuisFiche"}};
  // For `cipAucun` the result is an empty list: the panel gets no double click. Inside the year
  // boxes the panels are made that way while their labels carry the schooling side, so a double
  // click there acts on a text and not on the blank space around it.
  const auto clic = [&](TCoteIdentPageEleve cote) {
    return cote == cipIdentite ? dblIdent : cote == cipScolarite ? dblScol : TLigneFiche::TPaires{};
  };
  const TPlacement bloc = Empiler().Taille(TPlacement::Reste, 0), titre = Empiler().Taille(TPlacement::Reste, kTitreIdentPageEleve);
  const TPlacement ligne = Empiler().Taille(TPlacement::Reste, 0);
  TDescriptionFiche d = {
      {"FicheAffichageInfosEleveIdentite", "TForm", "", Bornes(0, 0, kLargeurIdentPageEleve, kHauteurIdentPageEleve), {},
       TPoliceFiche(8, 0, "Arial"), clWhite, 0, {{"BorderStyle", "bsNone"}}},
      {"PanelEleveIdentite", "TLumPanel", "", Aligner(alClient), {}, TPoliceFiche(9, fsBold, "Arial"), clWhite, 0, plat,
       {{"OnPostResize", "PanelEleveIdentitePostResize"}}},
      {"PanelMultiSelection", "TLumPanel", "PanelEleveIdentite", Aligner(alClient), {}, TPoliceFiche(8, 0, "Arial"),
       clWhite, 0, {{"BevelOuter", "bvNone"}, {"Visible", "False"}}, {{"OnPostResize", "PanelMultiSelectionPostResize"}}},
      {"ScrollBox1", "TScrollBox", "PanelEleveIdentite", Aligner(alClient), {}, TPoliceFiche(8, 0, "Arial"), clWhite, 0,
       {{"BorderStyle", "bsNone"}}},
  };
  // A row or column (a panel), a label (caption key and French text, Windows-1252).
  const auto panneau = [&](const char* nom, const char* parent, TPlacement place, TCoteIdentPageEleve cote) {
    d.push_back({nom, "TLumPanel", parent, place, {}, {}, clWhite, 0, plat, clic(cote)});
  };
  const auto libelle = [&](const char* nom, const char* parent, TPlacement place, TCoteIdentPageEleve cote,
                           const char* cle = "", const char* defaut = "", bool gras = false) {
    // The label has no colour of its own and is transparent, so the white panel shows behind it.
    // The French text is converted to the screen's encoding here because the literals passed in
    // are single-byte.
    d.push_back({nom, "TLabel", parent, place, {cle, TexteBaseVersEcran(defaut)},
                 TPoliceFiche(gras ? 9 : 8, gras ? fsBold : 0, "Arial"), clNone, 0, {{"Transparent", "True"}}, clic(cote)});
  };
  // A block: its title row with the pencil, then its details.
  const auto blocTitre = [&](const char* nom, const char* titreNom, const char* bouton, const char* puce,
                             const char* detail, TPlacement placeDetail, TCoteIdentPageEleve cote) {
    // The block and its title row take no double click; the pencil and the detail panel do the
    // opening.
    panneau(nom, "ScrollBox1", bloc, cipAucun);
    panneau(titreNom, nom, titre, cipAucun);
    // The pencil's click uses the same handler as the block's double click, taken from the first
    // pair of `clic(cote)`. `cote` must therefore be identity or schooling: for `cipAucun` the
    // list is empty and has no first pair.
    d.push_back({bouton, "TLumSpeedButton", titreNom, Aligner(alRight, 30), {}, {}, clNone, 0,
                 {{"Flat", "True"}, {"ShowHint", "True"}}, {{"OnClick", clic(cote).front().second}}});
    d.push_back({puce, "TBCPuceTitre", titreNom, Aligner(alClient), {}, TPoliceFiche(9, fsBold, "Arial")});
    d.push_back({detail, "TLumPanel", nom, placeDetail, {}, TPoliceFiche(8, 0, "Arial"), clWhite, 0, plat, clic(cote)});
  };
  const auto I = cipIdentite, S = cipScolarite, A = cipAucun;

  // Identity: the photo and the texts in a column as wide as the width class says, the number,
  // telephone, mail and login after it.
  blocTitre("PanelIdentite", "PanelTitreIdentite", "BtnMiseAJourIdentite", "TitreIdentite", "PanelDetailIdentite",
            bloc.EcartApres(5), I);
  // No width is given here: `Disposer` sets it at each layout from the window's width class.
  panneau("PanelGaucheIdentite", "PanelDetailIdentite", EmpilerLigne(), I);
  d.push_back({"PanelPhoto", "TLumPanel", "PanelGaucheIdentite",
               EmpilerLigne(5, 5).Taille(kPhotoLargeurPageEleve, kPhotoHauteurPageEleve), {}, {}, clWhite, 0, {}, dblIdent});
  d.push_back({"ImagePhoto", "TImage", "PanelPhoto", Aligner(alClient), {}, {}, clNone, 0,
               {{"Center", "True"}, {"Proportional", "True"}}, dblIdent});
  panneau("PanelTexteIdentite", "PanelGaucheIdentite", EmpilerLigne(5).Taille(TPlacement::Reste, 0), I);
  // The name, cut with "..." where the column ends, then the sex mark.
  panneau("LigneNomPrenom", "PanelTexteIdentite", Empiler(5).Taille(TPlacement::Reste, 0), I);
  libelle("NomPrenom", "LigneNomPrenom", EmpilerLigne(), I, "", "", true);
  // Both marks stand after the name and `AfficherIdentite` shows one of them, so the row loses the
  // room of a single mark.
  for (const char* marque : {"ImageM", "ImageF"})
    d.push_back({marque, "TImage", "LigneNomPrenom", EmpilerLigne(5, 1).Taille(16, 16).EcartApres(5), {}, {}, clNone, 0,
                 {{"Transparent", "True"}}, dblIdent});
  panneau("LigneNaissance", "PanelTexteIdentite", Empiler(5).Taille(TPlacement::Reste, 0), I);
  libelle("Naissance", "LigneNaissance", EmpilerLigne(), I, "EcnAffInfosEleveIdentiteNee", "N\xE9(e)");
  for (const char* nom : {"DateNaissance", "Majeur", "VilleNaissance", "PaysNationalite"})
    libelle(nom, "LigneNaissance", EmpilerLigne(), I);
  // The nationality on a line of its own where the birth line has no room for it.
  panneau("LigneNationalite", "PanelTexteIdentite", Empiler(5).Taille(TPlacement::Reste, 0), I);
  libelle("Nationalite", "LigneNationalite", EmpilerLigne(), I);
  libelle("Adresses", "PanelTexteIdentite", Empiler(5).EcartApres(5), I);
  panneau("PanelDroiteIdentite", "PanelDetailIdentite", EmpilerLigne().Taille(TPlacement::Reste, 0), I);
  // The national number and the e-mail address are the student's fields as stored.
  for (const char* nom : {"NoNational", "Telephone", "EMail"}) libelle(nom, "PanelDroiteIdentite", Empiler(5), I);
  // `libelle` has no argument for a bound field, so the two bindings are added afterwards by name.
  // `AfficherChampsLies` then fills these labels from the record that the constructor's source
  // reads, which is why `AfficherIdentite` sets no caption for them.
  for (TLigneFiche& l : d) {
    if (l.Nom == "NoNational") l.Liaison = LierChamp(kTableEleveIdentite, ChampEleve::INE);
    if (l.Nom == "EMail") l.Liaison = LierChamp(kTableEleveIdentite, ChampEleve::EMail);
  }
  libelle("LoginMDP", "PanelDroiteIdentite", Empiler(5).EcartApres(5), I);

  // Schooling: entry and leaving, the last school, then the two year boxes.
  blocTitre("PanelScolarite", "PanelTitreScolarite", "BtnMiseAJourScolarite", "TitreScolarite", "PanelDetailScolarite",
            bloc.EcartApres(10), S);
  panneau("PanelEtablissement", "PanelDetailScolarite", Empiler(5, 5).Taille(TPlacement::Reste, 0).EcartApres(5), S);
  panneau("LigneEntreeSortie", "PanelEtablissement", ligne, S);
  libelle("LabelEntreeEtablissement", "LigneEntreeSortie", EmpilerLigne(), S);
  libelle("LabelSortieEtablissement", "LigneEntreeSortie", EmpilerLigne(5), S);
  libelle("LabelMotifSortie", "LigneEntreeSortie", EmpilerLigne(5), S);
  libelle("LabelDernierEtablissement", "PanelEtablissement", Empiler(5), S);
  const TPlacement boite = Empiler(5, 5).Taille(TPlacement::Reste, 0);
  // This caption is a starting text: `AfficherScolarite` replaces it for each student by the
  // translated one with the school year's label.
  d.push_back({"GBAnneeEnCours", "TBCGroupBox", "PanelDetailScolarite", boite, {"", "Ann\xC3\xA9" "e en cours"},
               TPoliceFiche(8, fsBold, "Arial"), clWhite, 0});
  d.push_back({"GBAnneePrecedente", "TBCGroupBox", "PanelDetailScolarite", boite,
               {"", "Ann\xC3\xA9" "e pr\xC3\xA9" "c\xC3\xA9" "dente"}, TPoliceFiche(8, fsBold, "Arial"), clWhite, 0});
  // A caption cell as wide as the first caption of its column, so that the values line up.
  const auto cellule = [](const char* largeurDe) { return EmpilerLigne().LargeurDe(largeurDe); };
  // A row of a caption and its value, 10 pixels after the captions.
  const auto paire = [&](const char* rang, const char* parent, TPlacement place, const char* legende, TPlacement placeLegende,
                         const char* cle, const char* defaut, const char* valeur) {
    // The row itself has no double click; its caption and its value open the schooling entry.
    panneau(rang, parent, place, A);
    libelle(legende, rang, placeLegende, S, cle, defaut);
    libelle(valeur, rang, EmpilerLigne(10), S);
  };

  // The current year: a left column as wide as the width class says, the formation, status,
  // options, regime and meals in the right one; room under the lines.
  panneau("PanelColonnesAnneeEnCours", "GBAnneeEnCours", ligne.EcartApres(25), A);
  // Like the identity column, this one gets its width from `Disposer`, and the right column takes
  // what remains.
  panneau("PanelGaucheAnneeEnCours", "PanelColonnesAnneeEnCours", EmpilerLigne(), A);
  // The former classes stand above the current one, which is the bold label of the four.
  for (const char* nom : {"LabelScolariseDuAu", "OldClasse", "Classe", "Groupes"})
    libelle(nom, "PanelGaucheAnneeEnCours", Empiler(5, 10), S, "", "", std::string(nom) == "Classe");
  panneau("LigneTitulaire", "PanelGaucheAnneeEnCours", Empiler(5, 10), A);
  libelle("LabelTitulaire", "LigneTitulaire", EmpilerLigne(), S, "EcnAffInfosEleveIdentiteTitulaire", "Titulaire");
  libelle("Titulaire", "LigneTitulaire", EmpilerLigne(5), S);
  libelle("LabelAdhesionTransport", "PanelGaucheAnneeEnCours", Empiler(5, 10), S);
  const char* droite = "PanelDroiteAnneeEnCours";
  panneau(droite, "PanelColonnesAnneeEnCours", EmpilerLigne().Taille(TPlacement::Reste, 0), A);
  paire("LigneFormation", droite, Empiler(5), "LabelFormation", EmpilerLigne(), "EcnAffInfosEleveIdentiteFormation",
        "Formation :", "Formation");
  paire("LigneStatut", droite, Empiler(5), "LabelStatut", cellule("LabelFormation"), "EcnAffInfosEleveIdentiteStatut",
        "Statut :", "Statut");
  paire("LigneOption", droite, Empiler(5), "LabelOption", cellule("LabelFormation"), "EcnAffInfosEleveIdentiteOption",
        "Option :", "Option");
  libelle("Regime", droite, Empiler(5), S);
  // The meals stand under the values, their days 5 pixels after their captions.
  panneau("LigneRepas", droite, Empiler(10), A);
  // An empty panel one pixel high that borrows the width of the formation caption. With the 10
  // pixel gap of `PanelRepas`, the same gap `paire` puts before a value, the meals start exactly
  // under the values above them.
  panneau("RetraitRepas", "LigneRepas", cellule("LabelFormation").Taille(0, 1), A);
  panneau("PanelRepas", "LigneRepas", EmpilerLigne(10), A);
  panneau("LigneRepasMidi", "PanelRepas", Empiler(), A);
  libelle("LabelRepasMidi", "LigneRepasMidi", EmpilerLigne(), S, "EcnAffInfosEleveIdentiteRepasMidi", "Repas midi :");
  libelle("JRepasMidi", "LigneRepasMidi", EmpilerLigne(5), S);
  panneau("LigneRepasSoir", "PanelRepas", Empiler(5), A);
  libelle("LabelRepasSoir", "LigneRepasSoir", EmpilerLigne(), S, "EcnAffInfosEleveIdentiteRepasSoir", "Repas soir :");
  libelle("JRepasSoir", "LigneRepasSoir", EmpilerLigne(5), S);
  panneau("LigneRestrictions", droite, Empiler(5), A);
  libelle("LabelRestrictions", "LigneRestrictions", EmpilerLigne(), S, "EcnAffInfosEleveIdentiteRestriction",
          "Restrictions alimentaires :");
  libelle("Restrictions", "LigneRestrictions", EmpilerLigne(2), S);

  // The previous year: one column.
  const char* ap = "PanelColonneAnneePrecedente";
  panneau(ap, "GBAnneePrecedente", ligne.EcartApres(25), A);
  // The labels of this box end in "AP", and `OuvrirSaisieScolariteDepuisFiche` tells the year by
  // that ending. A label added here without it would open the entry on the current year.
  libelle("LabelScolariseDuAuAP", ap, Empiler(5, 10), S);
  panneau("LigneClasseAP", ap, Empiler(5, 10), A);
  libelle("ClasseAP", "LigneClasseAP", EmpilerLigne(), S, "", "", true);
  libelle("EtablissementAP", "LigneClasseAP", EmpilerLigne(5), S);
  paire("LigneFormationAP", ap, Empiler(5, 10), "LabelFormationAP", EmpilerLigne(), "EcnAffInfosEleveIdentiteFormation",
        "Formation :", "FormationAP");
  paire("LigneOptionAP", ap, Empiler(5, 10), "LabelOptionAP", cellule("LabelFormationAP"), "EcnAffInfosEleveIdentiteOptions",
        "Options :", "OptionsAP");
  paire("LigneStatutAP", ap, Empiler(5, 10), "LabelStatutAP", cellule("LabelFormationAP"), "EcnAffInfosEleveIdentiteStatut",
        "Statut :", "StatutAP");
  return d;
}

// Built at the first call and kept until the program ends, so the form's constructor and the
// registration work from the same table.
const TDescriptionFiche& DescriptionIdentPageEleve() {
  static const TDescriptionFiche d = ConstruireDescriptionIdentPageEleve();
  return d;
}

// The keys must be spelled as in the description, which refers to the methods by these texts.
const TGestionnairesFiche& GestionnairesIdentPageEleve() {
  static const TGestionnairesFiche g = {
      {"OuvrirSaisieIdentiteDepuisFiche", &TFicheIdentPageEleve::OuvrirSaisieIdentiteDepuisFiche},
      {"OuvrirSaisieScolariteDepuisFiche", &TFicheIdentPageEleve::OuvrirSaisieScolariteDepuisFiche},
      {"PanelEleveIdentitePostResize", &TFicheIdentPageEleve::PanelEleveIdentitePostResize},
      {"PanelMultiSelectionPostResize", &TFicheIdentPageEleve::PanelMultiSelectionPostResize},
  };
  return g;
}

// The sex marks: a circle with an arrow (male) or a cross (female), drawn in code.
TBitmap MarqueSexeIdentPageEleve(bool feminin) {
  TBitmap b(16, 16);
  TCanvas& c = b.Canvas();
  // The whole square is painted white first because white becomes the transparent colour at the
  // end; what is left white lets the row show through.
  c.Brush.Color = clWhite;
  c.FillRect({0, 0, 16, 16});
  c.Pen.Color = feminin ? TColor(0x8000FF) : TColor(0xC00000);
  c.Pen.Width = 2;
  c.Brush.Style = bsClear;
  if (feminin) {
    // The circle is 10 pixels wide and centred on x = 8; the stem starts at its foot, y = 11, and
    // the bar crosses the stem at y = 13.
    c.Ellipse(3, 1, 13, 11);
    c.MoveTo(8, 11);
    c.LineTo(8, 16);
    c.MoveTo(5, 13);
    c.LineTo(12, 13);
  } else {
    // The circle sits low on the left to leave the upper right corner to the arrow: the shaft runs
    // to (15, 1), where the two strokes of the head, from (10, 1) and down to (15, 6), meet.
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

// The picture receives its own copy, so the caller's bitmap may be a temporary or a local.
void MontrerImageIdentPageEleve(TImage& image, const TBitmap& b) {
  image.Picture().SetGraphic(std::make_unique<TBitmap>(b));
  image.PictureChanged();
}

// Reads the student and returns the record by value. The caller can go on using the fields after
// other calls have moved the table to another record, which `AfficherAnneeEnCours` relies on
// throughout.
TArticleEleve LireEleveIdentPageEleve(uint32_t eleve) {
  TTableDomaine::TPosition position(TableEleve());
  LireArticleXi(TableEleve().Xi(), eleve);
  return EleveCourant();
}

// Removes blanks at both ends, and blanks alone: tabs and line breaks stay. For "  3A " the first
// other character is at 2 and the last at 3, so the two characters from position 2 are kept. A
// text of blanks, or an empty one, gives an empty text.
std::string RognerPageEleve(std::string t) {
  const auto debut = t.find_first_not_of(' ');
  if (debut == std::string::npos) return {};
  return t.substr(debut, t.find_last_not_of(' ') - debut + 1);
}

// The one place where the page asks for the right to modify: the pencils and both opening handlers
// go through it.
bool DroitModifierIdentPageEleve() { return AvecDroitModifFicheEleve(); }

}  // namespace

TFicheAffichageInfosEleveIdentite::TFicheAffichageInfosEleveIdentite(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionIdentPageEleve(), GestionnairesIdentPageEleve());
  // The source of the bound labels. It puts the table on `eleveAffiche_` and answers whether there
  // is a record to read: false while no student has been shown, when the table has no index, or
  // when the read fails. It captures the form and reads the number at each call, so
  // `eleveAffiche_` must be set before the labels are filled.
  DefinirSourceChamps(*this, kTableEleveIdentite, SourceTableDomaine(TableEleve(), [this] {
    return eleveAffiche_ != 0 && TableEleve().Xi() && LireArticleXi(TableEleve().Xi(), eleveAffiche_);
  }));
  // The controls belong to the form; these members are shortcuts found by name after
  // `ConstruireFiche` has created them. Renaming a control in the description means renaming it
  // here too.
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

  const TBitmap crayon = GlyphesCrayon(clNavy);
  for (TLumSpeedButton* b : {BtnMiseAJourIdentite, BtnMiseAJourScolarite}) {
    b->SetGlyph(crayon);
    b->SetNumGlyphs(2);
    // The right is read once for the pencils, when the form is built. The handlers ask for it
    // again, because a double click on the block reaches them without a pencil.
    b->SetVisible(DroitModifierIdentPageEleve());
  }
  BtnMiseAJourIdentite->Hint = TexteCleVersEcran("EcnAffInfosEleveIdentiteModificationIdentiteEleve", "Modifier l'identit\xE9 de l'\xE9l\xE8ve");
  BtnMiseAJourScolarite->Hint = TexteCleVersEcran("EcnAffInfosEleveIdentiteModificationScolariteEleve", "Modifier la scolarit\xE9 de l'\xE9l\xE8ve");
  // The two marks are drawn once per form; for each student only their visibility changes.
  MontrerImageIdentPageEleve(*ImageM, MarqueSexeIdentPageEleve(false));
  MontrerImageIdentPageEleve(*ImageF, MarqueSexeIdentPageEleve(true));
  // Messages are the caption of the root panel. The scroll box fills that panel, so a message can
  // be read only while the box is hidden.
  PanelEleveIdentite->SetCaption(TexteCleVersEcran("EcnAffInfosEleveIdentiteSelectionnezEleve", "S\xE9lectionnez un \xE9l\xE8ve"));
  TitreIdentite->SetCaption(TexteCleVersEcran("EcnAffInfosEleveIdentiteIdentite", "Identit\xE9"));
  TitreScolarite->SetCaption(TexteCleVersEcran("EcnAffInfosEleveIdentiteScolarite", "Scolarit\xE9"));
  // This title does not depend on the student, so it is set once; the current year's title is
  // rebuilt at each display.
  GBAnneePrecedente->SetCaption(TexteCleVersEcran("EcnAffInfosEleveIdentiteAnneePrecedente", "Ann\xE9" "e pr\xE9" "c\xE9" "dente"));
  L("LoginMDP").SetVisible(true);
}

// Looks the label up by its name in the description at each call, so the name must exist there.
TLabel& TFicheAffichageInfosEleveIdentite::L(const char* nom) { return ControleFiche<TLabel>(*this, nom); }

// ---------------------------------------------------------------- handlers

void TFicheAffichageInfosEleveIdentite::OuvrirSaisieIdentiteDepuisFiche(TComponent*) {
  // When `TerminerSaisieEnCours` answers true, nothing is opened; this comes before the right is
  // asked, so an entry in progress is dealt with in either case.
  if (TerminerSaisieEnCours(false)) return;
  if (!DroitModifierIdentPageEleve()) return;
  OuvrirSaisieIdentite();
}

void TFicheAffichageInfosEleveIdentite::OuvrirSaisieScolariteDepuisFiche(TComponent* Sender) {
  if (TerminerSaisieEnCours(false)) return;
  if (!DroitModifierIdentPageEleve()) return;
  // The control that was clicked chooses the year. "StatutAP" ends in "AP" and opens the previous
  // year; "Statut", the pencil or the detail panel open the current one. Without a sender the name
  // is empty and the current year is taken.
  const std::string nom = Sender != nullptr ? Sender->Name() : std::string();
  // The length is tested first because `size() - 2` would wrap around for a name shorter than two
  // characters.
  const bool anneeEnCours = !(nom.size() >= 2 && nom.compare(nom.size() - 2, 2, "AP") == 0);
  OuvrirSaisieScolarite(anneeEnCours);
}

// A resize only lays the page out again from the captions in place; no record is read.
void TFicheAffichageInfosEleveIdentite::PanelEleveIdentitePostResize(TComponent*) { Disposer(); }

void TFicheAffichageInfosEleveIdentite::PanelMultiSelectionPostResize(TComponent*) {
  // With one student or none this panel is hidden and `Actualiser` has withdrawn its content, so
  // there is nothing to lay out.
  if (ListesAnnexes[5].Selection.nombre > 1) DisposerMultiSelection();
}

// ---------------------------------------------------------------- display

void TFicheAffichageInfosEleveIdentite::Actualiser() {
  // Both are reset before the case is known, so that each branch below sets only what it shows and
  // nothing of the last selection remains.
  PanelMultiSelection->SetVisible(false);
  PanelEleveIdentite->SetCaption("");
  const TListeNumeros& selection = ListesAnnexes[5].Selection;
  // The student's number when exactly one is selected, else 0, which stands for no single student.
  // With three selected it is 0: the record is not read, the scroll box is hidden and the
  // multi-selection branch runs.
  const uint32_t eleve = selection.nombre == 1 ? selection.valeurs[0] : 0;
  bool sansInformation = false;
  // `EstEleveSansInformation` takes no argument and judges the current record, so the student has
  // to be read just before it.
  if (eleve != 0) {
    TTableDomaine::TPosition position(TableEleve());
    LireArticleXi(TableEleve().Xi(), eleve);
    sansInformation = EstEleveSansInformation();
  }
  const bool montrer = eleve != 0 && !sansInformation;
  ScrollBox1->SetVisible(montrer);
  // Four cases: nobody selected gives a red prompt, several the multi-selection panel, one student
  // without information a blue message, and one student with information the two blocks. Each
  // message sets its own colour because the panel's font keeps the last one.
  if (selection.nombre == 0) {
    PanelEleveIdentite->ChangeFont([](TFont& f) { f.Color = clRed; });
    PanelEleveIdentite->SetCaption(
        TexteCleVersEcran("EcnAffInfosEleveIdentiteSelectionnezEleve", "S\xE9lectionnez un \xE9l\xE8ve"));
  } else if (selection.nombre > 1) {
    // The panel was hidden above and is shown last, once its content is docked and refreshed.
    AfficherMultiSelection(PanelMultiSelection);
    ActualiserMultiSelection();
    PanelMultiSelection->SetVisible(true);
  } else if (sansInformation) {
    PanelEleveIdentite->ChangeFont([](TFont& f) { f.Color = clBlue; });
    PanelEleveIdentite->SetCaption(
        TexteCleVersEcran("EcnAffInfosEleveIdentAucuneInfoDisponible", "Aucune information disponible"));
  } else {
    // Identity comes first in the page and sets `eleveAffiche_`, which the bound labels read. The
    // other branches leave that number as it was, their scroll box being hidden.
    AfficherIdentite(eleve);
    AfficherScolarite(eleve);
  }
  if (selection.nombre <= 1) MasquerMultiSelection();
  // After the texts, since the layout decides rows and widths from the captions just written. It
  // also runs in the cases that show a message.
  Disposer();
  // The two entry screens are told of the change in each case, an empty or multiple selection
  // included.
  ActualiserSaisieIdentite();
  ActualiserSaisieScolarite();
}

void TFicheAffichageInfosEleveIdentite::AfficherIdentite(uint32_t eleve) {
  // Must precede `AfficherChampsLies`, whose source reads this number.
  eleveAffiche_ = eleve;
  TTableDomaine::TPosition position(TableEleve());
  LireArticleXi(TableEleve().Xi(), eleve);
  // A copy of the record: the calls below read other tables and read this one again through the
  // bound labels.
  const TArticleEleve a = EleveCourant();
  // Most of these are written further down only when the record has a value. Without the reset, a
  // student with no birth date would show the date of the one before.
  for (const char* nom : {"NomPrenom", "DateNaissance", "Majeur", "VilleNaissance", "PaysNationalite", "Adresses"})
    L(nom).SetCaption("");
  PanelPhoto->SetCaption("");
  NomComplet.clear();
  // The photo.
  PanelPhoto->SetVisible(AvecDroitPhotosEleves());
  TImageRGBA image;
  bool avecPhoto = false;
  // A picture that cannot be decoded counts as no photo, and so does one without width; the rest
  // of the page is still filled. Other exceptions are not caught here.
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
    // The old picture is removed, or the previous student's face would stay; the caption then
    // fills the empty frame.
    ImagePhoto->Picture().SetGraphic(nullptr);
    ImagePhoto->PictureChanged();
    PanelPhoto->SetCaption(TexteCleVersEcran("EcnAffInfosEleveIdentitePhoto", "Photo"));
  }
  // The name: the surname in upper case, two blanks, the first names.
  std::string nom = TMethodesChaine::EnMajuscules(a.Nom.Lire()) + " ";
  // An empty first name adds nothing, not even its blank. Surname "Martin" with "Anne", "" and
  // "Zoe" gives "MARTIN  Anne Zoe".
  for (const std::string& prenom : {a.Prenom.Lire(), a.Prenom2.Lire(), a.Prenom3.Lire()})
    if (!prenom.empty()) nom += " " + prenom;
  // The whole name is kept apart from the caption, because `AjusterNomPrenom` may cut the caption
  // and each new layout has to start again from the full text.
  NomComplet = TexteBaseVersEcran(nom);
  L("NomPrenom").SetCaption(NomComplet);
  // The value 1 shows the female mark; any other value, 0 included, shows the male one.
  ImageF->SetVisible(a.Sexe == 1);
  ImageM->SetVisible(a.Sexe != 1);
  // Birth. Of age by the calendar, as everywhere a student's age is asked.
  if (a.DateNaissance > 0) {
    // The labels of the birth line stand side by side without a gap, so each text brings its own
    // leading blank.
    L("DateNaissance").SetCaption(TexteBaseVersEcran(" " + TraduireCleOuDefaut("KorConstLe", "le") + " " + DateCourteVersTexte(a.DateNaissance)));
    if (EstEleveMajeur(a.DateNaissance, MaintenantCalendrier()))
      L("Majeur").SetCaption(TexteBaseVersEcran(" " + TraduireCleOuDefaut("EcnAffInfosEleveIdentiteMajeur", "(majeur)")));
  }
  if (a.LieuNaissance != 0) {
    // A zeroed record is returned when the place is not found, so the country below is then 0 and
    // its brackets are left out. The position object ends with the lambda, before
    // `DonnerLibelleLieu` is called.
    const TArticleLieu lieu = [&] {
      TTableDomaine::TPosition p(TableLieu());
      TArticleLieu l{};
      if (LireArticleXi(TableLieu().Xi(), a.LieuNaissance)) l = LieuCourant();
      return l;
    }();
    const std::string pays = lieu.Pays != 0 ? " (" + DonnerLibellePays(lieu.Pays) + ")" : std::string();
    L("VilleNaissance").SetCaption(TexteBaseVersEcran(" " + TraduireCleOuDefaut("KorConstA", "\xE0") + " " +
                                                       DonnerLibelleLieu(a.LieuNaissance) + pays));
  }
  // The text starts with " - " to join it to the birth; `PlacerNationalite` takes these three
  // characters off when the text moves to its own line.
  if (a.Nationalite != 0)
    L("PaysNationalite").SetCaption(TexteBaseVersEcran(" - " + TraduireCleOuDefaut("EcnAffInfosEleveNationalite", "Nationalit\xE9 :") + " " +
                                               DonnerNationalitePays(a.Nationalite)));
  // The caption "N(e)" is fixed, so unlike the texts after it, it has to be switched by the
  // record: a date or a place is enough. `LigneNaissance` follows this label.
  L("Naissance").SetVisible(a.DateNaissance > 0 || a.LieuNaissance != 0);
  L("PaysNationalite").SetVisible(a.Nationalite != 0);
  // The address.
  TAdresseEleve adresse;
  adresse.Lignes = {a.Adresse1.Lire(), a.Adresse2.Lire(), a.Adresse3.Lire(), a.Adresse4.Lire()};
  adresse.CodePostal = a.CodePostal.Lire();
  adresse.Ville = a.Ville.Lire();
  adresse.Pays = a.PaysAdresse != 0 ? DonnerLibellePays(a.PaysAdresse) : std::string();
  // A student without an address gets a sentence saying so, and the telephone below is treated the
  // same way; a gap is never left unexplained.
  const std::string texteAdresse = TexteAdresseEleve(adresse);
  L("Adresses").SetCaption(TexteBaseVersEcran(texteAdresse.empty() ? TraduireCleOuDefaut("EcnAffInfosEleveIdentiteAucuneAdresseRenseignee",
                                                                        "Aucune adresse renseign\xE9" "e")
                                                           : texteAdresse));
  // The right column. The login only: a password is never shown.
  AfficherChampsLies(*this, kTableEleveIdentite);
  const std::string telephone = TexteTelephoneEleve(a.Portable.Lire());
  L("Telephone").SetCaption(TexteBaseVersEcran(
      telephone.empty() ? TraduireCleOuDefaut("EcnAffInfosEleveIdentiteAucunTelephoneRenseigne", "Aucun t\xE9l\xE9phone renseign\xE9")
                        : telephone));
  // `DonnerLoginEleve` takes no student and so depends on the current record, which this method
  // keeps on `eleve`. The hint repeats the login for the case where the column cuts it; `Disposer`
  // decides whether it is enabled.
  const std::string login = TexteBaseVersEcran(DonnerLoginEleve());
  L("LoginMDP").SetCaption(login);
  L("LoginMDP").Hint = login;
}

void TFicheAffichageInfosEleveIdentite::AfficherScolarite(uint32_t eleve) {
  // These captions are written below only under a condition, so they are emptied first. The two
  // periods and the groups are absent from the list because their captions are written for each
  // student, whatever the record holds.
  for (const char* nom : {"LabelEntreeEtablissement", "LabelSortieEtablissement", "LabelDernierEtablissement", "Classe",
                          "OldClasse", "Titulaire", "LabelAdhesionTransport", "Regime", "Restrictions", "JRepasMidi",
                          "JRepasSoir", "Statut", "Formation", "Option", "ClasseAP", "EtablissementAP", "FormationAP",
                          "StatutAP", "OptionsAP", "LabelMotifSortie"})
    L(nom).SetCaption("");
  // Set afresh each time because `AfficherAnneeEnCours` appends the repeater's mark to the caption
  // it finds; without this the mark would pile up or pass to the next student.
  GBAnneeEnCours->SetCaption(TexteBaseVersEcran(TraduireCleOuDefaut("EcnAffInfosEleveIdentiteAnneeEnCours", "Ann\xE9" "e en cours") + " " +
                                        ParametresBase().LibelleAnneeScolaire.Lire()));
  // Bold again, since the "no information" text of a former student may have taken it off.
  for (const char* nom : {"Classe", "ClasseAP"}) L(nom).ChangeFont([](TFont& f) { f.Style = fsBold; });
  // `AfficherAnneePrecedente` can only turn this on, so it has to start false.
  AvecInfosAnneePrecedente = false;
  const TArticleEleve a = LireEleveIdentPageEleve(eleve);
  if (a.DateEntree > 0)
    L("LabelEntreeEtablissement").SetCaption(TexteBaseVersEcran(
        TraduireCleOuDefaut("EcnAffInfosEleveIdentiteEntreedansEtablissement", "Entr\xE9" "e dans l'\xE9tablissement le") + " " +
        DateCourteVersTexte(a.DateEntree)));
  // The dash separates the leaving from the entry in front of it; with no entry date the text
  // starts the row and has none.
  if (a.DateSortie > 0)
    L("LabelSortieEtablissement").SetCaption(TexteBaseVersEcran(
        std::string(a.DateEntree > 0 ? " - " : "") +
        TraduireCleOuDefaut("EcnAffInfosEleveIdentiteSortiedeEtablissement", "Sortie de l'\xE9tablissement le") + " " +
        DateCourteVersTexte(a.DateSortie)));
  if (a.DernierEtablissement != 0)
    L("LabelDernierEtablissement").SetCaption(TexteBaseVersEcran(
        TraduireCleOuDefaut("EcnAffInfosEleveIdentiteDernierEtablissement", "Dernier \xE9tablissement fr\xE9quent\xE9 :") + " " +
        DonnerLibelleEtablissement(a.DernierEtablissement)));
  if (a.MotifSortie != 0) L("LabelMotifSortie").SetCaption(TexteBaseVersEcran(" - " + DonnerLibelleMotifDeSortie(a.MotifSortie)));
  L("LabelMotifSortie").SetVisible(!L("LabelMotifSortie").Caption().empty());
  // The dates and the last school decide for the panel; a leaving reason by itself does not show
  // it.
  PanelEtablissement->SetVisible(a.DateEntree > 0 || a.DateSortie > 0 || a.DernierEtablissement != 0);
  AfficherAnneeEnCours(eleve);
  AfficherAnneePrecedente(eleve);
}

namespace {

// The options of a year kind (1 current, 0 previous): each subject's trimmed label and a line break.
std::string OptionsIdentPageEleve(uint32_t eleve, uint8_t genre) {
  std::string texte;
  for (uint32_t matiere : DonnerOptionsEleve(eleve, genre)) {
    // Number 0 means no subject and is skipped, as is a label made of blanks. Each line ends with
    // a break, the last one too: two options "Latin" and "Grec" give two lines and a final break,
    // no options give an empty text.
    if (matiere == 0) continue;
    const std::string libelle = RognerPageEleve(DonnerLibelleMatiereDeReference(matiere, false));
    if (!libelle.empty()) texte += libelle + kFinLigneIdentite;
  }
  return texte;
}

// A caption of blanks counts as empty, so it neither shows its label nor counts as information.
bool TexteRempliPageEleve(const TLabel& l) { return !RognerPageEleve(l.Caption()).empty(); }

}  // namespace

void TFicheAffichageInfosEleveIdentite::AfficherAnneeEnCours(uint32_t eleve) {
  const TArticleEleve a = LireEleveIdentPageEleve(eleve);
  if (a.RedoublementCourant != 0)
    GBAnneeEnCours->SetCaption(GBAnneeEnCours->Caption() + " - " +
                               TexteCleVersEcran("EcnAffInfosEleveIdentiteRedoublant", "Redoublant"));
  L("LabelScolariseDuAu").SetCaption(TexteBaseVersEcran(TextePeriodeScolarisation(a.DebutScolariteCourante, a.FinScolariteCourante)));
  const double premierJour = ParametresBase().DebutAnneeScolaire;
  // One reference date serves the class and the groups, so the two describe the same day.
  const double reference = DateReferenceAnnee(MaintenantCalendrier(), premierJour);
  // The classes of the year at the reference date.
  std::vector<TAppartenanceAffichee> appartenances;
  // The range from 0 to the end of time takes in the student's memberships at whatever date;
  // `ClassesAffichees` then separates the current class from the former ones.
  for (uint32_t r : DonnerRelationsDeEleve(eleve, 0, FIN_DES_TEMPS)) {
    TArticleRelationClasseEleve rel{};
    CopierArticleXi(TableRelationClasseEleve().Xi(), r, &rel);
    appartenances.push_back({DonnerNomClasseDeReference(rel.Classe), rel.Debut, rel.Fin});
  }
  // The last argument says whether the student has a class at the reference date.
  const TClassesAffichees classes =
      ClassesAffichees(appartenances, reference, premierJour, DonnerClasseDeEleveALaDate(eleve, reference) != 0);
  L("Classe").SetCaption(TexteBaseVersEcran(classes.Courante));
  std::string anciennes;
  // The break goes between the lines and not after the last one, so the label is no taller than
  // its text.
  for (const std::string& ligne : classes.Anciennes) anciennes += (anciennes.empty() ? "" : kFinLigneIdentite) + ligne;
  L("OldClasse").SetCaption(TexteBaseVersEcran(anciennes));
  {
    // `DonnerGroupesEleveALaDate` is given no student and works on the current record. The student
    // is read again because the calls above may have moved the table.
    TTableDomaine::TPosition position(TableEleve());
    LireArticleXi(TableEleve().Xi(), eleve);
    L("Groupes").SetCaption(TexteBaseVersEcran(DonnerGroupesEleveALaDate(kFinLigneIdentite, reference)));
  }
  if (a.MEFCourant != 0) L("Formation").SetCaption(TexteBaseVersEcran(DonnerLibelleMEFDeNumero(a.MEFCourant)));
  L("Option").SetCaption(TexteBaseVersEcran(OptionsIdentPageEleve(eleve, 1)));
  if (a.StatutCourant != 0) L("Statut").SetCaption(TexteBaseVersEcran(RognerPageEleve(DonnerLibelleLongStatutEleve(a.StatutCourant))));
  // Regime and meals.
  const bool midi = a.RegimeCourant != 0 && EstRegimeAvecDemiPension(a.RegimeCourant);
  const bool soir = a.RegimeCourant != 0 && EstRegimeAvecHebergement(a.RegimeCourant);
  const TParametresBase& p = ParametresBase();
  std::array<bool, 7> ouvres{};
  for (size_t j = 0; j < 7; ++j) ouvres[j] = p.JoursOuvres[j] != 0;
  std::array<uint8_t, 7> cantine{};
  std::copy(a.Cantine, a.Cantine + 7, cantine.begin());
  // The meal lines are worked out from the student's seven canteen bytes, the regime's two
  // answers, the first day of the week converted to its weekday number, and the days the school is
  // open.
  const TLignesRepas repas =
      LignesRepasEleve(cantine, midi, soir, ConvertirJourDelphiEnJourSemaine(p.PremierJourSemaine), ouvres);
  // The meal labels are switched here and are not in the visibility list below; their rows, and
  // the common row `LigneRepas`, follow them in `MontrerLignes`.
  for (const char* nom : {"LabelRepasMidi", "JRepasMidi"}) L(nom).SetVisible(repas.Midi);
  for (const char* nom : {"LabelRepasSoir", "JRepasSoir"}) L(nom).SetVisible(repas.Soir);
  if (a.RegimeCourant != 0) {
    L("Regime").SetCaption(TexteBaseVersEcran(DonnerLibelleRegimeEleve(a.RegimeCourant)));
    L("JRepasMidi").SetCaption(TexteBaseVersEcran(repas.JoursMidi));
    L("JRepasSoir").SetCaption(TexteBaseVersEcran(repas.JoursSoir));
  }
  // Restrictions matter only to a student who eats or lodges at school, and need the medical
  // relations' index. The text is asked for the current record, hence the new read of the student.
  if ((midi || soir) && TableRelationDossierInfoMedical().Xi()) {
    TTableDomaine::TPosition position(TableEleve());
    LireArticleXi(TableEleve().Xi(), eleve);
    L("Restrictions").SetCaption(TexteBaseVersEcran(DonnerTexteRestrictionsEleve()));
  }
  // Certificates and transport.
  L("Titulaire").SetCaption(TexteBaseVersEcran(TexteTitulaireEleve(a.NiveauB2I != 0 ? DonnerLibelleNiveauB2I(a.NiveauB2I) : "",
                                                           a.NiveauASSR != 0 ? DonnerLibelleNiveauASSR(a.NiveauASSR) : "",
                                                           a.TitulaireAFPS != 0)));
  if (a.AdhesionTransport != 0)
    L("LabelAdhesionTransport").SetCaption(
        TexteCleVersEcran("EcnAffInfosEleveIdentiteAdhesionTransport", "Adh\xE9rent aux transports en commun"));
  // Visibility.
  bool information = false;
  for (const char* nom : {"LabelScolariseDuAu", "Formation", "Statut", "Option", "Regime", "OldClasse", "Classe", "Groupes",
                          "Titulaire", "LabelAdhesionTransport"}) {
    const bool visible = TexteRempliPageEleve(L(nom));
    L(nom).SetVisible(visible);
    information = information || visible;
  }
  // A caption shows only beside its value, otherwise "Statut :" would stand alone in its row.
  L("LabelFormation").SetVisible(L("Formation").Visible());
  L("LabelStatut").SetVisible(L("Statut").Visible());
  L("LabelOption").SetVisible(L("Option").Visible());
  L("LabelTitulaire").SetVisible(L("Titulaire").Visible());
  const bool restrictions = (midi || soir) && TexteRempliPageEleve(L("Restrictions"));
  L("Restrictions").SetVisible(restrictions);
  L("LabelRestrictions").SetVisible(restrictions);
  if (!information) {
    // The message borrows the class label, in plain type because it is not a class name. It must
    // be made visible again, the loop above having just hidden it as empty.
    L("Classe").ChangeFont([](TFont& f) { f.Style = 0; });
    L("Classe").SetCaption(TexteCleVersEcran("EcnAffInfosEleveIdentiteAucuneInformation", "Aucune information"));
    L("Classe").SetVisible(true);
  }
}

void TFicheAffichageInfosEleveIdentite::AfficherAnneePrecedente(uint32_t eleve) {
  const TArticleEleve a = LireEleveIdentPageEleve(eleve);
  L("LabelScolariseDuAuAP").SetCaption(
      TexteBaseVersEcran(TextePeriodeScolarisation(a.DebutScolaritePrecedente, a.FinScolaritePrecedente)));
  if (a.ClassePrecedente != 0) L("ClasseAP").SetCaption(TexteBaseVersEcran(RognerPageEleve(DonnerNomClasseDeReference(a.ClassePrecedente))));
  if (a.EtablissementPrecedent != 0) {
    const std::string etablissement = RognerPageEleve(DonnerLibelleEtablissement(a.EtablissementPrecedent));
    // The school stands on the class's row, so the dash is put in only when there is a class
    // before it.
    if (!etablissement.empty())
      L("EtablissementAP").SetCaption(TexteBaseVersEcran((a.ClassePrecedente != 0 ? " - " : "") + etablissement));
  }
  if (a.MEFPrecedent != 0) L("FormationAP").SetCaption(TexteBaseVersEcran(RognerPageEleve(DonnerLibelleMEFDeNumero(a.MEFPrecedent))));
  if (a.StatutPrecedent != 0) L("StatutAP").SetCaption(TexteBaseVersEcran(RognerPageEleve(DonnerLibelleLongStatutEleve(a.StatutPrecedent))));
  L("OptionsAP").SetCaption(TexteBaseVersEcran(OptionsIdentPageEleve(eleve, 0)));
  // A plain test for an empty caption is enough for the class, school, formation, status and
  // options, as they were trimmed when written.
  for (const char* nom : {"LabelScolariseDuAuAP", "ClasseAP", "EtablissementAP", "FormationAP", "OptionsAP", "StatutAP"}) {
    const bool visible = !L(nom).Caption().empty();
    L(nom).SetVisible(visible);
    AvecInfosAnneePrecedente = AvecInfosAnneePrecedente || visible;
  }
  L("LabelFormationAP").SetVisible(L("FormationAP").Visible());
  L("LabelOptionAP").SetVisible(L("OptionsAP").Visible());
  L("LabelStatutAP").SetVisible(L("StatutAP").Visible());
  // The same replacement message as in the current year, on the previous class's label; that label
  // being visible also keeps its row open.
  if (!AvecInfosAnneePrecedente) {
    L("ClasseAP").ChangeFont([](TFont& f) { f.Style = 0; });
    L("ClasseAP").SetCaption(TexteCleVersEcran("EcnAffInfosEleveIdentiteAucuneInformation", "Aucune information"));
    L("ClasseAP").SetVisible(true);
  }
}

// ---------------------------------------------------------------- layout

void TFicheAffichageInfosEleveIdentite::MontrerLignes() {
  // A text left empty takes no room; a row shows when one of its labels does.
  for (const char* nom : {"DateNaissance", "Majeur", "VilleNaissance", "PaysNationalite", "LabelEntreeEtablissement",
                          "LabelSortieEtablissement", "LabelDernierEtablissement"})
    L(nom).SetVisible(!L(nom).Caption().empty());
  // Comes after the labels, whose visibility the rows read. With a leaving date and no entry date,
  // `LabelSortieEtablissement` is visible and so `LigneEntreeSortie` shows.
  for (const TLigneIdentPageEleve& ligne : kLignesIdentPageEleve) {
    bool visible = false;
    for (const char* temoin : ligne.Temoins) visible = visible || (temoin != nullptr && L(temoin).Visible());
    ControleFiche<TControl>(*this, ligne.Nom).SetVisible(visible);
  }
}

// Compares the text's width in the label's own font with the width the label has now, so it means
// something only after the controls have been placed. A text exactly as wide as the label is not
// cut.
bool TFicheAffichageInfosEleveIdentite::TexteCoupe(TLabel& l, const std::string& texte) {
  TCanvas& c = l.Canvas();
  c.Font = l.Font();
  return c.TextWidth(texte) > l.Width();
}

void TFicheAffichageInfosEleveIdentite::AjusterNomPrenom() {
  TLabel& nom = L("NomPrenom");
  // Cleared at each layout, so a name that fits again after a resize does not keep the hint of its
  // cut form.
  nom.Hint = " ";
  nom.ShowHint = false;
  // The name's row leaves it what the sex mark does not take: a longer name ends with "...".
  if (NomComplet.empty() || !TexteCoupe(nom, NomComplet)) return;
  nom.Hint = NomComplet;
  nom.ShowHint = true;
  std::string court = NomComplet;
  // `court` is shortened in place to the label's width, the dots included; `NomComplet` stays
  // whole for the hint and the next layout.
  TBCEcrireTexte::TronquerTexte(court, &nom.Canvas(), nom.Width(), "...");
  nom.SetCaption(court);
  // The caption's new width moves the sex mark that follows it.
  ReplacerControles(*this);
}

namespace {

// The gap a line keeps before the column of the number, telephone and mail.
constexpr int32_t EcartColonnesIdentite = 10;

// The nationality follows the birth on its line, or where that line has no room for it (the gap
// kept), stands on the next line (without the dash that joins it to the birth).
void PlacerNationalite(TForm& f) {
  TLabel& dansLigne = ControleFiche<TLabel>(f, "PaysNationalite");
  TLabel& seule = ControleFiche<TLabel>(f, "Nationalite");
  TControl& ligneSeule = ControleFiche<TControl>(f, "LigneNationalite");
  // Hidden first because an earlier, narrower layout may have shown it. `MontrerLignes` has by
  // then made the label on the birth line visible again, so each layout decides anew.
  ligneSeule.SetVisible(false);
  if (!dansLigne.Visible() || !dansLigne.Parent()->Visible()) return;
  TCanvas& c = dansLigne.Canvas();
  c.Font = dansLigne.Font();
  // Left edge, text and gap must fit in the row. From 300, a text of 120 and the gap of 10 end at
  // 430: a row 430 wide keeps the nationality, one of 429 sends it to the next line.
  if (dansLigne.Left() + c.TextWidth(dansLigne.Caption()) + EcartColonnesIdentite <= dansLigne.Parent()->ClientWidth()) return;
  std::string texte = dansLigne.Caption();
  // Only the copy loses its dash; the label on the birth line keeps its text for a wider layout.
  if (texte.rfind(" - ", 0) == 0) texte.erase(0, 3);
  seule.SetCaption(texte);
  dansLigne.SetVisible(false);
  ligneSeule.SetVisible(true);
  ReplacerControles(f);
}

}  // namespace

void TFicheAffichageInfosEleveIdentite::Disposer() {
  // Column widths by the main window's width class.
  const int32_t largeur = ScrollBox1->ClientWidth();
  // The lower width classes have fixed columns. Above class 4 they share the scroll box: 1200
  // pixels give 800 for the identity and 600 for the current year. The product is taken before the
  // division, so the integer result loses less than a pixel.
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
  DefinirTailleEmpilee(*this, ControleFiche<TControl>(*this, "PanelGaucheIdentite"), ColonneIdentite, 0);
  DefinirTailleEmpilee(*this, ControleFiche<TControl>(*this, "PanelGaucheAnneeEnCours"), ColonneScolarite, 0);
  // The order below matters: rows are switched and the full name put back, the controls are
  // placed, the nationality is settled, and only then is the name measured and cut, on its final
  // width.
  MontrerLignes();
  // Measured whole each time: a resize may give the name back its room.
  if (!NomComplet.empty()) L("NomPrenom").SetCaption(NomComplet);
  ReplacerControles(*this);
  PlacerNationalite(*this);
  AjusterNomPrenom();
  TLabel& login = L("LoginMDP");
  // The hint is useful only for a login wider than its label, which is known once the placing is
  // done.
  login.ShowHint = TexteCoupe(login, login.Caption());
}

// ---------------------------------------------------------------- routines

void AfficherFicheIdentiteEleve(TWinControl* Hote) {
  if (FicheIdentiteEleveAffichee) return;
  // A form withdrawn earlier may still be waiting to be freed. When it can be taken off that queue
  // it is deleted here, before the pointer receives the new form.
  if (FicheAffichageInfosEleveIdentite && RetirerFicheALiberer(FicheAffichageInfosEleveIdentite)) {
    delete FicheAffichageInfosEleveIdentite;
    FicheAffichageInfosEleveIdentite = nullptr;
  }
  // Set before the refresh below, which does nothing while the flag is off.
  FicheIdentiteEleveAffichee = true;
  FicheAffichageInfosEleveIdentite = new TFicheAffichageInfosEleveIdentite(&Application());
  TLumPanel& panneau = *FicheAffichageInfosEleveIdentite->PanelEleveIdentite;
  // The panel stays hidden while it changes parent and is filled, so the half-filled page is not
  // seen. Only this panel goes into the host; the form itself stays its owner and keeps the
  // handlers.
  panneau.SetVisible(false);
  panneau.SetParent(Hote);
  ActualiserFicheIdentiteEleve();
  panneau.SetVisible(true);
  // Laid out once more now that the panel is visible in its host, so texts are measured against
  // the widths it has there.
  FicheAffichageInfosEleveIdentite->Disposer();
}

void RetirerFicheIdentiteEleve() {
  if (!FicheIdentiteEleveAffichee) return;
  TFicheAffichageInfosEleveIdentite* f = FicheAffichageInfosEleveIdentite;
  // Cleared first, so a refresh asked for while the page is closing returns at once.
  FicheIdentiteEleveAffichee = false;
  if (f == nullptr) return;
  f->PanelEleveIdentite->SetVisible(false);
  FermerSaisiesIdentiteEleve();
  // The panel must be back in its form before the form is freed, or the host would still hold a
  // control that is gone.
  f->PanelEleveIdentite->SetParent(f);
  f->PanelEleveIdentite->SetVisible(true);
  // The form is queued and not deleted here; a new showing that comes earlier takes it off the
  // queue and deletes it itself.
  AjouterFicheALiberer(f, FicheAffichageInfosEleveIdentite);
}

// Closes what was opened over the page, the multi-selection content included, and leaves the page
// itself in place.
void FermerSaisiesIdentiteEleve() {
  FermerSaisieIdentite();
  FermerSaisieScolarite();
  MasquerMultiSelection();
}

void ActualiserFicheIdentiteEleve() {
  // Both tests are needed: the pointer can outlive the showing, and the flag is already set while
  // the new form is being built.
  if (!FicheIdentiteEleveAffichee || FicheAffichageInfosEleveIdentite == nullptr) return;
  FicheAffichageInfosEleveIdentite->Actualiser();
}

// Registers the form under its name with the same two tables the constructor builds from, so the
// registered description cannot differ from the real form.
void EnregistrerFicheAffichageInfosEleveIdentite() {
  EnregistrerDescriptionFiche("FicheAffichageInfosEleveIdentite", DescriptionIdentPageEleve(), GestionnairesIdentPageEleve());
}

}  // namespace korvale
