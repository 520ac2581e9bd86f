#pragma once
// TNetBase: the generic networked base. It owns the files of one base (file 0 is always its
// control object, a TNetControleBase) and knows the data items declared in them, by name, and
// the tables among them, by number (their index, given when they are added). It creates,
// opens, reads, saves, copies, verifies and closes the base as a whole and keeps the version of
// the data it holds. The domain base derives from it and fills the hooks (DeclarerDonnees ...).
//
// Operations in progress: one bit per running base-wide operation (OP_...); Commencer does
// nothing when the bit is set, Terminer nothing when it is clear. Starting OP_Activation
// deactivates every file (IActivable), ending it activates them again.
//
// Interfaces: IBaseDeDonnees and IVerifiable (its own), IControleBase and
// INetFichierParametres (its control object's), ISessionDeTravail (its session's).
//
// Saving never destroys a previous file before the new one is whole, and the files of a base
// switch together: each new file is written beside the old one and flushed, then a journal
// naming the set decides the switch, which the next opening finishes after a crash
// (foundation/system/EcritureGroupee). A failed save keeps the previous base identifier, so
// the files on disk still match it; every failure is reported.
// Reading: a missing table file is not an error; an unknown format or a file read error ends as
// EExceptionAbandonLecture of kind 7; a file newer than the program gives "Lecture de base
// ultérieure impossible".
//
// Verification: the base answers IVerifiable through its own verifiable list and is registered
// with the verification service for its life. Verifier runs only while that list is enabled and
// with the option bits it accepts; a run that finds errors disables it (AnnulerVerification).
// CompresserFichiers puts every file into a zip writer (a duplicate name raises EExceptionNet).
//
// Main thread only. Ownership: the base owns its files, its control object, its session and the
// tables it creates itself (CreerNetXi); items made by others are theirs and leave the base
// when destroyed (a base going away detaches them).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/objects/Crochets.h"
#include "foundation/objects/ObjetEvent.h"
#include "foundation/objects/Version.h"
#include "netbase/ControleBase.h"
#include "netbase/FichierReseau.h"
#include "netbase/NetControleBase.h"
#include "netbase/NetXi.h"
#include "netbase/VerifiableDelegue.h"
#include "network/orders/BaseDeDonnees.h"

namespace korvale {

class TNetFichier;
class TCustomNetDonnee;
class TCustomNetTable;
struct TClasseNetFormatter;

// Start-up of the networked base units (event identifiers); after the network's.
void InitialiserBaseReseau();

// Operations in progress (bit numbers).
enum TypeOperationBase : uint8_t {
  OP_Lecture = 0,
  OP_Creation = 2,
  OP_Conversion = 3,
  OP_Activation = 6,
  OP_ConstructionCopie = 7,
  OP_OuvertureCopie = 8,
  OP_LectureAvecOperation = 9,
  OP_SansIdentifiant = 10,
  OP_Enregistrement = 11,
  // The base is being opened in repair mode (an option of the open operation): the domain's
  // after-load repairs run (the assignments' check pass and relation regrouping).
  OP_Reparation = 12,
};

// How much an entry of a base's journal weighs: an information, a warning (something went wrong
// and was put right, as a save a crash interrupted), an anomaly.
enum class TGraviteJournal : uint8_t { Information, Avertissement, Anomalie };

// A control class: makes the control file of a base (TNetControleBase or a subclass).
using TClasseControle = TNetFichier* (*)(TNetBase* base, TClasseFormatter classe);
using TModesOuverture = std::vector<uint8_t>;

struct EvtNetBase {
  static inline TypeEventId AvantLecture = 0, ApresLecture = 0, AvantActivation = 0, ApresActivation = 0,
                            AvantReactivation = 0, ApresReactivation = 0, AvantDesactivation = 0,
                            ApresDesactivation = 0, AvantTraitementDonnee = 0, ApresTraitementDonnee = 0,
                            NomChange = 0, LectureFichier = 0, EcritureFichier = 0;
};

class TNetNotifiantReseau;
class TAssociationStringObject;
class TCompresseurZip;
class TEcritureGroupee;
class TNetBase;

// The options of a base's verification run: the base, the flags, the genre, and the numbers of
// the tables found in error.
class TOptionsVerificationBase : public TOptionsVerification {
  KORVALE_CLASSE(TOptionsVerificationBase, TOptionsVerification)
  TOptionsVerificationBase(TNetBase* base, TOptionsVerificationEnsemble drapeaux, uint8_t genre)
      : TOptionsVerification(genre, drapeaux, false), Base(base) {}
  TNetBase* Base;
  std::vector<int32_t> TablesEnErreur;
};

// What the item-treatment events (AvantTraitementDonnee, ApresTraitementDonnee) carry.
struct TTraitementDonnee {
  TCustomNetDonnee* Donnee = nullptr;  // borrowed
  int32_t Resultat = 0;
};

class TNetBase : public TObjetEvent, public IControleNetXi, public virtual IBaseDeDonnees {
  KORVALE_CLASSE(TNetBase, TObjetEvent)

  // `classe`: the formatter class of every file (TBinaryFormatter when none); `controle`: the
  // control class (TNetControleBase when none); `session`: the session class.
  explicit TNetBase(int32_t index = 0, TClasseFormatter classe = nullptr, TClasseControle controle = nullptr,
                    TClasseSession session = nullptr, uint8_t masqueTables = 0xFF);
  ~TNetBase() override;

  int32_t DonnerIndex() const noexcept { return index_; }
  TClasseFormatter DonnerClasseFormatter() const noexcept { return classe_; }
  const std::string& DonnerNomFichier() const noexcept { return nomFichier_; }
  TNetControleBase& DonnerControle() const noexcept { return *controle_; }
  ISessionDeTravail& DonnerSession();
  bool EstBaseAuxiliaire() const noexcept { return index_ != 0; }

  // --- Operations in progress ---
  void CommencerOperation(uint8_t operation);
  void TerminerOperation(uint8_t operation);
  bool EstOperationEnCours(uint8_t operation) const noexcept { return (operations_ >> operation) & 1u; }
  // Keeps an operation bit set for a scope: sets it when it was clear and clears it again at the
  // end of the scope (exception or not); a bit already set is left to whoever set it.
  class TOperation {
   public:
    TOperation(TNetBase& base, uint8_t operation)
        : base_(base), operation_(operation), dejaEnCours_(base.EstOperationEnCours(operation)) {
      if (!dejaEnCours_) base.CommencerOperation(operation);
    }
    ~TOperation() {
      if (!dejaEnCours_) base_.TerminerOperation(operation_);
    }
    TOperation(const TOperation&) = delete;
    TOperation& operator=(const TOperation&) = delete;

   private:
    TNetBase& base_;
    uint8_t operation_;
    bool dejaEnCours_;
  };

  // --- Files ---
  int32_t DonnerNombreFichiers() const noexcept { return static_cast<int32_t>(fichiers_.size()); }
  TNetFichier* DonnerFichier(int32_t i) const noexcept;
  // The file whose full name or extension equals `nom` (case-blind), none when absent.
  TNetFichier* RechercherFichier(const std::string& nom) const;
  // The file of that name (a table's extension), created when missing with the base's file
  // name; the item, when given, joins the base and the file.
  TNetFichier* AjouterFichier(const std::string& nom, TCustomNetDonnee* donnee);
  int32_t NombreFichiersAbsents() const;
  // Files whose slots were written since the last flush (each once, in order).
  void AjouterFichierEnAttente(TNetFichier* fichier);
  const std::vector<TNetFichier*>& DonnerFichiersEnAttente() const noexcept { return fichiersEnAttente_; }
  // Flushes their buffers to the disk and empties the list; false when one could not be flushed.
  bool ViderEcrituresEnAttente();

  // --- Items and tables ---
  // Adds the item under its name; a table also gets its number (its index among the tables).
  void AjouterDonnee(TCustomNetDonnee* donnee);
  void AjouterTable(TCustomNetTable* table);
  void RetirerDonnee(TCustomNetDonnee* donnee);
  TCustomNetDonnee* DonnerDonnee(const std::string& nom) const;
  int32_t DonnerNombreTables() const noexcept { return static_cast<int32_t>(tables_.size()); }
  TCustomNetTable* DonnerTableNetXi(int32_t numero) const noexcept;
  // Exact, case-sensitive name.
  TCustomNetTable* RechercherTableNetXi(const std::string& nom) const;
  // A table of this base, owned by the base, stored in the file of code `codeFichier`; its
  // ident-counter mode is `drapeaux` ANDed with the base's table flag mask.
  TNetXi* CreerNetXi(PXi* handle, uint8_t drapeaux, const std::string& codeFichier, const std::string& nom,
                     int32_t tailleArticleFichier);

  // Binds a table already made for this base (a versioned class) and takes it over; with no
  // table, only records the handle variable, whose Xi table LibererDonnees frees.
  TNetXi* CreerNetXiDeClasse(TNetXi* table, PXi* handle);

  // --- Versions ---
  const TypeVersion& DonnerVersion() const noexcept { return version_; }
  const TypeVersion& DonnerVersionFichier() const noexcept { return versionFichier_; }
  // Equal on major, minor and release: only copies. Otherwise the tables are declared again for
  // the new layout, each keeping its table information across.
  void DefinirVersion(const TypeVersion& version, bool aussiFichier);
  // The program's version (set by the application; zero until then).
  virtual TypeVersion DonnerVersionCourante();
  static void DefinirVersionProgramme(const TypeVersion& version);

  // --- Open, read, create ---
  // The formatter class and version of a file; raises EExceptionNet with "Le fichier n'existe
  // pas !", "Le fichier est utilisé par un autre processus", "Fichier invalide" or the refusal.
  void DetecterFormat(const std::string& nom, const TClasseNetFormatter*& classe, TypeVersion& version);
  // The same on the bytes of a main file (a base received whole, checked before it is saved).
  void DetecterFormat(const std::string& extension, TFlux& flux, const TClasseNetFormatter*& classe,
                      TypeVersion& version);
  // Tries each mode in turn; true once every file opened.
  bool OuvrirFichiers(const TModesOuverture& modes, bool sansControle = false);
  void FermerFichiers();
  uint8_t DonnerModeOuverture() const noexcept { return modeOuverture_; }
  TResultat* LireBase(IFormatter* formatter, IFenetreAttente* attente);
  TResultat* LireAvecOperation(IFormatter* formatter, IFenetreAttente* attente);
  // Brings the base back to empty tables of the program's version (DonnerVersionCourante, also
  // as file version): the tables are declared again when the version changes, each table's
  // data are made anew (InitialiserDonnees) and prepared for verification. On failure the
  // tables' data are released and the exception goes on. Used before creating a new base.
  virtual void Reinitialiser();
  // Whether the base saves parameters of its own; none here (0). Reinitialiser asks it.
  virtual int32_t AvecSauvegardeParametres() { return 0; }
  // Raises on failure (the files are closed again).
  void CreerBase(const std::string& nom, const TModesOuverture& modes, IFenetreAttente* attente);
  // True when read and checked; on failure the files are closed and SignalerEchecLecture told.
  bool LireDepuisFichier(const std::string& nom, const TModesOuverture& modes, IFenetreAttente* attente);

  // --- Save and copies ---
  // Each file written whole (see the file's Ecrire); raises EExceptionEcritureFichier.
  // With `conserverAncien`, a normal save also keeps the files' previous content as the
  // "_ancien" files (name_ancien.ext), switched in the same commit; when that copy cannot be
  // made the save goes on, the earlier "_ancien" files stay and PrendreAvertissementAncien says why.
  TResultat* Enregistrer(IFormatter* formatter, IFenetreAttente* attente, bool conserverAncien = false);
  // Enregistrer, then the connected user's parameters when the base keeps some.
  TResultat* EnregistrerEtParametres(IFenetreAttente* attente, bool conserverAncien = false);
  // Why the last save kept no "_ancien" copy; empty when it did or was not asked to.
  std::string PrendreAvertissementAncien() noexcept { return std::exchange(avertissementAncien_, std::string()); }
  // Finishes a save of the base `nom` that a crash interrupted (its journal "name.journal") and
  // removes the temporary files a crash left beside its files; LireDepuisFichier runs it first.
  // The journal is carried out only when it is the base's own: marked by the save that wrote
  // it (the base identifier, the new files' sizes and SHA-256) with files that still match
  // that mark, and naming only the base's files (FichiersPropres). Any other is renamed aside
  // ("name.journal-ecarte"), never carried out: false, and `erreur` says so. `fait` names what
  // was done (the save finished, the temporaries removed); empty when nothing was left.
  static bool ReprendreEnregistrement(const std::string& nom, std::string* erreur = nullptr,
                                      std::string* fait = nullptr);
  // Whether `extension` (with its dot, or empty) can end the name of a file of a base: not one
  // of the program's own files kept beside a base (".sem" locks, ".bak", ".sav", ".tmp", ".zip",
  // save journals ".journal...", "~" temporaries, a second dot). Case ignored.
  static bool EstExtensionFichierBase(const std::string& extension);
  // The bare names a save of the base `nom` may switch: "<stem><ext>" and "<stem>_ancien<ext>"
  // with an extension that EstExtensionFichierBase accepts.
  static std::function<bool(const std::string&)> FichiersPropres(const std::string& nom);
  static std::string DonnerNomJournal(const std::string& nom);
  // "Dir/Base.KOR" gives "Dir/Base_ancien.KOR".
  static std::string DonnerNomAncien(const std::string& nom);
  // Every file in order into one formatter.
  TResultat* EnregistrerFichiers(IFormatter& formatter);
  // Same layout and data under another name; this base keeps its own name and files.
  TErreur* EnregistrerUneCopieSous(const std::string& nom);
  // Takes the new name for good: the files are written there and stay open there.
  void EnregistrerSous(const TModesOuverture& modes, IFenetreAttente* attente, const std::string& nom);
  // Copies of the files on disk under another name.
  TErreur* CopierSous(const std::string& nom);
  bool ChangerNomFichier(const std::string& nom, bool enregistrer = false);
  const std::string& DonnerIdentifiantFichier() const;
  void NouvelIdentifiantFichier();
  // The identifier read from the main file's header.
  void DefinirIdentifiantFichier(const std::string& identifiant) { identifiant_ = identifiant; }

  // --- The connected user's parameters ---
  // A base that keeps them answers true; they are written at each EnregistrerEtParametres and
  // at a close that asks for it, to the file DonnerNomFichierParametres gives.
  virtual bool AvecParametresUtilisateurs() { return false; }
  // The base file name with its extension replaced by "." and the first four characters of the
  // connected user's code; empty (no file) without a code, or with a code that could not name
  // a file of the base's folder (a path separator, "." or "..", a control character).
  virtual std::string DonnerNomFichierParametres();
  virtual int32_t EcrireParametresUtilisateur(IFormatter&) { return 0; }
  // Writes the file whole (a temporary file renamed over it); false when nothing was written.
  bool EcrireParametresUtilisateurs();
  // Where the connected user's code comes from (the users base gives it); none: no code.
  static TCrochetUnique<std::string()>& FournisseurCodeUtilisateur();

  // --- Activation, verification, closing ---
  // Activer takes a snapshot of the tables' information by name (deactivating first);
  // Reactiver gives it back to the tables after reactivating them and lets it go, as Desactiver
  // does.
  int32_t Activer();
  void Reactiver(bool drapeau);
  int32_t Desactiver();
  bool EstActivee() const noexcept { return activee_; }
  // Each table's article check; the numbers of the tables in error are listed. Nothing while
  // the base's verifiable list is disabled; the flags are the options' bits that list accepts
  // for the options' genre (none: nothing). Unless the flags ask for a full run (bit 0x01 or
  // 0x10), the run stops early, between two tables, as soon as messages wait on the main loop
  // (see MessagesEnAttente). A run with a result disables the base's verification.
  TResultat* Verifier(TOptionsVerification* options, std::vector<int32_t>* tablesEnErreur = nullptr);
  TCustomVerifiable& DonnerVerifiable() { return verifiable_.Donner(); }
  // Tells the base's verifiable list to stop (disables it); `resultat` is the run's, if any.
  virtual void AnnulerVerification(TResultat* resultat);
  virtual TResultat* TraiterAvantVerifier(TOptionsVerificationBase*) { return nullptr; }
  virtual TResultat* TraiterApresVerifier(TOptionsVerificationBase*) { return nullptr; }
  // Each table's matching operation, in table order.
  virtual void PreparerVerification();
  virtual void CommencerVerification();
  virtual void TerminerVerification();

  // --- Zip ---
  // Every file adds itself to the zip writer (its open stream, else the file on disk when it
  // exists); the names added then join the writer's archive list. Two files of one stored name
  // (case-blind) raise EExceptionNet; any failure raises EExceptionNet with its message.
  void CompresserFichiers(TCompresseurZip& zip);
  // Whether messages wait for the main thread; none asks the main event loop.
  std::function<bool()> MessagesEnAttente;
  // Published around the treatment of one data item with a TTraitementDonnee (subscribers may set
  // its result); answer that result (0: the treatment goes on).
  virtual int32_t SignalerAvantTraitementDonnee(TTraitementDonnee& traitement);
  virtual int32_t SignalerApresTraitementDonnee(TTraitementDonnee& traitement);
  // With `sauverParametres`, the connected user's parameters are written first (when kept).
  virtual void Fermer(bool sauverParametres);
  // Deletes every file of the base that exists, in file order; true when all went.
  virtual bool SupprimerFichiers();

  // --- IControleNetXi (what tables ask while they change records) ---
  bool EstEnService() override { return controle_->EstEnService(); }
  IEcrivainTranche* OuvrirEcriture() override { return nullptr; }
  // An anomaly: `message` says what, `texte` where or on what.
  void Journaliser(const std::string& message, const std::string& texte) override;
  void Journaliser(TGraviteJournal gravite, const std::string& description, const std::string& detail);
  void SignalerParametresModifies() override { controle_->DefinirParametresModifies(true); }
  void SignalerArticleEnregistre() override { controle_->MarquerModification(); }
  void OuvrirSession() override { DonnerSession().Ouvrir(); }
  // Where the base's journal goes (the server's event journal, category "Base"); none by
  // default. Besides its anomalies, the base tells there, once per opening, the save a crash
  // interrupted that it finished or whose temporaries it removed (Avertissement).
  std::function<void(TGraviteJournal gravite, const std::string& description, const std::string& detail)> SurJournal;

  // --- Change commands and the network layer ---
  // The modification commands its items publish are republished and handed to the notifier.
  bool TraiterEvenement(TObject* editeur, TypeEventId id, void* donnees) override;
  // Makes the notifier (replacing any previous one).
  virtual void CreerNotifiant(int32_t seuil, int32_t tailleLot);
  TNetNotifiantReseau* DonnerNotifiant() const noexcept { return notifiant_; }
  bool EstLocale() override { return true; }
  void CommencerGroupementNotifications() override {}
  // Sends what the notifier holds.
  void TerminerGroupementNotifications() override;

  // --- Hooks ---
  virtual void DeclarerDonnees() {}
  virtual int32_t VerifierVersionLecture(const TClasseNetFormatter* classe, TErreur*& erreur,
                                         const TypeVersion& version);
  virtual TModesOuverture DonnerModesOuverture() { return {GOF_LectureEcriture}; }
  virtual void SignalerEchecOuverture(uint8_t, uint8_t, const std::vector<TNetFichier*>&) {}
  virtual void DefinirModeOuverture(uint8_t mode) { modeOuverture_ = mode; }
  virtual void ConnecterUtilisateurCourant(IFenetreAttente* attente);
  virtual void ControlerApresLecture() {}
  virtual std::string ConvertirBase(const TypeVersion& ancienne, const TypeVersion& nouvelle);
  virtual bool ChoisirNomFichier(std::string&) { return false; }
  virtual void ApresOuverture() {}
  virtual bool AvantLecture(bool) { return true; }
  virtual bool ApresLecture(const TypeVersion&, bool) { return true; }
  // After a new base was created in place of this one (the domain base imports reference data
  // there when it has some).
  virtual void ApresChargement() {}
  virtual void SignalerEchecLecture(int32_t, const TypeVersion&) {}
  virtual void ApresEchecOuverture() {}
  virtual void InitialiserDonnees();
  virtual void LibererDonnees();
  virtual void InitialiserCopie(TNetBase&) {}
  // A new empty base of this class (same index, formatter and control classes).
  virtual TNetBase* CreerBaseVide();

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;
  TNetBase* CreerCopie();
  std::vector<TNetFichier*> fichiers_;

 private:
  void Publier(TypeEventId id) { PublierEvenement(id, this); }
  // DetecterFormat's answer (a failure of LireVersionFichier, or VerifierVersionLecture's
  // refusal) raised as EExceptionNet.
  void RefuserFormat(int32_t resultat, const TClasseNetFormatter* classe, const TypeVersion& version);
  // Activates or deactivates every file answering IActivable (around OP_Activation); an error
  // goes to the journal.
  void ActiverFichiers(bool actif);
  // Adds the files' present content to the save as the "_ancien" files; false when they
  // could not join (the earlier "_ancien" files then stay).
  bool ConserverAncien(TEcritureGroupee& groupe);
  int32_t index_;
  TClasseFormatter classe_;
  TClasseControle classeControle_;
  TClasseSession classeSession_;
  uint8_t masqueTables_;
  TNetControleBase* controle_ = nullptr;
  TNetSessionDeTravail* session_ = nullptr;
  TNetNotifiantReseau* notifiant_ = nullptr;
  uint16_t operations_ = 0;
  std::string identifiant_;
  std::string avertissementAncien_;
  bool activee_ = false;
  uint8_t modeOuverture_ = GOF_Aucun;
  TypeVersion version_;
  TypeVersion versionFichier_;
  std::string nomFichier_;
  std::vector<TCustomNetDonnee*> donnees_;
  std::vector<TCustomNetTable*> tables_;
  std::vector<TNetXi*> tablesPossedees_;
  std::vector<TNetFichier*> fichiersEnAttente_;
  std::vector<PXi*> handlesSimples_;
  TAssociationStringObject* instantane_ = nullptr;  // tables' information by name while activated
  void LibererInstantane();
  void RemettreControleAZero();
  TVerifiableDelegue verifiable_{static_cast<IInterface*>(this)};
};

}  // namespace korvale
