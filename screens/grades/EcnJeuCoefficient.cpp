/*
 * Shows one service's coefficients in a modal list with one editable line: column "0" holds the
 * standard coefficient and columns "1" and up the class's sets. A column's name is its set number,
 * and the painters and editors turn it back into a set through `DonnerJeuCoefficientColonne`.
 * Painting and editing share the current service row and the global `PeriodeJeux`, which must be
 * set before the sets are counted or looked up. An edit runs with the row's service current in the
 * services table, checks rights, closure and classes, writes the value, then redraws the list.
 */
#include "foundation/text/Traduction.h"
#include "screens/grades/EcnJeuCoefficient.h"

#include <string>

#include "domain/grades/KorCoefficient.h"
#include "domain/grades/KorJeuCoefficient.h"
#include "domain/grades/KorNote.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPeriodesClasse.h"
#include "domain/reference/KorService.h"
#include "foundation/text/ChaineUnicode.h"
#include "screens/general/RegistresFiches.h"
#include "screens/grades/KorAffService.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/entry/ChampsSaisieNote.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "users/DroitsSession.h"

namespace korvale {

TFicheJeuCoefficient* FicheJeuCoefficient = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheJeuCoefficient);

namespace {

// The 400 by 120 bounds are only a start: `MettreEnPageJeuxCoefficients` sets the real client size
// once the number of sets is known. `RowCount` 2 with `FixedRows` 1 leaves one title row and one
// line of values.
const TDescriptionFiche DescriptionJeuCoefficient = {
    {"FicheJeuCoefficient", "TForm", "", Bornes(0, 0, 400, 120), {"", "D\xC3\xA9tail des jeux de coefficient"},
     TPoliceFiche(8, fsBold), clNone, 0, {{"BorderStyle", "bsSingle"}, {"Position", "poScreenCenter"}}},
    // The list as wide as its columns (cut, with its bar, past six), the close button under its
    // right edge.
    {"PanelJeu", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"ListeJeu", "TLumStringList", "PanelJeu", Empiler(10, GAUCHE_LISTE_JEUX), {}, TPoliceFiche(8), clWhite, 0,
     {{"FixedCols", "0"}, {"RowCount", "2"}, {"FixedRows", "1"}, {"DefaultRowHeight", "17"}, {"ScrollBars", "ssHorizontal"}}},
    {"PanelBoutonsJeu", "TPanel", "PanelJeu", Empiler(10, GAUCHE_LISTE_JEUX).Taille(TPlacement::Reste, 25), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}, {"Height", "25"}}},
    {"BoutonFermer", "TButton", "PanelBoutonsJeu", BoutonBarre(), {"KorConstFermer", "Fermer"}, {}, clNone, 0,
     {{"ModalResult", "mrOk"}}},
};

// Paints a whole cell: the background goes first, or it would cover the text. Bold is added to the
// font's existing style rather than replacing it.
void JeuCoefficientTexte(TCanvas& c, const TRect& r, TColor fond, TColor texte, const std::string& valeur) {
  c.Brush.Color = fond;
  c.FillRect(r);
  c.Font.Style = TFontStyles(c.Font.Style | fsBold);
  c.Font.Color = texte;
  DessinerTexteCellule(c, r, 2, 2, valeur, DT_CENTER | DT_SINGLELINE);
}

// Coefficients are whole numbers where 256 is 1.00, the value a set has without a record; 384
// would thus be 1.50.
std::string JeuCoefficientValeur(uint16_t valeur) { return CoefficientVersChaine(static_cast<TNote>(valeur), false); }

// The row's service current in the services table for the time of a read or change.
template <class F>
auto SurServiceLigneJeu(F&& traitement) {
  // `position` must stay a local of this function: it lives until `traitement` has returned, which
  // keeps the service current during the whole treatment. `traitement` is called even without a
  // current row, so it has to test the pointer it receives.
  TTableDomaine::TPosition position(TableService());
  const TLigneService* ligne = LigneServiceCourante();
  if (ligne != nullptr && TableService().Xi() != nullptr) LireArticleXi(TableService().Xi(), ligne->Service);
  return traitement(ligne);
}

}  // namespace

void DefinirPeriodeJeux() { PeriodeJeux = NormaliserPeriodeJeux(PeriodeSelectionnee()); }

void EnregistrerFicheJeuCoefficient() {
  // No handler is needed: the close button acts through its `ModalResult`, and the columns receive
  // their callbacks as lambdas.
  static const TGestionnairesFiche sansGestionnaire;
  EnregistrerDescriptionFiche("FicheJeuCoefficient", DescriptionJeuCoefficient, sansGestionnaire);
}

// `Classe` is read before `FormCreate` because the layout counts that class's sets, and `ListeJeu`
// is looked up before it because the layout adds the columns to it.
TFicheJeuCoefficient::TFicheJeuCoefficient(TComponent* AOwner) : TForm(AOwner) {
  Classe = DonnerNumeroCourantTableDomaine(".CLA");
  ConstruireFiche(*this, DescriptionJeuCoefficient);
  ListeJeu = &ControleFiche<TLumStringList>(*this, "ListeJeu");
  BoutonFermer = &ControleFiche<TButton>(*this, "BoutonFermer");
  FormCreate(this);
}

// The period comes first: the layout lists the sets under `PeriodeJeux`, and a value left by an
// earlier selection would give the wrong number of columns.
void TFicheJeuCoefficient::FormCreate(TComponent*) {
  DefinirPeriodeJeux();
  MettreEnPageJeuxCoefficients();
}

std::string TFicheJeuCoefficient::DonnerLibelleJeuColonne(uint32_t n) const {
  // Column 0 is titled by the selected period, not by `PeriodeJeux`: period 3 gives "Standard",
  // period 8 its own label.
  if (n == 0) {
    const uint32_t periode = PeriodeSelectionnee();
    const std::string texte = periode <= 6 ? TraduireCleOuDefaut("KorJeuCoefficientStandard", "Standard")
                                           : DonnerLibellePeriode(periode);
    return TexteBaseVersEcran(texte);
  }
  // A column whose place matches no set, or a sets table without index, gets an empty title.
  const uint32_t jeu = DonnerJeuCoefficientColonne(Classe, PeriodeJeux, n);
  if (jeu == 0 || TableJeuCoefficient().Xi() == nullptr) return {};
  return TexteBaseVersEcran(CopieArticle<TArticleJeuCoefficient>(TableJeuCoefficient(), jeu).Libelle.Lire());
}

// Sets `PeriodeJeux` again at each read, although the method is const, so a redraw follows the
// selected period. Without a set or a current row it returns 256, the same value as a set without
// record.
uint16_t TFicheJeuCoefficient::DonnerCoefficientJeu(uint32_t n) const {
  DefinirPeriodeJeux();
  const uint32_t jeu = DonnerJeuCoefficientColonne(Classe, PeriodeJeux, n);
  const TLigneService* ligne = LigneServiceCourante();
  if (jeu == 0 || ligne == nullptr) return 256;
  return DonnerCoefficientDuService(ligne->Service, jeu, PeriodeJeux);
}

std::string TFicheJeuCoefficient::DonnerTexteCoefficientJeu(uint32_t n) const {
  return JeuCoefficientValeur(DonnerCoefficientJeu(n));
}

// Rebuilds the columns from the number of sets, then sizes the window around them. The old columns
// are removed first, otherwise a second call would add to them.
void TFicheJeuCoefficient::MettreEnPageJeuxCoefficients() {
  MiseEnPage = MettreEnPageJeux(uint32_t(ListerJeuxClassePeriode(Classe, PeriodeJeux).size()), ListeJeu->ListLineWidth());
  ListeJeu->SupprimerColonnes();
  // `col` counts from 0 while `DonnerNomColonneAPosition` counts from 1, hence `col + 1`. Column
  // names must remain numbers, since `std::stoul` throws on anything else.
  TPeintreColonne titre = [this](TLumStringList* l, int32_t col, int32_t row, TRect& r, TListLumDrawState) {
    std::string nom;
    l->DonnerNomColonneAPosition(col + 1, nom);
    TCanvas& c = l->Canvas();
    c.Brush.Color = clBtnFace;
    c.FillRect(r);
    c.Font.Style = TFontStyles(c.Font.Style | fsBold);
    c.Font.Color = clBlack;
    if (row == 0) DessinerTexteCellule(c, r, 2, 2, DonnerLibelleJeuColonne(uint32_t(std::stoul(nom))), DT_CENTER | DT_SINGLELINE);
  };
  // Set number 0 stands for the standard coefficient. The cell stays empty unless the row is a
  // main service without linked grouped services.
  TPeintreColonne standard = [](TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState) {
    const TLigneService* ligne = LigneServiceCourante();
    std::string valeur;
    if (ligne != nullptr && ligne->Principale && ligne->NombreServicesRegroupesLies == 0)
      valeur = JeuCoefficientValeur(DonnerCoefficientDuService(ligne->Service, 0, PeriodeJeux));
    JeuCoefficientTexte(l->Canvas(), r, COULEUR_LIGNE_PRINCIPALE, clRed, valeur);
  };
  // The cell's colours are chosen from the set's coefficient and the row's general one, which
  // counts as 256 when there is no current row.
  TPeintreColonne jeu = [this](TLumStringList* l, int32_t col, int32_t, TRect& r, TListLumDrawState) {
    std::string nom;
    l->DonnerNomColonneAPosition(col + 1, nom);
    const TLigneService* ligne = LigneServiceCourante();
    const uint16_t valeur = DonnerCoefficientJeu(uint32_t(std::stoul(nom)));
    TColor fond = clWhite, texte = clBlack;
    CouleursCelluleJeu(valeur, ligne != nullptr ? ligne->CoefficientGeneral : int16_t(256), fond, texte);
    JeuCoefficientTexte(l->Canvas(), r, fond, texte, JeuCoefficientValeur(valeur));
  };
  ListeJeu->AjouterColonne("0", MiseEnPage.LargeurColonne, titre, nullptr, standard,
                           [this](TLumStringList*, int32_t col, int32_t row, TypeToucheDeValidation&, bool&) {
                             EditerCoefficientStandard(col, row);
                           },
                           "");
  // `MiseEnPage.Colonnes` includes the standard column added above: with 4, this loop adds "1",
  // "2" and "3".
  for (int32_t n = 1; n < MiseEnPage.Colonnes; ++n)
    ListeJeu->AjouterColonne(std::to_string(n), MiseEnPage.LargeurColonne, titre, nullptr, jeu,
                             [this](TLumStringList*, int32_t col, int32_t row, TypeToucheDeValidation&, bool&) {
                               EditerCoefficientJeu(col, row);
                             },
                             "");
  ListeJeu->SetLumOptions(TLumOptions(AvecModification));
  // From top to bottom: 10 pixels, the list, 10 pixels, the 25-pixel button panel and 10 more; a
  // list 40 high gives 95. The controls are placed again afterwards because their computed places
  // depend on this layout.
  SetClientSize(MiseEnPage.LargeurFenetre, 10 + MiseEnPage.HauteurListe + 10 + 25 + 10);
  ReplacerControles(*this);
}

// Changes the service's general coefficient. A session with a teacher record may do so only where
// `CoefficientSousServiceApplicable` is set; a closed period or a service without classes is
// answered by a message instead of an entry.
void TFicheJeuCoefficient::EditerCoefficientStandard(int32_t col, int32_t row) {
  SurServiceLigneJeu([&](const TLigneService* l) {
    if (l == nullptr || row < ListeJeu->FixedRows()) return;
    TLigneService* ligne = LigneServiceCourante();
    if (!EstSansFicheProfesseur() && !ligne->CoefficientSousServiceApplicable) return;
    const uint32_t periode = PeriodeSelectionnee();
    if (periode != 0 && EstPeriodeClotureePourService(periode, ligne->Service))
      return SignalerDevoirNoteCoefficientNonModifiable(int32_t(ligne->Service));
    if (ligne->NombreClasses == 0) return SignalerCoefficientNonSaisissable(int32_t(ligne->Service));
    TNoteMot valeur = TNoteMot(ligne->CoefficientGeneral);
    TypeToucheDeValidation touche = tvAucune;
    // The service list's position is kept around the entry, and the row is fetched again after it
    // is restored: the pointer taken before the entry is not relied upon.
    EmpilerPositionLigneService();
    const bool valide = SaisirCoefficientDansRect(ListeJeu, ListeJeu->DonnerRectCellule(col, row), true, 0, 0, 0x6300,
                                                  false, ValiderParToucheDeDeplacement, touche, valeur);
    DepilerPositionLigneService();
    if (!valide) return;
    ligne = LigneServiceCourante();
    if (ligne == nullptr) return;
    // The row's own copy is updated along with the base because the set columns take their colours
    // from it. For the same reason the whole list is redrawn, not just this cell.
    ligne->CoefficientGeneral = int16_t(valeur);
    TDescriptionPeriode description;
    description.Genre = 2;
    description.NumeroPeriode = PeriodeJeux;
    ModifierCoefficientGeneralService(ligne->Service, uint16_t(valeur), description);
    ListeJeu->InvaliderListe();
  });
}

// Changes one set's coefficient, only for a session without teacher record. That test follows the
// closure test, so a teacher clicking in a closed period still gets the message, and otherwise
// nothing happens.
void TFicheJeuCoefficient::EditerCoefficientJeu(int32_t col, int32_t row) {
  std::string nom;
  ListeJeu->DonnerNomColonneAPosition(col + 1, nom);
  const uint32_t jeu = DonnerJeuCoefficientColonne(Classe, PeriodeJeux, uint32_t(std::stoul(nom)));
  SurServiceLigneJeu([&](const TLigneService* ligne) {
    if (ligne == nullptr || jeu == 0 || row < ListeJeu->FixedRows()) return;
    const uint32_t periode = PeriodeSelectionnee();
    if (periode != 0 && EstPeriodeClotureePourService(periode, ligne->Service))
      return SignalerDevoirNoteCoefficientNonModifiable(int32_t(ligne->Service));
    if (!EstSansFicheProfesseur()) return;
    if (ligne->NombreClasses == 0) return SignalerCoefficientNonSaisissable(int32_t(ligne->Service));
    TNoteMot valeur = DonnerCoefficientDuService(ligne->Service, jeu, PeriodeJeux);
    TypeToucheDeValidation touche = tvAucune;
    if (!SaisirCoefficientDansRect(ListeJeu, ListeJeu->DonnerRectCellule(col, row), true, 0, 0, 0x6300, false,
                                   ValiderParToucheDeDeplacement, touche, valeur))
      return;
    FixerCoefficientDuService(ligne->Service, jeu, PeriodeJeux, uint16_t(valeur));
    ListeJeu->InvaliderListe();
  });
}

int32_t AfficherJeuxCoefficients() { return int32_t(AfficherFicheModaleALiberer(FicheJeuCoefficient)); }

}  // namespace korvale
