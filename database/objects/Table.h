#pragma once
// Tables of articles: the row allocator and the abstract table.
//
// A table holds the articles of one article class, stored by column: one typed field per
// published field of the class, each keeping the values of every row. A row is designated by
// a stable external index e (from 0; the article number handed to callers is e + 1;
// 0x7FFFFFFF means none for both); the number survives the deletion of other rows and is
// reused after its own deletion.
//
// TGestionnaireIndicesExternes invariants:
//  1. DernierIndice is the highest index in use or freed below it (-1 when empty);
//     IndicesLibres holds the freed indexes below it, sorted, without duplicates.
//  2. Internal position of a live e = e minus the number of free indexes below e.
//  3. Allouer takes the smallest free index, so a new row's internal position equals its
//     external index.
//
// TCustomTable: operations report failure with False or 0x7FFFFFFF and set CodeErreur (texts
// by DonnerMessageErreur); only a field type whose meta-information is missing raises, at
// creation (Exception with the meta-information message), and the table is then unusable.
// Ownership: the table owns its fields, its article column and its allocator (Free them
// with it); article objects are counted (see TChampArticle). One thread; nothing is locked.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "database/objects/Champ.h"

namespace korvale {

class TCollecteTable;

class TGestionnaireIndicesExternes {
 public:
  int32_t DernierIndice() const noexcept { return dernier_; }
  const std::vector<int32_t>& IndicesLibres() const noexcept { return libres_; }

  int32_t Allouer();
  // False when e < 0, e > DernierIndice or e already free.
  bool Liberer(int32_t e);
  bool DonnerIndiceInterne(int32_t e, int32_t& i) const;
  bool DonnerIndiceExterne(int32_t i, int32_t& e) const;
  void Vider();
  void Assigner(const TGestionnaireIndicesExternes& autre);
  void Compacter() { libres_.shrink_to_fit(); }

 private:
  int32_t dernier_ = -1;
  std::vector<int32_t> libres_;
};

// Kinds of published fields, as the property descriptors number them.
inline constexpr uint8_t kGenreProprieteObjet = 7;
inline constexpr uint8_t kGenreProprieteInterface = 15;

// One published field of an article class, in the order of the class's complete list: what a
// table needs to make its column. `InfosAcces` (shared by the referential's node and the
// tables made from it, so it lives as long as any of them) makes it a computed field.
struct TDescriptionChamp {
  std::string Libelle;
  std::string NomDuType;  // the value type's meta-information name ("Cardinal", "string" ...)
  uint8_t Genre = 0;
  TClasse Classe = nullptr;  // for objects
  std::shared_ptr<const TInfosAcces> InfosAcces{};
  // For a reference (an object of an article class): null allowed, deletion rule, own index.
  bool NulAutorise = true;
  uint8_t RegleSuppression = 2;
  bool AvecIndex = true;
  // The property's value is stored with the article (the published property's flag); a field
  // given an access path is not.
  bool Stockee = true;

  // A computed field: its value is read at the end of its access path.
  bool AvecInfosAcces() const noexcept { return InfosAcces != nullptr; }
  // Holds that path (none: no path) unless it is the one held; the field is then not stored.
  void AffecterInfosAcces(std::shared_ptr<const TInfosAcces> chemin) {
    if (chemin == InfosAcces) return;
    InfosAcces = std::move(chemin);
    Stockee = false;
  }
  // A new path of those steps, each filter made by its maker (an article class's list of
  // published fields declares its computed fields this way); the field is not stored.
  void DefinirInfosAcces(std::initializer_list<TEtapeInfosAcces> etapes) {
    Stockee = false;
    AffecterInfosAcces(TInfosAcces::Creer(etapes));
  }
};

// Error codes of CodeErreur.
inline constexpr int32_t kErreurArticleInexistant = -1;
inline constexpr int32_t kErreurDoublon = -2;
inline constexpr int32_t kErreurIndexation = -3;
inline constexpr int32_t kErreurIndexInexistant = -4;
inline constexpr int32_t kErreurTriIndex = -5;
inline constexpr int32_t kErreurSuppression = -6;
inline constexpr int32_t kErreurAssignation = -7;

class TCustomTable : public TObjetAbonnant {
  KORVALE_CLASSE(TCustomTable, TObjetAbonnant)

  // Makes one field per description, in order (see TCustomTable.cpp for the kinds); raises
  // Exception(MessageMetaInfoIncomplete(type name)) when a type has no field class.
  // `transitoire` says what EstTableDeTransitoires answers: the fields made here ask it while
  // the subclass is not built yet, so the answer is given, not computed.
  // The table registers in the referential (database/objects/Referentiel.h) and withdraws at
  // its end; a field of kind object whose class is an article class is a reference field.
  TCustomTable(TClasse classeArticle, TObject* base, const std::vector<TDescriptionChamp>& champs,
               bool transitoire = false);
  // The fields of the class's published-field list, as the referential gives it.
  TCustomTable(TClasse classeArticle, TObject* base, bool transitoire);
  ~TCustomTable() override;

  TClasse ClasseArticle() const noexcept { return classeArticle_; }
  TObject* Base() const noexcept { return base_; }
  int32_t CodeErreur() const noexcept { return codeErreur_; }
  void DefinirCodeErreur(int32_t code) noexcept { codeErreur_ = code; }
  int32_t NombreArticles() const noexcept { return nombreArticles_; }
  TGestionnaireIndicesExternes& IndicesExternes() noexcept { return indices_; }
  TChampArticle* ColonneArticles() const noexcept { return colonne_; }

  TCustomChamp* DonnerChamp(int32_t no) const;
  int32_t NombreChamps() const noexcept { return static_cast<int32_t>(champs_.size()); }
  // The description the table was made from (the field of the same number).
  const TDescriptionChamp* DonnerDescription(int32_t no) const;
  bool EstNumeroValide(int32_t e) const;

  // A new row (its external index), every field holding its type's initial value.
  virtual int32_t CreerLigne();
  // Removes the row of internal position i and external index e.
  virtual void SupprimerLigne(int32_t i, int32_t e);
  // -1 and False when the number designates no row.
  virtual bool SupprimerNumero(int32_t numero);
  // Copies every non-computed field of the source row into the own row; True.
  virtual bool CopierValeurs(TCustomTable* source, int32_t ligneSource, int32_t ligne);
  virtual bool EcrireArticle(TArticle* article, int32_t& ligne);
  virtual bool AffecterArticle(TArticle* source, int32_t ligne);
  virtual bool AffecterArticleTransitoire(TArticle* source, int32_t ligne) { return AffecterArticle(source, ligne); }
  virtual bool EcrireNumero(int32_t numero, TArticle* article);
  virtual bool SupprimerArticle(TArticle* article);
  virtual bool SupprimerParNumero(int32_t numero) { return SupprimerNumero(numero); }
  virtual TLigneArticle DonnerReference(int32_t ligne) { return {this, ligne}; }
  virtual void Assigner(TCustomTable* source);
  // Trims the allocator and compacts every field and the article column (which detaches
  // every article object; new ones are made on demand).
  virtual void Collecter();
  virtual std::string DonnerMessageErreur();
  bool EstTableDeTransitoires() const noexcept { return transitoire_; }

  // The article object of a number, or none (-1) when it designates no row.
  TArticle* DonnerArticle(int32_t numero);
  // None, or an error "Erreur de r\xE8gle d'int\xE9grit\xE9 du champ r\xE9f\xE9rence" holding one
  // error per reference field whose value in row e its rules refuse.
  TResultat* VerifierReferences(int32_t e);
  // Applies the deletion rules of the fields referencing row e (rule 0 deletes the referencing
  // rows, rule 2 re-points them); -6 and False at the first deletion that fails.
  bool DetruireReferencants(int32_t e);
  // An element "table" with the attribute "classe" (the article class).
  virtual xmlNodePtr SaveToXMLNode(xmlNodePtr noeud, uint8_t mode);

  // ---- Trace texts (all empty while the table's trace switch is off; on by default) ----
  bool EstTracable() const noexcept { return tracable_; }
  void DefinirTracable(bool tracable) noexcept { tracable_ = tracable; }
  virtual std::string DonnerTexteTraceEntete(TCustomTraceur* traceur);
  virtual std::string DonnerTexteTraceContenu(uint8_t mode, TCustomTraceur* traceur);
  // An element "classe" holding the header and the content one level deeper (the default
  // tracer when none is given).
  virtual std::string DonnerTexteTrace(uint8_t mode, TCustomTraceur* traceur);
  // "Table de '<class>' (<n> \xE9l\xE9ment(s))".
  virtual std::string DonnerDescription();

 protected:
  void DefinirNombreArticles(int32_t n) noexcept { nombreArticles_ = n; }
  // Tables must free their fields before their subclass goes: Free runs it.
  void BeforeDestruction() noexcept override;

 private:
  void LibererChamps() noexcept;
  // Withdraws from the collectables service (the table registers at its creation, so that the
  // idle turns collect it).
  void QuitterCollecte() noexcept;

  TClasse classeArticle_;
  TObject* base_;
  std::vector<TCustomChamp*> champs_;
  std::vector<TDescriptionChamp> descriptions_;
  TChampArticle* colonne_ = nullptr;
  TGestionnaireIndicesExternes indices_;
  int32_t nombreArticles_ = 0;
  int32_t codeErreur_ = 0;
  bool transitoire_;
  bool tracable_ = true;
  TCollecteTable* collecte_ = nullptr;
};

}  // namespace korvale
