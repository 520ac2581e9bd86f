/*
 * Shows two lists side by side after a GEP import, lets the user mark old students for deletion,
 * and supplies the same lists to the printout. The form keeps no copy of the data: its painters
 * and `Actualiser` read the controller, and the click handlers change the controller before
 * refreshing. The installer connects three separate services: running the window, launching a
 * print definition, and giving that print the lists of the window currently open.
 */
#include "exchange/bases/windows/EcnMAJElevesPostImportGEP.h"

#include <functional>
#include <string>
#include <utility>

#include "exchange/bases/windows/EcnBaseGEP1.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "printing/ImpressionCompteur.h"
#include "printing/ImpressionNouveauxElevesGEP.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/controls/LumPanel.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

namespace {

const TLigneFiche::TPaires SansBiseauEleves = {{"BevelOuter", "bvNone"}};
// Both lists share these properties. They start with the title row alone; `Actualiser` sets the
// real row count.
const TLigneFiche::TPaires ProprietesListeEleves = {
    {"FixedCols", "0"}, {"FixedRows", "1"}, {"RowCount", "1"}, {"DefaultRowHeight", "18"}, {"ScrollBars", "ssVertical"}};
const TLigneFiche::TPaires LibelleLong = {{"WordWrap", "True"}};

// The left panel is sized from the name column, 250 + 30 = 280, and the right list needs 250 + 40
// = 290 for its two columns.
constexpr int32_t kLargeurNom = 250, kLargeurCoche = 40;
// The three colour components are equal, so this is a light grey whatever order they are stored
// in.
constexpr TColor kFondAvecDonnees = static_cast<TColor>(0xE1E1E1);

// A key's French text for the screen (UTF-8).
std::string TexteEleves(const char* cle, const char* defaut) {
  return PageDeCodeVersUTF8(TraduireCleOuDefaut(cle, defaut), 1252);
}

// The two lists sit in panels: the left one has a fixed width and the right one takes the rest. In
// the right panel's title bar the button takes 90 on the right and the label fills the remainder.
// Most captions are empty here because the constructor sets them from translations.
const TDescriptionFiche DescriptionMAJElevesPostImportGEP = {
    {"FicheMAJElevesPostImportGEP", "TForm", "", Bornes(0, 0, 640, 520), {}},
    {"PanelBoutons", "TLumPanel", "", Aligner(alBottom, 41), {}, {}, clNone, 0, SansBiseauEleves},
    {"BtnValider", "TButton", "PanelBoutons", BoutonBarre(), {}, {}, clNone, 0, {},
     {{"OnClick", "BtnValiderClick"}}},
    {"BtnImprimer", "TButton", "PanelBoutons", BoutonBarre(), {}, {}, clNone, 0, {},
     {{"OnClick", "BtnImprimerClick"}}},
    {"PanelTextes", "TLumPanel", "", Aligner(alTop, 96), {}, {}, clNone, 0, SansBiseauEleves},
    {"Label1", "TLabel", "PanelTextes", Bornes(8, 4, 620, 18), {}, {}, clNone, 0, LibelleLong},
    {"Label2", "TLabel", "PanelTextes", Bornes(8, 22, 620, 18), {}, {}, clNone, 0, LibelleLong},
    {"Label3", "TLabel", "PanelTextes", Bornes(8, 40, 620, 18), {}, {}, clNone, 0, LibelleLong},
    {"Label4", "TLabel", "PanelTextes", Bornes(8, 58, 620, 18), {}, {}, clNone, 0, LibelleLong},
    {"Label5", "TLabel", "PanelTextes", Bornes(8, 76, 620, 18), {}, {}, clNone, 0, LibelleLong},
    {"PanelMessage", "TLumPanel", "", Aligner(alBottom, 24), {}, {}, clNone, 0, SansBiseauEleves},
    {"LabelEnRouge", "TLabel", "PanelMessage", Bornes(8, 4, 620, 18), {}, {9, fsBold}, clRed},
    {"PanelNouveaux", "TLumPanel", "", Aligner(alLeft, kLargeurNom + 30), {}, {}, clNone, 0, SansBiseauEleves},
    {"LabelNouveaux", "TLabel", "PanelNouveaux", Aligner(alTop, 22), {}, {9, fsBold}},
    {"ListeNouveauxEleves", "TLumStringList", "PanelNouveaux", Aligner(alClient), {}, {}, clNone, 0,
     ProprietesListeEleves},
    {"PanelAnciens", "TLumPanel", "", Aligner(alClient), {}, {}, clNone, 0, SansBiseauEleves},
    {"PanelTitreAnciens", "TLumPanel", "PanelAnciens", Aligner(alTop, 22), {}, {}, clNone, 0, SansBiseauEleves},
    {"BtnSupprimer", "TButton", "PanelTitreAnciens", Aligner(alRight, 90), {}, {}, clNone, 0, {{"ShowHint", "True"}},
     {{"OnClick", "BtnSupprimerClick"}}},
    {"LabelAnciens", "TLabel", "PanelTitreAnciens", Aligner(alClient), {}, {9, fsBold}},
    {"ListeAnciensEleves", "TLumStringList", "PanelAnciens", Aligner(alClient), {}, {}, clNone, 0,
     ProprietesListeEleves, {{"OnMouseUp", "ListeAnciensElevesMouseUp"}}},
};

// Binds the names used in the description to the methods. A handler renamed in one table must be
// renamed in the other.
const TGestionnairesFiche GestionnairesMAJElevesPostImportGEP = {
    {"ListeAnciensElevesMouseUp", &TFormMAJElevesPostImportGEP::ListeAnciensElevesMouseUp},
    {"BtnSupprimerClick", &TFormMAJElevesPostImportGEP::BtnSupprimerClick},
    {"BtnImprimerClick", &TFormMAJElevesPostImportGEP::BtnImprimerClick},
    {"BtnValiderClick", &TFormMAJElevesPostImportGEP::BtnValiderClick},
};

}  // namespace

// The controller is held by reference and must outlive the form. The steps depend on each other:
// build the controls, fetch the lists, set the captions, define the columns, then call
// `Actualiser`, which uses all of them.
TFormMAJElevesPostImportGEP::TFormMAJElevesPostImportGEP(TComponent* AOwner, TFicheMAJElevesPostImportGEP& fiche)
    : TForm(AOwner), Fiche(fiche) {
  ConstruireFiche(*this, DescriptionMAJElevesPostImportGEP, GestionnairesMAJElevesPostImportGEP);
  ListeNouveauxEleves = &ControleFiche<TLumStringList>(*this, "ListeNouveauxEleves");
  ListeAnciensEleves = &ControleFiche<TLumStringList>(*this, "ListeAnciensEleves");
  SetCaption("   " + TexteEleves("EcnMAJElevesPostImportGEPTitre", "\xC9l\xE8ves apr\xE8s l'import GEP"));
  // The bytes are code page 1252, converted by `TexteEleves`. The literal is split after `\xE9`
  // where the next letter is an "e", because "e" is also a hexadecimal digit and would otherwise
  // be read as part of the escape.
  const char* const labels[5][2] = {
      {"EcnMAJElevesPostImportGEPLabel1", "Les \xE9l\xE8ves de gauche viennent d'\xEAtre import\xE9s depuis GEP."},
      {"EcnMAJElevesPostImportGEPLabel2", "Les \xE9l\xE8ves de droite sont dans la base mais GEP ne les conna\xEEt plus."},
      {"EcnMAJElevesPostImportGEPLabel3", "Cochez ceux qui doivent \xEAtre supprim\xE9s de la base."},
      {"EcnMAJElevesPostImportGEPLabel4", "Un \xE9l\xE8ve qui a des donn\xE9" "es dans la base n'est jamais supprim\xE9."},
      {"EcnMAJElevesPostImportGEPLabel5", "\xAB Fermer \xBB supprime les \xE9l\xE8ves coch\xE9s."}};
  // The control names start at 1 and the array at 0: entry 0 goes to "Label1", entry 4 to
  // "Label5".
  for (int32_t i = 0; i < 5; ++i)
    ControleFiche<TLabel>(*this, "Label" + std::to_string(i + 1)).SetCaption(TexteEleves(labels[i][0], labels[i][1]));
  ControleFiche<TLabel>(*this, "LabelEnRouge")
      .SetCaption(TexteEleves("EcnMAJElevesPostImportGEPElevesEnRouge",
                              "Les \xE9l\xE8ves en rouge ont des donn\xE9" "es dans la base : ils ne peuvent pas \xEAtre supprim\xE9s."));
  // Decided once, when the window is built; `Actualiser` does not look at it again, so marking
  // students does not make the message appear or disappear.
  ControleFiche<TLumPanel>(*this, "PanelMessage").SetVisible(Fiche.MessageElevesEnRouge());
  ControleFiche<TButton>(*this, "BtnImprimer").SetCaption(TexteEleves("EcnMAJElevesPostImportGEPElevesImprimer", "Imprimer"));
  ControleFiche<TButton>(*this, "BtnValider").SetCaption(TexteEleves("EcnMAJElevesPostImportGEPElevesFermer", "Fermer"));
  ControleFiche<TButton>(*this, "BtnSupprimer").SetCaption(TexteEleves("EcnMAJElevesPostImportGEPSupprimer", "Supprimer"));

  // A name column: the name of the row's student, in red when `rouge` says so.
  const std::string titreNom = TexteEleves("EcnMAJElevesPostImportGEPNom", "Nom");
  // `titreNom` can be captured by reference here because this helper is used only inside the
  // constructor. The painters it creates live as long as the columns, so they hold their own
  // copies of the title and of both functions.
  const auto colonneNom = [&titreNom](TLumStringList& liste, std::function<size_t()> nombre,
                                      std::function<std::pair<std::string, bool>(size_t)> eleve) {
    // Clears the list's columns, so this helper has to run before any further column is added to
    // the same list.
    liste.SupprimerColonnes();
    liste.AjouterColonne(
        "1", kLargeurNom,
        [titreNom](TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState) { DessinerTitreListeImport(l, r, titreNom); },
        nullptr,
        [nombre, eleve](TLumStringList* l, int32_t, int32_t row, TRect& r, TListLumDrawState) {
          const size_t i = size_t(row - l->FixedRows());
          // A row above the first student gives a negative number, which becomes a huge `size_t`
          // and is stopped by this same test. So is a row past the end of the list.
          if (i >= nombre()) return;
          const auto [nom, rouge] = eleve(i);
          TCanvas& canvas = l->Canvas();
          canvas.Brush.Color = clWhite;
          // The colour is set for every cell, since the canvas would otherwise keep the red of a
          // student painted earlier.
          canvas.Font.Color = rouge ? clRed : clBlack;
          DessinerTexteCellule(canvas, r, 3, 1, PageDeCodeVersUTF8(nom, 1252), DT_SINGLELINE | DT_LEFT);
        },
        nullptr, titreNom);
  };
  // New students are passed with `false`, so the left list is never red.
  colonneNom(*ListeNouveauxEleves, [this] { return Fiche.Nouveaux().size(); },
             [this](size_t i) { return std::pair{Fiche.Nouveaux()[i], false}; });
  // The right list turns red on `AvecDonnees`, the same field that greys the tick column.
  colonneNom(*ListeAnciensEleves, [this] { return Fiche.Anciens().size(); },
             [this](size_t i) { return std::pair{Fiche.Anciens()[i].Nom, Fiche.Anciens()[i].AvecDonnees}; });
  const std::string titreSuppr = TexteEleves("EcnMAJElevesPostImportGEPSuppr", "Suppr.");
  // Added after `colonneNom`, which has just emptied the list's columns. The mouse handler
  // recognises this column by its name "2".
  ListeAnciensEleves->AjouterColonne(
      "2", kLargeurCoche,
      [titreSuppr](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
        DessinerTitreListeImport(liste, r, titreSuppr);
      },
      nullptr,
      [this](TLumStringList* liste, int32_t, int32_t row, TRect& r, TListLumDrawState) {
        const size_t i = size_t(row - liste->FixedRows());
        // As in the name column, the unsigned index makes one comparison reject rows on both sides
        // of the list.
        if (i >= Fiche.Anciens().size()) return;
        const auto& a = Fiche.Anciens()[i];
        TCanvas& canvas = liste->Canvas();
        canvas.Brush.Color = a.AvecDonnees ? kFondAvecDonnees : clWhite;
        canvas.FillRect(r);
        // The tick follows the controller's mark alone; the grey background is only a hint and
        // decides nothing.
        if (a.Marque) DessinerCocheAssistant(canvas, r);
      },
      nullptr, titreSuppr);
  Actualiser();
}

void TFormMAJElevesPostImportGEP::Actualiser() {
  const auto nombre = [](size_t n) { return " " + std::to_string(n); };
  ControleFiche<TLabel>(*this, "LabelNouveaux")
      .SetCaption(TexteEleves("EcnMAJElevesPostImportGEPNouveauxEleves", "Nouveaux \xE9l\xE8ves :") +
                  nombre(Fiche.Nouveaux().size()));
  ControleFiche<TLabel>(*this, "LabelAnciens")
      .SetCaption(TexteEleves("EcnMAJElevesPostImportGEPElevesGEP", "\xC9l\xE8ves absents de GEP :") +
                  nombre(Fiche.Anciens().size()));
  // One marked student is enough to change the hint, which announces what the next click on the
  // button will do: unmark all if there is a mark, otherwise mark those without data. An empty
  // list gives the second hint.
  bool marques = false;
  for (const auto& a : Fiche.Anciens()) marques = marques || a.Marque;
  ControleFiche<TButton>(*this, "BtnSupprimer").Hint =
      marques ? TexteEleves("EcnMAJElevesPostImportGEPHintANePasSupprimer", "Ne supprimer aucun \xE9l\xE8ve")
              : TexteEleves("EcnMAJElevesPostImportGEPHintASupprimer", "Supprimer tous les \xE9l\xE8ves sans donn\xE9" "es");
  // The title row is added to each count: 3 new students make 4 rows.
  ListeNouveauxEleves->SetRowCount(int32_t(Fiche.Nouveaux().size()) + ListeNouveauxEleves->FixedRows());
  ListeAnciensEleves->SetRowCount(int32_t(Fiche.Anciens().size()) + ListeAnciensEleves->FixedRows());
  ListeNouveauxEleves->Invalidate();
  ListeAnciensEleves->Invalidate();
}

void TFormMAJElevesPostImportGEP::ListeAnciensElevesMouseUp(TComponent*, TMouseButton Button, TShiftState, int32_t X,
                                                             int32_t Y) {
  if (Button != mbLeft) return;
  int32_t col = -1, row = -1;
  ListeAnciensEleves->DonnerCelluleSouris(X, Y, col, row);
  std::string nom;
  ListeAnciensEleves->DonnerNomColonneAPosition(col + 1, nom);
  const int32_t ancien = row - ListeAnciensEleves->FixedRows();
  // Only the tick column reacts, and the title row gives -1, which must be stopped before the
  // conversion to `size_t`.
  if (nom != "2" || ancien < 0) return;
  // No test of `AvecDonnees` is made here: the click is passed on for any student, and the
  // controller decides whether the mark may change. The repaint then shows its answer.
  Fiche.BasculerMarque(size_t(ancien));
  Actualiser();
}

// The button deletes nothing; it changes marks, and the deletion waits for `BtnValiderClick`.
void TFormMAJElevesPostImportGEP::BtnSupprimerClick(TComponent*) {
  Fiche.BasculerToutesMarques();
  Actualiser();
}

void TFormMAJElevesPostImportGEP::BtnImprimerClick(TComponent*) { Fiche.Imprimer(); }

void TFormMAJElevesPostImportGEP::BtnValiderClick(TComponent*) {
  // With any other result `ModalResult` is left alone and the window stays open, marks included.
  if (Fiche.Valider() == 1) ModalResult = mrOk;
}

void InstallerFicheMAJElevesPostImportGEP() {
  EnregistrerDescriptionFiche("FicheMAJElevesPostImportGEP", DescriptionMAJElevesPostImportGEP,
                              GestionnairesMAJElevesPostImportGEP);
  // The caller gets 1 when the form closed with `mrOk`; closing it another way gives 2.
  ServicesChangementsClasse().ExecuterAnciensEleves.Installer(
      "EcnMAJElevesPostImportGEP", [](TFicheMAJElevesPostImportGEP& fiche) {
        TFormMAJElevesPostImportGEP forme(nullptr, fiche);
        return forme.ShowModal() == mrOk ? int32_t(1) : int32_t(2);
      });
  // The print object is created for this one run and receives the definition's name as its caller
  // gave it.
  ServicesChangementsClasse().Imprimer.Installer("EcnMAJElevesPostImportGEP", [](const std::string& definition) {
    TDefinitionImpression impression;
    impression.Executer(definition);
  });
  // The printout prints the window shown, marks included.
  DonnerSourceNouveauxElevesImpression().listes.Installer("EcnMAJElevesPostImportGEP", [] {
    TListesNouveauxElevesImpression listes;
    // The print asks for the lists when it needs them, so they reflect the marks of that moment.
    // With no window open the pointer is null and both lists are returned empty.
    if (const TFicheMAJElevesPostImportGEP* fiche = TFicheMAJElevesPostImportGEP::Ouverte()) {
      listes.Nouveaux = fiche->Nouveaux();
      // Each old student is copied with its data flag and its mark, so the returned lists no
      // longer depend on the window.
      for (const auto& a : fiche->Anciens()) listes.Anciens.push_back({a.Nom, a.AvecDonnees, a.Marque});
    }
    return listes;
  });
}

}  // namespace korvale
