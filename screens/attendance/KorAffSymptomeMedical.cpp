/*
 * Edits two label tables through one set of routines, each table described by a
 * `TEditeurInfirmerie` of function pointers that mostly act on the table's current record. A
 * screen row is turned into a rank in the label key, the rank into a record number, and
 * `Positionner` makes that record current before a pointer is called. The window part installs
 * callbacks on the shared selection list, which come back to the same routines that hold the rules
 * on labels and deletion. The record remembered through `Courant` links the two parts: selection,
 * creation and deletion write it, and the refresh and the final answer read it.
 */
#include "screens/attendance/KorAffSymptomeMedical.h"

#include "database/xi/Xi.h"
#include "domain/schoollife/KorActeMedical.h"
#include "domain/schoollife/KorSymptomeMedical.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/Traduction.h"
#include "screens/discipline/KorAffLieuDossier.h"
#include "screens/general/EcnLstSelection.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/forms/LiaisonsFiches.h"

namespace korvale {

// 0 means no remembered record. Closing the window does not reset these, so the next opening can
// reselect the same row.
uint32_t SymptomeCourant = 0, ActeCourant = 0;

namespace {

// Ranks, the painting walk and the reverse lookup must all use this one key, otherwise a clicked
// row would resolve to another record than the one painted on it.
constexpr int32_t CLE_LIBELLE = 3;
// Counted in bytes, which equals characters because the base's texts are Windows-1252.
constexpr size_t LongueurLibelleInfirmerie = 40;
constexpr int32_t kLargeurLibelle = 300;
constexpr TTexteCle kConfirmerSuppression = {"KorAffInfoMedicaleConfirmerSuppressionCetInfo",
                                             "Voulez-vous vraiment supprimer cette information ?"};

// Moves the table's current record and does not put it back; callers that must keep the earlier
// position hold a `TPosition` around the call. Article 0 is turned away before the table is read.
bool Positionner(const TEditeurInfirmerie& e, uint32_t article) {
  return article != 0 && e.Table().Xi() && LireArticleXi(e.Table().Xi(), article);
}

TReponseInfirmerie Refus(const TTexteCle& t, bool bip = false) {
  return {TIssueEdition::Refuse, t.Cle, TraduireCleOuDefaut(t.Cle, t.Defaut), bip};
}

}  // namespace

const TEditeurInfirmerie& EditeurSymptomes() {
  // Static because the window's callbacks capture the descriptor by reference. The values are
  // positional, and `ParDefaut` and `Utilise` have the same type, so swapping them would still
  // compile.
  static const TEditeurInfirmerie e = {
      {"KorAffMedicalSelectionnerOuEditerSymptome", "S\xE9lectionner ou modifier un sympt\xF4me"},
      TableSymptomeMedical,
      DonnerLibelleSymptomeMedical,
      EstSymptomeMedicalParDefaut,
      EstSymptomeMedicalUtilise,
      CreerSymptomeMedical,
      ModifierLibelleSymptomeMedical,
      SupprimerSymptomeMedical,
      {"KorAffSymptomeMedicalDejaDansListe", "Ce sympt\xF4me est d\xE9j\xE0 dans la liste."},
      {"KorAffSymptomeMedicalSymptomeSuppressionImpossible", "Ce sympt\xF4me ne peut pas \xEAtre supprim\xE9."},
      {"KorAffSymptomeMedicalSymptomeUtiliseDansPassageInfirmerieDUnEleve",
       "Ce sympt\xF4me est utilis\xE9 dans le passage \xE0 l'infirmerie d'un \xE9l\xE8ve."},
      &SymptomeCourant};
  return e;
}

const TEditeurInfirmerie& EditeurActes() {
  // With no `ParDefaut` routine, `EstParDefautInfirmerie` answers false for every act, so the
  // empty refusal text is not reached.
  static const TEditeurInfirmerie e = {
      {"KorAffMedicalSelectionnerOuEditerActeEntrepris", "S\xE9lectionner ou modifier un acte entrepris"},
      TableActeMedical,
      DonnerLibelleActeMedical,
      nullptr,
      EstActeMedicalUtilise,
      CreerActeMedical,
      ModifierLibelleActeMedical,
      SupprimerActeMedical,
      {"KorAffActeMedicalDejaDansListe", "Cet acte est d\xE9j\xE0 dans la liste."},
      {"", ""},
      {"KorAffActeMedicalActeUtiliseDansPassageInfirmerieDUnEleve",
       "Cet acte est utilis\xE9 dans le passage \xE0 l'infirmerie d'un \xE9l\xE8ve."},
      &ActeCourant};
  return e;
}

int32_t NombreLignesInfirmerie(const TEditeurInfirmerie& e) {
  return e.Table().Xi() ? int32_t(DonnerNombreArticlesXi(e.Table().Xi())) : 0;
}

uint32_t ArticleDeRangInfirmerie(const TEditeurInfirmerie& e, int32_t rang) {
  if (rang < 1 || !e.Table().Xi()) return 0;
  TTableDomaine::TPosition position(e.Table());
  // The record number is read before `position` is destroyed, while the record found is still the
  // current one.
  return PositionnerXi(e.Table().Xi(), CLE_LIBELLE, uint32_t(rang)) ? e.Table().NumeroCourant() : 0;
}

int32_t RangDeArticleInfirmerie(const TEditeurInfirmerie& e, uint32_t article) {
  if (article == 0 || !e.Table().Xi()) return 0;
  TTableDomaine::TPosition position(e.Table());
  return int32_t(DonnerPositionArticleXi(e.Table().Xi(), article, CLE_LIBELLE));
}

bool EstParDefautInfirmerie(const TEditeurInfirmerie& e, uint32_t article) {
  TTableDomaine::TPosition position(e.Table());
  // The pointer is tested first since a list may have no predefined records; the routine itself
  // looks only at the current record, hence the positioning before it.
  return e.ParDefaut && Positionner(e, article) && e.ParDefaut();
}

TReponseInfirmerie EnregistrerLibelleInfirmerie(const TEditeurInfirmerie& e, bool creation, uint32_t article,
                                                const std::string& texte) {
  TTableDomaine::TPosition position(e.Table());
  // The order matters: the predefined test restores the position it found, so `Positionner` must
  // come last to leave `article` current for `Renommer`, which receives no record number.
  if (!creation && (EstParDefautInfirmerie(e, article) || !Positionner(e, article))) return {};
  // Trimming comes before cutting, so outer blanks do not use up the length: 3 leading blanks and
  // 42 letters give the first 40 letters.
  const std::string libelle = TMethodesChaine::Rogner(texte).substr(0, LongueurLibelleInfirmerie);
  if (libelle.empty()) return {};
  if (creation) {
    // A successful creation leaves the new record current, and its number has to be taken here,
    // before `position` goes back to the earlier record.
    if (!e.Creer(libelle, 0, nullptr)) return Refus(e.EnDouble, true);
    *e.Courant = e.Table().NumeroCourant();
    return ReponseFaite();
  }
  return e.Renommer(libelle, 0, nullptr) ? ReponseFaite() : Refus(e.EnDouble);
}

// Only prepares the answer and deletes nothing; `SupprimerInfirmerieConfirme` does that once the
// user has agreed.
TReponseInfirmerie DemanderSuppressionInfirmerie(const TEditeurInfirmerie& e, uint32_t article) {
  TTableDomaine::TPosition position(e.Table());
  if (EstParDefautInfirmerie(e, article)) return Refus(e.SuppressionImpossible);
  if (!Positionner(e, article)) return {};
  // `Utilise` reads the current record, so it depends on the `Positionner` just above.
  if (!e.Utilise())
    return {TIssueEdition::Question, "KorConstSupprimerSelection",
            TraduireCleOuDefaut("KorConstSupprimerSelection", "Voulez-vous supprimer la s\xE9lection ?")};
  return {TIssueEdition::Question, e.EnUsage.Cle,
          TraduireCleOuDefaut(e.EnUsage.Cle, e.EnUsage.Defaut) + "\r\n" +
              TraduireCleOuDefaut(kConfirmerSuppression.Cle, kConfirmerSuppression.Defaut)};
}

bool SupprimerInfirmerieConfirme(const TEditeurInfirmerie& e, uint32_t article) {
  if (!Positionner(e, article) || !e.Supprimer(false, 0, nullptr)) return false;
  // Another remembered record stays remembered; only a number that no longer exists is dropped.
  if (*e.Courant == article) *e.Courant = 0;
  return true;
}

// ---------------------------------------------------------------- the window

namespace {

void Actualiser(const TEditeurInfirmerie& e) {
  TTableDomaine::TPosition position(e.Table());
  // The rank is recomputed from the record number because a creation, renaming or deletion can
  // shift the rows. It is 0 when nothing is remembered.
  ActualiserEditeur(NombreLignesInfirmerie(e), RangDeArticleInfirmerie(e, *e.Courant));
  if (FicheListeSelection) AjusterColonneLibelleInfirmerie(FicheListeSelection->Liste(), kLargeurLibelle);
}

void EditerLibelle(const TEditeurInfirmerie& e, TLumStringList* liste, int32_t col, int32_t row,
                   TypeToucheDeValidation& touche, bool& continuer) {
  // Set before the early returns, so that every way out leaves it false.
  continuer = false;
  const bool creation = liste->ModeAction() == ModeCreation;
  // Rows count from 0 and include the fixed ones, while ranks start at 1: with one fixed row, row
  // 1 is rank 1 and row 4 is rank 4.
  const uint32_t article = creation ? 0 : ArticleDeRangInfirmerie(e, row - liste->FixedRows() + 1);
  // A predefined record keeps its label: the entry does not open.
  if (!creation && (article == 0 || EstParDefautInfirmerie(e, article))) return;
  std::string texte;
  if (!creation) {
    // The inner block gives the table its position back before the entry opens.
    TTableDomaine::TPosition position(e.Table());
    if (Positionner(e, article)) texte = e.Libelle();
  }
  if (!SaisirLibelleEditeur(liste, col, row, touche, texte)) return;
  MontrerReponseInfirmerie(EnregistrerLibelleInfirmerie(e, creation, article, texte));
  // Also runs after a refusal, so the list shows what the table holds and not the text typed.
  Actualiser(e);
}

void Initialiser(const TEditeurInfirmerie& e) {
  TFicheListeSelection& f = *FicheListeSelection;
  TLumStringList& l = PreparerListeInfirmerie();
  l.AjouterColonne(
      "1", kLargeurLibelle, PeintreTitreListeSelection("KorConstLibelle", "Libell\xE9"), PeintreCreationListeSelection(),
      [&e](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState etat) {
        // Reads the current record without positioning, so it relies on the walk set up by
        // `AccederPremier` and `Avancer`. Selected rows are left out to keep their selection
        // colour.
        if (!(etat & gdSelected) && e.ParDefaut && e.ParDefaut()) liste->Canvas().Brush.Color = RGB(225, 225, 225);
        DessinerTexteCellule(liste->Canvas(), r, 2, 2, TexteBaseVersEcran(e.Libelle()), DT_LEFT | DT_SINGLELINE);
      },
      [&e](TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer) {
        EditerLibelle(e, liste, col, row, touche, continuer);
      },
      "");
  f.AccederPremier = [&e](TLumStringList* liste, TListCoord c) {
    return PositionnerXi(e.Table().Xi(), CLE_LIBELLE, uint32_t(c.Y - liste->FixedRows() + 1));
  };
  // Must advance in the key `AccederPremier` used, or the painted rows would no longer match their
  // ranks.
  f.Avancer = [&e](TLumStringList*, TListCoord) { return LireSuivantXi(e.Table().Xi(), CLE_LIBELLE); };
  // Each push needs the pop made by `RestaurerPositions`, since painting moves the table's current
  // record.
  f.SauverPositions = [&e](TLumStringList*) { EmpilerPositionXi(e.Table().Xi()); };
  f.RestaurerPositions = [&e](TLumStringList*) { DepilerPositionXi(e.Table().Xi()); };
  // With several rows selected the first is remembered but the button is disabled; with none, the
  // remembered record becomes 0.
  f.Selection = [&e](TLumStringList* liste) {
    const bool une = liste->DonnerNombreLignesSelectionnees() == 1;
    *e.Courant = liste->DonnerNombreLignesSelectionnees() > 0
                     ? ArticleDeRangInfirmerie(e, liste->DonnerLigneSelectionnee(1))
                     : 0;
    FicheListeSelection->BtnValider->SetEnabled(une);
    AjusterColonneLibelleInfirmerie(*liste, kLargeurLibelle);
  };
  f.Suppression = [&e](TLumStringList* liste) {
    if (liste->DonnerNombreLignesSelectionnees() == 0) return;
    // The row is resolved to a record number before the question is asked, and that number, not
    // the row, is used for the deletion. Only the first selected row is concerned.
    const uint32_t article = ArticleDeRangInfirmerie(e, liste->DonnerLigneSelectionnee(1));
    if (article == 0 || !AccepterReponseInfirmerie(DemanderSuppressionInfirmerie(e, article))) return;
    SupprimerInfirmerieConfirme(e, article);
    *e.Courant = 0;
    Actualiser(e);
  };
  f.InfoFantome = [&e](TLumStringList*, int32_t, int32_t) {
    TTableDomaine::TPosition position(e.Table());
    return Positionner(e, *e.Courant) ? e.Libelle() : std::string();
  };
  f.NombreLignes = NombreLignesInfirmerie(e);
}

}  // namespace

bool ChoisirOuEditerInfirmerie(const TEditeurInfirmerie& e, uint32_t& Article) {
  const int32_t resultat = ChoisirDansListeSelection({100, 100}, TexteCleVersEcran(e.Titre.Cle, e.Titre.Defaut), "",
                                                     [&e] { Initialiser(e); }, {}, {}, poDesigned);
  // `mrOk` alone is not enough, since a deletion or an empty selection sets the remembered record
  // to 0.
  if (resultat != mrOk || *e.Courant == 0) return false;
  Article = *e.Courant;
  return true;
}

bool ChoisirOuEditerSymptome(uint32_t& Symptome) { return ChoisirOuEditerInfirmerie(EditeurSymptomes(), Symptome); }

}  // namespace korvale
