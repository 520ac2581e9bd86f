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
//  4. A transitory article (kind 1) designates its origin: DonnerReference, DonnerNumero and
//     DonnerTable answer the origin's; its values are its own row's in the transitory table.
// Operations answering a result give a temporary TResultat (none on success).
// Article classes: the statics below are the class's operations; a class overrides them and is
// made known with InscrireClasseArticle<C>() (database/objects/Referentiel.h).
// One thread: the one that uses the table.
#include <cstdint>
#include <string>

#include <vector>

#include "database/objects/InfosAcces.h"
#include "foundation/objects/ObjetInterfacable.h"
#include "foundation/system/DateHeure.h"
#include "foundation/values/ProprietesPubliees.h"

namespace korvale {

class TCustomTable;
class TCustomChamp;
class TResultat;
class TCustomTraceur;
class TTable;
class TListeArticles;
class TOptionsVerification;
class TTableDeTransitoires;
struct TDescriptionChamp;


inline constexpr uint8_t kGenreArticleTable = 0;
inline constexpr uint8_t kGenreArticleTransitoire = 1;
inline constexpr uint8_t kGenreArticleLibre = 2;

class TArticle : public TObjetInterfacable {
  KORVALE_CLASSE(TArticle, TObjetInterfacable)

  // Counted (destroyed when the last reference goes): create with Creer<>.
  TArticle(TCustomTable* table, uint8_t genre, int32_t numero);
  ~TArticle() override;

  // ---- Operations of the class ----
  // The class's published fields: by default its named properties (KORVALE_PROPRIETES), a
  // property of an article class giving a reference field.
  static std::vector<TDescriptionChamp> DonnerListeChampsPublies(TClasse classe);
  static void DeclarerIndex(TTable*) {}
  static void CreerArticlesParDefaut(TTable*) {}
  // What a rule-2 reference designates once its article is deleted: none by default.
  static TArticle* DonnerArticleDeRemplacement(TCustomTable*) { return nullptr; }
  static void ListerProprietes(TTableProprietes&) {}
  static void DeclarerInstanciateurs(TClasse classe, IMetaInfo*) {
    InscrireProprietes(classe, &TArticle::ListerProprietes);
  }
  // A new transitory copy of row numero - 1 of the table (a blank one for none, 0x7FFFFFFF),
  // in the transitory table of `classe`; counted: hold it, then Liberer.
  static TArticle* CreerArticleTransitoire(TClasse classe, TCustomTable* table, int32_t numero);
  // A transitory copy of the row the source designates, holding the source's values.
  static TArticle* CreerCopieTransitoire(TArticle* source);
  static TTableDeTransitoires* DonnerTableDeTransitoires(TClasse classe);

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
  // Transitory: the origin becomes (table, numero - 1), values copied when `copier`; other
  // kinds: Table and Ligne take the new values.
  void Positionner(TCustomTable* table, int32_t numero, bool copier = false);
  // Transitory only: the origin becomes null (values kept).
  void OublierOrigine();
  // Transitory only (EInvalidCast otherwise): takes a live row as origin and copies its values.
  bool ChargerDepuis(TCustomTable* table, int32_t numero);
  bool PositionnerSurRang(TTable* table, int32_t noIndex, int32_t rang);
  // 0 equal key found (loaded), 1 the next greater key loaded, 2 nothing after it.
  int32_t Rechercher(TTable* table, int32_t noIndex);
  // 0 when the next article of the index was loaded, 2 otherwise.
  int32_t Suivant(int32_t noIndex);
  // A transitory copy's row goes back to its table for reuse; other articles are left alone.
  void Liberer();
  bool EstTransitoire() const noexcept { return genre_ == kGenreArticleTransitoire; }

  // Copy of values: False unless both are valid; True for the same object or the same row;
  // kind 0 (and 1): the table's AffecterArticle into this row; kind 2: takes the source's
  // table and row.
  virtual bool Affecter(TArticle* source);
  virtual bool Assigner(TArticle* source);
  // Deletes the article's row through its table. None on success (the article then designates
  // nothing); otherwise a temporary error "<class>.Supprimer : Impossible de supprimer
  // l'article" with the table's message as its sub-result.
  virtual TResultat* Supprimer();
  // Creates the article in the table; an error "<class>.Creer : Impossible de cr\xE9er
  // l'article" with the table's message as its sub-result on failure.
  virtual TResultat* Creer(TTable* table);
  // Takes the source's values when one is given; a transitory article then writes its values
  // back into its origin.
  virtual TResultat* Modifier(TArticle* source = nullptr);
  // None when the article may be deleted: no rule-1 reference to it and no rule-0 referencing
  // article that refuses its own deletion.
  virtual TResultat* TesterSuppression();
  // A new temporary list of the articles of `liste` that may be deleted.
  TListeArticles* DonnerArticlesSupprimables(TListeArticles* liste);
  virtual TResultat* Verifier(TOptionsVerification*) { return nullptr; }

  // ---- Trace texts (empty while the article's trace switch is off; on by default) ----
  bool EstTracable() const noexcept { return tracable_; }
  void DefinirTracable(bool tracable) noexcept { tracable_ = tracable; }
  virtual std::string DonnerTexteTraceEntete(TCustomTraceur*) { return {}; }
  virtual std::string DonnerTexteTraceContenu(uint8_t, TCustomTraceur*) { return {}; }
  // Mode 0: an element "classe" holding the header and the content one level deeper.
  virtual std::string DonnerTexteTrace(uint8_t mode, TCustomTraceur* traceur);
  virtual std::string DonnerDescription() { return {}; }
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
  // The article object of the row the stored reference designates, or none.
  TArticle* LireArticleParIndice(int32_t no) const;
  // Stores the value's reference (a transitory value's origin).
  void EcrireArticleParIndice(int32_t no, TArticle* valeur);

 private:
  template <class C>
  C* ChampDe(int32_t no) const;

  TCustomTable* table_;
  int32_t ligne_;
  uint8_t genre_;
  uint8_t etat_ = EI_Valide;
  int32_t rang_ = 0;
  bool tracable_ = true;
};

}  // namespace korvale
