#pragma once
// Bases and the schema referential.
//
// The referential is one process-wide tree with a node per declared article class (the root is
// TArticle's), following the class hierarchy. A node knows the published fields its class
// declares itself, the tables holding its articles in each base (at most one per base; a pair
// without table marks that a descendant holds one), and the reference fields of any table that
// point at its class. Tables register when created and withdraw when freed; reference fields
// likewise with the node of the class they reference.
//
// Article classes: a class's operations (published fields, indexes, default articles,
// replacement article) are the TArticle statics, overridden by a class and made known with
// InscrireClasseArticle<C>() at start-up; a class not made known uses the nearest known
// ancestor's. The published fields default to the class's named properties.
//
// Declaration declares the classes a class references before it (so the referenced classes
// rank first). A cycle of references between classes is detected: declaring raises Exception
// naming the class met again, and nothing of the cycle is declared.
//
// Ownership: the referential owns its nodes (freed by FinaliserReferentiel at shutdown); a
// base owns its tables (the registrations whose base it is) and frees them at its end. Nothing
// is locked: the referential, bases and tables belong to the thread that owns the base.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <libxml/tree.h>

#include "database/objects/Table.h"
#include "foundation/objects/ClasseFinalisable.h"
#include "foundation/objects/Serializable.h"
#include "foundation/objects/Verifiable.h"

namespace korvale {

class TTable;
class TBase;
class TChampReference;
class TCustomFiltreArticle;
class TListeArticles;
class TResultat;

// What a walk over tables does with each; True stops the walk and is answered.
using TTraiterTable = std::function<bool(TCustomTable*)>;

// ---- Article classes ----
struct TOperationsClasseArticle {
  std::vector<TDescriptionChamp> (*DonnerListeChampsPublies)(TClasse classe) = nullptr;
  void (*DeclarerIndex)(TTable* table) = nullptr;
  void (*CreerArticlesParDefaut)(TTable* table) = nullptr;
  TArticle* (*DonnerArticleDeRemplacement)(TCustomTable* table) = nullptr;
};
void InscrireClasseArticle(TClasse classe, const TOperationsClasseArticle& operations);
template <class C>
void InscrireClasseArticle() {
  InscrireClasseArticle(C::ClasseStatique(), {&C::DonnerListeChampsPublies, &C::DeclarerIndex,
                                              &C::CreerArticlesParDefaut, &C::DonnerArticleDeRemplacement});
}
// The operations of the class or of its nearest known ancestor (TArticle's by default).
TOperationsClasseArticle DonnerOperationsClasseArticle(TClasse classe);

class TNoeudReferentiel {
 public:
  explicit TNoeudReferentiel(TClasse classe) : classe_(classe) {}
  ~TNoeudReferentiel();
  TNoeudReferentiel(const TNoeudReferentiel&) = delete;
  TNoeudReferentiel& operator=(const TNoeudReferentiel&) = delete;

  TClasse ClasseArticle() const noexcept { return classe_; }
  TNoeudReferentiel* Parent() const noexcept { return parent_; }
  const std::vector<TNoeudReferentiel*>& Fils() const noexcept { return fils_; }
  const std::vector<TDescriptionChamp>& ChampsPropres() const noexcept { return propres_; }
  int32_t Niveau() const noexcept { return niveau_; }
  int32_t Rang() const noexcept { return rang_; }
  // (base, table) pairs by base identity; a null table marks a descendant's table.
  const std::map<TObject*, TCustomTable*>& Tables() const noexcept { return tables_; }
  const std::vector<TChampReference*>& ChampsReferencants() const noexcept { return referencants_; }

  TNoeudReferentiel* DonnerNoeud(TClasse classe);
  std::vector<TDescriptionChamp> DonnerChampsComplets() const;
  bool ParcourirTables(const TTraiterTable& traitement, TObject* base);
  int32_t CompterTables(TObject* base);
  // The node's pair for the base, false when none.
  bool APaire(TObject* base) const { return tables_.count(base) != 0; }
  // -1, 0 or 1: 1 when this node ranks before the other among the siblings of their branch.
  static int8_t ComparerOrdre(const TNoeudReferentiel* a, const TNoeudReferentiel* b);

 private:
  friend class TReferentiel;
  void AjouterFils(TNoeudReferentiel* fils);
  void Numeroter(int32_t niveau, int32_t rang);
  void AjouterTable(TCustomTable* table);
  bool RetirerTable(TCustomTable* table);
  void RetirerPresence(TObject* base);
  TListeArticles* DonnerReferencants(const TypeReferenceArticle& reference, TCustomFiltreArticle* filtre);
  void SauverXML(xmlNodePtr parent, TObject* base);

  TClasse classe_;
  TNoeudReferentiel* parent_ = nullptr;
  std::vector<TNoeudReferentiel*> fils_;
  std::vector<TDescriptionChamp> propres_;
  std::map<TObject*, TCustomTable*> tables_;
  std::vector<TChampReference*> referencants_;  // descending identity, no duplicates
  int32_t niveau_ = 0;
  int32_t rang_ = 0;
};

class TReferentiel : public TClasseFinalisable {
 public:
  static TNoeudReferentiel* DonnerRacine();
  static bool Existe();
  // Frees the tree (shutdown).
  static void Finaliser();

  // Makes sure the class has a node; raises on a cycle of references.
  static bool DeclarerClasse(TClasse classe);
  static TNoeudReferentiel* DonnerNoeud(TClasse classe);
  static void EnregistrerTable(TCustomTable* table);
  static bool RetirerTable(TCustomTable* table);
  static void EnregistrerChampReference(TChampReference* champ, TClasse classe);
  static void RetirerChampReference(TChampReference* champ, TClasse classe);
  // A table is going: every reference field of another table that may designate its rows
  // (the fields referencing its class or an ancestor) forgets them.
  static void OublierTable(TCustomTable* table);
  static bool ParcourirTables(const TTraiterTable& traitement, TObject* base);
  static std::vector<TCustomTable*> DonnerTables(TClasse classe, TObject* base);
  static bool SupprimerTables(TObject* base);
  static bool AssignerBase(TObject* source, TObject* destination);
  // The articles, in every base, whose reference fields designate the reference (a new
  // temporary list, duplicates allowed).
  static TListeArticles* DonnerReferencants(const TypeReferenceArticle& reference, TCustomFiltreArticle* filtre);
  static TListeArticles* DonnerReferencantsArticle(TArticle* article, TCustomFiltreArticle* filtre);
  // Every published field of the class, the root-most class's first.
  static std::vector<TDescriptionChamp> DonnerChampsPublies(TClasse classe);
  static const TInfosAcces* DonnerInfosAcces(TClasse classe, int32_t noChamp);
  // An element "referentiel" holding the nodes that have a table in the base.
  static xmlNodePtr SauverXML(xmlNodePtr noeud, TObject* base);
  // The consistency of the tree: none, or an error "TVerifierReferentiel.Verifier" holding
  // each fault found.
  static TResultat* Verifier();
  static bool AVerifier();
  // What the verification service holds for the referential (registered with the root).
  static IVerifiable* DonnerVerifiable();

 private:
  static TNoeudReferentiel* Declarer(TClasse classe);
};

inline constexpr uint8_t kModeXmlReferentiel = 0;
inline constexpr uint8_t kModeXmlSchema = 1;
inline constexpr uint8_t kModeXmlDonnees = 2;

// A named container of tables. Its tables are the referential's registrations whose base it is;
// it frees them at its end.
class TBase : public TSerializable {
  KORVALE_CLASSE(TBase, TSerializable)
  KORVALE_PROPRIETES(TBase, TSerializable, {"Nom", "String", tkLString, nullptr, 0, true},
                     {"ReferencementInterne", "Boolean", tkEnumeration, nullptr, 1, true})
  using TSerializable::TSerializable;
  TBase(const std::string& nom, bool referencementInterne);

  std::string Nom() { return LireParametreString(0); }
  bool ReferencementInterne() { return LireParametreBooleen(1); }
  uint8_t Etat() const noexcept { return etat_; }

  // A new table for the class, its indexes declared, registered in this base.
  virtual TTable* CreerTable(TClasse classeArticle);
  void Assigner(TBase* source, bool garderTables);
  void CreerArticlesParDefaut();
  std::vector<TCustomTable*> DonnerTables(TClasse classeArticle);
  // The one table of the class, or none.
  TCustomTable* DonnerTable(TClasse classeArticle);
  void AffecterEtat(uint8_t etat);
  bool ParcourirTables(const TTraiterTable& traitement);
  // Mode 0: the referential restricted to this base (into `noeud`, given back); modes 1 and 2:
  // an element "base" with the tables' schema or data.
  xmlNodePtr SaveToXMLNode(xmlNodePtr noeud, uint8_t mode);

 protected:
  void BeforeDestruction() noexcept override;

 private:
  uint8_t etat_ = EI_Valide;
};

// A base and one of its tables ("TypeBaseEtTable"), neither owned: the initial value is (none,
// none); two values compare by their bases only; written as the base's object then the table's.
struct TBaseEtTable {
  TBase* Base = nullptr;
  TCustomTable* Table = nullptr;
  bool operator==(const TBaseEtTable&) const = default;
};
using TypeBaseEtTable = TBaseEtTable;
struct TPolitiqueBaseEtTable {
  using Type = TBaseEtTable;
  static constexpr int32_t TailleMinimaleFlux = 8;
  static Type Initiale() { return {}; }
  static bool EstVide(const Type&) { return false; }
  static int8_t ComparerCroissant(const Type& a, const Type& b);
  static std::string TexteValeur(const Type& valeur);
  // "Base" (the base's text, or "NIL") and "Table" ("<table class> de <article class>", or "NIL").
  static std::string AttributsTrace(const Type& valeur, TCustomTraceur* traceur);
  static int32_t Ecrire(IFormatter& f, TModeSerialisation mode, const Type& valeur);
  static int32_t Lire(IFormatter& f, TModeSerialisation mode, Type& valeur);
  static const char* NomTrace() { return "TypeBaseEtTable"; }
  static IPtr<IMetaInfo> InscrireMetaInfo();
};
KORVALE_TYPE_VALEUR(TPolitiqueBaseEtTable, TMethodesBaseEtTable, TParametreBaseEtTable, TArrayOfBaseEtTable);

}  // namespace korvale
