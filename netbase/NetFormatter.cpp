/*
 * Keeps a process-wide, ordered list of formatter descriptions and answers from it which class
 * reads a stream, which writes a file and which version a file holds. A read search takes the
 * stream's first word, then offers it with the extension and stream to one class after another
 * until one accepts. The version readers build on that search, using a temporary formatter and
 * turning exceptions into result codes.
 */
#include "netbase/NetFormatter.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/system/BCFile.h"
#include "foundation/system/BCPath.h"
#include "netbase/FichierReseau.h"
#include "netbase/NetFichier.h"

namespace korvale {
namespace {

// Built on first call, so registration works whatever order the units start in. It holds borrowed
// pointers: a description must outlive its registration.
std::vector<const TClasseNetFormatter*>& Registre() {
  static std::vector<const TClasseNetFormatter*> classes;
  return classes;
}

}  // namespace

// Low byte first: bytes 0x34 0x12 give 0x1234. A short read gives 0, like a stream under 2 bytes.
uint16_t LireSignature(TFlux& flux) {
  if (flux.Taille() < 2) return 0;
  const int64_t position = flux.Position();
  uint8_t octets[2] = {0, 0};
  flux.DefinirPosition(0);
  const int32_t lus = flux.Lire(octets, 2);
  flux.DefinirPosition(position);
  return lus == 2 ? static_cast<uint16_t>(octets[0] | octets[1] << 8) : 0;
}

TNetFormatter* TNetFormatter::CreerPourFichier(const TClasseNetFormatter* classe, TNetFichier& fichier) {
  TFichierReseau* partage = fichier.DonnerFichierReseau();
  if (!classe || !partage) return nullptr;
  TNetFormatter* formatter = classe->Creer(partage->DonnerFlux());
  // Recorded after construction, so DonnerFichier() is still none inside a formatter's
  // constructor.
  formatter->fichier_ = &fichier;
  return formatter;
}

void TNetFormatter::EnregistrerClasse(const TClasseNetFormatter* classe) {
  if (classe) Registre().push_back(classe);
}

// Registering does not filter duplicates; this removes all occurrences of the pointer and keeps
// the order of the rest.
void TNetFormatter::RetirerClasse(const TClasseNetFormatter* classe) {
  auto& r = Registre();
  r.erase(std::remove(r.begin(), r.end(), classe), r.end());
}

int32_t TNetFormatter::NombreClasses() { return static_cast<int32_t>(Registre().size()); }

const TClasseNetFormatter* TNetFormatter::DonnerClasse(int32_t i) {
  return i >= 0 && i < NombreClasses() ? Registre()[static_cast<size_t>(i)] : nullptr;
}

const TClasseNetFormatter* TNetFormatter::ChercherClasseLecture(uint16_t signature, const std::string& extension,
                                                                TFlux& flux) {
  // A copy of the list: a class's recognition may register others.
  for (const TClasseNetFormatter* classe : std::vector<const TClasseNetFormatter*>(Registre())) {
    const int64_t position = flux.Position();
    const bool reconnu = classe->EstFormatFichier(signature, extension, flux);
    // Recognition may move the stream; rewinding before the test gives the next candidate, or the
    // caller, the same starting position.
    flux.DefinirPosition(position);
    if (reconnu) return classe;
  }
  return nullptr;
}

const TClasseNetFormatter* TNetFormatter::ChercherClasseLecture(const std::string& extension, TFlux& flux) {
  return ChercherClasseLecture(LireSignature(flux), extension, flux);
}

const TClasseNetFormatter* TNetFormatter::ChercherClasseLecture(TNetFichier& fichier) {
  TFichierReseau* partage = fichier.DonnerFichierReseau();
  if (!partage || !partage->DonnerFlux()) return nullptr;
  return ChercherClasseLecture(fichier.DonnerExtension(), *partage->DonnerFlux());
}

// Needs no stream, so a closed file can be asked too.
const TClasseNetFormatter* TNetFormatter::ChercherClasseEcriture(TNetFichier& fichier) {
  for (const TClasseNetFormatter* classe : std::vector<const TClasseNetFormatter*>(Registre()))
    if (classe->EstFormatEcriture(fichier)) return classe;
  return nullptr;
}

int32_t TNetFormatter::LireVersionFichier(const std::string& nomFichier, const TClasseNetFormatter*& classe,
                                          TypeVersion& version) {
  version = TypeVersion{};
  classe = nullptr;
  if (!TFile::Existe(nomFichier)) return -3;
  try {
    TFichierReseau partage(nomFichier, false, false, false, &FabriqueFormatter<TBinaryFormatter>,
                           GOF_LectureSeule);
    return LireVersionFichier(TPath::DonnerExtension(nomFichier), *partage.DonnerFlux(), classe, version);
  } catch (...) {
    return -2;
  }
}

int32_t TNetFormatter::LireVersionFichier(const std::string& extension, TFlux& flux, const TClasseNetFormatter*& classe,
                                          TypeVersion& version) {
  version = TypeVersion{};
  classe = nullptr;
  const int64_t position = flux.Position();
  try {
    const TClasseNetFormatter* trouvee = ChercherClasseLecture(extension, flux);
    if (!trouvee) return 1;
    // Set before reading, so a caller receiving -2 from a failed read still learns which class
    // recognised the stream.
    classe = trouvee;
    struct TLiberer {
      void operator()(TObject* o) const { korvale::Free(o); }
    };
    // Made without CreerPourFichier, so no file is recorded: LireVersion has to work from the
    // stream alone. The pointer frees the formatter on exceptions too.
    std::unique_ptr<TNetFormatter, TLiberer> formatter(trouvee->Creer(&flux));
    const int32_t resultat = formatter->LireVersion(version);
    flux.DefinirPosition(position);
    return resultat;
  } catch (...) {
    flux.DefinirPosition(position);
    return -2;
  }
}

}  // namespace korvale
