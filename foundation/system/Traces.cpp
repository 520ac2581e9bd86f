/*
 * Filters trace messages by level and appends the accepted ones to a text file, one line at a
 * time. `Tracer`, `TracerFormat` and `TracerEtat` each test the level, then hand the text to
 * `Ecrire`, which adds date and indentation, creates the folders and writes under a file lock.
 * Every constructor enters its object in a mutex-guarded list and the destructor takes it out;
 * `TerminerTraces` and `TraceVivante` depend on that list matching the objects alive. The mutex
 * covers the list only, not a trace's level or indentation.
 */
#include "foundation/system/Traces.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>

#include "foundation/objects/ClasseFinalisable.h"

namespace korvale {

namespace {

// Built on first use, so a trace created during static initialisation still finds the mutex and
// the list ready.
std::mutex& VerrouListe() {
  static std::mutex m;
  return m;
}
std::vector<TTraceSimple*>& Liste() {
  static std::vector<TTraceSimple*> l;
  return l;
}

// Creates each missing parent in turn: for "/var/log/a.txt" it tries "/var", then "/var/log". A
// bare file name, or a file directly under "/", needs no folder.
bool CreerDossierDe(const std::string& fichier) {
  size_t p = fichier.find_last_of('/');
  if (p == std::string::npos || p == 0) return true;
  const std::string dossier = fichier.substr(0, p);
  // Starting at 1 skips a leading "/", which would otherwise give an empty folder name.
  for (size_t i = 1; i <= dossier.size(); ++i) {
    if (i == dossier.size() || dossier[i] == '/') {
      std::string partie = dossier.substr(0, i);
      if (mkdir(partie.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
  }
  return true;
}

}  // namespace

TTraceSimple::TTraceSimple(std::string nom, std::string nomFichier, bool date, int32_t niveauMax, bool etatPropre)
    : FNom(std::move(nom)), FNomFichier(std::move(nomFichier)), FNiveauMax(niveauMax), FDate(date),
      FEtatPropre(etatPropre) {
  {
    std::lock_guard<std::mutex> v(VerrouListe());
    Liste().push_back(this);
  }
  // Each construction registers the finaliser; running it again costs nothing, since
  // `TerminerTraces` returns at once on an empty list.
  TClasseNonInstanciable::InscrireFinalisation(&TerminerTraces);
  // Level 0 here: this own-state line reaches the file only through a level-0 trace call.
  TracerEtat("Cr\xE9" "ation de la trace " + FNom + ".", FEtatPropre, 1);
}

TTraceSimple::~TTraceSimple() {
  Desactiver();
  std::lock_guard<std::mutex> v(VerrouListe());
  auto& l = Liste();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

void TTraceSimple::Activer(int32_t niveau) {
  if (niveau == FNiveau) return;
  FNiveau = niveau;
  TracerEtat("Trace activ\xE9" "e (" + std::to_string(niveau) + ").", FEtatPropre, 1);
}

void TTraceSimple::Desactiver() {
  if (FNiveau == 0) return;
  FNiveau = 0;
  TracerEtat("Trace d\xE9" "sactiv\xE9" "e.", FEtatPropre, 1);
}

void TTraceSimple::Tracer(const std::string& message, int32_t niveau) {
  if (niveau <= FNiveau) Ecrire(message);
}

void TTraceSimple::TracerFormat(int32_t niveau, const char* format, ...) {
  if (niveau > FNiveau) return;
  va_list args;
  va_start(args, format);
  // The first `vsnprintf` only measures and uses up its argument list, so it works on a copy and
  // `args` stays intact for the real formatting.
  va_list copie;
  va_copy(copie, args);
  int n = std::vsnprintf(nullptr, 0, format, copie);
  va_end(copie);
  std::string texte;
  if (n > 0) {
    // One extra byte for the terminating zero that `vsnprintf` writes; the second resize removes
    // it from the text.
    texte.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(texte.data(), texte.size(), format, args);
    texte.resize(static_cast<size_t>(n));
  }
  va_end(args);
  Ecrire(texte);
}

void TTraceSimple::TracerEtat(const std::string& message, bool etatPropre, int32_t niveau) {
  if (etatPropre && niveau <= FNiveau) Ecrire(message);
}

void TTraceSimple::Indenter() { FIndentation += 2; }

void TTraceSimple::Desindenter() {
  // Surplus calls stop at 0, so an unmatched `Desindenter` cannot make the indentation negative.
  if (FIndentation >= 2) FIndentation -= 2;
}

void TTraceSimple::Ecrire(const std::string& message) {
  std::string ligne;
  if (FDate) {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char date[80];
    std::snprintf(date, sizeof date, "%02d/%02d/%04d %02d:%02d:%02d", local.tm_mday, local.tm_mon + 1,
                  local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
    ligne = std::string(date) + " : ";
  }
  ligne.append(static_cast<size_t>(std::max(FIndentation, 0)), ' ');
  ligne += message;
  ligne += "\r\n";

  if (!CreerDossierDe(FNomFichier)) return;
  // The file is reopened for each line, and append mode places every write at the current end even
  // when another process has added lines meanwhile.
  int fd = open(FNomFichier.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  if (flock(fd, LOCK_EX) == 0) {
    size_t ecrit = 0;
    // `write` may accept only part of the line, so the loop resumes after the bytes already taken;
    // an interrupted call is retried, and any other failure abandons the rest.
    while (ecrit < ligne.size()) {
      ssize_t n = write(fd, ligne.data() + ecrit, ligne.size() - ecrit);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      ecrit += static_cast<size_t>(n);
    }
    flock(fd, LOCK_UN);
  }
  close(fd);
}

void Activer(TTraceSimple* trace, int32_t niveau) {
  if (trace) trace->Activer(niveau);
}
void Desactiver(TTraceSimple* trace) {
  if (trace) trace->Desactiver();
}
void Tracer(TTraceSimple* trace, const std::string& message, int32_t niveau) {
  if (trace) trace->Tracer(message, niveau);
}
void TracerEtat(TTraceSimple* trace, const std::string& message, bool etatPropre, int32_t niveau) {
  if (trace) trace->TracerEtat(message, etatPropre, niveau);
}
void Indenter(TTraceSimple* trace) {
  if (trace) trace->Indenter();
}
void Desindenter(TTraceSimple* trace) {
  if (trace) trace->Desindenter();
}

std::vector<TTraceSimple*> ListerTraces() {
  std::lock_guard<std::mutex> v(VerrouListe());
  return Liste();
}

void TerminerTraces() {
  for (;;) {
    TTraceSimple* t;
    {
      std::lock_guard<std::mutex> v(VerrouListe());
      if (Liste().empty()) return;
      // The lock is released before the delete because the destructor locks the same non-recursive
      // mutex; holding it here would deadlock.
      t = Liste().back();
    }
    delete t;  // removes itself from the list
  }
}

}  // namespace korvale

namespace korvale {

TTraceSimple* CreerTraceProgramme(const std::string& nom, const std::string& extension, int32_t niveauMax,
                                  bool etatPropre, TRuche ruche, const std::string& cle, const std::string& valeur) {
  std::error_code erreur;
  std::filesystem::path chemin = std::filesystem::read_symlink("/proc/self/exe", erreur);
  // Without a readable program path, the file gets a relative name and lands in the current
  // directory.
  if (erreur) chemin = "korvale";
  chemin.replace_extension(extension);
  auto* trace = new TTraceSimple(nom, chemin.string(), true, niveauMax, etatPropre);
  uint32_t niveau = 0;
  if (DonnerBaseRegistre().LireEntier(ruche, cle, valeur, niveau) == TStatutRegistre::srOk)
    trace->Activer(static_cast<int32_t>(niveau));
  return trace;
}

TTraceSimple* TraceVivante(TTraceSimple* trace) {
  if (trace == nullptr) return nullptr;
  // Only addresses are compared, so a pointer to a freed trace is never dereferenced.
  for (TTraceSimple* vivante : ListerTraces())
    if (vivante == trace) return trace;
  return nullptr;
}

}  // namespace korvale
