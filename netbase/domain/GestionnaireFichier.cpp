/*
 * Opens, creates, saves, copies and closes a base's files, and talks to the user about it through
 * message boxes. A manager made with a name first detects the file's format, and `Ouvrir` refuses
 * to go on unless that worked; it then reads a plain base directly, or unpacks a backup, saves it
 * as a plain base and opens that one. `EnregistrerBase` checks the disk, lets the base write, then
 * clears the modified state. The modified flag, the root folder and the service hooks are shared
 * by the whole process, and a hook may be absent, so it is tested before use.
 */
#include "netbase/domain/GestionnaireFichier.h"


#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "foundation/objects/Exception.h"
#include "foundation/objects/Flux.h"
#include "foundation/system/BCDirectory.h"
#include "foundation/system/BCFactoryGUID.h"
#include "foundation/system/BCFile.h"
#include "foundation/system/BCPath.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/system/Registre.h"
#include "foundation/text/ModulesRessources.h"
#include "foundation/text/Traduction.h"
#include "netbase/ExceptionNet.h"
#include "netbase/NetBase.h"
#include "netbase/NetControleBase.h"
#include "netbase/NetFichier.h"
#include "netbase/NetFormatter.h"
#include "netbase/NetXiKor.h"
#include "netbase/files/FormattersFichierKor.h"
#include "network/transport/HorlogeTransport.h"
#include "foundation/values/TexteCourt.h"
#include "netbase/files/MonoFichier.h"
#include "netbase/domain/BlocParametresBase.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/domain/NettoyageBase.h"
#include "platform/AffichageMessage.h"

namespace korvale {

namespace {

// Enough by itself to make `DemanderEnregistrementModifications` ask, even when the current base
// is unchanged. A successful save and a close both clear it.
bool g_toutesBasesModifiees = false;
std::string g_racineBases;
TServicesGestionnaireFichier g_services;

// Answers of a Yes/No/Cancel box.
constexpr uint32_t kOuiNonAnnuler = 1 | 2 | 4;
// The answer that lets the caller go on without saving; any answer other than this one and Yes
// counts as a cancel.
constexpr int32_t kReponseNon = 7;

const char* const kTitreLecture = "Lecture de la base impossible";
const char* const kEcritureEnErreur = "Ecriture du fichier en erreur";

void Montrer(const std::string& message, const std::string& titre = {}) {
  AfficherMessage(true, message, titre, kmInformationOuConfirmation, bmOk);
}

std::string SansDossier(const std::string& nom) {
  size_t p = nom.find_last_of('/');
  return p == std::string::npos ? nom : nom.substr(p + 1);
}

// Gives a folder that can be passed to the system as it is: "b.KOR" gives ".", "/b.KOR" gives "/"
// and "/a/b.KOR" gives "/a".
std::string Dossier(const std::string& nom) {
  size_t p = nom.find_last_of('/');
  return p == std::string::npos ? std::string(".") : (p == 0 ? std::string("/") : nom.substr(0, p));
}

// Magic numbers of the file systems that sit behind a network.
bool EstTypeReseau(long type) {
  // Some of these numbers have bit 31 set. Compared as unsigned they match even where `long` has
  // 32 bits and would hold them as negative.
  switch (static_cast<unsigned long>(type)) {
    case 0x6969:      // NFS
    case 0xFF534D42:  // CIFS
    case 0xFE534D42:  // SMB2
    case 0x517B:      // SMB
    case 0x65735546:  // FUSE (sshfs ...)
    case 0x01021997:  // 9p
    case 0x564C:      // NCP
    case 0x6B414653:  // AFS
    case 0x00C36400:  // Ceph
      return true;
    default:
      return false;
  }
}

}  // namespace

bool EstToutesBasesModifiees() { return g_toutesBasesModifiees; }
void DefinirToutesBasesModifiees(bool valeur) { g_toutesBasesModifiees = valeur; }

// Cuts at the last " - ": "Lycee - Maths.qzt" gives "Lycee.qzt", and "A - B - C.qzt" gives "A -
// B.qzt". Names with another extension, without the separator, or with nothing before it come back
// unchanged.
std::string NormaliserNomFichierProfesseur(const std::string& nom) {
  if (nom.size() < 4 || TPath::DonnerExtension(nom) != ".qzt") return nom;
  // Backwards from 3 characters before the end.
  const size_t depart = nom.size() >= 3 ? nom.size() - 3 : 0;
  size_t p = nom.rfind(" - ", depart);
  if (p == std::string::npos || p == 0) return nom;
  return nom.substr(0, p) + ".qzt";
}

// The extension includes its dot: "/a/b.KOR" with "_ancien" gives "/a/b_ancien.KOR". A name
// without extension gets the suffix at its end.
std::string InsererSuffixeNomFichier(const std::string& nom, const std::string& suffixe) {
  std::string ext = TPath::DonnerExtension(nom);
  return nom.substr(0, nom.size() - ext.size()) + suffixe + ext;
}


void DefinirRepertoireRacineBases(const std::string& dossier) { g_racineBases = dossier; }
std::string DonnerRepertoireRacineBases() { return g_racineBases.empty() ? DonnerRepertoireProgramme() : g_racineBases; }

// Makes the base's own folder under the root and answers it with a final "/". When it cannot be
// made, the user is told and the root folder is answered, so the caller still gets a folder.
std::string DonnerRepertoireBasesDeDonnees(const std::string& nom) {
  std::string programme = DonnerRepertoireRacineBases();
  if (programme.back() != '/') programme += '/';
  std::string n = SansDossier(nom);
  // Four characters go, the dot and three letters: "Lycee.KOR" gives "Lycee".
  if (!TPath::DonnerExtension(n).empty() && n.size() >= 4) n = n.substr(0, n.size() - 4);
  std::string dossier = programme + "Bases de donn\xE9" "es/" + n;
  // An empty `nom`, as `CreerNouvelleBaseSous` passes, leaves the path already ending in "/", and
  // a second one must not be added.
  if (dossier.back() != '/') dossier += '/';
  if (!TDirectory::Creer(dossier)) {
    Montrer(Traduire("KorFichierErreurCreationDossier"));
    return programme;
  }
  return dossier;
}

// When the first system call fails the default state is returned, which `VerifierEcriturePossible`
// reports as a missing folder.
TEtatDisque DonnerEtatDisque(const std::string& dossier) {
  TEtatDisque e;
  struct statvfs v;
  if (::statvfs(dossier.c_str(), &v) != 0) return e;
  e.Existe = true;
  // `f_bavail` counts the blocks open to ordinary users, without the system's reserve, in units of
  // `f_frsize`: 1000 blocks of 4096 give 4096000 bytes. The cast comes first so that the product
  // is made in 64 bits.
  e.OctetsLibres = static_cast<uint64_t>(v.f_bavail) * v.f_frsize;
  // Either reason is enough: the file system is mounted read-only, or this user may not write in
  // the folder.
  e.LectureSeule = (v.f_flag & ST_RDONLY) != 0 || ::access(dossier.c_str(), W_OK) != 0;
  struct statfs f;
  if (::statfs(dossier.c_str(), &f) == 0) e.Reseau = EstTypeReseau(static_cast<long>(f.f_type));
  return e;
}

// Answers an empty text when writing is possible, else the reason to show. With a `besoin` of 0
// the space test cannot fail, which leaves existence and write permission.
std::string VerifierEcriturePossible(const std::string& dossier, uint64_t besoin) {
  TEtatDisque e = DonnerEtatDisque(dossier);
  if (!e.Existe) return "Le dossier " + dossier + " n'existe pas";
  if (e.LectureSeule) return "Le dossier " + dossier + " est en lecture seule";
  if (e.OctetsLibres < besoin)
    return "Espace disque insuffisant dans " + dossier + " (" + std::to_string(besoin) + " octets n\xE9" "cessaires, " +
           std::to_string(e.OctetsLibres) + " disponibles)";
  return {};
}

// Serves as the estimate of what the next save needs. A file that is missing or empty adds
// nothing, so a base not yet on disk counts as 0.
uint64_t DonnerTailleBaseSurDisque(const TNetBase& base) {
  uint64_t total = 0;
  for (int32_t i = 0; i < base.DonnerNombreFichiers(); ++i)
    if (TNetFichier* f = base.DonnerFichier(i)) {
      int64_t t = TFile::DonnerTaille(f->DonnerNomFichier());
      if (t > 0) total += static_cast<uint64_t>(t);
    }
  return total;
}

// ---------------------------------------------------------------------------------------------

TGestionnaireFichier::TGestionnaireFichier(const std::string& nom, TNetBase* base) : nom_(nom), base_(base) {
  // Callers that only want to save pass an empty name; saving needs `base_` alone, so no detection
  // is run for them.
  if (!nom_.empty()) DetecterFormatFichier();
}

void TGestionnaireFichier::DetecterFormatFichier() {
  // Failure is assumed until a format is found, so an early return or an exception leaves the
  // manager in the state that `Ouvrir` refuses.
  detectionEchouee_ = true;
  classe_ = nullptr;
  versionLue_ = TypeVersion{};
  if (!base_) return;
  // A base holds its open file without sharing, so that file cannot be read again from disk: its
  // format is the one the base has read or written it in.
  TNetFichier* principal = base_->DonnerFichier(0);
  if (principal && principal->EstOuvert() && nom_ == base_->DonnerNomFichier()) {
    classe_ = TNetFormatter::ChercherClasseEcriture(*principal);
    versionLue_ = base_->DonnerVersionFichier();
    detectionEchouee_ = classe_ == nullptr;
    return;
  }
  try {
    base_->DetecterFormat(nom_, classe_, versionLue_);
    detectionEchouee_ = false;
  } catch (const Exception& e) {
    Montrer(e.Message());
  }
}

// The name and the detected format go together, so a new base means a new detection. With a null
// base the name is emptied and the detection stays failed.
void TGestionnaireFichier::LierBase(TNetBase* base) {
  base_ = base;
  nom_ = base ? base->DonnerNomFichier() : std::string();
  DetecterFormatFichier();
}

// Second half of `Ouvrir`, run once the base has been read. It reports a stop by raising
// `EExceptionAbandonLecture`, which `Ouvrir` catches without a message before it frees the data.
void TGestionnaireFichier::ChargerBase(bool depuisAnneePrecedente) {
  if (depuisAnneePrecedente) {
    // Confirmed options, the cleaning (which raises to stop), then the new name. A cancel or a
    // failed save ends the opening silently: the caller releases the cleaned data, which never
    // reach last year's files.
    auto nonChargee = [this] {
      if (g_services.MarquerBaseNonChargee) g_services.MarquerBaseNonChargee(base_->DonnerIndex());
    };
    bool construite = false;
    if (!g_services.ConfirmerOptionsNettoyage || g_services.ConfirmerOptionsNettoyage()) {
      // Whatever the cleaning raises, the base is marked as not loaded first, then the exception
      // goes on to `Ouvrir`, which shows it when it is an `Exception`.
      try {
        NettoyerBase();
      } catch (...) {
        nonChargee();
        throw;
      }
      construite = EnregistrerSous(nomNouvelleAnnee_);
      if (construite && g_services.AjouterInformationBase)
        g_services.AjouterInformationBase(0, "1", HorlogeMuraleSysteme().Maintenant());
    }
    if (!construite) {
      nonChargee();
      throw EExceptionAbandonLecture({}, 6);
    }
    return;
  }
  const TypeVersion programme = base_->DonnerVersionCourante();
  // The missing files are counted only when this comparison does not find the file older than the
  // running program; an older base goes straight to the list of recent files.
  if (!EstVersionAnterieureAVersion(base_->DonnerVersionFichier(), programme, 3)) {
    int32_t absents = base_->NombreFichiersAbsents();
    if (absents > 0) {
      // Headless, the question is not shown and the answer is not Yes: the opening stops.
      std::string texte = Traduire("KorPreferenceFichiersmanquants") + " (" + std::to_string(absents) + ")";
      int32_t r = AfficherMessage(true, texte, Traduire("KorPreferenceBaseKORVALEIncomplete"), kmConseil, 4);
      // 6 is the box's Yes; the 6 given to the exception is a code of its own.
      if (r != 6) throw EExceptionAbandonLecture({}, 6);
    }
  }
  MettreAJourFichiersRecents();
}

bool TGestionnaireFichier::OuvrirBase(bool modePartage, bool reparer) { return Ouvrir(modePartage, false, reparer); }

// The new name travels in a member because `ChargerBase` needs it at the end of the reading. It is
// cleared afterwards so that a later opening cannot pick it up.
bool TGestionnaireFichier::ConstruireDepuisAnneePrecedente(const std::string& nouveauNom) {
  nomNouvelleAnnee_ = nouveauNom;
  const bool ok = Ouvrir(false, true);
  nomNouvelleAnnee_.clear();
  return ok;
}

// The detected class chooses the path: the two plain formats are read here, the aggregated one
// goes to `OuvrirFichierSauvegarde`, and any other class ends in a message and false.
bool TGestionnaireFichier::Ouvrir(bool modePartage, bool depuisAnneePrecedente, bool reparer) {
  if (detectionEchouee_ || !base_) return false;
  if (classe_ == ClasseNetFormatter<TKorFormatterFichierKor>() ||
      classe_ == ClasseNetFormatter<TKorFormatterFichierKorAncien>()) {
    try {
      // Declared in the `try` block, so the repair operation covers both the reading and
      // `ChargerBase`, and is over before the clean-up below runs.
      std::optional<TNetBase::TOperation> reparation;
      if (reparer) reparation.emplace(*base_, OP_Reparation);
      TModesOuverture modes = modePartage ? TModesOuverture{GOF_LectureEcriture} : TModesOuverture{};
      if (!base_->LireDepuisFichier(nom_, modes, nullptr)) {
        base_->LibererDonnees();
        return false;
      }
      ChargerBase(depuisAnneePrecedente);
      return true;
    } catch (const EExceptionAbandonLecture&) {
    } catch (const Exception& e) {
      Montrer(e.Message(), kTitreLecture);
    }
    // Both handlers arrive here. An abandon comes without a message, since it follows the user's
    // answer or a failure already dealt with.
    base_->LibererDonnees();
    base_->FermerFichiers();
    return false;
  }
  // A backup file is unpacked as it is, never built from.
  if (classe_ == ClasseNetFormatter<TKorFormatterFichierKorAgrege>()) return !depuisAnneePrecedente && OuvrirFichierSauvegarde();
  // A version 10.0.2 file is told to be too recent; a 10.0.0 file that gets here is called
  // unrecognised.
  if (!EstVersionAnterieureOuEgaleANumeros(versionLue_, {10, 0, 1}))
    Montrer(Traduire("KorConstVersionUlterieure"), kTitreLecture);
  else
    Montrer("Format de fichier non reconnu : " + nom_, kTitreLecture);
  return false;
}

void TGestionnaireFichier::AvantEnregistrement() {
  // A teacher's save (a teacher's file, or teacher mode) leaves the school's recorded name alone.
  if (!base_ || EstModeFichierProfesseur() || (g_services.EstProfesseurConnecte && g_services.EstProfesseurConnecte()))
    return;
  const TServicesDomaineBase& domaine = DonnerServicesDomaineBase();
  TParametresBaseFichier* parametres = domaine.DonnerParametres ? domaine.DonnerParametres(base_->DonnerIndex()) : nullptr;
  if (parametres == nullptr) return;
  // Written into the parameters in memory, so it must happen before the base writes them. The
  // capacity bounds the text to its field in the block.
  EcrireTexteCourt(parametres->P.data() + P_NOM_BASE, CAPACITE_NOM_BASE, NomBaseParametres(base_->DonnerNomFichier()));
}

// The answer keeps the extension: "/a/Lycee.KOR" gives "Lycee.KOR", cut to the field's capacity.
// Only the comparison uses the lower-case stem, so "Sans_Nom.KOR", the name proposed for a new
// base, gives an empty name.
std::string NomBaseParametres(const std::string& fichier) {
  const std::string nom = SansDossier(fichier);
  const size_t point = nom.find_last_of('.');
  std::string racine = nom.substr(0, point);
  for (char& c : racine) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (racine == "sans_nom") return {};
  return nom.substr(0, CAPACITE_NOM_BASE);
}

TServicesGestionnaireFichier& DonnerServicesGestionnaireFichier() { return g_services; }

// True means that the caller may go on, not that something was saved: it is also the answer when
// nothing changed, in exclusive mode, and after No. After Yes it is the save's own result.
bool DemanderEnregistrementModifications() {
  const bool modifiee = g_services.EstBaseCouranteModifiee && g_services.EstBaseCouranteModifiee();
  if ((!modifiee && !EstToutesBasesModifiees()) || (g_services.EstModeExclusif && g_services.EstModeExclusif()))
    return true;
  // Without a way to save, the question is not asked and the caller is stopped, so the changes are
  // not dropped unnoticed.
  if (!g_services.EnregistrerModifications) return false;
  const std::string texte =
      Traduire(EstToutesBasesModifiees() ? "KorFichierEnregistrerToutesModifs" : "KorFichierEnregistrerModifs");
  const int32_t reponse = AfficherMessage(true, texte, {}, kmConfirmation, kOuiNonAnnuler);
  if (reponse == reponseOui) return g_services.EnregistrerModifications();
  return reponse == kReponseNon;
}

// With no teacher connected everything is permitted; otherwise the perimeter hook decides from two
// options, and its absence means no.
bool EstModificationPermiseProfesseur(bool drapeau) {
  const TServicesGestionnaireFichier& s = g_services;
  if (!s.DonnerProfesseurConnecte || s.DonnerProfesseurConnecte() == 0) return true;
  // An absent hook counts as false, so without `MasquerDonneesAutresProfesseurs` nothing is
  // hidden.
  const auto oui = [](const TCrochetUnique<bool()>& f) { return f && f(); };
  const bool principal = oui(s.EstProfesseurConnectePrincipal);
  const bool masquer = oui(s.MasquerDonneesAutresProfesseurs);
  // `masquer` turns both options off. For a principal teacher whose profile sees the others' data,
  // `drapeau` false gives both options true and `drapeau` true gives both false. For one who is
  // not principal, the first is false and the second follows the profile whatever `drapeau` says.
  const bool optionA = principal && !drapeau && !masquer;
  const bool optionB = oui(s.ProfilVoitDonneesAutresProfesseurs) && !masquer && (!principal || !drapeau);
  return s.CalculerPerimetreProfesseur && s.CalculerPerimetreProfesseur(optionA, optionB);
}

// The flag is cleared after a No as well, because the unsaved changes go away with the closed
// base.
bool DemanderEnregistrementPuisFermer() {
  if (!DemanderEnregistrementModifications()) return false;
  if (g_services.FermerBaseCourante) g_services.FermerBaseCourante();
  DefinirToutesBasesModifiees(false);
  return true;
}

bool TGestionnaireFichier::EnregistrerBase() {
  if (!base_) return false;
  // The need is taken as the present size of the base's files, that is, room for one more full set
  // while the old one still stands.
  std::string refus = VerifierEcriturePossible(Dossier(base_->DonnerNomFichier()), DonnerTailleBaseSurDisque(*base_));
  if (!refus.empty()) {
    Montrer(refus, kEcritureEnErreur);
    return false;
  }
  try {
    // Has to come before the write, or the name in the saved parameters would be the previous one.
    AvantEnregistrement();
    // The previous save becomes the "_ancien" files in the same switch as the new one.
    TResultat* r = base_->EnregistrerEtParametres(nullptr, true);
    if (r && r->EstErreur()) {
      Montrer(r->DonnerMessage(), kEcritureEnErreur);
      return false;
    }
    ApresEnregistrement();
    return true;
  } catch (const EExceptionEcritureFichier& e) {
    Montrer(kEcritureEnErreur + std::string(" : ") + e.Message());
  } catch (const Exception& e) {
    Montrer(e.Message());
  }
  return false;
}

void TGestionnaireFichier::ApresEnregistrement() {
  base_->DonnerSession().Fermer();
  // The save has already succeeded here, so trouble with the "_ancien" copy is only shown as a
  // warning and `EnregistrerBase` still answers true.
  const std::string erreur = base_->PrendreAvertissementAncien();
  if (!erreur.empty()) AfficherMessage(true, erreur, "Copie _ancien", kmConfirmation, bmOk);
  DefinirToutesBasesModifiees(false);
}

// Copies each regular file sharing the stem, not just the one named, since a base can have several
// files: "Lycee.KOR" becomes "Lycee_remplacee.KOR" and its neighbours follow. An empty answer
// means success, else it is the text to show.
std::string ConserverBaseRemplacee(const std::string& nom) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path cible(nom);
  // Copies made during the walk may turn up in it, but their stem is "Lycee_remplacee", not
  // "Lycee", so they are not copied again. A folder that cannot be opened gives no entry and
  // leaves its error in `ec` for the last line.
  for (const auto& entree : fs::directory_iterator(cible.parent_path().empty() ? "." : cible.parent_path(), ec)) {
    if (!entree.is_regular_file() || entree.path().stem() != cible.stem()) continue;
    const std::string copie = InsererSuffixeNomFichier(entree.path().string(), "_remplacee");
    if (!fs::copy_file(entree.path(), copie, fs::copy_options::overwrite_existing, ec))
      return "Copie de la base remplac\xE9" "e impossible : " + copie;
  }
  return ec ? "Copie de la base remplac\xE9" "e impossible : " + ec.message() : std::string();
}

bool TGestionnaireFichier::EnregistrerBaseCourante() {
  TNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  if (base == nullptr) return false;
  TGestionnaireFichier* gestionnaire = DonnerGestionnaireFichier({}, base);
  const bool fait = gestionnaire->EnregistrerBase();
  gestionnaire->Free();
  return fait;
}

// The hook may supply a manager of a derived class; when it is absent or answers null, a plain one
// is made. The caller owns the result and ends it with `Free`.
TGestionnaireFichier* TGestionnaireFichier::DonnerGestionnaireFichier(const std::string& nom, TNetBase* base) {
  if (g_services.CreerGestionnaire)
    if (TGestionnaireFichier* g = g_services.CreerGestionnaire(nom, base)) return g;
  return new TGestionnaireFichier(nom, base);
}

bool TGestionnaireFichier::CreerNouvelleBaseSous(int32_t indice) {
  if (!DemanderEnregistrementPuisFermer()) return false;
  std::string nom, dossier;
  bool existe = false;
  if (!ChoisirNomFichierBase(TraduireCleOuDefaut("KorFichierEnregistrerNouveauSous", "Enregistrer la nouvelle base sous"),
                             "Sans_Nom", DonnerRepertoireBasesDeDonnees({}), nom, dossier, existe))
    return false;
  // The files about to be overwritten are copied first, and a failed copy stops the creation while
  // they are still whole.
  if (existe) {
    const std::string erreur = ConserverBaseRemplacee(nom);
    if (!erreur.empty()) {
      Montrer(erreur, kEcritureEnErreur);
      return false;
    }
  }
  // Fetched only after the close: `FermerBase` hands its base to `LibererNetBase`, so a pointer
  // taken earlier might no longer be valid.
  TNetBase* base = g_services.DonnerNetBase ? g_services.DonnerNetBase(indice) : nullptr;
  if (base == nullptr) return false;
  TGestionnaireFichier* g = DonnerGestionnaireFichier({}, base);
  const bool ok = g->CreerNouvelleBase(nom);
  g->Free();
  return ok;
}

bool TGestionnaireFichier::CreerCopieBase(int32_t indice) {
  TNetBase* base = g_services.DonnerNetBase ? g_services.DonnerNetBase(indice) : nullptr;
  IChoixNomFichier* choix = DonnerChoixNomFichier();
  if (base == nullptr || choix == nullptr) return false;
  // The box starts in the folder of the session's last copy, or else in the folder the list gives
  // for this base.
  std::string initial = LireValeurSession("RepertoireCopieDeBase");
  if (initial.empty()) initial = choix->DonnerDossierBaseListe(indice);
  const std::string propose = TraduireCleOuDefaut("KorFichierCopie", "Copie de ") + choix->DonnerNomBaseListe(indice) + ".KOR";
  std::string nom, dossier;
  bool existe = false;
  if (!ChoisirNomFichierBase(TraduireCleOuDefaut("KorFichierCreerCopieBase", "Cr\xE9" "er une copie de la base"), propose,
                             initial, nom, dossier, existe))
    return false;
  // A copy over the base's own file would destroy the base it copies.
  if (nom == base->DonnerNomFichier()) {
    Montrer("La copie ne peut pas remplacer la base : " + nom, kEcritureEnErreur);
    return false;
  }
  TGestionnaireFichier* g = DonnerGestionnaireFichier({}, base);
  std::string erreur;
  const bool ok = g->EnregistrerUneCopieSous(nom, TraduireCleOuDefaut("EcnMenusCopieDeLaBase", "Copie de la base"), erreur);
  g->Free();
  // The chosen folder is remembered even when the copy failed, so a second try starts there.
  EcrireValeurSession("RepertoireCopieDeBase", dossier);
  if (!ok) Montrer(erreur.empty() ? kEcritureEnErreur + std::string(" : ") + nom : erreur, kEcritureEnErreur);
  return ok;
}

// An empty answer means success, but also that there was no base or no name to copy.
std::string TGestionnaireFichier::CopierBaseEnAncien(const std::string& nom) {
  if (!base_ || nom.empty()) return {};
  TErreur* e = base_->CopierSous(InsererSuffixeNomFichier(nom, "_ancien"));
  return e ? e->DonnerMessage() : std::string();
}

bool TGestionnaireFichier::EnregistrerSous(const std::string& nom) {
  if (!base_) return false;
  const std::string avant = base_->DonnerNomFichier();
  // Without a new name there is no target folder to check here, so the base is left to find out
  // for itself.
  if (!nom.empty()) {
    std::string refus = VerifierEcriturePossible(Dossier(nom), DonnerTailleBaseSurDisque(*base_));
    if (!refus.empty()) {
      Montrer(refus, kEcritureEnErreur);
      return false;
    }
  }
  try {
    base_->EnregistrerSous({}, nullptr, nom);
    // The manager's name and format describe the old file once the base has moved to a new one, so
    // they are detected again.
    if (base_->DonnerNomFichier() != avant) LierBase(base_);
    ApresEnregistrementSous();
    return true;
  } catch (const EExceptionEcritureFichier& e) {
    Montrer(kEcritureEnErreur + std::string(" : ") + e.Message());
  } catch (const Exception&) {
  }
  return false;
}

// The reason for a failure is handed back in `erreur` rather than shown; `CreerCopieBase` shows
// it. There is no `LierBase` here, so the manager keeps its name.
bool TGestionnaireFichier::EnregistrerUneCopieSous(const std::string& nom, const std::string& message,
                                                   std::string& erreur) {
  (void)message;  // the wait window's text; no window in the engine
  erreur.clear();
  if (!base_) return false;
  erreur = VerifierEcriturePossible(Dossier(nom), DonnerTailleBaseSurDisque(*base_));
  if (!erreur.empty()) return false;
  try {
    if (TErreur* e = base_->EnregistrerUneCopieSous(nom)) {
      erreur = e->DonnerMessage();
      return false;
    }
    return true;
  } catch (const Exception& e) {
    erreur = e.Message();
  }
  return false;
}

bool TGestionnaireFichier::CreerNouvelleBase(const std::string& nom) {
  if (!base_) return false;
  std::string refus = VerifierEcriturePossible(Dossier(nom), 0);
  if (!refus.empty()) {
    Montrer(refus);
    return false;
  }
  try {
    const std::string avant = base_->DonnerNomFichier();
    // The order matters: the base is emptied, its files are created, then the base's after-load
    // step runs, and the manager's own step comes last, once its name matches the new file.
    base_->Reinitialiser();
    base_->CreerBase(nom, {}, nullptr);
    base_->ApresChargement();
    if (base_->DonnerNomFichier() != avant) LierBase(base_);
    ApresChargement();
    return true;
  } catch (const Exception& e) {
    Montrer(e.Message());
  }
  return false;
}

// "/a/b.KOR" with ".SAV" gives "/a/b.SAV". A base without a file name has no place for a backup,
// hence the empty answer that `EcrireFichierSauvegarde` stops on.
std::string TGestionnaireFichier::DonnerNomFichierSauvegarde(const std::string& extension, bool ignorerAmovible) const {
  (void)ignorerAmovible;  // removable drives are mount points like others: the base's folder
  if (!base_ || base_->DonnerNomFichier().empty()) return {};
  return TPath::ChangerExtension(base_->DonnerNomFichier(), extension);
}

// The backup is built whole in memory and only then written. It shows nothing on failure: the
// caller decides whether to warn.
bool TGestionnaireFichier::EcrireCopieAgregee(const std::string& nom) {
  try {
    TFluxMemoire flux;
    TKorFormatterFichierKorAgrege formatter(&flux, base_);
    TResultat* r = formatter.EcrireFichierAgrege(nullptr);
    if (r && r->EstErreur()) return false;
    const auto& o = flux.Donnees();
    return TFile::EcrireEntier(nom, o.data(), o.size());
  } catch (const Exception&) {
    return false;
  }
}

bool TGestionnaireFichier::EcrireFichierSauvegarde(const std::string& extension, bool ignorerAmovible, bool avertir) {
  const std::string cible = DonnerNomFichierSauvegarde(extension, ignorerAmovible);
  if (cible.empty()) return false;
  std::string guid = TBCFactoryGUID::CreerGUID();
  // An empty identifier would make the temporary path name the folder itself.
  if (guid.empty()) return false;
  // In the same folder as the target because `rename` cannot move a file from one file system to
  // another.
  const std::string temporaire = Dossier(cible) + "/" + guid;
  ISessionDeTravail& session = base_->DonnerSession();
  // Noted so that a session closed by the writing is opened again below, while one that was closed
  // from the start stays closed.
  const bool ouverte = session.EstOuverte();
  bool ok = false;
  if (EcrireCopieAgregee(temporaire)) {
    // Renamed over the previous backup, which stays whole until then.
    ok = std::rename(temporaire.c_str(), cible.c_str()) == 0;
    if (!ok) ::unlink(temporaire.c_str());
  } else {
    if (avertir) Montrer(Traduire("KorGestionnaireFichierErreurEcritureFichierSauvegarde"));
    ::unlink(temporaire.c_str());
  }
  if (ouverte && !session.EstOuverte()) session.Ouvrir();
  return ok;
}

bool TGestionnaireFichier::OuvrirFichierSauvegarde() {
  if (!base_) return false;
  try {
    std::string contenu;
    if (!TFile::LireContenu(nom_, contenu)) {
      Montrer("Le fichier n'existe pas !", kTitreLecture);
      return false;
    }
    TFluxMemoire flux(std::move(contenu));
    // Set before the data are initialised and read, so that the backup's contents are taken in the
    // version they were written in.
    base_->DefinirVersion(versionLue_, true);
    base_->InitialiserDonnees();
    TKorFormatterFichierKorAgrege formatter(&flux, base_);
    TResultat* r = formatter.LireFichierAgrege(nullptr);
    if (r && r->EstErreur()) {
      Montrer(r->DonnerMessage(), kTitreLecture);
      base_->LibererDonnees();
      return false;
    }
    // After a conversion the data are in the current form, so the base must take the current
    // version before `EnregistrerSous` writes it.
    if (base_->EstOperationEnCours(OP_Conversion)) base_->DefinirVersion(base_->DonnerVersionCourante(), true);
    // The unpacked base is saved as a plain base next to the backup, then opened from there.
    std::string cible = TPath::ChangerExtension(nom_, ".KOR");
    if (!EnregistrerSous(cible)) {
      base_->LibererDonnees();
      return false;
    }
    // With the files closed, the new manager detects the format from the disk instead of from the
    // open file, and the plain base goes through the same loading steps as any other.
    base_->FermerFichiers();
    base_->LibererDonnees();
    TGestionnaireFichier* g = new TGestionnaireFichier(base_->DonnerNomFichier(), base_);
    bool ok = g->OuvrirBase(false);
    g->Free();
    return ok;
  } catch (const EExceptionAbandonLecture& e) {
    // Unlike `Ouvrir`, an abandon is reported here, with its code and the backup's version.
    base_->SignalerEchecLecture(e.Code(), versionLue_);
  } catch (const Exception& e) {
    Montrer(e.Message(), kTitreLecture);
  }
  base_->LibererDonnees();
  return false;
}

// Answers true on each path, so a second call or a base that is not loaded does no harm.
bool TGestionnaireFichier::FermerBase() {
  if (!base_) return true;
  // Kept aside because `base_` is null by the time the last hook needs the index.
  const int32_t indice = base_->DonnerIndex();
  const TServicesGestionnaireFichier& s = DonnerServicesGestionnaireFichier();
  if (s.EstBaseChargee && !s.EstBaseChargee(indice)) return true;
  if (s.ArreterVerificateur) s.ArreterVerificateur();
  {
    // The disconnection acts on the current base, so this base is made current for the length of
    // the block only.
    TIndiceBaseTemporaire courante(indice);
    DonnerServicesDomaineBase().PositionnerUtilisateurConnecte.Executer();
    DeconnecterBaseCourante();
  }
  if (s.MarquerBaseNonChargee) s.MarquerBaseNonChargee(indice);
  base_->LibererDonnees();
  base_->FermerFichiers();
  // Dropped before `LibererNetBase`, which may destroy the base, so the manager never holds a dead
  // pointer.
  base_ = nullptr;
  if (s.LibererNetBase) s.LibererNetBase(indice);
  return true;
}

KORVALE_ATTEINDRE_CROCHETS(GestionnaireFichier_DonnerServicesGestionnaireFichier, DonnerServicesGestionnaireFichier())

}  // namespace korvale
