/*
 * Shows a modal list of existing companies or internship masters whose name starts with the typed
 * text, and answers the record taken, or 0 to go on creating. The two public openers go through
 * Identifier, which builds the form; the constructor gathers the rows once into Candidats, and
 * painting, selection and double click then find their record in that vector from the row number.
 * Row 0 stands for a new record and carries article 0, so taking it and cancelling give the caller
 * the same answer. Choix counts only when the window closes with mrOk, and is read before the form
 * is handed over for freeing.
 */
#include "screens/orientation/EcnAffIdentificationEnregistrement.h"

#include <algorithm>

#include "domain/orientation/internships/KorEntreprise.h"
#include "domain/orientation/internships/KorMaitreDeStage.h"
#include "domain/reference/UtilitaireTelephone.h"
#include "foundation/text/Traduction.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

TFicheIdentificationEnregistrement* FicheIdentificationEnregistrement = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheIdentificationEnregistrement);

// ---------------------------------------------------------------- the candidates

bool CommenceParLibelle(std::string_view nom, std::string_view saisi) {
  // Cuts nom to the typed length before comparing: "DUP" typed against "DUPONT" compares "DUP"
  // with "DUP". Empty typed text matches nothing, where a bare prefix test would match every name.
  // A name shorter than the typed text is compared whole, so it matches only if the label
  // comparison ignores the difference. Lengths are in bytes, which equal characters because the
  // texts are Windows-1252.
  return !saisi.empty() && !SontLibellesDifferents(nom.substr(0, saisi.size()), saisi);
}

namespace {
// Key given to the walk of the companies. Ranks are handed out in walking order, so changing it
// changes the order of the rows shown.
constexpr int32_t kCleRaisonSociale = 3;

std::string Joindre(const std::string& a, const std::string& b, const char* separateur) { return a + separateur + b; }
}  // namespace

std::vector<TLigneIdentification> DonnerCandidatsEntreprise(std::string_view raisonSociale) {
  std::vector<TLigneIdentification> v;
  // Text past 50 characters plays no part in the match, the same cut as in IdentifierEntreprise,
  // so a direct caller gets the same candidates as the window.
  const std::string_view saisi = raisonSociale.substr(0, 50);
  if (saisi.empty() || !TableEntreprise().Xi()) return v;
  TableEntreprise().Parcourir(
      [&] {
        const TArticleEntreprise& e = EntrepriseCourante();
        // The rank is read from the size before the insertion: the first match gets 1, the second
        // 2. Rank 0 stays free for the new-record row.
        if (CommenceParLibelle(e.RaisonSociale.Lire(), saisi))
          v.push_back({int32_t(v.size()) + 1, TableEntreprise().NumeroCourant(), e.RaisonSociale.Lire(),
                       Joindre(e.Adresse1.Lire(), e.Adresse2.Lire(), " "), Joindre(e.CodePostal.Lire(), e.Ville.Lire(), " ")});
        return false;
      },
      kCleRaisonSociale);
  return v;
}

std::vector<TLigneIdentification> DonnerCandidatsMaitreDeStage(uint32_t entreprise, std::string_view nom) {
  std::vector<TLigneIdentification> v;
  const std::string_view saisi = nom.substr(0, 20);
  if (saisi.empty() || !TableMaitreDeStage().Xi()) return v;
  // The walk covers just the numbers given for this company, so a master of the same name in
  // another company is not offered.
  TableMaitreDeStage().ParcourirNumeros(DonnerMaitresDeStageDeEntreprise(entreprise), [&] {
    const TArticleMaitreDeStage& m = MaitreDeStageCourant();
    // A master fills one line, his name and first names two spaces apart. The two other lines stay
    // empty, and DessinerLigne then draws nothing visible in them.
    if (CommenceParLibelle(m.Nom.Lire(), saisi))
      v.push_back({int32_t(v.size()) + 1, TableMaitreDeStage().NumeroCourant(), Joindre(m.Nom.Lire(), m.Prenoms.Lire(), "  "),
                   "", ""});
    return false;
  });
  return v;
}

// Puts the new-record row first, so that a row's index in the result equals its rank: two matches
// give ranks 0, 1 and 2. The result has at least that first row, even for an empty name. Any genre
// other than the company one is handled as a master, and entreprise is used in that case alone.
std::vector<TLigneIdentification> DonnerLignesIdentification(uint8_t genre, uint32_t entreprise, std::string_view nom) {
  std::vector<TLigneIdentification> v;
  v.push_back({0, 0,
               genre == GenreIdentificationEntreprise
                   ? TraduireCleOuDefaut("EcnAffIdentificationEnregistrementNouvelleEntreprise", "Nouvelle entreprise")
                   : TraduireCleOuDefaut("EcnAffIdentificationEnregistrementNouveauMaitreDeStage", "Nouveau ma\xEEtre de stage"),
               "", ""});
  const auto candidats = genre == GenreIdentificationEntreprise ? DonnerCandidatsEntreprise(nom)
                                                                : DonnerCandidatsMaitreDeStage(entreprise, nom);
  v.insert(v.end(), candidats.begin(), candidats.end());
  return v;
}

// ---------------------------------------------------------------- geometry

int32_t HauteurLigneIdentificationDeRang(int32_t rang) {
  // Rank 0 gives 20 pixels, ranks 1 and 2 give 52, and rank 3 onwards 51.
  if (rang == 0) return HauteurNouvelleLigneIdentification;
  return rang <= 2 ? HauteurLigneIdentification : HauteurLigneParDefautIdentification;
}

// Counts 20 for the first row and 52 for each other one, plus the two panels and 6 pixels. Three
// rows with panels of 33 and 34 need 20 + 33 + 104 + 34 + 6 = 197. The max keeps a count of 0 rows
// from taking 52 off, and the min stops the window at the height available.
int32_t HauteurClientIdentification(int32_t lignes, int32_t hauteurHaut, int32_t hauteurBoutons, int32_t hauteurEcran) {
  const int32_t toutes = HauteurNouvelleLigneIdentification + hauteurHaut +
                         HauteurLigneIdentification * std::max(0, lignes - 1) + hauteurBoutons + 6;
  return std::min(toutes, hauteurEcran);
}

// ---------------------------------------------------------------- the window

namespace {

// Built at the first call and then shared by the constructor and the registration, so both work
// from one description. Its captions are UTF-8 (é is C3 A9), while the defaults passed to
// TexteCleVersEcran in the constructor are Windows-1252 (é is E9): each literal must keep the
// encoding of its place.
const TDescriptionFiche& DescriptionIdentification() {
  static const TDescriptionFiche description = {
      {"FicheIdentificationEnregistrement", "TForm", "", Bornes(0, 0, 425, 200),
       {"EcnAffIdentificationEnregistrementTitreEntreprise", "Identification du responsable"},
       TPoliceFiche(8, fsBold, "Arial"), clNone, 0,
       {{"BorderStyle", "bsDialog"}, {"Position", "poScreenCenter"}, {"ClientWidth", "419"}}},
      {"PanelHaut", "TPanel", "", Empiler().Taille(TPlacement::Reste, 33),
       {"EcnAffIdentificationEnregistrementSelectionnerEntreprise",
        "S\xC3\xA9lectionner l'entreprise correspondant \xC3\xA0 votre saisie"},
       {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      {"ListeEnregistrements", "TLumStringList", "", Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {},
       TPoliceFiche(8, fsBold, "Arial"), clWhite, 0,
       {{"FixedCols", "0"}, {"FixedRows", "0"}, {"DefaultRowHeight", "51"}, {"ScrollBars", "ssVertical"}},
       {{"SurSelection", "ListeEnregistrementsSurSelection"},
        {"SurRequeteModification", "ListeEnregistrementsSurRequeteModification"}}},
      {"PanelBtn", "TPanel", "", Empiler().Taille(TPlacement::Reste, 34), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
      {"BtnValider", "TButton", "PanelBtn", BoutonBarre(), {"EcnAffIdentificationEnregistrementValider", "Valider"}, {},
       clNone, 0, {{"ModalResult", "mrOk"}}},
      {"BtnAnnuler", "TButton", "PanelBtn", BoutonBarre(), {"EcnAffIdentificationEnregistrementAnnuler", "Annuler"}, {},
       clNone, 0, {{"ModalResult", "mrCancel"}}},
  };
  return description;
}

using FIE = TFicheIdentificationEnregistrement;
// The names here must be spelled as in the event pairs of the description, since the name is the
// one link between an event and its method.
const TGestionnairesFiche& GestionnairesIdentification() {
  static const TGestionnairesFiche gestionnaires = {
      {"ListeEnregistrementsSurSelection", &FIE::ListeEnregistrementsSurSelection},
      {"ListeEnregistrementsSurRequeteModification", &FIE::ListeEnregistrementsSurRequeteModification},
  };
  return gestionnaires;
}

}  // namespace

TFicheIdentificationEnregistrement::TFicheIdentificationEnregistrement(TComponent* AOwner, uint8_t Genre_,
                                                                       uint32_t Entreprise, const std::string& Nom)
    : TForm(AOwner), Genre(Genre_) {
  ConstruireFiche(*this, DescriptionIdentification(), GestionnairesIdentification());
  PanelHaut = &ControleFiche<TPanel>(*this, "PanelHaut");
  ListeEnregistrements = &ControleFiche<TLumStringList>(*this, "ListeEnregistrements");
  PanelBtn = &ControleFiche<TPanel>(*this, "PanelBtn");
  BtnValider = &ControleFiche<TButton>(*this, "BtnValider");
  BtnAnnuler = &ControleFiche<TButton>(*this, "BtnAnnuler");
  // Nothing is selected yet; the selection handler enables the button once a valid row is chosen.
  BtnValider->SetEnabled(false);
  const bool entreprise = Genre == GenreIdentificationEntreprise;
  // Replaces the caption of the description, which is written for the company case, according to
  // Genre. The top panel's text is replaced in the same way.
  SetCaption(entreprise ? TexteCleVersEcran("EcnAffIdentificationEnregistrementTitreEntreprise", "Identification de l'entreprise")
                        : TexteCleVersEcran("EcnAffIdentificationEnregistrementTitreMaitreDeStage",
                                            "Identification du ma\xEEtre de stage"));
  PanelHaut->SetCaption(
      entreprise ? TexteCleVersEcran("EcnAffIdentificationEnregistrementSelectionnerEntreprise",
                                     "S\xE9lectionner l'entreprise correspondant \xE0 votre saisie")
                 : TexteCleVersEcran("EcnAffIdentificationEnregistrementSelectionnerMaitreDeStage",
                                     "S\xE9lectionner le ma\xEEtre de stage correspondant \xE0 votre saisie"));
  // Taken once and not refreshed while the window is open. It must be filled before the row count
  // and heights are set, as both are drawn from it.
  Candidats = DonnerLignesIdentification(Genre, Entreprise, Nom);
  TLumStringList& l = *ListeEnregistrements;
  l.SetLumOptions(AvecModification);
  l.SupprimerColonnes();
  // One column paints the whole row through DessinerLigne, because a row holds up to three lines
  // of text and the first row has its own look.
  l.AjouterColonne("1", 415, nullptr, nullptr,
                   [this](TLumStringList* liste, int32_t, int32_t row, TRect& r, TListLumDrawState etat) {
                     DessinerLigne(liste, row, r, etat);
                   },
                   nullptr, "");
  l.DefinirNombreLignes(int32_t(Candidats.size()), 1, 0);
  for (int32_t rang = 0; rang < int32_t(Candidats.size()); ++rang)
    l.DefinirHauteurLigne(l.FixedRows() + rang, HauteurLigneIdentificationDeRang(rang));
  // The screen's height less the window's frame and caption.
  SetClientSize(ClientWidth(), HauteurClientIdentification(int32_t(Candidats.size()), PanelHaut->Height(),
                                                           PanelBtn->Height(), Screen().Height - (Height() - ClientHeight())));
  // The controls are placed again after the client size is set, as the list takes the height left
  // between the two panels.
  ReplacerControles(*this);
}

TFicheIdentificationEnregistrement::~TFicheIdentificationEnregistrement() {
  // The pointer is cleared only if it still designates this form, so destroying an older form
  // cannot lose a newer one.
  if (FicheIdentificationEnregistrement == this) FicheIdentificationEnregistrement = nullptr;
}

void TFicheIdentificationEnregistrement::DessinerLigne(TLumStringList* l, int32_t row, TRect& r, TListLumDrawState etat) {
  const int32_t rang = row - l->FixedRows();
  if (rang < 0 || rang >= int32_t(Candidats.size())) return;
  const TLigneIdentification& c = Candidats[size_t(rang)];
  TCanvas& canvas = l->Canvas();
  const bool selectionnee = (etat & gdSelected) != 0;
  if (rang == 0) {
    // A selected row keeps the colours already set on the canvas. TColor holds blue, green, red in
    // that order, so 0xFFFF80 is a light cyan.
    if (!selectionnee) {
      canvas.Brush.Color = TColor(0xFFFF80);
      canvas.Font.Color = clNavy;
    }
    canvas.Font.Style = canvas.Font.Style | fsBold;
    DessinerTexteCellule(canvas, r, 2, 2, TexteBaseVersEcran(c.Ligne1), DT_LEFT | DT_SINGLELINE);
    return;
  }
  if (!selectionnee) canvas.Brush.Color = clWindow;
  // The background has to be painted first, since the three texts below are drawn transparently.
  canvas.FillRect(r);
  // Heights of 52 and 51 both give 17 pixels a line, so the candidates look alike whatever their
  // rank.
  const int32_t tiers = (r.Bottom - r.Top) / 3;
  const std::string* lignes[] = {&c.Ligne1, &c.Ligne2, &c.Ligne3};
  for (int32_t i = 0; i < 3; ++i)
    DessinerTexteCelluleTransparent(canvas, {r.Left, r.Top + i * tiers, r.Right, r.Top + (i + 1) * tiers}, 2, 1,
                                    TexteBaseVersEcran(*lignes[i]), DT_LEFT | DT_SINGLELINE);
}

void TFicheIdentificationEnregistrement::ListeEnregistrementsSurSelection(TLumCustomAbstractList*) {
  TLumStringList& l = *ListeEnregistrements;
  // ligne counts from 1, with 0 for no selection. Selecting the second row gives 2 and reads
  // Candidats[1], the first existing record.
  const int32_t ligne = l.DonnerNombreLignesSelectionnees() > 0 ? l.DonnerLigneSelectionnee(1) : 0;
  const bool une = ligne >= 1 && ligne <= int32_t(Candidats.size());
  Choix = une ? Candidats[size_t(ligne) - 1].Article : 0;
  BtnValider->SetEnabled(une);
  // The new-record row: the caller goes on creating.
  if (une && ligne == 1) ModalResult = mrOk;
}

// Sets Choix itself instead of relying on the selection handler having run. The answer is false in
// every case, because the double click is a choice and not the start of an edit in the list.
bool TFicheIdentificationEnregistrement::ListeEnregistrementsSurRequeteModification(TLumCustomAbstractList*,
                                                                                   TListCoord Cellule) {
  // A double click on a row takes it, as "Valider" does.
  const int32_t rang = Cellule.Y - ListeEnregistrements->FixedRows();
  if (rang >= 0 && rang < int32_t(Candidats.size())) {
    Choix = Candidats[size_t(rang)].Article;
    ModalResult = mrOk;
  }
  return false;
}

// ---------------------------------------------------------------- openers

namespace {
uint32_t Identifier(uint8_t genre, uint32_t entreprise, const std::string& nom) {
  if (nom.empty()) return 0;
  // A form still waiting from an earlier call is withdrawn from the waiting list before it is
  // deleted, so that it is not freed a second time from there.
  if (RetirerFicheALiberer(FicheIdentificationEnregistrement)) delete FicheIdentificationEnregistrement;
  FicheIdentificationEnregistrement = new TFicheIdentificationEnregistrement(&Application(), genre, entreprise, nom);
  TFicheIdentificationEnregistrement* f = FicheIdentificationEnregistrement;
  const TModalResult resultat = f->ShowModal();
  // Selecting a row already fills Choix, so a user who selects a company and then cancels would
  // leave a record number there. Testing for mrOk discards it.
  const uint32_t choix = resultat == mrOk ? f->Choix : 0;
  // The form is queued for freeing and not deleted here. choix was copied beforehand, so nothing
  // reads the form after this call.
  AjouterFicheALiberer(f, FicheIdentificationEnregistrement);
  return choix;
}
}  // namespace

uint32_t IdentifierEntreprise(const std::string& RaisonSociale) {
  // The company argument is 0 because the search for companies does not use it.
  return Identifier(GenreIdentificationEntreprise, 0, RaisonSociale.substr(0, 50));
}

uint32_t IdentifierMaitreDeStage(uint32_t Entreprise, const std::string& Nom) {
  return Identifier(GenreIdentificationMaitreDeStage, Entreprise, Nom.substr(0, 20));
}

void EnregistrerFicheIdentificationEnregistrement() {
  EnregistrerDescriptionFiche("FicheIdentificationEnregistrement", DescriptionIdentification(), GestionnairesIdentification());
}

}  // namespace korvale
