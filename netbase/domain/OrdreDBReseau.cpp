/*
 * Carries requests on one table between processes and converts the records they name. On the way
 * out, record numbers become idents; on the way in, the table is bound by name first, because the
 * idents that follow can only be turned into local numbers through it. Each derived class
 * therefore calls its parent's read before its own fields, and writes in the same order. Failed
 * conversions gather in `erreurIdent_` instead of throwing. The functions at the end do the same
 * conversions for lists and arrays outside an order.
 */
#include "netbase/domain/OrdreDBReseau.h"

#include <memory>
#include <set>
#include <vector>

#include "database/xi/TableauIndices.h"
#include "database/xi/Xi.h"
#include "foundation/values/Arrays.h"
#include "foundation/objects/ResultatParCode.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "netbase/NetBase.h"
#include "netbase/NetXi.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/domain/OperationsBase.h"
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
  // The index follows only a table that has a base; binding none keeps the previous index, -1 at
  // the start.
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
  // No current base, an unknown name and a table that is not a `TNetXi` all end here. After a
  // normal return `table_` is never null, which the ident conversions of the read methods rely on.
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
  // Only the low byte is kept: a received 258 (0x102) becomes genre 2.
  genre_ = static_cast<uint8_t>(genre & 0xFF);
  LireTable(formatter);
  // Cleared at the end of the common part, so a derived class must convert its records after this
  // call; an error raised earlier would be lost.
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

// Consumes the order: after `Free` only the locals `r` and `garde` may be used, not the members.
void TOrdreDBReseauModal::ExecuterLocalement() {
  TResultat* r = Executer(Comportement<TComportementLocal>());
  IPtr<IResultat> garde(r);  // the result outlives the order
  Free();
  if (r && r->EstErreur()) {
    // A result by code is raised through its own factory; any other error result is wrapped as it
    // is.
    if (auto* rc = dynamic_cast<TResultatParCode*>(r)) throw TExceptionResultatParCode::CreerDepuisResultatParCode(rc);
    throw TExceptionResultatParCode(garde);
  }
}

uint32_t TOrdreDBReseauModal::IdentDeArticle(uint32_t article) {
  uint32_t ident = 0;
  // A non-zero record with no bound table counts as a failed conversion; 0 means no record and
  // raises nothing.
  if (article != 0 && !(table_ && table_->IdentDeNumero(article, ident))) {
    erreurIdent_ = true;
    ident = 0;
  }
  return ident;
}

uint32_t TOrdreDBReseauModal::ArticleDeIdent(uint32_t ident) {
  uint32_t article = 0;
  // `table_` is not tested here: the callers have passed through `LireTable`, which binds a table
  // or throws.
  if (ident != 0 && !table_->NumeroDeIdent(ident, article)) {
    erreurIdent_ = true;
    article = 0;
  }
  return article;
}

// ------------------------------------------------------------------ TOrdreDBReseauCreation

void TOrdreDBReseauCreation::EcrireReponse(IFormatter& formatter, TModeSerialisation mode) {
  // Converted before anything is written, so `erreurIdent_` is already settled while the parent
  // writes its part.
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
  // The record and the table are copied out because the members are gone after `Free`.
  const uint32_t article = article_;
  TNetXi* table = table_;
  Free();
  if (r && r->EstErreur()) throw TExceptionResultatParCode(garde);
  // Only bit 0 counts: a `position` of 3 makes the new record current, 2 does not. A failed order
  // has thrown before this point, so the table does not move.
  if ((position & 1u) && article != 0 && table && table->DonnerXi()) LireArticleXi(table->DonnerXi(), article);
  return article;
}

// ------------------------------------------------------------------ TOrdreDBReseauUnitaire

TOrdreDBReseauUnitaire::TOrdreDBReseauUnitaire(TNetXi* table, uint8_t genre) : TOrdreDBReseauModal(table, genre) {
  // The number is taken once, at construction; moving in the table afterwards does not change the
  // order's record. Without a table or handle it is 0, no record.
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
  // 0 keeps the record the order already holds.
  if (numero != 0) article_ = numero;
  ExecuterLocalement();
}

// ------------------------------------------------------------------ TOrdreDBReseauTableau

namespace {

// The array's elements become `valeurs`, in order (a sorted array keeps itself sorted).
void RemplacerContenu(TArrayOfNumero& tableau, const TArrayOfNumero& valeurs) {
  // Emptied first, so `valeurs` must be a different array: given the same one, nothing would be
  // left to copy.
  tableau.Vider();
  for (int32_t i = 0; i < valeurs.DonnerNombreElements(); ++i) tableau.Ajouter(valeurs.DonnerElement(i));
}

using TTableauPossede = TPossede<TArrayOfNumero>;

// A copy of the array with its settings, or a new empty array.
TArrayOfNumero* CopierOuCreer(TArrayOfNumero* tableau) {
  return tableau ? static_cast<TArrayOfNumero*>(tableau->Cloner()) : new TArrayOfNumero(true, false);
}

// Runs an order here and answers its result; an exception of the common family becomes the
// failure it stands for.
IPtr<IResultat> ExecuterIci(TOrdreDBReseauModal* ordre, uint32_t module) {
  try {
    return IPtr<IResultat>(ordre->Executer(Comportement<TComportementLocal>()));
  } catch (const TExceptionResultatParCode& e) {
    // The result carried by the exception is kept whole; only when there is none does its message
    // become a `TErreur`.
    if (e.Resultat()) return e.Resultat();
    return IPtr<IResultat>(Creer<TErreur>(e.Message()));
  } catch (const TExceptionInfosResultatParCode& e) {
    return IPtr<IResultat>(CreerResultatParCodeDepuisException(e, module));
  } catch (const Exception& e) {
    return IPtr<IResultat>(Creer<TErreur>(e.Message()));
  }
}

}  // namespace

TOrdreDBReseauTableau::TOrdreDBReseauTableau(TArrayOfNumero* articles, uint8_t genre, TNetXi* table)
    : TOrdreDBReseauModal(table, genre), articles_(articles) {}

TOrdreDBReseauTableau::~TOrdreDBReseauTableau() { DefinirArticles(nullptr, false); }

void TOrdreDBReseauTableau::DefinirArticles(TArrayOfNumero* articles, bool posseder) {
  // Giving the same array again does not free it but only changes who owns it. The qualified name
  // is needed because the order's own `Free` would otherwise hide the global one.
  if (possedeArticles_ && articles_ != articles) ::korvale::Free(articles_);
  articles_ = articles;
  possedeArticles_ = articles != nullptr && posseder;
}

// The copy starts as a clone so that it is written with the array's own settings, then its content
// is replaced. For records 3, 8 and 12 with 8 deleted, two idents go out and `erreurIdent_` is
// set. Without a table an empty array is written.
void TOrdreDBReseauTableau::EcrireIdents(IFormatter& formatter) {
  TTableauPossede idents(CopierOuCreer(articles_));
  if (articles_ && articles_->DonnerNombreElements() > 0) {
    TArrayOfNumero* convertis = nullptr;
    bool tous = false;
    if (table_) tous = table_->TableauIdentsDeNumerosArray(*articles_, convertis);
    TTableauPossede garde(convertis);
    if (!tous) erreurIdent_ = true;
    idents->Vider();
    if (convertis) RemplacerContenu(*idents, *convertis);
  }
  TCustomFormatSerialisation::Ecrire(Mode<TFSComplet>(), idents.get(), formatter);
}

void TOrdreDBReseauTableau::LireIdents(IFormatter& formatter, bool convertir) {
  if (!articles_) DefinirArticles(new TArrayOfNumero(true, false), true);
  TCustomFormatSerialisation::Lire(Mode<TFSComplet>(), articles_, formatter);
  // Without conversion the array still holds idents, which must not be used as record numbers.
  if (!convertir || articles_->DonnerNombreElements() == 0) return;
  TArrayOfNumero* numeros = nullptr;
  const bool tous = table_->TableauNumerosDeIdentsArray(*articles_, numeros);
  TTableauPossede garde(numeros);
  if (!tous) erreurIdent_ = true;
  // The numbers go back into the order's array itself, so an array lent by the caller holds the
  // response's records afterwards.
  RemplacerContenu(*articles_, *numeros);
}

void TOrdreDBReseauTableau::EcrireRequete(IFormatter& formatter, TModeSerialisation mode) {
  TOrdreDBReseauModal::EcrireRequete(formatter, mode);
  EcrireIdents(formatter);
}

void TOrdreDBReseauTableau::LireRequete(IFormatter& formatter, TModeSerialisation mode) {
  // A request is read into a fresh owned array, which leaves a borrowed one untouched.
  DefinirArticles(new TArrayOfNumero(true, false), true);
  TOrdreDBReseauModal::LireRequete(formatter, mode);  // clears the ident error
  LireIdents(formatter, !erreurIdent_);
}

void TOrdreDBReseauTableau::EcrireReponse(IFormatter& formatter, TModeSerialisation mode) {
  TOrdreDBReseauModal::EcrireReponse(formatter, mode);
  EcrireIdents(formatter);
}

void TOrdreDBReseauTableau::LireReponse(IFormatter& formatter, TModeSerialisation mode) {
  TOrdreDBReseauModal::LireReponse(formatter, mode);
  LireIdents(formatter, true);
}

TResultat* TOrdreDBReseauTableau::ExecuterParArticle(TOrdreDBReseauTableau* ordreTableau,
                                                    TOrdreDBReseauUnitaire* ordreUnitaire, uint32_t numero,
                                                    uint32_t module) {
  // Both orders are taken over on entry, so an exception that propagates frees them as well.
  std::unique_ptr<TObject, TLibererObjet> gardeTableau(ordreTableau), gardeUnitaire(ordreUnitaire);
  std::vector<uint32_t> echecs;
  std::set<uint32_t> dejaEchoues;
  TResultat* resultat = nullptr;
  if (ordreTableau) {
    // The array order works on a copy: what it does to its records stays its own.
    TTableauPossede copie(CopierOuCreer(articles_));
    // Lent, not given: `copie` frees the array, and the order is released below while the array
    // still exists.
    ordreTableau->DefinirArticles(copie.get(), false);
    IPtr<IResultat> r = ExecuterIci(ordreTableau, module);
    gardeTableau.reset();
    if (r && r->EstErreur()) {
      CumulerResultat(r.get(), resultat);
      // The copy is read after the run, so what the order left in it decides the failures:
      // starting from 4, 7 and 9, an order that leaves only 7 makes 7 alone fail.
      for (int32_t i = 0; i < copie->DonnerNombreElements(); ++i)
        if (dejaEchoues.insert(copie->DonnerElement(i)).second) echecs.push_back(copie->DonnerElement(i));
    }
    genre_ = 0;
  }
  if (ordreUnitaire && articles_) {
    for (int32_t i = 0; i < articles_->DonnerNombreElements(); ++i) {
      const uint32_t article = articles_->DonnerElement(i);
      // Continuing that example, the single-record order runs on 4 and 9; if 9 fails, the failures
      // are 7 then 9. A number listed twice is not retried once it has failed.
      if (dejaEchoues.count(article)) continue;
      ordreUnitaire->DefinirArticle(article);
      IPtr<IResultat> r = ExecuterIci(ordreUnitaire, module);
      // No result at all counts as success.
      if (!r || !r->EstErreur()) continue;
      auto* parArticle = Creer<TResultatParCode>(
          TArgumentsResultatParCode{.Code = module, .CodeSecondaire = numero, .Numero = article});
      parArticle->AjouterSousResultat(r.get());
      CumulerResultat(parArticle, resultat);
      dejaEchoues.insert(article);
      echecs.push_back(article);
    }
  }
  if (articles_) {
    // Refilled in place, so a caller's borrowed array ends up with the failed records.
    articles_->Vider();
    for (uint32_t article : echecs) articles_->Ajouter(article);
  } else if (!echecs.empty()) {
    // Reached only when this order had no array and the array order put records into its own copy
    // before failing.
    DefinirArticles(new TArrayOfNumero(true, false), true);
    for (uint32_t article : echecs) articles_->Ajouter(article);
  }
  return resultat;
}

// ------------------------------------------------------------------ record lists

void ConvertirListeNumerosEnIdents(const TListeNumeros& numeros, PXi handle, TListeNumeros& idents) {
  for (uint32_t i = 1; i <= numeros.nombre; ++i) {
    int32_t valeur = static_cast<int32_t>(DonnerElementListeNumeros(numeros, i));
    // 0 is excluded here because `ConvertirNumeroEnIdent` answers true for it, which would add a 0
    // to the idents.
    if (valeur != 0 && ConvertirNumeroEnIdent(valeur, handle))
      AjouterDansListeNumeros(static_cast<uint32_t>(valeur), idents);
  }
}

void ConvertirListeIdentsEnNumeros(const TListeNumeros& idents, uint8_t code, TListeNumeros& numeros) {
  TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  // `code` indexes the slot table just below, so its range is checked first; out of range,
  // `numeros` is left as it was.
  if (!base || code >= NOMBRE_CODES_TABLES) return;
  if (auto* table = dynamic_cast<TNetXi*>(base->DonnerTableNetXi(DonnerNumerosTables()[code])))
    table->NumerosDeIdents(idents, numeros);
}

void ConvertirListeEnTamponIdents(const TListeNumeros& numeros, PXi handle, uint32_t& taille, void*& tampon) {
  TListeNumeros idents;
  InitialiserListeNumeros(idents);
  ConvertirListeNumerosEnIdents(numeros, handle, idents);
  SerialiserListeNumeros(idents, taille, tampon);
  LibererListeNumeros(idents);
}

const uint8_t* ConvertirTamponIdentsEnListe(const void* tampon, size_t taille, uint8_t code, TListeNumeros& numeros) {
  TListeNumeros idents;
  // The answer is also the read position for what follows: a block of 3 idents takes 4 + 3 x 4 =
  // 16 bytes, so it points 16 bytes past `tampon`.
  const uint8_t* suite = DeserialiserListeNumeros(tampon, taille, idents);
  // Initialised before the test, so the caller gets a valid empty list even when the block is
  // refused.
  InitialiserListeNumeros(numeros);
  if (suite) ConvertirListeIdentsEnNumeros(idents, code, numeros);
  LibererListeNumeros(idents);
  return suite;
}

namespace {
TTableauIndices* ConvertirTableau(const TTableauIndices* source, PXi handle, bool (*convertir)(int32_t&, PXi)) {
  auto* resultat = new TTableauIndices();
  for (int32_t i = 1; source && i <= source->DonnerNombre(); ++i) {
    int32_t valeur = static_cast<int32_t>(source->DonnerIndice(i));
    // Zeros stay in the result, unlike in the list conversion above, since both converters answer
    // true for 0: 0, an unknown value and a known one give two elements.
    if (convertir(valeur, handle)) resultat->Ajouter(static_cast<uint32_t>(valeur));
  }
  return resultat;
}
}  // namespace

TTableauIndices* ConvertirTableauNumerosEnIdents(const TTableauIndices* numeros, PXi handle) {
  return ConvertirTableau(numeros, handle, &ConvertirNumeroEnIdent);
}

// Goes through the ident filter: while one is set, the idents it refuses are left out like unknown
// ones.
TTableauIndices* ConvertirTableauIdentsEnNumeros(const TTableauIndices* idents, PXi handle) {
  return ConvertirTableau(idents, handle, &ConvertirIdentEnNumero);
}

void AppliquerSurTableauTrie(void (*procedure)(TTableauIndices& tableau, void* donnee), const TListeNumeros& liste,
                             void* donnee) {
  // Freed on return, even if `procedure` throws, so `procedure` must not keep the reference.
  std::unique_ptr<TTableauIndices, TLibererObjet> tableau(new TTableauIndices());
  for (uint32_t i = 1; i <= liste.nombre; ++i) tableau->AjouterTrie(DonnerElementListeNumeros(liste, i));
  if (procedure) procedure(*tableau, donnee);
}

TTableauIndices* CreerTableauDepuisListe(const TListeNumeros& liste) {
  auto* tableau = new TTableauIndices();
  for (uint32_t i = 1; i <= liste.nombre; ++i) tableau->Ajouter(DonnerElementListeNumeros(liste, i));
  return tableau;
}

}  // namespace korvale
