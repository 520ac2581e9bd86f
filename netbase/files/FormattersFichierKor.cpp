/*
 * Reads, writes and checks the file forms of a base: a main file, one file per table, one
 * aggregated file, and older layouts. Header and data share one stream, so the header is handled
 * first and its length sets where the data begins. Reading a main header gives the base its
 * identifier, with which per-table headers are compared, so the main file has to come first. A
 * short header raises an exception, while errors met in the data are returned as TErreur objects.
 * The version and parameters probes put the stream position back.
 */
#include "netbase/files/FormattersFichierKor.h"

#include <cstring>
#include <vector>

#include "foundation/text/BinaryFormatter.h"
#include "foundation/text/FormatTexte.h"
#include "foundation/values/Octets.h"
#include "netbase/ControleBase.h"
#include "netbase/ExceptionNet.h"
#include "netbase/NetBase.h"
#include "netbase/NetFichier.h"
#include "netbase/NetXi.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/files/EnteteFichierBase.h"

namespace korvale {
namespace {

// A formatter can work over a bare stream with no file behind it, as the aggregated one does, so
// the name falls back to an empty string.
std::string NomFichierDe(const TNetFormatter& f) {
  return f.DonnerFichier() ? f.DonnerFichier()->DonnerNomFichier() : std::string();
}

TNetBase* BaseDe(const TNetFormatter& f) { return f.DonnerFichier() ? f.DonnerFichier()->DonnerBase() : nullptr; }

TypeVersion VersionDe(TNetBase* base) { return base ? base->DonnerVersion() : TypeVersion{}; }

// Being noreturn, this lets callers go on after their check without a return of their own.
[[noreturn]] void LeverLecture(const std::string& message) {
  throw EExceptionLectureStream(IPtr<IResultat>(new TErreur(message)));
}
[[noreturn]] void LeverEcriture(const std::string& message) {
  throw EExceptionEcritureFichier(IPtr<IResultat>(new TErreur(message)));
}

// The error of an exception of the family (its result under its message).
TErreur* ErreurDe(const EResultat& x) {
  TErreur* e = new TErreur(x.Message());
  if (x.Resultat()) e->AjouterSousResultat(x.Resultat().get());
  return e;
}

// Reads `n` bytes at `offset`, the position put back; false on a short read.
bool LireA(TFlux& flux, int64_t offset, uint8_t* tampon, int32_t n) {
  // The position is restored after a short read too, so a probe does not disturb a read in
  // progress.
  const int64_t position = flux.Position();
  flux.DefinirPosition(offset);
  const bool lu = flux.Lire(tampon, n) == n;
  flux.DefinirPosition(position);
  return lu;
}

// Returns -1 on a null stream or a short read, and `version` then keeps its previous value, unlike
// in LireVersionMots, which resets it.
int32_t LireVersionA(TFlux* flux, int64_t offset, TypeVersion& version) {
  uint8_t e[TAILLE_ENREGISTREMENT_VERSION];
  if (flux == nullptr || !LireA(*flux, offset, e, sizeof e)) return -1;
  version = LireEnregistrementVersion(e);
  return 1;
}

// Older layouts hold the version in 8 bytes of words, not as the record LireVersionA reads.
int32_t LireVersionMots(TFlux* flux, int64_t offset, TypeVersion& version) {
  uint8_t m[8];
  if (flux == nullptr || !LireA(*flux, offset, m, sizeof m)) {
    version = TypeVersion{};
    return -1;
  }
  version = VersionDeMots(m);
  return 1;
}

void LireBlocA(TFlux* flux, int64_t offset, uint8_t (&bloc)[64]) {
  std::memset(bloc, 0, sizeof bloc);
  // A short read may have filled part of the block, so it is cleared again: callers get 64 bytes
  // from the file or 64 zeros, not a mixture.
  if (flux != nullptr && !LireA(*flux, offset, bloc, sizeof bloc)) std::memset(bloc, 0, sizeof bloc);
}

// A partial write fails just like a null stream, so header writers can raise on one test.
bool EcrireTout(TFlux* flux, const std::vector<uint8_t>& octets) {
  return flux != nullptr &&
         flux->Ecrire(octets.data(), static_cast<int32_t>(octets.size())) == static_cast<int32_t>(octets.size());
}

// The parameters check of a main file: the block read from the file against the record in memory.
TErreur* VerifierBlocParametres(TNetFormatter& formatter) {
  TNetBase* base = BaseDe(formatter);
  const TServicesDomaineBase& services = DonnerServicesDomaineBase();
  // With no base or no installed service nothing is compared, and the answer is nullptr, the same
  // as for no error. Both callers bring the stream to the parameters block before coming here.
  if (base == nullptr || !services.VerifierParametres) return nullptr;
  return services.VerifierParametres(*base, formatter);
}

// The parameters of the file being read or written, when it is a parameters file.
IPtr<INetFichierParametres> ParametresDe(const TNetFormatter& f) {
  return Supports<INetFichierParametres>(static_cast<IInterface*>(f.DonnerFichier()));
}

}  // namespace

void EnregistrerFormattersFichierKor() {
  static bool fait = false;
  if (fait) return;
  fait = true;
  // The first three classes decide on the signature alone and the next four look into the stream,
  // so files with a known signature are settled before content is probed.
  TNetFormatter::EnregistrerClasse(ClasseNetFormatter<TKorFormatterFichierKor>());
  TNetFormatter::EnregistrerClasse(ClasseNetFormatter<TKorFormatterFichierKorAgrege>());
  TNetFormatter::EnregistrerClasse(ClasseNetFormatter<TKorFormatterXiCompteur>());
  TNetFormatter::EnregistrerClasse(ClasseNetFormatter<TKorFormatterFichierKorAncien>());
  TNetFormatter::EnregistrerClasse(ClasseNetFormatter<TNetXiMultiFichierSansEnteteFormatter>());
  TNetFormatter::EnregistrerClasse(ClasseNetFormatter<TKorFormatterTavisendAncien>());
  TNetFormatter::EnregistrerClasse(ClasseNetFormatter<TKorFormatterKorValeAncienMonoFichier>());
}

// ---------------------------------------------------------------- one table per file

TErreur* TNetXiMultiFichierFormatter::LireEntete() {
  // Both fields restart here, so the instance can go through another read. No header is consumed:
  // the stream stays where it was.
  donneesLues_ = 0;
  refuse_ = false;
  return nullptr;
}

// True once per LireEntete: the post-increment compares 0 == 0 on the first call and 1 == 0 on the
// second. A refused file answers false from the start.
bool TNetXiMultiFichierFormatter::ResteDonneeALire() { return !refuse_ && donneesLues_++ == 0; }

void TNetXiMultiFichierFormatter::LireDonnee(TCustomNetDonnee*& donnee, TErreur*& erreur) {
  erreur = nullptr;
  // The table already belongs to the file and is filled in place. `donnee` stays set when its read
  // fails, so the caller must look at `erreur` as well.
  donnee = DonnerFichier() ? DonnerFichier()->DonnerDonnee(0) : nullptr;
  if (donnee == nullptr) return;
  try {
    // Only exceptions of the EExceptionNet family become an error; other types pass through to the
    // caller.
    donnee->Deserialiser(*this);
  } catch (const EExceptionNet& x) {
    erreur = ErreurDe(x);
  }
}

void TNetXiMultiFichierFormatter::EcrireDonnee(TCustomNetDonnee* donnee, TErreur*& erreur) {
  erreur = nullptr;
  if (donnee == nullptr) return;
  try {
    donnee->Serialiser(*this);
  } catch (const EExceptionNet& x) {
    erreur = ErreurDe(x);
  }
}

TErreur* TNetXiMultiFichierFormatter::VerifierDonnee(TCustomNetDonnee* donnee) {
  // Data that is not a table, or a missing stream, gives no error. Otherwise the table is compared
  // from the current position, so a derived class must consume its header and counter before
  // calling this.
  TNetXi* table = dynamic_cast<TNetXi*>(donnee);
  if (table == nullptr || DonnerFlux() == nullptr) return nullptr;
  return table->VerifierTranche(*DonnerFlux(), ClassName());
}

// No version is offered for per-table files, with or without a header, and the argument is left
// untouched.
int32_t TNetXiMultiFichierFormatter::LireVersion(TypeVersion&) { return -4; }

bool TNetXiMultiFichierSansEnteteFormatter::EstFormatFichier(uint16_t signature, const std::string&, TFlux& flux) {
  return EstFichierTableSansEntete(signature, flux);
}

uint32_t TNetXiMultiFichierAvecEnteteFormatter::DonnerTailleEntete() { return TAILLE_ENTETE_FICHIER_BASE; }

// Leaves the stream just after the header, where the counter or the table begins. A wrong
// identifier is returned as an error, but a short read is raised.
TErreur* TNetXiMultiFichierAvecEnteteFormatter::LireEtControlerEntete() {
  std::vector<uint8_t> e(TAILLE_ENTETE_FICHIER_BASE);
  TFlux* flux = DonnerFlux();
  if (flux == nullptr || flux->Lire(e.data(), static_cast<int32_t>(e.size())) != static_cast<int32_t>(e.size()))
    LeverLecture(FormaterTexte("LireEnteteFichier %s : Erreur chargement", {TArgFormat(NomFichierDe(*this))}));
  TNetBase* base = BaseDe(*this);
  const std::string attendu = base ? base->DonnerIdentifiantFichier() : std::string();
  // The base's identifier is cut to the length compared in the header, as a longer one could not
  // match otherwise.
  if (LireIdentifiantBase(e.data()) == attendu.substr(0, LONGUEUR_IDENTIFIANT_BASE)) return nullptr;
  return new TErreur(
      FormaterTexte("IdentifiantBase diff\xE9rent dans le fichier %s", {TArgFormat(NomFichierDe(*this))}));
}

TErreur* TNetXiMultiFichierAvecEnteteFormatter::LireEntete() {
  // The parent resets `refuse_`, so it must run before the header check, or it would wipe a
  // refusal.
  TNetXiMultiFichierFormatter::LireEntete();
  TErreur* e = LireEtControlerEntete();
  refuse_ = e != nullptr;  // a file of another save gives no table
  return e;
}

std::vector<uint8_t> TNetXiMultiFichierAvecEnteteFormatter::RemplirEntete() {
  TNetBase* base = BaseDe(*this);
  // DonnerSignature is virtual: this class answers 0 and TKorFormatterXiCompteur supplies the
  // value that EstFormatFichier recognises.
  return ConstruireEnteteFichierBase(DonnerSignature(), 2, VersionDe(base),
                                     base ? base->DonnerIdentifiantFichier() : std::string());
}

TErreur* TNetXiMultiFichierAvecEnteteFormatter::EcrireEntete() {
  const std::vector<uint8_t> e = RemplirEntete();
  TFlux* flux = DonnerFlux();
  // The header goes to offset 0 wherever the stream was left, and the data then follows from the
  // position reached here.
  if (flux) flux->DefinirPosition(0);
  if (!EcrireTout(flux, e))
    LeverEcriture(FormaterTexte("EcrireEnteteFichier %s : Erreur chargement", {TArgFormat(NomFichierDe(*this))}));
  return nullptr;
}

TErreur* TNetXiMultiFichierAvecEnteteFormatter::VerifierDonnee(TCustomNetDonnee* donnee) {
  // Each step starts where the previous one stopped: header, ident counter, then slots. A wrong
  // identifier ends the check before any of the table is compared.
  if (TErreur* e = LireEtControlerEntete()) return e;
  TNetXi* table = dynamic_cast<TNetXi*>(donnee);
  // The marker is a separate base class, so this cross-cast tells whether the concrete formatter
  // has a 4-byte counter between header and slots. With 12 in the file and 15 in memory, the check
  // ends here with an error giving both.
  if (table != nullptr && dynamic_cast<IMarqueurCompteurIdent*>(this) != nullptr) {
    TLecteurOctets lecteur(*DonnerFlux());
    const uint32_t fichier = lecteur.U32();
    if (!lecteur.Ok())
      LeverLecture(FormaterTexte("%s.VerifierDonnee : Erreur lors de la lecture du compteur d'ident",
                                 {TArgFormat(std::string(ClassName()))}));
    if (fichier != table->DonnerCompteurIdent())
      return new TErreur(FormaterTexte("%s.VerifierDonnee : compteurs d'ident fichier et m\xE9moire diff\xE9rents (%d / %d",
                                       {TArgFormat(std::string(ClassName())), TArgFormat(fichier),
                                        TArgFormat(table->DonnerCompteurIdent())}));
  }
  return TNetXiMultiFichierFormatter::VerifierDonnee(donnee);
}

bool TNetXiMultiFichierAvecEnteteEtCompteurFormatter::EstFormatEcriture(TNetFichier& fichier) {
  // Exact opposite of the test in TKorFormatterFichierKor, so a file being written matches one of
  // the two formats and not both.
  return dynamic_cast<IControleBase*>(&fichier) == nullptr;
}

bool TKorFormatterXiCompteur::EstFormatFichier(uint16_t signature, const std::string&, TFlux&) {
  return EstFichierTable(signature);
}

uint16_t TKorFormatterXiCompteur::DonnerSignature() const { return SIGNATURE_FICHIER_TABLE; }

// ---------------------------------------------------------------- main file

bool TKorFormatterFichierKor::EstFormatFichier(uint16_t signature, const std::string&, TFlux&) {
  return EstFichierKor(signature);
}

bool TKorFormatterFichierKor::EstFormatEcriture(TNetFichier& fichier) {
  return dynamic_cast<IControleBase*>(&fichier) != nullptr;
}

uint32_t TKorFormatterFichierKor::DonnerTailleEntete() { return TAILLE_ENTETE_FICHIER_BASE; }

TErreur* TKorFormatterFichierKor::LireEntete() {
  std::vector<uint8_t> e(TAILLE_ENTETE_FICHIER_BASE);
  TFlux* flux = DonnerFlux();
  if (flux == nullptr || flux->Lire(e.data(), static_cast<int32_t>(e.size())) != static_cast<int32_t>(e.size()))
    LeverLecture(FormaterTexte("LireEnteteFichier %s : Erreur chargement", {TArgFormat(NomFichierDe(*this))}));
  // The base takes over the identifier found in the file, before the parameters are read from the
  // bytes that follow the header.
  if (TNetBase* base = BaseDe(*this)) base->DefinirIdentifiantFichier(LireIdentifiantBase(e.data()));
  if (IPtr<INetFichierParametres> p = ParametresDe(*this)) p->LireParametres(*this);
  return nullptr;
}

TErreur* TKorFormatterFichierKor::EcrireEntete() {
  TNetBase* base = BaseDe(*this);
  const std::vector<uint8_t> e = ConstruireEnteteFichierBase(SIGNATURE_FICHIER_KOR, 1, VersionDe(base),
                                                             base ? base->DonnerIdentifiantFichier() : std::string());
  // The header is written at the current position, with no rewind, and the parameters follow
  // directly.
  if (!EcrireTout(DonnerFlux(), e))
    LeverEcriture(FormaterTexte("EcrireEnteteFichier %s : Erreur chargement", {TArgFormat(NomFichierDe(*this))}));
  if (IPtr<INetFichierParametres> p = ParametresDe(*this)) p->EcrireParametres(*this);
  return nullptr;
}

TErreur* TKorFormatterFichierKor::VerifierDonnee(TCustomNetDonnee*) {
  uint8_t e[TAILLE_ENTETE_FICHIER_BASE];
  // The header's content is not compared here; reading it brings the stream to the parameters
  // block.
  if (DonnerFlux() == nullptr || DonnerFlux()->Lire(e, sizeof e) != static_cast<int32_t>(sizeof e))
    LeverLecture(FormaterTexte("LireEnteteFichier %s : Erreur chargement", {TArgFormat(NomFichierDe(*this))}));
  return VerifierBlocParametres(*this);
}

int32_t TKorFormatterFichierKor::LireVersion(TypeVersion& version) { return LireVersionA(DonnerFlux(), 4, version); }

void TKorFormatterFichierKor::LireBlocParametres(uint8_t (&bloc)[64]) {
  LireBlocA(DonnerFlux(), TAILLE_ENTETE_FICHIER_BASE, bloc);
}

// ---------------------------------------------------------------- aggregated file

bool TKorFormatterFichierKorAgrege::EstFormatFichier(uint16_t signature, const std::string&, TFlux&) {
  return EstFichierKorAgrege(signature);
}

// The base given with a bare stream wins; otherwise the file's base is used, and the result can
// still be null.
TNetBase* TKorFormatterFichierKorAgrege::Base() const { return base_ ? base_ : BaseDe(*this); }

TErreur* TKorFormatterFichierKorAgrege::LireEntete() {
  donneesLues_ = 0;
  uint8_t e[TAILLE_ENTETE_FICHIER_AGREGE];
  TFlux* flux = DonnerFlux();
  if (flux == nullptr || flux->Lire(e, sizeof e) != static_cast<int32_t>(sizeof e)) {
    const std::string nom = DonnerFichier() ? NomFichierDe(*this) : (Base() ? Base()->DonnerNomFichier() : "");
    LeverLecture(FormaterTexte("LireEnteteFichier %s : Erreur chargement", {TArgFormat(nom)}));
  }
  return nullptr;
}

TErreur* TKorFormatterFichierKorAgrege::EcrireEntete() {
  if (!EcrireTout(DonnerFlux(), ConstruireEnteteFichierAgrege(VersionDe(Base()))))
    LeverEcriture(FormaterTexte("EcrireEnteteFichier %s : Erreur chargement",
                                {TArgFormat(Base() ? Base()->DonnerNomFichier() : std::string())}));
  return nullptr;
}

void TKorFormatterFichierKorAgrege::LireDonnee(TCustomNetDonnee*& donnee, TErreur*& erreur) {
  // `donnee` is null on every path: the base loads itself as a whole, so only `erreur` tells the
  // outcome.
  donnee = nullptr;
  erreur = nullptr;
  TNetBase* base = Base();
  if (base == nullptr) return;
  // The operation lasts until the function returns, so it also covers the handlers below.
  TNetBase::TOperation operation(*base, OP_LectureAvecOperation);
  try {
    TBinaryFormatterWithSize f(DonnerFlux(), false);
    if (TResultat* r = base->LireBase(&f, nullptr)) {
      erreur = new TErreur("Erreur lecture fichier agr\xE9g\xE9");
      erreur->AjouterSousResultat(r);
    }
  } catch (const EResultat& x) {
    // This handler keeps the exception's nested result, while the next one has only a message to
    // pass on.
    erreur = ErreurDe(x);
  } catch (const Exception& x) {
    erreur = new TErreur(x.Message());
  }
}

TResultat* TKorFormatterFichierKorAgrege::EcrireFichierAgrege(IFenetreAttente* attente) {
  // The literal is split because a hex escape takes in every hex digit that follows: joined up,
  // the `c` of `criture` would become part of the escape.
  const std::string titre = "Erreur \xE9" "criture fichier agr\xE9g\xE9";
  TResultat* erreur = nullptr;
  TNetBase* base = Base();
  try {
    // A failed header write raises and jumps to the handlers, so the base is not saved behind an
    // incomplete header.
    if (TErreur* e = EcrireEntete()) CumulerErreur(e, erreur, titre);
    if (base) {
      TBinaryFormatterWithSize f(DonnerFlux(), false);
      if (TResultat* r = base->Enregistrer(&f, attente)) CumulerErreur(r, erreur, titre);
    }
  } catch (const EResultat& x) {
    CumulerErreur(ErreurDe(x), erreur, titre);
  } catch (const Exception& x) {
    CumulerErreur(new TErreur(x.Message()), erreur, titre);
  }
  return erreur;
}

TResultat* TKorFormatterFichierKorAgrege::LireFichierAgrege(IFenetreAttente* attente) {
  const std::string titre = "Erreur lecture fichier agr\xE9g\xE9";
  TResultat* erreur = nullptr;
  TNetBase* base = Base();
  try {
    // LireEntete reads from the current position, so without this rewind a stream just written or
    // partly read would fail or give the wrong bytes.
    if (DonnerFlux()) DonnerFlux()->DefinirPosition(0);
    if (TErreur* e = LireEntete()) CumulerErreur(e, erreur, titre);
    if (base) {
      TBinaryFormatterWithSize f(DonnerFlux(), false);
      if (TResultat* r = base->LireBase(&f, attente)) CumulerErreur(r, erreur, titre);
    }
  } catch (const EResultat& x) {
    CumulerErreur(ErreurDe(x), erreur, titre);
  } catch (const Exception& x) {
    CumulerErreur(new TErreur(x.Message()), erreur, titre);
  }
  return erreur;
}

int32_t TKorFormatterFichierKorAgrege::LireVersion(TypeVersion& version) {
  return LireVersionA(DonnerFlux(), 4, version);
}

// ---------------------------------------------------------------- older files

bool TKorFormatterFichierKorAncien::EstFormatFichier(uint16_t, const std::string&, TFlux& flux) {
  // The signature is ignored: this layout opens directly with its parameters, so recognition rests
  // on the stream.
  return EstFichierKorAncien(flux);
}

TErreur* TKorFormatterFichierKorAncien::LireEntete() {
  if (IPtr<INetFichierParametres> p = ParametresDe(*this)) p->LireParametres(*this);
  return nullptr;
}

TErreur* TKorFormatterFichierKorAncien::EcrireEntete() {
  if (IPtr<INetFichierParametres> p = ParametresDe(*this)) p->EcrireParametres(*this);
  return nullptr;
}

TErreur* TKorFormatterFichierKorAncien::VerifierDonnee(TCustomNetDonnee*) {
  // The parameters block opens the file, so going to 0 replaces the header read of the newer
  // format.
  if (DonnerFlux()) DonnerFlux()->DefinirPosition(0);
  return VerifierBlocParametres(*this);
}

int32_t TKorFormatterFichierKorAncien::LireVersion(TypeVersion& version) {
  return LireVersionMots(DonnerFlux(), 0, version);
}

void TKorFormatterFichierKorAncien::LireBlocParametres(uint8_t (&bloc)[64]) { LireBlocA(DonnerFlux(), 0, bloc); }

bool TKorFormatterKorValeAncienMonoFichier::EstFormatFichier(uint16_t signature, const std::string&, TFlux& flux) {
  return EstMonoFichierAncien(signature, flux);
}

int32_t TKorFormatterKorValeAncienMonoFichier::LireVersion(TypeVersion& version) {
  // The version words and the parameters block both start at offset 4, so the 8 bytes read here
  // are also the first 8 of the block.
  return LireVersionMots(DonnerFlux(), 4, version);
}

void TKorFormatterKorValeAncienMonoFichier::LireBlocParametres(uint8_t (&bloc)[64]) {
  LireBlocA(DonnerFlux(), 4, bloc);
}

bool TKorFormatterTavisendAncien::EstFormatFichier(uint16_t signature, const std::string&, TFlux& flux) {
  return EstFichierProfesseurAncien(signature, flux);
}

int32_t TKorFormatterTavisendAncien::LireVersion(TypeVersion& version) {
  return LireVersionMots(DonnerFlux(), 4, version);
}

}  // namespace korvale
