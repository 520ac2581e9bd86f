#pragma once
// Database orders: requests that act on one table of the current base. They carry the table (by
// its exact, case-sensitive name on the wire), a genre (one byte, sent as an int32) and records,
// which travel as idents because record numbers are local to each process. The generated
// per-entity orders derive from these classes and add their own fields and `Traiter`.
//
// Wire (after the part TOrdreReseau writes; int32 little-endian, strings as length + bytes):
//   TOrdreDBReseauModal     request: genre, table name          response: table name
//   TOrdreDBReseauCreation  request: as Modal                   response: table name, ident (0: none)
//   TOrdreDBReseauUnitaire  request: genre, table name, ident   response: table name
//   TOrdreDBReseauTableau   request: genre, table name, idents  response: table name, idents
//   (the idents of an array order are a TArrayOfNumero in its complete serialisation form)
// A table name unknown in the current base raises TExceptionResultatParCode (2, 137, 0), which
// the request machinery turns into an error answer. A record that cannot be converted between
// number and ident sets the ident error (the derived order then answers an error instead of
// acting); reading a request clears it first.
//
// Ownership: orders are temporary objects (see TOrdreReseau); `ExecuterLocalement` frees the
// order, so it must not be used afterwards. The table is borrowed. An array order borrows the
// array it is given and owns the one it creates while reading. Main thread only.
//
// Writing never changes the records the caller holds: the idents go out from a converted copy,
// records that no longer exist left out (and the ident error set). Reading replaces the order's
// records by the numbers of the idents received; an ident unknown here is dropped and sets the
// ident error.
#include <cstdint>
#include <string>

#include "database/xi/Xi.h"
#include "foundation/system/ListeNumeros.h"
#include "network/orders/RequeteReseau.h"

namespace korvale {

class TNetXi;
class TNetBase;
class TArrayOfNumero;
class TTableauIndices;

class TOrdreDBReseauModal : public TRequeteReseau {
  KORVALE_CLASSE(TOrdreDBReseauModal, TRequeteReseau)
 public:
  // Re-creation by class name (the receiving side).
  TOrdreDBReseauModal(bool temporaire, IInterface* conteneur, bool detruireAZero);
  TOrdreDBReseauModal(TNetXi* table, uint8_t genre);

  TNetXi* DonnerNetXi() const noexcept { return table_; }
  TNetBase* DonnerNetBaseTable() const;
  uint8_t DonnerGenre() const noexcept { return genre_; }
  void DefinirGenre(uint8_t genre) noexcept { genre_ = genre; }
  bool EstErreurIdent() const noexcept { return erreurIdent_; }
  int32_t DonnerIndiceBase() const noexcept { return indiceBase_; }
  void LierTable(TNetXi* table);

  void EcrireRequete(IFormatter& formatter, TModeSerialisation mode) override;
  void LireRequete(IFormatter& formatter, TModeSerialisation mode) override;
  void EcrireReponse(IFormatter& formatter, TModeSerialisation mode) override;
  void LireReponse(IFormatter& formatter, TModeSerialisation mode) override;
  IPtr<IBaseDeDonnees> DonnerBase() override;

  // Runs the order here, frees it, then raises its error result as TExceptionResultatParCode.
  void ExecuterLocalement();

 protected:
  // Reads a table name and binds the table of the current base that has exactly that name.
  void LireTable(IFormatter& formatter);
  // Records travel as their idents: a record number of the bound table to its ident, and back.
  // 0 gives 0; a conversion that fails gives 0 and raises the ident error.
  uint32_t IdentDeArticle(uint32_t article);
  uint32_t ArticleDeIdent(uint32_t ident);
  bool erreurIdent_ = false;
  TNetXi* table_ = nullptr;
  uint8_t genre_ = 0;
  int32_t indiceBase_ = -1;
};

class TOrdreDBReseauCreation : public TOrdreDBReseauModal {
  KORVALE_CLASSE(TOrdreDBReseauCreation, TOrdreDBReseauModal)
 public:
  using TOrdreDBReseauModal::TOrdreDBReseauModal;
  uint32_t DonnerArticle() const noexcept { return article_; }
  void DefinirArticle(uint32_t numero) noexcept { article_ = numero; }
  void EcrireReponse(IFormatter& formatter, TModeSerialisation mode) override;
  void LireReponse(IFormatter& formatter, TModeSerialisation mode) override;
  // Runs locally and answers the created record (made current first when bit 0 of `position`).
  uint32_t ExecuterLocalementEtDonnerArticle(uint8_t position);

 protected:
  uint32_t article_ = 0;
};

class TOrdreDBReseauUnitaire : public TOrdreDBReseauModal {
  KORVALE_CLASSE(TOrdreDBReseauUnitaire, TOrdreDBReseauModal)
 public:
  TOrdreDBReseauUnitaire(bool temporaire, IInterface* conteneur, bool detruireAZero)
      : TOrdreDBReseauModal(temporaire, conteneur, detruireAZero) {}
  // The record is the table's current one.
  TOrdreDBReseauUnitaire(TNetXi* table, uint8_t genre);
  uint32_t DonnerArticle() const noexcept { return article_; }
  void DefinirArticle(uint32_t numero) noexcept { article_ = numero; }
  void EcrireRequete(IFormatter& formatter, TModeSerialisation mode) override;
  void LireRequete(IFormatter& formatter, TModeSerialisation mode) override;
  // A record number given replaces the stored one; then ExecuterLocalement.
  void ExecuterSurArticle(uint32_t numero);

 protected:
  uint32_t article_ = 0;
};

class TOrdreDBReseauTableau : public TOrdreDBReseauModal {
  KORVALE_CLASSE(TOrdreDBReseauTableau, TOrdreDBReseauModal)
 public:
  TOrdreDBReseauTableau(bool temporaire, IInterface* conteneur, bool detruireAZero)
      : TOrdreDBReseauModal(temporaire, conteneur, detruireAZero) {}
  // Takes the given array of record numbers (not owned; none: the order has no records).
  TOrdreDBReseauTableau(TArrayOfNumero* articles, uint8_t genre, TNetXi* table);
  ~TOrdreDBReseauTableau() override;

  TArrayOfNumero* DonnerArticles() const noexcept { return articles_; }
  // Replaces the records; `posseder`: the order frees the array with itself.
  void DefinirArticles(TArrayOfNumero* articles, bool posseder);

  void EcrireRequete(IFormatter& formatter, TModeSerialisation mode) override;
  void LireRequete(IFormatter& formatter, TModeSerialisation mode) override;
  void EcrireReponse(IFormatter& formatter, TModeSerialisation mode) override;
  void LireReponse(IFormatter& formatter, TModeSerialisation mode) override;

  // Runs a derived array order's work record by record (its Traiter calls it on the server):
  //  1. with `ordreTableau`: that order runs first, here, on a copy of this order's records;
  //     its failure is accumulated and counts as a failure of every one of those records;
  //  2. the genre becomes 0; then `ordreUnitaire` runs here on each record not failed yet, in
  //     order; a failure (an error result, or an exception of the common family) is
  //     accumulated as a result by code (module `module`, CodeSecondaire `numero`, Numero the
  //     record) over the failure itself, and the record joins the failures;
  //  3. this order's records become the failed ones (empty when all went well).
  // Answers the accumulated result, none when everything succeeded. Both orders are used up
  // (freed), as after ExecuterLocalement; exceptions outside the common family propagate.
  TResultat* ExecuterParArticle(TOrdreDBReseauTableau* ordreTableau, TOrdreDBReseauUnitaire* ordreUnitaire,
                                uint32_t numero, uint32_t module);

 protected:
  // Writes the idents of the records (a converted copy; records not found are left out and
  // set the ident error).
  void EcrireIdents(IFormatter& formatter);
  // Reads idents into the order's array (created and owned when none) and, with `convertir`,
  // turns them back into record numbers.
  void LireIdents(IFormatter& formatter, bool convertir);
  TArrayOfNumero* articles_ = nullptr;
  bool possedeArticles_ = false;
};

// ---- Record lists of orders and their callers ----
// Lists are the sorted number lists; a table slot is the table's code in the current base
// (DonnerNumerosTables). The table's current record is left as it was.

// The ident of each record of `numeros` that exists in `handle`, added to `idents`.
void ConvertirListeNumerosEnIdents(const TListeNumeros& numeros, PXi handle, TListeNumeros& idents);
// The records of the idents, by the table of slot `code` of the current base (nothing without
// such a table); unknown idents are left out.
void ConvertirListeIdentsEnNumeros(const TListeNumeros& idents, uint8_t code, TListeNumeros& numeros);
// The idents of the records as a block [count: int32][ident: int32 x count] (freed by the caller
// with LibererMemoire).
void ConvertirListeEnTamponIdents(const TListeNumeros& numeros, PXi handle, uint32_t& taille, void*& tampon);
// Reads such a block of at most `taille` bytes (from a peer) and converts its idents into the
// records of the table of slot `code` (`numeros` is initialised first). Answers the address just
// after the block, none (and an empty list) when the block runs past `taille`.
const uint8_t* ConvertirTamponIdentsEnListe(const void* tampon, size_t taille, uint8_t code, TListeNumeros& numeros);
// New arrays (owned by the caller) of the converted values in order; values that cannot be
// converted are left out; none given: an empty array.
TTableauIndices* ConvertirTableauNumerosEnIdents(const TTableauIndices* numeros, PXi handle);
TTableauIndices* ConvertirTableauIdentsEnNumeros(const TTableauIndices* idents, PXi handle);
// Calls `procedure` with a sorted array (duplicates dropped) of the list's values, then frees it.
void AppliquerSurTableauTrie(void (*procedure)(TTableauIndices& tableau, void* donnee), const TListeNumeros& liste,
                             void* donnee);
// A new array (owned by the caller) with the list's values in order.
TTableauIndices* CreerTableauDepuisListe(const TListeNumeros& liste);

}  // namespace korvale
