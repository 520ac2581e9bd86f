#pragma once
// TNetFichier: one file of a networked base (the control file ".KOR" or one table's file): its
// extension and full name, the data items stored in it (declaration order), the shared file
// that holds it open (TFichierReseau), and the reading and writing of all its items in one pass
// through the formatter class the registry finds (TNetFormatter).
//
// Lire: refuses a file whose every item is newer than the base's version; reads from the
// given formatter's content (a copy) or from the disk; an unknown format raises
// EExceptionFormatFichierInconnu, a file that cannot be opened EExceptionFichierManquant, an
// abandon EExceptionAbandonLecture; every other failure ends as EExceptionLectureFichier with
// the accumulated result. A file this call opened is closed again.
//
// Ecrire: the whole file is first built in memory; into a given formatter it is then copied;
// onto the disk it replaces the file through a temporary file in the same folder, flushed and
// renamed, so the previous file stays whole until the new one is (a file that was open is
// reopened on the new content, in the same mode). A base saving all its files at once uses
// EcrireDansGroupe, so that the files switch together (foundation/system/EcritureGroupee). A
// file whose every item is a table unchanged since this file's last save (TNetXi::
// EstInchangeDepuisEnregistrement), still on disk as that save left it (same inode, size and
// modification time, same base version), joins the group with its header alone: the bytes of
// the header a full save would write that differ from the disk's, written in place, its body
// kept. Failures raise EExceptionEcritureFichier;
// no writing class returns "TNetFichier.Ecrire : Aucune classe d'écriture trouvée".
//
// Slot writes (TNetXi in service): OuvrirEcriture gives a writer at offsets on the open file
// (opened read-write when closed); FermerEcriture ends it.
//
// The file answers IActivable (netbase/Activable.h): Activer / Desactiver set every data item
// of the file that answers IActivable active or inactive (their errors accumulated under
// "Erreur d'activation <file name>" or "Erreur de désactivation <file name>") and the file's own
// flag with them; DefinirActif calls them when the flag changes.
// The file answers IVerifiable through its own verifiable list (made on first use).
// AjouterAuZip hands an open file's name and content to a zip writer.
//
// TNetFichierParametres: a file holding parameters (the base's control file derives from it);
// it answers INetFichierParametres, and so does the base, through its control object.
//
// Errors are TErreur objects (temporary) or none. Main thread only. Ownership: the base and the
// items are borrowed; the shared file is owned.
#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/objects/ObjetEvent.h"
#include "foundation/objects/Resultat.h"
#include "foundation/objects/Version.h"
#include "netbase/Activable.h"
#include "netbase/ControleBase.h"
#include "netbase/ExceptionNet.h"
#include "netbase/FichierReseau.h"
#include "netbase/NetXi.h"
#include "netbase/VerifiableDelegue.h"

namespace korvale {

class TNetBase;
class TCustomNetDonnee;
struct TClasseNetFormatter;
class TNetFormatter;
class TCompresseurZip;
class TEcritureGroupee;
class TFluxMemoire;

struct EvtNetFichier {
  static inline TypeEventId AvantLecture = 0;
  static inline TypeEventId ApresLecture = 0;
  static inline TypeEventId AvantEcriture = 0;
  static inline TypeEventId ApresEcriture = 0;
};
void InitialiserEvenementsNetFichier();

class TNetFichier : public TObjetEvent, public IEcrivainTranche, public virtual IActivable {
  KORVALE_CLASSE(TNetFichier, TObjetEvent)

  TNetFichier(TNetBase* base, TClasseFormatter classe, const std::string& extension);
  ~TNetFichier() override;

  // --- Items ---
  int32_t AjouterDonnee(TCustomNetDonnee* donnee);
  void RetirerDonnee(TCustomNetDonnee* donnee);
  int32_t NombreDonnees() const noexcept { return static_cast<int32_t>(donnees_.size()); }
  TCustomNetDonnee* DonnerDonnee(int32_t i) const noexcept;

  // --- Names ---
  // Sets the extension (with its dot) and changes the file name's.
  void DefinirExtension(const std::string& extension);
  const std::string& DonnerExtension() const noexcept { return extension_; }
  const std::string& DonnerNomFichier() const noexcept { return nomFichier_; }
  // Ignored for an empty name; with `prendreExtension`, the name's own extension (when it has
  // one) becomes the file's; the file name becomes the name with the file's extension.
  virtual void DefinirNomFichier(const std::string& nom, bool prendreExtension);
  TNetBase* DonnerBase() const noexcept { return base_; }
  TClasseFormatter DonnerClasseFormatter() const noexcept { return classe_; }

  // --- The file on disk ---
  bool Existe() const;
  // True when the file does not exist or was deleted.
  bool Supprimer();
  bool EstOuvert() const noexcept { return fichierReseau_ != nullptr; }
  TFichierReseau* DonnerFichierReseau() const noexcept { return fichierReseau_; }
  // Takes the shared file (owned from now on); the previous one is freed.
  void DefinirFichierReseau(TFichierReseau* fichier);
  // Gives the shared file up to the caller (this file is then closed).
  TFichierReseau* AbandonnerFichierReseau();
  // None when already open; "Le fichier %s n'existe pas", "Impossible d'ouvrir le fichier %s".
  TErreur* Ouvrir(uint8_t mode, bool reessayer);
  // Creates the file (an existing one is kept aside until the new one is open, then deleted).
  virtual TErreur* CreerFichier(uint8_t mode);
  void Fermer();
  // Flushes the open disk file's buffers; false when that fails.
  bool ViderTampons();
  int64_t DonnerTaille() const;
  const TClasseNetFormatter* DonnerClasseEcriture();
  // Where a table file's data start: the writing class's header size.
  uint32_t DonnerDebutDonnees();

  // Mode 1 (plain copy of the file on disk, overwriting) or 0 (copy of the open stream into a
  // new file); "Impossible de copier le fichier %s en %s" otherwise or on failure.
  // With a group, the copy joins it (written beside the target, switched by the group).
  TErreur* CopierSous(const std::string& nom, uint8_t mode, bool changerExtension, TEcritureGroupee* groupe = nullptr);
  // Copies the whole file into the formatter (opened read-only for the copy when closed).
  TErreur* CopierVers(IFormatter& formatter);
  bool EstVersionLisible() const;
  // When the file exists and is open: its full name and open stream go to the zip writer
  // (AjouterFlux); answers whether the writer took them. False for a closed or missing file.
  bool AjouterAuZip(TCompresseurZip& zip);

  // --- Verification ---
  TCustomVerifiable& DonnerVerifiable() { return verifiable_.Donner(); }

  // --- Slot writes ---
  // The writer of the open file (opened read-write when closed); none when it cannot be opened.
  IEcrivainTranche* OuvrirEcriture();
  void FermerEcriture();
  bool EcrireA(int64_t offset, const uint8_t* donnees, uint32_t taille) override;

  // --- Whole-file read and write ---
  // `source`: read its content instead of the disk. `noms`: names of the items read.
  TResultat* Lire(IFormatter* source, std::vector<std::string>* noms, IFenetreAttente* attente);
  // `cible`: write into it instead of the disk.
  TResultat* Ecrire(IFormatter* cible, IFenetreAttente* attente);
  // The object-stream forms stay callable beside the whole-file ones.
  using TObjetEvent::Lire;
  using TObjetEvent::Ecrire;
  // A save of several files: the whole file, built in memory, joins the group (written beside
  // the disk file, nothing replaced yet); once the group is validated, TerminerEcritureGroupee
  // lets the items take their saved layout and reopens an open file on the new content.
  // Failures raise EExceptionEcritureFichier, the group then being left unvalidated.
  TResultat* EcrireDansGroupe(TEcritureGroupee& groupe, IFenetreAttente* attente);
  TResultat* TerminerEcritureGroupee();
  // Whether the last EcrireDansGroupe kept the file's body (its header alone written in place).
  bool ACorpsGarde() const noexcept { return corpsGarde_; }
  // The ranges outside which the "_ancien" copy `copie` holds this file's present bytes, as
  // this file's save in progress found them: known when the last save made that copy from this
  // file and both changed since only by that save's in-place writes to the file and this
  // process's record writes (EcrireA); none otherwise (the copy is then compared whole).
  const std::optional<std::vector<std::pair<uint64_t, uint64_t>>>& DonnerEcartsAncien() const noexcept {
    return ecartsAncien_;
  }
  // After a save that kept `copie` as this file's former content and wrote `enPlace` in place
  // in the file (none: the file was replaced whole): what the next save needs to know of it.
  void NoterAncien(const std::string& copie, const std::optional<std::vector<std::pair<uint64_t, uint64_t>>>& enPlace);

  // --- Activation (IActivable) ---
  bool EstActif() override { return actif_; }
  TErreur* DefinirActif(bool actif) override;
  TErreur* Activer() override;
  TErreur* Desactiver() override;

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override {
    return OffrirInterface<IActivable>(this, iid, sortie) || verifiable_.Offrir(iid, sortie) ||
           TObjetEvent::DonnerInterface(iid, sortie);
  }
  virtual TErreur* LireEntete(TNetFormatter& formatter);
  virtual void LireDonnees(TNetFormatter& formatter, std::vector<std::string>* noms, IFenetreAttente* attente,
                           TResultat*& erreur);
  virtual void LireCommandes(TNetFormatter& formatter, TResultat*& erreur);
  virtual TErreur* AvantLecture();
  virtual TErreur* ApresLecture();
  virtual TErreur* EcrireEntete(TNetFormatter& formatter);
  virtual void EcrireDonnees(TNetFormatter& formatter, IFenetreAttente* attente, TResultat*& erreur);
  virtual TErreur* AvantEcriture();
  virtual TErreur* ApresEcriture();

 private:
  TErreur* DefinirActifDonnees(bool actif);
  // The whole file in `memoire`; the items' errors join `erreur`, a failure raises.
  void Construire(TFluxMemoire& memoire, IFenetreAttente* attente, TResultat*& erreur, const std::string& titre);
  void VerifierDisponible(TResultat*& erreur, const std::string& titre);
  TResultat* ApresRemplacement(TResultat* erreur, const std::string& titre);
  // Reopens an open file on what the disk now holds, in the same mode.
  TResultat* Rouvrir(TResultat* erreur, const std::string& titre);
  // Whether the disk file is as this file's last save left it (its status in `st`), the base's
  // version the same.
  bool EstCommeEnregistre(struct stat& st) const;
  // The header bytes that differ from the disk's joined the group in place: the body is kept.
  bool GarderCorpsDansGroupe(TEcritureGroupee& groupe);
  // A file of one table whose slice only gained records at its end or had records modified
  // since its last save: its first bytes (built as a whole save builds them), the modified
  // slots and the added ones joined the group in place, the rest of the body kept.
  bool EcrireChangementsDansGroupe(TEcritureGroupee& groupe, IFenetreAttente* attente, TResultat*& erreur,
                                   const std::string& titre);
  void NoterEtatDisque();
  // The disk file as this file's last save left it.
  struct TEtatDisque {
    uint64_t peripherique = 0, inode = 0;
    int64_t taille = 0, modification = 0;  // modification time, in nanoseconds
    TypeVersion version{};
  };
  std::optional<TEtatDisque> etatDisque_;
  bool corpsGarde_ = false;
  // The "_ancien" copy as the last save left it, and where it may differ from the file since.
  struct TAncienConnu {
    std::string nom;
    TEtatDisque etat;
    std::vector<std::pair<uint64_t, uint64_t>> ecarts;
  };
  std::optional<TAncienConnu> ancien_;
  std::optional<std::vector<std::pair<uint64_t, uint64_t>>> ecartsAncien_;
  TNetBase* base_;
  TClasseFormatter classe_;
  std::string extension_;
  std::string nomFichier_;
  std::vector<TCustomNetDonnee*> donnees_;
  const TClasseNetFormatter* classeEcriture_ = nullptr;
  TFichierReseau* fichierReseau_ = nullptr;
  bool actif_ = false;
  bool ouvertPourEcriture_ = false;
  TVerifiableDelegue verifiable_{static_cast<IInterface*>(this)};
};

// Lends a file another shared file (a memory stream of its bytes) for a scope: the file's own,
// given up meanwhile, is put back when leaving, and the lent one freed.
class TFichierMisDeCote {
 public:
  TFichierMisDeCote(TNetFichier& fichier, TFichierReseau* remplacant)
      : fichier_(fichier), mis_(fichier.AbandonnerFichierReseau()) {
    fichier_.DefinirFichierReseau(remplacant);
  }
  ~TFichierMisDeCote() {
    fichier_.DefinirFichierReseau(nullptr);
    fichier_.DefinirFichierReseau(mis_);
  }
  TFichierMisDeCote(const TFichierMisDeCote&) = delete;
  TFichierMisDeCote& operator=(const TFichierMisDeCote&) = delete;

 private:
  TNetFichier& fichier_;
  TFichierReseau* mis_;
};

// What a parameters file offers: its two flags, then the reading and writing of its parameters
// at a formatter's position (the main base file's formatter calls them right after its own
// header) and the save of the whole file.
class INetFichierParametres : public virtual IInterface {
 public:
  static constexpr TGUID IID = GuidDe("{A3D57E19-6B2C-4F80-9D41-E82C07B6F1A5}");
  virtual void DefinirSauvegardeActive(bool valeur) = 0;
  virtual bool EstSauvegardeActive() = 0;
  virtual void DefinirParametresModifies(bool valeur) = 0;
  virtual bool SontParametresModifies() = 0;
  virtual int32_t LireParametres(IFormatter& formatter) = 0;
  virtual int32_t EcrireParametres(IFormatter& formatter) = 0;
  // The save's error, or none.
  virtual TResultat* EnregistrerParametres(bool forcer) = 0;

 protected:
  ~INetFichierParametres() = default;
};

class TNetFichierParametres : public TNetFichier, public virtual INetFichierParametres {
  KORVALE_CLASSE(TNetFichierParametres, TNetFichier)
  using TNetFichier::TNetFichier;

  // Save enabled: 1 at construction; parameters modified: 0.
  void DefinirSauvegardeActive(bool valeur) override { sauvegardeActive_ = valeur; }
  bool EstSauvegardeActive() override { return sauvegardeActive_; }
  void DefinirParametresModifies(bool valeur) override { parametresModifies_ = valeur; }
  bool SontParametresModifies() override { return parametresModifies_; }
  // Read and write the parameters at the formatter's position; nothing here (0).
  int32_t LireParametres(IFormatter&) override { return 0; }
  int32_t EcrireParametres(IFormatter&) override { return 0; }
  // Writes the whole file when saving is enabled; its error, or none.
  TResultat* EnregistrerParametres(bool forcer) override;

 protected:
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override {
    return OffrirInterface<INetFichierParametres>(this, iid, sortie) || TNetFichier::DonnerInterface(iid, sortie);
  }

 private:
  bool sauvegardeActive_ = true;
  bool parametresModifies_ = false;
};

}  // namespace korvale
