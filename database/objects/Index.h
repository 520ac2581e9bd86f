#pragma once
// Indexes of tables: the rows of one table in the order of a key of one or more fields, each
// increasing or decreasing, with an optional unicity rule.
//
// Invariants:
//  1. Every live row of the table is either placed (in Tries, in key order, ranks from 1) or
//     pending (in ATrier, a sorted set), never both; two equal keys order by row number.
//  2. Sorting is lazy: a write puts a row among the pending ones, and the next lookup places
//     them (Trier). An index with a unicity rule places a written row at once so that a
//     duplicate is refused; during loading (EI_EnChargement) every write defers, and switching
//     back to EI_Valide fails, leaving the index in loading, when a duplicate is met.
//  3. A pending row that would break the unicity rule stays pending: lookups do not see it.
// Unicity: 0 none, 1 unique key, 2 unique unless every key field is null.
// Ownership: the table owns its indexes (Free); an index owns its key items and its two arrays,
// never the fields. A reference field owns its TIndexReferences. One thread.
#include <cstdint>
#include <string>
#include <vector>

#include <libxml/tree.h>

#include "database/objects/ListeArticles.h"
#include "database/xi/TableauIndices.h"

namespace korvale {

class TCustomTable;
class TCustomChamp;
class TArticle;

inline constexpr uint8_t kUniciteSans = 0;
inline constexpr uint8_t kUniciteCle = 1;
inline constexpr uint8_t kUniciteCleSaufNulle = 2;

inline constexpr uint8_t kSensCroissant = 0;
inline constexpr uint8_t kSensDecroissant = 1;

// A set of field numbers 0 to 255.
struct TEnsembleChamps {
  uint64_t mots[4] = {0, 0, 0, 0};
  void Ajouter(int32_t n) {
    if (n >= 0 && n < 256) mots[n / 64] |= uint64_t{1} << (n % 64);
  }
  bool Contient(int32_t n) const { return n >= 0 && n < 256 && (mots[n / 64] >> (n % 64)) & 1; }
  bool EstVide() const { return !(mots[0] | mots[1] | mots[2] | mots[3]); }
  bool Rencontre(const TEnsembleChamps& autre) const {
    return (mots[0] & autre.mots[0]) | (mots[1] & autre.mots[1]) | (mots[2] & autre.mots[2]) |
           (mots[3] & autre.mots[3]);
  }
};

// One item of a key definition: field number, direction, comparison mode.
struct TDefinitionCle {
  int32_t NumeroChamp;
  uint8_t Sens = kSensCroissant;
  int32_t Mode = 0;
};

class TIndex : public TObject {
  KORVALE_CLASSE(TIndex, TObject)
  // With a table: one key item per definition, every live row pending, then placed at once when
  // a unicity rule applies.
  TIndex(std::string nom, uint8_t unicite, const std::vector<TDefinitionCle>& definition, TCustomTable* table);
  ~TIndex() override;

  struct TItem {
    TCustomChamp* Champ;
    int32_t Numero;
    uint8_t Sens;
    int32_t Mode;
  };

  const std::string& Nom() const noexcept { return nom_; }
  TCustomTable* Table() const noexcept { return table_; }
  uint8_t Etat() const noexcept { return etat_; }
  uint8_t Unicite() const noexcept { return unicite_; }
  const TEnsembleChamps& ChampsConcernes() const noexcept { return concernes_; }
  const std::vector<TItem>& ChampsIndex() const noexcept { return items_; }
  int32_t NombreChamps() const noexcept { return static_cast<int32_t>(items_.size()); }
  int32_t NombreTries() const noexcept { return tries_.DonnerNombre(); }
  int32_t NombreATrier() const noexcept { return aTrier_.DonnerNombre(); }

  void AjouterChamp(int32_t numero, uint8_t sens, int32_t mode);
  void Vider();
  void Assigner(TIndex* source);
  // Nothing when equal; from loading to valid with a unicity rule, only when Trier succeeds.
  void AffecterEtat(uint8_t etat);
  // Places the pending rows; False (the row stays pending) at the first refused one.
  bool Trier();

  int8_t ComparerLignes(int32_t a, int32_t b);
  int8_t ComparerArticle(TArticle* article, int32_t ligne);
  bool EstCleNulle(int32_t ligne);
  bool EstCleNulleArticle(TArticle* article);
  bool ContientChampCalcule() const;

  // Binary search of a row among the placed ones; Rang is the row's rank or the insertion rank.
  void RechercherLigne(int32_t ligne, int32_t& rang, bool& cleEgale, bool& memeLigne);
  // 0 equal key (Rang: the first equal), 1 positioned on the next greater key, 2 past the end
  // (Rang 0x7FFFFFFF). Remembers the rank in the article.
  int32_t RechercherArticle(TArticle* article, int32_t& rang, bool& cleEgaleTrouvee);
  // Rank of a placed row, count + 1 when not placed.
  int32_t DonnerRangLigne(int32_t ligne);
  // Row at a rank, 0x7FFFFFFF past the end.
  int32_t DonnerLigneParRang(int32_t rang);
  // A new temporary list of the rows in rank order.
  TListeArticles* DonnerListeArticles();

  // Would writing the article into `ligne` duplicate a key of another row?
  bool DetecterDoublon(TArticle* article, int32_t ligne, const TEnsembleChamps& changements);
  // Places or defers a row after a write; False when the unicity rule refuses it.
  bool Indexer(int32_t ligne, const TEnsembleChamps& changements, bool forcer, bool creation);
  void Desindexer(int32_t ligne, const TEnsembleChamps& changements, bool suppression);

  // Mode 1 (schema): an element "index" with the key items; other modes write nothing.
  xmlNodePtr SaveToXMLNode(xmlNodePtr noeud, uint8_t mode);

 protected:
  void DefinirTable(TCustomTable* table) noexcept { table_ = table; }
  void AjouterItem(const TItem& item) { items_.push_back(item); }
  TTableauIndices& Tries() noexcept { return tries_; }

 private:
  bool LigneEstTriee(int32_t ligne);

  std::string nom_;
  TCustomTable* table_ = nullptr;
  uint8_t etat_ = 0;
  uint8_t unicite_ = kUniciteSans;
  TEnsembleChamps concernes_;
  std::vector<TItem> items_;
  TTableauIndices tries_{512};
  TTableauIndices aTrier_{512};
};

class TChampReference;

// The index a reference field keeps over its own values: finds the rows that reference an
// article.
class TIndexReferences : public TIndex {
  KORVALE_CLASSE(TIndexReferences, TIndex)
  explicit TIndexReferences(TChampReference* champ);
  // As RechercherArticle, comparing the reference with the field's value at each placed row.
  int32_t RechercherReference(const TypeReferenceArticle& reference, int32_t& rang, bool& trouve);
  // A new temporary list of the rows holding the reference that the filter accepts.
  TListeArticles* DonnerReferencants(const TypeReferenceArticle& reference, TCustomFiltreArticle* filtre);

 private:
  TChampReference* champ_;
};

}  // namespace korvale
