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
// A table name unknown in the current base raises TExceptionResultatParCode (2, 137, 0), which
// the request machinery turns into an error answer. A record that cannot be converted between
// number and ident sets the ident error (the derived order then answers an error instead of
// acting); reading a request clears it first.
//
// Ownership: orders are temporary objects (see TOrdreReseau); `ExecuterLocalement` frees the
// order, so it must not be used afterwards. The table is borrowed. Main thread only.
#include <cstdint>
#include <string>

#include "network/orders/RequeteReseau.h"

namespace korvale {

class TNetXi;
class TNetBase;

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

}  // namespace korvale
