/*
 * Runs the assistant that offers ready-made appreciations, grouped by family, for a report-card
 * column. OuvrirAssistantAppreciations turns the column into a genre, builds the window, then
 * handles messages until a button, a double click or a loss of focus sets ModalResult. Selecting a
 * family refills the second list, and the chosen appreciation is read again at the end, so the
 * caller takes its text from the table's current record. GenreCourant and the remembered place
 * outlive each window, so the genre must be set before the window is constructed. Rows are kept as
 * record numbers in two vectors that must stay in step with the lists' row counts.
 */
#include "screens/general/HoteEcrans.h"
#include "screens/grades/EcnAppreciationGenerique.h"

#include <algorithm>
#include <array>
#include <functional>

#include "database/xi/Xi.h"
#include "domain/grades/KorAppreciationGenerique.h"
#include "domain/reference/KorModificationParametresBase.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/grades/EcnAffBulletin.h"
#include "toolkit/ui/BackendFenetres.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/StdCtrls.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/LumPanel.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/entry/ChampsSaisieNote.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/LumStringList.h"
#include "users/DroitsSession.h"

namespace korvale {

// The destructor clears this pointer only when it still designates the window being destroyed, so
// a different window stored here is not lost.
TFicheAppreciation* FicheAppreciation = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheAppreciation);

namespace {

// Index into kGenres. It keeps its value between openings, which serves columns without a genre of
// their own, and selecting a family overwrites it with the genre stored in that family's record.
uint8_t GenreCourant = 0;
// The window's remembered place (a top of 0: none) and height.
int32_t HautMemorise = 0, GaucheMemorisee = 0, HauteurMemorisee = 200;
// True from just before the window is shown until it is hidden; the hook chained at the end of the
// file reads it.
bool AssistantEnCours = false;

struct TGenreAppreciation {
  const char* Cle;
  const char* Titre;
};
// The position of an entry is the genre number stored in the records, so entries must not be
// reordered. Some literals are cut in two after \xE9 because a hexadecimal escape takes every hex
// digit that follows it, and the "c" of "ciation" would be swallowed.
constexpr std::array<TGenreAppreciation, NombreGenresAppreciationGenerique> kGenres = {{
    {"EcnAppreciationGeneriqueComportement", "Comportement"},
    {"EcnAppreciationGeneriqueProgression", "Progression"},
    {"EcnAppreciationGeneriqueConseil", "Conseil"},
    {"EcnAppreciationGeneriqueAssiduite", "Assiduit\xE9"},
    {"EcnAppreciationGeneriqueAutonomie", "Autonomie"},
    {"EcnAppreciationGeneriqueGlobale", "Appr\xE9" "ciation globale"},
    {"EcnAppreciationGeneriqueCommentaireA", "Commentaire A"},
    {"EcnAppreciationGeneriqueCommentaireB", "Commentaire B"},
    {"EcnAppreciationGeneriqueCommentaireC", "Commentaire C"},
    {"EcnAppreciationGeneriqueCPE", "Appr\xE9" "ciation du CPE"},
    {"EcnAppreciationGeneriqueAnnuelle", "Appr\xE9" "ciation annuelle"},
}};


// The place of a record in key 2 of its table.
uint32_t PositionCle2(const TTableDomaine& table, uint32_t numero) {
  // Without a record number or an open table the position is 0, the lowest value the sorts below
  // can meet.
  return numero != 0 && table.Xi() != nullptr ? DonnerPositionArticleXi(table.Xi(), numero, 2) : 0;
}

// Shared by the lists' description and by the overflow test in FormResize, which would misjudge
// the need for a scroll bar if the two heights differed.
constexpr int32_t kHauteurLigne = 18;

// The base serves the families and the appreciations (a table's accessor would register a missing
// table on the fly, and change the base's file set with it): otherwise the lists stay empty and
// nothing is created. A table registered in the process is served only by a base that declared it.
bool TablesGeneriquesServies() {
  const TTableDomaine* familles = DonnerTableDomaine(".FGN");
  const TTableDomaine* appreciations = DonnerTableDomaine(".AGN");
  return familles != nullptr && appreciations != nullptr && familles->Xi() != nullptr && appreciations->Xi() != nullptr;
}

// Control names written here are the keys the constructor looks up, and handler names must match
// those in GestionnairesAppreciation, so a rename has to be made in both places.
TDescriptionFiche ConstruireDescriptionAppreciation() {
  const TLigneFiche::TPaires plat = {{"BevelOuter", "bvNone"}};
  // Two fixed rows come before the data: row 2 of the grid is index 0 of the vectors, hence the
  // FixedRows() subtracted wherever a row is turned into an index.
  const TLigneFiche::TPaires liste = {{"FixedCols", "0"},
                                      {"RowCount", "2"},
                                      {"FixedRows", "2"},
                                      {"DefaultRowHeight", std::to_string(kHauteurLigne)},
                                      {"ScrollBars", "ssVertical"},
                                      {"LumOptions", "AvecCreation,AvecSuppression,AvecModification"}};
  // The appreciations' list starts hidden, as no family is selected yet; ListeFamilleSurSelection
  // then shows either it or the label.
  TLigneFiche::TPaires listeCachee = liste;
  listeCachee.push_back({"Visible", "False"});
  const TPlacement bouton = EmpilerLigne(5).Centrer();
  // The ModalResult of the three buttons is what ends the loop in OuvrirAssistantAppreciations:
  // mrOk takes the selected appreciation, mrYes hands over to ordinary typing and mrCancel gives
  // up.
  return {
      {"FicheAppreciation", "TForm", "", Bornes(0, 0, 600, 200),
       {"EcnAppreciationGeneriqueTitreFenetre", "Assistant de saisie des appr\xC3\xA9" "ciations du bulletin"},
       TPoliceFiche(8, 0, "Arial"), clNone, 0, {{"BorderStyle", "bsSizeToolWin"}, {"KeyPreview", "True"}},
       {{"OnDeactivate", "FormDeactivate"}, {"OnResize", "FormResize"}}},
      {"PanelMemo", "TPanel", "", Aligner(alBottom, 30), {}, {}, clNone, 0, plat},
      {"CBAffichageAssistant", "TCheckBox", "PanelMemo", EmpilerLigne(5).Centrer(),
       {"EcnAppreciationGeneriquePasUtiliserAssistantSaisie", "Ne plus utiliser l'assistant"}, {}, clNone, 0, {},
       {{"OnMouseDown", "CBAffichageAssistantMouseDown"}}},
      {"BtnFermer", "TButton", "PanelMemo", bouton, {"KorConstFermer", "Fermer"}, {}, clNone, 0,
       {{"ModalResult", "mrCancel"}}},
      {"BtnAnnuler", "TButton", "PanelMemo", bouton,
       {"EcnAppreciationGeneriquePasserEnSaisie", "Passer en saisie"}, {}, clNone, 0, {{"ModalResult", "mrYes"}}},
      {"BtnValider", "TButton", "PanelMemo", bouton,
       {"EcnAppreciationGeneriqueValiderSaisie", "Valider la saisie"}, {}, clNone, 0, {{"ModalResult", "mrOk"}}},
      {"PanelListeGenerique", "TPanel", "", Aligner(alClient), {}, {}, clNone, 0, plat},
      // The families' list takes a fifth of the window (set as it resizes), the appreciations the rest.
      {"ListeFamille", "TLumStringList", "PanelListeGenerique", EmpilerLigne().Taille(120, TPlacement::Reste), {},
       TPoliceFiche(8), clWhite, 0,
       liste,
       {{"SurSelection", "ListeFamilleSurSelection"},
        {"SurSuppression", "ListeFamilleSurSuppression"},
        {"SurRequeteSuppression", "ListeFamilleSurRequeteSuppression"}}},
      {"PanelAppreciation", "TPanel", "PanelListeGenerique", EmpilerLigne().Taille(TPlacement::Reste, TPlacement::Reste), {}, {},
       clWhite, 0, plat},
      {"LabelSelectionnez", "TLabel", "PanelAppreciation", Empiler(8, 8).Taille(TPlacement::Reste, 0),
       {"EcnAppreciationGeneriqueSelectionnez", "S\xC3\xA9lectionnez une cat\xC3\xA9gorie."}, {}, clNone, 0,
       {{"WordWrap", "True"}}},
      // Shown, in place of the label, once a family is selected.
      {"ListeAppreciation", "TLumStringList", "PanelAppreciation", Aligner(alClient), {}, TPoliceFiche(8), clWhite, 0,
       listeCachee,
       {{"SurSelection", "ListeAppreciationSurSelection"},
        {"SurSuppression", "ListeAppreciationSurSuppression"},
        {"SurRequeteSuppression", "ListeAppreciationSurRequeteSuppression"},
        {"SurRequeteCreation", "ListeAppreciationSurRequeteCreation"},
        {"OnListDblClick", "ListeAppreciationDblClick"}}},
  };
}

// Built at the first call and kept, so the constructor and the registration share one description.
const TDescriptionFiche& DescriptionAppreciation() {
  static const TDescriptionFiche d = ConstruireDescriptionAppreciation();
  return d;
}

// Ties the handler names used in the description to the window's methods.
const TGestionnairesFiche& GestionnairesAppreciation() {
  using F = TFicheAppreciation;
  static const TGestionnairesFiche g = {
      {"FormDeactivate", &F::FormDeactivate},
      {"FormResize", &F::FormResize},
      {"CBAffichageAssistantMouseDown", &F::CBAffichageAssistantMouseDown},
      {"ListeFamilleSurSelection", &F::ListeFamilleSurSelection},
      {"ListeFamilleSurSuppression", &F::ListeFamilleSurSuppression},
      {"ListeFamilleSurRequeteSuppression", &F::ListeFamilleSurRequeteSuppression},
      {"ListeAppreciationSurSelection", &F::ListeAppreciationSurSelection},
      {"ListeAppreciationSurSuppression", &F::ListeAppreciationSurSuppression},
      {"ListeAppreciationSurRequeteSuppression", &F::ListeAppreciationSurRequeteSuppression},
      {"ListeAppreciationSurRequeteCreation", &F::ListeAppreciationSurRequeteCreation},
      {"ListeAppreciationDblClick", &F::ListeAppreciationDblClick},
  };
  return g;
}

// The translation goes straight to the message window, without the conversion that Confirmer
// applies to text already prepared for the screen.
void Signaler(const char* cle, const char* defaut) {
  Bip();
  AfficherMessage(true, TraduireCleOuDefaut(cle, defaut), "", kmInformation, bmOk);
}
// The question as a control shows it; the message window takes base text.
bool Confirmer(const std::string& question) {
  return AfficherMessage(true, TexteEcranVersBase(question), "", kmConfirmation, 1 | 2) == reponseOui;
}

// A cell's text, a 4-pixel margin, bold when asked.
void PeindreTexte(TLumStringList* l, const TRect& r, const std::string& texte, bool gras) {
  TCanvas& c = l->Canvas();
  c.Font.Style = gras ? fsBold : 0;
  TRect z{r.Left + 4, r.Top, r.Right - 2, r.Bottom};
  // DT_NOPREFIX draws an ampersand as it is instead of underlining the next letter, and
  // DT_END_ELLIPSIS ends a text that is too wide with dots.
  c.DrawText(texte, z, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  // The canvas belongs to the list and serves its other cells too, so bold must not be left on.
  c.Font.Style = 0;
}
// Takes a function rather than a string so that the title is worked out at each paint: the heading
// of the appreciations then follows GenreCourant without rebuilding the column.
TPeintreColonne PeintreTitreCentre(std::function<std::string()> texte) {
  return [texte](TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState) {
    TCanvas& c = l->Canvas();
    c.Font.Style = fsBold;
    c.Font.Color = clBlack;
    TRect z = r;
    c.DrawText(texte(), z, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    c.Font.Style = 0;
  };
}
TPeintreColonne PeintreCreation() {
  return [](TLumStringList* l, int32_t, int32_t, TRect& r, TListLumDrawState) {
    TCanvas& c = l->Canvas();
    c.Font.Style = fsBold;
    c.Font.Color = clNavy;
    TRect z = r;
    c.DrawText(TexteCleVersEcran("KorConstNouveau", "Nouveau"), z, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    c.Font.Style = 0;
    // PeindreTexte sets no colour of its own, so navy left on the canvas could carry over to the
    // data rows.
    c.Font.Color = clBlack;
  };
}

}  // namespace

// ---------------------------------------------------------------- rules

uint8_t GenreAssistantAppreciation(int32_t colonne, bool variante, uint8_t precedent) {
  // A column outside 1 to 11 keeps the previous genre. With the variant, columns 1 to 3 become
  // genres 3 to 5; otherwise the table decides. Column 2 thus gives 4 with the variant and 1
  // without it, while column 11 gives 10 either way.
  if (colonne < 1 || colonne > 11) return precedent;
  if (variante && colonne <= 3) return uint8_t(colonne + 2);
  // Indexed directly by the column, so entry 0 is only a filler that the range test above keeps
  // out of reach.
  static constexpr uint8_t kParColonne[12] = {0, 0, 1, 2, 6, 7, 8, 3, 4, 5, 9, 10};
  return kParColonne[colonne];
}

// A genre past the end of the table, such as 11, gives an empty title instead of reading outside
// the array.
std::string TitreGenreAppreciation(uint8_t genre) {
  return genre < kGenres.size() ? TexteCleVersEcran(kGenres[genre].Cle, kGenres[genre].Titre) : std::string();
}

// Keeps the families of the genre that are not deleted and are either common (owner 0) or owned by
// the given teacher. With teacher 0 only the common ones remain. Rows come out in the order of the
// table's key 2.
std::vector<TLigneFamilleAssistant> FamillesAssistant(uint8_t genre, uint32_t professeur) {
  std::vector<TLigneFamilleAssistant> lignes;
  if (!TablesGeneriquesServies()) return lignes;
  TTableDomaine& t = TableFamilleGenerique();
  TTableDomaine::TPosition garde(t);
  ParcourirFamillesGeneriques([&] {
    const TArticleFamilleGenerique& f = FamilleGeneriqueCourante();
    if (f.Supprime == 0 && f.Genre == genre && (f.Proprietaire == 0 || (professeur != 0 && f.Proprietaire == professeur)))
      lignes.push_back({t.NumeroCourant(), 0, f.Proprietaire == 0});
    // False lets the scan go on, since all the matching families are wanted and not just the
    // first.
    return false;
  });
  // Positions were left at 0 during the scan; they are filled in here, before the sort that
  // depends on them.
  for (TLigneFamilleAssistant& l : lignes) l.Position = PositionCle2(t, l.Famille);
  std::sort(lignes.begin(), lignes.end(), [](const auto& a, const auto& b) { return a.Position < b.Position; });
  return lignes;
}

// Filters on owner and deletion as FamillesAssistant does, but puts the common appreciations ahead
// of the teacher's own. The position is needed only for sorting, so it lives in a local type and
// is dropped from the result.
std::vector<TLigneAppreciationAssistant> AppreciationsAssistant(uint32_t famille, uint32_t professeur) {
  struct TTrie {
    TLigneAppreciationAssistant Ligne;
    uint32_t Position;
  };
  std::vector<TTrie> lignes;
  // Family 0 means that none is selected and gives an empty list.
  if (famille == 0 || !TablesGeneriquesServies()) return {};
  TTableDomaine& t = TableAppreciationGenerique();
  TTableDomaine::TPosition garde(t);
  ParcourirAppreciationsGeneriques([&] {
    const TArticleAppreciationGenerique& a = AppreciationGeneriqueCourante();
    if (a.Supprime == 0 && a.Famille == famille &&
        (a.Proprietaire == 0 || (professeur != 0 && a.Proprietaire == professeur)))
      lignes.push_back({{t.NumeroCourant(), a.Proprietaire == 0}, 0});
    return false;
  });
  for (TTrie& l : lignes) l.Position = PositionCle2(t, l.Ligne.Appreciation);
  // A common row at position 7 comes before a personal one at position 3, because the position
  // only decides between rows of the same kind. Rows equal on both keep the order of the scan.
  std::stable_sort(lignes.begin(), lignes.end(), [](const TTrie& a, const TTrie& b) {
    if (a.Ligne.Commune != b.Ligne.Commune) return a.Ligne.Commune;
    return a.Position < b.Position;
  });
  std::vector<TLigneAppreciationAssistant> resultat;
  for (const TTrie& l : lignes) resultat.push_back(l.Ligne);
  return resultat;
}

// With no teacher connected (0) everything may be changed. A connected teacher may change only
// what they own: for teacher 12, a common record with owner 0 is refused because 0 differs from
// 12.
bool PeutModifierGenerique(uint32_t proprietaire) {
  const uint32_t professeur = DonnerProfesseurConnecte();
  return professeur == 0 || proprietaire == professeur;
}

// Gives three lines in screen text, the count standing inside the second: with 4, it announces
// that deleting the family entails that of the 4 appreciations in it. Confirmer converts the whole
// to base text.
std::string QuestionSuppressionFamille(uint32_t appreciations) {
  return TexteCleVersEcran("EcnParamAppreciationCategorieAppr", "Cette cat\xE9gorie contient des appr\xE9" "ciations.") + "\n" +
         TexteCleVersEcran("EcnParamAppreciationSuppressionEntraine", "Sa suppression entra\xEEne celle des") + " " +
         std::to_string(appreciations) + " " +
         TexteCleVersEcran("EcnParamAppreciationApprComposent", "appr\xE9" "ciations qui la composent.") + "\n" +
         TexteCleVersEcran("EcnParamAppreciationConfirmezSuppression", "Confirmez-vous la suppression ?");
}

// ---------------------------------------------------------------- the window

TFicheAppreciation::TFicheAppreciation(TComponent* AOwner) : TForm(AOwner) {
  // The controls must exist before they are looked up by name below.
  ConstruireFiche(*this, DescriptionAppreciation(), GestionnairesAppreciation());
  PanelMemo = &ControleFiche<TPanel>(*this, "PanelMemo");
  PanelListeGenerique = &ControleFiche<TPanel>(*this, "PanelListeGenerique");
  PanelAppreciation = &ControleFiche<TPanel>(*this, "PanelAppreciation");
  CBAffichageAssistant = &ControleFiche<TCheckBox>(*this, "CBAffichageAssistant");
  BtnValider = &ControleFiche<TButton>(*this, "BtnValider");
  BtnAnnuler = &ControleFiche<TButton>(*this, "BtnAnnuler");
  BtnFermer = &ControleFiche<TButton>(*this, "BtnFermer");
  ListeFamille = &ControleFiche<TLumStringList>(*this, "ListeFamille");
  ListeAppreciation = &ControleFiche<TLumStringList>(*this, "ListeAppreciation");
  LabelSelectionnez = &ControleFiche<TLabel>(*this, "LabelSelectionnez");
  // Genre 10 is the annual appreciation, the one genre with a window title of its own.
  SetCaption(GenreCourant == 10 ? TexteCleVersEcran("EcnAppreciationGeneriqueTitreFenetreBilan", "Assistant de saisie des appr\xE9" "ciations annuelles")
                                : TexteCleVersEcran("EcnAppreciationGeneriqueTitreFenetre", "Assistant de saisie des appr\xE9" "ciations du bulletin"));
  // The box reads "no longer use the assistant", so it is checked when the assistant is off.
  CBAffichageAssistant->SetChecked(AssistantAppreciationsDesactive());
  // Captured by value in the painters: common rows are shown in bold only to a connected teacher,
  // for whom they are the ones that cannot be changed.
  const bool professeur = DonnerProfesseurConnecte() != 0;
  ListeFamille->SupprimerColonnes();
  // FormResize finds the column by the name "1" and replaces the width given here before the
  // constructor ends.
  ListeFamille->AjouterColonne(
      "1", 120, PeintreTitreCentre([] { return TexteCleVersEcran("EcnAppreciationGeneriqueCategories", "Cat\xE9gories"); }),
      PeintreCreation(),
      [this, professeur](TLumStringList* l, int32_t, int32_t row, TRect& r, TListLumDrawState) {
        // A row with no matching entry in the vector is left unpainted.
        const int32_t i = row - l->FixedRows();
        if (i < 0 || size_t(i) >= Familles.size()) return;
        // The row holds only a record number, so the name is read from the table at each paint.
        // The record starts zeroed, and the comma expression copies the current one before
        // returning true.
        TArticleFamilleGenerique f{};
        TableFamilleGenerique().SurReference(Familles[size_t(i)].Famille, [&] { return f = FamilleGeneriqueCourante(), true; });
        PeindreTexte(l, r, TexteBaseVersEcran(f.Nom.Lire()), professeur && Familles[size_t(i)].Commune);
      },
      [this](TLumStringList* l, int32_t col, int32_t row, TypeToucheDeValidation&, bool& continuer) {
        SaisirFamille(l, col, row, continuer);
      },
      "");
  ListeAppreciation->SupprimerColonnes();
  ListeAppreciation->AjouterColonne(
      "1", 400, PeintreTitreCentre([] { return TitreGenreAppreciation(GenreCourant); }), PeintreCreation(),
      [this, professeur](TLumStringList* l, int32_t, int32_t row, TRect& r, TListLumDrawState) {
        const int32_t i = row - l->FixedRows();
        if (i < 0 || size_t(i) >= Appreciations.size()) return;
        std::string texte;
        TableAppreciationGenerique().SurReference(Appreciations[size_t(i)].Appreciation,
                                                  [&] { return texte = AppreciationGeneriqueCourante().Texte.Lire(), true; });
        PeindreTexte(l, r, TexteBaseVersEcran(texte), professeur && Appreciations[size_t(i)].Commune);
      },
      [this](TLumStringList* l, int32_t col, int32_t row, TypeToucheDeValidation&, bool& continuer) {
        SaisirAppreciation(l, col, row, continuer);
      },
      "");
  // Must come last: it selects a family, fills both lists and sizes their columns, which uses all
  // the controls and columns set up above.
  RemplirFamilles();
}

TFicheAppreciation::~TFicheAppreciation() {
  // Beside the report-card page the window's place is remembered; elsewhere it is centred again.
  if (BulletinActif) {
    // The width is not kept, because Placer works it out again from the main window or the
    // report-card panel.
    HautMemorise = Top();
    GaucheMemorisee = Left();
    HauteurMemorisee = Height();
  } else {
    // Clearing the top is enough to mark the place as forgotten. The left and the height keep
    // their values, and the height still sizes the next centred window.
    HautMemorise = 0;
  }
  if (FicheAppreciation == this) FicheAppreciation = nullptr;
  if (BulletinActif && FicheAffichageBulletin != nullptr) FicheAffichageBulletin->ActualiserCheckBoxInfosAssistant();
}

// Tries three places in turn: beside the report-card panel, at the remembered place, or centred on
// the screen. Without a host window the screen's own size stands in for the main window's.
void TFicheAppreciation::Placer() {
  const TRect ecran{0, 0, Screen().Width, Screen().Height};
  const int32_t largeurPrincipale = HoteEcrans() ? HoteEcrans()->LargeurClient() : ecran.Right;
  const int32_t hauteurPrincipale = HoteEcrans() ? HoteEcrans()->HauteurClient() : ecran.Bottom;
  TFicheAffichageBulletin* b = FicheAffichageBulletin;
  if (BulletinActif && b != nullptr && b->PanelBulletin->Parent() != nullptr) {
    const TPoint coin = b->PanelBulletin->Parent()->ClientToScreen({b->PanelBulletin->Left(), 0});
    const TPoint basGrille = b->PanelFenetreBulletin->ClientToScreen({0, b->PanelFenetreBulletin->ClientHeight()});
    const int32_t bas = basGrille.Y;
    const bool lignes = b->BulletinEleve->DonnerNombreLignesSelectionnees() > 0;
    // A remembered top wins. Otherwise the window starts at the bottom edge of the grid panel when
    // rows are selected, so as not to cover them, or halfway down when none is: a bottom of 601
    // gives 301.
    const int32_t haut = HautMemorise > 0 ? HautMemorise : (lignes ? bas : (bas + 1) / 2);
    if (haut < bas) {
      SetBounds(GaucheMemorisee > 0 ? GaucheMemorisee : coin.X + 8, haut, largeurPrincipale * 3 / 4, HauteurMemorisee);
    } else {
      // From the bottom edge downwards the window fills what is left of the main window, less 5
      // pixels. With a main height of 900, a top of 700 gives 195; a top of 800 leaves 95, raised
      // to 150, and the window then runs past 900 and is centred by the test further down.
      const int32_t hauteur = std::max(150, hauteurPrincipale - haut - 5);
      SetBounds(GaucheMemorisee > 0 ? GaucheMemorisee : coin.X + 8, haut, std::max(200, b->PanelBulletin->Width() - 10),
                hauteur);
    }
  } else if (HautMemorise > 0) {
    SetBounds(GaucheMemorisee, HautMemorise, largeurPrincipale * 3 / 4, HauteurMemorisee);
  } else {
    SetBounds((ecran.Right - largeurPrincipale * 3 / 4) / 2, (ecran.Bottom - HauteurMemorisee) / 2,
              largeurPrincipale * 3 / 4, HauteurMemorisee);
  }
  // A window running past the main window's bottom is centred on the screen.
  if (Top() + Height() > hauteurPrincipale)
    SetBounds((ecran.Right - Width()) / 2, std::max(0, (ecran.Bottom - Height()) / 2), Width(), Height());
  // Fits the lists and columns to the final bounds, whichever branch set them.
  FormResize(this);
}

// A client width of 600 gives the families 120 pixels, with a column of 116, and the appreciations
// a column of 475. The family list never goes below 40.
void TFicheAppreciation::FormResize(TComponent*) {
  const int32_t largeur = std::max(ClientWidth() / 5, 40);
  DefinirTailleEmpilee(*this, *ListeFamille, largeur, TPlacement::Reste);
  // The lists laid out first: a column's room for the scroll bar reads their heights.
  ReplacerControles(*this);
  const auto colonne = [](TLumStringList* l, int32_t w, size_t lignes) {
    // The column leaves room for the scroll bar when the rows do not fit.
    const bool deborde = int32_t(lignes + 2) * (kHauteurLigne + 1) > l->ClientHeight();
    l->DefinirLargeurColonneParNom("1", std::max(w - (deborde ? 20 : 0), 20));
  };
  colonne(ListeFamille, largeur - 4, Familles.size());
  colonne(ListeAppreciation, ClientWidth() - largeur - 5, Appreciations.size());
}

// Reloads the families while keeping the current one selected if it is still listed; otherwise the
// first row is taken. Callers steer the result by setting FamilleCourante beforehand.
void TFicheAppreciation::RemplirFamilles() {
  Familles = FamillesAssistant(GenreCourant, DonnerProfesseurConnecte());
  ListeFamille->ViderSelection();
  ListeFamille->SetRowCount(ListeFamille->FixedRows() + int32_t(Familles.size()));
  const auto it = std::find_if(Familles.begin(), Familles.end(),
                               [this](const TLigneFamilleAssistant& l) { return l.Famille == FamilleCourante; });
  // Selected rows are counted from the first data row, from 1.
  if (it != Familles.end()) ListeFamille->AjouterLigneSelectionnee(int32_t(it - Familles.begin()) + 1);
  else if (!Familles.empty()) ListeFamille->AjouterLigneSelectionnee(1);
  ListeFamille->InvaliderListe();
  // Called directly so that FamilleCourante, the visible panel and the appreciations match the new
  // rows, including when the list is empty and nothing is selected.
  ListeFamilleSurSelection(ListeFamille);
}

// Replacing the vector makes the old selection meaningless, so the current appreciation is cleared
// and validation disabled until a row is chosen again.
void TFicheAppreciation::RemplirAppreciations() {
  Appreciations = AppreciationsAssistant(FamilleCourante, DonnerProfesseurConnecte());
  ListeAppreciation->ViderSelection();
  AppreciationCourante = 0;
  ListeAppreciation->SetRowCount(ListeAppreciation->FixedRows() + int32_t(Appreciations.size()));
  ListeAppreciation->InvaliderListe();
  BtnValider->SetEnabled(false);
  // The number of rows has changed, and with it perhaps the need for a scroll bar.
  FormResize(this);
}

void TFicheAppreciation::ListeFamilleSurSelection(TLumCustomAbstractList*) {
  // Anything but exactly one selected row counts as no selection. Selected rows are numbered from
  // 1, so 0 can stand for none.
  const int32_t ligne = ListeFamille->DonnerNombreLignesSelectionnees() == 1 ? ListeFamille->DonnerLigneSelectionnee(1) : 0;
  const int32_t i = ligne - 1;
  FamilleCourante = ligne > 0 && i >= 0 && size_t(i) < Familles.size() ? Familles[size_t(i)].Famille : 0;
  // The record may have gone since the list was filled, so a number from the vector is checked
  // against the table before use.
  const bool avecFamille = FamilleCourante != 0 && TableFamilleGenerique().Existe(FamilleCourante);
  // The comma expression stores the family's genre and then returns true. The genre set here is
  // the one the list's title shows and new families receive.
  if (avecFamille) TableFamilleGenerique().SurReference(FamilleCourante, [] { return GenreCourant = FamilleGeneriqueCourante().Genre, true; });
  else FamilleCourante = 0;
  ListeAppreciation->SetVisible(avecFamille);
  LabelSelectionnez->SetVisible(!avecFamille);
  RemplirAppreciations();
}

void TFicheAppreciation::ListeAppreciationSurSelection(TLumCustomAbstractList*) {
  const int32_t ligne =
      ListeAppreciation->DonnerNombreLignesSelectionnees() == 1 ? ListeAppreciation->DonnerLigneSelectionnee(1) : 0;
  const int32_t i = ligne - 1;
  AppreciationCourante = ligne > 0 && i >= 0 && size_t(i) < Appreciations.size() ? Appreciations[size_t(i)].Appreciation : 0;
  // Makes the selected appreciation the table's current record.
  if (AppreciationCourante != 0) LireArticleXi(TableAppreciationGenerique().Xi(), AppreciationCourante);
  BtnValider->SetEnabled(AppreciationCourante != 0);
}

// Does the same as the validation button: setting mrOk ends the opening loop. A double click with
// nothing selected is ignored.
void TFicheAppreciation::ListeAppreciationDblClick(TComponent*) {
  if (AppreciationCourante == 0) return;
  LireArticleXi(TableAppreciationGenerique().Xi(), AppreciationCourante);
  ModalResult = mrOk;
}

// A new appreciation is always attached to the current family, so the creation row is refused when
// there is none.
bool TFicheAppreciation::ListeAppreciationSurRequeteCreation(TLumCustomAbstractList*, TListCoord) {
  return FamilleCourante != 0;
}

// Deleting opens a question that takes the focus from this window. The flag makes FormDeactivate
// ignore that one loss of focus, which would otherwise cancel the assistant. The right to delete
// is checked later, in ListeFamilleSurSuppression.
bool TFicheAppreciation::ListeFamilleSurRequeteSuppression(TLumCustomAbstractList*, TListCoord) {
  IgnorerDesactivation = true;
  return true;
}

// Raises the same flag, for the question asked by ListeAppreciationSurSuppression.
bool TFicheAppreciation::ListeAppreciationSurRequeteSuppression(TLumCustomAbstractList*, TListCoord) {
  IgnorerDesactivation = true;
  return true;
}

// Refuses a family the user may not change, asks for confirmation with a warning when the family
// still holds appreciations, then deletes it and reloads the list.
void TFicheAppreciation::ListeFamilleSurSuppression(TLumCustomAbstractList*) {
  const uint32_t famille = FamilleCourante;
  if (famille == 0 || !TableFamilleGenerique().Existe(famille)) return;
  uint32_t proprietaire = 0, ident = 0;
  TableFamilleGenerique().SurReference(famille, [&] {
    proprietaire = FamilleGeneriqueCourante().Proprietaire;
    // The repositioning before the deletion takes the record's Ident field and not its record
    // number, so both are needed.
    ident = FamilleGeneriqueCourante().Ident;
    return true;
  });
  if (!PeutModifierGenerique(proprietaire))
    return Signaler("EcnAppreciationGeneriqueFamilleNonSupprimable", "Vous ne pouvez pas supprimer cette cat\xE9gorie.");
  const uint32_t n = CompterAppreciationsDeLaFamille(famille);
  if (n > 0) Bip();
  const std::string question = n > 0 ? QuestionSuppressionFamille(n)
                                     : TexteCleVersEcran("EcnAppreciationGeneriqueSuppressionCategorie", "Voulez-vous supprimer cette cat\xE9gorie ?");
  if (!Confirmer(question)) return;
  // The deletion takes no argument and works on the current record, so the family is positioned
  // again after the question and nothing is deleted if it cannot be found.
  if (PositionnerFamilleGeneriqueSurNumero(ident)) SupprimerFamilleGenerique();
  // With no family to look for, RemplirFamilles falls back to the first row.
  FamilleCourante = 0;
  RemplirFamilles();
}

void TFicheAppreciation::ListeAppreciationSurSuppression(TLumCustomAbstractList*) {
  const uint32_t appreciation = AppreciationCourante;
  if (appreciation == 0 || !TableAppreciationGenerique().Existe(appreciation)) return;
  uint32_t proprietaire = 0;
  TableAppreciationGenerique().SurReference(appreciation, [&] { return proprietaire = AppreciationGeneriqueCourante().Proprietaire, true; });
  if (!PeutModifierGenerique(proprietaire))
    return Signaler("EcnAppreciationGeneriqueAppreciationNonSupprimable",
                    "Vous ne pouvez pas supprimer cette appr\xE9" "ciation.");
  if (!Confirmer(TexteCleVersEcran("EcnAppreciationGeneriqueSuppressionAppreciation", "Voulez-vous supprimer cette appr\xE9" "ciation ?")))
    return;
  // Read again after the question, because the deletion that follows acts on the current record.
  LireArticleXi(TableAppreciationGenerique().Xi(), appreciation);
  SupprimerAppreciationGenerique();
  RemplirAppreciations();
}

// Undoes the disabling done before a cell entry, whether it was validated or not. The validation
// button comes back only if an appreciation is selected.
void TFicheAppreciation::FinSaisie() {
  BtnAnnuler->SetEnabled(true);
  BtnFermer->SetEnabled(true);
  BtnValider->SetEnabled(AppreciationCourante != 0);
}

// Serves both the creation row and the renaming of an existing family. The name is converted to
// screen text for the entry and back to base text for storage.
void TFicheAppreciation::SaisirFamille(TLumStringList* l, int32_t col, int32_t row, bool& continuer) {
  continuer = false;
  if (!TablesGeneriquesServies()) return;
  const bool creation = l->ModeAction() == ModeCreation;
  const int32_t i = row - l->FixedRows();
  uint32_t famille = 0, proprietaire = 0;
  std::string texte;
  if (!creation) {
    if (i < 0 || size_t(i) >= Familles.size()) return;
    famille = Familles[size_t(i)].Famille;
    TableFamilleGenerique().SurReference(famille, [&] {
      proprietaire = FamilleGeneriqueCourante().Proprietaire;
      texte = TexteBaseVersEcran(FamilleGeneriqueCourante().Nom.Lire());
      return true;
    });
    if (!PeutModifierGenerique(proprietaire))
      return Signaler("EcnAppreciationGeneriqueFamilleNonModifiable", "Vous ne pouvez pas modifier cette cat\xE9gorie.");
  }
  // The buttons are disabled while the cell is being typed in, so that none of them can close the
  // window in the middle of the entry; FinSaisie restores them.
  BtnAnnuler->SetEnabled(false);
  BtnValider->SetEnabled(false);
  BtnFermer->SetEnabled(false);
  TypeToucheDeValidation touche{};
  const bool valide = SaisirTexteDansCellule(l, TypeDonneeTexte, col, row, 50, true, true, nullptr, touche, texte);
  FinSaisie();
  if (!valide) return;
  if (creation) {
    // A false result is reported as a name that already exists. On success the new record is the
    // current one, and keeping its number lets RemplirFamilles select it.
    if (!CreerFamilleGenerique(GenreCourant, TexteEcranVersBase(texte), DonnerProfesseurConnecte()))
      Signaler("EcnAppreciationGeneriqueCategorieExisteDeja", "Cette cat\xE9gorie existe d\xE9j\xE0.");
    else FamilleCourante = TableFamilleGenerique().NumeroCourant();
  } else {
    // The record is read again after the entry because the renaming works on the current record.
    LireArticleXi(TableFamilleGenerique().Xi(), famille);
    RenommerFamilleGenerique(TexteEcranVersBase(texte));
  }
  RemplirFamilles();
}

void TFicheAppreciation::SaisirAppreciation(TLumStringList* l, int32_t col, int32_t row, bool& continuer) {
  continuer = false;
  // Only the creation row is entered: existing appreciations are not changed in place.
  if (l->ModeAction() != ModeCreation || FamilleCourante == 0 || !TablesGeneriquesServies()) return;
  BtnAnnuler->SetEnabled(false);
  BtnValider->SetEnabled(false);
  BtnFermer->SetEnabled(false);
  TypeToucheDeValidation touche{};
  std::string texte;
  const bool valide = SaisirTexteRicheDansCellule(l, col, row, 255, true, true, true, nullptr, touche, texte, nullptr, 0);
  FinSaisie();
  if (!valide) return;
  // The list is reloaded whether the text was added or refused as already present, which also
  // clears the selection.
  if (!CreerAppreciationGenerique(FamilleCourante, TexteEcranVersBase(texte), DonnerProfesseurConnecte()))
    Signaler("EcnAppreciationGeneriqueDejaDansListe", "Cette appr\xE9" "ciation est d\xE9j\xE0 dans la liste.");
  RemplirAppreciations();
}

// Leaving the window cancels it, unless a button has already set a result, which is kept. The flag
// raised before a deletion spares a single loss of focus and is then lowered.
void TFicheAppreciation::FormDeactivate(TComponent*) {
  if (IgnorerDesactivation) {
    IgnorerDesactivation = false;
    return;
  }
  if (ModalResult == mrNone) ModalResult = mrCancel;
}

// With the box still unchecked, Checked() is false at this point: the assistant is recorded as
// inactive, which matches the check mark the click is about to put there.
void TFicheAppreciation::CBAffichageAssistantMouseDown(TComponent*, TMouseButton, TShiftState, int32_t, int32_t) {
  // The state before the click: checking the box turns the assistant off.
  DefinirOptionAssistantAppreciations(CBAffichageAssistant->Checked());
}

// ---------------------------------------------------------------- opening

uint8_t GenreAssistantCourant() { return GenreCourant; }

// Returns a reference so that DefinirOptionAssistantAppreciations writes the same flag that the
// others read. It starts at false, the assistant being on.
bool& AssistantAppreciationsDesactive() {
  static bool desactive = false;
  return desactive;
}

// The flag kept in memory is the opposite of the parameter sent: an active assistant gives false
// here and 1 there.
void DefinirOptionAssistantAppreciations(bool actif) {
  AssistantAppreciationsDesactive() = !actif;
  ModifierParametreOctet(CodeModifierOptionParametre2A, actif ? 1 : 0);
}

// Tells whether a cell overlaps the assistant's cell in the same list. Edges that only touch do
// not count: with e ending at 200 and r starting at 200, the test 200 < 200 fails. An empty e, as
// left once the assistant closes, matches nothing.
bool EstCelluleSousAssistant(const TLumStringList* listeSaisie, const TRect& e, const TLumStringList* liste,
                             const TRect& r) {
  return listeSaisie == liste && liste != nullptr && e.Right > e.Left && r.Left < e.Right && e.Left < r.Right &&
         r.Top < e.Bottom && e.Top < r.Bottom;
}

// True means that the text was filled in. False has two meanings, told apart by the last
// parameter: set, the choice was cancelled; clear, the user wants to type the text.
bool ChoisirAppreciationDansCellule(TCelluleAssistant cellule, TLumStringList* liste, int32_t col, int32_t row,
                                    int32_t colonne, std::string& texte, bool& annule) {
  annule = false;
  struct TGardeCellule {
    TCelluleAssistant c;
    ~TGardeCellule() {
      // Runs on every way out. The repaint comes first, while the list pointer is still there to
      // be used.
      if (c.Liste != nullptr) c.Liste->InvaliderListe();
      c.Rectangle = TRect{};
      c.Liste = nullptr;
    }
  } garde{cellule};
  // The cell is recorded and the list redrawn before the opening, as that call returns only when
  // the assistant has been closed.
  cellule.Liste = liste;
  cellule.Rectangle = liste->DonnerRectCellule(col, row);
  liste->InvaliderListe();
  const TResultatAssistant r = OuvrirAssistantAppreciations(colonne, false);
  if (!r.Valide) {
    annule = true;
    return false;
  }
  if (r.PasserEnSaisie) return false;
  // The opening leaves the chosen appreciation as the current record; its text is handed back in
  // base form, without conversion.
  texte = AppreciationGeneriqueCourante().Texte.Lire();
  return true;
}

// Does not return before the window is closed. Valide covers both the chosen appreciation and the
// switch to typing, and PasserEnSaisie tells the second from the first.
TResultatAssistant OuvrirAssistantAppreciations(int32_t colonne, bool variante) {
  GenreCourant = GenreAssistantAppreciation(colonne, variante, GenreCourant);
  // A previous window still waiting to be freed is destroyed now, before Placer runs, because its
  // destructor stores the place that Placer reads.
  if (FicheAppreciation != nullptr && RetirerFicheALiberer(FicheAppreciation)) {
    delete FicheAppreciation;
    FicheAppreciation = nullptr;
  }
  FicheAppreciation = new TFicheAppreciation(&Application());
  TFicheAppreciation& f = *FicheAppreciation;
  f.Placer();
  f.ModalResult = mrNone;
  AssistantEnCours = true;
  f.Show();
  {
    TBoucleOuverte boucle("FicheAppreciation");
    while (f.ModalResult == mrNone) {
      Application().HandleMessage();
      // Turns the end of the application into a cancellation; without it the loop would go on
      // waiting for a result.
      if (Application().Terminated()) f.ModalResult = mrCancel;
    }
  }
  f.Hide();
  AssistantEnCours = false;
  TResultatAssistant r;
  r.Valide = f.ModalResult == mrOk || f.ModalResult == mrYes;
  r.PasserEnSaisie = f.ModalResult == mrYes;
  // Other records may have been read while messages were handled, so the chosen one is made
  // current again for the caller.
  if (f.ModalResult == mrOk && f.AppreciationCourante != 0 && TablesGeneriquesServies())
    LireArticleXi(TableAppreciationGenerique().Xi(), f.AppreciationCourante);
  // The window is queued instead of being deleted here; the next opening may still find it and
  // destroy it itself.
  AjouterFicheALiberer(FicheAppreciation, FicheAppreciation);
  return r;
}

void InitialiserAppreciationGeneriqueEcran() {
  EnregistrerDescriptionFiche("FicheAppreciation", DescriptionAppreciation(), GestionnairesAppreciation());
  // The description is registered at each call, but the hook is chained only once; otherwise each
  // call would wrap the previous hook in another layer.
  static bool chaine = false;
  if (chaine) return;
  chaine = true;
  // The assistant's loop counts as an entry in progress, besides what answered before.
  std::function<bool()> precedent = CrochetSaisieSpecialiseeEnCours;
  // The earlier hook is captured by value, since the variable is being replaced. It may be empty,
  // and calling an empty std::function throws, hence the test before the call.
  CrochetSaisieSpecialiseeEnCours = [precedent] { return AssistantEnCours || (precedent && precedent()); };
}

}  // namespace korvale
