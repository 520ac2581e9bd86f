/*
 * Archives the served base on a schedule: a timer tick decides whether a run is due, the run
 * copies the base and the chosen companion folders into a folder named after the day, and a
 * pruning pass then removes the oldest day folders. One settings record drives these steps, and
 * the tick moves its next due time on after a run, successful or not. The day folder's path is
 * stored in the object before any zip is built, so the zip step needs the run to have set it
 * first. Pruning recognises its folders by parsing their names and writing them again, which keeps
 * it away from anything else in the archive folder.
 */
#include "server/backup/Archivage.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "foundation/system/BCDirectory.h"
#include "foundation/system/BCPath.h"
#include "foundation/system/Traces.h"
#include "netbase/files/FichierSemaphore.h"
#include "network/transport/HorlogeTransport.h"
#include "server/JournalEvenements.h"
#include "server/backup/KorZip.h"
#include "server/backup/Sauvegarde.h"

namespace korvale {

namespace {

const char* const kCategorieArchivage = "Archivage";
// Bounds one pruning pass: gathering stops at this many day folders, and names that are not day
// folders do not count towards it.
constexpr size_t kMaxEntreesListees = 100;

// Takes digits only, so a sign or a blank fails. The length limit also keeps the product from
// overflowing: the callers allow at most four digits.
bool LireEntier(const std::string& texte, size_t min, size_t max, int32_t& valeur) {
  if (texte.size() < min || texte.size() > max) return false;
  valeur = 0;
  for (char c : texte) {
    if (c < '0' || c > '9') return false;
    valeur = valeur * 10 + (c - '0');
  }
  return true;
}

// Skips as many bytes as the folder part holds, which relies on that part keeping its trailing
// separator.
std::string NomFichier(const std::string& chemin) { return chemin.substr(TPath::DonnerDossier(chemin).size()); }

// The settings and their stored form carry the same fields under the same names: one copy serves
// both ways, the flags brought to 0 or 1.
template <class Source, class Cible>
void CopierParametresArchivage(const Source& s, Cible& c) {
  c.Actif = s.Actif ? 1 : 0;
  c.Heure = s.Heure;
  c.NbArchivesConservees = s.NbArchivesConservees;
  c.Dossier = s.Dossier;
  c.ProchainArchivage = s.ProchainArchivage;
  c.AvecPhotos = s.AvecPhotos ? 1 : 0;
  c.AvecLettresType = s.AvecLettresType ? 1 : 0;
  c.AvecDocumentsJoints = s.AvecDocumentsJoints ? 1 : 0;
}

}  // namespace

TypeParametresArchivage ParametresArchivageParDefaut(const std::string& cheminBase, TDateTime maintenant, bool decaler) {
  TypeParametresArchivage p;
  if (!cheminBase.empty())
    p.Dossier = TPath::DonnerDossier(cheminBase) + "Archives_" + TPath::ChangerExtension(NomFichier(cheminBase), "");
  // With `Heure` at 8:00 and `maintenant` at noon of day 45000 (45000.5), this gives 45000.333;
  // when `decaler` is set, the next line makes it 45001.333. The margin there is one millisecond
  // expressed in days.
  p.ProchainArchivage = std::floor(maintenant) + p.Heure;
  if (decaler && maintenant - p.ProchainArchivage > 1.0 / 86400000.0) p.ProchainArchivage += 1;
  return p;
}

void EcrireParametresArchivage(const TypeParametresArchivage& p, TParametresArchivageFichier& s) {
  CopierParametresArchivage(p, s);
}

TypeParametresArchivage LireParametresArchivage(const TParametresArchivageFichier& s) {
  TypeParametresArchivage p;
  CopierParametresArchivage(s, p);
  return p;
}

std::string NomDossierJourArchive(TDateTime date) {
  const TDateDecodee d = DecoderDate(date);
  return std::to_string(d.Mois) + "-" + std::to_string(d.Jour) + "-" + std::to_string(d.Annee);
}

bool LireNomDossierJourArchive(const std::string& nom, TDateTime& date) {
  const auto a = nom.find('-');
  const auto b = a == std::string::npos ? a : nom.find('-', a + 1);
  if (b == std::string::npos) return false;
  int32_t mois = 0, jour = 0, annee = 0;
  // The year takes everything after the second dash, so a further dash in the name fails the digit
  // test.
  if (!LireEntier(nom.substr(0, a), 1, 2, mois) || !LireEntier(nom.substr(a + 1, b - a - 1), 1, 2, jour) ||
      !LireEntier(nom.substr(b + 1), 4, 4, annee))
    return false;
  // Refuses days that do not exist, such as "2-30-2008".
  if (!EssayerEncoderDate(annee, mois, jour, date)) return false;
  // "03-7-2008" decodes to a real day but is written back as "3-7-2008", so it is refused.
  return NomDossierJourArchive(date) == nom;  // only the names archiving writes
}

TArchivage::TArchivage(IGestionnaireBaseSauvegarde& gestionnaire, const IHorlogeMurale& horloge,
                       std::string dossierProgramme)
    : FGestionnaire(gestionnaire), FHorloge(horloge), FDossierProgramme(std::move(dossierProgramme)) {
  // No shift is asked for, so an object built after `Heure` has a due time already past: unless
  // other settings replace these, the first tick with a loaded base archives at once.
  FParametres = ParametresArchivageParDefaut(FGestionnaire.DonnerCheminBase(), FHorloge.Maintenant(), false);
}

// Entry names are relative to the program folder, so they start with `relatif`. A companion folder
// that does not exist gives an empty zip and counts as success. Failures are journalled here; the
// caller only has to note the False.
bool TArchivage::ZipperDossier(const std::string& nomZip, const std::string& relatif, const std::string& extension) {
  std::vector<TEntreeZip> entrees;
  AjouterDossierAuZip(entrees, FDossierProgramme, relatif, extension, true);
  const std::string zip = TPath::Combiner(FDossierJour, nomZip);
  std::string erreur;
  if (EcrireZip(zip, entrees, erreur)) return true;
  AjouterEvenementJournal(kCategorieArchivage, JournalEvenements_RS_PrioriteErreur, "Echec archivage\r\n" + zip, erreur);
  return false;
}

// A failed step does not stop the later ones: once the lock is held, the zips are attempted even
// when the copy failed, and the result only remembers that something went wrong.
bool TArchivage::ArchiverLaBaseCourante() {
  TTraceSimple* trace = DonnerTraceArchiEtSauv();
  Tracer(trace, "ArchiverLaBaseCourante() >>> Pour archivage.", 1);
  Indenter(trace);
  bool resultat = true;
  const std::string cheminBase = FGestionnaire.DonnerCheminBase();
  const std::string nom = TPath::ChangerExtension(NomFichier(cheminBase), "_ARCH.KOR");
  // For the folder failures: journal, trace and result together. A lock that cannot be taken goes
  // to the trace alone.
  auto echec = [&](const std::string& message) {
    AjouterEvenementJournal(kCategorieArchivage, JournalEvenements_RS_PrioriteErreur, message, "");
    Tracer(trace, message, 1);
    resultat = false;
  };
  if (!TDirectory::Creer(FParametres.Dossier)) {
    echec("Impossible de cr\xE9" "er ou d'acc\xE9" "der au r\xE9pertoire des archives '" + FParametres.Dossier + "'.");
  } else {
    FDossierJour = TPath::Combiner(FParametres.Dossier, NomDossierJourArchive(FHorloge.Maintenant()));
    // A day folder already there is accepted, so a second run on the same day writes under the
    // same names. A plain mkdir is enough, since the parent was ensured just above.
    if (!TDirectory::Existe(FDossierJour) && ::mkdir(FDossierJour.c_str(), 0755) != 0) {
      echec("Impossible de cr\xE9" "er ou d'acc\xE9" "der au sous-r\xE9pertoire d'archivage '" + FDossierJour + "'.");
    } else {
      FCheminArchive = TPath::Combiner(FDossierJour, nom);
      TypeFichierSemaphore verrou;
      // Held from the copy through the last zip, so that whoever honours the semaphore never meets
      // a half-filled archive.
      if (!CreerFichierSemaphore(verrou, FCheminArchive)) {
        Tracer(trace, "Impossible de cr\xE9" "er le  fichier s\xE9maphore '" + TPath::ChangerExtension(FCheminArchive, ".sem") + "'.",
               1);
        resultat = false;
      } else {
        std::string erreur;
        if (FGestionnaire.EnregistrerUneCopieSous(FCheminArchive, erreur)) {
          AjouterEvenementJournal(kCategorieArchivage, JournalEvenements_RS_PrioriteInfo, "Succ\xE8s archivage", FCheminArchive);
        } else {
          AjouterEvenementJournal(kCategorieArchivage, JournalEvenements_RS_PrioriteErreur, "Echec archivage\r\n" + FCheminArchive,
                                  erreur);
          resultat = false;
        }
        const std::string n = std::to_string(FGestionnaire.DonnerNumeroBase());
        if (FParametres.AvecPhotos && !ZipperDossier("PHOTO.zip", "PHOTO/" + n, ".jpg")) resultat = false;
        if (FParametres.AvecLettresType && !ZipperDossier("Courrier.zip", "Courrier", "")) resultat = false;
        if (FParametres.AvecDocumentsJoints && !ZipperDossier("DocJoint.zip", "DocJoint/" + n, "")) resultat = false;
        LibererFichierSemaphore(verrou);
      }
    }
  }
  if (!resultat) FEnErreur = true;
  // Comes after the copy so that a day folder just made counts among those kept. It runs after a
  // failed archiving too.
  DetruireAnciennesArchivesSiBesoin();
  Desindenter(trace);
  Tracer(trace, "ArchiverLaBaseCourante() <<<", 1);
  return resultat;
}

// With 18 day folders and 15 to keep, the three oldest are tried. If the second of them is locked,
// the count still falls from 18 to 15 and only two are deleted.
int32_t TArchivage::DetruireAnciennesArchivesSiBesoin() {
  namespace fs = std::filesystem;
  TTraceSimple* trace = DonnerTraceArchiEtSauv();
  Tracer(trace, "DetruireAnciennesArchivesSiBesoin >>>", 1);
  Indenter(trace);
  struct TEntree {
    std::string Nom;
    int32_t Jour;
  };
  std::vector<TEntree> entrees;
  std::error_code ec;
  std::vector<std::string> noms;
  // The error-code forms do not throw: an archive folder that cannot be opened gives an empty list
  // and an answer of 0.
  for (fs::directory_iterator it(FParametres.Dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
    // The link test is needed as well, because is_directory follows links.
    if (it->is_symlink(ec) || !it->is_directory(ec)) continue;
    noms.push_back(it->path().filename().string());
  }
  std::sort(noms.begin(), noms.end());  // a stable listing order: ties go to the first name
  for (const std::string& nom : noms) {
    TDateTime date = 0;
    if (!LireNomDossierJourArchive(nom, date)) continue;
    entrees.push_back({nom, JourEntier(date)});
    if (entrees.size() >= kMaxEntreesListees) break;
  }
  int32_t detruits = 0;
  bool echec = false;
  // Zero or a negative number means keep none: every listed folder is then tried, today's
  // included.
  const size_t conserves = FParametres.NbArchivesConservees > 0 ? static_cast<size_t>(FParametres.NbArchivesConservees) : 0;
  // Oldest first; every entry tried leaves the count, deleted or not, so a folder that stays is
  // never replaced by a younger one.
  std::stable_sort(entrees.begin(), entrees.end(), [](const TEntree& a, const TEntree& b) { return a.Jour < b.Jour; });
  size_t restants = entrees.size();
  for (const TEntree& e : entrees) {
    if (restants <= conserves) break;
    --restants;
    const std::string dossier = TPath::Combiner(FParametres.Dossier, e.Nom);
    TypeFichierSemaphore verrou;
    // The lock file sits beside the folder, not inside it, so deleting the folder does not take
    // the lock away before it is released.
    if (!CreerFichierSemaphore(verrou, dossier + ".sem")) {
      Tracer(trace, "Impossible de cr\xE9" "er le s\xE9maphore '" + dossier + ".sem'.", 1);
      continue;
    }
    if (auto erreur = TDirectory::Supprimer(dossier, true)) {
      Tracer(trace, erreur->Message, 1);
      echec = true;
    } else {
      ++detruits;
    }
    LibererFichierSemaphore(verrou);
  }
  // One message for the whole pass, however many deletions failed; a folder skipped for its lock
  // raises none.
  if (echec && FSurMessage) FSurMessage("KorArchivageEtSauvegardePbSurvenuLorsDestruction", 10000);
  Desindenter(trace);
  Tracer(trace, "DetruireAnciennesArchivesSiBesoin <<<", 1);
  return detruits;
}

bool TArchivage::VerifierArchivage() {
  if (!FGestionnaire.EstBaseChargee() || FGestionnaire.DonnerCheminBase().empty() || !FParametres.Actif) return false;
  const TDateTime maintenant = FHorloge.Maintenant();
  // The millisecond of tolerance lets a tick through when rounding puts it just short of the due
  // time.
  if (maintenant < FParametres.ProchainArchivage - 1.0 / 86400000.0) return false;
  const bool ok = ArchiverLaBaseCourante();
  // Counted from the tick's own time, not from the end of the run: a due time that passes during a
  // long archiving is caught by the next tick. A run at 45000.34 for 8:00 gives 45001.333, while
  // an overdue run at 45000.1 gives 45000.333, later the same day.
  TDateTime prochain = std::floor(maintenant) + FParametres.Heure;
  while (!(prochain > maintenant)) prochain += 1;
  FParametres.ProchainArchivage = prochain;
  std::string erreur;
  FGestionnaire.EnregistrerParametres(erreur);
  if (!ok && FSurMessage) FSurMessage("KorArchivageEtSauvegardePbArchivage", 5000);
  return true;
}

}  // namespace korvale
