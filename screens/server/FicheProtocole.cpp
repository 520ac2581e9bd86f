/*
 * Shows the protocol trace as a table whose rows are read from the trace itself, with no copy of
 * the entries kept here. A display manager turns a row counted from 1 and a column name into an
 * entry index and a column index, and the window hands it to the text columns. The trace calls the
 * window back through a hook, the window then counts the rows again, and the destructor withdraws
 * that hook. AfficherFicheProtocole creates the window on first use, and the registration function
 * ties it to two hooks of the server component.
 */
#include "screens/server/FicheProtocole.h"

#include "network/orders/VclRadirir.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/lists/ColonnesTexte.h"

namespace korvale {

TFicheProtocole* FicheProtocole = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheProtocole);

namespace {

const TDescriptionFiche DescriptionProtocole = {
    {"FicheProtocole", "TForm", "", Bornes(100, 100, 600, 400), {"", "Trace protocole de communication"}, {}, clNone, 0,
     {}, {{"OnResize", "FormResize"}, {"OnShow", "FormShow"}}},
    {"LumPanel2", "TLumPanel", "", Aligner(alBottom, 41)},
    {"BtnFermer", "TButton", "LumPanel2", BoutonBarre(), {"", "Fermer"}, {}, clNone, 0, {{"ModalResult", "mrCancel"}},
     {{"OnClick", "BtnFermerClick"}}},
    {"LumPanel1", "TLumPanel", "", Aligner(alClient)},
    {"ListeTraces", "TLumSortedStringList", "LumPanel1", Aligner(alClient)},
};
const TGestionnairesFiche GestionnairesProtocole = {
    {"FormResize", &TFicheProtocole::FormResize},
    {"FormShow", &TFicheProtocole::FormShow},
    {"BtnFermerClick", &TFicheProtocole::BtnFermerClick},
};

}  // namespace

TGestionAffichageTrace::TGestionAffichageTrace(const TTraceProtocole& trace)
    : TGestionAffichageEnMemoire({"1", "2", "3", "4", "5", "6"}), trace_(trace) {}

void TGestionAffichageTrace::CompterLignes() { NombreLignes = static_cast<int32_t>(trace_.DonnerNombre()); }

void TGestionAffichageTrace::DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) {
  // Column names are "1" to "6": "3" gives '3' - '1' = 2, and a name that is not one character
  // long gives -1.
  const int colonne = nom.size() == 1 ? nom[0] - '1' : -1;
  // Rows count from 1 and entries from 0; without the test, row 0 would wrap to 4294967295 in
  // unsigned arithmetic.
  texte = position >= 1 ? trace_.TexteCellule(position - 1, colonne) : std::string();
}

bool TGestionAffichageTrace::PositionnerSurLigne(uint32_t position) {
  return position >= 1 && trace_.DonnerEntree(position - 1) != nullptr;
}

TFicheProtocole::TFicheProtocole(TComponent* AOwner, TTraceProtocole& trace)
    : TForm(AOwner), trace_(trace), gestion_(trace) {
  ConstruireFiche(*this, DescriptionProtocole, GestionnairesProtocole);
  ListeTraces = &ControleFiche<TLumSortedStringList>(*this, "ListeTraces");
  TLumStringList& l = *ListeTraces->Liste();
  l.SetFixedCols(0);
  l.SupprimerColonnes();
  std::vector<TColonneTexte> colonnes;
  for (int c = 0; c < TTraceProtocole::NombreColonnes; ++c) {
    TColonneTexte t{std::to_string(c + 1), TTraceProtocole::LargeurColonne(c), "", TTraceProtocole::TitreColonne(c)};
    t.AlignementTitre = DT_CENTER;
    t.AlignementCellule = c == 2 ? DT_CENTER : DT_LEFT;
    colonnes.push_back(t);
  }
  TOptionsColonnesTexte options;
  options.Marge = 2;
  DeclarerColonnesTexte(*ListeTraces, gestion_, colonnes, options);
  // The callback holds this window's address, so the destructor must withdraw it before the window
  // goes.
  trace_.DefinirSurActualiser([this] { Actualiser(); });
  l.SetRowCount(l.FixedRows());   // nothing listed until shown
  FormResize(this);
  Actualiser();
}

TFicheProtocole::~TFicheProtocole() {
  trace_.DefinirSurActualiser(nullptr);
  if (FicheProtocole == this) FicheProtocole = nullptr;
}

void TFicheProtocole::FormResize(TComponent*) {
  const int32_t largeur = ListeTraces->Liste()->CalculerLargeurTotale() + 10;
  // The comparison ends the loop that a resize from within the resize handler could otherwise
  // start.
  if (ClientWidth() != largeur) SetClientSize(largeur, ClientHeight());
}

// (The form is not visible yet when it is told of its showing.)
void TFicheProtocole::FormShow(TComponent*) {
  gestion_.CompterLignes();
  ActualiserLignesTexte(*ListeTraces->Liste(), gestion_);
}

void TFicheProtocole::BtnFermerClick(TComponent*) { Close(); }

void TFicheProtocole::Actualiser() {
  // A hidden window does no work here; FormShow counts the rows again when it returns.
  if (!Visible()) return;
  gestion_.CompterLignes();
  ActualiserLignesTexte(*ListeTraces->Liste(), gestion_);
}

void AfficherFicheProtocole() {
  // The destructor resets FicheProtocole, so a window that was destroyed is created anew here.
  if (!FicheProtocole) FicheProtocole = new TFicheProtocole(&Application(), DonnerTraceProtocole());
  FicheProtocole->Show();
}

void FermerFicheProtocole() {
  if (FicheProtocole && FicheProtocole->Visible()) FicheProtocole->Close();
}

void EnregistrerFicheProtocole() {
  EnregistrerDescriptionFiche("FicheProtocole", DescriptionProtocole, GestionnairesProtocole);
  // The server component shows its trace here, and closes the window when it goes.
  TBcRadirir::CrochetAfficherTraceProtocole().Installer("FicheProtocole", [](TBcRadirir&) { AfficherFicheProtocole(); });
  TBcRadirir::CrochetFermerTraceProtocole().Installer("FicheProtocole", [](TBcRadirir&) { FermerFicheProtocole(); });
}

}  // namespace korvale
