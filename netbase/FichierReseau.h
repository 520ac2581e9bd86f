#pragma once
// TFichierReseau: one base file open on disk (or a memory stream standing for one), read and
// written through a formatter of the class given at creation, which it owns.
//
// Share rules. The open mode gives the access and what other openers may do:
//   1 GOF_LectureSeule              read        others may read and write
//   2 GOF_LectureEcriture           read-write  others may read only
//   3 GOF_LectureEcritureExclusive  read-write  others may do nothing
//   any other value                 read        others may read only
// They are kept as advisory open-file-description locks (fcntl F_OFD_SETLK) on four marker bytes
// far past any data (read access, write access, deny read, deny write), shared by each holder;
// an opening is refused, as a sharing violation was, when its access meets another holder's
// denial or its denials meet another holder's access. Every open description counts, so two
// openings in one process refuse each other as two processes do. Locks are advisory: programs
// that do not take them are not stopped. The locks go with the descriptor.
//
// Creation with backup: an existing file is first moved aside in its folder (a GUID name with
// its extension); once the new file is open the copy is deleted; when the opening fails the
// copy is moved back under its name, so a failed recreation always leaves the previous file.
//
// Failures raise EFOpenError / EFCreateError (Exception.h) with the file name. Main thread only.
// Ownership: the formatter and its file stream are owned; a memory stream given is borrowed.
#include <cstdint>
#include <string>

#include "foundation/objects/Flux.h"
#include "foundation/text/BinaryFormatter.h"

namespace korvale {

enum TypeModeOuvertureFichier : uint8_t {
  GOF_Aucun = 0,
  GOF_LectureSeule = 1,
  GOF_LectureEcriture = 2,
  GOF_LectureEcritureExclusive = 3,
};

// Access and sharing of an open mode.
struct TModePartage {
  bool ecriture = false;        // the opener reads and writes
  bool refuseLecture = false;   // others may not read
  bool refuseEcriture = false;  // others may not write
};
TModePartage DonnerModePartage(uint8_t mode) noexcept;

// A formatter class: makes a formatter of that class over a stream (owned when told).
using TClasseFormatter = TCustomFormatter* (*)(TFlux* flux, bool possedeFlux);
template <class F>
TCustomFormatter* FabriqueFormatter(TFlux* flux, bool possedeFlux) {
  return new F(flux, possedeFlux);
}

class TFichierReseau : public TObjetInterfacable {
  KORVALE_CLASSE(TFichierReseau, TObjetInterfacable)

  // On a file. `reessayer`: a refused opening is attempted again a few times (a quarter of a second in
  // all), never longer, so a file held by another process does not hang the server.
  TFichierReseau(const std::string& nomFichier, bool reessayer, bool sauvegarde, bool autoriserCreation,
                 TClasseFormatter classe, uint8_t mode);
  // On a memory stream, not owned.
  TFichierReseau(TFlux* flux, TClasseFormatter classe);
  // As a copy: created on the file name as above, then filled with the whole content of the
  // source's stream (when not empty). `classe` null: the source's class.
  TFichierReseau(TFichierReseau& source, TClasseFormatter classe, bool reessayer, bool sauvegarde,
                 bool autoriserCreation, uint8_t mode, const std::string& nomFichier);
  ~TFichierReseau() override;

  TCustomFormatter& DonnerFormatter() noexcept { return *formatter_; }
  TFlux* DonnerFlux() noexcept { return formatter_->DonnerFlux(); }
  // The file stream, none over memory.
  TFluxFichier* DonnerFluxFichier() noexcept;
  TClasseFormatter DonnerClasse() const noexcept { return classe_; }
  uint8_t DonnerMode() const noexcept { return mode_; }

 protected:
  // IFormatter and IBinaryFormatter are the formatter's.
  bool DonnerInterface(const TGUID& iid, IInterface*& sortie) override;

 private:
  void OuvrirSurFichier(const std::string& nomFichier, bool reessayer, bool sauvegarde, bool autoriserCreation);
  TCustomFormatter* formatter_ = nullptr;
  TClasseFormatter classe_;
  uint8_t mode_ = GOF_LectureSeule;
};

// True when the file does not exist or could be opened now in `mode` under the share rules
// (another holder's refusal answers false). Writers that replace a file whole ask this first,
// so a file held by another server is never replaced behind its back.
bool EstFichierDisponible(const std::string& nomFichier, uint8_t mode);

// Takes the share locks of `mode` on an open descriptor; false (nothing held) when another
// holder's access or denial conflicts. Exposed for the users file, which opens its own streams.
bool PrendreVerrousPartage(int descripteur, uint8_t mode);

}  // namespace korvale
