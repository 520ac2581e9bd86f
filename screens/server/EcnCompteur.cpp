/*
 * Builds a modal form from a static description table, fills its list with counter rows and its
 * two labels with state texts, and supplies a printed report with rows of the same kind. The
 * form's constructor does the loading: it stores the rows in its display manager, declares the
 * columns, counts the lines and then refreshes the list. Cell texts and colours are read from that
 * manager by position, so the window shows the rows as they were when it was built. The report
 * goes another way: its source calls `DonnerLignesCompteurs` again for each row it is asked for.
 */
#include "screens/server/EcnCompteur.h"

#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/text/ChaineUnicode.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "printing/ImpressionCompteur.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/StdCtrls.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"

namespace korvale {

TFicheCompteur* FicheCompteur = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheCompteur);

namespace {

// Each entry gives a control's name, its class and its parent, an empty parent meaning the form
// itself. The constructor looks up "ListeInfosCompteur", "LabelEtat" and "LabelVerifier" by these
// strings, so a control renamed here must be renamed there too.
const TDescriptionFiche DescriptionCompteur = {
    {"FicheCompteur", "TForm", "", Bornes(120, 60, 560, 700), {"", "Information compteurs"}, {}, clNone, 0,
     {{"BorderStyle", "bsDialog"}}},
    {"PanelBas", "TPanel", "", Aligner(alBottom, 41), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"BtnFermer", "TButton", "PanelBas", BoutonBarre(), {"KorConstFermer", "Fermer"}, {}, clNone, 0,
     {{"ModalResult", "mrCancel"}}, {{"OnClick", "BtnFermerClick"}}},
    {"BtnImprimer", "TButton", "PanelBas", BoutonBarre(), {"", "Imprimer"}, {}, clNone, 0, {},
     {{"OnClick", "BtnImprimerClick"}}},
    {"PanelVerifier", "TPanel", "", Aligner(alBottom, 66), {"", "VALEURS A VERIFIER APRES IMPORT"}, {0, fsBold},
     clNone, 0, {{"BevelOuter", "bvNone"}, {"Alignment", "taLeftJustify"}}},
    {"LabelVerifier", "TLabel", "PanelVerifier", Aligner(alBottom, 48)},
    {"PanelEtat", "TPanel", "", Aligner(alBottom, 180), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"LabelEtat", "TLabel", "PanelEtat", Aligner(alClient), {}, {0, 0, "Liberation Mono"}},
    {"PanelListe", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"LabelTitre", "TLabel", "PanelListe", Aligner(alTop, 20), {"", "Valeur des compteurs"}, {0, fsBold}},
    {"ListeInfosCompteur", "TLumStringList", "PanelListe", Aligner(alClient)},
};
// The names must match the "OnClick" values of the description above, since the two tables are
// joined by text.
const TGestionnairesFiche GestionnairesCompteur = {
    {"BtnFermerClick", &TFicheCompteur::BtnFermerClick},
    {"BtnImprimerClick", &TFicheCompteur::BtnImprimerClick},
};

// Of the state labels, the last three are the ones to check after an import.
constexpr size_t EcnCompteurLibellesApresImport = 3;

}  // namespace

// `NombreLignes` is a copy of the size, so this has to run again after `Lignes` changes.
void TGestionAffichageCompteurs::CompterLignes() { NombreLignes = static_cast<int32_t>(Lignes.size()); }

// Positions start at 1, so position 1 reads `Lignes[0]`; position 0 or one past the last row gives
// an empty text. Column "4" has no test of its own: a name other than "1", "2" or "3" gets
// `Nombre`.
void TGestionAffichageCompteurs::DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position,
                                                             std::string& texte) {
  texte.clear();
  if (position < 1 || position > Lignes.size()) return;
  const TLigneCompteur& l = Lignes[position - 1];
  texte = nom == "1" ? l.Libelle : nom == "2" ? l.Compteur : nom == "3" ? l.Ident : l.Nombre;
}

TFicheCompteur::TFicheCompteur(TComponent* AOwner, const TEtatCompteurs& etat) : TForm(AOwner) {
  // Must come first, because the `ControleFiche` lookups below need the controls it creates.
  ConstruireFiche(*this, DescriptionCompteur, GestionnairesCompteur);
  ListeInfosCompteur = &ControleFiche<TLumStringList>(*this, "ListeInfosCompteur");
  gestion_.Lignes = DonnerLignesCompteurs();
  TLumStringList& l = *ListeInfosCompteur;
  l.SetFixedCols(0);
  l.SupprimerColonnes();
  // The label column takes what the three 50-wide columns, 10 spare units and two line widths
  // leave, but at least 80. With a client width of 558 and lines of 1 that is 558 - 2 - 160 = 396;
  // with a client width of 200 it would be 38, so 80 is used.
  const int32_t largeurLibelle = std::max(80, l.ClientWidth() - 2 * l.ListLineWidth() - 160);
  std::vector<TColonneTexte> colonnes = {{"1", largeurLibelle, "", "Libelle"},
                                         {"2", 50, "", "Compteur"},
                                         {"3", 50, "", "Ident"},
                                         {"4", 50, "", "Nbr"}};
  for (TColonneTexte& c : colonnes) c.AlignementCellule = DT_RIGHT;
  TOptionsColonnesTexte options;
  // A counter behind its table's highest ident paints its row red.
  options.PreparerCellule = [this](TCanvas& canvas, const std::string&, uint32_t position) {
    // The position is checked before it indexes the rows, and black is set explicitly so that a
    // cell does not depend on the colour left by the one painted before.
    const bool rouge = position >= 1 && position <= gestion_.Lignes.size() && gestion_.Lignes[position - 1].Rouge;
    canvas.Font.Color = rouge ? clRed : clBlack;
  };
  DeclarerColonnesTexte(l, gestion_, colonnes, options);
  // `Lignes` was filled directly, so the count must be brought up to date before the list is
  // refreshed from the manager.
  gestion_.CompterLignes();
  ActualiserLignesTexte(l, gestion_);
  const std::vector<std::string> libelles = DonnerLibellesEtatCompteurs(etat);
  std::string haut, bas;
  for (size_t i = 0; i < libelles.size(); ++i) {
    // With 8 labels, i + 3 >= 8 holds from i = 5, so labels 0 to 4 go to the upper text and 5 to 7
    // to the lower one. Adding to `i` instead of subtracting from the size avoids an unsigned wrap
    // when there are fewer than three labels; they then all go to the lower text.
    std::string& cible = i + EcnCompteurLibellesApresImport >= libelles.size() ? bas : haut;
    cible += (cible.empty() ? "" : "\n") + TexteBaseVersEcran(libelles[i]);
  }
  ControleFiche<TLabel>(*this, "LabelEtat").SetCaption(haut);
  ControleFiche<TLabel>(*this, "LabelVerifier").SetCaption(bas);
}

void TFicheCompteur::BtnFermerClick(TComponent*) { ModalResult = mrCancel; }

void TFicheCompteur::BtnImprimerClick(TComponent*) {
  TDefinitionImpression definition;
  // No rows are passed here: the report reads them from the source set up by
  // `DefinirSourceCompteursImpression`, not from this window.
  definition.Executer("ImpressionCompteur");
}

void AfficherCompteurs(const TEtatCompteurs& etat) { AfficherFicheModaleALiberer(FicheCompteur, etat); }

void DefinirSourceCompteursImpression() {
  TSourceCompteursImpression& source = DonnerSourceCompteursImpression();
  // Each function is installed only if its slot is still empty, so a repeated call keeps what is
  // already there.
  if (!source.ligne)
    source.ligne.Installer("EcnCompteur", [](int32_t i) {
      const std::vector<TLigneCompteur> lignes = DonnerLignesCompteurs();
      // The index starts at 0 here, unlike the list positions. An index outside the rows gives a
      // default record, which also covers rows that went away between two calls.
      if (i < 0 || static_cast<size_t>(i) >= lignes.size()) return TLigneCompteurImpression{};
      const TLigneCompteur& l = lignes[static_cast<size_t>(i)];
      return TLigneCompteurImpression{l.Libelle, l.Compteur, l.Ident, l.Nombre};
    });
  if (!source.nomBase)
    source.nomBase.Installer("EcnCompteur", [] {
      // The base is looked up at each call, not at installation, so the name follows the current
      // base; with no base it is empty.
      TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
      return base ? base->DonnerNomFichier() : std::string();
    });
}

void EnregistrerFicheCompteur() { EnregistrerDescriptionFiche("FicheCompteur", DescriptionCompteur, GestionnairesCompteur); }

}  // namespace korvale
