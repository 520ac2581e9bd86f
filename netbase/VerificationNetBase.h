#pragma once
// TVerificateurNetFichiers: compares every file of a base with what is in memory, through each
// file's reading formatter (VerifierDonnee, for the control file with no item, then for each
// item of the file), and writes the differences to its tracer.
//
// VerifierFichiers answers True when every file matches; otherwise the tracer receives one
// element titled with the given title holding the result's message, then, after an empty line,
// "Détail :" and each sub-result's message on its own line; a tracer on a disk file is flushed.
// Showing the trace to a user is the caller's business (SurEchec, given the trace's file name).
// Nothing raises. Main thread only. Ownership: the base and the tracer are borrowed.
#include <functional>
#include <string>

#include "foundation/objects/Resultat.h"
#include "foundation/text/Traceur.h"

namespace korvale {

class TNetBase;
class TNetFichier;

class TVerificateurNetFichiers : public TObject {
  KORVALE_CLASSE(TVerificateurNetFichiers, TObject)
  // `traceur` none: the default tracer.
  TVerificateurNetFichiers(TNetBase* base, TCustomTraceur* traceur);

  // One file; the accumulated error or none. The file stays open.
  TResultat* Verifier(TNetFichier& fichier);
  bool VerifierFichiers(const std::string& titre);

  // Told, after a failed check, the name of the trace's file (empty for a memory tracer).
  std::function<void(const std::string& nomFichierTrace)> SurEchec;

 private:
  void Tracer(IResultat& resultat, const std::string& titre);
  TNetBase* base_;
  TCustomTraceur* traceur_;
};

// The text of a traced result: its message, then "Détail :" and one line per sub-result.
std::string TexteTraceResultat(IResultat& resultat);

}  // namespace korvale
