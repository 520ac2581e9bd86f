/*
 * Manages reusable working copies of articles, with one table per article class. Beside its
 * fields, a row carries a reference to the row it was copied from and a flag saying that it may be
 * reused. Asking for a copy takes a flagged row or adds one, and recycling clears the row and
 * flags it again. Writes and deletions are passed on to the table of origin. A map from class to
 * table creates the tables on demand and frees them at finalisation.
 */
#include "database/objects/Transitoires.h"

#include <utility>

#include "database/objects/Article.h"
#include "database/objects/Champ.h"
#include "foundation/text/Traceur.h"

namespace korvale {

namespace {
std::map<TClasse, TTableDeTransitoires*>& Tables() {
  static std::map<TClasse, TTableDeTransitoires*> tables;
  return tables;
}
bool& EnFinalisation() {
  static bool drapeau = false;
  return drapeau;
}
}  // namespace

// ---- TTableDeTransitoires ----

TTableDeTransitoires::TTableDeTransitoires(TClasse classeArticle) : TCustomTable(classeArticle, nullptr, true) {
  // These two columns are handled separately from the numbered fields, so any operation that adds,
  // removes or clears rows must treat them too.
  origine_ = Creer<TChampReference>("ArticleOrigine", this, &IndicesExternes(), classeArticle, true, 2, true);
  aRecycler_ = Creer<TChampBooleen>("ArticleARecycler", this, &IndicesExternes(), false);
}

TTableDeTransitoires::~TTableDeTransitoires() = default;

void TTableDeTransitoires::BeforeDestruction() noexcept {
  // Removed from the map first, so that TrouverTable cannot return a table being destroyed.
  TGestionnaireTablesTransitoires::Oublier(ClasseArticle());
  // The copies first, so that none is left designating rows being freed.
  ColonneArticles()->Compacter();
  if (origine_) origine_->Free();
  // Set to null because the row operations test these pointers before using them.
  origine_ = nullptr;
  if (aRecycler_) aRecycler_->Free();
  aRecycler_ = nullptr;
  TCustomTable::BeforeDestruction();
}

int32_t TTableDeTransitoires::CreerLigne() {
  const int32_t e = TCustomTable::CreerLigne();
  // Both columns must receive the same row as the fields, or the origin and the flag would no
  // longer line up with the copy.
  if (origine_) origine_->InsererValeurNulle(e);
  if (aRecycler_) aRecycler_->InsererValeurNulle(e);
  return e;
}

void TTableDeTransitoires::SupprimerLigne(int32_t i, int32_t e) {
  if (origine_) {
    // Withdrawing the reference takes the row e, while removing the value takes the internal
    // position i. The base class comes last, so the two still correspond here.
    origine_->DesindexerLigne(e, true);
    origine_->SupprimerLigne(i);
  }
  if (aRecycler_) aRecycler_->SupprimerLigne(i);
  TCustomTable::SupprimerLigne(i, e);
}

TArticle* TTableDeTransitoires::CreerTransitoire(TCustomTable* table, int32_t numero) {
  int32_t ligne = kAucuneLigne;
  // Looks for a row flagged as reusable. The flag is lowered at once, so that the next request
  // does not receive the same row.
  if (aRecycler_ && aRecycler_->ChercherValeur(true, ligne, kAucuneLigne, true))
    aRecycler_->AffecterValeur(ligne, false);
  else
    ligne = CreerLigne();
  TArticle* article = TCustomTable::DonnerArticle(ligne + 1);
  if (numero != kAucuneLigne && table)
    AffecterOrigine(numero - 1, table, true, ligne);
  else
    article->Initialiser();
  return article;
}

void TTableDeTransitoires::Recycler(TArticle* article) {
  // An article of another table is ignored: its row number would designate an unrelated copy here.
  if (!article || article->Table() != this) return;
  const int32_t ligne = article->Ligne();
  int32_t i = 0;
  if (!IndicesExternes().DonnerIndiceInterne(ligne, i)) return;
  for (int32_t n = 0; n < NombreChamps(); ++n) {
    // References are withdrawn while the old value is still present, then the value is reset. The
    // first call takes the row, the second the internal position.
    DonnerChamp(n)->DesindexerLigne(ligne, true);
    DonnerChamp(n)->InitialiserValeur(i);
  }
  if (origine_) {
    origine_->DesindexerLigne(ligne, true);
    origine_->InitialiserValeur(i);
  }
  // Raised last, once the row has been cleared, because it offers the row to CreerTransitoire.
  if (aRecycler_) aRecycler_->AffecterValeur(ligne, true);
}

TLigneArticle TTableDeTransitoires::DonnerReference(int32_t ligne) {
  if (!origine_) {
    DefinirCodeErreur(kErreurPasDeChampOriginal);
    return {};
  }
  return origine_->DonnerValeur(ligne);
}

TCustomTable* TTableDeTransitoires::DonnerTableOrigine(int32_t ligne) { return DonnerReference(ligne).Table; }

int32_t TTableDeTransitoires::DonnerNumeroOrigine(int32_t ligne) {
  const TLigneArticle r = DonnerReference(ligne);
  return r.Table && r.Ligne != kAucuneLigne ? r.Ligne + 1 : kAucuneLigne;
}

bool TTableDeTransitoires::AffecterOrigine(int32_t ligneOrigine, TCustomTable* tableOrigine, bool copier,
                                           int32_t ligne) {
  if (!origine_) {
    DefinirCodeErreur(kErreurPasDeChampOriginal);
    return false;
  }
  // The origin is recorded even if it is not a live row; in that case no values are copied and the
  // answer is still true.
  origine_->AffecterValeur(ligne, {tableOrigine, ligneOrigine});
  if (copier && tableOrigine && tableOrigine->EstNumeroValide(ligneOrigine))
    CopierValeurs(tableOrigine, ligneOrigine, ligne);
  return true;
}

bool TTableDeTransitoires::AffecterArticleTransitoire(TArticle* source, int32_t ligne) {
  if (!AffecterArticle(source, ligne)) return false;
  const TLigneArticle origine = source->DonnerReference();
  // No copying is requested, since AffecterArticle has already written the values; just the link
  // is missing.
  return AffecterOrigine(origine.Ligne, origine.Table, false, ligne);
}

bool TTableDeTransitoires::EcrireNumero(int32_t numero, TArticle* article) {
  if (!origine_) {
    DefinirCodeErreur(kErreurPasDeChampOriginal);
    return false;
  }
  const TLigneArticle origine = DonnerReference(numero - 1);
  if (!origine.Table) {
    DefinirCodeErreur(kErreurPasDArticleOriginal);
    return false;
  }
  if (origine.Table->EcrireNumero(origine.Ligne + 1, article)) return true;
  // The code is carried over from the table of origin, so that the caller can query the table it
  // called.
  DefinirCodeErreur(origine.Table->CodeErreur());
  return false;
}

bool TTableDeTransitoires::SupprimerArticle(TArticle* article) {
  if (!origine_ || !article) return false;
  const TLigneArticle origine = DonnerReference(article->Ligne());
  // A copy without an origin has nothing to delete elsewhere, which counts as success. The copy's
  // own row is kept in either case.
  if (!origine.Table) return true;
  if (origine.Table->SupprimerParNumero(origine.Ligne + 1)) {
    origine_->AffecterValeur(article->Ligne(), {});
    return true;
  }
  DefinirCodeErreur(kErreurSuppression);
  return false;
}

void TTableDeTransitoires::OublierOrigines(int32_t ligne, TCustomTable* table) {
  // TTable calls this when it deletes a row, so that copies stop designating it.
  if (origine_ && table && ligne != kAucuneLigne) origine_->AnnulerReferences({table, ligne});
}

int32_t TTableDeTransitoires::NombreEnUsage() {
  int32_t n = 0;
  for (int32_t i = 0; aRecycler_ && i < aRecycler_->NombreValeurs(); ++i) {
    int32_t e = 0;
    // The loop runs over internal positions, but the flag is read by row, hence the conversion.
    // Five rows with two flagged give 3.
    if (IndicesExternes().DonnerIndiceExterne(i, e) && !aRecycler_->DonnerValeur(e)) ++n;
  }
  return n;
}

void TTableDeTransitoires::Collecter() {
  // Copies still in use do not stop the collection; they just leave a warning in alerte_.
  if (NombreEnUsage() > 0) {
    TCustomTraceur* traceur = DonnerTraceurParDefaut();
    alerte_ = traceur->FormaterLigne(std::string("Attention : Collecte d'instances valides : Classe article = ") +
                                     ClasseArticle()->nom);
  }
  // Copies first: each is detached (a holder keeps a live object that is no longer valid).
  ColonneArticles()->Compacter();
  IndicesExternes().Vider();
  for (int32_t n = 0; n < NombreChamps(); ++n) DonnerChamp(n)->Vider();
  ColonneArticles()->Vider();
  if (origine_) origine_->Vider();
  if (aRecycler_) aRecycler_->Vider();
  // Reset by hand because the columns were emptied directly, without going through SupprimerLigne
  // row by row.
  DefinirNombreArticles(0);
  TCustomTable::Collecter();
}

std::string TTableDeTransitoires::DonnerMessageErreur() {
  switch (CodeErreur()) {
    case kErreurPasDeChampOriginal:
      return "TableDeTransitoires : Pas de champ original";
    case kErreurPasDArticleOriginal:
      return "TableDeTransitoires : Pas d'article original";
    default:
      return TCustomTable::DonnerMessageErreur();
  }
}

// ---- TGestionnaireTablesTransitoires ----

TTableDeTransitoires* TGestionnaireTablesTransitoires::DonnerTable(TClasse classeArticle) {
  if (TTableDeTransitoires* table = TrouverTable(classeArticle)) return table;
  // An empty map means no table is registered yet, so finalisation is requested before the first
  // one is added, and again if the map has been emptied since.
  if (Tables().empty()) InscrireFinalisation<TGestionnaireTablesTransitoires>();
  auto* table = Creer<TTableDeTransitoires>(classeArticle);
  Tables()[classeArticle] = table;
  return table;
}

TTableDeTransitoires* TGestionnaireTablesTransitoires::TrouverTable(TClasse classeArticle) {
  auto trouve = Tables().find(classeArticle);
  return trouve == Tables().end() ? nullptr : trouve->second;
}

void TGestionnaireTablesTransitoires::Oublier(TClasse classeArticle) {
  // During finalisation the map has already been emptied, so there is no entry to remove.
  if (!EnFinalisation()) Tables().erase(classeArticle);
}

void TGestionnaireTablesTransitoires::Finaliser() {
  EnFinalisation() = true;
  // Taken out whole first: freeing a table may call Oublier, which must not touch the map walked.
  std::map<TClasse, TTableDeTransitoires*> tables = std::exchange(Tables(), {});
  for (auto& [classe, table] : tables) table->Free();
  EnFinalisation() = false;
}

}  // namespace korvale
