/*
 * Walks a folder tree one level at a time, gathers the entries whose names match a pattern, and
 * lets the caller sort, describe and delete them. Rechercher resets the state, then for each
 * folder calls ChercherDans to match its names and SousDossiers to supply the next level. A user
 * stop and the two limits all act through FArret, which the walk tests between folders. Results
 * are addressed by their index in the current list, so a sort or a deletion changes which file an
 * index means.
 */
#include "server/RechercheFichiers.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <fstream>

#include "foundation/text/ComparaisonChaines.h"
#include "foundation/text/Traduction.h"

namespace korvale {

namespace {

// A kind is known by its position here, so reordering the rows changes what LibelleTypeRecherche
// and CleBoutonOuvrir answer. The first pattern also matches what the next three match, since "*"
// covers "x_sauv" as well.
const std::vector<TTypeRecherche> KTypes = {
    {"*.KOR", "EcnRechBaseKorvale", false},       {"*_ancien.KOR", "EcnRechCopiesSecours", false},
    {"*_sauv.KOR", "EcnRechSauvegardesAuto", false}, {"*_arch.KOR", "EcnRechArchivages", false},
    {"*.zip", "EcnRechCompa", true},
};

// Only the ASCII letters A to Z change; other bytes, including those of accented UTF-8 letters,
// pass through whatever the locale.
std::string Minuscules(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool Contient(const std::string& texte, const char* morceau) {
  return Minuscules(texte).find(Minuscules(morceau)) != std::string::npos;
}

// The path with "/" + name; a root ending with "/" gets no second one.
std::string JoindreAuDossier(const std::string& dossier, const std::string& nom) {
  if (!dossier.empty() && dossier.back() == '/') return dossier + nom;
  return dossier + "/" + nom;
}

// Whether `chemin` lies strictly inside `racine` (both as given to the walk, no "..").
bool DansRacine(const std::string& chemin, const std::string& racine) {
  // A path holding "/../" can begin with the root's text and still lead outside it, so the prefix
  // test below would not be enough alone.
  if (chemin.find("/../") != std::string::npos) return false;
  std::string r = racine;
  // The slash must be there before comparing: with root "/data", "/data/x" is accepted but
  // "/database/x" is not.
  if (r.empty() || r.back() != '/') r += '/';
  return chemin.size() > r.size() && chemin.compare(0, r.size(), r) == 0;
}

// Low byte first, whatever the machine: bytes 34 12 (hexadecimal) give 0x1234.
uint16_t Mot(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

const std::vector<TTypeRecherche>& TypesRecherche() { return KTypes; }

std::string LibelleTypeRecherche(size_t position) {
  if (position >= KTypes.size()) return {};
  return std::string(KTypes[position].Motif) + " " + Traduire(KTypes[position].CleLibelle);
}

std::string CleBoutonOuvrir(size_t position) {
  return position < KTypes.size() && KTypes[position].Decompacter ? "EcnRechDecompa" : "EcnRechOuvrirFichier";
}

std::string CompleterMotifRecherche(const std::string& motif) {
  return motif.find('.') == std::string::npos ? motif + ".KOR" : motif;
}

std::string TitreRecherche(const std::string& racine, const std::string& motif) { return JoindreAuDossier(racine, motif); }

// The search covers the whole path and not just its end, so "base.KOR.1" passes too.
bool FichierOuvrable(const std::string& chemin) {
  return Contient(chemin, ".KOR") || Contient(chemin, ".bak") || Contient(chemin, ".tmp") || Contient(chemin, ".zip");
}

int32_t DateFichierCompactee(int64_t secondesUnix) {
  time_t t = static_cast<time_t>(secondesUnix);
  struct tm l {};
  if (!localtime_r(&t, &l)) return 0;
  // The year has seven bits: anything before 1980 is stored as 1980 and anything after 2107 as
  // 2107, so it cannot spill out of its field.
  int annee = std::clamp(l.tm_year + 1900 - 1980, 0, 127);
  // For 15 March 2024 at 10:30:20 local time, the date is 44<<9 | 3<<5 | 15 = 0x586F and the time
  // is 10<<11 | 30<<5 | 10 = 0x53CA, which gives 0x586F53CA. Odd seconds are rounded down.
  uint32_t date = static_cast<uint32_t>((annee << 9) | ((l.tm_mon + 1) << 5) | l.tm_mday);
  uint32_t heure = static_cast<uint32_t>((l.tm_hour << 11) | (l.tm_min << 5) | (l.tm_sec / 2));
  return static_cast<int32_t>((date << 16) | heure);
}

std::string TFichierTrouve::Chemin() const { return JoindreAuDossier(Dossier, Nom); }

std::string DecrireSelection(const std::string& chemin, const TLecteurVersionBase& lireVersion) {
  std::ifstream f(chemin, std::ios::binary);
  if (!f) return {};
  std::string contenu((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (contenu.empty()) return {};
  std::string texte = Traduire("EcnRechSelection") + " " + chemin;
  auto quatre = [&](uint16_t premier, size_t saut) {
    const auto* p = reinterpret_cast<const unsigned char*>(contenu.data());
    size_t entete = 2 + saut;
    if (contenu.size() < entete + 64 || Mot(p) != premier) return " " + Traduire("EcnRechFormatInconnu");
    std::string v;
    for (size_t i = 0; i < 4; ++i) v += (i ? "." : "") + std::to_string(Mot(p + entete + 2 * i));
    return " " + Traduire("EcnRechVersion") + " " + v;
  };
  if (Contient(chemin, ".zip")) return texte;
  if (Contient(chemin, ".app")) return texte + quatre(0xFFFE, 0);
  if (Contient(chemin, ".qzt")) return texte + quatre(0xFFFF, 2);
  if (lireVersion) {
    auto v = lireVersion(chemin);
    // When the reader gives nothing, or fewer than three numbers, the text stays at the path
    // alone.
    if (v && v->size() >= 3)
      texte += " " + Traduire("EcnRechVersion") + " " + std::to_string((*v)[0]) + "." + std::to_string((*v)[1]) + "." +
               std::to_string((*v)[2]);
  }
  return texte;
}

std::vector<std::string> TRechercheFichiers::SousDossiers(const std::string& dossier) {
  std::vector<std::string> res;
  DIR* d = opendir(dossier.c_str());
  if (!d) return res;
  while (dirent* e = readdir(d)) {
    std::string nom = e->d_name;
    if (nom == "." || nom == "..") continue;
    std::string chemin = JoindreAuDossier(dossier, nom);
    struct stat s {};
    // lstat: a link to a folder is not a folder of the walk.
    if (lstat(chemin.c_str(), &s) != 0 || !S_ISDIR(s.st_mode)) continue;
    res.push_back(chemin);
  }
  closedir(d);
  // readdir gives no useful order; sorting makes the walk repeatable, and with it the choice of
  // files kept when a limit cuts it short.
  std::sort(res.begin(), res.end());
  return res;
}

bool TRechercheFichiers::ChercherDans(const std::string& dossier) {
  struct stat s {};
  if (lstat(dossier.c_str(), &s) != 0 || !S_ISDIR(s.st_mode)) return false;
  std::pair<uint64_t, uint64_t> id{static_cast<uint64_t>(s.st_dev), static_cast<uint64_t>(s.st_ino)};
  // The folder is recorded before it is read, so reaching it again by another path returns false
  // and the caller does not descend a second time.
  if (!FVus.insert(id).second) return false;
  // A folder that lstat sees but opendir refuses yields no files, yet it is still counted below;
  // SousDossiers then returns an empty list for it.
  if (DIR* d = opendir(dossier.c_str())) {
    std::vector<std::string> noms;
    while (dirent* e = readdir(d)) {
      std::string nom = e->d_name;
      // FNM_PERIOD is not given, so "*" also matches a leading dot and hidden files are found.
      if (nom != "." && nom != ".." && fnmatch(FMotif.c_str(), nom.c_str(), FNM_CASEFOLD) == 0) noms.push_back(nom);
    }
    closedir(d);
    std::sort(noms.begin(), noms.end());
    for (const std::string& nom : noms) {
      // Tested before adding, so exactly MaxFichiers matches do not count as a stop; it takes one
      // more match to set FArret. The folder limit below differs: reaching MaxDossiers is enough.
      if (FTrouves.size() >= MaxFichiers) {
        FArret = true;
        break;
      }
      struct stat f {};
      // An entry that vanished since the listing is skipped. For a symbolic link the date is that
      // of the link itself.
      if (lstat(JoindreAuDossier(dossier, nom).c_str(), &f) != 0) continue;
      TFichierTrouve t;
      t.Nom = nom.substr(0, 255);
      t.Dossier = dossier;
      t.DateFichier = DateFichierCompactee(f.st_mtime);
      FTrouves.push_back(std::move(t));
      if (Progression) Progression(TexteStatut());
    }
  }
  ++FDossiers;
  if (FDossiers >= MaxDossiers) FArret = true;
  if (Progression) Progression(TexteStatut());
  return true;
}

size_t TRechercheFichiers::Rechercher(const std::string& racine, const std::string& motif) {
  FRacine = racine;
  FMotif = CompleterMotifRecherche(motif);
  FTrouves.clear();
  FVus.clear();
  FDossiers = 0;
  // Cleared here, so a stop asked before the search begins has no effect on it.
  FArret = false;
  std::vector<std::string> niveau, suivant;
  if (ChercherDans(racine)) niveau = SousDossiers(racine);
  while (!niveau.empty() && !FArret) {
    suivant.clear();
    for (const std::string& dossier : niveau) {
      if (TraiterMessagesEnAttente) TraiterMessagesEnAttente();
      if (FArret) break;
      if (!ChercherDans(dossier)) continue;  // unreadable or already visited (bind mount)
      for (std::string& s : SousDossiers(dossier)) suivant.push_back(std::move(s));
      // Catches a limit reached inside ChercherDans, so the rest of the level is left unsearched.
      if (FArret) break;
    }
    // The children just gathered become the level to search; the old level lands in suivant and is
    // cleared at the start of the next pass.
    niveau.swap(suivant);
  }
  if (Progression) Progression(TexteStatut());
  return FTrouves.size();
}

std::string TRechercheFichiers::TexteStatut() const {
  return std::to_string(FTrouves.size()) + " " + Traduire("EcnRechFichiersTrouves") + " " + std::to_string(FDossiers) +
         " " + Traduire(FArret ? "EcnRechDossiersParcourusStop" : "EcnRechDossiersParcourus");
}

void TRechercheFichiers::Trier(TColonneRecherche colonne) {
  // A stable sort keeps the previous order among equal keys, so sorting by name and then by folder
  // leaves the names ordered within each folder.
  std::stable_sort(FTrouves.begin(), FTrouves.end(), [colonne](const TFichierTrouve& a, const TFichierTrouve& b) {
    switch (colonne) {
      case TColonneRecherche::Nom: return ComparerTextesSansCasse(a.Nom, b.Nom) < 0;
      case TColonneRecherche::Dossier: return ComparerTextesSansCasse(a.Dossier, b.Dossier) < 0;
      case TColonneRecherche::Modifie: return a.DateFichier < b.DateFichier;
    }
    return false;
  });
}

std::string TRechercheFichiers::QuestionSuppression(size_t indice) const {
  if (indice >= FTrouves.size()) return {};
  return TraduireCleOuDefaut("EcnRechEcraser", "Voulez-vous supprimer ce fichier ?") + "\r" + FTrouves[indice].Chemin();
}

bool TRechercheFichiers::SupprimerFichier(size_t indice) {
  if (indice >= FTrouves.size()) return false;
  const TFichierTrouve& t = FTrouves[indice];
  std::string chemin = t.Chemin();
  struct stat s {};
  // FRacine comes from the last Rechercher. A name containing "/" would point into another folder,
  // so it is refused before the path is compared with the root.
  if (t.Nom.find('/') != std::string::npos || (chemin != JoindreAuDossier(FRacine, t.Nom) && !DansRacine(chemin, FRacine)))
    return false;
  // The type is checked again at deletion time: the entry may have changed since the walk, and
  // ChercherDans records matching names of any type, folders included.
  if (lstat(chemin.c_str(), &s) != 0 || !S_ISREG(s.st_mode)) return false;
  if (unlink(chemin.c_str()) != 0) return false;
  // Reached only once the file is gone, so a failed deletion keeps its row. Later results move
  // down by one index.
  FTrouves.erase(FTrouves.begin() + static_cast<std::ptrdiff_t>(indice));
  return true;
}

}  // namespace korvale
