/*
 * Runs a networked base: its data items and tables, the files that hold them, the control object
 * at file 0, a session made on demand and a set of operation flags that change how other methods
 * act. Opening a base finishes an interrupted save, detects the format, declares the layout, opens
 * and locks the files, then reads and checks them. Saving writes the files into one group that
 * switches them together. Tables are known by their position and a layout change frees every file
 * but the first, so pointers to files must not be kept across DefinirVersion.
 */
#include "netbase/NetBase.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "database/xi/Xi.h"
#include "foundation/objects/Verifiable.h"
#include "foundation/system/BCFactoryGUID.h"
#include "foundation/system/BCFile.h"
#include "foundation/system/BCPath.h"
#include "foundation/system/EcritureGroupee.h"
#include "foundation/text/ComparaisonChaines.h"
#include "foundation/text/CompresseurZip.h"
#include "netbase/CommandesModification.h"
#include "netbase/ExceptionNet.h"
#include "netbase/NetDonnee.h"
#include "netbase/NetFichier.h"
#include "netbase/NetFormatter.h"
#include "netbase/NetTable.h"
#include "netbase/NotificationsModification.h"
#include "platform/BoucleEvenements.h"

namespace korvale {
namespace {

// One value for the whole process, shared by all bases; DefinirVersionProgramme must set it before
// versions are compared.
TypeVersion versionProgramme;

// Accepts an extension with or without its dot: abc and .abc both give .abc, and an empty name
// stays empty.
std::string AvecPoint(const std::string& nom) {
  if (nom.empty() || nom[0] == '.') return nom;
  return "." + nom;
}

}  // namespace

void InitialiserBaseReseau() {
  InitialiserEvenementsNetDonnee();
  InitialiserEvenementsNetFichier();
  InitialiserEvenementsControleBase();
  InitialiserCommandesModification();
  // The first identifier doubles as the mark that the work is done. A second call would otherwise
  // draw new numbers, and subscribers registered under the old ones would no longer be reached.
  if (EvtNetBase::AvantLecture != 0) return;
  for (TypeEventId* id : {&EvtNetBase::AvantLecture, &EvtNetBase::ApresLecture, &EvtNetBase::AvantActivation,
                          &EvtNetBase::ApresActivation, &EvtNetBase::AvantReactivation, &EvtNetBase::ApresReactivation,
                          &EvtNetBase::AvantDesactivation, &EvtNetBase::ApresDesactivation,
                          &EvtNetBase::AvantTraitementDonnee, &EvtNetBase::ApresTraitementDonnee,
                          &EvtNetBase::NomChange, &EvtNetBase::LectureFichier, &EvtNetBase::EcritureFichier})
    *id = TObjetAbonnant::DonnerNouvelEventId();
}

TNetBase::TNetBase(int32_t index, TClasseFormatter classe, TClasseControle controle, TClasseSession session,
                   uint8_t masqueTables)
    : TObjetEvent(false, nullptr, false),
      index_(index),
      classe_(classe ? classe : &FabriqueFormatter<TBinaryFormatter>),
      classeControle_(controle ? controle : &TNetControleBase::Creer),
      classeSession_(session ? session : &TNetSessionDeTravail::Creer),
      masqueTables_(masqueTables) {
  // The factory receives a base whose constructor is still running, so it may store the pointer
  // but cannot count on the lists or on derived overrides.
  TNetFichier* fichier = classeControle_(this, classe_);
  controle_ = dynamic_cast<TNetControleBase*>(fichier);
  if (controle_ == nullptr) {
    // The object is not in fichiers_ yet, and the destructor does not run for a base that failed
    // to construct, so it is freed here.
    korvale::Free(fichier);
    throw Exception("TNetBase : la classe de contr\xF4le ne donne pas un TNetControleBase");
  }
  // The control object must be first: DefinirVersion keeps only this entry and nomFichier_ is read
  // back from it.
  fichiers_.push_back(controle_);
  AjouterAuServiceInterfaces<TSingletonVerifiables>(static_cast<IInterface*>(this));
}

TNetBase::~TNetBase() {
  RetirerDuServiceInterfaces<TSingletonVerifiables>(static_cast<IInterface*>(this));
  // Every item forgets the base first (owned tables included), then the owned tables go.
  for (TCustomNetDonnee* d : donnees_) {
    d->Desabonner(this);
    d->DetacherBase();
  }
  LibererInstantane();
  for (TNetXi* t : tablesPossedees_) korvale::Free(t);
  for (TNetFichier* f : fichiers_) korvale::Free(f);
  korvale::Free(session_);
  korvale::Free(notifiant_);
}

bool TNetBase::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  // IControleBase, INetFichierParametres and ISessionDeTravail are those of the control object
  // and of the session.
  if (iid == IControleBase::IID) return OffrirInterface<IControleBase>(controle_, iid, sortie);
  if (iid == INetFichierParametres::IID) return OffrirInterface<INetFichierParametres>(controle_, iid, sortie);
  if (iid == ISessionDeTravail::IID) {
    // Asking for this interface creates the session if there is none yet, so session_ is set
    // before it is offered.
    DonnerSession();
    return OffrirInterface<ISessionDeTravail>(session_, iid, sortie);
  }
  return OffrirInterface<IBaseDeDonnees>(this, iid, sortie) || verifiable_.Offrir(iid, sortie) ||
         TObjetEvent::DonnerInterface(iid, sortie);
}

// Receives the change orders to which AjouterDonnee subscribed the base. The cast is sound only
// for that event, hence the test on the identifier first; subscribers of the base see the order
// before the notifier queues it for the network.
bool TNetBase::TraiterEvenement(TObject*, TypeEventId id, void* donnees) {
  if (id != EvtNetDonnee::CommandeModification) return true;
  PublierEvenement(id, donnees);
  if (notifiant_) notifiant_->Ajouter(static_cast<TOrdreReseau*>(donnees));
  return true;
}

// The previous notifier is freed before the new one is made. While there is none, TraiterEvenement
// still republishes changes but queues nothing.
void TNetBase::CreerNotifiant(int32_t seuil, int32_t tailleLot) {
  korvale::Free(notifiant_);
  notifiant_ = new TNetNotifiantReseau(seuil, tailleLot);
}

void TNetBase::TerminerGroupementNotifications() {
  if (notifiant_) notifiant_->Vider();
}

ISessionDeTravail& TNetBase::DonnerSession() {
  if (!session_) session_ = classeSession_(this);
  return *session_;
}

// Each operation is one bit of a 16-bit set: operation 3 is bit 0x0008, and numbers above 15 are
// ignored. The bits do not count, so starting an operation already in progress changes nothing and
// one end closes it. Activation also deactivates the files for its duration, and TerminerOperation
// activates them again.
void TNetBase::CommencerOperation(uint8_t operation) {
  if (operation > 15 || EstOperationEnCours(operation)) return;
  operations_ = static_cast<uint16_t>(operations_ | (1u << operation));
  if (operation == OP_Activation) ActiverFichiers(false);
}

void TNetBase::TerminerOperation(uint8_t operation) {
  if (operation > 15 || !EstOperationEnCours(operation)) return;
  operations_ = static_cast<uint16_t>(operations_ & ~(1u << operation));
  if (operation == OP_Activation) ActiverFichiers(true);
}

void TNetBase::ActiverFichiers(bool actif) {
  // Every file answering IActivable, whatever its flag says: a file's items may have been
  // activated by the base's Activer without the file.
  for (size_t i = 0; i < fichiers_.size(); ++i)
    if (IPtr<IActivable> a = Supports<IActivable>(static_cast<IInterface*>(fichiers_[i])))
      if (TErreur* e = actif ? a->Activer() : a->Desactiver()) {
        // A refusal is logged and its error freed, and the remaining files are still handled.
        Journaliser(actif ? "Activation des fichiers" : "D\xE9sactivation des fichiers", e->DonnerMessage());
        e->Free();
      }
}

void TNetBase::Journaliser(const std::string& message, const std::string& texte) {
  Journaliser(TGraviteJournal::Anomalie, message, texte);
}

void TNetBase::Journaliser(TGraviteJournal gravite, const std::string& description, const std::string& detail) {
  if (SurJournal) SurJournal(gravite, description, detail);
}

// ---------------------------------------------------------------- files, items, tables

bool TNetBase::ChangerNomFichier(const std::string& nom, bool enregistrer) {
  if (nom.empty()) return false;
  const std::string complet = TPath::Developper(nom);
  if (complet.empty()) return false;
  const std::string ancien = nomFichier_;
  for (TNetFichier* f : fichiers_) f->DefinirNomFichier(complet, false);
  // The name is read back from the control file rather than kept from the argument, so the base
  // and file 0 agree on it. The event goes out only when the name really changed.
  nomFichier_ = fichiers_[0]->DonnerNomFichier();
  if (nomFichier_ != ancien) PublierEvenement(EvtNetBase::NomChange, this);
  if (enregistrer) {
    TResultat* r = Enregistrer(nullptr, nullptr);
    return r == nullptr;
  }
  return true;
}

TNetFichier* TNetBase::DonnerFichier(int32_t i) const noexcept {
  return i >= 0 && i < DonnerNombreFichiers() ? fichiers_[static_cast<size_t>(i)] : nullptr;
}

// Finds a file by full name or by extension, ignoring case; the first match wins, so the control
// file has priority. Files without a name yet can be found only by extension: abc and .ABC both
// match a file whose extension is .abc.
TNetFichier* TNetBase::RechercherFichier(const std::string& nom) const {
  for (TNetFichier* f : fichiers_)
    if ((!f->DonnerNomFichier().empty() && ComparerTextesSansCasse(f->DonnerNomFichier(), nom) == 0) ||
        ComparerTextesSansCasse(f->DonnerExtension(), AvecPoint(nom)) == 0)
      return f;
  return nullptr;
}

TNetFichier* TNetBase::AjouterFichier(const std::string& nom, TCustomNetDonnee* donnee) {
  TNetFichier* fichier = RechercherFichier(nom);
  if (!fichier) {
    // A name that carries an extension gives it to the new file, so x.abc gives .abc; otherwise
    // the name itself serves as the extension, with a dot put before it. The file then takes the
    // base's current name.
    const std::string extension = TPath::DonnerExtension(nom);
    fichier = new TNetFichier(this, classe_, extension.empty() ? AvecPoint(nom) : extension);
    fichier->DefinirNomFichier(nomFichier_, false);
    fichiers_.push_back(fichier);
  }
  if (donnee) {
    // The item joins the base before the file, and both steps are also made when the file was
    // already there.
    AjouterDonnee(donnee);
    fichier->AjouterDonnee(donnee);
  }
  return fichier;
}

int32_t TNetBase::NombreFichiersAbsents() const {
  int32_t n = 0;
  for (TNetFichier* f : fichiers_) n += !f->Existe();
  return n;
}

// A file is listed once however many writes are pending on it; a null file is ignored.
void TNetBase::AjouterFichierEnAttente(TNetFichier* fichier) {
  if (fichier && std::find(fichiersEnAttente_.begin(), fichiersEnAttente_.end(), fichier) == fichiersEnAttente_.end())
    fichiersEnAttente_.push_back(fichier);
}

bool TNetBase::ViderEcrituresEnAttente() {
  bool ok = true;
  // The flush stands before the && so that it runs for every file even after one has failed. The
  // list is then emptied in all cases, so a failed file is not tried again by the next call.
  for (TNetFichier* f : fichiersEnAttente_) ok = f->ViderTampons() && ok;
  fichiersEnAttente_.clear();
  return ok;
}

void TNetBase::AjouterDonnee(TCustomNetDonnee* donnee) {
  // An item that joins twice keeps one entry and one subscription; a second subscription would
  // publish each change twice.
  if (std::find(donnees_.begin(), donnees_.end(), donnee) == donnees_.end()) {
    donnees_.push_back(donnee);
    donnee->Abonner(this, {EvtNetDonnee::CommandeModification});
  }
  // Items join while their base part is being built; a table finishes joining from its own
  // constructor (AjouterTable), when it is one.
  if (auto* table = dynamic_cast<TCustomNetTable*>(donnee)) AjouterTable(table);
}

void TNetBase::AjouterTable(TCustomNetTable* table) {
  if (std::find(tables_.begin(), tables_.end(), table) != tables_.end()) return;
  // The number is the position in tables_, so the third table to join gets 2. The order of
  // declaration therefore fixes the numbers.
  table->DefinirNumeroTable(static_cast<int32_t>(tables_.size()));
  tables_.push_back(table);
}

void TNetBase::RetirerDonnee(TCustomNetDonnee* donnee) {
  donnee->Desabonner(this);
  donnees_.erase(std::remove(donnees_.begin(), donnees_.end(), donnee), donnees_.end());
  // A table's slot stays (empty): the numbers of the others do not move.
  for (TCustomNetTable*& t : tables_)
    if (t == donnee) t = nullptr;
  // The item leaves the list of owned tables without being freed: from here its lifetime is the
  // caller's concern, and the base's destructor will not touch it.
  tablesPossedees_.erase(std::remove(tablesPossedees_.begin(), tablesPossedees_.end(), donnee),
                         tablesPossedees_.end());
}

TCustomNetDonnee* TNetBase::DonnerDonnee(const std::string& nom) const {
  for (TCustomNetDonnee* d : donnees_)
    if (ComparerTextesSansCasse(d->DonnerNom(), nom) == 0) return d;
  return nullptr;
}

// Null is a normal answer, both for a number out of range and for the slot of a table that was
// removed.
TCustomNetTable* TNetBase::DonnerTableNetXi(int32_t numero) const noexcept {
  return numero >= 0 && numero < DonnerNombreTables() ? tables_[static_cast<size_t>(numero)] : nullptr;
}

// Case counts here, unlike in DonnerDonnee, and emptied slots are skipped.
TCustomNetTable* TNetBase::RechercherTableNetXi(const std::string& nom) const {
  for (TCustomNetTable* t : tables_)
    if (t && t->DonnerNom() == nom) return t;
  return nullptr;
}

TNetXi* TNetBase::CreerNetXi(PXi* handle, uint8_t drapeaux, const std::string& codeFichier, const std::string& nom,
                             int32_t tailleArticleFichier) {
  // Only the flags that the base allows reach the table: flags 0x05 under a mask of 0x04 give
  // 0x04.
  const uint8_t modeCompteur = drapeaux & masqueTables_;
  auto* table = new TNetXi(this, handle, tailleArticleFichier, nom, codeFichier, modeCompteur, this, controle_);
  // The base owns the table from here and frees it in its destructor or when the layout changes.
  tablesPossedees_.push_back(table);
  return table;
}

// Registers either a table object or a bare handle. Without a table, the address of a non-empty
// handle is noted once so that LibererDonnees can destroy it, which means the variable holding it
// must live until then. With a table, ownership is taken only if the table belongs to this base
// and is not listed already.
TNetXi* TNetBase::CreerNetXiDeClasse(TNetXi* table, PXi* handle) {
  if (!table) {
    if (handle && *handle && std::find(handlesSimples_.begin(), handlesSimples_.end(), handle) == handlesSimples_.end())
      handlesSimples_.push_back(handle);
    return nullptr;
  }
  if (table->DonnerBase() == this &&
      std::find(tablesPossedees_.begin(), tablesPossedees_.end(), table) == tablesPossedees_.end())
    tablesPossedees_.push_back(table);
  return table;
}

// ---------------------------------------------------------------- versions

TypeVersion TNetBase::DonnerVersionCourante() { return versionProgramme; }
void TNetBase::DefinirVersionProgramme(const TypeVersion& version) { versionProgramme = version; }

// Changes the version and, when the layout differs, rebuilds the tables and files that depend on
// it. With tables declared, setting 2.1.4 over 2.1.4 only stores the version; going from 2.1.4 to
// 3.0.0 saves the tables' information, frees them, declares the new ones and restores it. Pointers
// to the old tables and files are dead after that.
void TNetBase::DefinirVersion(const TypeVersion& version, bool aussiFichier) {
  const bool memeDisposition = VersionsEgales(version, version_, 3);
  version_ = version;
  if (aussiFichier) versionFichier_ = version;
  if (memeDisposition && !tables_.empty()) return;
  // With no table declared yet, an equal version still goes on to declare them, except for version
  // 0.0.0, which has nothing to declare.
  if (memeDisposition && tables_.empty() && version.Majeur == 0 && version.Mineur == 0 && version.Revision == 0)
    return;
  // Another layout: the tables are declared again, each keeping its information across.
  TAssociationStringObject infos(true);
  for (TCustomNetTable* t : tables_)
    if (t) t->SauverInfoTable(infos);
  // The loop runs over a copy because a freed table takes itself out of tablesPossedees_. That
  // list is not cleared below, so it relies on this removal.
  for (TNetXi* t : std::vector<TNetXi*>(tablesPossedees_)) {
    t->DetruireTableXi();
    korvale::Free(t);  // leaves donnees_, tables_ and its file
  }
  // What is left are items the base does not own: they are detached, not freed.
  for (TCustomNetDonnee* d : donnees_) {
    d->Desabonner(this);
    d->DetacherBase();
  }
  donnees_.clear();
  tables_.clear();
  // The waiting list may point to files that are freed just below.
  fichiersEnAttente_.clear();
  for (size_t i = 1; i < fichiers_.size(); ++i) korvale::Free(fichiers_[i]);
  fichiers_.resize(1);
  if (version.Majeur == 0 && version.Mineur == 0 && version.Revision == 0 && version.Construction == 0) {
    versionFichier_ = TypeVersion{};
    return;
  }
  DeclarerDonnees();
  for (TCustomNetTable* t : tables_)
    if (t) t->RestaurerInfoTable(infos);
}

// Refuses a file written by a later program. The build number is set to 0 on both sides, so with a
// program at 3.2.0 a file at 3.2.0 is read whatever its build, and one at 3.3.0 is refused.
// Returns 0 to accept, or 1 with an error that the caller must take over.
int32_t TNetBase::VerifierVersionLecture(const TClasseNetFormatter*, TErreur*& erreur, const TypeVersion& version) {
  const TypeVersion programme = DonnerVersionCourante();
  if (!EstVersionPosterieure(TypeVersion{"", version.Majeur, version.Mineur, version.Revision, 0}, programme.Majeur,
                             programme.Mineur, programme.Revision, 0))
    return 0;
  erreur = ErreurTemporaire("Lecture de base ult\xE9rieure impossible");
  return 1;
}

void TNetBase::DetecterFormat(const std::string& nom, const TClasseNetFormatter*& classe, TypeVersion& version) {
  const int32_t resultat = TNetFormatter::LireVersionFichier(nom, classe, version);
  RefuserFormat(resultat, classe, version);
}

void TNetBase::DetecterFormat(const std::string& extension, TFlux& flux, const TClasseNetFormatter*& classe,
                              TypeVersion& version) {
  const int32_t resultat = TNetFormatter::LireVersionFichier(extension, flux, classe, version);
  RefuserFormat(resultat, classe, version);
}

void TNetBase::RefuserFormat(int32_t resultat, const TClasseNetFormatter* classe, const TypeVersion& version) {
  TErreur* erreur = nullptr;
  // The version verdict goes first: a file judged too recent is reported as such whatever the
  // detection code. Only then do -3, -2 and -1 choose a message, and a missing formatter class
  // counts as an invalid file even with another code.
  if (VerifierVersionLecture(classe, erreur, version) == 0) {
    if (resultat == -3)
      erreur = ErreurTemporaire("Le fichier n'existe pas !");
    else if (resultat == -2)
      erreur = ErreurTemporaire("Le fichier est utilis\xE9 par un autre processus");
    else if (resultat == -1 || classe == nullptr)
      erreur = ErreurTemporaire("Fichier invalide");
  }
  if (erreur) throw EExceptionNet(IPtr<IResultat>(erreur));
}

// ---------------------------------------------------------------- opening

bool TNetBase::OuvrirFichiers(const TModesOuverture& modes, bool sansControle) {
  // Tries the modes in order, and a mode is kept only if every file accepts it. With modes 3 then
  // 2, one file refused in mode 3 closes them all and the whole set is tried again in mode 2. An
  // empty list of modes answers false.
  for (size_t m = 0; m < modes.size(); ++m) {
    const uint8_t mode = modes[m];
    std::vector<TNetFichier*> echecs, crees;
    for (TNetFichier* f : fichiers_) {
      if (sansControle && f == controle_) continue;
      f->Fermer();
      // Missing files are created only during a creation or the opening of a copy. In an ordinary
      // opening a missing file is skipped and does not count as a failure.
      const bool creer = EstOperationEnCours(OP_Creation) || EstOperationEnCours(OP_OuvertureCopie);
      if (creer) {
        const bool existait = f->Existe();
        TErreur* e = existait ? f->Ouvrir(mode, true) : f->CreerFichier(mode);
        if (e) {
          e->Free();
          echecs.push_back(f);
        } else if (!existait) {
          crees.push_back(f);
        }
      } else if (f->Existe()) {
        if (TErreur* e = f->Ouvrir(mode, true)) {
          e->Free();
          echecs.push_back(f);
        }
      }
    }
    if (echecs.empty()) {
      DefinirModeOuverture(mode);
      return true;
    }
    FermerFichiers();
    // Only files made by this attempt are deleted; those that existed before it are just closed.
    for (TNetFichier* f : crees) f->Supprimer();
    // The report names the mode to be tried next, or GOF_Aucun when this was the last one.
    SignalerEchecOuverture(mode, m + 1 < modes.size() ? modes[m + 1] : static_cast<uint8_t>(GOF_Aucun), echecs);
  }
  return false;
}

void TNetBase::FermerFichiers() {
  // Pending writes go out while the streams are still open.
  ViderEcrituresEnAttente();
  for (TNetFichier* f : fichiers_) f->Fermer();
}

void TNetBase::InitialiserDonnees() {
  for (TCustomNetTable* t : tables_)
    if (t) t->CreerTableXi();
}

void TNetBase::LibererDonnees() {
  for (TCustomNetTable* t : tables_)
    if (t) t->DetruireTableXi();
  // The list is emptied after the handles are destroyed, so a second call does not destroy them
  // again.
  for (PXi* h : handlesSimples_) DetruireXi(*h);
  handlesSimples_.clear();
}

void TNetBase::ConnecterUtilisateurCourant(IFenetreAttente* attente) {
  // A plain base reads its data here; the domain base reads them for the connected user.
  LireAvecOperation(nullptr, attente);
}

TResultat* TNetBase::LireAvecOperation(IFormatter* formatter, IFenetreAttente* attente) {
  TOperation operation(*this, OP_LectureAvecOperation);
  return LireBase(formatter, attente);
}

// Reads every file from the given formatter, or from the disk when it is null. Ordinary errors
// accumulate in the returned result, which is null when there were none and belongs to the caller;
// failures that stop the reading leave as EExceptionAbandonLecture carrying what was accumulated
// so far.
TResultat* TNetBase::LireBase(IFormatter* formatter, IFenetreAttente* attente) {
  identifiant_.clear();
  // Each file is given this list for the names of the tables it reads; those missing from it are
  // the ones treated after the loop.
  std::vector<std::string> noms;
  TResultat* resultat = nullptr;
  const std::string titre = "Erreur lecture base";
  // A read from the disk announces nothing to the clients: while the base is served, notices are
  // held (level 2) for the read and the level is given back after it.
  TGardeNiveauNotification suspension(2, true, formatter == nullptr && controle_->EstEnService());
  try {
    {
      // This scope ends with the loop, so the after-load treatment below runs outside OP_Lecture.
      TOperation operation(*this, OP_Lecture);
      // By index over the live list, never over a copy: the main file's parameters name the
      // version the other files are read in, and a version other than the base's declares the
      // tables again, freeing every file after the first and making new ones, which are the
      // ones to read.
      for (size_t i = 0; i < fichiers_.size(); ++i) {
        TNetFichier* f = fichiers_[i];
        PublierEvenement(EvtNetBase::LectureFichier, f);
        try {
          if (TResultat* r = f->Lire(formatter, &noms, attente)) CumulerErreur(r, resultat, titre);
        } catch (const EExceptionFichierManquant&) {
          // A table file that does not exist is an empty table.
        }
        if (attente) {
          attente->Avancer();
          // Reading the control file may have changed the number of files and tables, so the
          // window's maximum is computed again right after it.
          if (EstOperationEnCours(OP_LectureAvecOperation) && f == controle_)
            attente->DefinirMaximum(DonnerNombreFichiers() + DonnerNombreTables());
        }
      }
    }
    // Tables of which nothing was read get their after-load treatment (their defaults).
    if (!EstOperationEnCours(OP_LectureAvecOperation))
      for (TCustomNetTable* t : std::vector<TCustomNetTable*>(tables_))
        if (t && std::find(noms.begin(), noms.end(), t->DonnerNom()) == noms.end())
          if (TErreur* e = t->FaireApresChargementFichier()) CumulerErreur(e, resultat, titre);
  } catch (const EExceptionAbandonLecture&) {
    // Rethrown as it is, because the handlers below would otherwise replace its reason code. They
    // run from the most precise class to the most general one for the same reason.
    throw;
  } catch (const EExceptionFormatFichierInconnu& e) {
    if (e.Resultat()) CumulerErreurResultat(e.Resultat().get(), resultat, titre);
    // The exception takes over the accumulated result. An unknown format and a failed file read
    // leave with code 7, the other failures with 0, and LireDepuisFichier passes the code on to
    // its report.
    throw EExceptionAbandonLecture(IPtr<IResultat>(resultat), 7);
  } catch (const EExceptionLectureFichier& e) {
    if (e.Resultat()) CumulerErreurResultat(e.Resultat().get(), resultat, titre);
    throw EExceptionAbandonLecture(IPtr<IResultat>(resultat), 7);
  } catch (const EExceptionNet& e) {
    if (e.Resultat()) CumulerErreurResultat(e.Resultat().get(), resultat, titre);
    throw EExceptionAbandonLecture(IPtr<IResultat>(resultat), 0);
  } catch (const Exception& e) {
    CumulerErreur(ErreurTemporaire(e.Message()), resultat, titre);
    throw EExceptionAbandonLecture(IPtr<IResultat>(resultat), 0);
  }
  return resultat;
}

// Builds only the text shown in the wait window; no data is converted here.
std::string TNetBase::ConvertirBase(const TypeVersion& ancienne, const TypeVersion& nouvelle) {
  return "Conversion de la base de " + FormaterVersion(ancienne, false, 4, "") + " en " +
         FormaterVersion(nouvelle, false, 4, "");
}

void TNetBase::RemettreControleAZero() {
  // A modification left open by an earlier life of the base would make every save of the new
  // one look like a save in service: it is closed (count and notification level back to 0).
  if (controle_->EstEnModification()) controle_->TerminerModification(true);
}

// Prepares an empty base in memory at the program's version without opening any file. If a step
// fails, the tables already created are destroyed before the error goes on.
void TNetBase::Reinitialiser() {
  try {
    DefinirVersion(DonnerVersionCourante(), true);
    InitialiserDonnees();
    AvecSauvegardeParametres();
    PreparerVerification();
  } catch (...) {
    LibererDonnees();
    throw;
  }
}

void TNetBase::CreerBase(const std::string& nom, const TModesOuverture& modes, IFenetreAttente* attente) {
  ChangerNomFichier(nom, false);
  // Set before OuvrirFichiers, which creates missing files only under this operation.
  TOperation operation(*this, OP_Creation);
  try {
    if (!OuvrirFichiers(modes.empty() ? DonnerModesOuverture() : modes))
      throw EExceptionNet(IPtr<IResultat>(ErreurTemporaire("Impossible d'ouvrir les fichiers de la base " + nomFichier_)));
    RemettreControleAZero();
    if (attente) attente->DefinirTexte("Cr\xE9" "ation de la base " + nom);
    EnregistrerEtParametres(nullptr);
    InitialiserDonnees();
    AvantLecture(false);
    ApresLecture(version_, false);
    // The first save was made before the tables were initialised; this one carries what the two
    // reading hooks left in them.
    EnregistrerEtParametres(nullptr);
    ApresOuverture();
  } catch (...) {
    // The parameters are not saved on this path, and the modification is ended by force so that an
    // open count does not survive the failure. The handler itself deletes no file.
    Fermer(false);
    ApresEchecOuverture();
    controle_->TerminerModification(true);
    throw;
  }
}

// Opens an existing base. Format detection raises its error directly to the caller, before any
// file of the base is opened; later failures to open, read or check go through the common end,
// which closes the files and answers false.
bool TNetBase::LireDepuisFichier(const std::string& nom, const TModesOuverture& modes, IFenetreAttente* attente) {
  modeOuverture_ = GOF_Aucun;
  // A save that a crash interrupted is finished (or its temporary files removed) first; the
  // journal gets one entry naming what was done, an anomaly when something was left undone.
  std::string reprise, fait;
  // This comes before the detection because recovery may replace the very file whose header is
  // about to be read.
  if (!ReprendreEnregistrement(nom, &reprise, &fait))
    Journaliser("Reprise de l'enregistrement", nom + " : " + reprise + (fait.empty() ? "" : " ; " + fait));
  else if (!fait.empty())
    Journaliser(TGraviteJournal::Avertissement, "Reprise d'un enregistrement interrompu", nom + " : " + fait);
  const TClasseNetFormatter* classe = nullptr;
  TypeVersion version;
  DetecterFormat(nom, classe, version);
  // The version comes before the name: declaring another layout makes new file objects that take
  // the base's old name, and ChangerNomFichier then gives the new one to all of them.
  DefinirVersion(version, true);
  ChangerNomFichier(nom, false);
  bool lu = OuvrirFichiers(modes.empty() ? DonnerModesOuverture() : modes);
  int32_t abandon = -1;
  bool controle = false;
  if (lu) {
    RemettreControleAZero();
    InitialiserDonnees();
    AvantLecture(false);
    if (attente) {
      attente->DefinirTexte(EstVersionAnterieureAVersion(versionFichier_, DonnerVersionCourante(), 3) ||
                                    EstOperationEnCours(OP_Conversion)
                                ? ConvertirBase(versionFichier_, DonnerVersionCourante())
                                : "Lecture de la base " + nomFichier_);
      attente->DefinirMaximum(DonnerNombreFichiers() + DonnerNombreTables());
    }
    try {
      // A failure here is noted, not passed on, so that the cleaning at the end runs in all cases.
      // The value -1 means that no reason code was given.
      ConnecterUtilisateurCourant(attente);
    } catch (const EExceptionAbandonLecture& e) {
      abandon = e.Code();
      lu = false;
    } catch (const Exception&) {
      lu = false;
    }
  }
  if (lu) {
    try {
      ControlerApresLecture();
      controle = true;
    } catch (const Exception&) {
      controle = false;
    }
    // Receives the version found by the detection, before anything the reading may have changed in
    // the base.
    if (controle) ApresLecture(version, false);
  }
  if (lu && controle) {
    // The session is closed before ApresOuverture, so what the reading did is not left in it when
    // the base is handed over.
    DonnerSession().Fermer();
    ApresOuverture();
    return true;
  }
  FermerFichiers();
  DefinirEtatConnexion(0);
  ApresEchecOuverture();
  controle_->TerminerModification(true);
  // Code 6 ends without a report. Any other code is passed as it is, so 7 stays 7, while a refused
  // opening or a failed check, still at -1, is reported as 0.
  if (abandon != 6) SignalerEchecLecture(abandon < 0 ? 0 : abandon, version);
  return false;
}

// ---------------------------------------------------------------- saving

const std::string& TNetBase::DonnerIdentifiantFichier() const {
  // The method returns a reference, so the empty answer needs an object that outlives the call.
  static const std::string vide;
  return EstOperationEnCours(OP_SansIdentifiant) ? vide : identifiant_;
}

void TNetBase::NouvelIdentifiantFichier() { identifiant_ = TBCFactoryGUID::CreerGUID(); }

std::string TNetBase::DonnerNomJournal(const std::string& nom) { return TPath::ChangerExtension(nom, ".journal"); }

std::string TNetBase::DonnerNomAncien(const std::string& nom) {
  const std::string extension = TPath::DonnerExtension(nom);
  // The mark goes before the extension, so /data/a.dat gives /data/a_ancien.dat and the extension
  // still tells which file it is.
  return nom.substr(0, nom.size() - extension.size()) + "_ancien" + extension;
}

// Tells whether an extension may belong to a base file: empty, or one dot followed by text without
// another dot, slash, backslash or tilde. Case is ignored for the reserved ones, so .dat passes
// while .BAK, .dat~ and .journal2 are refused.
bool TNetBase::EstExtensionFichierBase(const std::string& extension) {
  if (extension.empty()) return true;
  if (extension.front() != '.' || extension.find_first_of("./\\~", 1) != std::string::npos) return false;
  std::string bas = extension;
  for (char& c : bas) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const char* const programme[] = {".sem", ".bak", ".sav", ".tmp", ".zip"};
  for (const char* e : programme)
    if (bas == e) return false;
  return bas.rfind(".journal", 0) != 0;
}

std::function<bool(const std::string&)> TNetBase::FichiersPropres(const std::string& nom) {
  const std::string tronc = TPath::ChangerExtension(nom.substr(nom.find_last_of('/') + 1), "");
  // The stem is captured by value because the filter is kept after this call. For the stem a,
  // a.dat passes and a_ancien.dat passes once its 7-character mark is cut off; ab.dat fails
  // because b.dat does not start with a dot, and a.sem because its extension is reserved. An empty
  // stem accepts nothing.
  return [tronc](const std::string& fichier) {
    if (tronc.empty() || fichier.compare(0, tronc.size(), tronc) != 0) return false;
    std::string reste = fichier.substr(tronc.size());
    if (reste.rfind("_ancien", 0) == 0) reste.erase(0, 7);
    return (reste.empty() || reste.front() == '.') && EstExtensionFichierBase(reste);
  };
}

bool TNetBase::ReprendreEnregistrement(const std::string& nom, std::string* erreur, std::string* fait) {
  const std::string complet = TPath::Developper(nom);
  if (complet.empty()) return true;
  const std::string tronc = TPath::ChangerExtension(complet.substr(complet.find_last_of('/') + 1), "");
  // The prefixes end with a dot so that they match this base and its _ancien copies, not another
  // base whose name merely begins with the same letters.
  return TEcritureGroupee::Reprendre(DonnerNomJournal(complet), {tronc + ".", tronc + "_ancien."}, erreur,
                                     FichiersPropres(complet), fait);
}

// Saves to the given formatter, or to the base's own files when it is null. Only the second case
// draws a new identifier and goes through a grouped write. Returns the accumulated errors that did
// not stop the save, owned by the caller, or null; errors that stop it leave as
// EExceptionEcritureFichier.
TResultat* TNetBase::Enregistrer(IFormatter* formatter, IFenetreAttente* attente, bool conserverAncien) {
  const bool ouvrir = !controle_->EstEnModification();
  if (ouvrir) controle_->CommencerModification(1, true, 0);
  // The bracket is closed by a destructor so that exceptions close it too. A modification that was
  // already open belongs to the caller and stays open.
  struct TFin {
    TNetControleBase* c;
    bool fermer;
    ~TFin() {
      if (fermer) c->TerminerModification(false);
    }
  } fin{controle_, ouvrir};
  std::unique_ptr<TOperation> operation;
  // Kept so that a save that did not take place leaves the base with the identifier its files
  // still carry.
  const std::string identifiantPrecedent = identifiant_;
  if (!formatter) {
    if (!ouvrir) Journaliser("Enregistrement base en service !!!", nomFichier_);
    operation = std::make_unique<TOperation>(*this, OP_Enregistrement);
    NouvelIdentifiantFichier();
  }
  if (attente) {
    attente->Reinitialiser();
    attente->DefinirMaximum(DonnerNombreFichiers() + DonnerNombreTables());
  }
  TResultat* resultat = nullptr;
  const std::string titre = "Erreur \xE9" "criture base";
  // On the disk every file of the base switches at one point (one journal names the set): a
  // crash or a full disk leaves the previous save or the new one, never a mix of the two.
  std::unique_ptr<TEcritureGroupee> groupe;
  if (!formatter)
    groupe = std::make_unique<TEcritureGroupee>(DonnerNomJournal(nomFichier_), identifiant_, FichiersPropres(nomFichier_));
  // Tells the handlers whether the identifier stands. A formatter save starts as true because it
  // draws no new identifier; a disk save becomes true only once the group has switched.
  bool valide = formatter != nullptr;
  try {
    for (TNetFichier* f : fichiers_) {
      PublierEvenement(EvtNetBase::EcritureFichier, f);
      // An error returned by one file is accumulated and the others are still written; an
      // exception is what keeps the group from being validated.
      TResultat* r = formatter ? f->Ecrire(formatter, attente) : f->EcrireDansGroupe(*groupe, attente);
      if (r) CumulerErreur(r, resultat, titre);
      if (formatter) DonnerSession().Fermer();
      if (attente) attente->Avancer();
    }
    if (groupe) {
      // The copies are registered in the group before it is validated, so that they take part in
      // the same switch.
      const bool ancien = conserverAncien && ConserverAncien(*groupe);
      const bool ecrit = groupe->Valider();
      if (!groupe->DonnerAvertissement().empty())
        Journaliser("Reprise de l'enregistrement", groupe->DonnerAvertissement());
      if (!ecrit) {
        CumulerErreur(ErreurTemporaire(groupe->DonnerErreur()), resultat, titre);
        // Not decided means that the previous files are still in place, so the save has failed.
        // Once decided, the new save stands in spite of the error, which is only accumulated, and
        // the steps below still run.
        if (!groupe->EstDecide()) throw EExceptionEcritureFichier(IPtr<IResultat>(resultat));
      }
      valide = true;
      // The base counts as saved; the items take their saved layout, open files the new content.
      DonnerSession().Fermer();
      for (TNetFichier* f : fichiers_) {
        if (TResultat* r = f->TerminerEcritureGroupee()) CumulerErreur(r, resultat, titre);
        // Where each "_ancien" copy now differs from its file, for the next save to compare
        // only there.
        if (ancien && ecrit)
          f->NoterAncien(DonnerNomAncien(f->DonnerNomFichier()), groupe->DonnerPlagesEnPlace(f->DonnerNomFichier()));
      }
    }
  } catch (const EExceptionEcritureFichier& e) {
    if (!valide) identifiant_ = identifiantPrecedent;
    // The exception raised above already carries the accumulated result; adding it to itself would
    // be wrong, so it is passed on unchanged.
    if (e.Resultat() && e.Resultat().get() == resultat) throw;
    if (e.Resultat()) CumulerErreurResultat(e.Resultat().get(), resultat, titre);
    throw EExceptionEcritureFichier(IPtr<IResultat>(resultat));
  } catch (const EExceptionNet& e) {
    if (!valide) identifiant_ = identifiantPrecedent;
    if (e.Resultat()) CumulerErreurResultat(e.Resultat().get(), resultat, titre);
    throw EExceptionEcritureFichier(IPtr<IResultat>(resultat));
  } catch (const Exception& e) {
    if (!valide) identifiant_ = identifiantPrecedent;
    CumulerErreur(ErreurTemporaire(e.Message()), resultat, titre);
    throw EExceptionEcritureFichier(IPtr<IResultat>(resultat));
  }
  return resultat;
}

bool TNetBase::ConserverAncien(TEcritureGroupee& groupe) {
  // Only a previous save is kept: a base that has none (its main file missing or still empty)
  // leaves the "_ancien" files as they are.
  struct stat st {};
  if (::stat(nomFichier_.c_str(), &st) != 0 || st.st_size == 0) return false;
  // Each entry names a file, its copy and the ranges where the two are known to differ from an
  // earlier save.
  std::vector<TEcritureGroupee::TCopie> copies;
  for (TNetFichier* f : fichiers_)
    copies.push_back({f->DonnerNomFichier(), DonnerNomAncien(f->DonnerNomFichier()), f->DonnerEcartsAncien()});
  if (!groupe.ConserverCopies(copies)) {
    // The save goes on; the "_ancien" files stay those of an earlier save, whole.
    avertissementAncien_ = groupe.DonnerErreur();
    Journaliser("Copie _ancien", avertissementAncien_);
    // With false, Enregistrer notes no ranges for copies that were not made.
    return false;
  }
  return true;
}

// The user parameters are written even when the save returned errors, but not when it raised an
// exception. The result passes to the caller.
TResultat* TNetBase::EnregistrerEtParametres(IFenetreAttente* attente, bool conserverAncien) {
  if (attente) attente->DefinirTexte("Enregistrement base en cours");
  TResultat* resultat = Enregistrer(nullptr, attente, conserverAncien);
  if (AvecParametresUtilisateurs()) {
    if (attente) attente->DefinirTexte("Enregistrement des param\xE8tres utilisateurs");
    EcrireParametresUtilisateurs();
  }
  return resultat;
}

TCrochetUnique<std::string()>& TNetBase::FournisseurCodeUtilisateur() {
  // Built on first use, so code that registers the hook during program start does not depend on
  // the order in which files are initialised.
  static TCrochetUnique<std::string()> fournisseur{"TNetBase::FournisseurCodeUtilisateur"};
  return fournisseur;
}

// The user's code, cut to 4 characters, replaces the extension: ABCDEF on /data/a.dat gives
// /data/a.ABCD. An empty answer means no parameter file.
std::string TNetBase::DonnerNomFichierParametres() {
  const std::string code = FournisseurCodeUtilisateur() ? FournisseurCodeUtilisateur()().substr(0, 4) : std::string();
  if (code.empty() || code == "." || code == ".." || nomFichier_.empty()) return {};
  // A separator in the code would point to another folder, and a control character would give an
  // unusable name, so either one means no file.
  for (const char c : code)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return {};
  return TPath::ChangerExtension(nomFichier_, "." + code);
}

bool TNetBase::EcrireParametresUtilisateurs() {
  const std::string nom = DonnerNomFichierParametres();
  if (nom.empty()) return false;
  try {
    // The content is built whole in memory first, so an error while building it leaves the file on
    // disk as it was. The cast below relies on a formatter made without a stream writing to a
    // memory stream.
    TBinaryFormatter contenu;
    EcrireParametresUtilisateur(contenu);
    const auto& octets = static_cast<TFluxMemoire*>(contenu.DonnerFlux())->Donnees();
    std::string detail;
    if (!EstFichierDisponible(nom, GOF_LectureEcriture) || !TFile::EcrireEntier(nom, octets.data(), octets.size(), &detail)) {
      Journaliser("Param\xE8tres utilisateur non enregistr\xE9s", nom + (detail.empty() ? "" : " : " + detail));
      return false;
    }
  } catch (const Exception& e) {
    Journaliser("Param\xE8tres utilisateur non enregistr\xE9s", nom + " : " + e.Message());
    return false;
  }
  return true;
}

// Writes all files to one formatter without the modification bracket, events or new identifier of
// Enregistrer. TInstantaneBase uses it to copy the tables without marking the base as saved.
TResultat* TNetBase::EnregistrerFichiers(IFormatter& formatter) {
  TResultat* resultat = nullptr;
  for (TNetFichier* f : fichiers_)
    if (TResultat* r = f->Ecrire(&formatter, nullptr)) CumulerErreur(r, resultat, "Erreur \xE9" "criture base");
  return resultat;
}

TNetBase* TNetBase::CreerBaseVide() { return new TNetBase(index_, classe_, classeControle_, classeSession_, masqueTables_); }

TNetBase* TNetBase::CreerCopie() {
  TNetBase* copie = CreerBaseVide();
  // The operation is raised on the copy, not on this base, and ends on return. DefinirVersion then
  // declares the copy's tables in the layout of this base; the caller owns the copy.
  TOperation operation(*copie, OP_ConstructionCopie);
  copie->InitialiserCopie(*this);
  copie->DefinirVersion(version_, true);
  return copie;
}

TErreur* TNetBase::EnregistrerUneCopieSous(const std::string& nom) {
  const std::string cible = TPath::Developper(nom);
  // Names are compared without extension and without case, since the files of a base differ only
  // by extension: a.dat and A.xyz would share the same set of files.
  if (ComparerTextesSansCasse(TPath::ChangerExtension(cible, ""), TPath::ChangerExtension(nomFichier_, "")) == 0)
    return ErreurTemporaire("Appel EnregistrerUneCopieSous avec m\xEAme fichier que la base source");
  // Each file is built whole in memory (with a new base identifier for the copy) and written
  // beside the target; the copy's files then switch together, as a save's do. This base keeps
  // its files, name and layout.
  const std::string identifiant = identifiant_;
  // The files write the identifier they find in the base, so it is replaced for the time of the
  // copy and put back below, after success and after an error alike.
  NouvelIdentifiantFichier();
  TErreur* erreur = nullptr;
  TEcritureGroupee groupe(DonnerNomJournal(cible), identifiant_, FichiersPropres(cible));
  try {
    for (TNetFichier* f : fichiers_) {
      TBinaryFormatter contenu;
      if (TResultat* r = f->Ecrire(&contenu, nullptr)) {
        erreur = ErreurTemporaire(r->DonnerMessage());
        break;
      }
      const auto& octets = static_cast<TFluxMemoire*>(contenu.DonnerFlux())->Donnees();
      const std::string nomFichier = TPath::ChangerExtension(cible, f->DonnerExtension());
      // Asked for each target before it joins the group: a file held by another process stops the
      // copy while nothing has been switched yet.
      if (!EstFichierDisponible(nomFichier, GOF_LectureEcriture)) {
        erreur = ErreurTemporaire("Impossible de cr\xE9" "er le fichier " + nomFichier + " : il est utilis\xE9 par un autre processus");
        break;
      }
      if (!groupe.Ajouter(nomFichier, octets.data(), octets.size())) {
        erreur = ErreurTemporaire(groupe.DonnerErreur());
        break;
      }
    }
    // After an error the group is left without validation, so files already added do not replace
    // their targets.
    if (!erreur && !groupe.Valider()) erreur = ErreurTemporaire(groupe.DonnerErreur());
  } catch (const Exception& e) {
    erreur = ErreurTemporaire(e.Message());
  }
  identifiant_ = identifiant;
  return erreur;
}

void TNetBase::EnregistrerSous(const TModesOuverture& modes, IFenetreAttente* attente, const std::string& nom) {
  std::string choisi = nom;
  if (choisi.empty() && !ChoisirNomFichier(choisi))
    throw EExceptionAbandonUtilisateur(IPtr<IResultat>(new TErreurAnnulation("Enregistrement abandonn\xE9")));
  // The state and the mode are noted before the files are closed, as they decide how to reopen
  // them under the new name.
  const bool etaitOuvert = std::any_of(fichiers_.begin(), fichiers_.end(), [](TNetFichier* f) { return f->EstOuvert(); });
  const uint8_t mode = modeOuverture_;
  FermerFichiers();
  ChangerNomFichier(choisi, false);
  if (attente) attente->DefinirTexte("Enregistrement base en cours");
  TResultat* r = EnregistrerEtParametres(attente);
  // The files are reopened before a returned error is raised, so the base stays usable under its
  // new name. Without modes from the caller the former one is used, or read-write when there was
  // none.
  if (etaitOuvert) OuvrirFichiers(modes.empty() ? TModesOuverture{mode == GOF_Aucun ? uint8_t(GOF_LectureEcriture) : mode} : modes);
  if (r) throw EExceptionEcritureFichier(IPtr<IResultat>(r));
}

TErreur* TNetBase::CopierSous(const std::string& nom) {
  const bool plusieurs = fichiers_.size() > 1;
  // The copies switch together: a copy made over an earlier one is never half of each.
  TEcritureGroupee groupe(DonnerNomJournal(nom), identifiant_, FichiersPropres(nom));
  for (TNetFichier* f : fichiers_) {
    if (!f->Existe() && !f->EstOuvert()) continue;
    // An exclusive opening refuses even a second one from this same process, so CopierSous is told
    // which case it is in.
    const bool exclusif = f->EstOuvert() && f->DonnerFichierReseau()->DonnerMode() == GOF_LectureEcritureExclusive;
    // Leaving here skips the validation, so the copies of earlier files do not replace anything.
    if (TErreur* e = f->CopierSous(nom, exclusif ? 0 : 1, plusieurs, &groupe)) return e;
  }
  if (!groupe.Valider()) return ErreurTemporaire("Impossible de copier la base " + nomFichier_ + " en " + nom + " : " + groupe.DonnerErreur());
  return nullptr;
}

// ---------------------------------------------------------------- activation, verification, closing

void TNetBase::LibererInstantane() {
  korvale::Free(instantane_);
  instantane_ = nullptr;
}

int32_t TNetBase::Activer() {
  // A base that is already active is deactivated first, and a failure there is returned before any
  // event or snapshot.
  if (int32_t e = Desactiver()) return e;
  Publier(EvtNetBase::AvantActivation);
  LibererInstantane();
  // Taken before the tables are activated: this is the state that Reactiver gives back.
  instantane_ = new TAssociationStringObject(true);
  for (TCustomNetTable* t : tables_)
    if (t) t->SauverInfoTable(*instantane_);
  int32_t erreur = 0;
  for (TCustomNetTable* t : tables_)
    if (t)
      if (TErreur* e = t->DefinirActif(true)) {
        e->Free();
        erreur = 1;
        break;
      }
  // Set even after an error that stopped the loop, so that Desactiver will still act on the tables
  // already activated.
  activee_ = true;
  Publier(EvtNetBase::ApresActivation);
  return erreur;
}

// Applies the flag to the tables, stopping at the first refusal, then restores the information
// saved by Activer. With false the base ends inactive. An inactive base is left alone and
// publishes nothing.
void TNetBase::Reactiver(bool drapeau) {
  if (!activee_) return;
  Publier(EvtNetBase::AvantReactivation);
  for (TCustomNetTable* t : tables_)
    if (t)
      if (TErreur* e = t->DefinirActif(drapeau)) {
        e->Free();
        break;
      }
  // The tables take back what they held when the base was activated.
  if (instantane_)
    for (TCustomNetTable* t : tables_)
      if (t) t->RestaurerInfoTable(*instantane_);
  // The snapshot serves once: until the next activation there is nothing more to restore.
  LibererInstantane();
  activee_ = drapeau;
  Publier(EvtNetBase::ApresReactivation);
}

int32_t TNetBase::Desactiver() {
  if (!activee_) return 0;
  Publier(EvtNetBase::AvantDesactivation);
  int32_t erreur = 0;
  for (TCustomNetTable* t : tables_)
    if (t)
      if (TErreur* e = t->DefinirActif(false)) {
        e->Free();
        erreur = 1;
        break;
      }
  LibererInstantane();
  // The base counts as inactive even when a table refused; the returned 1 is the only trace of it.
  activee_ = false;
  Publier(EvtNetBase::ApresDesactivation);
  return erreur;
}

// Subscribers receive the structure itself and can change its Resultat, which is then the answer
// to the caller.
int32_t TNetBase::SignalerAvantTraitementDonnee(TTraitementDonnee& traitement) {
  PublierEvenement(EvtNetBase::AvantTraitementDonnee, &traitement);
  return traitement.Resultat;
}

int32_t TNetBase::SignalerApresTraitementDonnee(TTraitementDonnee& traitement) {
  PublierEvenement(EvtNetBase::ApresTraitementDonnee, &traitement);
  return traitement.Resultat;
}

// Checks the tables one by one and returns the accumulated errors, owned by the caller. Null means
// either no error or nothing to check: no options, checking inactive, or no flag in common.
TResultat* TNetBase::Verifier(TOptionsVerification* options, std::vector<int32_t>* tablesEnErreur) {
  if (!options || !verifiable_.EstActive()) return nullptr;
  // Only flags that are both asked for and enabled for this kind remain: 0x13 asked with 0x06
  // enabled leaves 0x02, which is a run that may be interrupted.
  const auto drapeaux =
      static_cast<TOptionsVerificationEnsemble>(verifiable_.DonnerOptions(options->Genre) & options->Options);
  if (!drapeaux) return nullptr;
  TOptionsVerificationBase run(this, drapeaux, options->Genre);
  // Flag bits 0x01 and 0x10 ask for a full run; otherwise the run yields to waiting messages.
  const bool complete = (drapeaux & 0x11u) != 0;
  TResultat* resultat = nullptr;
  CommencerVerification();
  // Ends the verification on the tables even when a check throws.
  struct TFin {
    TNetBase& base;
    ~TFin() { base.TerminerVerification(); }
  } fin{*this};
  if (TResultat* r = TraiterAvantVerifier(&run)) CumulerErreur(r, resultat, "TNetBase.Verifier : TraiterAvantVerifier");
  // A copy of the list keeps the loop valid if a check adds tables to the base.
  for (TCustomNetTable* t : std::vector<TCustomNetTable*>(tables_)) {
    if (!t) continue;
    if (TResultat* r = t->VerifierArticles(&run)) {
      run.TablesEnErreur.push_back(t->DonnerNumeroTable());
      CumulerErreur(r, resultat, "TNetBase.Verifier : Erreur de v\xE9rification");
    }
    // Tested after each table, so an interrupted run has checked at least one and stops between
    // two. A MessagesEnAttente hook, when set, replaces the question to the event loop.
    if (!complete && (MessagesEnAttente ? MessagesEnAttente() : DonnerBoucleEvenements().AMessagesEnAttente())) break;
  }
  if (TResultat* r = TraiterApresVerifier(&run)) CumulerErreur(r, resultat, "TNetBase.Verifier : TraiterApresVerifier");
  if (resultat) AnnulerVerification(resultat);
  if (tablesEnErreur) *tablesEnErreur = run.TablesEnErreur;
  options->ArretDemande = run.ArretDemande;
  return resultat;
}

void TNetBase::AnnulerVerification(TResultat*) { verifiable_.Annuler(); }

void TNetBase::PreparerVerification() {
  for (TCustomNetTable* t : tables_)
    if (t) t->PreparerVerification();
}

void TNetBase::CommencerVerification() {
  for (TCustomNetTable* t : tables_)
    if (t) t->CommencerVerification();
}

void TNetBase::TerminerVerification() {
  for (TCustomNetTable* t : tables_)
    if (t) t->TerminerVerification();
}

// ---------------------------------------------------------------- zip

void TNetBase::CompresserFichiers(TCompresseurZip& zip) {
  try {
    std::vector<std::string> noms;
    for (TNetFichier* f : fichiers_) {
      const std::string& nom = f->DonnerNomFichier();
      // Only the last part of the path is compared, without case, so two files of the same name in
      // different folders count as duplicates.
      const std::string nomSeul = nom.substr(nom.find_last_of('/') + 1);
      for (const std::string& deja : noms)
        if (ComparerTextesSansCasse(deja.substr(deja.find_last_of('/') + 1), nomSeul) == 0)
          throw EExceptionNet(IPtr<IResultat>(ErreurTemporaire("TNetBase.CompresserFichiers : fichier en double " + nomSeul)));
      // An open file gives its open stream; a closed one that exists is taken from the disk.
      const bool ajoute = f->EstOuvert() ? f->AjouterAuZip(zip) : f->Existe() && zip.AjouterFichier(nom);
      // A file that is closed and absent is skipped; one that exists but could not be added stops
      // the operation.
      if (ajoute) {
        noms.push_back(nom);
      } else if (f->Existe()) {
        throw EExceptionNet(IPtr<IResultat>(ErreurTemporaire("TNetBase.CompresserFichiers : impossible d'ajouter " + nom)));
      }
    }
    // The names are listed only once every file has been added, so a failure part way lists none
    // of them.
    for (const std::string& nom : noms) zip.AjouterALaListeArchive(nom);
  } catch (const EExceptionNet&) {
    throw;
  } catch (const Exception& e) {
    throw EExceptionNet(IPtr<IResultat>(ErreurTemporaire(e.Message())));
  } catch (const std::exception& e) {
    throw EExceptionNet(IPtr<IResultat>(ErreurTemporaire(e.what())));
  }
}

void TNetBase::Fermer(bool sauverParametres) {
  // The parameters are written first, while the tables still hold their data.
  if (sauverParametres && AvecParametresUtilisateurs()) EcrireParametresUtilisateurs();
  LibererDonnees();
  FermerFichiers();
  DefinirEtatConnexion(0);
}

bool TNetBase::SupprimerFichiers() {
  // Only the files this base declares: nothing else of the folder is touched.
  for (TNetFichier* f : fichiers_)
    if (f->Existe() && !f->Supprimer()) return false;
  return true;
}

KORVALE_ATTEINDRE_CROCHETS(NetBase_TNetBase_FournisseurCodeUtilisateur, TNetBase::FournisseurCodeUtilisateur())

}  // namespace korvale
