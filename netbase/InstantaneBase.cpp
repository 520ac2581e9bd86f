/*
 * Takes a copy of a base in memory and on disk, and puts both back on request. The constructor
 * writes the tables into a memory stream, flushes pending writes and then reads each file's bytes;
 * Retablir reads the tables back first and rewrites the files last. That order lets the files end
 * with their saved bytes, whatever the reading back did.
 */
#include "netbase/InstantaneBase.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/text/BinaryFormatter.h"
#include "netbase/ExceptionNet.h"
#include "netbase/NetBase.h"
#include "netbase/NetFichier.h"
#include "netbase/NotificationsModification.h"
#include "netbase/VerificationNetBase.h"

namespace korvale {

namespace {
std::string Raison(TResultat* r, const char* defaut) {
  // Takes ownership of the result, which is released on return; an empty trace gives the default
  // text.
  IPtr<IResultat> resultat(r);
  const std::string message = TexteTraceResultat(*resultat);
  return message.empty() ? std::string(defaut) : message;
}
}  // namespace

TInstantaneBase::TInstantaneBase(TNetBase& base) : base_(base), identifiant_(base.DonnerIdentifiantFichier()) {
  TBinaryFormatterWithSize formatter(&tables_, false);
  if (TResultat* r = base_.EnregistrerFichiers(formatter)) throw EExceptionNet(IPtr<IResultat>(r));
  if (!base_.ViderEcrituresEnAttente())
    throw EExceptionNet(IPtr<IResultat>(ErreurTemporaire("Copie de la base impossible : \xE9" "critures en attente")));
  for (int32_t i = 0; i < base_.DonnerNombreFichiers(); ++i) {
    const TNetFichier* f = base_.DonnerFichier(i);
    if (f == nullptr) continue;
    TFichierCopie copie{f->DonnerNomFichier(), std::nullopt};
    if (std::filesystem::exists(copie.Nom)) {
      std::ifstream flux(copie.Nom, std::ios::binary);
      if (!flux)
        throw EExceptionNet(IPtr<IResultat>(ErreurTemporaire("Copie de la base impossible : " + copie.Nom)));
      copie.Octets = std::string(std::istreambuf_iterator<char>(flux), {});
    }
    fichiers_.push_back(std::move(copie));
  }
}

bool TInstantaneBase::Retablir(std::string& erreur) {
  LibererFileNotifications();
  // Nothing of the reading back goes to the clients, and no write of the operation reaches the
  // disk after the files are put back.
  TGardeNiveauNotification suspension(2);
  base_.ViderEcrituresEnAttente();
  bool ok = true;
  tables_.DefinirPosition(0);
  TBinaryFormatterWithSize formatter(&tables_, false);
  base_.InitialiserDonnees();
  if (TResultat* r = base_.LireBase(&formatter, nullptr)) {
    erreur = Raison(r, "Erreur lecture base");
    ok = false;
  }
  // LireBase clears the identifier before it reads, so the one noted by the constructor is set
  // again.
  base_.DefinirIdentifiantFichier(identifiant_);
  // Emptied a second time, for notices queued while the tables were read back.
  LibererFileNotifications();
  for (const TFichierCopie& f : fichiers_) {
    std::error_code code;
    // A file absent at the time of the copy is removed. The error-code form does not throw, and a
    // file that is already absent is no error.
    if (!f.Octets) {
      std::filesystem::remove(f.Nom, code);
      continue;
    }
    std::ofstream flux(f.Nom, std::ios::binary | std::ios::trunc);
    flux.write(f.Octets->data(), std::streamsize(f.Octets->size()));
    flux.close();
    // Tested after close, because buffered bytes may reach the disk only then and a full disk
    // would otherwise go unseen.
    if (!flux) {
      erreur += (erreur.empty() ? "" : " ; ") + std::string("Fichier non r\xE9tabli : ") + f.Nom;
      ok = false;
    }
  }
  return ok;
}

}  // namespace korvale
