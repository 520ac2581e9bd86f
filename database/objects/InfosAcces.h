#pragma once
// Access information: the path of a computed field.
//
// A computed field's value for a row is not typed in: it is read at the end of an access path
// walked from the row's article. TInfosAcces is the path (its steps in walking order);
// TInfosAccesPourChamp attaches it to one field object, subscribes to the change events of the
// fields along the path and walks it.
//
// A step names an article class, a field number and a filter. For each article A reached so
// far: when A is of the step's class (or a subclass), the step goes forward: a reference field
// is followed to the article it designates, any other field keeps A; otherwise the step goes
// backward: the articles of the step's tables (the base's tables of that class) whose
// reference field designates A are gathered. The filter decides what is kept. The last step's
// field is the one whose value the computed field takes.
//
// Invariants:
//  1. ARecalculer is set by any change event of a field along the path and cleared by each
//     walk; the computed field drops its stored values when it finds it set.
//  2. The subscriptions are made once, at the first walk, to the fields of the tables known
//     then; they are withdrawn when the object is freed (Free), so no publisher keeps a
//     subscriber that is gone; a watched field that goes first tells this object, which then
//     forgets every table it learnt and learns them again at its next walk.
// Ownership: the path belongs to whoever declared the field (the table's description); this
// object neither owns the path nor the tables. One thread (the one that uses the tables).
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "foundation/objects/ObjetEvent.h"
#include "foundation/values/Arrays.h"
#include "foundation/values/MethodesTypes.h"
#include "foundation/values/Parametres.h"

namespace korvale {

class TCustomTable;
class TCustomChamp;
class TCustomFiltreArticle;
class TCustomTraceur;

// States of bases, tables, indexes and articles.
inline constexpr uint8_t EI_Valide = 0;
inline constexpr uint8_t EI_EnChargement = 1;
inline constexpr uint8_t EI_Detruite = 2;

// No row, no article number.
inline constexpr int32_t kAucuneLigne = 0x7FFFFFFF;

// One row of one table: what the walk of a path hands from step to step.
struct TLigneArticle {
  TCustomTable* Table = nullptr;
  int32_t Ligne = kAucuneLigne;
  bool operator==(const TLigneArticle&) const = default;
};
using TListeLignesArticles = std::vector<TLigneArticle>;

// One step of a path: an article class, a field number in that class's fields, and the
// step's filter (owned by the path that holds the step; none: every article).
struct TItemInfoAcces {
  TClasse ClasseArticle = nullptr;
  int32_t NumeroChamp = 0x7FFFFFFF;
  TCustomFiltreArticle* Filtre = nullptr;
};

// The value type of a step ("TypeItemInfoAcces"): initial value (TArticle, 0x7FFFFFFF, none);
// ordered by class name, then field number; written as the class then the number (the filter
// is neither written nor read).
struct TPolitiqueItemInfoAcces {
  using Type = TItemInfoAcces;
  static constexpr int32_t TailleMinimaleFlux = 8;
  static Type Initiale();
  static bool EstVide(const Type&) { return false; }
  static int8_t ComparerCroissant(const Type& a, const Type& b);
  static std::string TexteValeur(const Type& valeur);
  // "ClasseArticle" (the class name) and "NumeroChamp".
  static std::string AttributsTrace(const Type& valeur, TCustomTraceur* traceur);
  static int32_t Ecrire(IFormatter& f, TModeSerialisation mode, const Type& valeur);
  static int32_t Lire(IFormatter& f, TModeSerialisation mode, Type& valeur);
  static const char* NomTrace() { return "TypeItemInfoAcces"; }
  static IPtr<IMetaInfo> InscrireMetaInfo();
};
KORVALE_TYPE_VALEUR(TPolitiqueItemInfoAcces, TMethodesItemInfoAcces, TParametreItemInfoAcces, TArrayOfItemInfoAcces);

// A step as a published field's description gives it: the article class, the field number and
// the filter's maker (none: every article).
struct TEtapeInfosAcces {
  TClasse ClasseArticle = nullptr;
  int32_t NumeroChamp = 0;
  TCustomFiltreArticle* (*Filtre)() = nullptr;
};

// The path: an array of steps in walking order, which owns the steps' filters (freed with it).
// Steps are added through AjouterEtape only, so that each filter has one owner.
class TInfosAcces : public TArrayOfItemInfoAcces {
  KORVALE_CLASSE(TInfosAcces, TArrayOfItemInfoAcces)
 public:
  explicit TInfosAcces(int32_t taille = 0, int32_t incrementTaille = 100)
      : TArrayOfItemInfoAcces(taille, incrementTaille) {}
  ~TInfosAcces() override;
  TInfosAcces(const TInfosAcces&) = delete;
  TInfosAcces& operator=(const TInfosAcces&) = delete;
  // A path of those steps, each filter made by its maker.
  static std::shared_ptr<const TInfosAcces> Creer(std::initializer_list<TEtapeInfosAcces> etapes);
  // Appends a step; its filter (none: every article) becomes the path's. False (nothing
  // appended, the filter freed) without a class or with a negative number.
  bool AjouterEtape(TClasse classe, int32_t numeroChamp, TCustomFiltreArticle* filtre = nullptr);
  int32_t NombreEtapes() const noexcept { return DonnerNombreElements(); }
  TItemInfoAcces Etape(int32_t i) const { return DonnerElement(i); }
  // The field number of the last step (0x7FFFFFFF for an empty path).
  int32_t NumeroChampFinal() const noexcept;
};

class TInfosAccesPourChamp : public TObjetAbonne {
  KORVALE_CLASSE(TInfosAccesPourChamp, TObjetAbonne)
  explicit TInfosAccesPourChamp(const TInfosAcces* chemin);
  ~TInfosAccesPourChamp() override;

  bool ARecalculer() const noexcept { return aRecalculer_; }
  const TInfosAcces* Chemin() const noexcept { return chemin_; }
  // Sets ARecalculer; the event goes on to the next subscriber.
  bool TraiterEvenement(TObject* editeur, TypeEventId id, void* donnees) override;
  // The articles reached by the whole path from `depart` (possibly empty, possibly the same
  // one several times); subscribes on first use; clears ARecalculer.
  TListeLignesArticles DonnerArticlesAccessibles(const TLigneArticle& depart);
  // Withdraws every subscription (a table calls it before freeing its fields).
  void Oublier();
  // A watched field is going: every subscription is withdrawn and the tables learnt are
  // forgotten (one of them may be going), to be learnt again from the base at the next walk,
  // which recomputes.
  void EditeurDetruit(TCustomChamp* champ);

 private:
  const TInfosAcces* chemin_;
  bool aRecalculer_ = false;
  bool abonne_ = false;
  // The tables recorded for each step, and the fields subscribed to.
  std::vector<std::vector<TCustomTable*>> tablesParEtape_;
  std::vector<TCustomChamp*> editeurs_;
};

}  // namespace korvale
