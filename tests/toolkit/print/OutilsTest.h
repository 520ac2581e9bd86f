// Helpers of the print device tests: a temporary folder, running the PDF
// tools of poppler-utils, reading the grey pictures they render.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace korvale::test {

// A fresh folder, removed with the object.
class TDossierTemporaire {
 public:
  TDossierTemporaire();
  ~TDossierTemporaire();
  const std::string& Chemin() const { return chemin_; }
  std::vector<std::string> Fichiers() const;  // names, sorted

 private:
  std::string chemin_;
};

// Runs a shell command; its standard output, and its exit code in *code.
std::string Executer(const std::string& commande, int* code = nullptr);

// The text with every run of spaces made one space (pdfinfo aligns its columns).
std::string Compacter(const std::string& texte);

// A grey picture (8 bits per pixel) as pdftoppm -gray writes it (PGM, P5).
struct TImageGrise {
  int largeur = 0, hauteur = 0;
  std::vector<uint8_t> pixels;
  uint8_t Pixel(int x, int y) const { return pixels[static_cast<size_t>(y) * largeur + x]; }
};
bool LireImageGrise(const std::string& chemin, TImageGrise& image);

// Renders every page of a PDF at the resolution; the pictures in page order.
std::vector<TImageGrise> RendrePdf(const std::string& pdf, int resolution, const std::string& dossier);

// Bounding box of the pixels darker than seuil inside a zone (x, y, w, h);
// empty (largeur 0) when there are none.
struct TBoite {
  int gauche = 0, haut = 0, largeur = 0, hauteur = 0;
};
TBoite BoiteSombre(const TImageGrise& image, int x, int y, int w, int h, uint8_t seuil);

}  // namespace korvale::test
