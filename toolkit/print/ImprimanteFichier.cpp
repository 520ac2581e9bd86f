/*
 * Acts as a printer by writing each PDF as a new file in a folder, with the table of known formats
 * as its papers. Sending makes the folder if needed, derives a file name from the title and tries
 * numbered variants until one can be written. The document is finished when sending returns, so
 * cancelling is refused.
 */
#include "toolkit/print/ImprimanteFichier.h"

#include "toolkit/print/FormatsPapier.h"
#include "toolkit/print/PDFBelcroft.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace korvale {

namespace {

constexpr size_t kLongueurMaxNom = 200;

bool CreerDossier(const std::string& dossier, std::string& erreur) {
  std::string chemin;
  size_t p = 0;
  while (p != std::string::npos) {
    // Searching from p + 1 passes over a leading slash and takes in one more folder each turn:
    // "/a/b" gives "/a", then "/a/b".
    p = dossier.find('/', p + 1);
    chemin = dossier.substr(0, p);
    if (chemin.empty()) continue;
    if (::mkdir(chemin.c_str(), 0777) != 0 && errno != EEXIST) {
      erreur = "Impossible de cr\xE9" "er le dossier " + chemin + " : " + std::strerror(errno);
      return false;
    }
  }
  // EEXIST is accepted above even when the name belongs to a plain file, so the end result is
  // checked here.
  struct stat s {};
  if (::stat(dossier.c_str(), &s) != 0 || !S_ISDIR(s.st_mode)) {
    erreur = "Le dossier d'impression " + dossier + " n'est pas un dossier";
    return false;
  }
  return true;
}

}  // namespace

TImprimanteFichier::TImprimanteFichier(std::string nom, std::string dossier, TMargesPapier marges,
                                       int32_t resolution, int16_t papierParDefaut)
    : nom_(std::move(nom)),
      dossier_(std::move(dossier)),
      marges_(marges),
      resolution_(resolution > 0 ? resolution : 600),
      papierParDefaut_(papierParDefaut) {
  while (dossier_.size() > 1 && dossier_.back() == '/') dossier_.pop_back();
}

bool TImprimanteFichier::LireDescription(TDescriptionImprimante& description, std::string&) {
  description = {};
  for (const TFormatPapier& f : DonnerFormatsPapier())
    description.papiers.push_back({f.code, f.nom, f.nomMedia, f.largeur, f.longueur, marges_});
  description.papierParDefaut = papierParDefaut_;
  description.resolutionParDefaut = resolution_;
  return true;
}

bool TImprimanteFichier::Envoyer(const std::string& pdf, const std::string& titre,
                                 const TModeImprimante&, const TPapier*, int32_t& idTravail,
                                 std::string& erreur) {
  if (dossier_.empty()) {
    erreur = "Aucun dossier d'impression n'est choisi";
    return false;
  }
  if (!CreerDossier(dossier_, erreur)) return false;
  // The title only names the file: its folder separators are removed, so the
  // file always lands in the printer's folder.
  std::string base = NettoyerNomFichier(titre);
  // Leading dots and spaces go: "..devis" becomes "devis", and a title with nothing else becomes
  // "Document".
  size_t debut = base.find_first_not_of(". ");
  base = debut == std::string::npos ? "Document" : base.substr(debut);
  // From 200 bytes, the longest suffix, " (10000).pdf", brings the name to 212, under the usual
  // 255-byte limit.
  if (base.size() > kLongueurMaxNom) base.resize(kLongueurMaxNom);
  std::string prefixe = dossier_ == "/" ? "/" : dossier_ + "/";
  for (int n = 1; n <= 10000; ++n) {
    std::string chemin = prefixe + base + (n == 1 ? "" : " (" + std::to_string(n) + ")") + ".pdf";
    std::string echec;
    if (EcrireFichierEntier(chemin, pdf, false, echec)) {
      fichiers_.push_back(chemin);
      // Job numbers count the files written by this object, from 1.
      idTravail = static_cast<int32_t>(fichiers_.size());
      return true;
    }
    // If the file exists after a failed write, the name counts as taken and the next is tried:
    // "Devis.pdf", then "Devis (2).pdf".
    struct stat s {};
    if (::stat(chemin.c_str(), &s) != 0) {  // failed for another reason than a taken name
      erreur = echec;
      return false;
    }
  }
  erreur = "Trop de fichiers nomm\xE9s " + base + " dans " + dossier_;
  return false;
}

bool TImprimanteFichier::Annuler(int32_t idTravail, std::string& erreur) {
  erreur = "Le travail " + std::to_string(idTravail) + " est d\xE9j\xE0 termin\xE9";
  return false;
}

}  // namespace korvale
