/*
 * Builds the page that lists the dispensations of the selected students. A selection change
 * reaches ActualiserListeDispenses through a hook; it sets the title, then RemplirListeDispenses
 * rebuilds the global rows and gives the list their numbers, from which TGestionAffichageDispenses
 * derives the cell texts. The form pointer, the rows and the active flag are shared by these
 * functions. Showing the page sets the flag before the first refresh; hiding it clears the flag
 * and the rows, then queues the form for release.
 */
#include "screens/attendance/EcnAffListeDispense.h"

#include <algorithm>
#include <cstdio>

#include "database/xi/Xi.h"
#include "domain/reference/KorDureesSemaines.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/schoollife/KorDispense.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorMatiere.h"
#include "foundation/text/Traduction.h"
#include "screens/attendance/KorGrilleAbsence.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/LumPanel.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"
#include "ui/lists/LumSortedStringList.h"
#include "ui/wait/Patience.h"

namespace korvale {

std::vector<TLigneDispense> LignesDispenses;
bool ListeDispensesActive = false;
TFicheAffichageListeDispense* FicheAffichageListeDispense = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffichageListeDispense);

namespace {

constexpr const char* UNITE_DISPENSES = "EcnAffListeDispense";

// Pads with zeros so that comparing texts orders them like numbers: 42 on a width of 8 gives
// "00000042", which sorts before "00000100". This holds for values that are not negative and fit
// the width.
std::string Chiffres(int64_t valeur, int largeur) {
  char tampon[32];
  std::snprintf(tampon, sizeof tampon, "%0*lld", largeur, static_cast<long long>(valeur));
  return tampon;
}

// The rows as the list shows them; "ColOrdre", never shown, keeps the rows' own order.
class TGestionAffichageDispenses : public TGestionAffichageListeSecondaire {
 public:
  // These names must match the branches of DonnerTexteCellule and, ColOrdre aside, the columns of
  // ColonnesDispenses; a name without a branch yields an empty text.
  TGestionAffichageDispenses()
      : TGestionAffichageListeSecondaire(
            {"ColOrdre", "ColNomEleve", "ColClasse", "ColMatiere", "ColPeriode", "ColHeures", "ColLibelle"}) {}
  // `ident` is a row number from 1 in LignesDispenses, not a record number.
  void DonnerTexteCellule(const std::string& nom, uint32_t ident, std::string& texte, bool pourTri) override {
    texte.clear();
    // MasquerListeDispenses empties the rows while the list may still hold their numbers, so a
    // stale number gives an empty cell.
    if (ident < 1 || ident > LignesDispenses.size()) return;
    const TLigneDispense& l = LignesDispenses[ident - 1];
    // For sorting, the period becomes its start then its end, eight digits each: days 45000 to
    // 45010 give "0004500000045010", so equal starts are decided by the end. Hours sort by their
    // number of places, since their displayed text would not order correctly.
    if (nom == "ColOrdre") texte = Chiffres(ident, 8);
    else if (nom == "ColNomEleve") texte = l.NomEleve;
    else if (nom == "ColClasse") texte = l.NomClasse;
    else if (nom == "ColMatiere") texte = l.Matiere;
    else if (nom == "ColPeriode") texte = pourTri ? Chiffres(int64_t(l.Debut), 8) + Chiffres(int64_t(l.Fin), 8) : l.Periode;
    else if (nom == "ColHeures") texte = pourTri ? Chiffres(l.Places, 8) : l.Volume;
    else if (nom == "ColLibelle") texte = l.Libelle;
  }
};

const std::vector<TColonneTexte>& ColonnesDispenses() {
  static const std::vector<TColonneTexte> colonnes = {
      {"ColNomEleve", 160, "EcnAffListeDispenseEleve", "\xC3\x89l\xC3\xA8ve"},
      {"ColClasse", 60, "EcnAffListeDispenseClasse", "Classe"},
      {"ColMatiere", 140, "EcnAffListeDispenseMatiere", "Mati\xC3\xA8re"},
      {"ColPeriode", 190, "EcnAffListeDispensePeriode", "P\xC3\xA9riode"},
      {"ColHeures", 70, "EcnAffListeDispenseHeures", "Heures", false, DT_CENTER, DT_CENTER},
      {"ColLibelle", 160, "EcnAffListeDispenseLibelle", "Libell\xC3\xA9"},
  };
  return colonnes;
}

// The total's label takes its position and width from the column ColHeures of ListeDispenses, so
// renaming either means changing it here too. The constructor looks the controls up by these same
// names.
TDescriptionFiche ConstruireDescriptionListeDispense() {
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  return {
      {"FicheAffichageListeDispense", "TForm", "", Bornes(0, 0, 820, 420), {"", "Dispenses"}, TPoliceFiche(8, 0, "Arial"),
       clNone, 0, {{"BorderStyle", "bsNone"}}},
      {"PanelListeDispense", "TLumPanel", "", Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clWhite, 0,
       plat},
      {"TitreListeDispense", "TLabel", "PanelListeDispense", Empiler(4, 4), {}, TPoliceFiche(10, fsBold)},
      {"ListeDispenses", "TLumSortedStringList", "PanelListeDispense", Empiler(4, 5).Taille(0, 0), {},
       TPoliceFiche(8, 0, "Arial"), clWhite, 0, {{"FixedCols", "0"}, {"DefaultRowHeight", "18"}, {"ScrollBars", "ssBoth"}}},
      {"PanelTotalDispenses", "TPanel", "PanelListeDispense", Empiler(0, 5).Taille(TPlacement::Reste, 18), {}, {},
       clWhite, 0, plat},
      {"LabelTotalDispenses", "TLabel", "PanelTotalDispenses",
       EmpilerLigne().SousColonne("ListeDispenses", "ColHeures").LargeurColonnes("ListeDispenses", "ColHeures").Taille(0, 16),
       {}, TPoliceFiche(8, fsBold), clNone, 0, {{"AutoSize", "False"}, {"Alignment", "taCenter"}}},
  };
}

const TDescriptionFiche& DescriptionListeDispense() {
  static const TDescriptionFiche d = ConstruireDescriptionListeDispense();
  return d;
}

const TGestionnairesFiche& GestionnairesListeDispense() {
  static const TGestionnairesFiche g = {};
  return g;
}

}  // namespace

// The display manager is created before the body runs because the columns are declared against it.
TFicheAffichageListeDispense::TFicheAffichageListeDispense(TComponent* AOwner)
    : TForm(AOwner), gestion_(std::make_unique<TGestionAffichageDispenses>()) {
  ConstruireFiche(*this, DescriptionListeDispense(), GestionnairesListeDispense());
  PanelListeDispense = &ControleFiche<TLumPanel>(*this, "PanelListeDispense");
  TitreListeDispense = &ControleFiche<TLabel>(*this, "TitreListeDispense");
  ListeDispenses = &ControleFiche<TLumSortedStringList>(*this, "ListeDispenses");
  LabelTotalDispenses = &ControleFiche<TLabel>(*this, "LabelTotalDispenses");
  TOptionsColonnesTexte options;
  options.PreparerTitre = [](TCanvas& canvas) { canvas.Font.Style = fsBold; };
  DeclarerColonnesTexte(*ListeDispenses, *gestion_, ColonnesDispenses(), options);
}

TFicheAffichageListeDispense::~TFicheAffichageListeDispense() {
  // The global is reset only when it designates this form, so destroying another instance leaves
  // it alone.
  if (FicheAffichageListeDispense == this) FicheAffichageListeDispense = nullptr;
}

void CreerTableDispenses() { LignesDispenses.clear(); }
void LibererTableDispenses() { LignesDispenses.clear(); }

void RemplirListeDispenses() {
  if (FicheAffichageListeDispense == nullptr) return;
  TFicheAffichageListeDispense& f = *FicheAffichageListeDispense;
  const std::vector<uint32_t> eleves = DonnerSelectionListeAnnexe(5);
  ExecuterAvecPatience(TraduireCleOuDefaut("KorConstTraitementEnCours", "Traitement en cours..."), [&] {
    CreerTableDispenses();
    for (uint32_t eleve : eleves) {
      std::string nomEleve;
      int32_t positionEleve = 0;
      // Read once per student and copied into his rows; if the record is not found, the name stays
      // empty and the position 0.
      TableEleve().SurReference(eleve, [&] {
        nomEleve = DonnerNomEleve(2);
        positionEleve = int32_t(DonnerPositionArticleXi(TableEleve().Xi(), eleve, 2));
        return true;
      });
      for (uint32_t dispense : DonnerDispensesEleve(eleve))
        TableDispense().SurReference(dispense, [&] {
          const TArticleDispense a = DispenseCourante();
          TLigneDispense l;
          l.Dispense = dispense;
          TableMatiere().SurReference(a.Matiere, [&] {
            l.Matiere = MatiereCourante().Libelle.Lire();
            l.PositionMatiere = int32_t(DonnerPositionArticleXi(TableMatiere().Xi(), a.Matiere, 2));
            return true;
          });
          // These three calls take no argument and work on the current dispensation, so they must
          // stay inside this callback.
          l.Periode = DonnerTextePeriodeDispense();
          l.Volume = DonnerTexteDureeDispense();
          l.Places = DonnerNombrePlacesDispense();
          l.Libelle = a.Commentaire.Lire();
          l.PositionEleve = positionEleve;
          l.NomEleve = nomEleve;
          // The student's class when the dispensation starts, whatever class is current now.
          l.NomClasse = DonnerNomClasseDeReference(DonnerClasseDeEleveALaDate(eleve, a.Debut));
          // The raw dates are kept beside the period's text because the sort key is made from
          // them.
          l.Debut = a.Debut;
          l.Fin = a.Fin;
          LignesDispenses.push_back(std::move(l));
          return true;
        });
    }
  });
  TGestionAffichageListeSecondaire& g = static_cast<TGestionAffichageListeSecondaire&>(f.Gestion());
  // The source numbers run from 1 to the row count and must be in place before Initialiser.
  g.IdentsSource.clear();
  for (uint32_t i = 1; i <= LignesDispenses.size(); ++i) g.IdentsSource.push_back(i);
  g.Initialiser();
  // Visibility depends on the students, not on the rows: a selected student without dispensation
  // shows an empty list.
  const bool visible = !eleves.empty();
  f.ListeDispenses->SetVisible(visible);
  ActualiserLignesTexte(*f.ListeDispenses->Liste(), g);
  f.ListeDispenses->Liste()->DefinirColonneVisibleParNom("ColNomEleve", eleves.size() > 1);
  // A long subject or comment widens its column; what the page cannot hold, the list's sideways
  // bar reaches.
  f.ListeDispenses->Liste()->ElargirColonnesAuContenu();
  // The places are added up and converted once: rows of 4 and 6 places give the text for 10, with
  // no duration text to parse.
  int32_t places = 0;
  for (const TLigneDispense& l : LignesDispenses) places += l.Places;
  std::string total;
  NombrePlacesVersTexteDuree(places, total);
  f.LabelTotalDispenses->SetCaption(TexteBaseVersEcran(total));
  f.LabelTotalDispenses->SetVisible(visible && LignesDispenses.size() > 1);
  f.ListeDispenses->Liste()->InvaliderListe();
  // Done last, because the total's label follows the hours column, whose place may just have
  // changed with the widths.
  AjusterTailleListeDispenses();
}

void AjusterTailleListeDispenses() {
  if (FicheAffichageListeDispense) ReplacerControles(*FicheAffichageListeDispense);
}

void ActualiserListeDispenses() {
  // The form can still exist after the page was hidden, so the flag is tested as well as the
  // pointer.
  if (!ListeDispensesActive || FicheAffichageListeDispense == nullptr) return;
  TFicheAffichageListeDispense& f = *FicheAffichageListeDispense;
  const std::vector<uint32_t> eleves = DonnerSelectionListeAnnexe(5);
  // The absence grid's students follow the selection (ascending, once each).
  std::vector<uint32_t> grille = eleves;
  // Sorting works on a copy: a selection of 12, 7, 12 gives the grid 7, 12.
  std::sort(grille.begin(), grille.end());
  grille.erase(std::unique(grille.begin(), grille.end()), grille.end());
  DefinirElevesGrilleAbsences(grille);
  std::string titre = "  ";
  if (eleves.empty()) {
    titre += TexteCleVersEcran("EcnAffListeDispenseSelectionnerEleve", "S\xE9lectionnez un \xE9l\xE8ve");
  } else if (eleves.size() == 1) {
    std::string nom;
    // The comma expression stores the name and then returns true to SurReference.
    TableEleve().SurReference(eleves[0], [&] { return nom = DonnerNomEleve(3), true; });
    titre += TexteCleVersEcran("EcnAffListeDispenseDispenseDe", "Dispenses de") + " " + TexteBaseVersEcran(nom);
  } else {
    titre += TexteCleVersEcran("EcnAffListeDispenseElevesSelectionnes", "Dispenses des \xE9l\xE8ves s\xE9lectionn\xE9s");
  }
  f.TitreListeDispense->SetCaption(titre);
  RemplirListeDispenses();
}

void AfficherListeDispenses(TWinControl* zone, TControl* apres) {
  if (zone == nullptr) return;
  // A form that was waiting for its release is taken off the queue and deleted here, and a new one
  // is built below.
  if (FicheAffichageListeDispense && RetirerFicheALiberer(FicheAffichageListeDispense)) {
    delete FicheAffichageListeDispense;
    FicheAffichageListeDispense = nullptr;
  }
  if (FicheAffichageListeDispense == nullptr) FicheAffichageListeDispense = new TFicheAffichageListeDispense(&Application());
  TFicheAffichageListeDispense& f = *FicheAffichageListeDispense;
  f.PanelListeDispense->Hide();
  DockerEmpile(f, *f.PanelListeDispense, *zone, Empiler().Taille(TPlacement::Reste, TPlacement::Reste), apres);
  f.PanelListeDispense->Show();
  // Set before the refresh, which returns at once while the flag is false.
  ListeDispensesActive = true;
  ActualiserListeDispenses();
}

void MasquerListeDispenses() {
  if (!ListeDispensesActive) return;
  ListeDispensesActive = false;
  LibererTableDispenses();
  TFicheAffichageListeDispense* f = FicheAffichageListeDispense;
  if (f == nullptr) return;
  f->PanelListeDispense->Hide();
  // The panel goes back onto its own form before that form is queued, so the display area no
  // longer holds a control about to be released.
  DockerEmpile(*f, *f->PanelListeDispense, *f, Empiler().Taille(TPlacement::Reste, TPlacement::Reste));
  f->PanelListeDispense->Show();
  AjouterFicheALiberer(FicheAffichageListeDispense, FicheAffichageListeDispense);
}

// Call once at start-up; until then a change of selection does not reach this page.
void InitialiserAffichageListeDispense() {
  EnregistrerDescriptionFiche("FicheAffichageListeDispense", DescriptionListeDispense(), GestionnairesListeDispense());
  CrochetsEcrans().ActualiserListeDispenseSurSelection.Installer(UNITE_DISPENSES, ActualiserListeDispenses);
}

}  // namespace korvale
