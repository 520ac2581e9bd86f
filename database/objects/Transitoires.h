#pragma once
// Transitory copies and their tables.
//
// A transitory copy is an article of kind 1 whose values live in a row of the transitory table
// of its class (one per class, no base), and which remembers the row it was taken from, its
// origin (the reference field "ArticleOrigine", kept out of the numbered fields). Properties of
// the copy are read and written in the copy; Modifier writes the changed values back through
// the origin's table (indexes, events); Supprimer deletes the origin; Liberer hands the copy's
// row back for reuse ("ArticleARecycler").
//
// Holders: copies are counted article objects held by the table's article column. A collection
// of the transitory table (or its end) detaches every copy (EstValide False, no table, no row)
// and drops the column's reference: a copy still held is never freed under its holder, and the
// collection writes a warning line for copies still in use.
// Errors: -9 "TableDeTransitoires : Pas de champ original", -10 "TableDeTransitoires : Pas
// d'article original" (not prefixed).
// Ownership: TGestionnaireTablesTransitoires owns the transitory tables until
// FinaliserTablesTransitoires (shutdown). One thread.
#include <cstdint>
#include <map>

#include "database/objects/Table.h"
#include "foundation/objects/ClasseFinalisable.h"

namespace korvale {

class TChampReference;

inline constexpr int32_t kErreurPasDeChampOriginal = -9;
inline constexpr int32_t kErreurPasDArticleOriginal = -10;

class TTableDeTransitoires : public TCustomTable {
  KORVALE_CLASSE(TTableDeTransitoires, TCustomTable)
  explicit TTableDeTransitoires(TClasse classeArticle);
  ~TTableDeTransitoires() override;

  TChampReference* ArticleOrigine() const noexcept { return origine_; }

  int32_t CreerLigne() override;
  void SupprimerLigne(int32_t i, int32_t e) override;
  // A copy of row `numero` - 1 of `table` (a blank copy with no origin for 0x7FFFFFFF).
  TArticle* CreerTransitoire(TCustomTable* table, int32_t numero);
  // Nulls the copy's row, takes it out of the reference indexes and marks it for reuse.
  void Recycler(TArticle* article);
  TLigneArticle DonnerReference(int32_t ligne) override;
  TCustomTable* DonnerTableOrigine(int32_t ligne);
  int32_t DonnerNumeroOrigine(int32_t ligne);
  bool AffecterOrigine(int32_t ligneOrigine, TCustomTable* tableOrigine, bool copier, int32_t ligne);
  bool AffecterArticleTransitoire(TArticle* source, int32_t ligne) override;
  // Writes the copy of row numero - 1 back into its origin.
  bool EcrireNumero(int32_t numero, TArticle* article) override;
  // Deletes the origin of the article's copy; True and nothing done without origin.
  bool SupprimerArticle(TArticle* article) override;
  // Every copy of (ligne, table) loses its origin.
  void OublierOrigines(int32_t ligne, TCustomTable* table);
  void Collecter() override;
  std::string DonnerMessageErreur() override;
  // Rows in use (not waiting for reuse).
  int32_t NombreEnUsage();
  // The warning line of the last collection that met copies in use (also written to the
  // default tracer).
  const std::string& DerniereAlerte() const noexcept { return alerte_; }

 protected:
  void BeforeDestruction() noexcept override;

 private:
  TChampReference* origine_ = nullptr;
  TChampBooleen* aRecycler_ = nullptr;
  std::string alerte_;
};

class TGestionnaireTablesTransitoires : public TClasseFinalisable {
 public:
  static TTableDeTransitoires* DonnerTable(TClasse classeArticle);
  // The table when it exists; none otherwise (never creates).
  static TTableDeTransitoires* TrouverTable(TClasse classeArticle);
  static void Oublier(TClasse classeArticle);
  // Frees every transitory table (shutdown).
  static void Finaliser();
};

}  // namespace korvale
