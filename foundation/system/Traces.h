// Simple traces: a named text file to which lines are appended when the trace's
// level allows it.
//
// A trace starts off (level 0). `Tracer` (message, level) writes when the level is
// at most the current one, so a message of level 0 or below is always written.
// Each line opens, appends to and closes the file (an exclusive lock is held for
// the line), so a trace survives a crash and can be read while the server runs.
// A dated line starts "dd/mm/yyyy hh:nn:ss : " (local time). Lines end with CR LF.
//
// Failures: writing never raises and reports nothing; a line that cannot be
// written (folder or file refused) is lost.
//
// Null traces: the free functions below accept a null trace and then do nothing,
// so callers may trace through a trace that was never created.
//
// Ownership and threads: traces are created with `new` by their users, at start-up,
// and used from the main thread. A process-wide list holds every live trace;
// `TerminerTraces` (registered as a class finaliser by the first trace, so run by
// `FinaliserClasses` at shutdown) frees those still in it. The list is locked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/BaseRegistre.h"

namespace korvale {

class TTraceSimple {
public:
  TTraceSimple(std::string nom, std::string nomFichier, bool date, int32_t niveauMax, bool etatPropre);
  ~TTraceSimple();
  TTraceSimple(const TTraceSimple&) = delete;
  TTraceSimple& operator=(const TTraceSimple&) = delete;

  const std::string& Nom() const { return FNom; }
  const std::string& NomFichier() const { return FNomFichier; }
  int32_t NiveauMax() const { return FNiveauMax; }
  int32_t Niveau() const { return FNiveau; }
  int32_t Indentation() const { return FIndentation; }

  // Sets the level; when it changed, "Trace activée (n)." goes to `TracerEtat` at level 1.
  void Activer(int32_t niveau);
  void Desactiver();
  void Tracer(const std::string& message, int32_t niveau);
  void TracerFormat(int32_t niveau, const char* format, ...) __attribute__((format(printf, 3, 4)));
  // Written only when `etatPropre` is set and the level allows it.
  void TracerEtat(const std::string& message, bool etatPropre, int32_t niveau);
  void Indenter();
  void Desindenter();
  // Appends one line, whatever the level.
  void Ecrire(const std::string& message);

private:
  std::string FNom;
  std::string FNomFichier;
  int32_t FNiveauMax;
  int32_t FNiveau = 0;
  int32_t FIndentation = 0;
  bool FDate;
  bool FEtatPropre;
};

// Null-safe forms.
void Activer(TTraceSimple* trace, int32_t niveau);
void Desactiver(TTraceSimple* trace);
void Tracer(TTraceSimple* trace, const std::string& message, int32_t niveau);
void TracerEtat(TTraceSimple* trace, const std::string& message, bool etatPropre, int32_t niveau);
void Indenter(TTraceSimple* trace);
void Desindenter(TTraceSimple* trace);

// Entry and exit trace points: they do nothing.
inline void TracerEntree(const char*, int32_t) {}
inline void TracerSortie(const char*, int32_t) {}

// The live traces, in creation order.
std::vector<TTraceSimple*> ListerTraces();
// Frees every trace still alive (shutdown).
void TerminerTraces();

// A trace of the program created at start-up: its file is the program's own path with the
// extension replaced by `extension` (".Reseau.traces"), its level the 32-bit value `valeur` of
// key `cle` in `ruche`, read once here (absent or unreadable: 0, off).
TTraceSimple* CreerTraceProgramme(const std::string& nom, const std::string& extension, int32_t niveauMax,
                                  bool etatPropre, TRuche ruche, const std::string& cle, const std::string& valeur);
// `trace` while it is alive, else null: `TerminerTraces` frees every trace at shutdown, so a
// trace kept by a unit is handed out only through this.
TTraceSimple* TraceVivante(TTraceSimple* trace);

}  // namespace korvale
