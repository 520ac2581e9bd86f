/*
 * Shows a modal window about the current base: its name, version, date and location, the journal
 * of operations and the record counts. DonnerResumeInformationsBase gathers these into one
 * summary; the form's constructor builds the controls from a data description, fills them from the
 * summary and fits the height to the panels. The journal's cells are painted from the form's
 * Resume member, so that member must stay in place as long as the list can be drawn.
 * AfficherInformationsBase keeps the form after closing and frees a kept one before building the
 * next.
 */
#include "screens/general/EcnAffInformationBase.h"

#include <filesystem>

#include "domain/reference/KorInformationBase.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveParcours.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Version.h"
#include "foundation/system/DisqueVolumeInformations.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/text/ChaineUnicode.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "users/DroitsSession.h"

namespace korvale {

TFicheInformationBase* FicheInformationBase = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheInformationBase);

namespace {

constexpr TColor VERT = 0x009900;  // red 0, green 153, blue 0

// One summary line: the table counted, what its count leaves out (a blank record ahead of the real
// ones), the label, and whether a teacher's session without its record leaves the line out.
struct TLigneResume {
  const char* Extension;
  // Subtracted from the table's record count: with 1, a table of 31 records is shown as 30.
  int32_t Retrait;
  const char* Libelle;
  // When true, the line is dropped if EstModeProfesseurSansFiche answers true; of the lines below
  // this concerns only the orientations.
  bool HorsFicheProfesseur = false;
};
// ".ELE*" stands for the archived students (those without information).
const std::array<std::vector<TLigneResume>, 4> LIGNES_RESUME = {{
    {{".PRO", 1, " professeurs"}, {".CLA", 1, " classes"}, {".ELE", 0, " \xC3\xA9l\xC3\xA8ves"}},
    {{".MAT", 1, " mati\xC3\xA8res"}, {".GRO", 1, " groupes"}, {".ELE*", 0, " \xC3\xA9l\xC3\xA8ves archiv\xC3\xA9s"}},
    {{".DEV", 0, " devoirs"}, {".APS", 0, " appr\xC3\xA9" "ciations"}, {".ABE", 0, " absences"}, {".SUI", 0, " suivis"}},
    {{".NOE", 0, " notes"}, {".ORE", 0, " orientations", true}, {".RET", 0, " retards"}},
}};

// Returns the number shown on a summary line. A table that is absent or has no data counts as 0.
int64_t CompterEnregistrements(const TLigneResume& l) {
  // ".ELE*" is a marker used only here, not a table's extension: the student table is walked and
  // its records tested one by one. The callback's comma expression adds to n, then returns false
  // so that the walk goes on.
  if (std::string_view(l.Extension) == ".ELE*") {
    TTableDomaine* eleves = DonnerTableDomaine(".ELE");
    int64_t n = 0;
    if (eleves != nullptr && eleves->Xi() != nullptr)
      eleves->Parcourir([&] { return n += EstEleveSansInformation() ? 1 : 0, false; });
    return n;
  }
  TTableDomaine* t = DonnerTableDomaine(l.Extension);
  // Widened to a signed 64-bit number before the subtraction, so an empty table with a Retrait of
  // 1 gives -1, which the next line turns into 0, rather than wrapping round.
  const int64_t n = t != nullptr && t->Xi() != nullptr ? int64_t(t->Nombre()) - l.Retrait : 0;
  return n < 0 ? 0 : n;
}

// Row panels have no border of their own; they serve only to line up their children.
const TLigneFiche::TPaires kPlatInformationBase = {{"BevelOuter", "bvNone"}};
// A row of the base's facts: its label in a 110-pixel column from 8, its value from 120 to 8
// pixels before the panel's edge, one line high (the base's name as tall as its wrapped lines).
TPlacement LigneInformationBase(int32_t ecart) { return Empiler(ecart, 1).Taille(TPlacement::Reste, 0); }
TPlacement EtiquetteInformationBase() { return EmpilerLigne(7).Taille(110, 16); }
// The row starts at pixel 1, so the label runs from 1 + 7 = 8 to 118 and the value begins 2
// further on, at 120. The base's name passes a height of 0, as its label wraps and its height
// depends on the text.
TPlacement ValeurInformationBase(int32_t hauteur = 16) { return EmpilerLigne(2).Taille(TPlacement::Reste, hauteur).EcartApres(7); }
// A memo of the structures' counts, one of two in its row.
TPlacement MemoInformationBase(int32_t ecart) { return EmpilerLigne(ecart).Taille(230, TPlacement::Reste); }

// A child names its parent in the third field, and the parent is described before it. The
// constructor looks controls up by these names, so renaming one means changing it there too. In a
// memo row the first memo covers 8 to 238 and the second, 14 pixels on, 252 to 482, which leaves 8
// of the 490 client pixels.
const TDescriptionFiche DescriptionInformationBase = {
    {"FicheInformationBase", "TForm", "", Bornes(0, 0, 500, 470),
     {"EcnAffInformationBaseInformationsSurLaBase", "Informations sur la base"}, {}, VERT, 0,
     {{"BorderStyle", "bsSingle"}, {"BorderIcons", "biSystemMenu"}, {"Position", "poScreenCenter"},
      {"ClientWidth", "490"}, {"ClientHeight", "443"}, {"KeyPreview", "True"}}},
    {"PanelTitre", "TPanel", "", Aligner(alTop, 30), {"EcnAffInformationBaseAPropos", "A propos de votre base de donn\xC3\xA9" "es"},
     TPoliceFiche(10, fsBold), clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"PanelInfosBase", "TPanel", "", Aligner(alTop, 92), {}, {}, clWindow, 0, {{"BevelOuter", "bvLowered"}}},
    // Rows of a label and its value.
    {"LigneBase", "TPanel", "PanelInfosBase", LigneInformationBase(5), {}, {}, clWindow, 0, kPlatInformationBase},
    {"LabelBase", "TLabel", "LigneBase", EtiquetteInformationBase(), {"EcnAffInformationBaseBase", "Base :"}},
    {"LabelValeurBase", "TLabel", "LigneBase", ValeurInformationBase(0), {}, TPoliceFiche(0, fsBold), clNone, 0,
     {{"AutoSize", "False"}, {"WordWrap", "True"}}},
    {"LigneVersion", "TPanel", "PanelInfosBase", LigneInformationBase(4), {}, {}, clWindow, 0, kPlatInformationBase},
    {"LabelVersion", "TLabel", "LigneVersion", EtiquetteInformationBase(), {"EcnAffInformationBaseVersion", "Version :"}},
    {"LabelValeurVersion", "TLabel", "LigneVersion", ValeurInformationBase()},
    {"LigneDate", "TPanel", "PanelInfosBase", LigneInformationBase(4), {}, {}, clWindow, 0, kPlatInformationBase},
    {"LabelDate", "TLabel", "LigneDate", EtiquetteInformationBase(), {"EcnAffInformationBaseDate", "Modifi\xC3\xA9" "e le :"}},
    {"LabelValeurDate", "TLabel", "LigneDate", ValeurInformationBase()},
    {"LigneEmplacement", "TPanel", "PanelInfosBase", LigneInformationBase(4), {}, {}, clWindow, 0, kPlatInformationBase},
    {"LabelEmplacementKorVale", "TLabel", "LigneEmplacement", EtiquetteInformationBase(),
     {"EcnAffInformationBaseEmplacement", "Emplacement :"}},
    {"LabelValeurEmplacementKorVale", "TLabel", "LigneEmplacement", ValeurInformationBase(), {}, {}, clNone, 0,
     {{"AutoSize", "False"}}},
    {"PanelHistorique", "TPanel", "", Aligner(alTop, 170), {}, {}, VERT, 0, {{"BevelOuter", "bvRaised"}}},
    {"LabelTitreHistorique", "TLabel", "PanelHistorique", Empiler(4, 8).Taille(TPlacement::Reste, 16),
     {"EcnAffInformationBaseInfosComplementaires", "Historique des op\xC3\xA9rations"}, TPoliceFiche(0, fsBold)},
    {"ListeOperations", "TLumSortedStringList", "PanelHistorique",
     Empiler(4, 8).Taille(TPlacement::Reste, TPlacement::Reste).EcartApres(8), {}, {}, clNone, 0,
     {{"NombreTris", "0"}}},
    {"PanelNombreStructures", "TPanel", "", Aligner(alTop, 110), {}, {}, VERT, 0, {{"BevelOuter", "bvRaised"}}},
    // The counts of the structures, two memos a row.
    {"LigneStructuresFixes", "TPanel", "PanelNombreStructures", Empiler(5, 1).Taille(TPlacement::Reste, 48), {}, {}, VERT, 0,
     kPlatInformationBase},
    {"MemoStructuresFixes1", "TMemo", "LigneStructuresFixes", MemoInformationBase(7), {}, {}, clWindow, 0,
     {{"ReadOnly", "True"}, {"TabStop", "False"}}, {{"OnEnter", "MemoEnter"}}},
    {"MemoStructuresFixes2", "TMemo", "LigneStructuresFixes", MemoInformationBase(14), {}, {}, clWindow, 0,
     {{"ReadOnly", "True"}, {"TabStop", "False"}}, {{"OnEnter", "MemoEnter"}}},
    {"LigneStructuresVariables", "TPanel", "PanelNombreStructures", Empiler(4, 1).Taille(TPlacement::Reste, 48), {}, {}, VERT,
     0, kPlatInformationBase},
    {"MemoStructuresVariables1", "TMemo", "LigneStructuresVariables", MemoInformationBase(7), {}, {}, clWindow, 0,
     {{"ReadOnly", "True"}, {"TabStop", "False"}}, {{"OnEnter", "MemoEnter"}}},
    {"MemoStructuresVariables2", "TMemo", "LigneStructuresVariables", MemoInformationBase(14), {}, {}, clWindow, 0,
     {{"ReadOnly", "True"}, {"TabStop", "False"}}, {{"OnEnter", "MemoEnter"}}},
    {"PanelBoutons", "TPanel", "", Aligner(alTop, 41), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"BtnFermer", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstFermer", "Fermer"}, {}, clNone, 0,
     {{"ModalResult", "mrOk"}, {"Cancel", "True"}}},
};

// Ties the handler name written in the description's OnEnter entries to the method. The map is
// built on the first call and shared by the registration and the constructor.
const TGestionnairesFiche& GestionnairesInformationBase() {
  static const TGestionnairesFiche gestionnaires = {{"MemoEnter", &TFicheInformationBase::MemoEnter}};
  return gestionnaires;
}

}  // namespace

// Builds the whole summary at once, from the base's file, its parameters and its tables. With no
// base open, the name, location, version and date stay empty, while the counts are still worked
// out.
TResumeInformationsBase DonnerResumeInformationsBase() {
  TResumeInformationsBase r;
  TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  const std::filesystem::path chemin = base != nullptr ? base->DonnerNomFichier() : std::string();
  r.Nom = chemin.filename().string();
  std::error_code erreur;
  // The overload taking an error code does not throw: a path that cannot be examined simply counts
  // as not saved. The location is then left empty and the current version is shown instead of the
  // file's.
  const bool enregistree = !chemin.empty() && std::filesystem::is_regular_file(chemin, erreur);
  if (enregistree) {
    r.Emplacement = chemin.parent_path().string();
    if (TDisqueInfos::EstAmovible(chemin.string())) r.Emplacement += " (disquette)";
  }
  if (base != nullptr)
    r.Version = FormaterVersion(enregistree ? base->DonnerVersionFichier() : base->DonnerVersionCourante(), false, 4, "");
  // A save date of 0 or less means there is none to show, and the text stays empty.
  if (base != nullptr && ParametresBase().DateSauvegarde > 0) r.Date = TexteDateInformation(ParametresBase().DateSauvegarde);
  // The table's presence and its data are both checked before the walk. Entries are kept in the
  // order in which the walk gives them, as pairs of date and label, and the painters rely on that
  // pairing.
  if (DonnerTableDomaine(".IBA") != nullptr && TableInformationBase().Xi() != nullptr)
    ParcourirInformationsBase([&] {
      r.Operations.emplace_back(DonnerDateInformation(), TexteBaseVersEcran(DonnerLibelleInformation()));
      return false;
    });
  const bool sansFiche = EstModeProfesseurSansFiche();
  // The index m picks both the memo and its group in LIGNES_RESUME, so the two must keep the same
  // order and Memos may not have more than four entries. A count of 30 teachers gives the line "-
  // 30 professeurs".
  for (size_t m = 0; m < r.Memos.size(); ++m)
    for (const TLigneResume& l : LIGNES_RESUME[m])
      if (!(l.HorsFicheProfesseur && sansFiche))
        r.Memos[m].push_back("- " + std::to_string(CompterEnregistrements(l)) + l.Libelle);
  return r;
}

void EnregistrerFicheInformationBase() {
  EnregistrerDescriptionFiche("FicheInformationBase", DescriptionInformationBase, GestionnairesInformationBase());
}

// The order matters: the controls must exist before they are looked up, the summary must be taken
// before it is displayed, and the layout is redone only once the texts are in. The summary is a
// snapshot, so later changes to the base do not show in an open window.
TFicheInformationBase::TFicheInformationBase(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionInformationBase, GestionnairesInformationBase());
  Resume = DonnerResumeInformationsBase();
  // Caption already holds the title set from the description, so the base's name is added after
  // it.
  SetCaption(Caption() + " " + Resume.Nom);
  LabelValeurBase = &ControleFiche<TLabel>(*this, "LabelValeurBase");
  LabelValeurVersion = &ControleFiche<TLabel>(*this, "LabelValeurVersion");
  LabelValeurDate = &ControleFiche<TLabel>(*this, "LabelValeurDate");
  LabelValeurEmplacementKorVale = &ControleFiche<TLabel>(*this, "LabelValeurEmplacementKorVale");
  LabelValeurBase->SetCaption(Resume.Nom);
  LabelValeurVersion->SetCaption(Resume.Version);
  LabelValeurDate->SetCaption(Resume.Date);
  LabelValeurEmplacementKorVale->SetCaption(Resume.Emplacement);
  // The label does not grow with its text, so a long path may not fit; the hint keeps it whole.
  LabelValeurEmplacementKorVale->Hint = Resume.Emplacement;

  // The journal: its date and label columns, no selection.
  ListeOperations = &ControleFiche<TLumSortedStringList>(*this, "ListeOperations");
  TLumStringList* l = ListeOperations->Liste();
  // Removes whatever columns the list came with, so that the two added below are the only ones.
  l->SupprimerColonnes();
  // The title painter receives columns counted from 0, while the cell painters below are given 1
  // for the date and 2 for the label.
  const auto titre = [](TLumStringList* liste, int32_t col, int32_t, TRect& r, TListLumDrawState) {
    DessinerTexteCellule(liste->Canvas(), r, 3, 2, col == 0 ? "Date" : "Op\xC3\xA9ration", DT_SINGLELINE);
  };
  // Returns a cell painter bound to one column. It captures the form, not the entries, and reads
  // Resume at each drawing.
  const auto peintre = [this](int32_t colonne) {
    return [this, colonne](TLumStringList* liste, int32_t, int32_t row, TRect& r, TListLumDrawState) {
      const int32_t i = row - liste->FixedRows();
      // Title rows give a negative index and rows past the journal's end one too large; both are
      // left blank. With one fixed row, row 1 draws entry 0.
      if (i < 0 || i >= int32_t(Resume.Operations.size())) return;
      const auto& o = Resume.Operations[size_t(i)];
      DessinerTexteCellule(liste->Canvas(), r, 3, 2, colonne == 1 ? o.first : o.second, DT_SINGLELINE);
    };
  };
  l->AjouterColonne("1", 100, titre, {}, peintre(1), {}, "Date");
  l->AjouterColonne("2", 355, titre, {}, peintre(2), {}, "Op\xC3\xA9ration");
  // The title rows count in RowCount, so they are added to the number of entries; an empty journal
  // leaves the titles alone.
  l->SetRowCount(l->FixedRows() + int32_t(Resume.Operations.size()));

  // In the order of the groups in LIGNES_RESUME; swapping two names would put the counts in the
  // wrong memo.
  static constexpr const char* MEMOS[] = {"MemoStructuresFixes1", "MemoStructuresFixes2", "MemoStructuresVariables1",
                                          "MemoStructuresVariables2"};
  for (size_t m = 0; m < Memos.size(); ++m) {
    Memos[m] = &ControleFiche<TMemo>(*this, MEMOS[m]);
    Memos[m]->SetLines(Resume.Memos[m]);
  }
  BtnFermer = &ControleFiche<TButton>(*this, "BtnFermer");
  // Done after the captions are set, because the height of the wrapped name depends on its text,
  // and before the panel heights are added up below.
  ReplacerControles(*this);
  // The window's height: its visible panels.
  int32_t hauteur = 0;
  // The described heights give 30 + 92 + 170 + 110 + 41 = 443, the described client height. If a
  // longer name made PanelInfosBase 16 pixels taller, the window would become 459 high. A panel
  // added to the window must be added here too.
  for (const char* panneau : {"PanelTitre", "PanelInfosBase", "PanelHistorique", "PanelNombreStructures", "PanelBoutons"})
    hauteur += ControleFiche<TPanel>(*this, panneau).Height();
  SetClientSize(ClientWidth(), hauteur);
}

// The count memos are for reading only, so one that receives the focus passes it to the close
// button. The handler uses BtnFermer, which the constructor sets near its end.
void TFicheInformationBase::MemoEnter(TComponent*) {
  if (BtnFermer->CanFocus()) BtnFermer->SetFocus();
}

void AfficherInformationsBase() {
  // A form left from an earlier opening is deleted only if it was still in the list of forms to
  // free; otherwise the pointer is simply replaced.
  if (RetirerFicheALiberer(FicheInformationBase)) delete FicheInformationBase;
  FicheInformationBase = new TFicheInformationBase(&Application());
  FicheInformationBase->ShowModal();
  // Added once ShowModal has returned, so the form is not in the list while it is on screen. It
  // stays allocated after closing.
  AjouterFicheALiberer(FicheInformationBase, FicheInformationBase);
}

}  // namespace korvale
