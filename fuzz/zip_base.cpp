// A zipped base restored into a new base (a zip made elsewhere, or sent by a client): every
// entry is checked before anything is written, and nothing may land outside the base's folder
// or the program folder's companion folders. Each input is unpacked in a fresh sandbox that
// already holds a base and companion files; the target aborts (a fault) when a file appears
// outside the two destinations, when a refused archive changed anything in the sandbox, or when
// an accepted one left beside the base a file that is no base file (a journal, a temporary).
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "netbase/NetBase.h"
#include "server/backup/KorZip.h"
#include "fuzz/CibleFuzz.h"

namespace fs = std::filesystem;

namespace korvale::fuzz {

namespace {

fs::path& RacineBacASable() {
  static fs::path racine;
  return racine;
}

std::string LireTout(const fs::path& chemin) {
  std::ifstream f(chemin, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// Every entry under the folder with its content ("/" for a folder).
std::map<std::string, std::string> Arborescence(const fs::path& racine) {
  std::map<std::string, std::string> contenu;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(racine, ec), fin; !ec && it != fin; it.increment(ec))
    contenu[it->path().lexically_relative(racine).string()] =
        it->is_regular_file(ec) && !it->is_symlink(ec) ? LireTout(it->path()) : "/";
  return contenu;
}

void EcrireFichierBac(const fs::path& chemin, const std::string& texte) {
  std::error_code ec;
  fs::create_directories(chemin.parent_path(), ec);
  std::ofstream(chemin, std::ios::binary | std::ios::trunc) << texte;
}

std::shared_ptr<const std::vector<uint8_t>> Contenu(const std::string& texte) {
  return std::make_shared<const std::vector<uint8_t>>(texte.begin(), texte.end());
}

}  // namespace

void InitialiserCible() {
  std::string modele = (fs::temp_directory_path() / "korvale-fuzz-zip-XXXXXX").string();
  if (!mkdtemp(modele.data())) std::abort();
  RacineBacASable() = modele;
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(RacineBacASable(), ec);
  });
}

std::vector<std::string> Semences() {
  // A base with its companion folders, as the base packer stores them.
  const fs::path zip = RacineBacASable() / "semence.zip";
  std::vector<std::string> semences;
  const std::vector<std::vector<TEntreeZip>> archives = {
      {{"Lycee.KOR", "", Contenu("base principale")}, {"Lycee.KXI", "", Contenu(std::string(300, 'x'))}},
      {{"Lycee.KOR", "", Contenu("base")},
       {"PHOTO/3/ELEVES/123.jpg", "", Contenu("\xFF\xD8\xFF\xE0 photo")},
       {"PHOTO/3/ENSEIGNANTS/7.jpg", "", Contenu("\xFF\xD8 prof")},
       {"Courrier/lettre.rtf", "", Contenu("{\\rtf1 lettre}")},
       {"Archive/envoi.txt", "", Contenu("archive")},
       {"DocJoint/3/piece.pdf", "", Contenu("%PDF-1.4")}},
  };
  for (const auto& entrees : archives) {
    std::string erreur;
    if (EcrireZip(zip.string(), entrees, erreur)) semences.push_back(LireTout(zip));
  }
  std::error_code ec;
  fs::remove(zip, ec);
  return semences;
}

}  // namespace korvale::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
  using namespace korvale;
  const fs::path racine = fuzz::RacineBacASable();
  const fs::path zip = racine / "entree.zip";
  const fs::path bac = racine / "bac";
  std::error_code ec;
  fs::remove_all(bac, ec);
  // What the folders hold already: the base being replaced, another base, companion files.
  fuzz::EcrireFichierBac(bac / "base" / "Nouvelle.KOR", "base remplacee");
  fuzz::EcrireFichierBac(bac / "base" / "Autre.KOR", "autre base");
  fuzz::EcrireFichierBac(bac / "programme" / "PHOTO" / "3" / "ELEVES" / "1.jpg", "photo");
  fuzz::EcrireFichierBac(bac / "programme" / "Courrier" / "lettre.rtf", "lettre");
  {
    std::ofstream f(zip, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(donnees), static_cast<std::streamsize>(taille));
  }
  // Small limits: the fuzzer looks for escapes and crashes, not for full disks.
  TLimitesZip limites;
  limites.NombreMaxEntrees = 64;
  limites.TailleMaxEntree = 1 << 20;
  limites.TailleMaxTotale = 4 << 20;
  const auto avant = fuzz::Arborescence(bac);
  std::string erreur;
  const bool accepte = DecompacterBase(zip.string(), (bac / "base" / "Nouvelle.KOR").string(),
                                       (bac / "programme").string(), erreur, limites);
  // A refused archive writes nothing; an accepted one puts only base files beside the base.
  if (!accepte && fuzz::Arborescence(bac) != avant) std::abort();
  if (accepte)
    for (const auto& e : fs::directory_iterator(bac / "base", ec)) {
      const std::string nom = e.path().filename().string();
      if (nom != "Autre.KOR" && (e.path().stem() != "Nouvelle" || !TNetBase::EstExtensionFichierBase(e.path().extension().string())))
        std::abort();
    }
  // Nothing but the two destinations may appear in the sandbox.
  for (const auto& e : fs::directory_iterator(racine, ec))
    if (e.path() != zip && e.path() != bac) std::abort();
  for (const auto& e : fs::directory_iterator(bac, ec))
    if (e.path().filename() != "base" && e.path().filename() != "programme") std::abort();
  return 0;
}
