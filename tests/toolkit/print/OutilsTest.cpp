/*
 * Helpers that let the print tests look at real output: temporary folders, shell commands, and PDF
 * pages rendered to grey images. RendrePdf runs pdftoppm through Executer, loads each page with
 * LireImageGrise and returns images in which BoiteSombre finds what was drawn. Failures give empty
 * or short results instead of exceptions of their own, so callers check counts before they index.
 */
#include "OutilsTest.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace korvale::test {

TDossierTemporaire::TDossierTemporaire() {
  std::string modele = (std::filesystem::temp_directory_path() / "korvale-print-XXXXXX").string();
  // mkdtemp replaces the X's in place and needs a writable, null-terminated buffer. If it fails
  // the path stays empty, and the destructor removes nothing.
  std::vector<char> tampon(modele.begin(), modele.end());
  tampon.push_back('\0');
  if (mkdtemp(tampon.data())) chemin_ = tampon.data();
}

TDossierTemporaire::~TDossierTemporaire() {
  std::error_code e;
  if (!chemin_.empty()) std::filesystem::remove_all(chemin_, e);
}

std::vector<std::string> TDossierTemporaire::Fichiers() const {
  std::vector<std::string> noms;
  for (const auto& e : std::filesystem::directory_iterator(chemin_))
    noms.push_back(e.path().filename().string());
  // Directory order is unspecified; sorting lets tests compare whole lists.
  std::sort(noms.begin(), noms.end());
  return noms;
}

std::string Executer(const std::string& commande, int* code) {
  std::string sortie;
  FILE* f = popen(commande.c_str(), "r");
  if (!f) {
    if (code) *code = -1;
    return sortie;
  }
  char tampon[4096];
  size_t n;
  while ((n = fread(tampon, 1, sizeof tampon, f)) > 0) sortie.append(tampon, n);
  int statut = pclose(f);
  // This is the wait status from pclose, not the bare exit code; 0 still means success.
  if (code) *code = statut;
  return sortie;
}

std::string Compacter(const std::string& texte) {
  std::string sortie;
  // Only spaces are merged. Line ends stay, so "Pages:    2\n" becomes "Pages: 2\n".
  for (char c : texte)
    if (c != ' ' || sortie.empty() || sortie.back() != ' ') sortie += c;
  return sortie;
}

bool LireImageGrise(const std::string& chemin, TImageGrise& image) {
  std::ifstream f(chemin, std::ios::binary);
  std::string magique;
  int maximum = 0;
  f >> magique >> image.largeur >> image.hauteur >> maximum;
  if (!f || magique != "P5" || maximum != 255 || image.largeur <= 0 || image.hauteur <= 0) return false;
  // Exactly one whitespace byte separates the header from the pixels; skipping more could eat
  // pixel data.
  f.get();
  image.pixels.resize(static_cast<size_t>(image.largeur) * image.hauteur);
  f.read(reinterpret_cast<char*>(image.pixels.data()), static_cast<std::streamsize>(image.pixels.size()));
  return static_cast<bool>(f);
}

std::vector<TImageGrise> RendrePdf(const std::string& pdf, int resolution, const std::string& dossier) {
  std::string prefixe = dossier + "/rendu";
  int code = 0;
  Executer("pdftoppm -gray -r " + std::to_string(resolution) + " '" + pdf + "' '" + prefixe + "'", &code);
  std::vector<TImageGrise> images;
  if (code != 0) return images;
  std::vector<std::string> fichiers;
  for (const auto& e : std::filesystem::directory_iterator(dossier)) {
    std::string nom = e.path().filename().string();
    if (nom.rfind("rendu-", 0) == 0 && e.path().extension() == ".pgm") fichiers.push_back(e.path().string());
  }
  // pdftoppm pads page numbers with zeros, so name order is page order.
  std::sort(fichiers.begin(), fichiers.end());
  for (const auto& f : fichiers) {
    TImageGrise image;
    if (LireImageGrise(f, image)) images.push_back(std::move(image));
    // Removed so that a later rendering in the same folder does not pick up old pages.
    std::filesystem::remove(f);
  }
  return images;
}

TBoite BoiteSombre(const TImageGrise& image, int x, int y, int w, int h, uint8_t seuil) {
  int gauche = x + w, haut = y + h, droite = -1, bas = -1;
  for (int j = std::max(0, y); j < std::min(image.hauteur, y + h); ++j)
    for (int i = std::max(0, x); i < std::min(image.largeur, x + w); ++i)
      if (image.Pixel(i, j) < seuil) {
        gauche = std::min(gauche, i);
        droite = std::max(droite, i);
        haut = std::min(haut, j);
        bas = std::max(bas, j);
      }
  // No dark pixel was found: the box is all zeros. Otherwise both edges are included, hence the +
  // 1: columns 30 to 59 are 30 wide.
  if (droite < 0) return {};
  return {gauche, haut, droite - gauche + 1, bas - haut + 1};
}

}  // namespace korvale::test
