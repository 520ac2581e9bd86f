#include "netbase/domain/OrdreDBReseau.h"

#include "database/xi/Xi.h"
#include "foundation/objects/ResultatParCode.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "netbase/NetBase.h"
#include "netbase/NetXi.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "network/orders/ComportementCS.h"

namespace korvale {

// ------------------------------------------------------------------ TOrdreDBReseauModal

TOrdreDBReseauModal::TOrdreDBReseauModal(bool temporaire, IInterface* conteneur, bool detruireAZero)
    : TRequeteReseau(temporaire, conteneur, detruireAZero) {}

TOrdreDBReseauModal::TOrdreDBReseauModal(TNetXi* table, uint8_t genre) : TRequeteReseau(nullptr) {
  LierTable(table);
  genre_ = genre;
}

TNetBase* TOrdreDBReseauModal::DonnerNetBaseTable() const { return table_ ? table_->DonnerBase() : nullptr; }

void TOrdreDBReseauModal::LierTable(TNetXi* table) {
  table_ = table;
  if (table_ && table_->DonnerBase()) indiceBase_ = table_->DonnerBase()->DonnerIndex();
}

IPtr<IBaseDeDonnees> TOrdreDBReseauModal::DonnerBase() {
  TNetBase* base = DonnerNetBaseTable();
  return base ? IPtr<IBaseDeDonnees>(base) : IPtr<IBaseDeDonnees>();
}

void TOrdreDBReseauModal::LireTable(IFormatter& formatter) {
  std::string nom;
  formatter.LireString(nom);
  TNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  TNetXi* table = base ? dynamic_cast<TNetXi*>(base->RechercherTableNetXi(nom)) : nullptr;
  if (!table) throw TExceptionResultatParCode::CreerAvecCode({2, 137, 0});
  LierTable(table);
}

void TOrdreDBReseauModal::EcrireRequete(IFormatter& formatter, TModeSerialisation mode) {
  TRequeteReseau::EcrireRequete(formatter, mode);
  formatter.EcrireInteger(genre_);
  formatter.EcrireString(table_ ? table_->DonnerNom() : std::string());
}

void TOrdreDBReseauModal::LireRequete(IFormatter& formatter, TModeSerialisation mode) {
  TRequeteReseau::LireRequete(formatter, mode);
  int32_t genre = 0;
  formatter.LireInteger(genre);
  genre_ = static_cast<uint8_t>(genre & 0xFF);
  LireTable(formatter);
  erreurIdent_ = false;
}

void TOrdreDBReseauModal::EcrireReponse(IFormatter& formatter, TModeSerialisation mode) {
  TRequeteReseau::EcrireReponse(formatter, mode);
  formatter.EcrireString(table_ ? table_->DonnerNom() : std::string());
}

void TOrdreDBReseauModal::LireReponse(IFormatter& formatter, TModeSerialisation mode) {
  TRequeteReseau::LireReponse(formatter, mode);
  LireTable(formatter);
}

void TOrdreDBReseauModal::ExecuterLocalement() {
  TResultat* r = Executer(Comportement<TComportementLocal>());
  IPtr<IResultat> garde(r);  // the result outlives the order
  Free();
  if (r && r->EstErreur()) {
    if (auto* rc = dynamic_cast<TResultatParCode*>(r)) throw TExceptionResultatParCode::CreerDepuisResultatParCode(rc);
    throw TExceptionResultatParCode(garde);
  }
}

uint32_t TOrdreDBReseauModal::IdentDeArticle(uint32_t article) {
  uint32_t ident = 0;
  if (article != 0 && !(table_ && table_->IdentDeNumero(article, ident))) {
    erreurIdent_ = true;
    ident = 0;
  }
  return ident;
}

uint32_t TOrdreDBReseauModal::ArticleDeIdent(uint32_t ident) {
  uint32_t article = 0;
  if (ident != 0 && !table_->NumeroDeIdent(ident, article)) {
    erreurIdent_ = true;
    article = 0;
  }
  return article;
}

// ------------------------------------------------------------------ TOrdreDBReseauCreation

void TOrdreDBReseauCreation::EcrireReponse(IFormatter& formatter, TModeSerialisation mode) {
  const uint32_t ident = IdentDeArticle(article_);
  TOrdreDBReseauModal::EcrireReponse(formatter, mode);
  formatter.EcrireCardinal(ident);
}

void TOrdreDBReseauCreation::LireReponse(IFormatter& formatter, TModeSerialisation mode) {
  TOrdreDBReseauModal::LireReponse(formatter, mode);
  uint32_t ident = 0;
  formatter.LireCardinal(ident);
  article_ = ArticleDeIdent(ident);
}

uint32_t TOrdreDBReseauCreation::ExecuterLocalementEtDonnerArticle(uint8_t position) {
  TResultat* r = Executer(Comportement<TComportementLocal>());
  IPtr<IResultat> garde(r);
  const uint32_t article = article_;
  TNetXi* table = table_;
  Free();
  if (r && r->EstErreur()) throw TExceptionResultatParCode(garde);
  if ((position & 1u) && article != 0 && table && table->DonnerXi()) LireArticleXi(table->DonnerXi(), article);
  return article;
}

// ------------------------------------------------------------------ TOrdreDBReseauUnitaire

TOrdreDBReseauUnitaire::TOrdreDBReseauUnitaire(TNetXi* table, uint8_t genre) : TOrdreDBReseauModal(table, genre) {
  article_ = table && table->DonnerXi() ? DonnerNumeroCourantXi(table->DonnerXi()) : 0;
}

void TOrdreDBReseauUnitaire::EcrireRequete(IFormatter& formatter, TModeSerialisation mode) {
  const uint32_t ident = IdentDeArticle(article_);
  TOrdreDBReseauModal::EcrireRequete(formatter, mode);
  formatter.EcrireCardinal(ident);
}

void TOrdreDBReseauUnitaire::LireRequete(IFormatter& formatter, TModeSerialisation mode) {
  TOrdreDBReseauModal::LireRequete(formatter, mode);
  uint32_t ident = 0;
  formatter.LireCardinal(ident);
  article_ = erreurIdent_ ? 0 : ArticleDeIdent(ident);
}

void TOrdreDBReseauUnitaire::ExecuterSurArticle(uint32_t numero) {
  if (numero != 0) article_ = numero;
  ExecuterLocalement();
}

}  // namespace korvale
