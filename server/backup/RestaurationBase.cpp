#include "server/backup/RestaurationBase.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "foundation/system/BCFile.h"
#include "foundation/system/BCPath.h"
#include "server/backup/Archivage.h"
#include "server/backup/FormeStockee.h"
#include "server/backup/KorZip.h"

namespace korvale {

namespace fs = std::filesystem;

namespace {

constexpr size_t kNomMax = 255;

std::string Majuscules(std::string texte) {
  for (char& c : texte) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return texte;
}

std::string TigeBase(const std::string& cheminBase) {
  return TPath::ChangerExtension(cheminBase.substr(TPath::DonnerDossier(cheminBase).size()), "");
}

void CompterTables(const IGestionnaireBaseSauvegarde& g, const std::string& fichier, TypeInfosArchive& e) {
  e.NombreDevoirs = CompterEnregistrements(g, TPath::ChangerExtension(fichier, ".DEV"), 88);
  e.NombreAbsences = CompterEnregistrements(g, TPath::ChangerExtension(fichier, ".ABE"), 72);
  e.NombreNotes = CompterEnregistrements(g, TPath::ChangerExtension(fichier, ".NOE"), 16);
  e.NombreAppreciations = CompterEnregistrements(g, TPath::ChangerExtension(fichier, ".APS"), 284);
}

std::vector<std::string> ListerTries(const std::string& dossier, bool dossiers) {
  std::vector<std::string> noms;
  std::error_code ec;
  for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
    if (it->is_symlink(ec)) continue;
    if (dossiers ? it->is_directory(ec) : it->is_regular_file(ec)) noms.push_back(it->path().filename().string());
  }
  std::sort(noms.begin(), noms.end());
  return noms;
}

bool EstNomSimple(const std::string& nom) {
  return !nom.empty() && nom != "." && nom != ".." && nom.find('/') == std::string::npos &&
         nom.find('\\') == std::string::npos && NormaliserNomEntreeZip(nom) == nom;
}

}  // namespace

int32_t CompterEnregistrements(const IGestionnaireBaseSauvegarde& gestionnaire, const std::string& fichier,
                               int32_t tailleEnregistrement) {
  std::error_code ec;
  if (tailleEnregistrement <= 0 || !fs::is_regular_file(fichier, ec)) return 0;
  const auto taille = static_cast<int64_t>(fs::file_size(fichier, ec));
  if (ec || taille <= 0) return 0;
  const int64_t n = (taille - gestionnaire.DonnerTailleEnteteFichier(fichier)) / tailleEnregistrement - 1;
  return n > 0 ? static_cast<int32_t>(std::min<int64_t>(n, INT32_MAX)) : 0;
}

std::vector<TypeInfosArchive> RechercherInfosArchives(const IGestionnaireBaseSauvegarde& gestionnaire,
                                                      const std::string& dossierSauvegardes,
                                                      const std::string& dossierArchives) {
  std::vector<TypeInfosArchive> entrees;
  const std::string tige = TigeBase(gestionnaire.DonnerCheminBase());
  if (tige.empty()) return entrees;
  const std::string prefixe = Majuscules(tige + "_SAUV");
  for (const std::string& nom : ListerTries(dossierSauvegardes, false)) {
    const std::string haut = Majuscules(nom);
    if (haut.size() < prefixe.size() + 4 || haut.compare(0, prefixe.size(), prefixe) != 0 ||
        haut.compare(haut.size() - 4, 4, ".KOR") != 0 || nom.size() > kNomMax)
      continue;
    TypeInfosArchive e;
    e.EstSauvegarde = 1;
    const std::string fichier = TPath::Combiner(dossierSauvegardes, nom);
    e.Date = TFile::DonnerDate(fichier);
    e.Nom = nom;
    CompterTables(gestionnaire, fichier, e);
    entrees.push_back(e);
  }
  const std::string nomArchive = tige + "_ARCH.KOR";
  for (const std::string& jour : ListerTries(dossierArchives, true)) {
    const std::string fichier = TPath::Combiner(TPath::Combiner(dossierArchives, jour), nomArchive);
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(fichier, ec)) || jour.size() + 1 + nomArchive.size() > kNomMax) continue;
    TypeInfosArchive e;
    e.EstSauvegarde = 0;
    e.Date = TFile::DonnerDate(fichier);
    e.Nom = jour + "/" + nomArchive;
    CompterTables(gestionnaire, fichier, e);
    entrees.push_back(e);
  }
  return entrees;
}

std::vector<TypeInfosArchive> OrdonnerInfosArchives(const std::vector<TypeInfosArchive>& entrees) {
  std::vector<TypeInfosArchive> liste;
  for (const TypeInfosArchive& e : entrees) {
    if (std::any_of(liste.begin(), liste.end(), [&](const TypeInfosArchive& x) { return x.Date == e.Date; })) continue;
    liste.push_back(e);
  }
  std::stable_sort(liste.begin(), liste.end(), [](const TypeInfosArchive& a, const TypeInfosArchive& b) {
    return a.Date > b.Date;
  });
  return liste;
}

void EcrireReponseInfosArchives(std::string& octets, const std::vector<TypeInfosArchive>& entrees) {
  using namespace forme_stockee;
  Ajouter<int32_t>(octets, static_cast<int32_t>(entrees.size()));
  for (const TypeInfosArchive& e : entrees) {
    Ajouter<uint8_t>(octets, e.EstSauvegarde);
    Ajouter<double>(octets, e.Date);
    Ajouter<int32_t>(octets, e.NombreDevoirs);
    Ajouter<int32_t>(octets, e.NombreAbsences);
    Ajouter<int32_t>(octets, e.NombreNotes);
    Ajouter<int32_t>(octets, e.NombreAppreciations);
    const std::string nom = e.Nom.substr(0, kNomMax);
    Ajouter<uint32_t>(octets, static_cast<uint32_t>(nom.size()));
    octets += nom;
  }
}

bool LireReponseInfosArchives(const std::string& octets, size_t& pos, std::vector<TypeInfosArchive>& entrees) {
  using namespace forme_stockee;
  constexpr size_t kTailleMin = 1 + 8 + 16 + 4;
  size_t i = pos;
  int32_t nombre = 0;
  if (!Lire(octets, i, nombre) || nombre < 0 || static_cast<size_t>(nombre) > (octets.size() - i) / kTailleMin)
    return false;
  std::vector<TypeInfosArchive> lues(static_cast<size_t>(nombre));
  for (TypeInfosArchive& e : lues) {
    uint32_t n = 0;
    if (!Lire(octets, i, e.EstSauvegarde) || !Lire(octets, i, e.Date) || !Lire(octets, i, e.NombreDevoirs) ||
        !Lire(octets, i, e.NombreAbsences) || !Lire(octets, i, e.NombreNotes) ||
        !Lire(octets, i, e.NombreAppreciations) || !Lire(octets, i, n) || n > kNomMax || octets.size() - i < n)
      return false;
    e.Nom.assign(octets, i, n);
    i += n;
  }
  entrees = std::move(lues);
  pos = i;
  return true;
}

std::string CheminInfosArchive(const TypeInfosArchive& entree, const std::string& dossierSauvegardes,
                               const std::string& dossierArchives) {
  if (entree.EstSauvegarde) return EstNomSimple(entree.Nom) ? TPath::Combiner(dossierSauvegardes, entree.Nom) : "";
  std::string nom = entree.Nom;
  std::replace(nom.begin(), nom.end(), '\\', '/');
  const auto p = nom.find('/');
  if (p == std::string::npos) return {};
  const std::string jour = nom.substr(0, p), fichier = nom.substr(p + 1);
  TDateTime date = 0;
  if (!LireNomDossierJourArchive(jour, date) || !EstNomSimple(fichier)) return {};
  return TPath::Combiner(TPath::Combiner(dossierArchives, jour), fichier);
}

bool RestaurerBase(IGestionnaireBaseSauvegarde& gestionnaire, const TypeInfosArchive& entree,
                   const std::string& dossierSauvegardes, const std::string& dossierArchives,
                   const std::string& cheminCible, std::string& erreur) {
  const std::string fichier = CheminInfosArchive(entree, dossierSauvegardes, dossierArchives);
  if (fichier.empty()) {
    erreur = "Nom de sauvegarde refusé : '" + entree.Nom + "'";
    return false;
  }
  if (!gestionnaire.OuvrirBase(fichier, erreur)) return false;
  return gestionnaire.EnregistrerSous(cheminCible, erreur);
}

}  // namespace korvale
