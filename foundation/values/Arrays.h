#pragma once
// Typed arrays: the system's growable containers of values of one type.
//
// TCustomArray holds the settings every array shares and the algorithms that do not depend on
// the element type (sort, duplicate detection, the settings' stream form, tracing). One
// template, _ARRAY_Classe<M>, gives the storage and the typed operations over the methods
// class M (MethodesTypes.h); each instance is published as TArrayOf + type. Every operation on
// an element value goes through M.
//
// Invariants:
//  1. 0 <= NombreElements <= Taille (the capacity, a count of slots: it grows by
//     IncrementTaille when an addition finds it full, never shrinks by itself).
//  2. DoublonsAutorises False implies ToujoursTrie True (every setter keeps this).
//  3. While ToujoursTrie is set, every operation leaves the elements in order and Trie set,
//     except Echanger (the sort's primitive) and reading a stream (flags come back as written).
//     Operations that would break the order (AffecterElement, Inserer) then do nothing.
//  4. Searches halve only when Trie is set and the comparison asked for is the array's own
//     (same mode, same parameter object); otherwise they walk.
//  5. Positions out of range are not errors: reads answer the type's initial value, changes
//     do nothing.
//
// Ownership: with LibererElements set the array owns its object elements (freed when removed,
// replaced or cleared); texts and interfaces are always released. The comparison parameter set
// by a caller is referenced, never freed; one read from a stream is owned by the array. A copy
// (Assigner, Cloner) of an array that owns objects shares them without owning them.
//
// Streams: the header, capacity, settings, comparison parameter, count, then the elements.
// Reading refuses (EReadError, the array left empty) a stream whose count cannot fit in the
// bytes that remain, whose capacity is below its count, or that ends early; nothing is
// allocated from an unchecked count. A source or parameter of another type raises EInvalidCast.
// One thread at a time.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/values/Parametres.h"

namespace korvale {

class TCustomArray;

class IAvecMetaInfoTypeElements : public virtual IAvecMetaInfoLiee {
 public:
  static constexpr TGUID IID = GuidDe("{34FF173C-9476-45CB-9B80-4FC4BFC1BC8F}");
  IMetaInfo* DonnerMetaInfoTypeElements() { return DonnerMetaInfoLiee(); }
  void AffecterMetaInfoTypeElements(IMetaInfo* metaInfo) { AffecterMetaInfoLiee(metaInfo); }

 protected:
  ~IAvecMetaInfoTypeElements() = default;
};

class IAvecClasseArray : public virtual IAvecMetaInfoLiee {
 public:
  static constexpr TGUID IID = GuidDe("{E00FA0F8-A1A0-4D1A-BE95-3F803C92F015}");
  IMetaInfo* DonnerClasseArray() { return DonnerMetaInfoLiee(); }
  void AffecterClasseArray(IMetaInfo* metaInfo) { AffecterMetaInfoLiee(metaInfo); }

 protected:
  ~IAvecClasseArray() = default;
};

class IInstanciateurArray : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{B9AD983F-083C-4B52-9A4A-45B3A69D1595}");
  // A new array, owned by the caller.
  virtual TCustomArray* InstancierArray(int32_t taille, int32_t incrementTaille) = 0;

 protected:
  ~IInstanciateurArray() = default;
};

class TAvecMetaInfoTypeElements : public TLienMetaInfo<IAvecMetaInfoTypeElements> {
  KORVALE_CLASSE(TAvecMetaInfoTypeElements, TObjetInterfacable)
  explicit TAvecMetaInfoTypeElements(IMetaInfo* type) : TLienMetaInfo(type, IAvecClasseArray::IID) {}
};

class TAvecClasseArray : public TLienMetaInfo<IAvecClasseArray> {
  KORVALE_CLASSE(TAvecClasseArray, TObjetInterfacable)
  explicit TAvecClasseArray(IMetaInfo* classe) : TLienMetaInfo(classe, IAvecMetaInfoTypeElements::IID) {}
};

class TInstanciateurArray : public TCustomInstanciateur, public virtual IInstanciateurArray {
  KORVALE_CLASSE(TInstanciateurArray, TCustomInstanciateur)
  using TFabrique = TCustomArray* (*)(int32_t taille, int32_t incrementTaille);
  TInstanciateurArray(TClasse classe, TFabrique fabrique) : TCustomInstanciateur(classe), fabrique_(fabrique) {}
  // Create (0, 100).
  TObject* Instancier() override;
  TCustomArray* InstancierArray(int32_t taille, int32_t incrementTaille) override;

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;

 private:
  TFabrique fabrique_;
};

class TCustomArray : public TObjetSerialisable, public virtual ITracable {
  KORVALE_CLASSE(TCustomArray, TObjetSerialisable)

  // Not temporary, no container, no destruction at zero; capacity `taille`, sorted, duplicates
  // allowed, tracing on.
  TCustomArray(int32_t taille, int32_t incrementTaille);

  // ---- Settings ----
  int32_t IncrementTaille = 0;
  bool LibererElements = false;
  bool Trie() const noexcept { return trie_; }
  int32_t ModeComparaison() const noexcept { return mode_; }
  TCustomParametre* ParamComparaison() const noexcept { return param_; }
  bool ToujoursTrie() const noexcept { return toujoursTrie_; }
  bool DoublonsAutorises() const noexcept { return doublons_; }
  void AffecterModeComparaison(int32_t mode);
  void AffecterParamComparaison(TCustomParametre* parametre);
  void AffecterToujoursTrie(bool toujoursTrie);
  void AffecterDoublonsAutorises(bool doublonsAutorises);
  void MarquerNonTrie() noexcept { trie_ = false; }
  // Sorts under that comparison, which becomes the array's (nothing when already sorted so).
  void Trier(int32_t mode, TCustomParametre* parametre);
  void Retrier() { Trier(mode_, param_); }
  bool ContientDoublons(int32_t mode, TCustomParametre* parametre);

  // ---- What each element type gives ----
  virtual int32_t DonnerNombreElements() const = 0;
  // Sets the count only (new elements hold the initial value); used by Vider and Lire.
  virtual void AffecterNombreElements(int32_t n) = 0;
  virtual int32_t DonnerTaille() const = 0;
  // Ignored below the count.
  virtual void AffecterTaille(int32_t n) = 0;
  virtual void LibererElement(int32_t i) = 0;
  virtual int8_t ComparerElements(int32_t i, int32_t j, int32_t mode, TCustomParametre* parametre) = 0;
  virtual std::string TracerElement(int32_t i, uint8_t options, TCustomTraceur* traceur) = 0;
  virtual int32_t EcrireElement(int32_t i, IFormatter& formatter, TModeSerialisation mode) = 0;
  virtual int32_t LireElement(int32_t i, IFormatter& formatter, TModeSerialisation mode) = 0;
  virtual void SupprimerIndice(int32_t i) = 0;
  virtual bool EstElementVide(int32_t i) = 0;
  virtual void Assigner(TCustomArray* source) = 0;
  // A copy of the array's own class (owned by the caller).
  TCustomArray* Cloner();
  virtual void AjouterTableau(TCustomArray* source) = 0;
  virtual void SupprimerTableau(TCustomArray* source) = 0;
  // Swaps two elements; no flag changes (positions out of range: nothing).
  virtual void Echanger(int32_t i, int32_t j) = 0;
  // Moves element `de` before the element that is at `vers` once it has left. Nothing when the
  // array keeps itself sorted or a position is out of range.
  virtual void Deplacer(int32_t de, int32_t vers) = 0;
  virtual void DonnerParametre(int32_t i, TCustomParametre* parametre) = 0;
  virtual void AffecterElementParametre(int32_t i, TCustomParametre* parametre) = 0;
  virtual void InsererParametre(TCustomParametre* parametre, int32_t i) = 0;
  virtual int32_t AjouterParametre(TCustomParametre* parametre) = 0;
  virtual int32_t SupprimerValeurParametre(TCustomParametre* parametre, int32_t nombre) = 0;
  virtual bool RechercherParametre(TCustomParametre* parametre, int32_t mode, TCustomParametre* parametreComparaison,
                                   int32_t& position, int32_t depart, bool versLaFin) = 0;
  virtual IPtr<IMetaInfo> DonnerMetaInfoTypeElementsValeur() = 0;
  // Releases every element, then count 0; capacity and settings unchanged.
  void Vider();
  void Compacter() { AffecterTaille(DonnerNombreElements()); }

  // ---- Streams and tracing ----
  void Ecrire(IFormatter& formatter, TModeSerialisation mode) override;
  void Lire(IFormatter& formatter, TModeSerialisation mode) override;
  bool EstTracable() override { return tracable_; }
  void DefinirTracable(bool tracable) override { tracable_ = tracable; }
  std::string DonnerTexteTrace(TCustomTraceur* traceur) override;
  std::string TracerContenu(uint8_t options, TCustomTraceur* traceur) override;
  std::string Tracer(uint8_t options, TCustomTraceur* traceur) override;
  std::string DonnerTexte() override { return Tracer(0, nullptr); }

  using TFabrique = TCustomArray* (*)(int32_t taille, int32_t incrementTaille);
  // Attaches TInstanciateurArray under both instanciator GUIDs and links the class with its
  // element type (used by every array class's DeclarerInstanciateurs).
  static void DeclarerInstanciateursArray(TClasse classe, IMetaInfo* metaInfo, TFabrique fabrique,
                                          const IPtr<IMetaInfo>& typeElements);

  ~TCustomArray() override;

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;
  // A new, empty array of this array's class.
  virtual TCustomArray* CreerMemeClasse() = 0;
  // The fewest bytes one element takes in any stream.
  virtual int32_t TailleMinimaleElement() const = 0;
  // Copies the settings of `source` (the comparison parameter is shared, or copied when the
  // source owns it).
  void CopierReglages(const TCustomArray& source);
  void DefinirTrie(bool trie) noexcept { trie_ = trie; }
  void DefinirDoublons(bool doublons) noexcept { doublons_ = doublons; }

 private:
  void TriRapide(int32_t bas, int32_t haut);
  // Replaces the comparison parameter; the previous one is freed when the array owned it.
  void RemplacerParam(TCustomParametre* parametre, bool possede);

  bool trie_ = true;
  int32_t mode_ = 0;
  TCustomParametre* param_ = nullptr;
  bool paramPossede_ = false;
  bool toujoursTrie_ = false;
  bool doublons_ = true;
  bool tracable_ = true;
};

template <class M>
class _ARRAY_Classe;

// Walks an array from the first element; the count is read at each step.
template <class M>
class _ARRAY_Iterateur : public TObject {
 public:
  explicit _ARRAY_Iterateur(_ARRAY_Classe<M>* tableau) : tableau_(tableau) {}
  bool Suivant();
  typename M::Type DonnerCourant() const;
  int32_t Position() const noexcept { return position_; }

 private:
  _ARRAY_Classe<M>* tableau_;
  int32_t position_ = -1;
};

template <class M>
class _ARRAY_Classe : public TCustomArray {
 public:
  using Type = typename M::Type;
  using Methodes = M;
  using TParametreType = _PARAM_Classe<M>;

  _ARRAY_Classe(int32_t taille, int32_t incrementTaille) : TCustomArray(taille, incrementTaille) {
    _ARRAY_Classe::AffecterTaille(taille);
  }
  ~_ARRAY_Classe() override;

  // ---- Reading ----
  int32_t DonnerNombreElements() const override { return static_cast<int32_t>(elements_.size()); }
  int32_t DonnerTaille() const override { return taille_; }
  // Element i, or the type's initial value out of range.
  Type DonnerElement(int32_t i) const;
  bool EstElementVide(int32_t i) override;
  // With the array's own comparison.
  bool Rechercher(const Type& valeur, int32_t& position, bool versLaFin = true, int32_t depart = 0);
  // Found or not, `position` says where: see the header of the unit (halving or walking).
  bool RechercherAvecMode(const Type& valeur, int32_t mode, TCustomParametre* parametre, int32_t& position,
                          int32_t depart, bool versLaFin);
  bool Contient(const Type& valeur);

  // ---- Changing ----
  // The position of the new element; when the array refuses duplicates and holds an equal
  // one, nothing is added and the answer is the position of the first equal element.
  int32_t Ajouter(const Type& valeur);
  void Inserer(const Type& valeur, int32_t i);
  void AffecterElement(int32_t i, const Type& valeur);
  void SupprimerIndice(int32_t i) override;
  // Removes up to `nombre` elements equal to the value (all when negative); answers how many.
  int32_t SupprimerOccurrences(const Type& valeur, int32_t nombre);
  bool SupprimerValeur(const Type& valeur) { return SupprimerOccurrences(valeur, -1) > 0; }
  void Echanger(int32_t i, int32_t j) override;
  void Deplacer(int32_t de, int32_t vers) override;
  void AjouterTableau(TCustomArray* source) override;
  void SupprimerTableau(TCustomArray* source) override;
  void Assigner(TCustomArray* source) override;
  void AffecterTaille(int32_t n) override;
  void AffecterNombreElements(int32_t n) override;

  // ---- Through parameters of the element type (EInvalidCast for another type) ----
  void DonnerParametre(int32_t i, TCustomParametre* parametre) override;
  void AffecterElementParametre(int32_t i, TCustomParametre* parametre) override;
  void InsererParametre(TCustomParametre* parametre, int32_t i) override;
  int32_t AjouterParametre(TCustomParametre* parametre) override;
  int32_t SupprimerValeurParametre(TCustomParametre* parametre, int32_t nombre) override;
  bool RechercherParametre(TCustomParametre* parametre, int32_t mode, TCustomParametre* parametreComparaison,
                           int32_t& position, int32_t depart, bool versLaFin) override;

  // ---- Elements, as the common algorithms see them ----
  void LibererElement(int32_t i) override;
  int8_t ComparerElements(int32_t i, int32_t j, int32_t mode, TCustomParametre* parametre) override;
  std::string TracerElement(int32_t i, uint8_t options, TCustomTraceur* traceur) override;
  int32_t EcrireElement(int32_t i, IFormatter& formatter, TModeSerialisation mode) override;
  int32_t LireElement(int32_t i, IFormatter& formatter, TModeSerialisation mode) override;

  // A new walker, owned by the caller.
  _ARRAY_Iterateur<M>* DonnerIterateur() { return new _ARRAY_Iterateur<M>(this); }

  IPtr<IMetaInfo> DonnerMetaInfoTypeElementsValeur() override { return M::DonnerMetaInfoType(); }
  static IPtr<IMetaInfo> DonnerMetaInfoTypeElements() { return M::DonnerMetaInfoType(); }

 protected:
  int32_t TailleMinimaleElement() const override { return M::TailleMinimaleFlux; }

 private:
  bool Valide(int32_t i) const noexcept { return i >= 0 && i < DonnerNombreElements(); }
  void InsererA(int32_t p, const Type& valeur);
  TParametreType* ParametreType(TCustomParametre* parametre) const;

  // Boxed so that every element is an lvalue of its type (no packed bits for Booleans).
  struct TCase {
    Type v;
  };
  std::vector<TCase> elements_;
  int32_t taille_ = 0;
};

template <class M>
bool _ARRAY_Iterateur<M>::Suivant() {
  ++position_;
  return position_ < tableau_->DonnerNombreElements();
}

template <class M>
typename M::Type _ARRAY_Iterateur<M>::DonnerCourant() const {
  return tableau_->DonnerElement(position_);
}

// An array class: its class reference, its instanciators and its own-class copy.
#define KORVALE_ARRAY_CORPS(Classe, Parent)                                                       \
  KORVALE_CLASSE(Classe, Parent)                                                                  \
  Classe(int32_t taille, int32_t incrementTaille) : Parent(taille, incrementTaille) {}            \
  static void DeclarerInstanciateurs(::korvale::TClasse classe, ::korvale::IMetaInfo* metaInfo) { \
    DeclarerInstanciateursArray(                                                                  \
        classe, metaInfo,                                                                         \
        [](int32_t t, int32_t i) -> ::korvale::TCustomArray* { return ::korvale::Creer<Classe>(t, i); },        \
        DonnerMetaInfoTypeElements());                                                            \
  }                                                                                               \
                                                                                                  \
 protected:                                                                                       \
  ::korvale::TCustomArray* CreerMemeClasse() override { return ::korvale::Creer<Classe>(0, 100); }              \
                                                                                                  \
 public:

#define KORVALE_ARRAY(Classe, Methodes)                   \
  class Classe : public _ARRAY_Classe<Methodes> {         \
    KORVALE_ARRAY_CORPS(Classe, _ARRAY_Classe<Methodes>)  \
  }

// A value type of a unit, declared in one line over its policy: its methods, its boxed value and
// its array. The unit that defines the policy instantiates them once with
// KORVALE_INSTANCES_TYPE_VALEUR.
#define KORVALE_TYPE_VALEUR(Politique, Methodes, Parametre, Tableau) \
  class Methodes : public _METHODES_Classe<Politique> {};             \
  extern template class _METHODES_Classe<Politique>;                 \
  extern template class _PARAM_Classe<Methodes>;                      \
  extern template class _ARRAY_Classe<Methodes>;                      \
  KORVALE_PARAMETRE(Parametre, Methodes);                             \
  KORVALE_ARRAY(Tableau, Methodes)
#define KORVALE_INSTANCES_TYPE_VALEUR(Politique, Methodes) \
  template class _METHODES_Classe<Politique>;             \
  template class _PARAM_Classe<Methodes>;                  \
  template class _ARRAY_Classe<Methodes>

KORVALE_ARRAY(TArrayOfBooleen, TMethodesBooleen);
KORVALE_ARRAY(TArrayOfInteger, TMethodesInteger);
KORVALE_ARRAY(TArrayOfInt64, TMethodesInt64);
KORVALE_ARRAY(TArrayOfReal, TMethodesReal);
KORVALE_ARRAY(TArrayOfSingle, TMethodesSingle);
KORVALE_ARRAY(TArrayOfDateTime, TMethodesDateTime);
KORVALE_ARRAY(TArrayOfString, TMethodesString);
KORVALE_ARRAY(TArrayOfWideString, TMethodesWideString);
KORVALE_ARRAY(TArrayOfObject, TMethodesObject);
KORVALE_ARRAY(TArrayOfInterface, TMethodesInterface);
KORVALE_ARRAY(TArrayOfClass, TMethodesClass);
KORVALE_ARRAY(TArrayOfDuree, TMethodesDuree);
KORVALE_ARRAY(TArrayOfDomaine, TMethodesDomaine);

class TArrayOfCardinal : public _ARRAY_Classe<TMethodesCardinal> {
  KORVALE_ARRAY_CORPS(TArrayOfCardinal, _ARRAY_Classe<TMethodesCardinal>)
  // Same count and the same values in the same order (two empty arrays are equal).
  bool EstEgal(const TArrayOfCardinal* autre) const;
};

// Record numbers and idents.
class TArrayOfNumero : public TArrayOfCardinal {
  KORVALE_ARRAY_CORPS(TArrayOfNumero, TArrayOfCardinal)
  // Create (0, 100), then AffecterDoublonsAutorises, then AffecterToujoursTrie.
  TArrayOfNumero(bool doublonsAutorises, bool toujoursTrie);
};

extern template class _ARRAY_Classe<TMethodesBooleen>;
extern template class _ARRAY_Classe<TMethodesCardinal>;
extern template class _ARRAY_Classe<TMethodesInteger>;
extern template class _ARRAY_Classe<TMethodesInt64>;
extern template class _ARRAY_Classe<TMethodesReal>;
extern template class _ARRAY_Classe<TMethodesSingle>;
extern template class _ARRAY_Classe<TMethodesDateTime>;
extern template class _ARRAY_Classe<TMethodesString>;
extern template class _ARRAY_Classe<TMethodesWideString>;
extern template class _ARRAY_Classe<TMethodesObject>;
extern template class _ARRAY_Classe<TMethodesInterface>;
extern template class _ARRAY_Classe<TMethodesClass>;
extern template class _ARRAY_Classe<TMethodesDuree>;
extern template class _ARRAY_Classe<TMethodesDomaine>;

// The array classes of the basic types, made known by name with their type links (start-up of
// the unit, called by InitialiserFondation).
void InitialiserArrays();

}  // namespace korvale
