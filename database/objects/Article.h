#pragma once
// Articles: the objects through which a row of a table is read and written.
//
// An article designates a table and a row; the values stay in the table's fields, and the
// accessors by index read and write the field of that number in the article's row. Kinds:
// 0, the article object of a row (made on demand by the table's article column); 1, a
// transitory copy (made by the transitory tables); 2, a free article, which takes over the
// table and row of the article it is assigned.
//
// Ownership: articles are counted and freed when the last reference goes. The article column
// holds one reference on each article it made; when the table is collected or freed, the
// column detaches its articles (LibererParColonne: no table, no row, state EI_Detruite) and
// drops its reference, so a holder's reference never dangles: it answers EstValide False.
// Invariants:
//  1. EstValide: state EI_Valide, a table, and (transitory, or a live row of the table).
//  2. A detached article is never valid again.
//  3. An accessor whose field is not of the expected class raises EInvalidCast; reading a row
//     that is not live answers the type's initial value, writing it does nothing.
// One thread: the one that uses the table.
#include <cstdint>
#include <string>

#include "database/objects/InfosAcces.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "foundation/system/DateHeure.h"

namespace korvale {

class TCustomTable;
class TCustomChamp;
class TResultat;

inline constexpr uint8_t EI_Valide = 0;
inline constexpr uint8_t EI_Detruite = 2;

inline constexpr uint8_t kGenreArticleTable = 0;
inline constexpr uint8_t kGenreArticleTransitoire = 1;
inline constexpr uint8_t kGenreArticleLibre = 2;

class TArticle : public TObjetInterfacable {
  KORVALE_CLASSE(TArticle, TObjetInterfacable)

  // Counted (destroyed when the last reference goes): create with Creer<>.
  TArticle(TCustomTable* table, uint8_t genre, int32_t numero);
  ~TArticle() override;

  TCustomTable* Table() const noexcept { return table_; }
  int32_t Ligne() const noexcept { return ligne_; }
  uint8_t Genre() const noexcept { return genre_; }
  uint8_t Etat() const noexcept { return etat_; }
  int32_t Rang() const noexcept { return rang_; }
  void DefinirRang(int32_t rang) noexcept { rang_ = rang; }

  // Called by the column that made the article: detaches it for good (see the unit's header).
  void LibererParColonne();

  bool EstValide() const;
  // (Ligne, Table), or the null reference (no table, row 0x7FFFFFFF) when not valid.
  TLigneArticle DonnerReference() const;
  // Row + 1, or 0x7FFFFFFF when not valid.
  int32_t DonnerNumero() const;
  TCustomTable* DonnerTable() const;
  TCustomChamp* DonnerChamp(int32_t no) const;
  // Kind 0 or 2 only: Table and Ligne take the new values.
  void Positionner(TCustomTable* table, int32_t numero);

  // Copy of values: False unless both are valid; True for the same object or the same row;
  // kind 0 (and 1): the table's AffecterArticle into this row; kind 2: takes the source's
  // table and row.
  virtual bool Affecter(TArticle* source);
  virtual bool Assigner(TArticle* source);
  // Deletes the article's row through its table. None on success (the article then designates
  // nothing); otherwise a temporary error "<class>.Supprimer : Impossible de supprimer
  // l'article" with the table's message as its sub-result.
  virtual TResultat* Supprimer();
  // Empty hook, called on a new blank transitory article.
  virtual void Initialiser() {}

  // ---- Accessors by field number ----
  uint32_t LireCardinalParIndice(int32_t no) const;
  void EcrireCardinalParIndice(int32_t no, uint32_t valeur);
  int32_t LireEntierParIndice(int32_t no) const;
  void EcrireEntierParIndice(int32_t no, int32_t valeur);
  bool LireBooleenParIndice(int32_t no) const;
  void EcrireBooleenParIndice(int32_t no, bool valeur);
  double LireReelParIndice(int32_t no) const;
  void EcrireReelParIndice(int32_t no, double valeur);
  std::string LireChaineParIndice(int32_t no) const;
  void EcrireChaineParIndice(int32_t no, const std::string& valeur);
  TDateTime LireDateParIndice(int32_t no) const;
  void EcrireDateParIndice(int32_t no, TDateTime valeur);
  TObject* LireObjetParIndice(int32_t no) const;

 private:
  template <class C>
  C* ChampDe(int32_t no) const;

  TCustomTable* table_;
  int32_t ligne_;
  uint8_t genre_;
  uint8_t etat_ = EI_Valide;
  int32_t rang_ = 0;
};

}  // namespace korvale
