#pragma once
// TGestionnaireFichier: the file commands of one base (open, save, save as, new, copy, the
// aggregated backup and its reopening, close). A manager lives for one command: it is made for a
// file name and a base (the base is borrowed, never freed here), runs one operation and goes.
//
// Every operation reports its own failure to the user through AfficherMessage (headless: one
// line on the standard error and the journal, nothing waits) and answers False; none raises.
// Only ChargerBase raises (EExceptionAbandonLecture of kind 6 when the user declines an
// incomplete base), which OuvrirBase takes as a silent failure.
//
// Hooks: the six virtual operations are what the server's own manager overrides.
//
// Aggregated backup (for the backup tasks): `EcrireFichierSauvegarde(extension, ignorerAmovible,
// avertir)` writes the whole base as ONE file next to the base file (the base's name with
// `extension`), through a temporary file of a GUID name in the same folder, renamed over the
// target only once whole; an existing target that cannot be removed leaves no temporary file
// behind and answers False. The base's work session is left as it was (a backup is not a save).
// `OuvrirFichierSauvegarde` reads such a file back into the base and saves it as a plain base.
//
// Disk checks: before writing, the folder's free space (statvfs) is compared with the size the
// base takes on disk; a read-only file system or folder is refused; a network file system is
// accepted but reported in `DonnerEtatDisque`.
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/objects/Crochets.h"
#include "foundation/objects/Objet.h"
#include "foundation/objects/Version.h"

namespace korvale {

class TNetBase;
class TGestionnaireFichier;
struct TClasseNetFormatter;

// The all-bases-modified flag (process-wide): raised by the main window, cleared after a save.
bool EstToutesBasesModifiees();
void DefinirToutesBasesModifiees(bool valeur);

// What the file commands need of the windows and of the modules built later (process-wide; any
// may be absent, with the effect each line gives).
struct TServicesGestionnaireFichier {
  // The cleaning options window of a build from last year: true when confirmed. Absent: the
  // options as the caller set them (DonnerOptionsNettoyage) are taken.
  TCrochetUnique<bool()> ConfirmerOptionsNettoyage{"TServicesGestionnaireFichier::ConfirmerOptionsNettoyage"};
  // A record of the base-information table (kind, code, date and time). Absent: none.
  TCrochetUnique<void(uint8_t genre, const std::string& code, double date)>
      AjouterInformationBase{"TServicesGestionnaireFichier::AjouterInformationBase"};
  // A teacher is at work (teacher mode, with or without a record): a save then leaves the base
  // name recorded in the parameters as it was. Absent: administration mode.
  TCrochetUnique<bool()> EstProfesseurConnecte{"TServicesGestionnaireFichier::EstProfesseurConnecte"};
  // The base list's entry of the current base is marked modified. Absent: not modified.
  TCrochetUnique<bool()> EstBaseCouranteModifiee{"TServicesGestionnaireFichier::EstBaseCouranteModifiee"};
  // A client holds the base in exclusive mode (it saves it itself). Absent: no.
  TCrochetUnique<bool()> EstModeExclusif{"TServicesGestionnaireFichier::EstModeExclusif"};
  // The main window's save command. Absent: nothing is saved (answering Yes then loses
  // nothing but saves nothing: the question is not asked, see DemanderEnregistrementModifications).
  TCrochetUnique<bool()> EnregistrerModifications{"TServicesGestionnaireFichier::EnregistrerModifications"};
  // Closes the current base (the server's engine). Absent: nothing to close.
  TCrochetUnique<bool()> FermerBaseCourante{"TServicesGestionnaireFichier::FermerBaseCourante"};
  // The base list's entry of base index `indice` is marked not loaded. Absent: nothing.
  TCrochetUnique<void(int32_t indice)>
      MarquerBaseNonChargee{"TServicesGestionnaireFichier::MarquerBaseNonChargee"};
  // Whether the base list holds base index `indice` as loaded. Absent: every base is.
  TCrochetUnique<bool(int32_t indice)> EstBaseChargee{"TServicesGestionnaireFichier::EstBaseChargee"};
  // Stops the verifier of the served base. Absent: none runs.
  TCrochetUnique<void()> ArreterVerificateur{"TServicesGestionnaireFichier::ArreterVerificateur"};
  // Frees the base object of index `indice` (the application's array of bases). Absent: the
  // base's owner frees it.
  TCrochetUnique<void(int32_t indice)> LibererNetBase{"TServicesGestionnaireFichier::LibererNetBase"};
  // The teacher check of the tables (EstModificationPermiseProfesseur): the connected teacher's
  // record (0 none; absent: none), whether that teacher is a principal teacher, the preference
  // that hides the other teachers' data, whether the teacher's profile shows the other teachers'
  // data (each absent: no), and the computation of the connected teacher's data perimeter with
  // its two options (absent: refused).
  TCrochetUnique<uint32_t()>
      DonnerProfesseurConnecte{"TServicesGestionnaireFichier::DonnerProfesseurConnecte"};
  TCrochetUnique<bool()>
      EstProfesseurConnectePrincipal{"TServicesGestionnaireFichier::EstProfesseurConnectePrincipal"};
  TCrochetUnique<bool()>
      MasquerDonneesAutresProfesseurs{"TServicesGestionnaireFichier::MasquerDonneesAutresProfesseurs"};
  TCrochetUnique<bool()>
      ProfilVoitDonneesAutresProfesseurs{"TServicesGestionnaireFichier::ProfilVoitDonneesAutresProfesseurs"};
  TCrochetUnique<bool(bool optionA, bool optionB)>
      CalculerPerimetreProfesseur{"TServicesGestionnaireFichier::CalculerPerimetreProfesseur"};
  // The base object of index `indice` (the application's array of bases). Absent: none, and the
  // commands that take a base index do nothing.
  TCrochetUnique<TNetBase*(int32_t indice)> DonnerNetBase{"TServicesGestionnaireFichier::DonnerNetBase"};
  // The application's manager for a file name and a base (the server's manager class). Absent:
  // the plain manager.
  TCrochetUnique<TGestionnaireFichier*(const std::string& nom, TNetBase* base)>
      CreerGestionnaire{"TServicesGestionnaireFichier::CreerGestionnaire"};
};
// Each unit installs its members under its own name (a second unit is refused).
TServicesGestionnaireFichier& DonnerServicesGestionnaireFichier();

// Before a command that replaces or closes the current base: true at once when nothing is to be
// saved (entry not modified and the all-bases flag clear) or a client holds the base in
// exclusive mode; otherwise the user is asked (Yes/No/Cancel, "KorFichierEnregistrerToutesModifs"
// when the all-bases flag is set, else "KorFichierEnregistrerModifs"): Yes saves through the
// save command and answers whether that save succeeded, No answers true, Cancel (or a box that
// could not be shown) false. With no save command the question is not asked and the answer is
// false: nothing is dropped without the user's consent.
bool DemanderEnregistrementModifications();
// The same, then the current base is closed and the all-bases flag cleared; false when the user
// cancelled (nothing closed).
bool DemanderEnregistrementPuisFermer();
// Whether a change is allowed to the session (an event callback of the tables): true when no
// teacher record is connected; otherwise the connected teacher's data perimeter decides, with
// option A (a principal teacher, `drapeau` clear, the hiding preference off) and option B (the
// profile shows the other teachers' data, the preference off and, for a principal teacher,
// `drapeau` clear). Safe form: with a teacher connected and no perimeter computation, refused.
bool EstModificationPermiseProfesseur(bool drapeau);
// The name recorded in the base parameters for a base file: its name without folder, at most 40
// characters; empty for "Sans_Nom" (any extension, any case).
std::string NomBaseParametres(const std::string& fichier);

// A file of a teacher (".qzt") named "Name - Class.qzt" becomes "Name.qzt" (cut at the last
// " - "); any other name is answered as is.
std::string NormaliserNomFichierProfesseur(const std::string& nom);
// "Dir/Base.KOR" with suffix "_ancien" gives "Dir/Base_ancien.KOR".
std::string InsererSuffixeNomFichier(const std::string& nom, const std::string& suffixe);
// Before a new base is written over the base file `nom`: every file of the base that stands there
// (same folder, same name whatever the extension) is copied under the name with "_remplacee"
// inserted ("_ancien" would not do: every save rewrites that copy). The error text, or empty.
std::string ConserverBaseRemplacee(const std::string& nom);
// The folder that holds "Bases de données": the program's folder (DonnerRepertoireProgramme)
// unless set (the server sets its data folder, the program's folder being read-only once
// installed).
void DefinirRepertoireRacineBases(const std::string& dossier);
std::string DonnerRepertoireRacineBases();
// That folder + "Bases de données/" + the name without its extension + "/", created with
// its parents; the program folder (and a message) when it cannot be created.
std::string DonnerRepertoireBasesDeDonnees(const std::string& nom);

// What the disk holding a folder says.
struct TEtatDisque {
  bool Existe = false;
  bool LectureSeule = false;  // mounted read-only, or the folder is not writable
  bool Reseau = false;        // NFS, SMB/CIFS, FUSE, 9p ...
  uint64_t OctetsLibres = 0;  // for an unprivileged user
};
TEtatDisque DonnerEtatDisque(const std::string& dossier);
// Empty when `besoin` bytes can be written in that folder, else the reason.
std::string VerifierEcriturePossible(const std::string& dossier, uint64_t besoin);
// The bytes the base's files take on disk now.
uint64_t DonnerTailleBaseSurDisque(const TNetBase& base);

class TGestionnaireFichier : public TObject {
  KORVALE_CLASSE(TGestionnaireFichier, TObject)
 public:
  // Runs the format detection when a name is given.
  TGestionnaireFichier(const std::string& nom, TNetBase* base);

  // Hooks, in slot order.
  virtual void ChargerBase(bool depuisAnneePrecedente);
  virtual void ApresEnregistrementSous() { MettreAJourFichiersRecents(); }
  virtual void ApresChargement() { MettreAJourFichiersRecents(); }
  virtual void AvantEnregistrement();
  virtual void ApresEnregistrement();
  virtual void MettreAJourFichiersRecents() {}

  void DetecterFormatFichier();
  // The file name becomes the base's; the format is detected again.
  void LierBase(TNetBase* base);
  const TClasseNetFormatter* DonnerFormatter() const noexcept { return classe_; }
  const TypeVersion& DonnerVersionLue() const noexcept { return versionLue_; }
  bool EstDetectionEchouee() const noexcept { return detectionEchouee_; }
  const std::string& DonnerNomFichier() const noexcept { return nom_; }
  TNetBase* DonnerBase() const noexcept { return base_; }

  // `reparer`: the base is read in repair mode (OP_Reparation), its after-load repairs run.
  bool OuvrirBase(bool modePartage, bool reparer = false);
  // Builds this year's base from last year's (the manager's file): opens it, lets the user
  // confirm the cleaning options, cleans it (NettoyerBase) and saves it under `nouveauNom` (empty:
  // the base's save-as dialog asks); a base-information record of kind 0, code "1" marks it.
  // Last year's files are never written. False, with the base's data released and its entry
  // marked not loaded, when the options were not confirmed, the cleaning raised or the save
  // failed.
  bool ConstruireDepuisAnneePrecedente(const std::string& nouveauNom);
  bool EnregistrerBase();
  bool EnregistrerSous(const std::string& nom);
  bool EnregistrerUneCopieSous(const std::string& nom, const std::string& message, std::string& erreur);
  bool CreerNouvelleBase(const std::string& nom);
  std::string DonnerNomFichierSauvegarde(const std::string& extension, bool ignorerAmovible) const;
  bool EcrireCopieAgregee(const std::string& nom);
  bool EcrireFichierSauvegarde(const std::string& extension, bool ignorerAmovible, bool avertir);
  bool OuvrirFichierSauvegarde();
  // Closes the base: true at once when the base list holds it as not loaded; otherwise the
  // verifier stops, the users table is set on the connected user, the base is disconnected
  // (connection state 0), its entry marked not loaded, its data released and its files closed,
  // the application frees the base object, and the manager forgets the base.
  bool FermerBase();
  // Copies every file of the base under `nom` with "_ancien" inserted; the error text or empty.
  std::string CopierBaseEnAncien(const std::string& nom);

  // The application's manager for that name and base (freed by the caller with Free).
  static TGestionnaireFichier* DonnerGestionnaireFichier(const std::string& nom, TNetBase* base);
  // The menu "new base" on base index `indice`: the current base's changes saved or dropped as
  // the user says and the base closed (a cancel stops), then the save dialog
  // ("KorFichierEnregistrerNouveauSous", "Sans_Nom", the "Bases de données" folder) gives the
  // name (".KOR" added without an extension). A file already there is replaced only when the
  // user agrees, after it was copied under its "_ancien" name (a failed copy stops). The base
  // of that index is then created anew under that name. False when anything stopped it;
  // headless (no dialog) nothing happens.
  static bool CreerNouvelleBaseSous(int32_t indice);
  // The current base (`IndiceBaseCourante`) saved through its manager; none open: nothing.
  static bool EnregistrerBaseCourante();
  // The menu "copy of the base" on base index `indice`: the dialog ("KorFichierCreerCopieBase",
  // "KorFichierCopie" + the base's recorded name + ".KOR", in the folder last used for a copy or
  // the base's own) gives the name, checked as above; the base's file itself is refused. The
  // copy is written and its folder remembered ("RepertoireCopieDeBase"); a failure is shown.
  static bool CreerCopieBase(int32_t indice);

 protected:
  std::string nom_;
  const TClasseNetFormatter* classe_ = nullptr;
  TypeVersion versionLue_;
  bool detectionEchouee_ = false;
  TNetBase* base_;

 private:
  bool Ouvrir(bool modePartage, bool depuisAnneePrecedente, bool reparer = false);
  std::string nomNouvelleAnnee_;
};

// A base opened beside the main one: neither post-processed after opening nor re-registered
// after a save as.
class TGestionnaireFichierBaseAuxiliaire : public TGestionnaireFichier {
  KORVALE_CLASSE(TGestionnaireFichierBaseAuxiliaire, TGestionnaireFichier)
 public:
  using TGestionnaireFichier::TGestionnaireFichier;
  void ChargerBase(bool) override {}
  void ApresEnregistrementSous() override {}
};

}  // namespace korvale
