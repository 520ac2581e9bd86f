#pragma once
// Typed fields: the columns of a table of articles.
//
// A table owns one field object per published field of its article class; a field keeps the
// values of that field for every row in one typed array. One template, _CHAMP_CLASS_<A> over
// the typed array class A (its methods class gives every operation on a value), gives one
// field class per value type (TChampCardinal, TChampString ...). TChampArticle is the
// table's column of article objects.
//
// Rows: a row's external index e (from 0, 0x7FFFFFFF none) is stable; its internal position
// i is its place in the values array, given by the table's allocator, which every field of a
// table shares.
//
// Invariants:
//  1. The values array holds exactly one element per live row, at the row's internal position.
//  2. Reading a row that is not live answers the type's initial value; writing one does nothing.
//  3. CopierValeur and SupprimerLigne publish the field's event (no data), even when nothing
//     changes; AffecterValeur publishes nothing. A field of a transitory table publishes -2.
//  4. A computed field (one with access information) computes a row on its first read, stores
//     it in its column and keeps it until a field along its path publishes a change; then every
//     stored value of the column is dropped at once and rows are recomputed on demand.
// Ownership: the table owns its fields (freed with Free); a field owns its values array, its
// computed rows and its access information, never the allocator or the path.
// One thread: the one that uses the table; nothing is locked.
#include <cstdint>
#include <string>
#include <vector>

#include <libxml/tree.h>

#include "database/objects/InfosAcces.h"
#include "database/objects/ListeArticles.h"
#include "foundation/objects/ObjetEvent.h"
#include "foundation/values/Arrays.h"

namespace korvale {

class TCustomTable;
class TCustomChamp;
class TArticle;
class TGestionnaireIndicesExternes;

// Sets an attribute of an element of the XML dump: names are Windows-1252 texts, the document
// is UTF-8.
void DefinirAttributXml(xmlNodePtr noeud, const char* nom, const std::string& valeur);

// The event identifier of every field of a transitory table.
inline constexpr TypeEventId kEventIdChampTransitoire = -2;

// Creates a field of the class it is attached to (under its own GUID on the class's
// meta-information).
class IInstanciateurChamp : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{FFEB1EA7-1277-4935-914A-4B0495D1096E}");
  // A new field, owned by the table given.
  virtual TCustomChamp* CreerChamp(const std::string& nom, TCustomTable* table,
                                   TGestionnaireIndicesExternes* allocateur, bool libererElements) = 0;

 protected:
  ~IInstanciateurChamp() = default;
};

// On a field class's meta-information: the meta-information of its value type.
class IAvecMetaInfoTypeValeurs : public virtual IAvecMetaInfoLiee {
 public:
  static constexpr TGUID IID = GuidDe("{8D5A896A-4B19-42BC-9568-AD8DA5B8C74E}");
  IMetaInfo* DonnerMetaInfoTypeValeurs() { return DonnerMetaInfoLiee(); }
  void AffecterMetaInfoTypeValeurs(IMetaInfo* metaInfo) { AffecterMetaInfoLiee(metaInfo); }

 protected:
  ~IAvecMetaInfoTypeValeurs() = default;
};

// On a value type's meta-information: the meta-information of its field class.
class IAvecClasseChamp : public virtual IAvecMetaInfoLiee {
 public:
  static constexpr TGUID IID = GuidDe("{5BB09CBC-14F3-4437-A8D2-95F5BF9E7B91}");
  IMetaInfo* DonnerClasseChamp() { return DonnerMetaInfoLiee(); }
  void AffecterClasseChamp(IMetaInfo* metaInfo) { AffecterMetaInfoLiee(metaInfo); }

 protected:
  ~IAvecClasseChamp() = default;
};

class TAvecMetaInfoTypeValeurs : public TLienMetaInfo<IAvecMetaInfoTypeValeurs> {
  KORVALE_CLASSE(TAvecMetaInfoTypeValeurs, TObjetInterfacable)
  explicit TAvecMetaInfoTypeValeurs(IMetaInfo* type) : TLienMetaInfo(type, IAvecClasseChamp::IID) {}
};

class TAvecClasseChamp : public TLienMetaInfo<IAvecClasseChamp> {
  KORVALE_CLASSE(TAvecClasseChamp, TObjetInterfacable)
  explicit TAvecClasseChamp(IMetaInfo* classe) : TLienMetaInfo(classe, IAvecMetaInfoTypeValeurs::IID) {}
};

class TInstanciateurChamp : public TCustomInstanciateur, public virtual IInstanciateurChamp {
  KORVALE_CLASSE(TInstanciateurChamp, TCustomInstanciateur)
  using TFabrique = TCustomChamp* (*)(const std::string&, TCustomTable*, TGestionnaireIndicesExternes*, bool);
  TInstanciateurChamp(TClasse classe, TFabrique fabrique) : TCustomInstanciateur(classe), fabrique_(fabrique) {}
  // Fields are made only with their table: none.
  TObject* Instancier() override { return nullptr; }
  TCustomChamp* CreerChamp(const std::string& nom, TCustomTable* table, TGestionnaireIndicesExternes* allocateur,
                           bool libererElements) override {
    return fabrique_(nom, table, allocateur, libererElements);
  }

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;

 private:
  TFabrique fabrique_;
};

class TCustomChamp : public TObjetAbonnant {
  KORVALE_CLASSE(TCustomChamp, TObjetAbonnant)

  // Not temporary; number = the table's count of fields so far; access information when the
  // table's description gives a path for that number.
  TCustomChamp(std::string nom, TCustomTable* table, TGestionnaireIndicesExternes* allocateur);
  ~TCustomChamp() override;

  const std::string& Nom() const noexcept { return nom_; }
  TCustomTable* Table() const noexcept { return table_; }
  int32_t Numero() const noexcept { return numero_; }
  TypeEventId EventId() const noexcept { return eventId_; }
  TCustomArray* Valeurs() const noexcept { return valeurs_; }

  virtual int32_t NombreValeurs() const { return valeurs_->DonnerNombreElements(); }
  virtual bool EstReference() const { return false; }
  // Copies the source's values (a source of another value type raises EInvalidCast).
  virtual void Assigner(TCustomChamp* source) { valeurs_->Assigner(source->valeurs_); }
  virtual bool EstValeurNulle(int32_t e) = 0;
  virtual void InitialiserValeur(int32_t i) = 0;
  virtual void InsererValeurNulle(int32_t i) = 0;
  // The type's comparison of the other field's value at `ligneAutre` with this one's at `ligne`.
  virtual int8_t Comparer(TCustomChamp* autre, int32_t ligneAutre, int32_t ligne, int32_t mode,
                          TCustomParametre* parametre) = 0;
  // Stores the source's value of `ligneSource` at `ligne`, then publishes the field's event.
  virtual void CopierValeur(TCustomChamp* source, int32_t ligneSource, int32_t ligne) = 0;
  virtual bool IndexerLigne(int32_t) { return true; }
  virtual void DesindexerLigne(int32_t, bool) {}
  virtual void Vider() { valeurs_->Vider(); }
  virtual void DonnerParametre(int32_t e, TCustomParametre* parametre) = 0;
  virtual void AffecterParametre(int32_t e, TCustomParametre* parametre) = 0;
  // A new array of the value type (capacity given, step 100), owned by the caller.
  virtual TCustomArray* CreerTableauValeurs(int32_t capacite) = 0;
  // Puts the value of row e at `position` of the array, or appends it past its count.
  virtual void AjouterValeurDansTableau(int32_t e, TCustomArray* tableau, int32_t position) = 0;
  virtual void Compacter() { valeurs_->Compacter(); }
  virtual IPtr<IMetaInfo> DonnerMetaInfoTypeValeursChamp() = 0;
  // The reference stored at row e: the null reference but for reference fields.
  virtual TypeReferenceArticle DonnerReference(int32_t) { return {}; }
  // Adds to `parent` an element "champ" with the attribute "nom" and gives it back.
  xmlNodePtr SaveToXMLNode(xmlNodePtr parent);

  // Removes internal position i, then publishes the field's event.
  void SupprimerLigne(int32_t i);
  bool EstCalcule() const noexcept { return infosAcces_ != nullptr; }
  bool EstARecalculer() const noexcept { return infosAcces_ && infosAcces_->ARecalculer(); }
  bool EstCalculeLigne(int32_t e) const;
  TInfosAccesPourChamp* InfosAcces() const noexcept { return infosAcces_; }
  // The access information of other fields that watch this one: told when this field goes.
  void AjouterObservateur(TInfosAccesPourChamp* observateur);
  void RetirerObservateur(TInfosAccesPourChamp* observateur);
  // How many rows were computed by walking the path since creation (what the column stores
  // spares the next reads).
  int64_t NombreCalculs() const noexcept { return calculs_; }

 protected:
  // Internal position of a live row.
  bool DonnerInterne(int32_t e, int32_t& i) const;
  void Publier() { PublierEvenement(eventId_, nullptr); }
  // The rows whose computed value is stored in the column.
  void ViderLignesCalculees();
  void AjouterLigneCalculee(int32_t e);
  void CompterCalcul() noexcept { ++calculs_; }
  void AdopterValeurs(TCustomArray* valeurs) { valeurs_ = valeurs; }

 private:
  std::string nom_;
  TCustomTable* table_;
  int32_t numero_;
  TCustomArray* valeurs_ = nullptr;
  TGestionnaireIndicesExternes* allocateur_;
  TInfosAccesPourChamp* infosAcces_ = nullptr;
  TArrayOfInteger* lignesCalculees_ = nullptr;
  TypeEventId eventId_;
  int64_t calculs_ = 0;
  std::vector<TInfosAccesPourChamp*> observateurs_;
};

// One field class per value type. A = the typed array class of the values.
template <class A>
class _CHAMP_CLASS_ : public TCustomChamp {
 public:
  using TTableau = A;
  using Methodes = typename A::Methodes;
  using Type = typename Methodes::Type;

  _CHAMP_CLASS_(std::string nom, TCustomTable* table, TGestionnaireIndicesExternes* allocateur,
                bool libererElements);
  ~_CHAMP_CLASS_() override;

  bool EstValeurNulle(int32_t e) override { return Methodes::EstVide(DonnerValeur(e)); }
  void InitialiserValeur(int32_t i) override { Tableau()->AffecterElement(i, Methodes::ValeurInitiale()); }
  void InsererValeurNulle(int32_t i) override { Tableau()->Inserer(Methodes::ValeurInitiale(), i); }
  int8_t Comparer(TCustomChamp* autre, int32_t ligneAutre, int32_t ligne, int32_t mode,
                  TCustomParametre* parametre) override;
  void CopierValeur(TCustomChamp* source, int32_t ligneSource, int32_t ligne) override;
  void DonnerParametre(int32_t e, TCustomParametre* parametre) override;
  void AffecterParametre(int32_t e, TCustomParametre* parametre) override;
  TCustomArray* CreerTableauValeurs(int32_t capacite) override { return Creer<A>(capacite, 100); }
  void AjouterValeurDansTableau(int32_t e, TCustomArray* tableau, int32_t position) override;
  IPtr<IMetaInfo> DonnerMetaInfoTypeValeursChamp() override { return Methodes::DonnerMetaInfoType(); }

  // The value of row e: stored, or computed through the access path (see the unit's header).
  Type DonnerValeur(int32_t e);
  // Stores the value when e is live; no event.
  void AffecterValeur(int32_t e, const Type& valeur);
  // The value of field `numero` of the first article's table at its row; the initial value
  // for an empty list or a field of another type. An object field answers instead a new
  // array of that field's values in every article of the list (none for an empty list).
  Type DonnerValeurPremierArticle(const TListeLignesArticles& articles, int32_t numero);
  // From `depart` (0x7FFFFFFF: the first position, or the count backward), the row whose value
  // equals `valeur`; False and e = 0x7FFFFFFF when none.
  bool ChercherValeur(const Type& valeur, int32_t& e, int32_t depart, bool versLaFin);

  static IPtr<IMetaInfo> DonnerMetaInfoTypeValeurs() { return Methodes::DonnerMetaInfoType(); }

 protected:
  A* Tableau() const noexcept { return static_cast<A*>(Valeurs()); }
  Type LireValeurStockee(int32_t e) const;
  void EcrireValeurStockee(int32_t e, const Type& valeur);
  // Attaches the field instanciator and links the class with its value type (both ways).
  static void DeclarerInstanciateursChamp(TClasse classe, IMetaInfo* metaInfo, TInstanciateurChamp::TFabrique fabrique);
};

#define KORVALE_CHAMP(Classe, Tableau)                                                                  \
  class Classe : public _CHAMP_CLASS_<Tableau> {                                                        \
    KORVALE_CLASSE(Classe, TCustomChamp)                                                                \
    Classe(std::string nom, TCustomTable* table, TGestionnaireIndicesExternes* allocateur,               \
           bool libererElements = false)                                                                \
        : _CHAMP_CLASS_<Tableau>(std::move(nom), table, allocateur, libererElements) {}                 \
    static void DeclarerInstanciateurs(::korvale::TClasse classe, ::korvale::IMetaInfo* metaInfo) {     \
      DeclarerInstanciateursChamp(classe, metaInfo,                                                     \
                                  [](const std::string& n, TCustomTable* t, TGestionnaireIndicesExternes* a, \
                                     bool l) -> TCustomChamp* { return Creer<Classe>(n, t, a, l); });   \
    }                                                                                                   \
  }

KORVALE_CHAMP(TChampBooleen, TArrayOfBooleen);
KORVALE_CHAMP(TChampCardinal, TArrayOfCardinal);
KORVALE_CHAMP(TChampInteger, TArrayOfInteger);
KORVALE_CHAMP(TChampInt64, TArrayOfInt64);
KORVALE_CHAMP(TChampReal, TArrayOfReal);
KORVALE_CHAMP(TChampSingle, TArrayOfSingle);
KORVALE_CHAMP(TChampTDateTime, TArrayOfDateTime);
KORVALE_CHAMP(TChampDuree, TArrayOfDuree);
KORVALE_CHAMP(TChampString, TArrayOfString);
KORVALE_CHAMP(TChampWideString, TArrayOfWideString);
KORVALE_CHAMP(TChampInterface, TArrayOfInterface);
// Object values; a computed object field owns its values. Storing a temporary object in an
// owning column makes it non-temporary, so the column, not the collector, frees it.
KORVALE_CHAMP(TChampObject, TArrayOfObject);

// The article column of a table ("Articles"): per row, the article object of that row, made on
// first access. The column holds one counted reference on each article it made; Compacter and
// the column's end detach them (no table, no row, never valid again) and drop that reference,
// so an article still held elsewhere stays a live object that answers EstValide False instead
// of being freed under its holder.
class TChampArticle : public TChampObject {
  KORVALE_CLASSE(TChampArticle, TChampObject)
  TChampArticle(std::string nom, TCustomTable* table, TGestionnaireIndicesExternes* allocateur);
  ~TChampArticle() override;
  // The article of live row e (made when none), or none for a row that is not live.
  TArticle* DonnerArticle(int32_t e);
  void Compacter() override;
  void Assigner(TCustomChamp* source) override;
  // Detaches the article of internal position i, if one was made (its row is going: a later
  // row of the same number must not be reached through it).
  void DetacherArticle(int32_t i);
  int32_t NombreArticlesCrees() const noexcept { return static_cast<int32_t>(crees_.size()); }

 private:
  std::vector<TArticle*> crees_;  // one counted reference each
};

class TIndexReferences;

// A reference to an article of a class (or a subclass), with its null rule, its deletion rule
// (0 the referencing row is deleted with the article, 1 the article cannot be deleted while
// referenced, 2 the reference becomes the replacement article, none by default) and, when asked,
// its own index of the rows by reference. The field registers with the referential of the
// referenced class at creation and withdraws at its end.
class TChampReference : public _CHAMP_CLASS_<TArrayOfReferenceArticle> {
  KORVALE_CLASSE(TChampReference, TCustomChamp)
  TChampReference(std::string nom, TCustomTable* table, TGestionnaireIndicesExternes* allocateur,
                  TClasse classeReferencee, bool nulAutorise, uint8_t regleSuppression, bool avecIndex);
  ~TChampReference() override;
  // The field instanciator makes a reference to any article (null allowed, rule 2, indexed).
  static void DeclarerInstanciateurs(TClasse classe, IMetaInfo* metaInfo);

  TClasse ClasseReferencee() const noexcept { return classeReferencee_; }
  bool NulAutorise() const noexcept { return nulAutorise_; }
  uint8_t RegleSuppression() const noexcept { return regle_; }
  TIndexReferences* Index() const noexcept { return index_; }

  bool EstReference() const override { return true; }
  bool IndexerLigne(int32_t e) override;
  void DesindexerLigne(int32_t e, bool suppression) override;
  void Vider() override;
  TypeReferenceArticle DonnerReference(int32_t e) override { return DonnerValeur(e); }
  // Keeps the index in step; publishes the field's event.
  void CopierValeur(TCustomChamp* source, int32_t ligneSource, int32_t ligne) override;

  // Takes the row out of the index, stores the value, puts it back; False when null is not
  // allowed and the value is null, or when the index refuses it (the value stays stored).
  bool AffecterValeur(int32_t e, const TypeReferenceArticle& reference);
  bool AffecterReferenceLigne(int32_t ligne, TCustomTable* table, int32_t ligneSource);
  // The article's reference (a transitory copy's origin), or the null reference.
  bool AffecterArticle(TArticle* article, int32_t ligne);
  bool EstReferenceValide(const TypeReferenceArticle& reference);
  // Nulls every row holding the reference; True when a row changed.
  bool AnnulerReferences(const TypeReferenceArticle& reference);
  // Nulls every row designating a row of `table` (a table that is going); True when one changed.
  bool OublierTable(TCustomTable* table);
  // A new temporary list of the rows holding the reference that the filter accepts (every row
  // holding it when no filter is given).
  TListeArticles* DonnerReferencants(const TypeReferenceArticle& reference, TCustomFiltreArticle* filtre);

 private:
  TClasse classeReferencee_;
  bool nulAutorise_;
  uint8_t regle_;
  TIndexReferences* index_ = nullptr;
};

extern template class _CHAMP_CLASS_<TArrayOfReferenceArticle>;
extern template class _CHAMP_CLASS_<TArrayOfBooleen>;
extern template class _CHAMP_CLASS_<TArrayOfCardinal>;
extern template class _CHAMP_CLASS_<TArrayOfInteger>;
extern template class _CHAMP_CLASS_<TArrayOfInt64>;
extern template class _CHAMP_CLASS_<TArrayOfReal>;
extern template class _CHAMP_CLASS_<TArrayOfSingle>;
extern template class _CHAMP_CLASS_<TArrayOfDateTime>;
extern template class _CHAMP_CLASS_<TArrayOfDuree>;
extern template class _CHAMP_CLASS_<TArrayOfString>;
extern template class _CHAMP_CLASS_<TArrayOfWideString>;
extern template class _CHAMP_CLASS_<TArrayOfInterface>;
extern template class _CHAMP_CLASS_<TArrayOfObject>;

// Makes the field classes known with their value-type links (the twelve value fields and the
// reference field), so
// that a table finds a field class by its type's name. Idempotent.
void DeclarerMetaInfosChamps();

}  // namespace korvale
