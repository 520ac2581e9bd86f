#pragma once
// TTable: the table of articles that bases hold and that callers create on their own. A
// TCustomTable with indexes kept up to date on every write, a loading state, four events
// around writes and deletions, and the operations through which articles are created, written
// back, deleted with the deletion rules of their referencing fields, verified and looked up by
// index rank.
//
// Contracts:
//  1. A write (EcrireArticle) touches only the fields whose value changes (at most 256 fields);
//     a write that changes nothing does nothing, publishes nothing and answers True.
//  2. A write that would duplicate a key of a unique index is refused with -2 before anything
//     changes (no row allocated); in EI_EnChargement the test is skipped.
//  3. A creation whose indexing fails is rolled back: the new row is taken out of the indexes
//     and freed, so no row ever lives outside "Index0"; a modification whose indexing fails
//     keeps its values and leaves the row pending in the indexes it had left. Both give -3.
//  4. Deletion: the article's deletion test first (rule 1 refuses), then the referencing rows
//     are deleted (rule 0) or re-pointed (rule 2), then the row goes.
// Events (global identifiers, DonnerEvenementsTable): before/after a write (data: the source
// article), before a deletion (the article), after a deletion (none).
// Ownership: the table owns its indexes and its verification list. One thread.
#include <cstdint>
#include <string>
#include <vector>

#include "database/objects/Index.h"
#include "database/objects/Table.h"

namespace korvale {

class TOptionsVerification;

struct TEvenementsTable {
  TypeEventId AvantEcritureArticle;
  TypeEventId ApresEcritureArticle;
  TypeEventId AvantSuppressionArticle;
  TypeEventId ApresSuppressionArticle;
};
// Allocated once, in this order, on the first call (the database start-up calls it).
const TEvenementsTable& DonnerEvenementsTable();

class TTable : public TCustomTable {
  KORVALE_CLASSE(TTable, TCustomTable)
  // The fields of the class's published-field list (the referential's); "Index0" and the
  // declared indexes when `declarerLesIndex`.
  TTable(TClasse classeArticle, bool declarerLesIndex, TObject* base);
  // With the fields described here instead (a free-standing table).
  TTable(TClasse classeArticle, const std::vector<TDescriptionChamp>& champs, bool declarerLesIndex, TObject* base);
  ~TTable() override;

  uint8_t Etat() const noexcept { return etat_; }
  int32_t NombreIndex() const noexcept { return static_cast<int32_t>(index_.size()); }
  int32_t NombreIndexDeclares() const noexcept { return nombreIndexDeclares_; }
  TIndex* DonnerIndex(int32_t no) const;
  TListeArticles* ListeVerification() const noexcept { return verification_; }

  // Hook run during creation, after "Index0" and before the class's own declarations.
  virtual void DeclarerIndex() {}
  virtual void CreerArticlesParDefaut();
  // The index number, or 0x7FFFFFFF when it cannot be made.
  int32_t AjouterIndex(const std::string& nom, const std::vector<TDefinitionCle>& definition, uint8_t unicite);
  // Frees an index added after creation; declared ones stay.
  void SupprimerIndex(int32_t no);
  // -5 when an index keeps its state (the indexes already switched stay so).
  void AffecterEtat(uint8_t etat);

  bool EcrireArticle(TArticle* article, int32_t& ligne) override;
  bool EcrireNumero(int32_t numero, TArticle* article) override;
  // The new number, or 0x7FFFFFFF (code set).
  int32_t CreerArticle(TArticle* article);
  bool SupprimerArticle(TArticle* article) override;
  bool SupprimerParNumero(int32_t numero) override;
  void Assigner(TCustomTable* source) override;
  void Collecter() override;
  // Verifies the rows to verify (all of them the first time); OV_Globale forgets the list,
  // OV_Partielle keeps it as a sorted set of the rows written from now on.
  TResultat* Verifier(TOptionsVerification* options);

  using TCustomTable::DonnerArticle;
  // A new transitory copy of the row (Transitoire), or the row's article object.
  TArticle* DonnerArticle(int32_t numero, bool transitoire);
  TArticle* DonnerArticleParRang(int32_t noIndex, int32_t rang, bool transitoire);
  int32_t RechercherArticle(int32_t noIndex, TArticle* article, int32_t& statut);
  int32_t DonnerRangArticle(TArticle* article, int32_t noIndex);
  int32_t DonnerNumeroParRang(int32_t rang, int32_t noIndex);
  TListeArticles* DonnerListeArticles(int32_t noIndex);
  bool Parcourir(int32_t noIndex, TCustomTraiterArticle* traitement);
  TListeArticles* DonnerReferencants(int32_t noChamp, const TypeReferenceArticle& reference,
                                     TCustomFiltreArticle* filtre);

  std::string DonnerMessageErreur() override;
  // "Nombre Articles" after the inherited header.
  std::string DonnerTexteTraceEntete(TCustomTraceur* traceur) override;
  // An element "table" with the trace of every article in the order of "Index0".
  std::string DonnerTexteTraceContenu(uint8_t mode, TCustomTraceur* traceur) override;
  // Mode 0: the table's one-line description; otherwise the inherited text.
  std::string DonnerTexteTrace(uint8_t mode, TCustomTraceur* traceur) override;
  // The one-line descriptions of the articles in the order of "Index0", one per line.
  std::string DonnerDescription() override;
  // "table" with the class of its articles; mode 1 adds the declared indexes (but Index0).
  xmlNodePtr SaveToXMLNode(xmlNodePtr noeud, uint8_t mode) override;

 protected:
  void BeforeDestruction() noexcept override;

 private:
  void Construire(bool declarerLesIndex);
  bool DetecterDoublon(TArticle* article, int32_t ligne, const TEnsembleChamps& changements);

  std::vector<TIndex*> index_;
  int32_t nombreIndexDeclares_ = 0;
  uint8_t etat_ = EI_Valide;
  TListeArticles* verification_ = nullptr;
};

}  // namespace korvale
