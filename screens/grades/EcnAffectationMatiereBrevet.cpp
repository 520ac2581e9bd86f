/*
 * Lets the user tie a student's taught subjects to a brevet discipline by setting each subject's
 * family. Rules that need no window read and write the database; the dialog shows their rows and
 * passes the edited ones back. On show, the rows are rebuilt from the current selection and the
 * displayed sheet. Clicks then alter ticks in memory only, and validation compares them with the
 * database and rebuilds the sheet if a subject moved. The form's description, its handler table
 * and the names looked up by the constructor must stay in step. Two small helpers, for a bounded
 * date and identifier kinds, stand apart from this flow.
 */
#include "screens/grades/EcnAffectationMatiereBrevet.h"

#include <algorithm>
#include <cmath>

#include "database/xi/Xi.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorMetaMatiere.h"
#include "foundation/text/Traduction.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/grades/EcnAffFicheBrevet.h"
#include "screens/grades/KorAffFicheBrevet.h"
#include "toolkit/ui/StdCtrls.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

// Points to the dialog while one exists; the destructor resets it, so code using it must allow for
// null.
TFicheAffectationMatiereBrevet* FicheAffectationMatiereBrevet = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAffectationMatiereBrevet);

// ---------------------------------------------------------------- rules

std::vector<TLigneAffectationMatiereBrevet> RemplirAffectationMatiereBrevet(uint32_t discipline,
                                                                            const std::vector<uint32_t>& eleves,
                                                                            uint32_t classe) {
  std::vector<TLigneAffectationMatiereBrevet> lignes;
  // A class number of 0 means that no sheet supplies a class. It gives the same empty result as
  // selecting no student or several, so callers need no check of their own.
  if (eleves.size() != 1 || classe == 0) return lignes;
  const uint32_t eleve = eleves[0];
  TTableDomaine::TPosition pRelation(TableRelationClasseEleve()), pService(TableService()),
      pMatiere(TableMatiere());
  if (!PositionnerRelationClasseEleve(eleve, classe)) return lignes;
  // This reads the current membership record, so it depends on the successful positioning just
  // above. Its start and end dates then limit which services are visited.
  const TArticleRelationClasseEleve appartenance = RelationClasseEleveCourante();
  std::vector<uint32_t> matieres;
  ParcourirServicesDeEleve(eleve, appartenance.Debut, appartenance.Fin, [&] {
    const TArticleService& s = ServiceCourant();
    // Only main services that name a subject count; the others add nothing to the list.
    if (EstServicePrincipal(s) && s.Matiere != 0) matieres.push_back(s.Matiere);
    return false;
  });
  // Sorting comes first because unique removes only adjacent duplicates. Subjects 7, 3, 7 become
  // 3, 7, 7 and then 3, 7, so a subject taught in two services gives one row.
  std::sort(matieres.begin(), matieres.end());
  matieres.erase(std::unique(matieres.begin(), matieres.end()), matieres.end());
  for (uint32_t matiere : matieres)
    TableMatiere().SurReference(matiere, [&] {
      const TArticleMatiere& m = MatiereCourante();
      TLigneAffectationMatiereBrevet l;
      // The initial tick mirrors the stored family, so validating an untouched list writes
      // nothing.
      l.Cochee = m.MetaMatiere == discipline;
      l.Position = DonnerPositionArticleXi(TableMatiere().Xi(), matiere, 2);
      l.Matiere = matiere;
      l.Texte = m.Libelle.Lire();
      lignes.push_back(l);
      return true;
    });
  // The rows were gathered in record number order, which means nothing to the user; this puts them
  // in display order.
  std::sort(lignes.begin(), lignes.end(),
            [](const TLigneAffectationMatiereBrevet& a, const TLigneAffectationMatiereBrevet& b) {
              return a.Position < b.Position;
            });
  return lignes;
}

// The ident tells apart the codes of subjects with the same text: "MATHS" with ident 42 gives
// "MATHS_42".
std::string DonnerCodeNouvelleFamilleBrevet(const std::string& texte, uint32_t identSuivant) {
  return (texte + "_" + std::to_string(identSuivant)).substr(0, 31);
}

bool ValiderAffectationMatiereBrevet(uint32_t discipline, const std::vector<TLigneAffectationMatiereBrevet>& lignes) {
  // Without this check, a discipline of 0 would put the ticked subjects in family 0.
  if (discipline == 0) return false;
  TTableDomaine::TPosition pMatiere(TableMatiere()), pFamille(TableMetaMatiere());
  bool change = false;
  for (const TLigneAffectationMatiereBrevet& l : lignes)
    TableMatiere().SurReference(l.Matiere, [&] {
      // The family is read again from the database rather than taken from the row, so the decision
      // rests on the subject's state at validation, not on its state when the list was filled.
      const uint32_t famille = MatiereCourante().MetaMatiere;
      if (l.Cochee) {
        // A subject already in the discipline is not rewritten, and the result becomes true only
        // when a write succeeds.
        if (famille != discipline && ModifierMetaMatiereDeMatiere(discipline)) change = true;
        return true;
      }
      // An unticked subject that belongs to another family, or to none, is left alone. One with no
      // text is skipped too, since the new family's code is built from it.
      if (l.Texte.empty() || famille != discipline) return true;
      const std::string code = DonnerCodeNouvelleFamilleBrevet(l.Texte, TableMetaMatiere().ProchainIdent());
      // If the family cannot be created, the subject stays in the discipline and the loop goes on
      // with the next row.
      if (!CreerMetaMatiere(code, "", 1)) return true;
      // This relies on the creation leaving the new family as the current record of its table;
      // nothing may move that position between the two calls.
      if (ModifierMetaMatiereDeMatiere(TableMetaMatiere().NumeroCourant())) change = true;
      return true;
    });
  return change;
}

// Dates are day counts whose fraction is the time, so floor keeps the whole day. With a year
// starting on day 45000, the bounds are 45000 and 45363: day 44990 gives 45000 and day 45400 gives
// 45363.
double DonnerDateDuJour(bool borner) {
  const double jour = std::floor(MaintenantCalendrier());
  if (!borner) return jour;
  const double debut = std::floor(ParametresBase().DebutAnneeScolaire);
  return std::clamp(jour, debut, debut + 363);
}

// The pairs follow the field order of the structure: guardians, teachers, students. The static
// table is built once, so the returned reference stays valid.
const TTypesIdentifiantENT& TypesIdentifiantENT() {
  static const TTypesIdentifiantENT types = {
      {"Nom + Pr\xE9nom + Code INE", "Identifiant ENT"},
      {"NUMEN", "Identifiant ENT"},
      {"Code INE", "Identifiant ENT"},
  };
  return types;
}

// ---------------------------------------------------------------- the dialog

namespace {

// The description and the column declarations share these widths. The list is 30 + 200 + 7 = 237
// wide, so changing a column here also resizes the list.
constexpr int32_t kLargeurCocheAffectation = 30, kLargeurMatiereAffectation = 200, kHauteurLigneAffectation = 18;

// Each entry names its parent, and the names of controls and handlers are matched as text
// elsewhere in this file. Accented captions here are UTF-8, while those passed to
// TexteCleVersEcran below use one byte per accent, so a text cannot be copied from one to the
// other unchanged.
const TDescriptionFiche DescriptionAffectationMatiereBrevet = {
    {"FicheAffectationMatiereBrevet", "TForm", "", Bornes(0, 0, 245, 365),
     {"EcnAffectationMatiereBrevetCaption", "Mati\xC3\xA8res de la discipline"}, TPoliceFiche(8, 0, "Arial"), clNone, 0,
     {{"BorderStyle", "bsDialog"}, {"BorderIcons", "biSystemMenu"}, {"Position", "poScreenCenter"}},
     {{"OnShow", "FormShow"}}},
    {"PanelAffectationMatiereBrevet", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    // The title over the list, the list as wide as its two columns, the buttons' bar.
    {"PanelTitre", "TPanel", "PanelAffectationMatiereBrevet", Aligner(alTop, 44), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"LabelTitre", "TLabel", "PanelTitre", Empiler(4, 6).Taille(TPlacement::Reste, TPlacement::Reste),
     {"EcnAffectationMatiereBrevetLabelTitreCaption", "Cochez les mati\xC3\xA8res \xC3\xA9quivalentes \xC3\xA0 la discipline brevet"},
     TPoliceFiche(8, fsBold), clNone, 0, {{"AutoSize", "False"}, {"WordWrap", "True"}}},
    {"PanelBoutons", "TPanel", "PanelAffectationMatiereBrevet", Aligner(alBottom, 37), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"BoutonValider", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstValider", "Valider"}, {}, clNone, 0,
     {{"ModalResult", "mrOk"}}, {{"OnClick", "BoutonValiderClick"}}},
    {"BoutonAnnuler", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstAnnuler", "Annuler"}, {}, clNone, 0,
     {{"ModalResult", "mrCancel"}}},
    {"PanelHaut", "TPanel", "PanelAffectationMatiereBrevet", Aligner(alClient), {}, {}, clNone, 0,
     {{"BevelOuter", "bvNone"}}},
    {"ListeTroisieme", "TLumStringList", "PanelHaut",
     Empiler(2, 2).Taille(kLargeurCocheAffectation + kLargeurMatiereAffectation + 7, TPlacement::Reste), {}, {}, clWhite, 0,
     {{"DefaultRowHeight", std::to_string(kHauteurLigneAffectation)}, {"FixedRows", "1"}, {"ScrollBars", "ssVertical"}},
     {{"OnMouseDown", "ListeTroisiemeMouseDown"}}},
    // The fourth form has no subjects here: its list stays empty and hidden.
    {"ListeQuatrieme", "TLumStringList", "PanelHaut", Bornes(0, 0, 0, 0), {}, {}, clWhite, 0, {{"Visible", "False"}}},
};

// Links the handler names written in the description to methods; a name must be spelled the same
// in both places.
const TGestionnairesFiche& GestionnairesAffectationMatiereBrevet() {
  using F = TFicheAffectationMatiereBrevet;
  static const TGestionnairesFiche g = {
      {"FormShow", &F::FormShow},
      {"BoutonValiderClick", &F::BoutonValiderClick},
      {"ListeTroisiemeMouseDown", &F::ListeTroisiemeMouseDown},
  };
  return g;
}

}  // namespace

TFicheAffectationMatiereBrevet::TFicheAffectationMatiereBrevet(TComponent* AOwner, uint32_t discipline, int32_t mode)
    : TForm(AOwner), Discipline(discipline), Mode(mode) {
  // The controls must be built before they can be looked up by name, and the columns come last
  // because they need ListeTroisieme.
  ConstruireFiche(*this, DescriptionAffectationMatiereBrevet, GestionnairesAffectationMatiereBrevet());
  const auto p = [this](const char* nom) { return &ControleFiche<TPanel>(*this, nom); };
  PanelAffectationMatiereBrevet = p("PanelAffectationMatiereBrevet");
  PanelHaut = p("PanelHaut");
  PanelTitre = p("PanelTitre");
  PanelBoutons = p("PanelBoutons");
  ListeQuatrieme = &ControleFiche<TLumStringList>(*this, "ListeQuatrieme");
  ListeTroisieme = &ControleFiche<TLumStringList>(*this, "ListeTroisieme");
  LabelTitre = &ControleFiche<TLabel>(*this, "LabelTitre");
  BoutonAnnuler = &ControleFiche<TButton>(*this, "BoutonAnnuler");
  BoutonValider = &ControleFiche<TButton>(*this, "BoutonValider");
  DeclarerColonnes();
}

TFicheAffectationMatiereBrevet::~TFicheAffectationMatiereBrevet() {
  // The test matters because windows are released late: an older dialog destroyed after a new one
  // has opened must not clear the new one's pointer.
  if (FicheAffectationMatiereBrevet == this) FicheAffectationMatiereBrevet = nullptr;
}

void TFicheAffectationMatiereBrevet::DeclarerColonnes() {
  TLumStringList& l = *ListeTroisieme;
  // Clearing first lets the method run again without doubling the columns.
  l.SupprimerColonnes();
  // Turns a list row into its subject, or null outside the data. With one fixed row, list row 0
  // gives -1 and so null, and list row 1 gives the first subject. The painters keep a copy of this
  // function and read Lignes at each paint, so a changed tick needs only a redraw.
  const auto ligne = [this](int32_t row) -> const TLigneAffectationMatiereBrevet* {
    const int32_t n = row - ListeTroisieme->FixedRows();
    return n >= 0 && size_t(n) < Lignes.size() ? &Lignes[size_t(n)] : nullptr;
  };
  // The title row is one cell over both columns.
  const auto titre = [](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
    TCanvas& c = liste->Canvas();
    // Both columns use this painter, and each paints the full width of the two. The title
    // therefore comes out whole whichever cell is drawn last.
    const TRect e = liste->DonnerEtendueColonnes("0", "1");
    TRect z{e.Left, r.Top, e.Right, r.Bottom};
    c.Brush.Color = clBtnFace;
    c.FillRect(z);
    c.Font.Style = fsBold;
    c.Font.Color = clBlack;
    DessinerTexteCentre(c, z, TexteCleVersEcran("EcnAffectationMatiereBrevet3eme", "Classe de 3\xE8me"), true);
    // The canvas belongs to the list, so bold is removed here to keep it from reaching cells drawn
    // later.
    c.Font.Style = 0;
  };
  l.AjouterColonne("0", kLargeurCocheAffectation, titre, {},
                   [ligne](TLumStringList* liste, int32_t, int32_t row, TRect& r, TListLumDrawState) {
                     const TLigneAffectationMatiereBrevet* x = ligne(row);
                     if (x != nullptr && x->Cochee) DessinerImageCentree(liste->Canvas(), r, ImagesCochesEcrans(), 0);
                   },
                   {}, "");
  l.AjouterColonne("1", kLargeurMatiereAffectation, titre, {},
                   [ligne](TLumStringList* liste, int32_t, int32_t row, TRect& r, TListLumDrawState) {
                     // The text is converted only when painted; the row keeps the base text, from
                     // which validation builds the family code.
                     if (const TLigneAffectationMatiereBrevet* x = ligne(row))
                       DessinerTexteCellule(liste->Canvas(), r, 4, 2, TexteBaseVersEcran(x->Texte), DT_LEFT | DT_SINGLELINE);
                   },
                   {}, "");
}

// Replaces the rows with the stored state, so ticks not yet validated are lost.
void TFicheAffectationMatiereBrevet::Remplir() {
  const TEtatFicheBrevet* fiche = FicheBrevetAffichee();
  Lignes = RemplirAffectationMatiereBrevet(Discipline, DonnerSelectionListeAnnexe(5), fiche != nullptr ? fiche->Classe : 0);
  // The extra row is the title: eight subjects give nine rows, and an empty list still shows its
  // title.
  ListeTroisieme->SetRowCount(1 + int32_t(Lignes.size()));
  ListeTroisieme->InvaliderListe();
}

// The captions are set again here because the title label ends with the name of this dialog's
// discipline, which the fixed description cannot hold. Controls are placed again last, once the
// texts are final.
void TFicheAffectationMatiereBrevet::FormShow(TComponent*) {
  SetCaption(TexteCleVersEcran("EcnAffectationMatiereBrevetCaption", "Mati\xE8res de la discipline"));
  LabelTitre->SetCaption(TexteCleVersEcran("EcnAffectationMatiereBrevetLabelTitreCaption",
                                           "Cochez les mati\xE8res \xE9quivalentes \xE0 la discipline brevet") +
                         " " + TexteBaseVersEcran(DonnerLibelleMetaMatiereDeReference(Discipline, false)));
  Remplir();
  ReplacerControles(*this);
}

void TFicheAffectationMatiereBrevet::ListeTroisiemeMouseDown(TComponent*, TMouseButton Button, TShiftState, int32_t X,
                                                             int32_t Y) {
  if (Button != mbLeft) return;
  int32_t col = -1, row = -1;
  ListeTroisieme->DonnerCelluleSouris(X, Y, col, row);
  const int32_t n = row - ListeTroisieme->FixedRows();
  // Rejects clicks outside the subjects: the title row gives -1, and a row still at its initial -1
  // gives -2.
  if (n < 0 || size_t(n) >= Lignes.size()) return;
  Lignes[size_t(n)].Cochee = !Lignes[size_t(n)].Cochee;
  ListeTroisieme->InvaliderListe();
}

// The sheet is rebuilt only if a subject changed family. Closing is left to the button's
// ModalResult in the description.
void TFicheAffectationMatiereBrevet::BoutonValiderClick(TComponent*) {
  if (ValiderAffectationMatiereBrevet(Discipline, Lignes)) ReconstruireFicheBrevet();
}

void OuvrirAffectationMatiereBrevet(uint32_t discipline, int32_t mode) {
  AfficherFicheModaleALiberer(FicheAffectationMatiereBrevet, discipline, mode);
}

void InitialiserAffectationMatiereBrevet() {
  // Registers the same description and handler table that the constructor uses, so both keep
  // describing one form.
  EnregistrerDescriptionFiche("FicheAffectationMatiereBrevet", DescriptionAffectationMatiereBrevet,
                              GestionnairesAffectationMatiereBrevet());
}

}  // namespace korvale
